// Toolbar images of the main window, 24 × 24 on a transparent background.
#include "resources/bitmaps_table.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace kelmora::bitmaps {

namespace {

using namespace palette;

// Round caps and joins soften the corners of the small strokes at 24 × 24.
QPen outline(const QColor& color, double width = 1) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The gradient runs down the y axis only, from top to bottom, whatever the shape's x position.
QLinearGradient vertical(double top, double bottom, QColor upper, QColor lower) {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, upper);
    g.setColorAt(1, lower);
    return g;
}

// A blank sheet with a folded corner and a green plus.
void paintNew(QPainter& p, QSize, int) {
    // Half-pixel coordinates centre the 1-pixel outline on whole pixels so the sheet's edges stay
    // sharp.
    QPainterPath sheet;
    sheet.moveTo(4.5, 2.5);
    sheet.lineTo(13.5, 2.5);
    sheet.lineTo(18.5, 7.5);
    sheet.lineTo(18.5, 21.5);
    sheet.lineTo(4.5, 21.5);
    sheet.closeSubpath();
    p.setPen(outline(kInk));
    p.setBrush(QColor(kWhite));
    p.drawPath(sheet);
    p.setBrush(QColor(kFaceDark));
    // The fold is the triangle cut from the top-right corner, filled darker than the sheet.
    p.drawPolygon(QPolygonF({{13.5, 2.5}, {13.5, 7.5}, {18.5, 7.5}}));
    p.setPen(outline(kBlueLight));
    // The first two text lines end at x = 16; the third (y = 16.5) stops at 12, leaving room for
    // the plus badge.
    for (double y : {10.5, 13.5, 16.5})
        p.drawLine(QPointF(7, y), QPointF(y < 15 ? 16 : 12, y));

    // The plus badge is drawn last so it overlaps the sheet's lower right corner.
    p.setPen(outline(0xff1f7a3a));
    p.setBrush(vertical(13, 23, QColor(kGreen).lighter(120), QColor(kGreen)));
    p.drawEllipse(QPointF(18, 18), 5, 5);
    p.setPen(outline(kWhite, 1.8));
    p.drawLine(QPointF(18, 15.2), QPointF(18, 20.8));
    p.drawLine(QPointF(15.2, 18), QPointF(20.8, 18));
}

// An opened folder.
void paintOpen(QPainter& p, QSize, int) {
    const QColor amber(kAmber);
    p.setPen(outline(0xff8a5d07));
    // The back panel with its tab is darker; a white sheet and then the lighter front panel are
    // painted over it, in that order, so the folder looks opened.
    p.setBrush(amber.darker(118));
    p.drawPolygon(QPolygonF({{2.5, 4.5}, {9, 4.5}, {11, 6.5}, {19.5, 6.5}, {19.5, 19.5}, {2.5, 19.5}}));
    p.setBrush(QColor(kWhite));
    p.setPen(outline(kShadow));
    p.drawRect(QRectF(5.5, 8.5, 12, 6));
    p.setPen(outline(0xff8a5d07));
    p.setBrush(vertical(10, 20, amber.lighter(125), amber));
    // The front panel's top edge is shifted right of its bottom edge, so it leans open.
    p.drawPolygon(QPolygonF({{6.5, 10.5}, {22.5, 10.5}, {19.5, 19.5}, {2.5, 19.5}}));
}

