#include "resources/Bitmaps.h"

#include "resources/bitmaps_table.h"

#include <QHash>
#include <QMutex>
#include <QPainter>

namespace kelmora {

namespace bitmaps {

QFont captionFont(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace bitmaps

namespace {

using bitmaps::BitmapRow;

struct Registry {
    std::vector<BitmapRow> rows;
    QHash<QString, qsizetype> byKey; // upper-case name -> index into rows
};

const Registry& registry()
{
    static const Registry reg = [] {
        Registry r;
        bitmaps::addToolbarBitmaps(r.rows);
        bitmaps::addControlBitmaps(r.rows);
        bitmaps::addDisplayBitmaps(r.rows);
        for (qsizetype i = 0; i < qsizetype(r.rows.size()); ++i)
            r.byKey.insert(r.rows[size_t(i)].name.toUpper(), i);
        return r;
    }();
    return reg;
}

const BitmapRow* find(const QString& name)
{
    const Registry& reg = registry();
    const qsizetype i = reg.byKey.value(name.toUpper(), -1);
    return i < 0 ? nullptr : &reg.rows[size_t(i)];
}

QImage paint(const BitmapRow& row)
{
    QImage img(row.size, row.transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    img.fill(row.transparent ? QColor(Qt::transparent) : QColor(bitmaps::palette::kLcdBack));
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    row.paint(p, row.size, row.arg);
    return img;
}

// The monitor loads some sixty pictures per tick: painting happens once, later loads share the image.
struct Cache {
    QMutex mutex;
    QHash<const BitmapRow*, QImage> images;
};

Cache& cache()
{
    static Cache c;
    return c;
}

} // namespace

QImage LoadBitmap(const QString& name)
{
    const BitmapRow* row = find(name);
    if (!row)
        return {};
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    auto it = c.images.constFind(row);
    if (it == c.images.cend())
        it = c.images.insert(row, paint(*row));
    return *it;
}

bool HasBitmap(const QString& name)
{
    return find(name) != nullptr;
}

QStringList BitmapNames()
{
    QStringList names;
    names.reserve(qsizetype(registry().rows.size()));
    for (const BitmapRow& row : registry().rows)
        names << row.name;
    return names;
}

QSize BitmapSize(const QString& name)
{
    const BitmapRow* row = find(name);
    return row ? row->size : QSize();
}

void clearBitmapCache()
{
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    c.images.clear();
}

} // namespace kelmora
