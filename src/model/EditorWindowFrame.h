#pragma once
// What an editor's window does as a child of the main window's work area, whichever editor it
// shows: it sits in the work area hidden until its model asks to show, shows its menus on the main
// window's menu bar while it is the active child, and leaves the close question to its model.
#include "model/BoundWidgets.h"
#include "model/MainWindowState.h"
#include "resources/Bitmaps.h"

#include <QAction>
#include <QCloseEvent>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSet>
#include <QWidget>

namespace kelmora {

// `Model` is an editor's presentation model: an EditorModel with focusControl() and focusSerial().
template <typename Model> class EditorWindowFrame : public QWidget {
public:
    QMdiSubWindow* subWindow() const { return sub_; }
    DropDownBox* comboBox(const QString& name) const { return combos_.value(name); }
    DigitGroupWidget* digitGroup(const QString& name) const { return groups_.value(name); }
    QAction* menuAction(const QString& name) const { return actions_.value(name); }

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

    // The editor's menus from its model's menu items, each item running its command.
    void buildMenus() {
        QSet<QString> holders; // items that hold others: the menus and any submenu
        for (const MenuEntry& m : model_.menuItems()) {
            if (!m.parent.isEmpty())
                holders.insert(m.parent);
        }
        int index = -1;
        for (const EditorMenuItem& m : model_.menuItems()) {
            ++index;
            QMenu* parentMenu = menus_.value(m.parent);
            if (m.parent.isEmpty() || holders.contains(m.name)) {
                QMenu* menu = parentMenu ? parentMenu->addMenu(QString()) : new QMenu(this);
                menus_.insert(m.name, menu);
                actions_.insert(m.name, menu->menuAction());
                if (!parentMenu)
                    topMenus_.append(menu->menuAction());
                continue;
            }
            if (!parentMenu)
                continue;
            if (m.separator) {
                actions_.insert(m.name, parentMenu->addSeparator());
                continue;
            }
            QAction* a = parentMenu->addAction(QString());
            a->setShortcut(QKeySequence(m.shortcut));
            a->setCheckable(m.checkable);
            if (m.command)
                connect(a, &QAction::triggered, &model_, [this, index] { model_.runMenuCommand(index); });
            if (a->isCheckable()) {
                FollowCheckMark(a, [this, name = m.name] {
                    const MenuEntry* item = model_.menuItem(name);
                    return item && item->checked;
                });
            }
            actions_.insert(m.name, a);
        }
    }

    // The lists and digit groups from their states.
    void refreshControls() {
        for (DropDownBox* box : std::as_const(combos_))
            box->refresh();
        for (DigitGroupWidget* g : std::as_const(groups_))
            g->refresh();
    }

    // The menus, the title and the focus from the model.
    void refreshFrame() {
        for (const MenuEntry& m : model_.menuItems()) {
            QAction* a = actions_.value(m.name);
            if (!a)
                continue;
            if (m.captionId)
                a->setText(m.caption);
            a->setVisible(m.visible);
            a->setEnabled(m.enabled);
            if (a->isCheckable())
                a->setChecked(m.checked);
        }
        if (sub_)
            sub_->setWindowTitle(model_.caption());
        if (model_.focusSerial() != focusSerial_) {
            focusSerial_ = model_.focusSerial();
            if (DropDownBox* box = combos_.value(model_.focusControl()))
                box->setFocus(Qt::OtherFocusReason);
        }
    }

    Model& model_;
    QMdiArea* area_;
    QMenuBar* menuBar_;
    QMdiSubWindow* sub_ = nullptr;
    QList<QAction*> topMenus_; // the editor's own menus
    QHash<QString, DropDownBox*> combos_;
    QHash<QString, DigitGroupWidget*> groups_;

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

    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QList<QAction*> mainMenus_;
    bool menusSwapped_ = false;
    int focusSerial_ = 0;
};

} // namespace kelmora
