#pragma once
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QStringList>

namespace kelmora {

// The program's named bitmaps: the "IMAGE_…" set (display characters, pictograms, tabs, picture buttons)
// and the toolbar images ("New", "KP_ON", …). All are painted by our own code on first use and kept.
// Names are matched without regard to case.

// The bitmap of that name; a null image when no bitmap has that name ("cannot be loaded").
// Painted for a screen of `devicePixelRatio`: the image has the logical size times the ratio in
// pixels and carries the ratio, so it shows at its logical size, sharp. Kept per ratio.
QImage LoadBitmap(const QString& name, qreal devicePixelRatio = 1.0);

// The named bitmap as an icon that paints it afresh at the pixel ratio of the screen it is shown on.
// Shown disabled it is `disabledName`'s bitmap; with none, the style greys the bitmap itself.
// A null icon for an unknown name.
QIcon BitmapIcon(const QString& name, const QString& disabledName = QString());

bool HasBitmap(const QString& name);

// The program's own icon (windows, desktop menu), in every size the desktop is given.
QIcon ApplicationIcon();

// Every name, spelt as the program's resources spell it.
QStringList BitmapNames();

// The size of the named bitmap without painting it; an invalid size for an unknown name.
QSize BitmapSize(const QString& name);

// Drops every painted bitmap, so the next load paints afresh.
void clearBitmapCache();

} // namespace kelmora
