#include "shell/frmMDIView.h"

#include "model/BoundWidgets.h"
#include "resources/Bitmaps.h"
#include "shell/frmMDI.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <functional>

namespace kelmora {

namespace {

// The work area tells its main window when a child window shows or changes its size.
class WorkArea final : public QMdiArea {
public:
    WorkArea(std::function<void(QMdiSubWindow*, bool shown)> childChanged, QWidget* parent)
        : QMdiArea(parent), childChanged_(std::move(childChanged)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool done = QMdiArea::eventFilter(watched, event); // the area places a child as it shows
        if (auto* child = qobject_cast<QMdiSubWindow*>(watched)) {
            if (event->type() == QEvent::Show)
                childChanged_(child, true);
            else if (event->type() == QEvent::Resize && child->isVisible())
                childChanged_(child, false);
        }
        return done;
    }

private:
    std::function<void(QMdiSubWindow*, bool)> childChanged_;
};

} // namespace

QRect PlaceInside(const QRect& window, const QRect& available) {
    const QSize size = window.size().boundedTo(available.size());
    const int x =
        std::clamp(window.x(), available.left(), available.left() + available.width() - size.width());
    const int y =
        std::clamp(window.y(), available.top(), available.top() + available.height() - size.height());
    return {QPoint(x, y), size};
}

frmMDIView::frmMDIView(frmMDI& model, QWidget* parent)
    : QMainWindow(parent), model_(model),
      area_(new WorkArea([this](QMdiSubWindow* child, bool shown) { makeRoomFor(child, shown); }, this)),
      toolbar_(new QToolBar(this)) {
    setWindowTitle(QStringLiteral("Kelmora "));
    // Moved, sized and minimised, never maximised.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    area_->setBackground(QColor(0x5A, 0x6B, 0x7D));
    // The main window grows to show its child windows whole; only where the screen is too small for
    // that do scroll bars reach the rest.
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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

    // Client area of 792 x 546, centred on the screen, as far as the screen has room for it.
    resize(792, 546 + menuBar()->sizeHint().height() + toolbar_->sizeHint().height() +
                    statusBar()->sizeHint().height());
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    keepOnScreen();
    refresh();
}

// A child window that shows or changes its size gets room in the work area: its top left corner
// inside it, and the main window as large as its visible children need, within the screen. The room
// is taken back as they need less, down to the size the start or the user gave the main window.
void frmMDIView::makeRoomFor(QMdiSubWindow* child, bool placing) {
    // The area places a child larger than itself partly before its left or top edge.
    if (placing && (child->x() < 0 || child->y() < 0))
        child->move(std::max(child->x(), 0), std::max(child->y(), 0));
    if (size() != grownTo_)
        ownSize_ = size(); // resized by the user since, or never grown
    layout()->activate();  // the work area as the bars leave it now
    const QSize bars = size() - area_->size();
    const int frame = 2 * area_->frameWidth();
    QSize wanted = ownSize_;
    for (const QMdiSubWindow* sub : area_->subWindowList()) {
        if (sub->isVisible())
            wanted = wanted.expandedTo(
                bars + QSize(sub->x() + sub->width() + frame, sub->y() + sub->height() + frame));
    }
    if (wanted != size())
        resize(wanted);
    keepOnScreen();
    grownTo_ = size();
}

void frmMDIView::keepOnScreen() {
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect frame = frameGeometry();
    const QRect placed = PlaceInside(frame, screen->availableGeometry());
    if (placed.size() != frame.size())
        resize(size() - (frame.size() - placed.size()));
    if (placed.topLeft() != frame.topLeft())
        move(placed.topLeft());
}

frmMDIView::~frmMDIView() {
    model_.attachView(false);
}

void frmMDIView::buildMenus() {
    for (const frmMDI::MenuItem& m : model_.menus()) {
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
        if (m.command)
            connect(action, &QAction::triggered, &model_, m.command);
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
