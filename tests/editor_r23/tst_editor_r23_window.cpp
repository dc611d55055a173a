// The R2/R3/R4 editor as a window without widgets: load and activation by machine type, the nine
// function modes, the channel tabs, key protection, the close question and the commands.
#include "R23Fixture.h"

#include "resources/StringTable.h"
#include "support/MenuTableFaults.h"

using namespace kelmora;
using namespace kelmora::test;

// Drives the editor model without widgets through R23Fixture. It reads the results from the fake
// main window, the status recorder, the message recorder and the shared setting records r2(),
// r3(), r23() and shared().
class TestEditorR23Window : public QObject {
    Q_OBJECT
private slots:
    void loadByMachineType_data();
    void loadByMachineType();
    void loadOfUnknownType();
    void functionModes_data();
    void functionModes();
    void sameModeAgainChangesNothing();
    void r4KeepsTheOtherSide();
    void channelTabs();
    void keyProtectionToggle();
    void closeQuestion_data();
    void closeQuestion();
    void exitFromMonitorStillAsks();
    void noFunctionModeRefusesSaveAndJobs();
    void wiringNamesMissingHosts();
    void everyMenuItemIsNamedAndRuns();
    void saveChoosesLayoutByMode();
    void downloadPictureButton();
    void unloadClearsTraces();
    void monitorWithoutMonitorWindow();
    void refreshAfterJobByKind();
};

// The offered column lists, as digits, the function modes left visible. R2 keeps 0 to 2, R3 keeps
// 3 to 8, and R4 keeps all nine.
void TestEditorR23Window::loadByMachineType_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("panel1");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("offered"); // function-mode items left visible by New
    QTest::newRow("R2") << 2 << "Orsanti 2-S / 2-M / 2-L"
                        << "TIMER"
                        << "012";
    QTest::newRow("R3") << 3 << "Orsanti 3-S / 3-M / 3-L"
                        << "1-stage Counter"
                        << "345678";
    QTest::newRow("R4") << 4 << "Orsanti 4-S / 4-M / 4-L"
                        << "1-stage Counter"
                        << "012345678";
}

// A load starts from nothing of an earlier opening: no key protection, no file, no changes.
void TestEditorR23Window::loadByMachineType() {
    QFETCH(int, type);
    QFETCH(QString, panel1);
    QFETCH(QString, title);
    QFETCH(QString, offered);
    R23Fixture f;
    // Plants leftovers of an earlier opening: key protection on, unsaved changes, a named file,
    // mode 5, and button 11 pressed with its KP_ON image. The load must clear every one of them.
    shared().KeyProtection = 1;
    mainWindow().SettingsChanged = true;
    settingsFiles().FileHasName = true;
    r23().FuncMode_R23 = 5;
    mainWindow().setButtonImage(11, QStringLiteral("KP_ON"));
    mainWindow().setButtonPressed(11, true);
    mainWindow().setButtonVisible(12, true);
    // The device word is set before Show, because the load picks the machine type from it.
    settingsFiles().DeviceTypeId = deviceTypeWord(type);
    f.editor.Show();

    QCOMPARE(mainWindow().MachineType, qint16(type));
    QCOMPARE(f.env.status.text(1), panel1);
    QCOMPARE(f.editor.label(QStringLiteral("txtCH_A")).caption, title);
    // A mode of -1 means that no function mode has been chosen yet.
    QCOMPARE(r23().FuncMode_R23, qint16(-1));
    QCOMPARE(shared().KeyProtection, quint8(0));
    QVERIFY(!mainWindow().SettingsChanged);
    QVERIFY(!settingsFiles().FileHasName);
    QCOMPARE(f.editor.caption(), QStringLiteral("Unknown01.kmf"));
    QVERIFY(!f.editor.menuItem(QStringLiteral("mKP"))->checked);
    // After a load, buttons 4, 7, 9, 10 and 11 are visible and 12 is hidden. Button 11 is reset to
    // the unpressed KP_OFF look.
    for (int b : {4, 7, 9, 10, 11})
        QVERIFY(mainWindow().button(b).visible);
    QVERIFY(!mainWindow().button(12).visible);
    QVERIFY(!mainWindow().button(11).pressed);
    QCOMPARE(mainWindow().button(11).image, QStringLiteral("KP_OFF"));
    // Until a mode is chosen the R2 word lists show no entry, their bytes 0.
    if (type != 3) {
        // R3 has no R2 side, so these lists are checked only for types 2 and 4. Output mode holds
        // 10 entries but shows none (index -1), while timer range sits at index 0.
        QCOMPARE(f.p().cboOutputMode_A_R2.index(), -1);
        QCOMPARE(f.p().cboOutputMode_A_R2.count(), 10);
        QCOMPARE(f.p().cboTimerRange_A_R2.index(), 0);
    }

    // Showing the window does not offer the modes by itself; offerFunctionModesOf does that
    // afterwards, as New does.
    f.editor.offerFunctionModesOf(type);
    QString visible;
    // Builds a string of the visible items' numbers. R3, for example, yields "345678".
    for (int m = 0; m <= 8; ++m) {
        if (f.editor.menuItem(QStringLiteral("mFuncModeSelect_%1").arg(m))->visible)
            visible += QString::number(m);
    }
    QCOMPARE(visible, offered);
}

