// The R1 editor window's life: the close question, unload and load again, the commands that hand
// over to the main window or to the settings files, transfer and monitor, and the main window's
// New with the machine-type dialog.
#include "EditorFixture.h"

#include "files/SaveFile_All.h"
#include "link/General_Function.h"
#include "model/Declare_All.h"
#include "resources/StringTable.h"
#include "shell/NewCommand.h"
#include "shell/frmMacTypeSel.h"
#include "support/FakeMainWindow.h"
#include "support/MenuTableFaults.h"

using namespace kelmora;
using namespace kelmora::test;

Q_DECLARE_METATYPE(MsgAnswer)

namespace {

// The one change a case makes before Close. The closeQuestion data shows that KeyProtection alone
// does not make the editor ask its question, while PowerSaving, Digit and List all do.
enum class Edit { None, KeyProtection, PowerSaving, Digit, List };
// None leaves the editor without a save host. Writes and Fails both install FakeSaves, which then
// returns true or false from its pre-close save.
enum class SaveHook { None, Writes, Fails };

// The settings files' saves, recorded: the close question's save writes or fails as told.
struct FakeSaves final : R1SaveHost {
    // This is what saveBeforeClose returns. In the "list, Yes, not written" case, false keeps the
    // editor loaded.
    bool writes = false;
    // Set by every call to saveBeforeClose, so a test can tell whether the Yes path reached the
    // save host at all.
    bool saved = false;
    void saveSettings(bool) override {}
    bool saveBeforeClose() override {
        saved = true;
        return writes;
    }
};

// The monitor window: runs the test's check when shown.
template <typename Check> struct FakeMonitor final : EditorMonitorHost {
    // Check is any callable. It runs inside showMonitor, so it sees the editor's state at the
    // moment the monitor comes up, not afterwards.
    explicit FakeMonitor(Check check) : check_(check) {}
    void showMonitor() override { check_(); }
    Check check_;
};

// Maps each Edit value to one user action. Digit is a button-1 click on cell 3 of the counter B
// setting, and List picks entry 3 of output mode A.
void edit(frmModeSetting_R1& e, Edit what) {
    switch (what) {
    case Edit::None:
        break;
    case Edit::KeyProtection:
        e.mKP_Click();
        break;
    case Edit::PowerSaving:
        e.mPowerSaving_Click();
        break;
    case Edit::Digit:
        e.lblMouseUp(e.lblCounterSettingB, 3, 1);
        break;
    case Edit::List:
        e.cboOutputModeA.setIndex(3);
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(SaveHook)

class TestEditorR1Window : public QObject {
    Q_OBJECT
private slots:
    void closeQuestion_data();
    void closeQuestion();
    void handOverAfterClose_data();
    void handOverAfterClose();
    void unloadAndLoadAgain();
    void exitAsksTheEditor();
    void hooksOfFilesAndTransfer_data();
    void hooksOfFilesAndTransfer();
    void wiringNamesMissingHosts();
    void everyMenuItemIsNamedAndRuns();
    void mainWindowCommands();
    void monitorHidesTheEditor();
    void newCommand_data();
    void newCommand();
    void machineTypeDialog();
};

// asked means the save question appeared. saveRuns means saveBeforeClose was called. closed means
// the editor unloaded. boxes lists the texts of any boxes after the question. Example: "list, Yes,
// no file support" answers Yes with no save host. No save runs, the editor stays loaded, and one
// "Failed to save the file!" box follows.
void TestEditorR1Window::closeQuestion_data() {
    QTest::addColumn<Edit>("change");
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<SaveHook>("hook");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("saveRuns");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QStringList>("boxes"); // after the question
    QTest::newRow("nothing changed") << Edit::None << MsgAnswer::Cancel << SaveHook::Writes << false << false
                                     << true << QStringList{};
    QTest::newRow("key protection alone") << Edit::KeyProtection << MsgAnswer::Cancel << SaveHook::Writes
                                          << false << false << true << QStringList{};
    QTest::newRow("power saving, No")
        << Edit::PowerSaving << MsgAnswer::No << SaveHook::Writes << true << false << true << QStringList{};
    QTest::newRow("digit, Cancel") << Edit::Digit << MsgAnswer::Cancel << SaveHook::Writes << true << false
                                   << false << QStringList{};
    QTest::newRow("list, Yes, written")
        << Edit::List << MsgAnswer::Yes << SaveHook::Writes << true << true << true << QStringList{};
    QTest::newRow("list, Yes, not written")
        << Edit::List << MsgAnswer::Yes << SaveHook::Fails << true << true << false << QStringList{};
    QTest::newRow("list, Yes, no file support") << Edit::List << MsgAnswer::Yes << SaveHook::None << true
                                                << false << false << QStringList{"Failed to save the file!"};
}

// Each row opens a fresh editor, makes its change, queues a single answer and runs Close.
void TestEditorR1Window::closeQuestion() {
    QFETCH(Edit, change);
    QFETCH(MsgAnswer, answer);
    QFETCH(SaveHook, hook);
    QFETCH(bool, asked);
    QFETCH(bool, saveRuns);
    QFETCH(bool, closed);
    QFETCH(QStringList, boxes);
    EditorFixture f;
    f.openNew();
    FakeSaves saves;
    saves.writes = hook == SaveHook::Writes;
    // With SaveHook::None no host is set, which is the "no file support" row.
    if (hook != SaveHook::None)
        f.editor.setSaveHost(saves);
    // A reference, so the check after Close reads the flag as the close left it.
    const bool& saved = saves.saved;
    edit(f.editor, change);
    // The first box shown takes this answer. When the question is asked, that box is the question
    // itself.
    f.env.messages.answers = {answer};
    f.editor.mClose_Click();

    // The question is the only box that can come first, so "asked" is simply "any box shown".
    QCOMPARE(!f.env.messages.shown.isEmpty(), asked);
    if (asked) {
        const ShownMessage& q = f.env.messages.shown.first();
        QCOMPARE(q.title, QStringLiteral("Save"));
        QCOMPARE(q.text, QStringLiteral("The settings have changed, do you want to save them ?"));
        QCOMPARE(q.icon, MsgIcon::Question);
        QCOMPARE(q.buttons, MsgButtons::YesNoCancel);
        QStringList after;
        // Starts at 1 to skip the question and collect only the boxes that follow it.
        for (qsizetype i = 1; i < f.env.messages.shown.size(); ++i)
            after << f.env.messages.shown[i].text;
        QCOMPARE(after, boxes);
    }
    QCOMPARE(saved, saveRuns);
    QCOMPARE(!f.editor.isLoaded(), closed);
    // UnloadCancelled must be the exact opposite of closed, including the unchanged rows that
    // close without asking.
    QCOMPARE(f.editor.UnloadCancelled, !closed);
    // The editor's instance() is null exactly when it has unloaded.
    QCOMPARE(frmModeSetting_R1::instance() == nullptr, closed);
    if (!closed)
        QVERIFY(f.editor.isVisible());
}

// reached is the main-window handler expected to run. An empty string means the cancelled close
// stopped the command before the main window saw it.
void TestEditorR1Window::handOverAfterClose_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<QString>("reached");
    QTest::newRow("New, No") << "New" << MsgAnswer::No << "main:New";
    QTest::newRow("New, Cancel") << "New" << MsgAnswer::Cancel << "";
    QTest::newRow("Open, No") << "Open" << MsgAnswer::No << "main:Open";
    QTest::newRow("Open, Cancel") << "Open" << MsgAnswer::Cancel << "";
    QTest::newRow("Upload, No") << "Upload" << MsgAnswer::No << "main:Upload";
    QTest::newRow("Upload, Cancel") << "Upload" << MsgAnswer::Cancel << "";
}

// The editor's New, Open and Upload (menu or toolbar) close it first; a cancelled close stops them.
void TestEditorR1Window::handOverAfterClose() {
    QFETCH(QString, command);
    QFETCH(MsgAnswer, answer);
    QFETCH(QString, reached);
    EditorFixture f;
    TestCommands commands(f.mdi);
    QStringList log;
    // Each handler logs its name and whether the editor is still loaded at that moment. The
    // expected "0" proves the close finished before the main window's command ran.
    commands.onNew = [&] { log << QStringLiteral("main:New") << QString::number(f.editor.isLoaded()); };
    commands.onOpen = [&] { log << QStringLiteral("main:Open") << QString::number(f.editor.isLoaded()); };
    commands.onUpload = [&] { log << QStringLiteral("main:Upload") << QString::number(f.editor.isLoaded()); };
    f.openNew();
    // A settings change, so the close asks its question and the queued answer decides.
    f.editor.cboMaxFreqB.setIndex(2);
    f.env.messages.answers = {answer};
    // The same path serves the toolbar buttons named New, Open and Upload.
    f.mdi.Toolbar1_ButtonClick(command);
    // Exactly one box is shown, the close question. The handed-over command adds none in this
    // test.
    QCOMPARE(f.env.messages.shown.size(), 1);
    if (reached.isEmpty()) {
        QVERIFY(log.isEmpty());
        QVERIFY(f.editor.isLoaded());
        QVERIFY(f.mdi.SettingsChanged);
        // Index 2 of cboMaxFreqB is stored as CountingSpeed_B_R1 == 2, and this survives a
        // cancelled close.
        QCOMPARE(r1().CountingSpeed_B_R1, quint8(2));
    } else {
        QCOMPARE(log, (QStringList{reached, "0"}));   // the main window finds no editor open
        QCOMPARE(r1().CountingSpeed_B_R1, quint8(2)); // the bytes outlive the window
    }
}

void TestEditorR1Window::unloadAndLoadAgain() {
    EditorFixture f;
    f.openNew();
    // Function mode 5, key protection on, a file caption and status panel 4 are all state that
    // unload must clear.
    f.editor.mFuncModeSelect_5_Click();
    f.editor.mKP_Click();
    f.editor.setFileCaption(QStringLiteral("saved.kmf"));
    f.env.status.setText(4, QStringLiteral("File is save completed!"));
    f.editor.mClose_Click();

    QVERIFY(!f.editor.isLoaded());
    QVERIFY(frmModeSetting_R1::instance() == nullptr);
    QCOMPARE(f.env.status.text(1), QString());
    QCOMPARE(f.env.status.text(4), QString());
    // Toolbar buttons 4, 7, 9, 10, 11 and 12 are hidden once no editor is loaded. The failure
    // message names the button.
    for (int button : {4, 7, 9, 10, 11, 12})
        QVERIFY2(!f.mdi.button(button).visible, qPrintable(QString::number(button)));
    QVERIFY(f.mdi.children().isEmpty());
    QVERIFY(f.mdi.activeChild() == nullptr);
    QCOMPARE(shared().KeyProtection, quint8(1)); // kept until the next load

    // Show loads the window again. The caption returns to Unknown01.kmf, panel 1 shows the machine
    // name, and key protection goes back off in both the button and the shared byte.
    f.editor.Show();
    QCOMPARE(f.editor.caption(), QStringLiteral("Unknown01.kmf"));
    QCOMPARE(f.env.status.text(1), QStringLiteral("Orsanti 1-S / 1-M / 1-L"));
    QVERIFY(!f.mdi.button(11).pressed);
    QCOMPARE(f.mdi.button(11).image, QStringLiteral("KP_OFF"));
    QVERIFY(!f.editor.menuItem(QStringLiteral("mKP"))->checked);
    QCOMPARE(shared().KeyProtection, quint8(0));
    // From its design state: only the first mode's item checked until a mode command runs.
    QVERIFY(f.editor.menuItem(QStringLiteral("mFuncModeSelect_0"))->checked);
    QVERIFY(!f.editor.menuItem(QStringLiteral("mFuncModeSelect_5"))->checked);
    QVERIFY(f.mdi.activeChild() == &f.editor);
}

// The program's exit asks the editor its question; Cancel keeps the program.
void TestEditorR1Window::exitAsksTheEditor() {
    EditorFixture f;
    f.openNew();
    f.editor.mPowerSaving_Click();
    // Yes answers the exit confirmation, then Cancel answers the editor's save question. The
    // program must therefore keep running with the editor loaded.
    f.env.messages.answers = {MsgAnswer::Yes, MsgAnswer::Cancel};
    f.editor.mExit_Click();
    QCOMPARE(f.env.messages.shown.size(), 2);
    QCOMPARE(f.env.messages.shown[0].text, QStringLiteral("Are you sure to exit  ?"));
    QCOMPARE(f.env.messages.shown[1].text,
             QStringLiteral("The settings have changed, do you want to save them ?"));
    QVERIFY(!f.mdi.ended());
    QVERIFY(f.editor.isLoaded());

    // Closing from the monitor window keeps the question too: the edits are not dropped unasked.
    f.mdi.ExitingFromMonitor = true;
    f.env.messages.answers = {MsgAnswer::Cancel};
    QVERIFY(!f.editor.queryExit());
    QCOMPARE(f.env.messages.shown.size(), 3);

    // Yes to exit and No to saving, so the program ends and the editor unloads without a save.
    f.env.messages.answers = {MsgAnswer::Yes, MsgAnswer::No};
    f.editor.mExit_Click();
    QVERIFY(f.mdi.ended());
    QVERIFY(!f.editor.isLoaded());
}

// command names an editor click handler, or "toolbar:" plus a main-window button name. hook is the
// single entry the recorder must log.
void TestEditorR1Window::hooksOfFilesAndTransfer_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("hook");
    QTest::newRow("Save") << "mSaveSetting"
                          << "save";
    QTest::newRow("Save As") << "mSaveAs"
                             << "saveAs";
    QTest::newRow("Download All") << "mDownload"
                                  << "downloadAll";
    QTest::newRow("Download button") << "cmdDownload_All_A"
                                     << "downloadAll";
    QTest::newRow("Download A") << "mDownload_A"
                                << "downloadA";
    QTest::newRow("Download B") << "mDownload_B"
                                << "downloadB";
    QTest::newRow("Compare") << "mCompare"
                             << "compare";
    QTest::newRow("toolbar Save") << "toolbar:Save"
                                  << "save";
    QTest::newRow("toolbar Download") << "toolbar:Download"
                                      << "downloadAll";
}

void TestEditorR1Window::hooksOfFilesAndTransfer() {
    QFETCH(QString, command);
    QFETCH(QString, hook);
    EditorFixture f;
    f.openNew();
    QStringList reached;
    // One object serves as both save host and transfer host and logs each call's name. The
    // pre-close save is not exercised here.
    struct Recorder final : R1SaveHost, EditorTransferHost {
        QStringList& reached;
        explicit Recorder(QStringList& r) : reached(r) {}
        void saveSettings(bool saveAs) override { reached << (saveAs ? "saveAs" : "save"); }
        bool saveBeforeClose() override { return false; }
        // A and B each log their own name. Every other DownloadPart counts as the whole download.
        void download(DownloadPart part) override {
            reached << (part == DownloadPart::A   ? "downloadA"
                        : part == DownloadPart::B ? "downloadB"
                                                  : "downloadAll");
        }
        void compare() override { reached << "compare"; }
    } recorder(reached);
    f.editor.setSaveHost(recorder);
    f.editor.setTransferHost(recorder);
    using E = frmModeSetting_R1;
    // Maps the data table's names to the editor's click handlers, called through member-function
    // pointers.
    const QHash<QString, void (E::*)()> commands{
        {"mSaveSetting", &E::mSaveSetting_Click}, {"mSaveAs", &E::mSaveAs_Click},
        {"mDownload", &E::mDownload_Click},       {"cmdDownload_All_A", &E::cmdDownload_All_A_Click},
        {"mDownload_A", &E::mDownload_A_Click},   {"mDownload_B", &E::mDownload_B_Click},
        {"mCompare", &E::mCompare_Click},
    };
    // mid(8) drops the 8-character "toolbar:" prefix, so "toolbar:Save" clicks the main window's
    // Save button.
    if (command.startsWith(QLatin1String("toolbar:")))
        f.mdi.Toolbar1_ButtonClick(command.mid(8));
    else
        (f.editor.*commands.value(command))();
    // Exactly one hook call, so no command reaches a host twice or reaches two hosts.
    QCOMPARE(reached, QStringList{hook});
}

// The window finds each menu item by its name and runs its command: no two items share a name,
// and every item with a caption does something.
void TestEditorR1Window::everyMenuItemIsNamedAndRuns() {
    EditorFixture f;
    // menuTableFaults returns one text per fault, and the failure message joins them one per line.
    const QStringList faults = menuTableFaults(f.editor);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// An editor that nobody gave its files, jobs or monitor says so by name, and stops once they are in.
void TestEditorR1Window::wiringNamesMissingHosts() {
    EditorFixture f;
    // A fresh WiringCheck collects what checkWiring reports. This unwired editor names its three
    // hosts in the order save, transfer, monitor.
    WiringCheck bare;
    f.editor.checkWiring(bare);
    QCOMPARE(bare.missing(), (QStringList{"frmModeSetting_R1.saveHost", "frmModeSetting_R1.transferHost",
                                          "frmModeSetting_R1.monitorHost"}));
    // One object implements all three host interfaces with empty bodies, just enough to count as
    // wired.
    struct Hosts final : R1SaveHost, EditorTransferHost, EditorMonitorHost {
        void saveSettings(bool) override {}
        bool saveBeforeClose() override { return false; }
        void download(DownloadPart) override {}
        void compare() override {}
        void showMonitor() override {}
    } hosts;
    f.editor.setSaveHost(hosts);
    f.editor.setTransferHost(hosts);
    f.editor.setMonitorHost(hosts);
    WiringCheck wired;
    f.editor.checkWiring(wired);
    QVERIFY(wired.missing().isEmpty());
}

void TestEditorR1Window::mainWindowCommands() {
    EditorFixture f;
    f.openNew();
    QStringList reached;
    TestCommands commands(f.mdi);
    commands.onCommSettings = [&] {
        reached << "comm";
        commState().CommPort = 3;
    };
    commands.onHelp = [&] { reached << "help"; };
    commands.onAbout = [&] { reached << "about"; };
    f.editor.mCommSetting_Click();
    f.editor.mKMHelp_Click();
    f.editor.mAbout_Click();
    // The three editor commands reach the main window's handlers in the order they were clicked.
    QCOMPARE(reached, (QStringList{"comm", "help", "about"}));
    QVERIFY(f.env.status.text(2).startsWith(QLatin1String("COM3 , "))); // the panels follow the dialog
}

void TestEditorR1Window::monitorHidesTheEditor() {
    EditorFixture f;
    f.openNew();
    // An edit made before the monitor opens, which must still be there when the editor is shown
    // again.
    f.editor.cboOutputModeB.setIndex(4);
    // The editor has no monitor host yet, so the start command leaves it visible and shows no box.
    f.mdi.Toolbar1_ButtonClick(QStringLiteral("MonitorStart"));
    QVERIFY(f.editor.isVisible()); // no monitor window yet: the editor comes straight back
    QVERIFY(f.env.messages.shown.isEmpty());

    bool shown = false;
    // The check runs while the monitor is being shown. It asserts the editor was hidden before
    // showMonitor was called.
    FakeMonitor monitor([&] {
        shown = true;
        QVERIFY(!f.editor.isVisible());
    });
    f.editor.setMonitorHost(monitor);
    f.editor.mMonitoring_Click();
    QVERIFY(shown);
    QVERIFY(!f.editor.isVisible());
    QVERIFY(f.editor.isLoaded());
    // While the monitor is up the editor stays loaded but is not the active child.
    QVERIFY(f.mdi.activeChild() == nullptr);
    // Showing the editor again keeps the unsaved flag, the edited list entry and the machine name
    // in panel 1.
    f.editor.Show(); // the monitor gives way
    QVERIFY(f.mdi.SettingsChanged);
    QCOMPARE(f.editor.cboOutputModeB.index(), 4);
    QCOMPARE(f.env.status.text(1), QStringLiteral("Orsanti 1-S / 1-M / 1-L"));
}

// option values 0 and above are the radio index clicked before OK. The first row relies on the
// dialog's preselected index 1, which yields type word 0x020A.
void TestEditorR1Window::newCommand_data() {
    QTest::addColumn<int>("option"); // -1: OK at once, -2: Cancel, -3: closed by its close box
    QTest::addColumn<bool>("r1Editor");
    QTest::addColumn<int>("otherEditor"); // the type word the R2/R3/R4 editor is asked for; 0 none
    QTest::newRow("OK at once chooses R2") << -1 << false << 0x020A;
    QTest::newRow("R1") << 0 << true << 0;
    QTest::newRow("R3") << 2 << false << 0x030A;
    QTest::newRow("R4") << 3 << false << 0x040A;
    QTest::newRow("Cancel") << -2 << false << 0;
    QTest::newRow("close box") << -3 << false << 0;
}

void TestEditorR1Window::newCommand() {
    QFETCH(int, option);
    QFETCH(bool, r1Editor);
    QFETCH(int, otherEditor);
    EditorFixture f;
    test::TestCommands commands(f.mdi);
    // Sets up the main window's New command so the toolbar's New runs it.
    commands.shellNew();
    // Runs when the machine-type dialog is shown. It checks the preselection, optionally clicks an
    // option, then presses Cancel, OK, or neither for -3.
    TestMachineTypeDialog answered([option](frmMacTypeSel& dialog) {
        QCOMPARE(dialog.selectedIndex(), 1);
        if (option >= 0)
            dialog.grpType_Click(option);
        if (option == -2)
            dialog.CancelButton_Click();
        else if (option != -3)
            dialog.OKButton_Click();
    });
    int asked = 0;
    // Records the type word New passes to the R2/R3/R4 editor. It stays 0 when no such editor is
    // asked for.
    newCommandHooks().newR2R3R4Editor = [&](quint16 type) { asked = type; };
    // State that a successful New must reset: the unsaved flag, the file name flag, the R1
    // function group and status panel 4. A cancelled New must leave all of it.
    f.mdi.SettingsChanged = true;
    settingsFiles().FileHasName = true;
    r1().FuncGroup_R1 = 1;
    f.env.status.setText(4, QStringLiteral("before"));

    f.mdi.Toolbar1_ButtonClick(QStringLiteral("New"));

    QCOMPARE(asked, otherEditor);
    QCOMPARE(f.editor.isVisible(), r1Editor);
    // Either editor opening counts as success for the status and flag checks that follow.
    const bool opened = r1Editor || otherEditor != 0;
    QCOMPARE(f.env.status.text(4),
             opened ? QStringLiteral("File is opened completed!") : QStringLiteral("before"));
    QCOMPARE(f.mdi.SettingsChanged, !opened);
    QCOMPARE(settingsFiles().FileHasName, !opened);
    if (r1Editor) {
        // A new R1 editor starts in function mode 0 with machine type 1 and becomes the active
        // child.
        QCOMPARE(R1FunctionMode(r1()), 0);
        QCOMPARE(f.mdi.MachineType, qint16(1));
        QVERIFY(f.mdi.activeChild() == &f.editor);
    }
}

void TestEditorR1Window::machineTypeDialog() {
    TestEnv env;
    frmMacTypeSel dialog;
    // Set beforehand so the test can see Form_Load clear it.
    shared().MachineTypeChosen = true;
    dialog.Form_Load();
    QVERIFY(!shared().MachineTypeChosen);
    QCOMPARE(dialog.caption, QStringLiteral("Select a machine type "));
    QCOMPARE(dialog.okCaption, QStringLiteral("OK"));
    QCOMPARE(dialog.cancelCaption, QStringLiteral("Cancel"));
    QStringList shown;
    // kDisplayOrder puts the R1 option last, after R2, R3 and R4.
    for (int index : frmMacTypeSel::kDisplayOrder)
        shown << frmMacTypeSel::optionCaption(index);
    QCOMPARE(shown, (QStringList{"Orsanti 2-S / 2-M / 2-L", "Orsanti 3-S / 3-M / 3-L",
                                 "Orsanti 4-S / 4-M / 4-L", "Orsanti 1-S / 1-M / 1-L"}));
    // An index outside the options is ignored, and the preselected index 1 stays.
    dialog.grpType_Click(7); // no such option
    QCOMPARE(dialog.selectedIndex(), 1);

    // The option captions read the same in every language; the dialog's own captions do not.
    setStringLanguage(kLangTraditionalChinese);
    dialog.Form_Load();
    QCOMPARE(dialog.okCaption, stringIn(102, kLangTraditionalChinese));
    QVERIFY(dialog.caption != QStringLiteral("Select a machine type "));
    QCOMPARE(MachineTypeCaption(1), QStringLiteral("Orsanti 1-S / 1-M / 1-L"));
    // A machine type with no option gives an empty caption.
    QCOMPARE(MachineTypeCaption(5), QString());
}

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(TestEditorR1Window)
#include "tst_editor_r1_window.moc"
