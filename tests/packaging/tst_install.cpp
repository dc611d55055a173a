// An install into a temporary prefix: the program folder, the launcher, the desktop entry, the icon in
// every size and the settings file type.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs the program with its output and errors merged into one stream and waits up to 120000 ms
// (two minutes) for it. A crash reports -1 instead of an exit code, so a caller's check for 0
// fails. It returns everything the program printed, which the callers show when a check fails.
QString run(const QString& program, const QStringList& args, int* exitCode) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(120000);
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

} // namespace

// initTestCase installs once into prefix_, and every later slot only reads that tree. The
// temporary folder lasts as long as the test object, so every slot sees the same install.
class TestInstall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void iconSizes();
    void launcherStartsInstalledProgram();
    void desktopEntryValidates();
    void kmfIsKelmoraSettings();

private:
    QTemporaryDir prefix_;
    // Joins a path relative to the prefix onto the temporary folder, e.g. "bin/kelmora" becomes
    // <prefix>/bin/kelmora.
    QString file(const QString& relative) const { return prefix_.filePath(relative); }
};

// Runs "cmake --install <build dir> --prefix <temporary folder>". If the install fails, the whole
// test case stops and cmake's output is shown.
void TestInstall::initTestCase() {
    QVERIFY(prefix_.isValid());
    int rc = -1;
    const QString out = run(QStringLiteral(CMAKE_PROGRAM),
                            {QStringLiteral("--install"), QStringLiteral(KELMORA_BUILD_DIR),
                             QStringLiteral("--prefix"), prefix_.path()},
                            &rc);
    QVERIFY2(rc == 0, qPrintable(out));
}

// Each row names a path under the prefix and whether it must be a folder (true) or a regular file
// (false). For example, "Sample" passes only if lib/kelmora/Sample is a directory.
void TestInstall::layout_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("folder");
    QTest::newRow("program") << "lib/kelmora/kelmora" << false;
    QTest::newRow("Sample") << "lib/kelmora/Sample" << true;
    QTest::newRow("Picture") << "lib/kelmora/Picture" << true;
    QTest::newRow("English help") << "lib/kelmora/Help_E/index.html" << false;
    QTest::newRow("Traditional help") << "lib/kelmora/Help_B/index.html" << false;
    QTest::newRow("Simplified help") << "lib/kelmora/Help_C/index.html" << false;
    QTest::newRow("launcher") << "bin/kelmora" << false;
    QTest::newRow("desktop entry") << "share/applications/kelmora.desktop" << false;
    QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/kelmora.svg" << false;
    QTest::newRow("file type") << "share/mime/packages/kelmora.xml" << false;
}

void TestInstall::layout() {
    QFETCH(QString, path);
    QFETCH(bool, folder);
    const QFileInfo info(file(path));
    // The failure message is the relative path, so a failing row names what is missing.
    QVERIFY2(folder ? info.isDir() : info.isFile(), qPrintable(path));
}

// For each side, e.g. 48, it loads share/icons/hicolor/48x48/apps/kelmora.png, which must be
// exactly 48×48. A missing or unreadable file loads as a null image of size 0×0, so the comparison
// fails.
void TestInstall::iconSizes() {
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString path = file(QStringLiteral("share/icons/hicolor/%1x%1/apps/kelmora.png").arg(side));
        QCOMPARE(QImage(path).size(), QSize(side, side));
    }
}

void TestInstall::launcherStartsInstalledProgram() {
    const QFileInfo launcher(file(QStringLiteral("bin/kelmora")));
    QVERIFY(launcher.isExecutable());
    QFile f(launcher.filePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The desktop passes the file (%f) on as the command line does.
    QVERIFY2(text.contains(QLatin1Char('"') + file(QStringLiteral("lib/kelmora/kelmora")) +
                           QStringLiteral("\" \"$@\"")),
             qPrintable(text));
    QFile entry(file(QStringLiteral("share/applications/kelmora.desktop")));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QByteArray desktop = entry.readAll();
    // Each line must appear whole, newline included, so a value with anything appended does not
    // match.
    for (const char* line :
         {"Exec=kelmora %f\n", "Icon=kelmora\n", "MimeType=application/x-kelmora-settings;\n"})
        QVERIFY2(desktop.contains(line), line);
}

// Skipped where the validator is absent. Otherwise it must exit 0 and print nothing, so warnings
// fail the test as errors do.
void TestInstall::desktopEntryValidates() {
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is missing (scripts/deps.sh installs it)");
    int rc = -1;
    const QString out = run(validator, {file(QStringLiteral("share/applications/kelmora.desktop"))}, &rc);
    QVERIFY2(rc == 0 && out.trimmed().isEmpty(), qPrintable(out));
}

// Skipped where the updater is absent. Otherwise it reads the files the install generated under
// share/mime.
void TestInstall::kmfIsKelmoraSettings() {
    const QString updater = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (updater.isEmpty())
        QSKIP("update-mime-database is missing (scripts/deps.sh installs it)");
    // The install ran it: the database of the prefix maps *.kmf to our type, with our icon.
    QFile globs(file(QStringLiteral("share/mime/globs2")));
    QVERIFY(globs.open(QIODevice::ReadOnly));
    QVERIFY(globs.readAll().contains(":application/x-kelmora-settings:*.kmf"));
    QFile icons(file(QStringLiteral("share/mime/icons")));
    QVERIFY(icons.open(QIODevice::ReadOnly));
    QVERIFY(icons.readAll().contains("application/x-kelmora-settings:kelmora"));
    QFile type(file(QStringLiteral("share/mime/application/x-kelmora-settings.xml")));
    QVERIFY(type.open(QIODevice::ReadOnly));
    QVERIFY(type.readAll().contains("<comment>Kelmora settings file</comment>"));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