void TestEditorR23Window::loadOfUnknownType() {
    R23Fixture f;
    mainWindow().MachineType = 1;
    mainWindow().SettingsChanged = true;
    // This device word matches no machine type in the table. The load keeps the earlier
    // MachineType of 1 but still clears the changes and the mode.
    settingsFiles().DeviceTypeId = 0x070A;
    f.editor.Show();
    QCOMPARE(mainWindow().MachineType, qint16(1));
    QVERIFY(!mainWindow().SettingsChanged);
    QCOMPARE(r23().FuncMode_R23, qint16(-1));
    QVERIFY(mainWindow().button(7).visible);
}

// r2Side says which picture container is shown. channelB says whether tab B is available. pictureA
// and pictureB are the picture files requested, and focus is the control that receives focus.
// Modes 3 to 6 share the same picture A.
void TestEditorR23Window::functionModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("r2Side");
    QTest::addColumn<bool>("channelB");
    QTest::addColumn<QString>("pictureA");
    QTest::addColumn<QString>("pictureB"); // empty: none asked for
    QTest::addColumn<QString>("focus");
    QTest::newRow("0 Timer") << 0 << "TIMER" << true << false << "kxa/image_0_0_0_0.jpg"
                             << ""
                             << "cboTimerRange_A_R2";
    QTest::newRow("1 Twin Timer") << 1 << "TWIN TIMER" << true << false << "kxa/image_1_0_0_0.jpg"
                                  << ""
                                  << "cboTimerRangeOFF_B_R2";
    QTest::newRow("2 2-stage Timer") << 2 << "2-STAGE TIMER" << true << false << "kxa/image_2_0_0_0.jpg"
                                     << ""
                                     << "cboTimerRange_C_R2";
    QTest::newRow("3 1-stage Counter") << 3 << "1-STAGE COUNTER" << false << false << "kxb/image_0_0_0_1.jpg"
                                       << ""
                                       << "cboCountInputMode_1st_R3";
    QTest::newRow("4 2-stage Counter") << 4 << "2-STAGE COUNTER" << false << false << "kxb/image_0_0_0_1.jpg"
                                       << ""
                                       << "cboCountInputMode_2nd_R3";
    QTest::newRow("5 Total counter") << 5 << "TOTAL COUNTER" << false << true << "kxb/image_0_0_0_1.jpg"
                                     << "kxb/image_1_0_0_1.jpg"
                                     << "cboCountInputMode_1st_R3";
    QTest::newRow("6 Batch counter") << 6 << "BATCH COUNTER" << false << true << "kxb/image_0_0_0_1.jpg"
                                     << "kxb/image_2_0_0_1.jpg"
                                     << "cboCountInputMode_batch_R3";
    QTest::newRow("7 Dual Counter") << 7 << "DUAL COUNTER" << false << false << "kxb/image_3_0_0_1.jpg"
                                    << ""
                                    << "cboCountInputMode_batch_R3";
    QTest::newRow("8 Tachometer") << 8 << "TACHOMETER" << false << false << "kxb/image_4_0_0_1.jpg"
                                  << ""
                                  << "cboOutputMode_freq_R3";
}

