// Save As and the log-file dialog: the folder, the dialog, the name check, the replace question,
// and what a cancel or a refusal leaves behind.
#include "FilesFixture.h"

#include "link/General_Function.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

// Qt Test case for Save As and the log-file dialog. Each private slot runs as one test, and each
// `_data` slot fills the rows that the slot of the same name reads back with QFETCH, one run per
// row.
class TestSaveAs : public QObject {
    Q_OBJECT
private slots:
    void isValidFileName_data();
    void isValidFileName();
    void saveAs_data();
    void saveAs();
    void saveAsDialogInSampleFolder();
    void savesTheEditorBehindTheMonitor();
    void folderCannotBeMade();
    void logFileDialog();
};

// Rows of names with whether IsValidFileName accepts them. A leading blank passes but blanks alone
// fail, and a tab does not count as a blank. A point may sit inside a name but not first or last,
// and blanks after a trailing point do not save it.
void TestSaveAs::isValidFileName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "settings" << true;
    QTest::newRow("inner point") << "a.b" << true;
    QTest::newRow("leading blank") << " x" << true;
    QTest::newRow("inner blank") << "my file" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks only") << "   " << false;
    QTest::newRow("leading point") << ".x" << false;
    QTest::newRow("trailing point") << "test." << false;
    QTest::newRow("trailing point before blanks") << "test. " << false;
    QTest::newRow("tab is no blank") << "\tx" << true;
    // Each listed character goes between 'a' and 'b', so that character is the only thing wrong
    // with the name. The row name is built from its Latin-1 code, e.g. "refused ?".
    for (QChar c : QStringLiteral("\\/:*?<>|;{}[]~!@#%^()=+"))
        QTest::addRow("refused %c", c.toLatin1()) << QStringLiteral("a%1b").arg(c) << false;
    QTest::newRow("other punctuation") << "a-b_c,d'e&f$g" << true;
}

void TestSaveAs::isValidFileName() {
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(IsValidFileName(name), valid);
}

void TestSaveAs::saveAs_data() {
    QTest::addColumn<QString>("typed"); // file name chosen in the dialog; empty: cancel
    QTest::addColumn<bool>("exists");   // a file of that name is there already
    QTest::addColumn<int>("replace");   // answer to the replace question: 1 OK, 0 Cancel
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("cancelled"); // SaveCancelled afterwards; -1: as before the call
    QTest::addColumn<bool>("written");

    // An empty name chooses nothing, so the dialog counts as cancelled: the result is still 0, but
    // SaveCancelled ends up true.
    QTest::newRow("cancelled") << QString() << false << 1 << 0 << 1 << false;
    QTest::newRow("new file") << "new.kmf" << false << 1 << 0 << 0 << true;
    QTest::newRow("a.b.kmf") << "a.b.kmf" << false << 1 << 0 << 0 << true;
    QTest::newRow("leading blank") << " x.kmf" << false << 1 << 0 << 0 << true;
    QTest::newRow("no extension added") << "plain" << false << 1 << 0 << 0 << true;
    QTest::newRow("other extension kept") << "x.txt" << false << 1 << 0 << 0 << true;
    // "abc" and "abcd" are both refused but with different codes: 15 for three characters, 16 when
    // nothing stands before the last four. A cancelled value of -1 means a refusal leaves
    // SaveCancelled as it was.
    QTest::newRow("three characters") << "abc" << false << 1 << 15 << -1 << false;
    QTest::newRow("nothing before the last four") << "abcd" << false << 1 << 16 << -1 << false;
    QTest::newRow("name ends with a point") << "test..kmf" << false << 1 << 16 << -1 << false;
    QTest::newRow("parenthesis") << "my(1).kmf" << false << 1 << 16 << -1 << false;
    // Declining the replace question still returns 0, but it counts as a cancel, and the existing
    // file stays as it was.
    QTest::newRow("replace declined") << "old.kmf" << true << 0 << 0 << 1 << false;
    QTest::newRow("replace accepted") << "old.kmf" << true << 1 << 0 << 0 << true;
}

