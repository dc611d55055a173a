// The named bitmaps: names, sizes, lookup, cache, and the looks the program relies on.
#include "resources/Bitmaps.h"

#include <QBitArray>
#include <QSet>
#include <QtTest>

using namespace kelmora;

namespace {

// A default QSize is invalid, so entries that carry kAnySize skip only the final size comparison
// in namesAndSizes. They must still exist, load as a non-null image and report the same size
// through BitmapSize.
const QSize kAnySize; // the size is ours to choose

// One expected bitmap: the exact, case-exact name that BitmapNames must report, and either a fixed
// pixel size or kAnySize.
struct Expected {
    QString name;
    QSize size;
};

// Every bitmap the program asks for, with the size where one is fixed.
QList<Expected> expectedBitmaps() {
    // The list is rebuilt on each call. namesAndSizes_data, theSetHasNothingElse and
    // lampStripLightsLampsFromTheLeft all read it, so a name added here is expected by all three
    // tests at once.
    QList<Expected> list;
    const QSize cell(100, 180), separator(18, 175);
    // Each display code gets the IMAGE_ prefix and the 100 x 180 cell, e.g. "7" becomes IMAGE_7.
    // Later tests check IMAGE_98 as a centred bar and IMAGE_99 as lighting nothing.
    for (const char* c : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "98", "99", "A", "B",
                          "C", "D", "E", "F", "H", "L", "N", "O", "P", "R", "T",  "U",  "Y", "Z"})
        list.push_back({QStringLiteral("IMAGE_") + QLatin1String(c), cell});
    // The separator states share one 18 x 175 size, narrower and shorter than a character cell.
    for (const char* n : {"IMAGE_DPCOL_0", "IMAGE_DPCOL_1", "IMAGE_DPCOL_2", "IMAGE_DP_0"})
        list.push_back({QLatin1String(n), separator});
    list.push_back({QStringLiteral("IMAGE_T_B_0"), cell});
    list.push_back({QStringLiteral("IMAGE_T_B_1"), cell});
    // Each name carries seven characters, one per lamp from left to right, and
    // lampStripLightsLampsFromTheLeft reads the lamps back from the name. Only these 19 patterns
    // exist, so image_week_1111111 must be unknown.
    for (const char* lamps : {"0000000", "0000001", "0000010", "0000100", "0000101", "0001000", "0010000",
                              "0010001", "0010100", "0010101", "0100000", "1000000", "1000001", "1000100",
                              "1000101", "1010000", "1010001", "1010100", "1010101"})
        list.push_back({QStringLiteral("IMAGE_WEEK_") + QLatin1String(lamps), QSize(1044, 140)});
    // Each stem expands to the values 0 up to values - 1. For example {"GROUP", 5} yields
    // IMAGE_GROUP_0 to IMAGE_GROUP_4, which is why image_group_5 is listed among the unknown
    // names.
    const struct {
        const char* stem;
        int values;
    } pictograms[] = {{"AU", 2}, {"ONOFF", 3},     {"GROUP", 5},    {"COUNTDIR", 5},
                      {"KP", 2}, {"RANGEMODE", 3}, {"TIMERMODE", 7}};
    for (const auto& pic : pictograms)
        for (int v = 0; v < pic.values; ++v)
            list.push_back({QStringLiteral("IMAGE_%1_%2").arg(QLatin1String(pic.stem)).arg(v), kAnySize});
    // Only tab B has a G variant, so IMAGE_CHA_G must be unknown.
    for (const char* tab : {"IMAGE_CHA_B", "IMAGE_CHA_W", "IMAGE_CHB_B", "IMAGE_CHB_W", "IMAGE_CHB_G"})
        list.push_back({QLatin1String(tab), QSize(199, 41)});
    list.push_back({QStringLiteral("IMAGE_DOWNLOAD_E"), QSize(417, 61)});
    list.push_back({QStringLiteral("IMAGE_DOWNLOAD_D"), QSize(417, 61)});
    // The E and D buttons may have any size, but stateVariantsDiffer requires each pair to match
    // the other.
    for (const char* button : {"IMAGE_START_E", "IMAGE_START_D", "IMAGE_STOP_E", "IMAGE_STOP_D",
                               "IMAGE_RETURN_E", "IMAGE_RETURN_D"})
        list.push_back({QLatin1String(button), kAnySize});
    // These names have no IMAGE_ prefix and use mixed case.
    // toolbarImagesShareOneSizeOnTransparentGround requires all of them to be the size of New.
    for (const char* key :
         {"KP_OFF", "New", "Open", "KP_ON", "Save", "Upload", "PS_ON", "PS_OFF", "Download", "MonitorStart"})
        list.push_back({QLatin1String(key), kAnySize});
    return list;
}

