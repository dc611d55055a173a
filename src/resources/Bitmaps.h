#pragma once
#include <QImage>
#include <QSize>
#include <QStringList>

namespace kelmora {

// The program's named bitmaps: the "IMAGE_…" set (display characters, pictograms, tabs, picture buttons)
// and the toolbar images ("New", "KP_ON", …). All are painted by our own code on first use and kept.
// Names are matched without regard to case.

// The bitmap of that name; a null image when no bitmap has that name ("cannot be loaded").
QImage LoadBitmap(const QString& name);

bool HasBitmap(const QString& name);

// Every name, spelt as the program's resources spell it.
QStringList BitmapNames();

// The size of the named bitmap without painting it; an invalid size for an unknown name.
QSize BitmapSize(const QString& name);

// Drops every painted bitmap, so the next load paints afresh.
void clearBitmapCache();

} // namespace kelmora
