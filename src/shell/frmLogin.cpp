#include "shell/frmLogin.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <utility>

namespace kelmora {

namespace {

// One seven-segment digit, segments a..g from the mask, drawn in a cell of w x h.
void segmentDigit(QPainter& p, QRectF cell, int mask, const QColor& on, const QColor& off) {
    const qreal w = cell.width(), h = cell.height(), t = w * 0.18;
    const qreal x = cell.x(), y = cell.y();
    const std::array<QRectF, 7> seg{{
        {x + t, y, w - 2 * t, t},                           // a
        {x + w - t, y + t, t, h / 2 - 1.5 * t},             // b
        {x + w - t, y + h / 2 + t / 2, t, h / 2 - 1.5 * t}, // c
        {x + t, y + h - t, w - 2 * t, t},                   // d
        {x, y + h / 2 + t / 2, t, h / 2 - 1.5 * t},         // e
        {x, y + t, t, h / 2 - 1.5 * t},                     // f
        {x + t, y + h / 2 - t / 2, w - 2 * t, t},           // g
    }};
    for (int i = 0; i < 7; ++i) {
        QPainterPath path;
        path.addRoundedRect(seg[i].adjusted(1, 1, -1, -1), t / 3, t / 3);
        p.fillPath(path, (mask >> i) & 1 ? on : off);
    }
}

} // namespace

QImage frmLogin::picture() {
    QImage img(500, 375, QImage::Format_RGB32);
    img.fill(Qt::black); // black is transparent on screen
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(6, 6, 488, 363), 28, 28); // inside cardOutline()
    QLinearGradient bg(0, 0, 0, 375);
    bg.setColorAt(0, QColor(0x2B, 0x4C, 0x6F));
    bg.setColorAt(1, QColor(0x12, 0x22, 0x36));
    p.fillPath(card, bg);
    p.setPen(QPen(QColor(0x8F, 0xB3, 0xD9), 2));
    p.drawPath(card);

    // A device front with a lit display.
    const QRectF front(60, 60, 380, 150);
    QPainterPath frontPath;
    frontPath.addRoundedRect(front, 12, 12);
    p.fillPath(frontPath, QColor(0x30, 0x33, 0x38));
    p.setPen(QPen(QColor(0x70, 0x76, 0x80), 2));
    p.drawPath(frontPath);
    p.fillRect(front.adjusted(20, 20, -20, -40), QColor(0x0B, 0x0B, 0x0D));
    const std::array<int, 6> digits{0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D}; // 1 2 3 4 5 6
    for (int i = 0; i < 6; ++i)
        segmentDigit(p, QRectF(96 + i * 52, 92, 36, 64), digits[i], QColor(0xFF, 0x3B, 0x2F),
                     QColor(0x2A, 0x10, 0x10));
    for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor(0x55, 0x5B, 0x64));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(96 + i * 80, 180, 56, 16), 4, 4);
    }

    p.setPen(QColor(0xF2, 0xF5, 0xF8));
    QFont title(QStringLiteral("Sans"), 34, QFont::Bold);
    p.setFont(title);
    p.drawText(QRectF(0, 228, 500, 56), Qt::AlignCenter, QStringLiteral("Kelmora"));
    QFont sub(QStringLiteral("Sans"), 11);
    p.setFont(sub);
    p.setPen(QColor(0xB8, 0xC9, 0xDC));
    p.drawText(QRectF(0, 284, 500, 24), Qt::AlignCenter,
               QStringLiteral("Timers  \u00B7  Counters  \u00B7  Tachometers"));
    p.drawText(QRectF(0, 310, 500, 24), Qt::AlignCenter, QStringLiteral("Orsanti device configuration"));
    return img;
}

namespace {

// The card that the picture draws on, with its frame; everything outside it is transparent.
QPainterPath cardOutline() {
    QPainterPath card;
    card.addRoundedRect(QRectF(5, 5, 490, 365), 29, 29);
    return card;
}

} // namespace

frmLogin::frmLogin(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    // The picture (and the fonts it needs) is drawn at the first paint, once the splash's time runs.
    setFixedSize(500, 375);
    setMask(QRegion(cardOutline().toFillPolygon().toPolygon()));
    if (const QScreen* screen = this->screen())
        move(screen->geometry().center() - rect().center());
}

void frmLogin::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        picture_ = picture();
    QPainter p(this);
    p.drawImage(0, 0, picture_);
    if (!painted_ && !timeIsUp_) {
        painted_ = true;
        QTimer::singleShot(0, this, &frmLogin::onScreen);
    }
}

void frmLogin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_)
        return;
    started_ = true;
    QTimer::singleShot(2000, Qt::PreciseTimer, this, [this] {
        timeIsUp_ = true; // never painted: the hand-over does it all
        close();
        emit timeUp();
    });
}

} // namespace kelmora