// A floppy disk.
void paintSave(QPainter& p, QSize, int) {
    p.setPen(outline(kBlueDark));
    p.setBrush(vertical(3, 21, QColor(kBlue).lighter(120), QColor(kBlue)));
    QPainterPath disk;
    disk.moveTo(3.5, 3.5);
    disk.lineTo(17.5, 3.5);
    disk.lineTo(20.5, 6.5);
    disk.lineTo(20.5, 20.5);
    disk.lineTo(3.5, 20.5);
    disk.closeSubpath();
    p.drawPath(disk);
    p.setBrush(QColor(kFaceDark));
    // The shutter, with a dark slot cut into it.
    p.drawRect(QRectF(7.5, 3.5, 9, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kBlueDark));
    p.drawRect(QRectF(13, 4.5, 2, 4));
    p.setPen(outline(kBlueDark));
    p.setBrush(QColor(kWhite));
    // The label area at the bottom of the disk, with two grey text lines.
    p.drawRect(QRectF(6.5, 12.5, 11, 8));
    p.setPen(outline(kGrey));
    p.drawLine(QPointF(8.5, 15), QPointF(15.5, 15));
    p.drawLine(QPointF(8.5, 17.5), QPointF(15.5, 17.5));
}

// The device: a small unit with its display window lit.
void drawDevice(QPainter& p) {
    // The device fills the band from y 14.5 to 21.5, leaving the top of the image for the arrow.
    p.setPen(outline(kInk));
    p.setBrush(vertical(14, 22, QColor(kGreyDark), QColor(kInk)));
    p.drawRoundedRect(QRectF(2.5, 14.5, 19, 7), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kLcdBack));
    p.drawRect(QRectF(4.5, 16.5, 10, 3));
    p.setBrush(QColor(kLcdLit));
    for (double x : {5.5, 8.5, 11.5})
        p.drawRect(QRectF(x, 17.5, 2, 1));
    p.setBrush(QColor(kGreen).lighter(130));
    p.drawEllipse(QPointF(18, 18), 1.4, 1.4);
}

// A thick arrow along x = 12 from y1 to y2 (its head at y2).
void drawArrow(QPainter& p, double y1, double y2, QRgb color) {
    // The neck lies 5 units back from the tip: for upload y1 = 12.5 and y2 = 1.5, so dir = −1 and
    // neck = 6.5, and the head spans y 6.5 to 1.5.
    const double dir = y2 > y1 ? 1 : -1;
    const double neck = y2 - dir * 5;
    const QColor c(color);
    p.setPen(outline(c.darker(140)));
    // min and max keep the gradient top to bottom whichever way the arrow points.
    p.setBrush(vertical(std::min(y1, y2), std::max(y1, y2), c.lighter(125), c));
    p.drawPolygon(
        QPolygonF({{9.5, y1}, {14.5, y1}, {14.5, neck}, {18, neck}, {12, y2}, {6, neck}, {9.5, neck}}));
}

// Upload reads the device into the program: the arrow leaves the device.
void paintUpload(QPainter& p, QSize, int) {
    drawDevice(p);
    // The arrow runs upward, away from the device, and is green.
    drawArrow(p, 12.5, 1.5, kGreen);
}

// Download writes the program's settings into the device: the arrow enters it.
void paintDownload(QPainter& p, QSize, int) {
    drawDevice(p);
    // The arrow runs downward, ending just above the device at y 12.5, and is blue.
    drawArrow(p, 1.5, 12.5, kBlue);
}

