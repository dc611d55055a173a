#pragma once
// Shared by the bitmap painters: the row type of the bitmap tables and the one palette they paint with.
#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <vector>

class QPainter;

namespace kelmora::bitmaps {

// Paints a whole bitmap of `size`; `arg` picks the variant (segments lit, state, …).
using PaintFn = void (*)(QPainter& p, QSize size, int arg);

struct BitmapRow {
    QString name;
    QSize size;
    bool transparent; // toolbar and tab shapes sit on the window's own background
    PaintFn paint;
    int arg;
};

void addDisplayBitmaps(std::vector<BitmapRow>& rows);
void addControlBitmaps(std::vector<BitmapRow>& rows);
void addToolbarBitmaps(std::vector<BitmapRow>& rows);

// One palette for every picture, so the program looks of one piece.
namespace palette {
inline constexpr QRgb kInk = 0xff1b2a3a;       // outlines and dark text
inline constexpr QRgb kBlue = 0xff2d6cb5;      // primary accent
inline constexpr QRgb kBlueDark = 0xff1e4a7d;  // accent shading
inline constexpr QRgb kBlueLight = 0xff8fd3ff; // highlight (selected tab caption)
inline constexpr QRgb kNavy = 0xff132b45;      // deep background
inline constexpr QRgb kGreen = 0xff2e9e4f;     // go / on
inline constexpr QRgb kRed = 0xffc8372d;       // stop
inline constexpr QRgb kAmber = 0xffe0a21b;     // key, folder
inline constexpr QRgb kGrey = 0xff9aa3ad;      // disabled
inline constexpr QRgb kGreyDark = 0xff5f6b78;  // disabled shading, frames
inline constexpr QRgb kFaceLight = 0xfff7f9fb; // button face, top
inline constexpr QRgb kFaceDark = 0xffdce2e9;  // button face, bottom
inline constexpr QRgb kShadow = 0xff8c96a1;    // button shadow edge
inline constexpr QRgb kWhite = 0xffffffff;
// The device display: lit parts white, dark parts grey on black.
inline constexpr QRgb kLcdBack = 0xff000000;
inline constexpr QRgb kLcdLit = 0xffffffff;
inline constexpr QRgb kLcdDark = 0xff383838;
} // namespace palette

// The caption font of every picture; pixel sizes keep the look independent of the screen's resolution.
QFont captionFont(int pixelSize, bool bold = true);

} // namespace kelmora::bitmaps
