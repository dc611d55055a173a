// Editor channel tabs and the picture buttons of the editor and the monitor window.
#include "resources/bitmaps_table.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace kelmora::bitmaps {

namespace {

using namespace palette;

// ---- Channel tabs -------------------------------------------------------------------------------

enum TabLook : int { kSelected, kSelectable, kUnavailable };

// Gradient top and bottom, outline, and caption colour of one tab look.
struct TabStyle {
    QRgb top, bottom, border, caption;
};

// Indexed by TabLook, so the row order must match kSelected, kSelectable, kUnavailable.
constexpr std::array<TabStyle, 3> kTabStyles{{
    {0xff1e4a7d, kNavy, 0xff0d1f33, kBlueLight}, // selected: light-blue caption
    {0xff3d7cc4, kBlueDark, 0xff173a62, kWhite}, // selectable: white caption
    {0xff56606b, 0xff3b434c, 0xff2c333a, kGrey}, // unavailable: grey caption
}};

// The half-pixel offsets put the 1-pixel outline on pixel centres so it stays crisp; with r = 9
// the curve reaches from the corner 9 pixels along each edge.
QPainterPath tabShape(QSizeF s) {
    // Rounded top corners, open at the bottom where the tab meets the picture below it.
    const double r = 9;
    QPainterPath path;
    path.moveTo(0.5, s.height());
    path.lineTo(0.5, r + 0.5);
    path.quadTo(0.5, 0.5, r + 0.5, 0.5);
    path.lineTo(s.width() - r - 0.5, 0.5);
    path.quadTo(s.width() - 0.5, 0.5, s.width() - 0.5, r + 0.5);
    path.lineTo(s.width() - 0.5, s.height());
    return path;
}

// arg: channel (0 A, 1 B) + 2 × look.
void paintTab(QPainter& p, QSize size, int arg) {
    // For IMAGE_CHB_G arg = 1 + 2 × 2 = 5: bit 0 gives channel 1 (B), and 5 >> 1 = 2 picks the
    // unavailable style.
    const int channel = arg & 1;
    const TabStyle& st = kTabStyles[size_t(arg >> 1)];
    const QPainterPath shape = tabShape(size);

    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, QColor(st.top));
    fill.setColorAt(1, QColor(st.bottom));
    p.setPen(QPen(QColor(st.border), 1));
    p.setBrush(fill);
    p.drawPath(shape);

    // A thin inner highlight along the top edge gives the tab its rounded, raised look.
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    // The highlight starts and ends 9 pixels in, where the rounded corners end, so it does not
    // cross the curved outline.
    p.drawLine(QPointF(9, 1.5), QPointF(size.width() - 9, 1.5));
    // Only the selected tab gets the light-blue bar, 12 pixels in from each side.
    if ((arg >> 1) == kSelected) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kBlueLight));
        p.drawRoundedRect(QRectF(12, 3, size.width() - 24, 3), 1.5, 1.5);
    }

    p.setFont(captionFont(19));
    p.setPen(QColor(st.caption));
    // The caption box starts 3 pixels down so the text centres below the top highlight and bar.
    p.drawText(QRectF(0, 3, size.width(), size.height() - 3), Qt::AlignCenter,
               channel == 0 ? QStringLiteral("Channel_A") : QStringLiteral("Channel_B"));
}

// ---- Picture buttons ----------------------------------------------------------------------------

enum Face : int { kRaised, kPressed, kFlat };

// The button body; returns the offset its content takes (pressed content sinks by one pixel).
QPointF drawFace(QPainter& p, QSize size, Face face) {
    // Inset by half a pixel so the 1-pixel border lands on pixel centres inside the image.
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    QLinearGradient fill(0, 0, 0, size.height());
    switch (face) {
    case kRaised:
        fill.setColorAt(0, QColor(kFaceLight));
        fill.setColorAt(1, QColor(kFaceDark));
        break;
    case kPressed:
        fill.setColorAt(0, QColor(0xffc9d1da));
        fill.setColorAt(1, QColor(kFaceDark));
        break;
    case kFlat:
        fill.setColorAt(0, QColor(0xffeceff2));
        fill.setColorAt(1, QColor(0xffeceff2));
        break;
    }
    // A flat (disabled) face gets a lighter grey border than the raised and pressed faces.
    p.setPen(QPen(QColor(face == kFlat ? kGrey : kGreyDark), 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, 6, 6);

    // Light from the top left: a raised face is bright there, a pressed one in shadow.
    const QRectF in = r.adjusted(1.5, 1.5, -1.5, -1.5);
    // The bevel lines stop 5 pixels short of each corner so they stay clear of the 6-pixel rounded
    // corners.
    if (face != kFlat) {
        const QColor upper = face == kRaised ? QColor(255, 255, 255, 230) : QColor(kShadow);
        const QColor lower = face == kRaised ? QColor(kShadow) : QColor(255, 255, 255, 160);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(upper, 1));
        p.drawLine(QPointF(in.left() + 5, in.top()), QPointF(in.right() - 5, in.top()));
        p.drawLine(QPointF(in.left(), in.top() + 5), QPointF(in.left(), in.bottom() - 5));
        p.setPen(QPen(lower, 1));
        p.drawLine(QPointF(in.left() + 5, in.bottom()), QPointF(in.right() - 5, in.bottom()));
        p.drawLine(QPointF(in.right(), in.top() + 5), QPointF(in.right(), in.bottom() - 5));
    }
    // Callers add this offset to the badge and caption, so pressed content moves one pixel right
    // and down together.
    return face == kPressed ? QPointF(1, 1) : QPointF(0, 0);
}

