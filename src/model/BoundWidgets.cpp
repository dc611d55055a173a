/*
 * Qt widgets that mirror the model's control states and pass user input back through callbacks,
 * plus two helpers for the menu bar and checkable actions, and a frame that paints a picture or
 * the name of a missing one. DropDownBox and DigitGroupWidget each hold a reference to their state
 * object and rebuild themselves from it in refresh(). Nothing in the code shown calls refresh()
 * when the state changes, so a caller must call it. The state objects must outlive the widgets,
 * because the widgets keep references to them.
 */
#include "model/BoundWidgets.h"

#include "model/DigitLabelGroup.h"

#include "model/DropDown.h"
#include <QAction>
#include <QMenuBar>

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace kelmora {

DropDownBox::DropDownBox(const DropDown& state, std::function<void(int)> choose, QWidget* parent)
    : QComboBox(parent), state_(state) {
    // The box's preferred size follows a minimum content length of eight characters rather than
    // the longest entry; fitEntries can widen it later.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    // Only the user's choice reaches the handler: the program's own changes run it in the model.
    connect(this, &QComboBox::activated, this, [choose = std::move(choose)](int index) { choose(index); });
    // The first refresh fills the box from the DropDown. Because state_ is a reference, the
    // DropDown must already exist and must outlive the box.
    refresh();
}

void DropDownBox::setWidthAtLeast(int width) {
    widthAtLeast_ = width;
    // The width is applied at once. A later font or style change reapplies it through changeEvent.
    fitEntries();
}

void DropDownBox::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    // A new font or style changes how wide the entries draw, so both widths are measured again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitEntries();
}

// The open list is as wide as its longest entry as the list draws it, however narrow the box; the
// box, when it has a least width, as wide as the style makes a box whose text is the longest entry.
void DropDownBox::fitEntries() {
    // A scroll bar appears only when there are more entries than the list shows at once, for
    // example twelve entries with ten visible. Only then is its width added.
    const int bar =
        count() > maxVisibleItems() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view()) : 0;
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth() + bar);
    // With no least width set, the closed box keeps the width its size policy gives it; only the
    // open list is widened.
    if (widthAtLeast_ <= 0)
        return;
    int widest = 0;
    for (const QString& e : state_.entries())
        widest = std::max(widest, fontMetrics().horizontalAdvance(e));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize content(widest, fontMetrics().height());
    // For example, with a least width of 60 and a style that needs 90 for the widest entry, the
    // box is fixed at 90.
    setFixedWidth(std::max(widthAtLeast_,
                           style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, this).width()));
}

void DropDownBox::refresh() {
    // The signals stay blocked while the items are rebuilt and the index is reset. The activated
    // connection made in the constructor is what forwards a user's choice.
    const QSignalBlocker block(this);
    QStringList shown;
    for (int i = 0; i < count(); ++i)
        shown << itemText(i);
    // The list is rebuilt only when the texts differ. Rebuilding also clears the current index,
    // which the next step sets again from the state.
    if (shown != state_.entries()) {
        clear();
        addItems(state_.entries());
        fitEntries();
    }
    if (currentIndex() != state_.index())
        setCurrentIndex(state_.index());
    setEnabled(state_.enabled());
    setVisible(state_.visible());
}

DigitCell::DigitCell(int index, std::function<void(int, int)> released, QWidget* parent)
    : QLabel(parent), index_(index), released_(std::move(released)) {
    setAlignment(Qt::AlignCenter);
}

void DigitCell::mouseReleaseEvent(QMouseEvent* event) {
    // Left becomes 1, right 2 and middle 4; any other button stays 0 and is not reported.
    // DigitLabelGroup::mouseUp acts only on 1 and 2.
    int button = 0;
    switch (event->button()) {
    case Qt::LeftButton:
        button = 1;
        break;
    case Qt::RightButton:
        button = 2;
        break;
    case Qt::MiddleButton:
        button = 4;
        break;
    default:
        break;
    }
    if (button && released_)
        released_(index_, button);
    // The release is accepted whether or not it was reported, so it does not reach the parent
    // widget.
    event->accept();
}

