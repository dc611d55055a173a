// The main window's state and commands, without widgets: start-up, the command line, toolbar
// routing, exit and window locking.
#include "link/General_Function.h"
#include "link/WindowLocking.h"
#include "model/Declare_All.h"
#include "monitor/MonitorState.h"
#include "resources/StringTable.h"
#include "shell/frmMDI.h"
#include "support/FakeMainWindow.h"
#include "support/TestEnv.h"

#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// An editor or monitor behind the routing interface that records what reached it.
class FakeChild final : public ChildWindow {
public:
    // Every fake appends to one list owned by the caller, so the list must outlive the child.
    // saveAnswer stands for the user's reply to the save question and matters only when unsaved is
    // true.
    FakeChild(int tag, QStringList& log, MsgAnswer saveAnswer = MsgAnswer::No, bool unsaved = false)
        : tag_(tag), log_(log), saveAnswer_(saveAnswer), unsaved_(unsaved) {}
    // exitTable builds the editor with 1 and the monitor with 4, as its column comment says. The
    // fake just returns what it was built with.
    int tag() const override { return tag_; }
    // Each handler only appends a fixed "child:" entry. toolbarRouting can then tell which handler
    // the main window reached by comparing the joined log.
    void mNew_Click() override { log_ << "child:New"; }
    void mOpenSetting_Click() override { log_ << "child:Open"; }
    void mSaveSetting_Click() override { log_ << "child:Save"; }
    void mUpload_Click() override { log_ << "child:Upload"; }
    void mDownload_Click() override { log_ << "child:Download"; }
    void mMonitoring_Click() override { log_ << "child:Monitor"; }
    void mKP_Click() override { log_ << "child:KP"; }
    void mPowerSaving_Click() override { log_ << "child:PS"; }
    // A saved child agrees at once without logging. An unsaved one logs the question, logs
    // "child:saved" only on Yes, and refuses only on Cancel, so No means discard and go on.
    bool queryExit() override {
        if (!unsaved_)
            return true;
        log_ << "child:save question";
        if (saveAnswer_ == MsgAnswer::Yes)
            log_ << "child:saved";
        return saveAnswer_ != MsgAnswer::Cancel;
    }
    // Each call is logged. Two unloads in a row in the monitor row of exitTable therefore show
    // that both children were unloaded.
    void unload() override { log_ << "child:unload"; }

private:
    int tag_;
    // A reference, not a copy: the children and the wired commands all append to the same list, in
    // call order.
    QStringList& log_;
    MsgAnswer saveAnswer_;
    bool unsaved_;
};

// Points the main window's own commands, which run when no child is active, at log entries. The
// lambdas hold log and mdi by reference, so both must outlive commands. The Open entry records the
// dialog file name and the command-line flag at the moment Open runs. This is how commandLine sees
// that the flag was set during the open.
void wire(TestCommands& commands, frmMDI& mdi, QStringList& log) {
    commands.onNew = [&log] { log << "main:New"; };
    commands.onOpen = [&log, &mdi] {
        // With no file chosen the name is empty, which gives the double space in the
        // toolbarRouting row "main:Open  0". The flag prints as 1 or 0.
        log << QStringLiteral("main:Open %1 %2").arg(mdi.DialogFileName).arg(mdi.OpeningFromCommandLine);
    };
    commands.onUpload = [&log] { log << "main:Upload"; };
    commands.onCloseAllHelp = [&log] { log << "main:close help"; };
}

// Buttons are numbered from 1 to kToolButtons inclusive. The keys of visible ones are kept in
// toolbar order, separators such as "split05" included.
QStringList visibleButtons(const frmMDI& mdi) {
    QStringList keys;
    for (int i = 1; i <= frmMDI::kToolButtons; ++i) {
        if (mdi.button(i).visible)
            keys << mdi.button(i).key;
    }
    return keys;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void startUpState();
    void commandLine_data();
    void commandLine();
    void toolbarRouting_data();
    void toolbarRouting();
    void exitTable_data();
    void exitTable();
    void lockingEnablesEverything();
};

