#include "resources/Bitmaps.h"

#include "resources/bitmaps_table.h"

#include <QHash>
#include <QIconEngine>
#include <QMutex>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace kelmora {

namespace bitmaps {

QFont captionFont(int pixelSize, bool bold) {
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

const Registry& registry() {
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

const BitmapRow* find(const QString& name) {
    const Registry& reg = registry();
    const qsizetype i = reg.byKey.value(name.toUpper(), -1);
    return i < 0 ? nullptr : &reg.rows[size_t(i)];
}

// Ratios are kept to a hundredth: 1.25, 1.5 and 2 each get their own picture.
int ratioKey(qreal ratio) {
    return qRound(ratio * 100);
}

QImage paint(const BitmapRow& row, int key) {
    const qreal ratio = key / 100.0;
    QImage img(QSize(qRound(row.size.width() * ratio), qRound(row.size.height() * ratio)),
               row.transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    img.fill(row.transparent ? QColor(Qt::transparent) : QColor(bitmaps::palette::kLcdBack));
    {
        // Drawn in logical units, scaled to the image by our own transform: a painter applies an
        // image's ratio only above 1, so a smaller picture would show just its top left part.
        QPainter p(&img);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
        p.scale(qreal(img.width()) / row.size.width(), qreal(img.height()) / row.size.height());
        row.paint(p, row.size, row.arg);
    }
    img.setDevicePixelRatio(ratio);
    return img;
}

// The monitor loads some sixty pictures per tick: painting happens once per ratio, later loads share
// the image.
struct Cache {
    QMutex mutex;
    QHash<std::pair<const BitmapRow*, int>, QImage> images;
};

Cache& cache() {
    static Cache c;
    return c;
}

QImage load(const BitmapRow& row, qreal ratio) {
    const int key = ratioKey(ratio > 0 && std::isfinite(ratio) ? ratio : 1.0);
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    const auto it = c.images.constFind({&row, key});
    if (it != c.images.cend())
        return *it;
    return *c.images.insert({&row, key}, paint(row, key));
}

// Paints at whatever pixel size a view asks for: the toolbar asks for 48 × 48 where a 24 × 24 bitmap
// sits on a screen of ratio 2.
class BitmapIconEngine final : public QIconEngine {
public:
    BitmapIconEngine(const BitmapRow& normal, const BitmapRow* disabled)
        : normal_(normal), disabled_(disabled) {}

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return normal_.size.scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const QSize pixels = normal_.size.scaled(size, Qt::KeepAspectRatio);
        if (pixels.isEmpty())
            return {};
        const qreal ratio = qreal(pixels.width()) / normal_.size.width();
        if (mode == QIcon::Disabled && disabled_)
            return fromImage(load(*disabled_, ratio));
        const QPixmap plain = fromImage(load(normal_, ratio));
        if (mode == QIcon::Normal || mode == QIcon::Active)
            return plain;
        // The style's own disabled or selected look, as for any plain picture.
        return QIcon(plain).pixmap(plain.size(), 1.0, mode);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        return pixmap(size, mode, state); // `size` already counts device pixels
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap pm = pixmap(rect.size() * ratio, mode, state);
        pm.setDevicePixelRatio(ratio);
        const QSize shown = pm.deviceIndependentSize().toSize();
        painter->drawPixmap(
            QRect(QPoint(), shown).translated(rect.center() - QRect(QPoint(), shown).center()), pm);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {normal_.size}; }
    QString key() const override { return QStringLiteral("kelmora-bitmap"); }
    QIconEngine* clone() const override { return new BitmapIconEngine(normal_, disabled_); }

private:
    static QPixmap fromImage(const QImage& img) {
        QPixmap pm = QPixmap::fromImage(img);
        pm.setDevicePixelRatio(1.0); // QIcon sets the ratio of what it hands out
        return pm;
    }

    const BitmapRow& normal_;
    const BitmapRow* disabled_;
};

} // namespace

QImage LoadBitmap(const QString& name, qreal devicePixelRatio) {
    const BitmapRow* row = find(name);
    return row ? load(*row, devicePixelRatio) : QImage();
}

QIcon BitmapIcon(const QString& name, const QString& disabledName) {
    const BitmapRow* row = find(name);
    if (!row)
        return {};
    return QIcon(new BitmapIconEngine(*row, disabledName.isEmpty() ? nullptr : find(disabledName)));
}

QIcon ApplicationIcon() {
    QIcon icon;
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/kelmora/icon/%1x%1/apps/kelmora.png").arg(side), QSize(side, side));
    return icon;
}

bool HasBitmap(const QString& name) {
    return find(name) != nullptr;
}

QStringList BitmapNames() {
    QStringList names;
    names.reserve(qsizetype(registry().rows.size()));
    for (const BitmapRow& row : registry().rows)
        names << row.name;
    return names;
}

QSize BitmapSize(const QString& name) {
    const BitmapRow* row = find(name);
    return row ? row->size : QSize();
}

void clearBitmapCache() {
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    c.images.clear();
}

} // namespace kelmora