DigitGroupWidget::DigitGroupWidget(const DigitLabelGroup& state, std::function<void(int, int)> released,
                                   QWidget* parent)
    : QFrame(parent), state_(state) {
    setObjectName(QStringLiteral("digitGroup"));
    setFrameStyle(QFrame::NoFrame);
    // Seven cells of 19 by 24 plus a 1-pixel border on each side give 135 by 26.
    setFixedSize(kCellWidth * 7 + 2, kCellHeight + 2);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    for (int i = 0; i < 7; ++i) {
        auto* c = new DigitCell(i, released, this);
        c->setObjectName(QStringLiteral("digitCell"));
        c->setFont(font);
        c->resize(kCellWidth, kCellHeight);
        // cells_ is indexed by cell number and not by screen position; refresh places each cell.
        cells_[static_cast<std::size_t>(i)] = c;
    }
    setStyleSheet(QStringLiteral(
        "QFrame#digitGroup { background: #ffffff; border: 1px solid #8c96a1; border-radius: 2px; }"
        "QLabel#digitCell { color: #3a3a3a; background: transparent; border-right: 1px solid #e3e7ec; }"
        "QLabel#digitCell:hover:enabled { background: #e4eefb; }"
        "QLabel#digitCell:disabled { color: #a7adb4; background: #f1f3f5; }"));
    refresh();
}

void DigitGroupWidget::refresh() {
    const auto& order = state_.order();
    for (int pos = 0; pos < 7; ++pos) {
        const int index = order[static_cast<std::size_t>(pos)];
        // An order entry outside 0 to 6 is skipped, and the cell it would have placed keeps its
        // last position.
        if (index < 0 || index > 6)
            continue;
        DigitCell* c = cells_[static_cast<std::size_t>(index)];
        // The x position is 1 plus the slot times the cell width, so the cell in slot 3 sits at x
        // = 58, just inside the border.
        c->move(1 + pos * kCellWidth, 1);
    }
    for (int i = 0; i < 7; ++i) {
        DigitCell* c = cells_[static_cast<std::size_t>(i)];
        c->setText(state_.caption(i));
        c->setEnabled(state_.isEnabled(i));
        QFont f = c->font();
        // Only the point cell, cell 6, can turn bold, and only when the group asks for it.
        f.setBold(i == 6 && state_.pointBold());
        c->setFont(f);
        // Only enabled digit cells 0 to 5 show a hand cursor, matching the cells mouseUp acts on.
        c->setCursor(i < 6 && state_.isEnabled(i) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

void SwapMenuBar(QMenuBar* bar, const QList<QAction*>& menus, QList<QAction*>& kept, bool& swapped,
                 bool ours) {
    // When the bar already shows the requested side, nothing is done, so a second call cannot
    // overwrite kept with the editor's own menus.
    if (!bar || ours == swapped)
        return;
    if (ours) {
        // The bar's current actions are saved before they are removed, so the restore can put them
        // back in their order.
        kept = bar->actions();
        for (QAction* a : std::as_const(kept))
            bar->removeAction(a);
        bar->addActions(menus);
    } else {
        for (QAction* a : std::as_const(menus))
            bar->removeAction(a);
        bar->addActions(kept);
        // kept is emptied once it is back on the bar.
        kept.clear();
    }
    swapped = ours;
}

void FollowCheckMark(QAction* action, std::function<bool()> checked) {
    // Using the action as the context object ends the connection when the action is destroyed.
    QObject::connect(action, &QAction::triggered, action,
                     [action, checked = std::move(checked)] { action->setChecked(checked()); });
}

OutputPictureView::OutputPictureView(QSize size, QWidget* parent) : QFrame(parent) {
    setFixedSize(size);
}

void OutputPictureView::show(const QImage& image, const QString& wanted) {
    image_ = image;
    wanted_ = wanted;
    // The picture is not drawn here; update schedules a paintEvent.
    update();
}

void OutputPictureView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xf7, 0xf9, 0xfb));
    if (!image_.isNull()) {
        // The picture keeps its aspect ratio and is centred. For example, a 200×100 image in a
        // 100×100 frame becomes 100×50, drawn at y = 25.
        const QImage scaled = image_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawImage((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
    } else if (!wanted_.isEmpty()) {
        p.setPen(QColor(0x8c, 0x96, 0xa1));
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(8);
        p.setFont(font);
        // Only the text after the last '/' is shown, word-wrapped in a 40-pixel band that ends 6
        // pixels above the bottom.
        p.drawText(QRect(0, height() - 46, width(), 40), Qt::AlignCenter | Qt::TextWordWrap,
                   wanted_.section(QLatin1Char('/'), -1));
    }
    p.setPen(QColor(0x8c, 0x96, 0xa1));
    // The border is drawn last so it lies over the picture. The -1 adjustment keeps the right and
    // bottom edges inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace kelmora
