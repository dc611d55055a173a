// The file dialogs as the user sees them, set up as the program shows them but never run: the
// file-type list shows each filter's description once and still filters by its pattern; the dates
// read as the region writes them; the dialog's size leaves room for its window frame.
#include "platform/DialogGeometry.h"
#include "platform/QtFileDialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QProcess>
#include <QtTest>

#include "support/LocaleEnvironment.h"
#include "support/Patience.h"

using namespace kelmora;

// Each *_data slot fills rows that the slot of the same name then runs once per row, so adding a
// case means adding one more newRow.
class TestFileDialogs : public QObject {
    Q_OBJECT
private slots:
    void filterShownOnce_data();
    void filterShownOnce();
    void datesAsTheRegionWritesThem_data();
    void datesAsTheRegionWritesThem();
    void fittedWithItsFrame_data();
    void fittedWithItsFrame();
};

void TestFileDialogs::filterShownOnce_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("pattern");
    // Filters are written as description|pattern: the dialog should show only the part before the
    // bar and filter by the part after it.
    QTest::newRow("settings, Open") << "kmf(*.kmf)|*.kmf" << false << "kmf(*.kmf)"
                                    << "*.kmf";
    QTest::newRow("settings, Save As") << "kmf(*.kmf)|*.kmf" << true << "kmf(*.kmf)"
                                       << "*.kmf";
    QTest::newRow("log file") << "log file(*.txt)|*.txt" << true << "log file(*.txt)"
                              << "*.txt";
}

void TestFileDialogs::filterShownOnce() {
    QFETCH(QString, filter);
    QFETCH(bool, save);
    QFETCH(QString, shown);
    QFETCH(QString, pattern);
    // The dialog is built but never run, so it needs no user and no event loop; prepare sets it up
    // as the program would, and save selects the Save As form.
    QFileDialog dialog;
    QtFileDialogs::prepare(dialog, FileDialogRequest{QStringLiteral("Open"), filter, QDir::tempPath(), {}},
                           save);
    // The toolkit's own dialog, whose list can be read (no desktop dialog stands in here).
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The file-type list is found by its object name, so a renamed widget fails this QVERIFY
    // before any comparison runs.
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    // Exactly one entry, so the filter's text is listed once and not once for each part.
    QCOMPARE(types->count(), 1);
    QCOMPARE(types->itemText(0), shown);
    auto* files = dialog.findChild<QFileSystemModel*>();
    QVERIFY(files);
    // The pattern reaches the file-system model as its only name filter, so files are still
    // filtered even though the pattern is not listed on its own.
    QCOMPARE(files->nameFilters(), QStringList{pattern});
}

// The Date Modified column under the locale a starting program gets from its environment (Qt reads
// it once a process, hence a probe per locale): a morning and an evening file, 15 December 2026.
void TestFileDialogs::datesAsTheRegionWritesThem_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("morning");
    QTest::addColumn<QString>("evening");
    // Taiwan writes the day's half before the hour.
    const QString taiwanMorning = QStringLiteral("2026/12/15 上午8:18");
    const QString taiwanEvening = QStringLiteral("2026/12/15 下午8:18");
    QTest::newRow("zh_TW") << QStringList{"LC_TIME=zh_TW.UTF-8"} << taiwanMorning << taiwanEvening;
    QTest::newRow("zh_TW, LANG") << QStringList{"LANG=zh_TW.UTF-8"} << taiwanMorning << taiwanEvening;
    // Both variables are set and the zh_TW times are expected, so LC_TIME decides the date format
    // over LANG.
    QTest::newRow("LC_TIME before LANG")
        << QStringList{"LANG=en_US.UTF-8", "LC_TIME=zh_TW.UTF-8"} << taiwanMorning << taiwanEvening;
    // Every other region as Qt writes it.
    QTest::newRow("zh_CN") << QStringList{"LC_TIME=zh_CN.UTF-8"} << "2026/12/15 08:18"
                           << "2026/12/15 20:18";
    QTest::newRow("en_US") << QStringList{"LC_TIME=en_US.UTF-8"} << "12/15/26 8:18 AM"
                           << "12/15/26 8:18 PM";
    QTest::newRow("de_DE") << QStringList{"LC_TIME=de_DE.UTF-8"} << "15.12.26 08:18"
                           << "15.12.26 20:18";
}