// Each mode from a fresh R4 editor: container, title, check mark, tabs, pictures, focus.
void TestEditorR23Window::functionModes() {
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(bool, r2Side);
    QFETCH(bool, channelB);
    QFETCH(QString, pictureA);
    QFETCH(QString, pictureB);
    QFETCH(QString, focus);
    R23Fixture f;
    settingsFiles().DeviceTypeId = deviceTypeWord(4);
    f.editor.Show();
    QVERIFY(f.editor.selectFunctionMode(mode));

    QCOMPARE(r23().FuncMode_R23, qint16(mode));
    QCOMPARE(f.editor.label(QStringLiteral("txtCH_A")).caption, title);
    QCOMPARE(f.editor.picMode_R2(), r2Side);
    QCOMPARE(f.editor.picMode_R3(), !r2Side);
    for (int m = 0; m <= 8; ++m)
        QCOMPARE(f.editor.menuItem(QStringLiteral("mFuncModeSelect_%1").arg(m))->checked, m == mode);
    // On the R2 side, the panel whose index equals the mode is the only one visible.
    if (r2Side) {
        for (int panel = 0; panel < 3; ++panel)
            QCOMPARE(f.p().panelVisible(static_cast<R2Panel>(panel)), panel == mode);
    }
    QCOMPARE(f.editor.optPicEnabled(1), channelB);
    // A fresh mode always puts channel A in front with its _B image. Tab B shows _W when the mode
    // has channel B and _G when it does not.
    QCOMPARE(f.editor.ImageCH_A(), QStringLiteral("IMAGE_CHA_B"));
    QCOMPARE(f.editor.ImageCH_B(), channelB ? QStringLiteral("IMAGE_CHB_W") : QStringLiteral("IMAGE_CHB_G"));
    QCOMPARE(f.editor.optPicChosen(), 0);
    QCOMPARE(f.editor.frontPicture(), kImageOutputA);
    QCOMPARE(f.pictureA(), pictureA);
    QCOMPARE(f.pictureB(), pictureB);
    QCOMPARE(f.editor.focusControl(), focus);
    QVERIFY(!f.editor.selectFunctionMode(9));
}

// The current mode again: no reset, no picture, no focus request.
void TestEditorR23Window::sameModeAgainChangesNothing() {
    R23Fixture f;
    // After openNew(2) the current mode is 0, so clicking mode 0 again is the repeat case.
    f.openNew(2);
    writeDigits(f.p().lblSV1_C_R2, QStringLiteral("000001"));
    f.p().cboSGWidth_All_R2.setIndex(1);
    // The focus serial and the requested picture are captured here, so an unchanged serial later
    // proves no new focus request was made.
    const int serial = f.editor.focusSerial();
    const QString picture = f.editor.requestedPicture(kImageOutputA);
    f.editor.mFuncModeSelect_0_Click();
    QCOMPARE(f.p().lblSV1_C_R2.digits(), QStringLiteral("000001"));
    QCOMPARE(r2().InputSignalWidth_R2, quint8(1));
    QCOMPARE(f.editor.focusSerial(), serial);
    QCOMPARE(f.editor.requestedPicture(kImageOutputA), picture);
}

// On R4 a timer mode resets the R2 side only, a counter mode the R3 side only.
void TestEditorR23Window::r4KeepsTheOtherSide() {
    R23Fixture f;
    f.openNew(4);
    // In mode 0 the test sets an R2 key protection level and timer digits. Switching to counter
    // mode 5 must keep both.
    f.p().cboKP_All_R2.setIndex(2);
    writeDigits(f.p().lblTimerSetting_A_R2, QStringLiteral("000042"));
    f.editor.mFuncModeSelect_5_Click();
    f.editor.r3Panels.cboKP_Comm_R3.setIndex(3);
    QCOMPARE(r2().KeyProtectLevel_R2, quint8(2));
    QCOMPARE(f.p().lblTimerSetting_A_R2.digits(), QStringLiteral("000042"));
    QCOMPARE(f.editor.ImageCH_B(), QStringLiteral("IMAGE_CHB_W"));

    // Timer mode 1 keeps R3's level 3 but resets the R2 side to level 0 and digits "000000".
    // Channel B becomes unavailable again.
    f.editor.mFuncModeSelect_1_Click();
    QCOMPARE(r3().KeyProtectLevel_R3, quint8(3));
    QCOMPARE(r2().KeyProtectLevel_R2, quint8(0));
    QCOMPARE(f.p().lblTimerSetting_A_R2.digits(), QStringLiteral("000000"));
    QVERIFY(!f.editor.optPicEnabled(1));
    QCOMPARE(f.editor.ImageCH_B(), QStringLiteral("IMAGE_CHB_G"));

    // Counter mode 8 resets the R3 side in its turn, so its level drops from 3 to 0.
    f.editor.mFuncModeSelect_8_Click();
    QCOMPARE(r3().KeyProtectLevel_R3, quint8(0));
}

