#pragma once
#include "platform/StatusPanels.h"

#include <QHash>
#include <QMainWindow>
#include <array>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

namespace kelmora {

class frmMDI;

// The main window on screen: menus, toolbar and status bar drawn from frmMDI's state.
class frmMDIView final : public QMainWindow, public StatusPanels {
    Q_OBJECT
public:
    explicit frmMDIView(frmMDI& model, QWidget* parent = nullptr);
    ~frmMDIView() override;

    void setText(int panel, const QString& text) override;
    QString text(int panel) const override;
    QMdiArea* area() const { return area_; }
    QToolBar* toolbar() const { return toolbar_; }
    QAction* menuAction(const QString& name) const { return menuActions_.value(name); }
    QAction* toolAction(int index) const { return toolActions_[index - 1]; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void refresh();

    frmMDI& model_;
    QMdiArea* area_;
    QToolBar* toolbar_;
    std::array<QLabel*, 4> panels_{};
    QHash<QString, QAction*> menuActions_;
    QHash<QString, QMenu*> menus_;
    std::array<QAction*, 12> toolActions_{};
};

} // namespace kelmora