void TestFileDialogs::datesAsTheRegionWritesThem() {
    QFETCH(QStringList, environment);
    QFETCH(QString, morning);
    QFETCH(QString, evening);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const auto& [name, time] :
         {std::pair{"morning.kmf", QTime(8, 18)}, std::pair{"evening.kmf", QTime(20, 18)}}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The same minute in the morning and in the evening shows whether the format marks the
        // half of the day or uses a 24-hour clock.
        QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 15), time), QFileDevice::FileModificationTime));
    }
    QProcessEnvironment env = test::environmentWithLocale(environment);
    // With the offscreen platform the probe can build its widgets without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess probe;
    probe.setProcessEnvironment(env);
    // A fresh process is started for each row, so its environment carries that row's locale.
    probe.start(QStringLiteral(DATES_PROBE), {dir.path(), QStringLiteral("2")});
    QVERIFY(probe.waitForFinished(test::kPatienceMs));
    QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(probe.readAllStandardError())));
    QStringList shown =
        QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Sorting makes the check independent of listing order; evening.kmf sorts before morning.kmf,
    // which matches the order of the expected list.
    shown.sort();
    QCOMPARE(shown, (QStringList{QStringLiteral("evening.kmf\t") + evening,
                                 QStringLiteral("morning.kmf\t") + morning}));
}

// Before the window system has framed the dialog, it leaves room for a frame like its parent's.
void TestFileDialogs::fittedWithItsFrame_data() {
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<bool>("showing");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QMargins>("parentFrame");
    QTest::addColumn<QRect>("fitted");
    // The screen: 1280 x 1000 with a panel of 40 at the top.
    const QMargins none;
    const QMargins parent(4, 24, 4, 4);
    const QMargins own(2, 20, 2, 2);
    // While showing and unframed, the position is kept and the width is clamped to the screen less
    // the parent's frame: 1280-4-4 = 1272.
    QTest::newRow("showing, unframed, too wide") << QRect(200, 150, 800, 600) << QSize(1500, 600) << true
                                                 << none << parent << QRect(200, 150, 1272, 600);
    // The height is clamped to 960 less the parent's 24 and 4, which gives 932.
    QTest::newRow("showing, unframed, too tall") << QRect(200, 150, 800, 600) << QSize(800, 1200) << true
                                                 << none << parent << QRect(200, 150, 800, 932);
    QTest::newRow("showing, unframed, fits") << QRect(200, 150, 800, 600) << QSize(1000, 700) << true << none
                                             << parent << QRect(200, 150, 1000, 700);
    // Once the dialog has a frame, its own frame is used instead of the parent's: 1280-2-2 = 1276
    // and 960-20-2 = 938.
    QTest::newRow("showing, framed: its own frame") << QRect(200, 150, 800, 600) << QSize(1500, 1200) << true
                                                    << own << parent << QRect(200, 150, 1276, 938);
    QTest::newRow("showing, no parent, no frame") << QRect(200, 150, 800, 600) << QSize(1500, 1200) << true
                                                  << none << none << QRect(200, 150, 1280, 960);
    // After showing, the dialog is recentred horizontally: its centre is 240+400 = 640, so x =
    // 640-500 = 140.
    QTest::newRow("shown, grows about its middle") << QRect(240, 200, 800, 600) << QSize(1000, 600) << false
                                                   << own << parent << QRect(140, 200, 1000, 600);
    // The centred x would be 450-500 = -50, so it is held at the left edge of its own frame, 2.
    QTest::newRow("shown, kept off the screen's left edge")
        << QRect(50, 200, 800, 600) << QSize(1000, 600) << false << own << parent << QRect(2, 200, 1000, 600);
    // The centred x of 370 would put the right edge at 1370; the right limit of 1280-2 = 1278
    // gives x = 278.
    QTest::newRow("shown, kept off the screen's right edge")
        << QRect(470, 200, 800, 600) << QSize(1000, 600) << false << own << parent
        << QRect(278, 200, 1000, 600);
    // The top is held at the panel's 40 plus the parent's title bar of 24, which is 64; x
    // recentres to 700-450 = 250.
    QTest::newRow("shown, unframed, kept below the panel and its title bar")
        << QRect(300, 10, 800, 600) << QSize(900, 600) << false << none << parent << QRect(250, 64, 900, 600);
    // The width is clamped to 1272, and then x is set to the parent's left frame, 4.
    QTest::newRow("shown, unframed, as wide as the screen")
        << QRect(300, 200, 800, 600) << QSize(1500, 600) << false << none << parent
        << QRect(4, 200, 1272, 600);
}

void TestFileDialogs::fittedWithItsFrame() {
    QFETCH(QRect, geometry);
    QFETCH(QSize, wanted);
    QFETCH(bool, showing);
    QFETCH(QMargins, frame);
    QFETCH(QMargins, parentFrame);
    QFETCH(QRect, fitted);
    const QRect available(0, 40, 1280, 960);
    // The free area is computed first and then passed to the fitting, so each row tests both
    // functions together.
    QCOMPARE(fittedDialogGeometry(geometry, wanted, showing, dialogFreeArea(available, frame, parentFrame)),
             fitted);
}

// QTEST_MAIN creates a full application object, which the dialog's widgets need.
QTEST_MAIN(TestFileDialogs)
#include "tst_file_dialogs.moc"
