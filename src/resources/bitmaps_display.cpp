// The device display: seven-segment cells, separators, the T mark, the lamp strip and the pictograms.
// Lit parts white, dark parts grey, on black, as the device's own display looks.
#include "resources/bitmaps_table.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>

namespace kelmora::bitmaps {

namespace {

using namespace palette;

// Segment bits: a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle.
enum : int { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64 };

// Geometry of a 100 × 180 cell; the separators (18 × 175) put their dots on the same lines.
constexpr double kLeft = 14, kRight = 86, kTop = 10, kBottom = 170;
constexpr double kThick = 15, kGap = 2.5;
constexpr double kRowA = kTop + kThick / 2, kRowG = 90, kRowD = kBottom - kThick / 2;
constexpr double kColL = kLeft + kThick / 2, kColR = kRight - kThick / 2;

QColor lcd(bool lit) {
    return QColor(lit ? kLcdLit : kLcdDark);
}

// A bevelled bar between two centre points, as LED segments are shaped.
QPolygonF horizontalSegment(double x1, double x2, double y) {
    const double h = kThick / 2;
    x1 += kGap;
    x2 -= kGap;
    return QPolygonF({{x1, y}, {x1 + h, y - h}, {x2 - h, y - h}, {x2, y}, {x2 - h, y + h}, {x1 + h, y + h}});
}

QPolygonF verticalSegment(double x, double y1, double y2) {
    const double h = kThick / 2;
    y1 += kGap;
    y2 -= kGap;
    return QPolygonF({{x, y1}, {x + h, y1 + h}, {x + h, y2 - h}, {x, y2}, {x - h, y2 - h}, {x - h, y1 + h}});
}

void fillShape(QPainter& p, const QPolygonF& shape, bool lit) {
    p.setPen(Qt::NoPen);
    p.setBrush(lcd(lit));
    p.drawPolygon(shape);
}

void paintSegments(QPainter& p, QSize, int lit) {
    const std::array<std::pair<int, QPolygonF>, 7> segments{{
        {A, horizontalSegment(kColL, kColR, kRowA)},
        {B, verticalSegment(kColR, kRowA, kRowG)},
        {C, verticalSegment(kColR, kRowG, kRowD)},
        {D, horizontalSegment(kColL, kColR, kRowD)},
        {E, verticalSegment(kColL, kRowG, kRowD)},
        {F, verticalSegment(kColL, kRowA, kRowG)},
        {G, horizontalSegment(kColL, kColR, kRowG)},
    }};
    for (const auto& [bit, shape] : segments)
        fillShape(p, shape, (lit & bit) != 0);
}

// The T mark left of the lower row: a top bar on a centred stem.
void paintTMark(QPainter& p, QSize, int lit) {
    const double mid = (kColL + kColR) / 2;
    fillShape(p, horizontalSegment(kColL, kColR, kRowA), lit != 0);
    fillShape(p, verticalSegment(mid, kRowA + kThick / 2, kRowD), lit != 0);
}

void dot(QPainter& p, double x, double y, bool lit) {
    p.setPen(Qt::NoPen);
    p.setBrush(lcd(lit));
    p.drawEllipse(QPointF(x, y), 6.5, 6.5);
}

// Three dots: the upper two are the colon, the lowest the point. arg 0 all dark, 1 point, 2 colon.
void paintSeparator(QPainter& p, QSize size, int code) {
    const double x = size.width() / 2.0;
    dot(p, x, (kRowA + kRowG) / 2, code == 2);
    dot(p, x, (kRowG + kRowD) / 2, code == 2);
    dot(p, x, kRowD, code == 1);
}

void paintDarkPoint(QPainter& p, QSize size, int) {
    dot(p, size.width() / 2.0, kRowD, false);
}

// Seven bar lamps across the strip; bit 6 is the leftmost lamp.
void paintLampStrip(QPainter& p, QSize size, int bits) {
    const double slot = size.width() / 7.0;
    const double w = slot * 0.72, h = 30;
    for (int k = 0; k < 7; ++k) {
        const bool lit = (bits >> (6 - k)) & 1;
        const QRectF bar(slot * k + (slot - w) / 2, (size.height() - h) / 2, w, h);
        p.setPen(Qt::NoPen);
        p.setBrush(lcd(lit));
        p.drawRoundedRect(bar, 4, 4);
    }
}

// Words of a pictogram, each in an equal share of the picture, stacked or side by side.
struct Pictogram {
    std::array<const char*, 4> words;
    int count;
    bool stacked;
    int pixelSize;
};

constexpr Pictogram kAu{{"AU"}, 1, true, 52};
constexpr Pictogram kOnOff{{"ON", "OFF"}, 2, true, 46};
constexpr Pictogram kGroup{{"A", "B", "C"}, 3, true, 46};
constexpr Pictogram kCountDir{{"Up", "Dw", "AM", "PM"}, 4, true, 32};
constexpr Pictogram kKp{{"K/P"}, 1, true, 46};
constexpr Pictogram kRangeMode{{"Mode", "Range"}, 2, false, 34};
constexpr Pictogram kTimerMode{{"D", "H", "M", "S"}, 4, true, 36};

// Bit i of `lit` lights word i (the top or the leftmost word is word 0).
void drawWords(QPainter& p, QSize size, const Pictogram& pic, int lit) {
    p.setFont(captionFont(pic.pixelSize));
    for (int i = 0; i < pic.count; ++i) {
        const QRectF cell = pic.stacked ? QRectF(0, size.height() * i / double(pic.count), size.width(),
                                                 size.height() / double(pic.count))
                                        : QRectF(size.width() * i / double(pic.count), 0,
                                                 size.width() / double(pic.count), size.height());
        p.setPen(lcd((lit >> i) & 1));
        p.drawText(cell, Qt::AlignCenter, QString::fromLatin1(pic.words[size_t(i)]));
    }
}

// The painter of one pictogram.
template <const Pictogram& pic> void paintWords(QPainter& p, QSize s, int lit) {
    drawWords(p, s, pic, lit);
}

constexpr QSize kCell{100, 180};
constexpr QSize kSeparator{18, 175};

struct Row {
    const char* name;
    QSize size;
    PaintFn paint;
    int arg;
};

// Seven-segment characters; the letters take the shapes a seven-segment display can show.
constexpr std::array kCharacters{
    Row{"IMAGE_0", kCell, paintSegments, A | B | C | D | E | F},
    Row{"IMAGE_1", kCell, paintSegments, B | C},
    Row{"IMAGE_2", kCell, paintSegments, A | B | D | E | G},
    Row{"IMAGE_3", kCell, paintSegments, A | B | C | D | G},
    Row{"IMAGE_4", kCell, paintSegments, B | C | F | G},
    Row{"IMAGE_5", kCell, paintSegments, A | C | D | F | G},
    Row{"IMAGE_6", kCell, paintSegments, A | C | D | E | F | G},
    Row{"IMAGE_7", kCell, paintSegments, A | B | C},
    Row{"IMAGE_8", kCell, paintSegments, A | B | C | D | E | F | G},
    Row{"IMAGE_9", kCell, paintSegments, A | B | C | D | F | G},
    Row{"IMAGE_98", kCell, paintSegments, G},
    Row{"IMAGE_99", kCell, paintSegments, 0},
    Row{"IMAGE_A", kCell, paintSegments, A | B | C | E | F | G},
    Row{"IMAGE_B", kCell, paintSegments, C | D | E | F | G},
    Row{"IMAGE_C", kCell, paintSegments, A | D | E | F},
    Row{"IMAGE_D", kCell, paintSegments, B | C | D | E | G},
    Row{"IMAGE_E", kCell, paintSegments, A | D | E | F | G},
    Row{"IMAGE_F", kCell, paintSegments, A | E | F | G},
    Row{"IMAGE_H", kCell, paintSegments, B | C | E | F | G},
    Row{"IMAGE_L", kCell, paintSegments, D | E | F},
    Row{"IMAGE_N", kCell, paintSegments, C | E | G},
    Row{"IMAGE_O", kCell, paintSegments, C | D | E | G},
    Row{"IMAGE_P", kCell, paintSegments, A | B | E | F | G},
    Row{"IMAGE_R", kCell, paintSegments, E | G},
    Row{"IMAGE_T", kCell, paintSegments, D | E | F | G},
    Row{"IMAGE_U", kCell, paintSegments, B | C | D | E | F},
    Row{"IMAGE_Y", kCell, paintSegments, B | C | D | F | G},
    Row{"IMAGE_Z", kCell, paintSegments, A | B | D | E | G},
};

constexpr std::array kMarks{
    Row{"IMAGE_DPCOL_0", kSeparator, paintSeparator, 0},
    Row{"IMAGE_DPCOL_1", kSeparator, paintSeparator, 1},
    Row{"IMAGE_DPCOL_2", kSeparator, paintSeparator, 2},
    Row{"IMAGE_DP_0", kSeparator, paintDarkPoint, 0},
    Row{"IMAGE_T_B_0", kCell, paintTMark, 0},
    Row{"IMAGE_T_B_1", kCell, paintTMark, 1},
};

// Pictograms: the value selects which words are lit (bit i = word i, top or left first).
constexpr QSize kAuSize{120, 140}, kOnOffSize{140, 140}, kStackSize{60, 180}, kCountDirSize{80, 180};
constexpr QSize kKpSize{120, 80}, kRangeModeSize{280, 80};
constexpr std::array kPictograms{
    Row{"IMAGE_AU_0", kAuSize, paintWords<kAu>, 0},
    Row{"IMAGE_AU_1", kAuSize, paintWords<kAu>, 1},
    Row{"IMAGE_ONOFF_0", kOnOffSize, paintWords<kOnOff>, 2}, // OFF
    Row{"IMAGE_ONOFF_1", kOnOffSize, paintWords<kOnOff>, 1}, // ON
    Row{"IMAGE_ONOFF_2", kOnOffSize, paintWords<kOnOff>, 0},
    Row{"IMAGE_GROUP_0", kStackSize, paintWords<kGroup>, 0},
    Row{"IMAGE_GROUP_1", kStackSize, paintWords<kGroup>, 1}, // A
    Row{"IMAGE_GROUP_2", kStackSize, paintWords<kGroup>, 2}, // B
    Row{"IMAGE_GROUP_3", kStackSize, paintWords<kGroup>, 4}, // C
    Row{"IMAGE_GROUP_4", kStackSize, paintWords<kGroup>, 1 | 2},
    Row{"IMAGE_COUNTDIR_0", kCountDirSize, paintWords<kCountDir>, 0},
    Row{"IMAGE_COUNTDIR_1", kCountDirSize, paintWords<kCountDir>, 1}, // Up
    Row{"IMAGE_COUNTDIR_2", kCountDirSize, paintWords<kCountDir>, 2}, // Dw
    Row{"IMAGE_COUNTDIR_3", kCountDirSize, paintWords<kCountDir>, 4}, // AM
    Row{"IMAGE_COUNTDIR_4", kCountDirSize, paintWords<kCountDir>, 8}, // PM
    Row{"IMAGE_KP_0", kKpSize, paintWords<kKp>, 0},
    Row{"IMAGE_KP_1", kKpSize, paintWords<kKp>, 1},
    Row{"IMAGE_RANGEMODE_0", kRangeModeSize, paintWords<kRangeMode>, 0},
    Row{"IMAGE_RANGEMODE_1", kRangeModeSize, paintWords<kRangeMode>, 1}, // Mode
    Row{"IMAGE_RANGEMODE_2", kRangeModeSize, paintWords<kRangeMode>, 2}, // Range
    Row{"IMAGE_TIMERMODE_0", kStackSize, paintWords<kTimerMode>, 0},
    Row{"IMAGE_TIMERMODE_1", kStackSize, paintWords<kTimerMode>, 1}, // D
    Row{"IMAGE_TIMERMODE_2", kStackSize, paintWords<kTimerMode>, 2}, // H
    Row{"IMAGE_TIMERMODE_3", kStackSize, paintWords<kTimerMode>, 4}, // M
    Row{"IMAGE_TIMERMODE_4", kStackSize, paintWords<kTimerMode>, 8}, // S
    Row{"IMAGE_TIMERMODE_5", kStackSize, paintWords<kTimerMode>, 2 | 4},
    Row{"IMAGE_TIMERMODE_6", kStackSize, paintWords<kTimerMode>, 4 | 8},
};

// The lamp texts that have a picture: every state of RST1, RST2, OUT1 and OUT2, and the three others
// with one lamp lit. Any other lamp text cannot be loaded.
constexpr std::array kLampTexts{
    "0000000", "0000001", "0000010", "0000100", "0000101", "0001000", "0010000",
    "0010001", "0010100", "0010101", "0100000", "1000000", "1000001", "1000100",
    "1000101", "1010000", "1010001", "1010100", "1010101",
};
constexpr QSize kLampStripSize{1044, 140};

template <size_t N> void append(std::vector<BitmapRow>& rows, const std::array<Row, N>& table) {
    for (const Row& r : table)
        rows.push_back({QString::fromLatin1(r.name), r.size, false, r.paint, r.arg});
}

} // namespace

void addDisplayBitmaps(std::vector<BitmapRow>& rows) {
    append(rows, kCharacters);
    append(rows, kMarks);
    append(rows, kPictograms);
    for (const char* text : kLampTexts) {
        const QString lamps = QString::fromLatin1(text);
        rows.push_back({QStringLiteral("IMAGE_WEEK_") + lamps, kLampStripSize, false, paintLampStrip,
                        lamps.toInt(nullptr, 2)});
    }
}

} // namespace kelmora::bitmaps
