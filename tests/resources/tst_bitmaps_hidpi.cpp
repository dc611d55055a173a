// Named bitmaps on high-density screens: painted at the screen's pixel ratio, at their own logical size.
#include "resources/Bitmaps.h"

#include <QPixmap>
#include <QtTest>

using namespace kelmora;

class TestBitmapsHiDpi : public QObject {
    Q_OBJECT
private slots:
    // Clears the cache before each function and row, so the per-ratio cache-key checks start
    // empty.
    void init() { clearBitmapCache(); }
    void paintedAtRatio_data();
    void paintedAtRatio();
    void iconPaintsForItsScreen_data();
    void iconPaintsForItsScreen();
    void smallerIconShowsTheWholePicture_data();
    void smallerIconShowsTheWholePicture();
    void unknownNameHasNoIcon();
    void applicationIconInEverySize();
};

void TestBitmapsHiDpi::paintedAtRatio_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("logical");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("tab at 2") << "IMAGE_CHA_B" << QSize(199, 41) << 2.0;
    QTest::newRow("tab at 3") << "image_cha_b" << QSize(199, 41) << 3.0;
    QTest::newRow("display digit at 2") << "IMAGE_8" << QSize(100, 180) << 2.0;
    QTest::newRow("download button at 2") << "IMAGE_DOWNLOAD_E" << QSize(417, 61) << 2.0;
    // The toolbar size is whatever BitmapSize reports when the rows are built. The ratio-3 row
    // also checks lookup in lower case.
    QTest::newRow("toolbar at 2") << "New" << BitmapSize(QStringLiteral("New")) << 2.0;
}

void TestBitmapsHiDpi::paintedAtRatio() {
    QFETCH(QString, name);
    QFETCH(QSize, logical);
    QFETCH(qreal, ratio);
    const QImage plain = LoadBitmap(name);
    const QImage dense = LoadBitmap(name, ratio);
    QCOMPARE(plain.size(), logical);
    QCOMPARE(plain.devicePixelRatio(), 1.0);
    // For example, the 199 x 41 tab at ratio 2 has 398 x 82 device pixels, while
    // deviceIndependentSize and BitmapSize stay at 199 x 41.
    QCOMPARE(dense.size(), logical * ratio);
    QCOMPARE(dense.devicePixelRatio(), ratio);
    QCOMPARE(dense.deviceIndependentSize(), QSizeF(logical));
    QCOMPARE(BitmapSize(name), logical);
    // Painted afresh, not the plain picture blown up.
    QVERIFY(dense != plain.scaled(dense.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // Kept per ratio.
    QCOMPARE(LoadBitmap(name, ratio).cacheKey(), dense.cacheKey());
    // An explicit ratio of 1.0 must hit the same cache entry as a load with no ratio.
    QCOMPARE(LoadBitmap(name, 1.0).cacheKey(), plain.cacheKey());
    QVERIFY(plain.cacheKey() != dense.cacheKey());
}

void TestBitmapsHiDpi::iconPaintsForItsScreen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("disabledName");
    QTest::addColumn<qreal>("ratio");
    // An empty disabledName means the icon has no disabled picture of its own.
    QTest::newRow("toolbar, screen 1") << "Open" << QString() << 1.0;
    QTest::newRow("toolbar, screen 2") << "Open" << QString() << 2.0;
    QTest::newRow("download, screen 2") << "IMAGE_DOWNLOAD_E"
                                        << "IMAGE_DOWNLOAD_D" << 2.0;
    QTest::newRow("download, screen 1.5") << "IMAGE_DOWNLOAD_E"
                                          << "IMAGE_DOWNLOAD_D" << 1.5;
}

void TestBitmapsHiDpi::iconPaintsForItsScreen() {
    QFETCH(QString, name);
    QFETCH(QString, disabledName);
    QFETCH(qreal, ratio);
    const QIcon icon = BitmapIcon(name, disabledName);
    const QSize logical = BitmapSize(name);
    // Asked for its logical size, the icon reports exactly that size.
    QCOMPARE(icon.actualSize(logical), logical);

    const QPixmap normal = icon.pixmap(logical, ratio);
    QCOMPARE(normal.devicePixelRatio(), ratio);
    // QSize times qreal rounds. At ratio 1.5, 417 x 61 becomes 626 x 92 device pixels, so the
    // expected independent size is about 417.33 x 61.33 rather than exactly 417 x 61.
    QCOMPARE(normal.deviceIndependentSize(), QSizeF(logical * ratio) / ratio);
    // Both sides are converted to ARGB32, so only the pixels are compared, not the storage
    // formats.
    QCOMPARE(normal.toImage().convertToFormat(QImage::Format_ARGB32),
             LoadBitmap(name, ratio).convertToFormat(QImage::Format_ARGB32));

    const QImage disabled = icon.pixmap(logical, ratio, QIcon::Disabled).toImage();
    QCOMPARE(disabled.size(), normal.size());
    if (!disabledName.isEmpty())
        QCOMPARE(disabled.convertToFormat(QImage::Format_ARGB32),
                 LoadBitmap(disabledName, ratio).convertToFormat(QImage::Format_ARGB32));
    else { // the look the style gives any plain picture when disabled
        // The expected disabled look comes from a plain QIcon around the same picture, asked for
        // its disabled pixmap at the full device size and ratio 1. It is then tagged with the
        // ratio to match the icon's pixmap.
        QImage greyed = QIcon(QPixmap::fromImage(LoadBitmap(name, ratio)))
                            .pixmap(normal.size(), 1.0, QIcon::Disabled)
                            .toImage();
        greyed.setDevicePixelRatio(ratio);
        QCOMPARE(disabled, greyed);
    }
}

void TestBitmapsHiDpi::smallerIconShowsTheWholePicture_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("shown");
    // Each requested size is smaller than the bitmap's own: 360 x 53 against 417 x 61, and 178 x
    // 37 or 99 x 20 against 199 x 41.
    QTest::newRow("download button at 360 x 53") << "IMAGE_DOWNLOAD_E" << QSize(360, 53);
    QTest::newRow("tab at 178 x 37") << "IMAGE_CHB_W" << QSize(178, 37);
    QTest::newRow("tab at half size") << "IMAGE_CHA_B" << QSize(99, 20);
}