void TestEditorR23Window::channelTabs() {
    R23Fixture f;
    f.openNew(4);
    // No channel B in the Timer: the tab stays unavailable, channel A in front.
    f.editor.ImageCH_B_Click();
    QCOMPARE(f.editor.ImageCH_B(), QStringLiteral("IMAGE_CHB_G"));
    QCOMPARE(f.editor.frontPicture(), kImageOutputA);

    // Mode 6 has channel B, so the tab takes the click.
    f.editor.mFuncModeSelect_6_Click();
    f.editor.ImageCH_B_Click();
    QCOMPARE(f.editor.frontPicture(), kImageOutputB);
    QCOMPARE(f.editor.ImageCH_B(), QStringLiteral("IMAGE_CHB_B"));
    QCOMPARE(f.editor.ImageCH_A(), QStringLiteral("IMAGE_CHA_W"));
    f.editor.ImageCH_B_Click(); // twice: the same
    QCOMPARE(f.editor.optPicChosen(), 1);
    QCOMPARE(f.editor.ImageCH_A(), QStringLiteral("IMAGE_CHA_W"));
    f.editor.ImageCH_A_Click();
    QCOMPARE(f.editor.frontPicture(), kImageOutputA);
    QCOMPARE(f.editor.ImageCH_A(), QStringLiteral("IMAGE_CHA_B"));
    QCOMPARE(f.editor.ImageCH_B(), QStringLiteral("IMAGE_CHB_W"));

    // Channel B in front, then a mode without it: channel A in front, B unavailable.
    f.editor.ImageCH_B_Click();
    f.editor.mFuncModeSelect_7_Click();
    QCOMPARE(f.editor.frontPicture(), kImageOutputA);
    QCOMPARE(f.editor.ImageCH_A(), QStringLiteral("IMAGE_CHA_B"));
    QCOMPARE(f.editor.ImageCH_B(), QStringLiteral("IMAGE_CHB_G"));
}

// A plain toggle of flag, check mark and toolbar button; it marks nothing changed.
void TestEditorR23Window::keyProtectionToggle() {
    R23Fixture f;
    f.openNew(3);
    f.editor.mKP_Click();
    QCOMPARE(shared().KeyProtection, quint8(1));
    QVERIFY(f.editor.menuItem(QStringLiteral("mKP"))->checked);
    QCOMPARE(mainWindow().button(11).image, QStringLiteral("KP_ON"));
    QVERIFY(mainWindow().button(11).pressed);
    f.editor.mKP_Click();
    QCOMPARE(shared().KeyProtection, quint8(0));
    QVERIFY(!f.editor.menuItem(QStringLiteral("mKP"))->checked);
    QCOMPARE(mainWindow().button(11).image, QStringLiteral("KP_OFF"));
    QVERIFY(!mainWindow().button(11).pressed);
    QVERIFY(!mainWindow().SettingsChanged);
    // The toggle left SettingsChanged false, so the close asks nothing and succeeds.
    QVERIFY(f.editor.UnloadWindow());
    QVERIFY(f.env.messages.shown.isEmpty());
}