void TestMainWindow::startUpState() {
    TestEnv env;
    commState().DeviceID = 33; // start-up puts every setting back
    monitorState().LogRateSeconds = 7;
    monitorState().LogDelimiterIndex = 2;
    frmMDI mdi;
    // Initialize runs before Load, the order the form starts in. Status panels are read back from
    // the fake status bar in TestEnv and are numbered from 1.
    mdi.MDIForm_Initialize();
    mdi.MDIForm_Load();
    QCOMPARE(env.status.text(1), QString());
    // Panel 2 shows the default port settings, and panel 3 shows device ID 1 as two hex digits. So
    // the 33 set before Load did not survive it.
    QCOMPARE(env.status.text(2), QStringLiteral("COM1 , 9600 , N , 8 , 1"));
    QCOMPARE(env.status.text(3), QStringLiteral("Device ID(Hex) : 01"));
    QCOMPARE(env.status.text(4), QString());
    QCOMPARE(commState().CommTimeOut, 1000);
    // The log rate goes back to 1 second and the delimiter to the first entry, replacing the 7 and
    // 2 set before Load.
    QCOMPARE(monitorState().LogRateSeconds, 1);
    QCOMPARE(monitorState().LogDelimiterIndex, 0);
    // Only six entries are visible after Load, separators counted. Button 6's tooltip matches the
    // mUpload caption, and button 11 starts on its off image.
    QCOMPARE(visibleButtons(mdi), (QStringList{"split05", "New", "Open", "split09", "Upload", "split01"}));
    QCOMPARE(mdi.button(6).tooltip, QStringLiteral("Upload ( Device --> PC )"));
    QCOMPARE(mdi.button(11).image, QStringLiteral("KP_OFF"));

    // Each row holds a menu's name, its English caption with the & accelerator, and its shortcut
    // text. An empty shortcut means none.
    const QList<std::tuple<QString, QString, QString>> menus{
        {"mFile", "File(&F)", ""},
        {"mNew", "New(&N)", "Ctrl+N"},
        {"mOpen", "Open(&O)", "Ctrl+O"},
        {"mExit", "Exit(&X)", ""},
        {"mTool", "Communication(&C)", ""},
        {"mUpload", "Upload ( Device --> PC )", "F11"},
        {"mMonitoring", "Monitor", "Ctrl+M"},
        {"mSetting", "Option(&O)", ""},
        {"mCommSetting", "Communication Settings", "Ctrl+U"},
        {"mHelp", "Help(&H)", ""},
        {"mKMHelp", "Kelmora Help", "F1"},
        {"mAbout", "About me", ""},
    };
    for (const auto& [name, caption, shortcut] : menus) {
        const MenuEntry* m = mdi.menu(name);
        // A missing menu fails here with its name as the message, before m is dereferenced.
        QVERIFY2(m, qPrintable(name));
        QCOMPARE(m->caption, caption);
        QCOMPARE(m->shortcut, shortcut);
    }
    QVERIFY(!mdi.menu("mMonitor")->visible);
    QVERIFY(!mdi.menu("mMonitor")->enabled);

    // After the string language changes, a new form's Load gives translated captions that still
    // carry the &F accelerator. Load alone sets them, since this form skips Initialize.
    setStringLanguage(kLangSimplifiedChinese);
    frmMDI chinese;
    chinese.MDIForm_Load();
    QVERIFY(chinese.menu("mFile")->caption != QStringLiteral("File(&F)"));
    QVERIFY(chinese.menu("mFile")->caption.contains(QStringLiteral("&F")));
}