// Lit parts of the device display are white; dark parts grey; the background black.
bool isLit(QRgb c) {
    // Each channel is tested separately and alpha is ignored: a colour is lit only if red, green
    // and blue all exceed 200. So (220, 220, 210) counts as lit and (255, 255, 100) does not.
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200;
}

// One bit per pixel, at index y * width + x in row-major order. Results from two images can be
// compared or OR-ed bit for bit only when the images have the same size, and the segment and
// combination tests depend on that.
QBitArray litPixels(const QImage& img) {
    QBitArray bits(img.width() * img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            bits.setBit(y * img.width() + x, isLit(img.pixel(x, y)));
    return bits;
}

// Starts from a null QRect and ORs in a 1 x 1 rectangle for each lit pixel, giving the smallest
// box around all lit pixels. If nothing is lit, the result stays null and isValid() returns false.
QRect litBounds(const QImage& img) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (isLit(img.pixel(x, y)))
                r |= QRect(x, y, 1, 1);
    return r;
}

// Mean row of the lit pixels. For example, lit pixels in rows 10, 10 and 40 give 20. Returns -1
// when nothing is lit, which is above every real row.
double litCentreY(const QImage& img) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (isLit(img.pixel(x, y))) {
                sum += y;
                ++n;
            }
    return n ? sum / n : -1;
}

// Returns at the first pixel that passes the test. A plain function pointer accepts the callers'
// capture-free lambdas.
bool hasPixel(const QImage& img, bool (*test)(QRgb)) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (test(img.pixel(x, y)))
                return true;
    return false;
}

// Goes through LoadBitmap, so it shares the cache with every other load.
QImage load(const char* name) {
    return LoadBitmap(QLatin1String(name));
}

} // namespace

class TestBitmaps : public QObject {
    Q_OBJECT
private slots:
    // Qt runs init before each test function and before each data row. As a result, every
    // cache-key comparison sees only images loaded within that run.
    void init() { clearBitmapCache(); }
    void namesAndSizes_data();
    void namesAndSizes();
    void theSetHasNothingElse();
    void lookupIgnoresCase_data();
    void lookupIgnoresCase();
    void unknownNamesCannotBeLoaded_data();
    void unknownNamesCannotBeLoaded();
    void cacheSharesThePaintedImage();
    void noBitmapIsBlank();
    void darkPicturesLightNothing_data();
    void darkPicturesLightNothing();
    void segmentsSitWhereTheCharacterNeedsThem();
    void charactersAreTellApart();
    void lampStripLightsLampsFromTheLeft();
    void pictogramsLightTheirWordsTopDown_data();
    void pictogramsLightTheirWordsTopDown();
    void pictogramCombinationsLightBothWords_data();
    void pictogramCombinationsLightBothWords();
    void tabCaptionColoursFollowTheirState();
    void stateVariantsDiffer_data();
    void stateVariantsDiffer();
    void toolbarImagesShareOneSizeOnTransparentGround();
};

void TestBitmaps::namesAndSizes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // Each row is named after its bitmap, so a failure reports the name that broke.
    for (const Expected& e : expectedBitmaps())
        QTest::newRow(qPrintable(e.name)) << e.name << e.size;
}

