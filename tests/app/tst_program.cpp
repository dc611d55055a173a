// The whole program as main() puts it together, driven as a user would: New, edit, Save As, a
// start with the saved file on the command line, Download and Upload against the simulated device;
// and main()'s own start, splash first, with a file named on the command line.
#include "app/Program.h"
#include "app/Startup.h"
#include "editor_r1/frmModeSetting_R1.h"
#include "editor_r23/frmModeSetting_R3.h"
#include "files/SaveSetting_R2.h"
#include "link/General_Function.h"
#include "model/Declare_All.h"
#include "model/Declare_R1.h"
#include "model/Declare_R2.h"
#include "model/Declare_R3.h"
#include "model/SettingsImage.h"
#include "platform/Platform.h"
#include "platform/QtFileDialogs.h"
#include "platform/QtMessageBoxes.h"
#include "resources/StringTable.h"
#include "shell/NewCommand.h"
#include "shell/frmLogin.h"
#include "shell/frmMDIView.h"
#include "support/FakeMainWindow.h"
#include "support/Patience.h"
#include "support/TestEnv.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

namespace {

void resetR23() {
    resetR23EditorWindow();
    resetR23EditorHooks();
    resetR2Settings();
    resetR3Settings();
    resetR23State();
}

// A settings file as the program writes it: New of machine type `type`, function mode `mode`,
// Save As to `path`.
void saveNewFile(int type, int mode, const QString& path) {
    TestEnv env;
    Program program{QString()};
    program.showMainWindow();
    NewWithMachineType(program.model(), type);
    env.fileDialogs.choose(path);
    if (type == 1) {
        frmModeSetting_R1* editor = frmModeSetting_R1::instance();
        QVERIFY(editor && editor->selectFunctionMode(mode));
        editor->mSaveAs_Click();
        editor->unload();
    } else {
        frmModeSetting_R3* editor = frmModeSetting_R3::instance();
        QVERIFY(editor && editor->selectFunctionMode(mode));
        editor->mSaveAs_Click();
        editor->unload();
    }
    QVERIFY2(QFile::exists(path), qPrintable(env.messages.texts().join(QLatin1Char('|'))));
}

// A message box that, like a modal box on screen, serves the waiting events while it shows.
class ServingMessages final : public MessageBoxes {
public:
    explicit ServingMessages(MessageBoxes& answers) : answers_(answers) {}
    MsgAnswer show(const QString& title, const QString& text, MsgIcon icon, MsgButtons buttons) override {
        platform::serveWaitingEvents();
        return answers_.show(title, text, icon, buttons);
    }

private:
    MessageBoxes& answers_;
};

// Message boxes and file dialogs built as the program's real ones build them and read, never shown:
// the message boxes' buttons and the open dialog's labels. The script answers.
class InspectedDialogs final : public MessageBoxes, public FileDialogs {
public:
    explicit InspectedDialogs(MessageBoxes& answers) : answers_(answers) {}
    MsgAnswer show(const QString& title, const QString& text, MsgIcon icon, MsgButtons buttons) override {
        QMessageBox box;
        QtMessageBoxes::prepare(box, title, text, icon, buttons);
        QStringList texts;
        for (const auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel})
            if (const QAbstractButton* button = box.button(b))
                texts << button->text();
        boxButtons << texts.join(QLatin1Char('|'));
        return answers_.show(title, text, icon, buttons);
    }
    FileDialogResult open(const FileDialogRequest& request) override {
        QFileDialog dialog(nullptr, request.title, request.initialFolder);
        QtFileDialogs::prepare(dialog, request, false);
        for (const auto l : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                             QFileDialog::Accept, QFileDialog::Reject})
            openLabels << dialog.labelText(l);
        return {FileDialogOutcome::Cancelled, {}};
    }
    FileDialogResult save(const FileDialogRequest&) override { return {FileDialogOutcome::Cancelled, {}}; }

    QStringList boxButtons; // per box, its buttons' texts joined by '|'
    QStringList openLabels;

private:
    MessageBoxes& answers_;
};