// A view that asks for less room than the bitmap's own size gets the whole picture, smaller; not
// its top left part.
void TestBitmapsHiDpi::smallerIconShowsTheWholePicture() {
    QFETCH(QString, name);
    QFETCH(QSize, shown);
    const QImage small = BitmapIcon(name).pixmap(shown, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    // Its own proportions kept, within the room asked for.
    QVERIFY(small.width() <= shown.width() && small.height() <= shown.height());
    // Allows up to 2 pixels lost to keeping proportions. For example, fitting 199 x 41 into 99 x
    // 20 is limited by the height, giving about 97 x 20.
    QVERIFY(small.width() >= shown.width() - 2 && small.height() >= shown.height() - 2);
    // The reference is the whole bitmap smoothly scaled to the icon's actual size. A cropped
    // corner would differ far more than a rescale does.
    const QImage whole = LoadBitmap(name)
                             .convertToFormat(QImage::Format_ARGB32)
                             .scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    qint64 difference = 0;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            const QRgb a = small.pixel(x, y);
            const QRgb b = whole.pixel(x, y);
            difference +=
                std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    }
    // Mean per pixel of the summed red, green and blue differences, which can reach 765. A 64-bit
    // total keeps the sum from overflowing.
    const qint64 perPixel = difference / (qint64(small.width()) * small.height());
    QVERIFY2(perPixel < 24, qPrintable(QStringLiteral("mean difference %1").arg(perPixel)));
}

void TestBitmapsHiDpi::unknownNameHasNoIcon() {
    QVERIFY(BitmapIcon(QStringLiteral("IMAGE_NOSUCH")).isNull());
    QVERIFY(LoadBitmap(QStringLiteral("IMAGE_NOSUCH"), 2.0).isNull());
}

void TestBitmapsHiDpi::applicationIconInEverySize() {
    const QIcon icon = ApplicationIcon();
    // Each square side must be available at exactly that size with a non-null pixmap.
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QCOMPARE(icon.actualSize(QSize(side, side)), QSize(side, side));
        QVERIFY(!icon.pixmap(QSize(side, side), 1.0).isNull());
    }
    // A screen of ratio 2 gets the 64-pixel picture for a 32-point icon.
    QCOMPARE(icon.pixmap(QSize(32, 32), 2.0).size(), QSize(64, 64));
}

QTEST_MAIN(TestBitmapsHiDpi)
#include "tst_bitmaps_hidpi.moc"