void TestSaveAs::saveAs() {
    QFETCH(QString, typed);
    QFETCH(bool, exists);
    QFETCH(int, replace);
    QFETCH(int, result);
    QFETCH(int, cancelled);
    QFETCH(bool, written);

    // Every row runs twice, with SaveCancelled false and then true before the call. This tells
    // outcomes that set the flag apart from those that leave it alone.
    for (bool cancelledBefore : {false, true}) {
        FilesEnv files;
        settingsFiles().SaveCancelled = cancelledBefore;
        // The old file is 300 bytes, so 44 bytes lie past offset 256. A replace is expected to
        // keep those bytes (see `saved` below).
        const QByteArray old(300, 'o');
        const QString path = files.programFile(QStringLiteral("Sample/") + typed);
        if (exists)
            files.writeFile(QStringLiteral("Sample/") + typed, old);
        if (!typed.isEmpty())
            files.dialogs.choose(path);
        // The answer is queued on every run, but the check below expects a shown message only when
        // the file already exists.
        files.env.messages.answers = {replace ? MsgAnswer::Ok : MsgAnswer::Cancel};
        const SettingsFileImage image = imageFrom(defaultImage(2));

        QCOMPARE(SaveFileAs(image), result);

        // A cancelled value of -1 compares against the flag from before the call, while 1 and 0
        // mean true and false. For example, "three characters" run with cancelledBefore true
        // expects true.
        QCOMPARE(settingsFiles().SaveCancelled, cancelled < 0 ? cancelledBefore : cancelled == 1);
        QCOMPARE(files.env.messages.shown.size(), exists ? 1 : 0);
        if (exists) {
            const ShownMessage& q = files.env.messages.shown.first();
            QCOMPARE(q.title, QStringLiteral("Save"));
            QCOMPARE(q.text, QStringLiteral("The file exists. Do you want to replace it ?"));
            QCOMPARE(q.icon, MsgIcon::Question);
            QCOMPARE(q.buttons, MsgButtons::OkCancel);
        }
        const QByteArray content = FilesEnv::readFile(path);
        // A replaced file keeps what followed its image.
        const QByteArray saved = defaultImage(2) + (exists ? old.mid(256) : QByteArray());
        // Three outcomes: a written file holds the image plus any kept tail; a refused or declined
        // save leaves old content untouched; otherwise nothing is read back.
        QCOMPARE(content, written ? saved : exists ? old : QByteArray());
        QCOMPARE(settingsFiles().FileHasName, written);
        QCOMPARE(settingsFiles().CurrentFile, written ? path : QString());
        // The editor caption gets the bare file name without its folder, e.g. "new.kmf" for
        // …/Sample/new.kmf.
        QCOMPARE(files.child.captions, written ? QStringList{QFileInfo(path).fileName()} : QStringList());
        if (written)
            QCOMPARE(commState().LastErrorCode, 0);
        // The dialog keeps the name it returned, accepted or not.
        QCOMPARE(files.mdi.DialogFileName, typed.isEmpty() ? QString() : path);
    }
}

// Exiting from the monitor window: the hidden editor answers its save question with Yes, and the
// file and its title are that editor's, though the monitor is the active window.
void TestSaveAs::savesTheEditorBehindTheMonitor() {
    IdleChild monitor(4);
    // The same save is expected whether the monitor is the active child or no child is active.
    for (bool monitorActive : {true, false}) {
        FilesEnv files;
        files.mdi.addChild(&monitor);
        files.mdi.setActiveChild(monitorActive ? &monitor : nullptr);
        const QString path = files.programFile(QStringLiteral("Sample/line3.kmf"));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));

        QCOMPARE(SaveFileToPath(path, imageFrom(defaultImage(2))), 0);

        QCOMPARE(FilesEnv::readFile(path), defaultImage(2));
        QCOMPARE(files.child.captions, QStringList{"line3.kmf"});
        QVERIFY(settingsFiles().FileHasName);
        // The monitor lives outside the loop, so each pass takes it out of that pass's MDI before
        // the environment goes away.
        files.mdi.removeChild(&monitor);
    }
    // No editor loaded at all: nothing to save for.
    FilesEnv files;
    // Taking out the fixture's own editor leaves no editor at all. SaveFileToPath then returns 15,
    // the same code the folder test below gets.
    files.mdi.removeChild(&files.child);
    QCOMPARE(SaveFileToPath(files.programFile(QStringLiteral("x.kmf")), imageFrom(defaultImage(2))), 15);
}