// A round badge in `color` with a soft top light, the base of every button symbol.
void drawBadge(QPainter& p, QPointF c, double radius, QColor color) {
    // The gradient spans the badge's full diameter, lighter at the top and darker at the bottom.
    QLinearGradient g(c.x(), c.y() - radius, c.x(), c.y() + radius);
    g.setColorAt(0, color.lighter(125));
    g.setColorAt(1, color.darker(115));
    p.setPen(QPen(color.darker(140), 1));
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
}

// A disabled symbol loses its accent colour and takes one fixed pale grey.
QColor symbolColor(QRgb color, bool enabled) {
    return enabled ? QColor(color) : QColor(0xffb7bec6);
}

// Down arrow into a tray: data going down into the device.
void drawDownloadGlyph(QPainter& p, QPointF c, double s) {
    // Stroke width scales with s: at s = 24 the pen is 3.84 pixels wide.
    p.setPen(QPen(QColor(kWhite), s * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(c.x(), c.y() - s * 0.55), QPointF(c.x(), c.y() + s * 0.12));
    p.drawPolyline(QPolygonF({{c.x() - s * 0.3, c.y() - s * 0.12},
                              {c.x(), c.y() + s * 0.2},
                              {c.x() + s * 0.3, c.y() - s * 0.12}}));
    p.drawPolyline(QPolygonF({{c.x() - s * 0.5, c.y() + s * 0.25},
                              {c.x() - s * 0.5, c.y() + s * 0.5},
                              {c.x() + s * 0.5, c.y() + s * 0.5},
                              {c.x() + s * 0.5, c.y() + s * 0.25}}));
}

// arg: 0 ready, 1 pressed while the download runs.
void paintDownloadButton(QPainter& p, QSize size, int pressed) {
    // A non-zero arg paints the pressed face and darker badge; 0 paints the raised face.
    const QPointF shift = drawFace(p, size, pressed ? kPressed : kRaised);
    // For the 417 × 61 download button the badge centre is (44, 30.5), plus (1, 1) when pressed.
    const QPointF centre = QPointF(44, size.height() / 2.0) + shift;
    drawBadge(p, centre, 22, QColor(pressed ? kBlueDark : kBlue));
    drawDownloadGlyph(p, centre, 24);
    p.setFont(captionFont(26));
    p.setPen(QColor(kInk));
    // The caption box runs from x = 76, right of the badge, and is 417 − 100 = 317 pixels wide.
    p.drawText(QRectF(76, 0, size.width() - 100, size.height()).translated(shift), Qt::AlignCenter,
               QStringLiteral("Download"));
}

enum Symbol : int { kPlay, kStop, kReturn };

void drawSymbol(QPainter& p, Symbol symbol, QPointF c) {
    p.setBrush(QColor(kWhite));
    p.setPen(Qt::NoPen);
    switch (symbol) {
    case kPlay:
        // A triangle pointing right, its tip 14 pixels right of the centre.
        p.drawPolygon(QPolygonF({{c.x() - 8, c.y() - 13}, {c.x() - 8, c.y() + 13}, {c.x() + 14, c.y()}}));
        break;
    case kStop:
        p.drawRoundedRect(QRectF(c.x() - 10.5, c.y() - 10.5, 21, 21), 2.5, 2.5);
        break;
    case kReturn: {
        // A hooked arrow turning back to the left.
        QPainterPath hook;
        hook.moveTo(c.x() + 11, c.y() + 13);
        hook.lineTo(c.x() + 11, c.y() + 1);
        // The arc sweeps 90 degrees anticlockwise around (c.x + 2, c.y + 1) with radius 9, from
        // (c.x + 11, c.y + 1) over to (c.x + 2, c.y − 8).
        hook.arcTo(QRectF(c.x() - 7, c.y() - 8, 18, 18), 0, 90);
        hook.lineTo(c.x() - 6, c.y() - 8);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(kWhite), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(hook);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kWhite));
        // The arrowhead's base sits at x = c.x − 6, where the hook's straight top ends, and its
        // tip points left at c.x − 17.
        p.drawPolygon(QPolygonF({{c.x() - 17, c.y() - 8}, {c.x() - 6, c.y() - 17}, {c.x() - 6, c.y() + 1}}));
        break;
    }
    }
}