// As main() starts it with no file: `whileUp` runs once the main window is shown, then Exit ends
// the program (its question answered Yes). Returns the event loop's exit code; a minute's guard ends
// a loop nothing else ends.
int startThenExit(TestEnv& env, const std::function<void(Program&)>& whileUp) {
    StartupHooks hooks;
    hooks.handedOver = [&](Program& program) {
        whileUp(program);
        env.messages.answers = {MsgAnswer::Yes};
        QTimer::singleShot(0, &program.model(), [&program] { program.model().mExit_Click(); });
    };
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, &QCoreApplication::quit);
    guard.start(kPatienceMs);
    return RunProgram(QString(), hooks);
}

QStringList menuTitles(const frmMDIView& window) {
    QStringList titles;
    for (QAction* a : window.menuBar()->actions()) {
        if (a->isVisible())
            titles << a->text();
    }
    return titles;
}

} // namespace

class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void startsWithItsMainWindow();
    void splashThenMainWindow();
    void newEditSaveAndReopenFromCommandLine();
    void downloadAndUploadFromTheEditor();
    void startWithFileOnCommandLine_data();
    void startWithFileOnCommandLine();
    void everyConnectionIsMadeAtStart();
    void aConnectionNotMadeIsNamed();
    void startReportsAConnectionNotMade();
    void qtDialogsSpeakTheProgramsLanguage_data();
    void qtDialogsSpeakTheProgramsLanguage();
};

void TestProgram::startsWithItsMainWindow() {
    TestEnv env;
    Program program{QString()};
    program.showMainWindow();
    QVERIFY(program.window()->isVisible());
    QCOMPARE(program.window()->windowTitle(), QStringLiteral("Kelmora "));
    QCOMPARE(program.window()->text(2), QStringLiteral("COM1 , 9600 , N , 8 , 1"));
    QCOMPARE(program.window()->text(3), QStringLiteral("Device ID(Hex) : 01"));
    QCOMPARE(menuTitles(*program.window()),
             (QStringList{"File(&F)", "Communication(&C)", "Option(&O)", "Help(&H)"}));
    QVERIFY(!(program.window()->windowFlags() & Qt::WindowMaximizeButtonHint));
}

// As main() starts it: the main window is built while the splash is up, and shown only when the
// splash's 2 s are over and it has closed.
void TestProgram::splashThenMainWindow() {
    TestEnv env;
    Program program{QString()};
    QElapsedTimer shownFor;
    bool handedOver = false;
    bool splashGone = false;
    auto* splash = new frmLogin;
    connect(splash, &frmLogin::timeUp, this, [&] {
        handedOver = true;
        program.showMainWindow();
    });
    connect(splash, &QObject::destroyed, this, [&] { splashGone = true; });
    connect(splash, &frmLogin::onScreen, this, [&] { program.buildMainWindow(); });
    splash->setAttribute(Qt::WA_DeleteOnClose);
    shownFor.start();
    splash->show();
    QTRY_VERIFY_WITH_TIMEOUT(program.window() != nullptr, kPatienceMs);
    QVERIFY(!handedOver);
    QVERIFY(!program.window()->isVisible());
    // Transparent outside the rounded card: the corners are cut off, the middle is there.
    QVERIFY(!splash->mask().contains(QPoint(0, 0)));
    QVERIFY(!splash->mask().contains(QPoint(499, 374)));
    QVERIFY(splash->mask().contains(QPoint(250, 187)));
    QTRY_VERIFY_WITH_TIMEOUT(handedOver, kPatienceMs);
    QVERIFY(shownFor.elapsed() >= 1990);
    QVERIFY(program.window()->isVisible());
    QCOMPARE(program.window()->text(3), QStringLiteral("Device ID(Hex) : 01"));
    QTRY_VERIFY_WITH_TIMEOUT(splashGone, kPatienceMs);
}

