// The built program started as a file manager starts it for a settings file (its desktop entry runs
// `kelmora %f`: one argument, the file's absolute path), watched from outside on a real X server
// (Xvfb, see CMakeLists.txt): its main window comes up after the splash, and the editor holds the
// file: the editor's Save (Ctrl+S, sent to the main window as a keyboard would) writes it back where
// it lies, with no dialog, and says so. A program that took its own path for part of the file's
// name shows "The file doesn't exist!" instead and has nothing to save.
#include "app/Program.h"
#include "editor_r1/frmModeSetting_R1.h"
#include "support/ChildProcess.h"
#include "support/FakeMainWindow.h"
#include "support/Patience.h"
#include "support/TestEnv.h"
#include "support/XWindows.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// A settings file as the program writes it: New R1, function mode 3, Save As to `path`.
void saveNewFile(const QString& path) {
    TestEnv env;
    Program program{QString()};
    program.showMainWindow();
    NewWithMachineType(program.model(), 1);
    env.fileDialogs.choose(path);
    frmModeSetting_R1* editor = frmModeSetting_R1::instance();
    QVERIFY(editor && editor->selectFunctionMode(3));
    editor->mSaveAs_Click();
    editor->unload();
    QVERIFY2(QFile::exists(path), qPrintable(env.messages.texts().join(QLatin1Char('|'))));
}

} // namespace

class TestDesktopOpen : public QObject {
    Q_OBJECT
private slots:
    void editorHoldsTheFileNamed_data();
    void editorHoldsTheFileNamed();
};

void TestDesktopOpen::editorHoldsTheFileNamed_data() {
    QTest::addColumn<QString>("name"); // the file's path in a new folder
    QTest::newRow("plain name") << "line4.kmf";
    QTest::newRow("blank in the name") << "line 4.kmf";
    QTest::newRow("blanks in the folder and the name") << "my settings/line 4 copy.kmf";
}

void TestDesktopOpen::editorHoldsTheFileNamed() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    saveNewFile(path);
    if (QTest::currentTestFailed())
        return;
    QByteArray written;
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        written = f.readAll();
    }
    // Dated far back, so that a save shows in the file's date whatever the clock's resolution.
    const QDateTime longAgo(QDate(2001, 2, 3), QTime(4, 5, 6));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }

    XWindows x;
    QVERIFY2(x.ok(), "no X server to watch");
    ChildProcess program(QStringLiteral(KELMORA_PROGRAM), {QFileInfo(path).absoluteFilePath()});
    QVERIFY2(program.process().waitForStarted(kPatienceMs), qPrintable(program.process().errorString()));
    const qint64 pid = program.process().processId();
    const auto itsOwn = [pid](const XWindows::Window& w) { return w.pid == pid; };

    // The splash first (titled with the program's name alone), then the main window once the
    // splash's time is up; it has opened the file by the time it reads the keys sent to it.
    XWindows::Window window = x.nextMapped(itsOwn, kPatienceMs);
    QVERIFY2(window.id, qPrintable(program.errorOutput()));
    QCOMPARE(window.title, QStringLiteral("Kelmora"));
    window = x.nextMapped(itsOwn, kPatienceMs);
    QVERIFY2(window.id, qPrintable(program.errorOutput()));
    QCOMPARE(window.title, QStringLiteral("Kelmora "));
    const xcb_window_t mainWindow = window.id;

    // The editor's Save: the program's next window is the box that says the file is saved, and not
    // one that says it could not be opened.
    QVERIFY(x.typeCtrl(mainWindow, 's'));
    window = x.nextMapped(itsOwn, kPatienceMs);
    QVERIFY2(window.id, qPrintable(program.errorOutput()));
    QCOMPARE(window.title, QStringLiteral("Save"));
    QVERIFY(QFileInfo(path).lastModified() != longAgo);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), written);

    // Ended as nothing in it can answer a question: by its pid.
    program.terminate();
    QVERIFY(program.process().state() == QProcess::NotRunning);
}

QTEST_MAIN(TestDesktopOpen)
#include "tst_desktop_open.moc"