// The rows require that a line opens only when its last three characters are kmf in any case. No
// dot is needed, so "/data/akmf" and "kmf" itself open. "\"/data/a.kmf\"" ends in mf" and stays
// closed, and "mf" and "" are too short.
void TestMainWindow::commandLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("opens");
    QTest::newRow("plain path") << "/data/a.kmf" << true;
    QTest::newRow("upper case") << "/data/A.KMF" << true;
    QTest::newRow("mixed case") << "/data/a.Kmf" << true;
    QTest::newRow("no dot") << "/data/akmf" << true;
    QTest::newRow("exactly kmf") << "kmf" << true;
    QTest::newRow("quoted") << "\"/data/a.kmf\"" << false;
    QTest::newRow("too short") << "mf" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("other file") << "/data/a.txt" << false;
}

void TestMainWindow::commandLine() {
    QFETCH(QString, line);
    QFETCH(bool, opens);
    TestEnv env;
    QStringList log;
    frmMDI mdi;
    TestCommands commands(mdi);
    wire(commands, mdi, log);
    // Load reads the command line from shared state. That is why it is reset at the end, so no
    // later test opens it again.
    shared().CommandLine = line;
    mdi.MDIForm_Load();
    // An opening line gives exactly one Open, with the whole line as the file name and the flag at
    // 1. Afterwards the flag must be back to false.
    QCOMPARE(log, opens ? QStringList{QStringLiteral("main:Open %1 1").arg(line)} : QStringList{});
    QVERIFY(!mdi.OpeningFromCommandLine);
    resetSharedState();
}

// Each row gives the joined log expected with no child and then with an active child; empty means
// nothing ran. Save, Download, MonitorStart, KP and PowerSaving do nothing without a child. Keys
// match case-sensitively, and separators never do anything.
void TestMainWindow::toolbarRouting_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("noChild");
    QTest::addColumn<QString>("withChild");
    QTest::newRow("New") << "New"
                         << "main:New"
                         << "child:New";
    QTest::newRow("Open") << "Open"
                          << "main:Open  0"
                          << "child:Open";
    QTest::newRow("Save") << "Save"
                          << ""
                          << "child:Save";
    QTest::newRow("Upload") << "Upload"
                            << "main:Upload"
                            << "child:Upload";
    QTest::newRow("Download") << "Download"
                              << ""
                              << "child:Download";
    QTest::newRow("MonitorStart") << "MonitorStart"
                                  << ""
                                  << "child:Monitor";
    QTest::newRow("KP") << "KP"
                        << ""
                        << "child:KP";
    QTest::newRow("PowerSaving") << "PowerSaving"
                                 << ""
                                 << "child:PS";
    QTest::newRow("key case matters") << "new"
                                      << ""
                                      << "";
    QTest::newRow("separator") << "split05"
                               << ""
                               << "";
}

void TestMainWindow::toolbarRouting() {
    QFETCH(QString, key);
    QFETCH(QString, noChild);
    QFETCH(QString, withChild);
    TestEnv env;
    QStringList log;
    frmMDI mdi;
    TestCommands commands(mdi);
    wire(commands, mdi, log);
    // With no child, the click goes to the wired main commands.
    mdi.Toolbar1_ButtonClick(key);
    QCOMPARE(log.join(QString()), noChild);
    // The log is cleared so that the second comparison sees only what the child received.
    log.clear();
    FakeChild child(1, log);
    // The child is both added and made active before the second click.
    mdi.addChild(&child);
    mdi.setActiveChild(&child);
    mdi.Toolbar1_ButtonClick(key);
    QCOMPARE(log.join(QString()), withChild);
}