// Sample does not exist before the call and is a folder afterwards, so SaveFileAs creates it
// before opening the dialog. The dialog is offered the last DialogFileName.
void TestSaveAs::saveAsDialogInSampleFolder() {
    FilesEnv files;
    const QString sample = files.programFile(QStringLiteral("Sample"));
    QVERIFY(!QFileInfo::exists(sample));
    files.mdi.DialogFileName = QStringLiteral("last.kmf");
    // A dialog outcome of InvalidName makes SaveFileAs return 16, the same code the bad names
    // give, and it does not count as a cancel.
    files.dialogs.answers = {{FileDialogOutcome::InvalidName, {}}};

    QCOMPARE(SaveFileAs(imageFrom(defaultImage(0))), 16);

    QVERIFY(QFileInfo(sample).isDir());
    QCOMPARE(files.dialogs.shown.size(), 1);
    const ShownFileDialog& d = files.dialogs.shown.first();
    QVERIFY(d.save);
    QCOMPARE(d.request.title, QStringLiteral("Save As"));
    // The filter has the form "label(*.ext)|*.ext".
    QCOMPARE(d.request.filter, QStringLiteral("kmf(*.kmf)|*.kmf"));
    QCOMPARE(d.request.initialFolder, sample);
    QCOMPARE(d.request.fileName, QStringLiteral("last.kmf"));
    QVERIFY(!settingsFiles().SaveCancelled);
}

void TestSaveAs::folderCannotBeMade() {
    // The program folder is a file: no Sample or Log folder can be made, and no dialog opens.
    FilesEnv files;
    // writeFile returns the path of the plain file it made, which then becomes the program folder.
    const QString notAFolder = files.writeFile(QStringLiteral("plain-file"), "x");
    qputenv("KELMORA_HOME", notAFolder.toLocal8Bit());
    QString logName;
    // Both calls fail with 15 and no dialog is shown, so the folder is made before any dialog
    // opens.
    QCOMPARE(SaveFileAs(imageFrom(defaultImage(0))), 15);
    QCOMPARE(ChooseLogFile(logName), 15);
    QVERIFY(files.dialogs.shown.isEmpty());
}

// The dialog is offered "logfile", not the "earlier.txt" passed in. The chosen path is handed back
// unchanged, even though it lacks the .txt extension.
void TestSaveAs::logFileDialog() {
    FilesEnv files;
    const QString log = files.programFile(QStringLiteral("Log"));
    const QString chosen = log + QStringLiteral("/logfile");
    QString dialogName = QStringLiteral("earlier.txt");

    files.dialogs.choose(chosen);
    QCOMPARE(ChooseLogFile(dialogName), 0);
    QVERIFY(QFileInfo(log).isDir());
    QCOMPARE(dialogName, chosen);
    QVERIFY(!settingsFiles().SaveCancelled);
    QVERIFY(!QFileInfo::exists(chosen)); // the logging opens it later

    // "logfile" is offered every time; an existing file asks, and Cancel is a cancel.
    files.writeFile(QStringLiteral("Log/logfile"), "old");
    files.dialogs.choose(chosen);
    // A Cancel on the replace question returns 0 but sets SaveCancelled and leaves the file
    // untouched, as in the "replace declined" row of saveAs.
    files.env.messages.answers = {MsgAnswer::Cancel};
    QCOMPARE(ChooseLogFile(dialogName), 0);
    QVERIFY(settingsFiles().SaveCancelled);
    QCOMPARE(FilesEnv::readFile(chosen), QByteArray("old"));

    QCOMPARE(files.dialogs.shown.size(), 2);
    for (const ShownFileDialog& d : files.dialogs.shown) {
        QCOMPARE(d.request.fileName, QStringLiteral("logfile"));
        QCOMPARE(d.request.initialFolder, log);
        QCOMPARE(d.request.title, QStringLiteral("Save As"));
        QCOMPARE(d.request.filter, QStringLiteral("log file(*.txt)|*.txt"));
    }
    // Choosing a log file never gives the settings file a name.
    QVERIFY(!settingsFiles().FileHasName);
}

QTEST_GUILESS_MAIN(TestSaveAs)
#include "tst_files_saveas.moc"