void TestEditorR23Window::closeQuestion_data() {
    // The answer is stored as an int holding a MsgAnswer. The calls column is the fixture's
    // recorded file steps joined with '|'. The build and write columns are the results the fixture
    // returns, and a nonzero value fails that step.
    QTest::addColumn<int>("answer"); // MsgAnswer
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<int>("build");      // the builder's result
    QTest::addColumn<int>("write");      // the writer's result
    QTest::addColumn<bool>("cancelled"); // Save As cancelled
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("calls");
    QTest::addColumn<QString>("boxes"); // texts after the question
    const QString saved = QStringLiteral("File is save completed!");
    const QString failed = QStringLiteral("Failed to save the file!");
    const int yes = int(MsgAnswer::Yes);
    QTest::newRow("No") << int(MsgAnswer::No) << true << 0 << 0 << false << true << ""
                        << "";
    QTest::newRow("Cancel") << int(MsgAnswer::Cancel) << true << 0 << 0 << false << false << ""
                            << "";
    QTest::newRow("Yes, named file") << yes << true << 0 << 0 << false << true << "build R2|write /s/a.kmf"
                                     << saved;
    // Without a file name, Yes goes through Save As, and the write result then applies to that
    // path, as the bad-name row shows.
    QTest::newRow("Yes, no file") << yes << false << 0 << 0 << false << true << "build R2|save as" << saved;
    QTest::newRow("Yes, Save As cancelled") << yes << false << 0 << 0 << true << false << "build R2|save as"
                                            << "";
    QTest::newRow("Yes, write fails")
        << yes << true << 0 << 15 << false << false << "build R2|write /s/a.kmf" << failed;
    QTest::newRow("Yes, bad name") << yes << false << 0 << 16 << false << false << "build R2|save as"
                                   << failed;
    // A failed build stops before any write or Save As and ends with a message titled "Error".
    QTest::newRow("Yes, build fails") << yes << true << 15 << 0 << false << false << "build R2" << failed;
}

void TestEditorR23Window::closeQuestion() {
    QFETCH(int, answer);
    QFETCH(bool, hasFile);
    QFETCH(int, build);
    QFETCH(int, write);
    QFETCH(bool, cancelled);
    QFETCH(bool, closes);
    QFETCH(QString, calls);
    QFETCH(QString, boxes);
    R23Fixture f;
    f.openNew(2);
    // Choosing mode 1 and then changing a list marks the settings as changed, so the close must
    // ask.
    f.editor.mFuncModeSelect_1_Click();
    f.p().cboTimerDirection_B_R2.setIndex(1);
    QVERIFY(mainWindow().SettingsChanged);
    settingsFiles().FileHasName = hasFile;
    // The file name is always set, but the fixture writes to it only when hasFile is true.
    settingsFiles().CurrentFile = QStringLiteral("/s/a.kmf");
    f.buildResult = quint16(build);
    f.writeResult = quint16(write);
    f.saveAsCancels = cancelled;
    f.env.messages.answers = {static_cast<MsgAnswer>(answer)};

    QCOMPARE(f.editor.UnloadWindow(), closes);
    QCOMPARE(f.editor.UnloadCancelled, !closes);
    QCOMPARE(f.editor.isLoaded(), !closes);
    // The first message is always the question. Any others come from the save that follows it.
    const ShownMessage& q = f.env.messages.shown.first();
    QCOMPARE(q.title, QStringLiteral("Save"));
    QCOMPARE(q.text, QStringLiteral("The settings have changed, do you want to save them ?"));
    QCOMPARE(q.icon, MsgIcon::Question);
    QCOMPARE(q.buttons, MsgButtons::YesNoCancel);
    QCOMPARE(f.fileCalls.join(QLatin1Char('|')), calls);
    QStringList after;
    for (qsizetype i = 1; i < f.env.messages.shown.size(); ++i)
        after << f.env.messages.shown[i].text;
    QCOMPARE(after.join(QLatin1Char('|')), boxes);
    // A build failure ends with "Error". Otherwise, any message after the question is titled
    // "Save", whether the save worked or failed.
    if (build != 0)
        QCOMPARE(f.env.messages.shown.last().title, QStringLiteral("Error"));
    else if (!boxes.isEmpty())
        QCOMPARE(f.env.messages.shown.last().title, QStringLiteral("Save"));
    // A refused close asks again next time.
    if (!closes) {
        // The refused close left the change flag set, so the next close asks again, and No now
        // lets it close.
        f.env.messages.answers = {MsgAnswer::No};
        QVERIFY(f.editor.UnloadWindow());
    }
}

// Exiting from the monitor window does not drop unsaved edits silently.
void TestEditorR23Window::exitFromMonitorStillAsks() {
    R23Fixture f;
    f.openNew(3);
    f.editor.r3Panels.cboKP_Comm_R3.setIndex(1);
    // ExitingFromMonitor is set, yet queryExit still asks, and on Cancel it refuses with exactly
    // one message shown.
    mainWindow().ExitingFromMonitor = true;
    f.env.messages.answers = {MsgAnswer::Cancel};
    QVERIFY(!f.editor.queryExit());
    QCOMPARE(f.env.messages.shown.size(), 1);
}