void TestMainWindow::exitTable_data() {
    QTest::addColumn<int>("exitAnswer");
    // The three answer columns hold MsgAnswer values as ints, because the data rows are typed int.
    QTest::addColumn<int>("child"); // 0 none, 1 an unsaved editor, 4 the monitor active and an unsaved editor
    QTest::addColumn<int>("saveAnswer");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("ended");
    const int Y = int(MsgAnswer::Yes), N = int(MsgAnswer::No), C = int(MsgAnswer::Cancel);
    // Answering No to the exit question asks nothing of the editor, logs nothing and leaves the
    // program running.
    QTest::newRow("No") << N << 1 << Y << QStringList{} << false;
    QTest::newRow("Yes, no editor") << Y << 0 << Y << QStringList{"main:close help"} << true;
    QTest::newRow("Yes, editor saves")
        << Y << 1 << Y << QStringList{"child:save question", "child:saved", "child:unload", "main:close help"}
        << true;
    QTest::newRow("Yes, editor discards")
        << Y << 1 << N << QStringList{"child:save question", "child:unload", "main:close help"} << true;
    // Cancel on the save question stops the exit: nothing is unloaded and help stays open.
    QTest::newRow("Yes, editor cancels") << Y << 1 << C << QStringList{"child:save question"} << false;
    // With the monitor active, the editor still asks. Both children are then unloaded, and help
    // closes last.
    QTest::newRow("Yes from the monitor, editor still asks")
        << Y << 4 << N
        << QStringList{"child:save question", "child:unload", "child:unload", "main:close help"} << true;
}

void TestMainWindow::exitTable() {
    QFETCH(int, exitAnswer);
    QFETCH(int, child);
    QFETCH(int, saveAnswer);
    QFETCH(QStringList, log);
    QFETCH(bool, ended);
    TestEnv env;
    QStringList actual;
    frmMDI mdi;
    TestCommands commands(mdi);
    wire(commands, mdi, actual);
    // The editor is always unsaved and uses the row's save answer. The monitor is saved, so only
    // its unload shows in the log.
    FakeChild editor(1, actual, MsgAnswer(saveAnswer), true);
    FakeChild monitor(4, actual);
    // Child 1 and child 4 both add the active editor. Child 4 then also adds the monitor and makes
    // it the active one.
    if (child) {
        mdi.addChild(&editor);
        mdi.setActiveChild(&editor);
    }
    if (child == 4) {
        mdi.addChild(&monitor);
        mdi.setActiveChild(&monitor);
    }
    // The single queued answer goes to the exit question. The editor's save question comes from
    // the fake, so exactly one message is shown in every row.
    env.messages.answers = {MsgAnswer(exitAnswer)};
    mdi.mExit_Click();
    QCOMPARE(actual, log);
    QCOMPARE(mdi.ended(), ended);
    QCOMPARE(env.messages.shown.size(), 1);
    const ShownMessage& q = env.messages.shown.first();
    QCOMPARE(q.text, QStringLiteral("Are you sure to exit  ?"));
    QCOMPARE(q.title, QString());
    QCOMPARE(int(q.icon), int(MsgIcon::Question));
    QCOMPARE(int(q.buttons), int(MsgButtons::YesNo));
    // ExitingFromMonitor is expected true only in the row where the monitor is the active child.
    QCOMPARE(mdi.ExitingFromMonitor, child == 4);
}

// Button 3 is disabled before the lock, yet it ends enabled. Unlocking does not bring back earlier
// states; it enables every button, the controls, mUpload and mFile.
void TestMainWindow::lockingEnablesEverything() {
    TestEnv env;
    frmMDI mdi;
    mdi.MDIForm_Load();
    mdi.setButtonEnabled(3, false); // disabled before the lock
    // The lock disables every button, the form's controls and the menus, as mNew shows.
    DisableAllControls(mdi);
    for (int i = 1; i <= frmMDI::kToolButtons; ++i)
        QVERIFY(!mdi.button(i).enabled);
    QVERIFY(!mdi.controlsEnabled());
    QVERIFY(!mdi.menu("mNew")->enabled);
    EnableAllControls(mdi);
    for (int i = 1; i <= frmMDI::kToolButtons; ++i)
        QVERIFY(mdi.button(i).enabled);
    QVERIFY(mdi.controlsEnabled());
    QVERIFY(mdi.menu("mUpload")->enabled);
    QVERIFY(mdi.menu("mFile")->enabled);
}

// These tests create no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestMainWindow)
#include "tst_main_window.moc"