// A screen showing a live trace.
void paintMonitor(QPainter& p, QSize, int) {
    p.setPen(outline(kInk));
    p.setBrush(vertical(3, 18, QColor(kGreyDark), QColor(kInk)));
    p.drawRoundedRect(QRectF(1.5, 3.5, 21, 14), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(5, 16, QColor(kBlueDark), QColor(kNavy)));
    p.drawRect(QRectF(3.5, 5.5, 17, 10));
    // A bright green trace over the dark screen, drawn without fill.
    p.setPen(outline(QColor(kGreen).lighter(150), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(
        QPolygonF({{4.5, 11.5}, {8, 11.5}, {10, 7.5}, {12.5, 14}, {14.5, 9.5}, {16, 11}, {19.5, 11}}));
    p.setPen(outline(kInk));
    p.setBrush(QColor(kGreyDark));
    p.drawRect(QRectF(10.5, 17.5, 3, 2));
    p.drawRoundedRect(QRectF(6.5, 19.5, 11, 2), 1, 1);
}

// A padlock: arg 1 closed (key protection on), 0 open.
void paintPadlock(QPainter& p, QSize, int locked) {
    p.setBrush(Qt::NoBrush);
    // Flat caps so the shackle legs end square where they meet the body.
    p.setPen(QPen(QColor(kGreyDark), 2.4, Qt::SolidLine, Qt::FlatCap));
    QPainterPath shackle;
    if (locked) {
        shackle.moveTo(7.5, 11);
        shackle.lineTo(7.5, 7.5);
        // A start of 180 degrees and a sweep of −180 trace the top half of a 9-wide circle
        // clockwise, from the left leg at (7.5, 7.5) to the right leg at (16.5, 7.5).
        shackle.arcTo(QRectF(7.5, 3, 9, 9), 180, -180);
        shackle.lineTo(16.5, 11);
    } else {
        // Lifted: the left leg stands clear of the body.
        shackle.moveTo(7.5, 8);
        shackle.lineTo(7.5, 6);
        // The open shackle sits 1.5 higher and its left leg ends at y 8, above the body's top at
        // 10.5, while the right leg still reaches into the body.
        shackle.arcTo(QRectF(7.5, 1.5, 9, 9), 180, -180);
        shackle.lineTo(16.5, 11);
    }
    p.drawPath(shackle);

    // Locked is amber with a dark brown outline, unlocked is grey.
    const QColor body = locked ? QColor(kAmber) : QColor(kGrey);
    p.setPen(outline(locked ? 0xff8a5d07 : kGreyDark));
    p.setBrush(vertical(10, 22, body.lighter(125), body));
    p.drawRoundedRect(QRectF(4.5, 10.5, 15, 11), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kInk));
    // A keyhole: a round head with a short bar below it.
    p.drawEllipse(QPointF(12, 15), 1.8, 1.8);
    p.drawRect(QRectF(11.2, 15, 1.6, 4));
}

// A leaf, the usual sign of an energy-saving mode: arg 1 on (green), 0 off (grey).
void paintLeaf(QPainter& p, QSize, int on) {
    const QColor leaf = on ? QColor(kGreen) : QColor(kGrey);
    QPainterPath shape;
    shape.moveTo(4, 20);
    // Two cubic curves form the outline, from the stem at (4, 20) to the tip at (21, 3) and back
    // along the other side.
    shape.cubicTo(3, 10, 10, 3, 21, 3);
    shape.cubicTo(21, 14, 14, 21, 4, 20);
    p.setPen(outline(leaf.darker(150)));
    p.setBrush(vertical(3, 21, leaf.lighter(130), leaf));
    p.drawPath(shape);
    p.setPen(outline(leaf.darker(150), 1.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath vein;
    vein.moveTo(2.5, 21.5);
    vein.quadTo(10, 15, 16.5, 7.5);
    p.drawPath(vein);
}

// Every toolbar row shares kToolbarSize, so a row needs no size of its own.
struct Row {
    const char* name;
    PaintFn paint;
    int arg;
};

// The toolbar's image keys.
constexpr std::array kToolbar{
    Row{"New", paintNew, 0},       Row{"Open", paintOpen, 0},         Row{"Save", paintSave, 0},
    Row{"Upload", paintUpload, 0}, Row{"Download", paintDownload, 0}, Row{"MonitorStart", paintMonitor, 0},
    Row{"KP_ON", paintPadlock, 1}, Row{"KP_OFF", paintPadlock, 0},    Row{"PS_ON", paintLeaf, 1},
    Row{"PS_OFF", paintLeaf, 0},
};

constexpr QSize kToolbarSize{24, 24};

} // namespace

// Every toolbar image is marked transparent and 24 × 24, in kToolbar order.
void addToolbarBitmaps(std::vector<BitmapRow>& rows) {
    for (const Row& r : kToolbar)
        rows.push_back({QString::fromLatin1(r.name), kToolbarSize, true, r.paint, r.arg});
}

} // namespace kelmora::bitmaps