// The window finds each menu item by its name and runs its command: no two items share a name,
// and every item with a caption does something.
void TestEditorR23Window::everyMenuItemIsNamedAndRuns() {
    R23Fixture f;
    // menuTableFaults returns one line per fault, and the lines are joined into the failure
    // message.
    const QStringList faults = menuTableFaults(f.editor);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// An editor without its file steps, jobs or monitor says so by name, and stops once they are in.
void TestEditorR23Window::wiringNamesMissingHosts() {
    TestEnv env;
    // A bare editor outside the fixture has none of the three hosts, and checkWiring reports each
    // one by name.
    frmModeSetting_R3 editor;
    WiringCheck bare;
    editor.checkWiring(bare);
    QCOMPARE(bare.missing(), (QStringList{"frmModeSetting_R3.saveHost", "frmModeSetting_R3.transferHost",
                                          "frmModeSetting_R3.monitorHost"}));
    R23Fixture f; // its editor has the fixture's file steps
    R23Fixture::Jobs jobs([] {}, [] {});
    f.editor.setTransferHost(jobs);
    // A local do-nothing monitor is enough, because only the presence of the host is checked.
    struct Monitor final : EditorMonitorHost {
        void showMonitor() override {}
    } monitor;
    f.editor.setMonitorHost(monitor);
    WiringCheck wired;
    f.editor.checkWiring(wired);
    QVERIFY(wired.missing().isEmpty());
}

// A load of an unknown type leaves no function mode: nothing may be written or sent.
void TestEditorR23Window::noFunctionModeRefusesSaveAndJobs() {
    R23Fixture f;
    settingsFiles().DeviceTypeId = 0x070A;
    f.editor.Show();
    int jobs = 0;
    // Both job callbacks count, so a job started by any of the five commands shows up in jobs.
    R23Fixture::Jobs transfer([&jobs] { ++jobs; }, [&jobs] { ++jobs; });
    f.editor.setTransferHost(transfer);
    f.editor.mSaveSetting_Click();
    f.editor.mSaveAs_Click();
    f.editor.mDownload_Click();
    f.editor.mCompare_Click();
    f.editor.ImageDownload_Click();
    QCOMPARE(jobs, 0);
    QVERIFY(f.fileCalls.isEmpty());
    // Each of the five refused commands shows exactly one message, titled as listed, in the order
    // the commands ran.
    QCOMPARE(f.env.messages.shown.size(), 5);
    QStringList titles;
    for (const ShownMessage& m : f.env.messages.shown)
        titles << m.title;
    QCOMPARE(titles.join(QLatin1Char(',')), QStringLiteral("Save,Save,Download,Compare,Download"));
    // Once a mode is chosen, Download runs its job.
    f.editor.selectFunctionMode(0); // any mode will do: the editor knows no type
    f.editor.mDownload_Click();
    QCOMPARE(jobs, 1);
}

// R2 layout in modes 0 to 2, R3 layout in 3 to 8, also for R4; Save As asks even with a file.
void TestEditorR23Window::saveChoosesLayoutByMode() {
    R23Fixture f;
    f.openNew(4);
    settingsFiles().FileHasName = true;
    settingsFiles().CurrentFile = QStringLiteral("/s/b.kmf");
    mainWindow().SettingsChanged = true;
    // openNew(4) leaves mode 0, so Save builds the R2 layout and writes the named file, then
    // clears the change flag and reports in status panel 4.
    f.editor.mSaveSetting_Click();
    QVERIFY(!mainWindow().SettingsChanged);
    QCOMPARE(f.env.status.text(4), QStringLiteral("File is save completed!"));
    // Mode 5 is a counter mode, so Save As builds the R3 layout and asks for a name even though a
    // file is named.
    f.editor.mFuncModeSelect_5_Click();
    f.editor.mSaveAs_Click();
    QCOMPARE(f.fileCalls.join(QLatin1Char('|')), QStringLiteral("build R2|write /s/b.kmf|build R3|save as"));
    // A cancelled Save As says nothing and changes no flag.
    f.saveAsCancels = true;
    mainWindow().SettingsChanged = true;
    const qsizetype boxes = f.env.messages.shown.size();
    f.editor.mSaveAs_Click();
    QCOMPARE(f.env.messages.shown.size(), boxes);
    QVERIFY(mainWindow().SettingsChanged);
}

// The pressed look lasts for the whole job, and the ready look comes back afterwards.
void TestEditorR23Window::downloadPictureButton() {
    R23Fixture f;
    f.openNew(2);
    QString during;
    // The job callback reads the button image while the job runs, which captures the pressed look.
    R23Fixture::Jobs transfer([&] { during = f.editor.ImageDownload(); }, [] {});
    f.editor.setTransferHost(transfer);
    f.editor.ImageDownload_Click();
    QCOMPARE(during, QStringLiteral("IMAGE_DOWNLOAD_D"));
    QCOMPARE(f.editor.ImageDownload(), QStringLiteral("IMAGE_DOWNLOAD_E"));
    QVERIFY(!f.editor.imageDownloadBorder());
    // While the window is locked the button starts nothing.
    during.clear();
    // With every control disabled, a click on the button reaches no job.
    f.editor.setAllControlsEnabled(false);
    f.editor.ImageDownload_Click();
    QVERIFY(during.isEmpty());
}

void TestEditorR23Window::unloadClearsTraces() {
    R23Fixture f;
    f.openNew(4);
    // Status panel 4 gets text first, so an empty panel afterwards proves the unload cleared it.
    f.env.status.setText(4, QStringLiteral("x"));
    QVERIFY(f.editor.UnloadWindow());
    QCOMPARE(f.env.status.text(1), QString());
    QCOMPARE(f.env.status.text(4), QString());
    // Unloading hides the editor's buttons 4, 7, 9, 10 and 11 and leaves buttons 2, 3 and 6
    // visible.
    for (int b : {4, 7, 9, 10, 11})
        QVERIFY(!mainWindow().button(b).visible);
    for (int b : {2, 3, 6})
        QVERIFY(mainWindow().button(b).visible);
}

// Until a monitor window exists, Monitor shows the editor again at once, settings kept.
void TestEditorR23Window::monitorWithoutMonitorWindow() {
    R23Fixture f;
    f.openNew(2);
    f.p().cboKP_All_R2.setIndex(3);
    // Status panel 1 is emptied, so its restored text proves the editor was shown again.
    f.env.status.setText(1, QString());
    f.editor.mMonitoring_Click();
    QVERIFY(f.editor.isVisible());
    QCOMPARE(r2().KeyProtectLevel_R2, quint8(3));
    QCOMPARE(f.env.status.text(1), QStringLiteral("Orsanti 2-S / 2-M / 2-L"));
    QVERIFY(mainWindow().SettingsChanged);
}

// After a job unlocked everything, the refresh puts channel B's availability back by the mode; a
// kind outside 1 to 3 changes nothing.
void TestEditorR23Window::refreshAfterJobByKind() {
    R23Fixture f;
    f.openNew(4);
    // Mode 3 has no channel B, but enabling every control turns tab B on as well, and this refresh
    // must undo that.
    f.editor.mFuncModeSelect_3_Click();
    f.editor.setAllControlsEnabled(false);
    f.editor.setAllControlsEnabled(true);
    QVERIFY(f.editor.optPicEnabled(1));
    // Kind 4 lies outside 1 to 3, so the refresh leaves tab B as the enabling left it. Kind 3
    // applies the mode's rule and turns it off.
    f.editor.RefreshModeSettingForm_R23(4);
    QVERIFY(f.editor.optPicEnabled(1));
    f.editor.RefreshModeSettingForm_R23(3);
    QVERIFY(!f.editor.optPicEnabled(1));
    QCOMPARE(f.editor.ImageCH_B(), QStringLiteral("IMAGE_CHB_G"));

    f.editor.mFuncModeSelect_5_Click();
    f.editor.setAllControlsEnabled(false);
    f.editor.setAllControlsEnabled(true);
    // Mode 5 has channel B, so refresh kind 2 keeps the tab on with its _W image.
    f.editor.RefreshModeSettingForm_R23(2);
    QVERIFY(f.editor.optPicEnabled(1));
    QCOMPARE(f.editor.ImageCH_B(), QStringLiteral("IMAGE_CHB_W"));
    // None of the mode choices, enabling or refreshes above leaves the settings marked changed.
    QVERIFY(!mainWindow().SettingsChanged);
}

// Runs without a GUI application, since these tests create no widgets.
QTEST_GUILESS_MAIN(TestEditorR23Window)
#include "tst_editor_r23_window.moc"