void TestProgram::newEditSaveAndReopenFromCommandLine() {
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("line4.kmf"));
    QByteArray saved;
    {
        Program program{QString()};
        program.showMainWindow();
        NewWithMachineType(program.model(), 1);
        frmModeSetting_R1* editor = frmModeSetting_R1::instance();
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(program.window()->text(1), QStringLiteral("Orsanti 1-S / 1-M / 1-L"));
        QVERIFY(program.model().button(program.model().buttonIndex(QStringLiteral("Save"))).visible);
        QVERIFY(editor->selectFunctionMode(3));
        editor->lblCounterSetting_C_Dual_0.mouseUp(5, 2); // 999999 -> 999998
        QVERIFY(program.model().SettingsChanged);
        env.fileDialogs.choose(path);
        editor->mSaveAs_Click();
        QVERIFY2(QFile::exists(path),
                 qPrintable(env.messages.shown.isEmpty() ? QString() : env.messages.shown.last().text));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        saved = f.readAll();
        QCOMPARE(saved.size(), 256);
        QVERIFY(!program.model().SettingsChanged);
        editor->unload();
    }
    resetR1Settings();

    Program program(path);
    program.showMainWindow();
    frmModeSetting_R1* editor = frmModeSetting_R1::instance();
    QVERIFY(editor);
    QVERIFY(env.fileDialogs.shown.size() == 1); // only the Save As: the command line opens directly
    QCOMPARE(R1FunctionMode(r1()), 3);
    QCOMPARE(editor->lblCounterSetting_C_Dual_0.digits(), QStringLiteral("999998"));
    QCOMPARE(editor->caption(), QStringLiteral("line4.kmf"));
    QVERIFY(!program.model().SettingsChanged);
    editor->unload();
}

void TestProgram::downloadAndUploadFromTheEditor() {
    TestEnv env;
    Program program{QString()};
    program.showMainWindow();
    NewWithMachineType(program.model(), 1);
    frmModeSetting_R1* editor = frmModeSetting_R1::instance();
    QVERIFY(editor);
    editor->lblTimerSettingA.mouseUp(0, 2); // 9999.99 -> 8999.99
    editor->mDownload_Click();
    QCOMPARE(program.window()->text(4), QStringLiteral("The settings are written completely!"));
    QVERIFY(env.device.commandCount() == 1);
    QVERIFY(env.clock.elapsed() >= 12000); // the two waits around the device command
    QVERIFY(!IsCommPortOpen());

    editor->lblTimerSettingA.mouseUp(0, 1); // back to 9999.99 in the editor only
    env.messages.answers = {MsgAnswer::No}; // the editor's save question before it closes
    program.model().Toolbar1_ButtonClick(QStringLiteral("Upload"));
    QCOMPARE(env.messages.shown.last().text, QStringLiteral("The settings are read completely!"));
    editor = frmModeSetting_R1::instance();
    QVERIFY(editor);
    QCOMPARE(editor->lblTimerSettingA.digits(), QStringLiteral("899999"));
    QCOMPARE(editor->caption(), QStringLiteral("Unknown01.kmf"));
    QVERIFY(program.model().SettingsChanged);
    editor->unload();
}

void TestProgram::startWithFileOnCommandLine_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");           // -1: a file that is no settings file
    QTest::addColumn<QByteArray>("changes"); // "offset=text ..." written over the saved file
    QTest::addColumn<int>("size");           // the file cut after this many bytes; -1: not cut
    QTest::addColumn<QByteArray>("tail");    // bytes after the image
    QTest::addColumn<bool>("opens");
    const QByteArray none;
    QTest::newRow("R1 counter pair, mode 2") << 1 << 2 << none << -1 << none << true;
    QTest::newRow("R1 counter pair, mode 3") << 1 << 3 << none << -1 << none << true;
    QTest::newRow("R1 counter pair, mode 4") << 1 << 4 << none << -1 << none << true;
    QTest::newRow("R3 2-stage counter") << 3 << 4 << none << -1 << none << true;
    QTest::newRow("R3 tachometer") << 3 << 8 << none << -1 << none << true;
    QTest::newRow("R4 counter") << 4 << 5 << none << -1 << none << true;
    QTest::newRow("refused") << 1 << -1 << none << -1 << none << false;
    // A tens digit above 5 after the colon of range 3 (min:s), as a file may bring it.
    QTest::newRow("R2 Timer, 10 min 99 s") << 2 << 0 << QByteArray("32=3 35=001099") << -1 << none << true;
    // A file cut after the last byte its loader reads (135) opens and is saved whole; one cut
    // inside a set value is refused.
    QTest::newRow("R2 cut after SV2") << 2 << 2 << QByteArray("130=000777") << 136 << none << true;
    QTest::newRow("R2 cut inside SV2") << 2 << 2 << QByteArray("130=000777") << 133 << none << false;
    // What follows the image stays through a save.
    QTest::newRow("R3 with bytes after its image") << 3 << 4 << none << -1 << QByteArray(44, 't') << true;
}

