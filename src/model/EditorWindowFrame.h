#pragma once
// What an editor's window does as a child of the main window's work area, whichever editor it
// shows: it sits in the work area hidden until its model asks to show, shows its menus on the main
// window's menu bar while it is the active child, and leaves the close question to its model.
#include "model/BoundWidgets.h"
#include "model/MainWindowState.h"
#include "resources/Bitmaps.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace kelmora {

// `Model` is an editor's presentation model: a ChildWindow with isVisible(), isLoaded(),
// Form_Activate(), mClose_Click() and the signals changed(), showRequested() and hideRequested().
template <typename Model> class EditorWindowFrame : public QWidget {
public:
    QMdiSubWindow* subWindow() const { return sub_; }

protected:
    EditorWindowFrame(Model& model, QMdiArea* area, QMenuBar* menuBar)
        : QWidget(nullptr), model_(model), area_(area), menuBar_(menuBar) {}

    // Redraws the window from its model.
    virtual void refresh() = 0;

    // Puts the built window into the work area, hidden unless its model shows, and follows its model
    // from then on.
    void placeInWorkArea() {
        sub_ = area_->addSubWindow(this, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        // The window object lives as long as the program: closing only hides it.
        sub_->setAttribute(Qt::WA_DeleteOnClose, false);
        sub_->setWindowIcon(BitmapIcon(QStringLiteral("Save")));
        sub_->hide();
        connect(area_, &QMdiArea::subWindowActivated, this, &EditorWindowFrame::activated);
        connect(&model_, &Model::changed, this, [this] { refresh(); });
        connect(&model_, &Model::showRequested, this, &EditorWindowFrame::showWindow);
        connect(&model_, &Model::hideRequested, this, &EditorWindowFrame::hideWindow);
        // Built the first time the editor shows: it is showing already.
        refresh();
        if (model_.isVisible())
            showWindow();
    }

    // The panels a mode shows, and the captions of a language, settle in the layout only after the
    // window has been asked to show: the window follows its layout whenever that changes, so it is
    // never smaller than what it shows.
    bool event(QEvent* event) override {
        const bool done = QWidget::event(event);
        if (event->type() == QEvent::LayoutRequest && sub_ && sub_->isVisible())
            fitToContents();
        return done;
    }

    void closeEvent(QCloseEvent* event) override {
        // The window object stays; the close question decides whether it unloads.
        event->ignore();
        if (model_.isLoaded())
            model_.mClose_Click();
    }

    Model& model_;
    QMdiArea* area_;
    QMenuBar* menuBar_;
    QMdiSubWindow* sub_ = nullptr;
    QList<QAction*> topMenus_; // the editor's own menus

private:
    // The window takes the size its visible panels need; the main window makes room for it.
    void fitToContents() {
        ensurePolished(); // the style sheet's borders and fonts count
        const QSize wanted = sub_->sizeHint();
        if (sub_->minimumSize() != wanted || sub_->maximumSize() != wanted)
            sub_->setFixedSize(wanted);
    }

    void showWindow() {
        refresh();
        fitToContents();
        sub_->show();
        sub_->raise();
        if (area_->activeSubWindow() == sub_)
            activated(sub_); // already the active one: it activates again all the same
        else
            area_->setActiveSubWindow(sub_);
    }

    void hideWindow() {
        swapMenus(false);
        sub_->hide();
        MainWindowState& mdi = mainWindow();
        if (mdi.activeChild() == &model_)
            mdi.setActiveChild(nullptr);
    }

    void activated(QMdiSubWindow* window) {
        if (window == sub_ && model_.isVisible()) {
            mainWindow().setActiveChild(&model_);
            swapMenus(true);
            model_.Form_Activate();
        } else if (window) {
            swapMenus(false);
        }
        // No active child at all (a dialog has the focus, or the main window closes): the menus stay.
    }

    // While the editor is the active child, its menus are the ones the main window shows.
    void swapMenus(bool ours) { SwapMenuBar(menuBar_, topMenus_, mainMenus_, menusSwapped_, ours); }

    QList<QAction*> mainMenus_;
    bool menusSwapped_ = false;
};

} // namespace kelmora
