#pragma once
#include "platform/StatusPanels.h"

#include <QHash>
#include <QMainWindow>
#include <QSize>
#include <array>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QRect;
class QToolBar;

namespace kelmora {

class frmMDI;

// Where a window of frame `window` goes so that it lies inside `available` (a screen's work area):
// moved in as far as needed, and shrunk to `available` where it is larger.
QRect PlaceInside(const QRect& window, const QRect& available);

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
    void makeRoomFor(QMdiSubWindow* child, bool placing);
    void keepOnScreen();

    frmMDI& model_;
    QMdiArea* area_;
    QToolBar* toolbar_;
    std::array<QLabel*, 4> panels_{};
    QHash<QString, QAction*> menuActions_;
    QHash<QString, QMenu*> menus_;
    std::array<QAction*, 12> toolActions_{};
    QSize ownSize_; // the main window's size before it grew for its children
    QSize grownTo_; // its size after it last grew or shrank for them
};

} // namespace kelmora
