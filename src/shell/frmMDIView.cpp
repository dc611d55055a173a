#include "shell/frmMDIView.h"

#include "model/BoundWidgets.h"
#include "resources/Bitmaps.h"
#include "shell/frmMDI.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace kelmora {

frmMDIView::frmMDIView(frmMDI& model, QWidget* parent)
    : QMainWindow(parent), model_(model), area_(new QMdiArea(this)), toolbar_(new QToolBar(this)) {
    setWindowTitle(QStringLiteral("Kelmora "));
    // Moved, sized and minimised, never maximised.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    area_->setBackground(QColor(0x5A, 0x6B, 0x7D));
    setCentralWidget(area_);
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, toolbar_);
    const std::array<int, 4> stretch{2, 3, 2, 4};
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels_[i]->setContentsMargins(4, 0, 4, 0);
        statusBar()->addWidget(panels_[i], stretch[i]);
    }
    buildMenus();
    buildToolbar();
    connect(&model_, &frmMDI::changed, this, &frmMDIView::refresh);
    connect(&model_, &frmMDI::closeRequested, this, &QWidget::close);
    model_.attachView(true);

    // Client area of 792 x 546, centred on the screen.
    resize(792, 546 + menuBar()->sizeHint().height() + toolbar_->sizeHint().height() +
                    statusBar()->sizeHint().height());
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    refresh();
}

frmMDIView::~frmMDIView() {
    model_.attachView(false);
}

void frmMDIView::buildMenus() {
    using Slot = void (frmMDI::*)();
    const QHash<QString, Slot> commands{
        {QStringLiteral("mNew"), &frmMDI::mNew_Click},
        {QStringLiteral("mOpen"), &frmMDI::mOpen_Click},
        {QStringLiteral("mExit"), &frmMDI::mExit_Click},
        {QStringLiteral("mUpload"), &frmMDI::mUpload_Click},
        {QStringLiteral("mCommSetting"), &frmMDI::mCommSetting_Click},
        {QStringLiteral("mKMHelp"), &frmMDI::mKMHelp_Click},
        {QStringLiteral("mAbout"), &frmMDI::mAbout_Click},
    };
    for (const MenuEntry& m : model_.menus()) {
        if (m.parent.isEmpty()) {
            QMenu* menu = menuBar()->addMenu(m.caption);
            menus_.insert(m.name, menu);
            menuActions_.insert(m.name, menu->menuAction());
            continue;
        }
        QMenu* menu = menus_.value(m.parent);
        if (!menu)
            continue;
        if (m.captionId == 0) {
            menuActions_.insert(m.name, menu->addSeparator());
            continue;
        }
        QAction* action = menu->addAction(m.caption);
        action->setShortcut(QKeySequence(m.shortcut));
        if (const Slot slot = commands.value(m.name))
            connect(action, &QAction::triggered, &model_, slot);
        menuActions_.insert(m.name, action);
    }
}

void frmMDIView::buildToolbar() {
    for (int i = 1; i <= frmMDI::kToolButtons; ++i) {
        const ToolButton& b = model_.button(i);
        QAction* action = nullptr;
        if (b.image.isEmpty()) {
            action = toolbar_->addSeparator();
        } else {
            action = toolbar_->addAction(QString());
            const QString key = b.key;
            connect(action, &QAction::triggered, &model_, [this, key] { model_.Toolbar1_ButtonClick(key); });
            FollowCheckMark(action, [this, i] { return model_.button(i).pressed; });
        }
        toolActions_[i - 1] = action;
    }
}

void frmMDIView::refresh() {
    for (const MenuEntry& m : model_.menus()) {
        if (QAction* a = menuActions_.value(m.name)) {
            if (m.captionId)
                a->setText(m.caption);
            a->setVisible(m.visible);
            a->setEnabled(m.enabled);
        }
    }
    for (int i = 1; i <= frmMDI::kToolButtons; ++i) {
        const ToolButton& b = model_.button(i);
        QAction* a = toolActions_[i - 1];
        a->setVisible(b.visible);
        a->setEnabled(b.enabled);
        if (!b.image.isEmpty()) {
            a->setIcon(BitmapIcon(b.image));
            a->setToolTip(b.tooltip);
            a->setCheckable(b.key == QLatin1String("KP") || b.key == QLatin1String("PowerSaving"));
            a->setChecked(b.pressed);
        }
    }
    toolbar_->setVisible(model_.toolbarVisible());
    toolbar_->setEnabled(model_.controlsEnabled());
    statusBar()->setEnabled(model_.controlsEnabled());
}

void frmMDIView::setText(int panel, const QString& text) {
    if (panel >= 1 && panel <= 4)
        panels_[panel - 1]->setText(text);
}

QString frmMDIView::text(int panel) const {
    return panel >= 1 && panel <= 4 ? panels_[panel - 1]->text() : QString();
}

void frmMDIView::closeEvent(QCloseEvent* event) {
    if (!model_.ended()) {
        if (!model_.MDIForm_QueryUnload()) {
            event->ignore();
            return;
        }
        model_.MDIForm_Unload();
    }
    event->accept();
}

} // namespace kelmora