void TestBitmaps::namesAndSizes() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QVERIFY(HasBitmap(name));
    const QImage img = LoadBitmap(name);
    QVERIFY(!img.isNull());
    // BitmapSize must agree with the loaded image even when no fixed size is expected.
    QCOMPARE(BitmapSize(name), img.size());
    if (size.isValid())
        QCOMPARE(img.size(), size);
}

void TestBitmaps::theSetHasNothingElse() {
    QSet<QString> expected;
    for (const Expected& e : expectedBitmaps())
        expected.insert(e.name);
    const QStringList names = BitmapNames();
    // A set comparison alone would hide a name listed twice, so the count check that follows
    // catches duplicates in BitmapNames.
    QCOMPARE(QSet<QString>(names.begin(), names.end()), expected);
    QCOMPARE(names.size(), expected.size()); // no name twice
}

void TestBitmaps::lookupIgnoresCase_data() {
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("canonical");
    // The monitor asks in lower case for names the resources spell in capitals.
    QTest::newRow("digit") << "image_7"
                           << "IMAGE_7";
    QTest::newRow("letter") << "image_b"
                            << "IMAGE_B";
    QTest::newRow("separator") << "image_dpcol_2"
                               << "IMAGE_DPCOL_2";
    QTest::newRow("lamps") << "image_week_0000101"
                           << "IMAGE_WEEK_0000101";
    QTest::newRow("T mark") << "image_t_b_1"
                            << "IMAGE_T_B_1";
    QTest::newRow("mixed") << "Image_ChB_g"
                           << "IMAGE_CHB_G";
    QTest::newRow("toolbar upper") << "MONITORSTART"
                                   << "MonitorStart";
    QTest::newRow("toolbar lower") << "kp_on"
                                   << "KP_ON";
}

// Equal cache keys mean both spellings resolve to the same cached QImage, not just to equal
// pixels. The toolbar rows show that case is ignored in both directions.
void TestBitmaps::lookupIgnoresCase() {
    QFETCH(QString, asked);
    QFETCH(QString, canonical);
    QVERIFY(HasBitmap(asked));
    QCOMPARE(BitmapSize(asked), BitmapSize(canonical));
    QCOMPARE(LoadBitmap(asked).cacheKey(), LoadBitmap(canonical).cacheKey());
}

void TestBitmaps::unknownNamesCannotBeLoaded_data() {
    QTest::addColumn<QString>("name");
    // These names sit next to valid ones: codes outside the sets, values one past each range,
    // short or empty lamp texts and surrounding blanks. The blank rows show that lookup does no
    // trimming.
    QTest::newRow("empty") << "";
    QTest::newRow("prefix only") << "IMAGE_";
    QTest::newRow("digit code 10") << "image_10";
    QTest::newRow("digit code 97") << "image_97";
    QTest::newRow("letter not in the set") << "IMAGE_G";
    QTest::newRow("lit point alone") << "image_dp_1";
    QTest::newRow("separator 3") << "image_dpcol_3";
    QTest::newRow("grey tab A") << "IMAGE_CHA_G";
    QTest::newRow("lamps all lit") << "image_week_1111111";
    QTest::newRow("lamps short") << "image_week_000000";
    QTest::newRow("empty lamp text") << "image_week_";
    QTest::newRow("on/off 3") << "image_onoff_3";
    QTest::newRow("group 5") << "image_group_5";
    QTest::newRow("count direction 5") << "image_countdir_5";
    QTest::newRow("time unit 7") << "image_timermode_7";
    QTest::newRow("T mark empty") << "image_t_b_";
    QTest::newRow("toolbar button key") << "PowerSaving";
    QTest::newRow("leading blank") << " IMAGE_0";
    QTest::newRow("trailing blank") << "IMAGE_0 ";
}

void TestBitmaps::unknownNamesCannotBeLoaded() {
    QFETCH(QString, name);
    // All three entry points must agree that the name is unknown: no entry, a null image and an
    // invalid size.
    QVERIFY(!HasBitmap(name));
    QVERIFY(LoadBitmap(name).isNull());
    QVERIFY(!BitmapSize(name).isValid());
}

