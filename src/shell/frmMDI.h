#pragma once
#include "platform/StatusPanels.h"

#include <QMainWindow>
#include <array>

class QLabel;
class QMdiArea;

namespace kelmora {

// The main window: the frame of every editor and of the monitor.
class frmMDI final : public QMainWindow, public StatusPanels {
    Q_OBJECT
public:
    explicit frmMDI(QWidget* parent = nullptr);
    void setText(int panel, const QString& text) override;
    QString text(int panel) const override;

private:
    QMdiArea* area_;
    std::array<QLabel*, 4> panels_{};
};

} // namespace kelmora