// As the platform starts the program with a file named on its command line (a file manager's
// Open): the splash, its close, the main window that opens the file while the splash is freed.
// The program lives on holding the file, ready to save it, and ends by its Exit.
void TestProgram::startWithFileOnCommandLine() {
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(QByteArray, changes);
    QFETCH(int, size);
    QFETCH(QByteArray, tail);
    QFETCH(bool, opens);
    resetR23();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("start.kmf"));
    QByteArray bytes(256, 'x');
    if (mode >= 0) {
        saveNewFile(type, mode, path);
        if (QTest::currentTestFailed())
            return;
        resetR23();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    for (const QByteArray& change : changes.split(' ')) {
        const QByteArray text = change.mid(change.indexOf('=') + 1);
        if (!change.isEmpty())
            bytes.replace(change.left(change.indexOf('=')).toInt(), text.size(), text);
    }
    bytes += tail;
    // The file as it lies on the disk; what a save makes of it is `bytes` again.
    const QByteArray file = size < 0 ? bytes : bytes.left(size);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(file) == file.size() && f.flush());
    }

    TestEnv env;
    ServingMessages messages(env.messages);
    platform::setMessages(&messages);
    struct Seen {
        bool handedOver = false;
        bool editor = false;
        QString caption;
        int machineType = 0;
        int mode = -1;
        bool saveOffered = false;
        bool changed = true;
        QString panel4;
        QStringList boxesAfterSave;
    } seen;
    StartupHooks hooks;
    hooks.handedOver = [&](Program& program) {
        seen.handedOver = true;
        frmMDI& mdi = program.model();
        seen.panel4 = program.window()->text(4);
        seen.machineType = mdi.MachineType;
        seen.changed = mdi.SettingsChanged;
        seen.saveOffered = mdi.button(mdi.buttonIndex(QStringLiteral("Save"))).visible;
        if (frmModeSetting_R1* r1Editor = frmModeSetting_R1::instance()) {
            seen.editor = true;
            seen.caption = r1Editor->caption();
            seen.mode = R1FunctionMode(r1());
        } else if (frmModeSetting_R3* r3Editor = frmModeSetting_R3::instance()) {
            seen.editor = true;
            seen.caption = r3Editor->caption();
            seen.mode = r23().FuncMode_R23;
        }
        // Save writes the file it holds, without asking where; then Exit, as a user ends.
        const int before = env.messages.shown.size();
        if (seen.saveOffered)
            mdi.Toolbar1_ButtonClick(QStringLiteral("Save"));
        for (int i = before; i < env.messages.shown.size(); ++i)
            seen.boxesAfterSave << env.messages.shown.at(i).text;
        env.messages.answers = {MsgAnswer::Yes};
        QTimer::singleShot(0, &mdi, [&mdi] { mdi.mExit_Click(); });
    };
    // Ends a start that hangs, so the test reports it rather than time out.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, &QCoreApplication::quit);
    guard.start(kPatienceMs);
    QCOMPARE(RunProgram(path, hooks), 0);
    QVERIFY(guard.isActive());
    QVERIFY(seen.handedOver);
    QVERIFY(env.fileDialogs.shown.isEmpty()); // the command line opens directly, Save needs none
    if (!opens) {
        QCOMPARE(env.messages.texts(), (QStringList{"Falied to open the file.", "Are you sure to exit  ?"}));
        QCOMPARE(seen.panel4, QStringLiteral("Failed to open the file!"));
        QVERIFY(!seen.editor);
        QVERIFY(!seen.saveOffered);
    } else {
        QCOMPARE(seen.panel4, QStringLiteral("File is opened completed!"));
        QVERIFY(seen.editor);
        QCOMPARE(seen.caption, QStringLiteral("start.kmf"));
        QCOMPARE(seen.machineType, type);
        QCOMPARE(seen.mode, mode);
        QVERIFY(!seen.changed);
        QVERIFY(seen.saveOffered);
        QCOMPARE(seen.boxesAfterSave, QStringList{"File is save completed!"});
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), opens ? bytes : file);
    resetR23();
}