// Picks a symbol, its badge colour and the caption for one monitor button.
struct MonitorButton {
    Symbol symbol;
    QRgb color;
    const char* caption;
};

constexpr std::array<MonitorButton, 3> kMonitorButtons{{
    {kPlay, kGreen, "Start"},
    {kStop, kRed, "Stop"},
    {kReturn, kBlue, "Return"},
}};

// arg: button (0 Start, 1 Stop, 2 Return) + 4 × enabled.
void paintMonitorButton(QPainter& p, QSize size, int arg) {
    // arg & 3 picks the button and arg >> 2 the enabled state: IMAGE_STOP_E has arg 1 + 4 = 5, so
    // Stop, enabled.
    const MonitorButton& b = kMonitorButtons[size_t(arg & 3)];
    const bool enabled = (arg >> 2) != 0;
    drawFace(p, size, enabled ? kRaised : kFlat);
    // At 112 pixels high the badge centre sits at y = 44.8, leaving the lower band for the
    // caption.
    const QPointF centre(size.width() / 2.0, size.height() * 0.4);
    drawBadge(p, centre, 27, symbolColor(b.color, enabled));
    drawSymbol(p, b.symbol, centre);
    p.setFont(captionFont(21));
    p.setPen(QColor(enabled ? kInk : kGrey));
    // The caption band runs from 68 % to 96 % of the height: y 76.16 to 107.52 at 112 pixels.
    p.drawText(QRectF(0, size.height() * 0.68, size.width(), size.height() * 0.28), Qt::AlignCenter,
               QString::fromLatin1(b.caption));
}

// Local table row; addControlBitmaps copies each one into a BitmapRow.
struct Row {
    const char* name;
    QSize size;
    bool transparent;
    PaintFn paint;
    int arg;
};

constexpr QSize kTabSize{199, 41};
constexpr QSize kDownloadSize{417, 61};
constexpr QSize kMonitorButtonSize{160, 112};

// Tab args are channel + 2 × look and monitor args are button + 4 × enabled, matching how paintTab
// and paintMonitorButton decode them.
constexpr std::array kControls{
    Row{"IMAGE_CHA_B", kTabSize, true, paintTab, 0 + 2 * kSelected},
    Row{"IMAGE_CHA_W", kTabSize, true, paintTab, 0 + 2 * kSelectable},
    Row{"IMAGE_CHB_B", kTabSize, true, paintTab, 1 + 2 * kSelected},
    Row{"IMAGE_CHB_W", kTabSize, true, paintTab, 1 + 2 * kSelectable},
    Row{"IMAGE_CHB_G", kTabSize, true, paintTab, 1 + 2 * kUnavailable},
    Row{"IMAGE_DOWNLOAD_E", kDownloadSize, true, paintDownloadButton, 0},
    Row{"IMAGE_DOWNLOAD_D", kDownloadSize, true, paintDownloadButton, 1},
    Row{"IMAGE_START_E", kMonitorButtonSize, true, paintMonitorButton, 0 + 4},
    Row{"IMAGE_START_D", kMonitorButtonSize, true, paintMonitorButton, 0},
    Row{"IMAGE_STOP_E", kMonitorButtonSize, true, paintMonitorButton, 1 + 4},
    Row{"IMAGE_STOP_D", kMonitorButtonSize, true, paintMonitorButton, 1},
    Row{"IMAGE_RETURN_E", kMonitorButtonSize, true, paintMonitorButton, 2 + 4},
    Row{"IMAGE_RETURN_D", kMonitorButtonSize, true, paintMonitorButton, 2},
};

} // namespace

// Appends in table order; names are ASCII, so the Latin-1 conversion keeps them as spelt.
void addControlBitmaps(std::vector<BitmapRow>& rows) {
    for (const Row& r : kControls)
        rows.push_back({QString::fromLatin1(r.name), r.size, r.transparent, r.paint, r.arg});
}

} // namespace kelmora::bitmaps
