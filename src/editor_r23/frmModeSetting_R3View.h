#pragma once
// The R2/R3/R4 editor on screen: a child window of the main window that shows frmModeSetting_R3's
// state and forwards the user's actions to its handlers. Layout only; every decision is the model's.
#include "editor_r23/frmModeSetting_R3.h"

#include "model/EditorWindowFrame.h"
#include <QHash>

#include <QWidget>
#include <array>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QToolButton;
class QVBoxLayout;

namespace kelmora {

class DigitGroupWidget;
class DropDownBox;
class OutputPictureView;

class frmModeSetting_R3View final : public EditorWindowFrame<frmModeSetting_R3> {
    Q_OBJECT
public:
    // The window goes into `area`; while it is the active child its menus replace those of `menuBar`.
    frmModeSetting_R3View(frmModeSetting_R3& model, QMdiArea* area, QMenuBar* menuBar);
    ~frmModeSetting_R3View() override;

    QToolButton* tab(int index) const { return tabs_[static_cast<std::size_t>(index)]; }
    QLabel* label(const QString& name) const { return labels_.value(name); }

private:
    enum class Side { R2, R3 };
    QWidget* buildModeArea();
    QWidget* buildPanel(QWidget* parent, Side side, const QList<Panels_R3::Row>& rows);
    QWidget* buildPictureArea();
    void addRow(QVBoxLayout* layout, QWidget* parent, Side side, const char* label, const char* control);
    void refresh() override;
    void refreshLabels();

    QHash<QString, QLabel*> labels_;
    QHash<QString, Side> labelSide_;
    QWidget* r2Container_ = nullptr;
    QWidget* r3Container_ = nullptr;
    std::array<QWidget*, 3> r2Panels_{};
    QHash<int, QWidget*> r3Panels_; // by Panels_R3::Panel
    QLabel* title_ = nullptr;
    std::array<QToolButton*, 2> tabs_{};
    OutputPictureView* picture_ = nullptr;
    QToolButton* download_ = nullptr;
};

} // namespace kelmora
