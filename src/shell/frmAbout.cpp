/*
 * Builds the modal About dialog: a painted emblem beside the product name and version, and an OK
 * button that accepts. The emblem is drawn with QPainter into a pixmap sized for the device pixel
 * ratio, every length a fraction of its side so it scales. The layout fixes the dialog's size, and
 * showEvent centres it on the owner's top-level window each time it is shown.
 */
#include "shell/frmAbout.h"

#include "resources/StringTable.h"
#include "shell/About.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QtMath>

namespace kelmora {

namespace {

// Logical pixels; the label's fixed size and the painted pixmap both use it, so they match.
constexpr int kEmblemSide = 96;

// A dial with a hand over a row of counter digits: what the program's devices do, timing and counting.
void paintEmblem(QPainter& p, qreal side) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, side, side);

    QLinearGradient bg(box.topLeft(), box.bottomRight());
    bg.setColorAt(0, QColor(0x2b, 0x5f, 0x9e));
    bg.setColorAt(1, QColor(0x12, 0x2d, 0x52));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    // Corner radius is 0.18 of the side, 17.28 px at side 96.
    p.drawRoundedRect(box.adjusted(1, 1, -1, -1), side * 0.18, side * 0.18);

    // The dial sits above the middle, at 0.42 of the side (40.32 px at 96), leaving room for the
    // digit row at 0.79.
    const QPointF centre(side / 2, side * 0.42);
    const qreal r = side * 0.30;
    p.setBrush(QColor(0xf4, 0xf6, 0xf8));
    p.setPen(QPen(QColor(0xff, 0xb3, 0x2e), side * 0.035));
    p.drawEllipse(centre, r, r);

    p.setPen(QPen(QColor(0x33, 0x3a, 0x44), side * 0.018, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        const qreal a = qDegreesToRadians(i * 30.0);
        // Twelve ticks 30 degrees apart; each third one starts at 0.70 of the radius instead of
        // 0.80, so it is longer, and all end at 0.90.
        const qreal inner = i % 3 == 0 ? r * 0.70 : r * 0.80;
        // (sin a, -cos a) runs clockwise from the top because y grows downward: a = 90 degrees
        // gives (1, 0), pointing right.
        p.drawLine(centre + QPointF(qSin(a), -qCos(a)) * inner,
                   centre + QPointF(qSin(a), -qCos(a)) * r * 0.90);
    }
    const qreal hand = qDegreesToRadians(50.0);
    p.setPen(QPen(QColor(0xd2, 0x3c, 0x2a), side * 0.03, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(qSin(hand), -qCos(hand)) * r * 0.78);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x33, 0x3a, 0x44));
    p.drawEllipse(centre, side * 0.035, side * 0.035);

    // four digit cells under the dial
    const qreal cellW = side * 0.13, cellH = side * 0.14, gap = side * 0.025;
    // At side 96: cells 12.48 wide with 2.4 gaps make a row of 57.12 px, starting at (96 - 57.12)
    // / 2 = 19.44, so the row is centred.
    const qreal rowW = 4 * cellW + 3 * gap;
    const qreal top = side * 0.79;
    for (int i = 0; i < 4; ++i) {
        const QRectF cell((side - rowW) / 2 + i * (cellW + gap), top, cellW, cellH);
        p.setBrush(QColor(0x0b, 0x17, 0x28));
        p.drawRoundedRect(cell, side * 0.015, side * 0.015);
        p.setBrush(QColor(0xff, 0xb3, 0x2e));
        // The pen is still off, so each cell gets a filled bar, half the cell wide, across its
        // middle.
        p.drawRect(
            QRectF(cell.left() + cellW * 0.25, cell.center().y() - side * 0.008, cellW * 0.5, side * 0.016));
    }
}

} // namespace

QPixmap PaintAboutEmblem(int side, qreal devicePixelRatio) {
    // The pixmap holds side times ratio device pixels; with the ratio set, painting 0..side
    // logical units fills it, e.g. 96 at ratio 2 gives 192 by 192 pixels.
    QPixmap pm(QSize(side, side) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    // Transparent outside the rounded background, so the dialog shows through the corners.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paintEmblem(p, side);
    return pm;
}

frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner), lblVersion_(new QLabel(this)), cmdOK_(new QPushButton(this)) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(LoadResString(101)); // "About me"
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picEmblem"));
    // Uses the ratio the dialog has at construction.
    picture->setPixmap(PaintAboutEmblem(kEmblemSide, devicePixelRatioF()));
    picture->setFixedSize(kEmblemSide, kEmblemSide);

    auto* product = new QLabel(AboutProductText(), this);
    product->setObjectName(QStringLiteral("lblProduct"));
    QFont big = product->font();
    // 1.8 times the inherited size, e.g. 9 pt becomes 16.2 pt.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    product->setFont(big);

    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    lblVersion_->setText(AboutVersionText());

    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setText(LoadResString(102)); // "OK"
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    auto* texts = new QVBoxLayout;
    // The stretches above and below centre the two texts vertically beside the emblem.
    texts->addStretch();
    texts->addWidget(product);
    texts->addSpacing(6);
    texts->addWidget(lblVersion_);
    texts->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(16);
    top->addLayout(texts, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 14);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog: no resizing
}

void frmAbout::showEvent(QShowEvent* event) {
    if (auto* owner = parentWidget())
        move(owner->window()->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    QDialog::showEvent(event);
    // Focus is set after showing, so Enter and Space act on OK.
    cmdOK_->setFocus();
}

void frmAbout::cmdOK_Click() {
    accept();
}

void ShowAbout(QWidget* owner) {
    // On the stack: exec blocks until the box closes, then the box is destroyed on return.
    frmAbout box(owner);
    box.exec();
}

} // namespace kelmora