// As main() starts it: once the main window is shown, every part has the connections it needs from
// the parts above it.
void TestProgram::everyConnectionIsMadeAtStart() {
    TestEnv env;
    bool handedOver = false;
    QStringList missing;
    QCOMPARE(startThenExit(env,
                           [&](Program& program) {
                               handedOver = true;
                               missing = program.missingWiring();
                           }),
             0);
    QVERIFY(handedOver);
    QCOMPARE(missing, QStringList{});
    resetR23();
}

void TestProgram::qtDialogsSpeakTheProgramsLanguage_data() {
    QTest::addColumn<int>("systemLanguage");
    QTest::addColumn<QString>("exitButtons");
    QTest::addColumn<QStringList>("openLabels");
    const QStringList english{"Look in:", "File &name:", "Files of type:", "&Open", "Cancel"};
    QTest::newRow("en_US") << 1033 << "&Yes|&No" << english;
    QTest::newRow("de_DE") << 1031 << "&Yes|&No" << english;
    const QString tcButtons = QStringLiteral("是(&Y)|否(&N)");
    const QStringList tcLabels{"尋找於：", "檔名(&N)：", "檔案型態：", "開啟(&O)", "取消"};
    QTest::newRow("zh_TW") << 1028 << tcButtons << tcLabels;
    QTest::newRow("zh_HK") << 3076 << tcButtons << tcLabels;
    const QStringList scLabels{"查找范围：", "文件名称(&N)：", "文件类型：", "打开(&O)", "取消"};
    QTest::newRow("zh_CN") << 2052 << QStringLiteral("是(&Y)|否(&N)") << scLabels;
}

// As main() starts it, in the system's language: File > Open's dialog and the exit question carry
// Qt's own texts (the labels, the standard buttons) in the language of the program's captions.
void TestProgram::qtDialogsSpeakTheProgramsLanguage() {
    QFETCH(int, systemLanguage);
    QFETCH(QString, exitButtons);
    QFETCH(QStringList, openLabels);
    TestEnv env;
    setSystemLanguageIdForTest(systemLanguage);
    resetStringLanguage(); // the captions follow the system, as at a real start
    InspectedDialogs dialogs(env.messages);
    platform::setMessages(&dialogs);
    platform::setFileDialogs(&dialogs);
    QCOMPARE(startThenExit(env, [](Program& program) { program.model().mOpen_Click(); }), 0);
    QCOMPARE(dialogs.openLabels, openLabels);
    QCOMPARE(dialogs.boxButtons, QStringList{exitButtons});
    // Qt's English again once the program has ended.
    QCOMPARE(QMessageBox(QMessageBox::Question, {}, {}, QMessageBox::Yes).button(QMessageBox::Yes)->text(),
             QStringLiteral("&Yes"));
    resetR23();
}

// The check names what is not connected: the parts the main window's building connects, before it
// is built; the program's main window state when another has taken its place.
void TestProgram::aConnectionNotMadeIsNamed() {
    TestEnv env;
    Program program{QString()};
    QCOMPARE(program.missingWiring(),
             (QStringList{"frmMonitoring.host", "transfer.jobDialog", "NewCommand.host",
                          "frmModeSetting_R1.saveHost", "frmModeSetting_R1.transferHost",
                          "frmModeSetting_R1.monitorHost", "frmModeSetting_R3.saveHost",
                          "frmModeSetting_R3.transferHost", "frmModeSetting_R3.monitorHost"}));
    program.buildMainWindow();
    QCOMPARE(program.missingWiring(), QStringList{});
    frmMDI other;
    QCOMPARE(program.missingWiring(), QStringList{"mainWindow"});
}

// main()'s own start asks for the connections before the main window shows: one left unmade is
// named on stderr; a debug build stops there, a release build runs on.
void TestProgram::startReportsAConnectionNotMade() {
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(WIRING_PROBE), QStringList{});
    QVERIFY(probe.waitForFinished(kPatienceMs));
    const QString stderrText = QString::fromLocal8Bit(probe.readAllStandardError());
    QVERIFY2(stderrText.contains(QLatin1String("frmMonitoring.host")), qPrintable(stderrText));
#ifdef QT_DEBUG
    QCOMPARE(probe.exitStatus(), QProcess::CrashExit);
#else
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
#endif
}

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