void TestBitmaps::cacheSharesThePaintedImage() {
    const QImage first = load("IMAGE_WEEK_1010101");
    // A second load of the same name returns the shared image.
    QCOMPARE(load("IMAGE_WEEK_1010101").cacheKey(), first.cacheKey());

    clearBitmapCache();
    const QImage repainted = load("IMAGE_WEEK_1010101");
    // After clearBitmapCache the image is painted anew with a new cache key, yet it must match the
    // first pixel for pixel.
    QVERIFY(repainted.cacheKey() != first.cacheKey());
    QCOMPARE(repainted, first); // painting is repeatable
}

void TestBitmaps::noBitmapIsBlank() {
    // Walks BitmapNames rather than the expected list, so any name added to the resources is
    // covered as well. Each pixel is compared with the top-left one, stopping at the first
    // difference, and a one-colour bitmap fails under its own name.
    for (const QString& name : BitmapNames()) {
        const QImage img = LoadBitmap(name);
        const QRgb first = img.pixel(0, 0);
        bool twoColours = false;
        for (int y = 0; y < img.height() && !twoColours; ++y)
            for (int x = 0; x < img.width() && !twoColours; ++x)
                twoColours = img.pixel(x, y) != first;
        QVERIFY2(twoColours, qPrintable(name));
    }
}

void TestBitmaps::darkPicturesLightNothing_data() {
    QTest::addColumn<QString>("name");
    // The dark states of each family, including IMAGE_99 and IMAGE_ONOFF_2, which are not value 0.
    for (const char* n : {"IMAGE_99", "IMAGE_DPCOL_0", "IMAGE_DP_0", "IMAGE_T_B_0", "IMAGE_WEEK_0000000",
                          "IMAGE_AU_0", "IMAGE_ONOFF_2", "IMAGE_GROUP_0", "IMAGE_COUNTDIR_0", "IMAGE_KP_0",
                          "IMAGE_RANGEMODE_0", "IMAGE_TIMERMODE_0"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

void TestBitmaps::darkPicturesLightNothing() {
    QFETCH(QString, name);
    // A dark picture still shows its parts in grey, so a blank display reads as a display.
    const QImage img = LoadBitmap(name);
    QCOMPARE(litPixels(img).count(true), 0);
    // A gray level above 20 requires at least one pixel brighter than the black ground.
    QVERIFY(hasPixel(img, [](QRgb c) { return qGray(c) > 20; }));
}

void TestBitmaps::segmentsSitWhereTheCharacterNeedsThem() {
    const QImage one = load("IMAGE_1");
    // IMAGE_1 is 100 wide, so every lit pixel must lie past column 50.
    QVERIFY(litBounds(one).left() > one.width() / 2); // only the right-hand segments

    const QImage minus = load("IMAGE_98");
    const QRect m = litBounds(minus);
    // In the 180-row cell, the minus must fall entirely between rows 63 and 117, that is 0.35 and
    // 0.65 of the height.
    QVERIFY(m.top() > minus.height() * 0.35 && m.bottom() < minus.height() * 0.65);

    // Point: the lowest dot. Colon: the upper two, none at the bottom.
    const QRect point = litBounds(load("IMAGE_DPCOL_1"));
    const QRect colon = litBounds(load("IMAGE_DPCOL_2"));
    QVERIFY(point.isValid() && colon.isValid());
    // The colon's lit area must end above the top of the point and be more than three times as
    // tall as the point.
    QVERIFY(colon.bottom() < point.top());
    QVERIFY(colon.height() > 3 * point.height());

    QVERIFY(litPixels(load("IMAGE_T_B_1")).count(true) > 0);
    // The digit 8 lights every segment that 0 and the minus light, and nothing else.
    QCOMPARE(litPixels(load("IMAGE_8")), litPixels(load("IMAGE_0")) | litPixels(minus));
}

void TestBitmaps::charactersAreTellApart() {
    const QStringList digits{"IMAGE_0", "IMAGE_1", "IMAGE_2", "IMAGE_3", "IMAGE_4",  "IMAGE_5",
                             "IMAGE_6", "IMAGE_7", "IMAGE_8", "IMAGE_9", "IMAGE_98", "IMAGE_99"};
    const QStringList letters{"IMAGE_A", "IMAGE_B", "IMAGE_C", "IMAGE_D", "IMAGE_E", "IMAGE_F",
                              "IMAGE_H", "IMAGE_L", "IMAGE_N", "IMAGE_O", "IMAGE_P", "IMAGE_R",
                              "IMAGE_T", "IMAGE_U", "IMAGE_Y", "IMAGE_Z"};
    // Each pair within a set is compared once, since j starts at i + 1: 66 pairs for the 12 digits
    // and 120 for the 16 letters. A failure is reported as "X = Y". Digits are never compared with
    // letters.
    for (const QStringList& set : {digits, letters})
        for (qsizetype i = 0; i < set.size(); ++i)
            for (qsizetype j = i + 1; j < set.size(); ++j)
                QVERIFY2(LoadBitmap(set[i]) != LoadBitmap(set[j]), qPrintable(set[i] + " = " + set[j]));
}

void TestBitmaps::lampStripLightsLampsFromTheLeft() {
    for (const Expected& e : expectedBitmaps()) {
        if (!e.name.startsWith(QLatin1String("IMAGE_WEEK_")))
            continue;
        // mid(11) drops the 11-character prefix "IMAGE_WEEK_", leaving the seven lamp characters.
        const QString lamps = e.name.mid(11);
        const QImage img = LoadBitmap(e.name);
        for (int k = 0; k < 7; ++k) {
            // Slot k starts at width * k / 7 and is width / 7 wide. For the 1044-pixel strip every
            // slot is 149 wide, and slot 3 starts at 447.
            const QImage slot = img.copy(img.width() * k / 7, 0, img.width() / 7, img.height());
            const bool lit = litPixels(slot).count(true) > 0;
            // A slot must contain a lit pixel exactly when its lamp character is '1'. A failure
            // names the bitmap and the lamp counted from 1.
            QVERIFY2(lit == (lamps[k] == QLatin1Char('1')),
                     qPrintable(e.name + " lamp " + QString::number(k + 1)));
        }
    }
}

void TestBitmaps::pictogramsLightTheirWordsTopDown_data() {
    QTest::addColumn<QString>("stem");
    QTest::addColumn<int>("words");
    // Values 1 up to words are the single-word states and are checked in that order. Value 0 is
    // the dark state.
    QTest::newRow("group A B C") << "IMAGE_GROUP_" << 3;
    QTest::newRow("direction Up Dw AM PM") << "IMAGE_COUNTDIR_" << 4;
    QTest::newRow("time unit D H M S") << "IMAGE_TIMERMODE_" << 4;
}

void TestBitmaps::pictogramsLightTheirWordsTopDown() {
    QFETCH(QString, stem);
    QFETCH(int, words);
    double above = -1;
    for (int v = 1; v <= words; ++v) {
        const double y = litCentreY(LoadBitmap(stem + QString::number(v)));
        // Each state's lit centre must lie strictly lower than the one before. Because an unlit
        // state returns -1, it fails even as the first value, which must beat -1.
        QVERIFY2(y > above, qPrintable(stem + QString::number(v)));
        above = y;
    }
}

void TestBitmaps::pictogramCombinationsLightBothWords_data() {
    QTest::addColumn<QString>("both");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // A combined value must light exactly the union of its two single words, e.g. IMAGE_GROUP_4
    // equals IMAGE_GROUP_1 OR IMAGE_GROUP_2.
    QTest::newRow("group A and B") << "IMAGE_GROUP_4"
                                   << "IMAGE_GROUP_1"
                                   << "IMAGE_GROUP_2";
    QTest::newRow("H and M") << "IMAGE_TIMERMODE_5"
                             << "IMAGE_TIMERMODE_2"
                             << "IMAGE_TIMERMODE_3";
    QTest::newRow("M and S") << "IMAGE_TIMERMODE_6"
                             << "IMAGE_TIMERMODE_3"
                             << "IMAGE_TIMERMODE_4";
}

void TestBitmaps::pictogramCombinationsLightBothWords() {
    QFETCH(QString, both);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QCOMPARE(litPixels(LoadBitmap(both)), litPixels(LoadBitmap(first)) | litPixels(LoadBitmap(second)));
}

void TestBitmaps::tabCaptionColoursFollowTheirState() {
    // Both predicates require full opacity. White needs every channel above 225. Light blue needs
    // blue above 230, green above 180 and red between 110 and 200.
    const auto white = [](QRgb c) {
        return qAlpha(c) == 255 && qRed(c) > 225 && qGreen(c) > 225 && qBlue(c) > 225;
    };
    const auto lightBlue = [](QRgb c) {
        return qAlpha(c) == 255 && qBlue(c) > 230 && qGreen(c) > 180 && qRed(c) > 110 && qRed(c) < 200;
    };
    // W captions must contain white. B captions must contain light blue and no white. CHB_G must
    // contain neither.
    for (const char* n : {"IMAGE_CHA_W", "IMAGE_CHB_W"})
        QVERIFY2(hasPixel(load(n), white), n);
    for (const char* n : {"IMAGE_CHA_B", "IMAGE_CHB_B"}) {
        QVERIFY2(!hasPixel(load(n), white), n);
        QVERIFY2(hasPixel(load(n), lightBlue), n);
    }
    QVERIFY(!hasPixel(load("IMAGE_CHB_G"), white));
    QVERIFY(!hasPixel(load("IMAGE_CHB_G"), lightBlue));
}

void TestBitmaps::stateVariantsDiffer_data() {
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("other");
    QTest::newRow("tab A / tab B") << "IMAGE_CHA_W"
                                   << "IMAGE_CHB_W";
    QTest::newRow("download ready / pressed") << "IMAGE_DOWNLOAD_E"
                                              << "IMAGE_DOWNLOAD_D";
    QTest::newRow("start") << "IMAGE_START_E"
                           << "IMAGE_START_D";
    QTest::newRow("stop") << "IMAGE_STOP_E"
                          << "IMAGE_STOP_D";
    QTest::newRow("return") << "IMAGE_RETURN_E"
                            << "IMAGE_RETURN_D";
    QTest::newRow("start / stop") << "IMAGE_START_E"
                                  << "IMAGE_STOP_E";
    QTest::newRow("key protection") << "KP_ON"
                                    << "KP_OFF";
    QTest::newRow("power saving") << "PS_ON"
                                  << "PS_OFF";
    QTest::newRow("upload / download") << "Upload"
                                       << "Download";
    QTest::newRow("on / off lit") << "IMAGE_ONOFF_0"
                                  << "IMAGE_ONOFF_1";
    QTest::newRow("mode / range lit") << "IMAGE_RANGEMODE_1"
                                      << "IMAGE_RANGEMODE_2";
}

void TestBitmaps::stateVariantsDiffer() {
    QFETCH(QString, one);
    QFETCH(QString, other);
    const QImage a = LoadBitmap(one), b = LoadBitmap(other);
    // Both images of a pair must also differ in pixels, checked next.
    QCOMPARE(a.size(), b.size()); // one control shows either
    QVERIFY(a != b);
}

void TestBitmaps::toolbarImagesShareOneSizeOnTransparentGround() {
    // Every toolbar image must match the size of New. Each needs an alpha channel, a fully
    // transparent top-left pixel and at least one opaque pixel.
    const QSize size = load("New").size();
    for (const char* key : {"KP_OFF", "New", "Open", "KP_ON", "Save", "Upload", "PS_ON", "PS_OFF", "Download",
                            "MonitorStart"}) {
        const QImage img = load(key);
        QCOMPARE(img.size(), size); // one image list holds them all
        QVERIFY2(img.hasAlphaChannel() && qAlpha(img.pixel(0, 0)) == 0, key);
        QVERIFY2(hasPixel(img, [](QRgb c) { return qAlpha(c) == 255; }), key);
    }
}

QTEST_MAIN(TestBitmaps)
#include "tst_bitmaps.moc"
