// The R1 editor's presentation model without widgets: the state after New, the function modes,
// each panel's handlers, the counter-pair kinds, key protection and power saving, locking.
#include "EditorFixture.h"

#include "files/SaveFile_All.h"
#include "link/WindowLocking.h"
#include "model/Declare_All.h"

using namespace kelmora;
using namespace kelmora::test;

namespace {

// Cells 0..6 enabled, as a string of '1' and '0'.
QString enabledMask(const DigitLabelGroup& g) {
    // Builds one character per cell 0..6. For example "0000001" means that only cell 6, the point
    // cell, takes clicks.
    QString mask;
    for (int cell = 0; cell < 7; ++cell)
        mask += g.isEnabled(cell) ? QLatin1Char('1') : QLatin1Char('0');
    return mask;
}

// kNames is indexed by the R1Panel value, so its order must follow the enum's. The loop reads
// kR1Panels entries from an array of nine names.
QStringList visiblePanels(const frmModeSetting_R1& e) {
    static const char* const kNames[] = {"picST_A", "picDC_A", "picDT_A", "picDF_A", "picSC_B",
                                         "picSF_B", "picDC_B", "picDT_B", "picDF_B"};
    QStringList names;
    for (int p = 0; p < kR1Panels; ++p) {
        if (e.panelVisible(static_cast<R1Panel>(p)))
            names << QString::fromLatin1(kNames[p]);
    }
    return names;
}

// Returns the function modes whose menu item shows a check mark. After a mode command exactly one
// mode is expected here.
QList<int> checkedModes(const frmModeSetting_R1& e) {
    QList<int> modes;
    for (int m = 0; m < 7; ++m) {
        if (e.menuItem(QStringLiteral("mFuncModeSelect_%1").arg(m))->checked)
            modes << m;
    }
    return modes;
}

// Every settings byte that mirrors a list, by name.
QList<QPair<const char*, quint8>> listBytes() {
    // The values are copied when the list is built, so it must be called after the action whose
    // effect is being checked.
    const R1Settings& s = r1();
    return {{"InputSignalWidth", s.InputSignalWidth_R1}, {"InputMethod", s.InputMethod_R1},
            {"TimeRange_A", s.TimeRange_A_R1},           {"TimeDirection_A", s.TimeDirection_A_R1},
            {"OutputMode_A", s.OutputMode_A_R1},         {"InputMode_B", s.InputMode_B_R1},
            {"DecimalPoint_B", s.DecimalPoint_B_R1},     {"CountingSpeed_B", s.CountingSpeed_B_R1},
            {"OutputMode_B", s.OutputMode_B_R1},         {"Averaging_BF", s.Averaging_BF_R1},
            {"DecimalPoint_BF", s.DecimalPoint_BF_R1},   {"CountingSpeed_BF", s.CountingSpeed_BF_R1},
            {"OutputMode_BF", s.OutputMode_BF_R1},       {"OutputMode_DT1", s.OutputMode_DT1_R1},
            {"OutputMode_DT2", s.OutputMode_DT2_R1},     {"OutputMode_DC1", s.OutputMode_DC1_R1},
            {"InputMode_DC2", s.InputMode_DC2_R1},       {"CountingSpeed_DC2", s.CountingSpeed_DC2_R1},
            {"OutputMode_DC2", s.OutputMode_DC2_R1},     {"OutputMode_DF1", s.OutputMode_DF1_R1},
            {"Averaging_DF2", s.Averaging_DF2_R1},       {"CountingSpeed_DF2", s.CountingSpeed_DF2_R1},
            {"OutputMode_DF2", s.OutputMode_DF2_R1}};
}

} // namespace

// Drives the editor through its handlers and menu commands with no widgets, then checks the
// settings bytes, the visible panels, the digit groups, the requested pictures and the main
// window's toolbar.
class TestEditorR1Model : public QObject {
    Q_OBJECT
private slots:
    void stateAfterNew();
    void groupsAfterNew_data();
    void groupsAfterNew();
    void functionModes_data();
    void functionModes();
    void modeChangeKeepsValues();
    void modeCommandAgainRepeatsItself();
    void secondModeCommandWaitsForTheFirst();
    void handlerMarksChangedOnlyWhenTheByteDiffers();
    void timerOutputTime_data();
    void timerOutputTime();
    void timeRangeMovesThePointOnly();
    void counterOutputTimeAndPicture_data();
    void counterOutputTimeAndPicture();
    void decimalPointHandlers_data();
    void decimalPointHandlers();
    void tachometerPanel();
    void twoStageTimer();
    void tachometerPair();
    void batchNumbering_data();
    void batchNumbering();
    void counterPairKinds();
    void secondCounterOutputTime_data();
    void secondCounterOutputTime();
    void digitMouseRule_data();
    void digitMouseRule();
    void keyProtectionAndPowerSaving();
    void commonInputs();
    void lockAndRefreshStates();
    void missingPictureKeepsThePrevious();
};

// New: load, show, function mode 0. Whatever the bytes held before, the editor starts from its
// defaults; the counter-pair kind is the one thing the load leaves as it was.
void TestEditorR1Model::stateAfterNew() {
    // Non-default values are put into the bytes, the key-protection flag, the file-name flag and
    // toolbar button 11 before Show, to prove that New overwrites each of them.
    EditorFixture f;
    R1Settings& s = r1();
    s.OutputMode_B_R1 = 9;
    s.DecimalPoint_BF_R1 = 3;
    s.DualCounterKind_R1 = 2;
    s.DualKind_R1 = 2;
    s.FuncGroup_R1 = 1;
    shared().KeyProtection = 1;
    settingsFiles().FileHasName = true;
    f.mdi.setButtonImage(11, QStringLiteral("KP_ON"));
    f.mdi.setButtonPressed(11, true);

    f.editor.Show();
    f.editor.mFuncModeSelect_0_Click();

    // Every byte that mirrors a list must be 0 after New. On failure the byte's name is reported.
    for (const auto& [name, value] : listBytes())
        QVERIFY2(value == 0, name);
    QCOMPARE(s.FuncGroup_R1, quint8(0));
    QCOMPARE(s.ChannelBKind_R1, quint8(0));
    QCOMPARE(s.DualKind_R1, quint8(0));
    // The one byte New leaves as it found it. It is set to 2 above and is still 2.
    QCOMPARE(s.DualCounterKind_R1, quint8(2));
    QCOMPARE(shared().KeyProtection, quint8(0));
    QCOMPARE(s.PowerSaving_R1, quint8(0));
    QVERIFY(!f.mdi.SettingsChanged);
    QVERIFY(!settingsFiles().FileHasName);
    QCOMPARE(f.mdi.MachineType, qint16(1));
    QVERIFY(frmModeSetting_R1::instance() == &f.editor);
    // With the file-name flag cleared, the caption is the default file name.
    QCOMPARE(f.editor.caption(), QStringLiteral("Unknown01.kmf"));

    // Buttons 4, 7, 9, 10, 11 and 12 must be visible. Buttons 11 and 12 must also be unpressed and
    // showing their OFF images, whatever state they had before Show.
    for (int button : {4, 7, 9, 10, 11, 12})
        QVERIFY2(f.mdi.button(button).visible, qPrintable(QString::number(button)));
    QVERIFY(!f.mdi.button(11).pressed);
    QVERIFY(!f.mdi.button(12).pressed);
    QCOMPARE(f.mdi.button(11).image, QStringLiteral("KP_OFF"));
    QCOMPARE(f.mdi.button(12).image, QStringLiteral("PS_OFF"));
    QVERIFY(!f.editor.menuItem(QStringLiteral("mKP"))->checked);
    QVERIFY(!f.editor.menuItem(QStringLiteral("mPowerSaving"))->checked);
    QVERIFY(!f.editor.label(QStringLiteral("lblPSCaution")).visible);
    // Status bar panel 1 names the device family once New has run.
    QCOMPARE(f.env.status.text(1), QStringLiteral("Orsanti 1-S / 1-M / 1-L"));

    // Every list shows its first entry.
    for (const QString& name : frmModeSetting_R1::dropDownNames())
        QVERIFY2(f.editor.dropDown(name)->index() == 0, qPrintable(name));
    QCOMPARE(f.editor.cboCountModeA.text(), QStringLiteral("0.01 ~ 9999.99 Sec"));
    QCOMPARE(f.editor.cboOutputModeA.text(), QStringLiteral("0 : Signal ON delay 1"));
    QCOMPARE(f.editor.cboSampleAvgB_F.text(), QStringLiteral("OFF"));
    QCOMPARE(f.pictureA(), QStringLiteral("Output_ST/image_Ind_Timer_Out_0_0.jpg"));
    QCOMPARE(f.pictureB(), QStringLiteral("Output_SC/image_Ind_Counter_Out_0_0_0.jpg"));
}

// Each row gives a group's text, its mask of enabled cells 0..6, and whether the point is bold.
// For example, a set value "0999999" with mask "1111110" and no bold point has no decimals.
void TestEditorR1Model::groupsAfterNew_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("enabled"); // cells 0..6
    QTest::addColumn<bool>("bold");
    QTest::newRow("timer A set value") << "lblTimerSettingA"
                                       << "9999.99"
                                       << "1111111" << true;
    QTest::newRow("timer A output time, mode 0") << "lblHoldTimeA"
                                                 << "9999.99"
                                                 << "0000001" << true;
    QTest::newRow("counter B set value") << "lblCounterSettingB"
                                         << "0999999"
                                         << "1111110" << false;
    QTest::newRow("counter B prescale") << "lblMagnificationB"
                                        << "001.000"
                                        << "0111111" << true;
    QTest::newRow("counter B output time, N-1") << "lblHoldCounterB"
                                                << "9999.99"
                                                << "0000001" << true;
    QTest::newRow("tacho B set value") << "lblCounterSettingB_F"
                                       << "0999999"
                                       << "1111110" << false;
    QTest::newRow("tacho B prescale") << "lblMagnificationB_F"
                                      << "001.000"
                                      << "0111111" << true;
    QTest::newRow("tacho B startup time") << "lblHoldCounterB_F"
                                          << "0000.00"
                                          << "1111111" << true;
    QTest::newRow("stage 1 set value") << "lblTimerSetting_T_Dual_0"
                                       << "0999999"
                                       << "1111110" << false;
    QTest::newRow("stage 1 output time") << "lblHoldTime_T_Dual_0"
                                         << "9999.99"
                                         << "0000001" << true;
    QTest::newRow("stage 2 set value") << "lblTimerSetting_T_Dual_1"
                                       << "0999999"
                                       << "1111110" << false;
    QTest::newRow("stage 2 output time") << "lblHoldTime_T_Dual_1"
                                         << "9999.99"
                                         << "0000001" << true;
    QTest::newRow("first counter set value") << "lblCounterSetting_C_Dual_0"
                                             << "0999999"
                                             << "1111110" << false;
    QTest::newRow("first counter output time") << "lblHoldCounter_C_Dual_0"
                                               << "9999.99"
                                               << "0000001" << true;
    QTest::newRow("second counter set value") << "lblCounterSetting_C_Dual_1"
                                              << "0999999"
                                              << "1111110" << false;
    QTest::newRow("second counter output time") << "lblHoldCounter_C_Dual_1"
                                                << "9999.99"
                                                << "0000001" << true;
    QTest::newRow("tacho pair set value A") << "lblCounterSettingA_Dual_F"
                                            << "0999999"
                                            << "1111110" << false;
    QTest::newRow("tacho pair set value B") << "lblCounterSettingB_Dual_F"
                                            << "0999999"
                                            << "1111110" << false;
    QTest::newRow("tacho pair startup time") << "lblHoldCounterB_Dual_F"
                                             << "0000.00"
                                             << "1111111" << true;
}

// The digit groups as the resets leave them: output times greyed by their first output mode but
// with an enabled point, prescale values with their first digit greyed.
void TestEditorR1Model::groupsAfterNew() {
    // Each digit group is fetched by name, and the test stops if the name is unknown.
    QFETCH(QString, group);
    QFETCH(QString, shown);
    QFETCH(QString, enabled);
    QFETCH(bool, bold);
    EditorFixture f;
    f.openNew();
    const DigitLabelGroup* g = f.editor.digitGroup(group);
    QVERIFY(g);
    QCOMPARE(g->displayText(), shown);
    QCOMPARE(enabledMask(*g), enabled);
    QCOMPARE(g->pointBold(), bold);
}

// "selectors" joins four bytes in order: FuncGroup, ChannelBKind, DualKind, DualCounterKind. For
// mode 3, "1011" means FuncGroup 1, ChannelBKind 0, DualKind 1, DualCounterKind 1. An empty
// pictureB means the B picture request must stay as it was.
void TestEditorR1Model::functionModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("panels");
    QTest::addColumn<QString>("titles");
    QTest::addColumn<QString>("selectors");    // FuncGroup, ChannelBKind, DualKind, DualCounterKind
    QTest::addColumn<bool>("channelCommands"); // Download A, Download B
    QTest::addColumn<bool>("tabB");
    QTest::addColumn<QString>("imageCHB");
    QTest::addColumn<bool>("firstCounterRows");
    QTest::addColumn<QString>("pictureA");
    QTest::addColumn<QString>("pictureB");
    QTest::addColumn<QString>("focus");
    // From mode 6 (dual kind 2, counter-pair kind 0), so every byte a mode leaves alone shows.
    QTest::newRow("0 timer + counter")
        << 0 << QStringList{"picST_A", "picSC_B"} << "TIMER|1-stage Counter"
        << "0020" << true << true << "IMAGE_CHB_W" << false << "Output_ST/image_Ind_Timer_Out_0_0.jpg"
        << "Output_SC/image_Ind_Counter_Out_0_0_0.jpg"
        << "cboCountModeA";
    QTest::newRow("1 timer + tachometer")
        << 1 << QStringList{"picST_A", "picSF_B"} << "TIMER|TACHOMETER"
        << "0120" << true << true << "IMAGE_CHB_W" << false << "Output_ST/image_Ind_Timer_Out_0_0.jpg"
        << "Output_SF/image_Ind_Freq_Out_0_0.jpg"
        << "cboCountModeA";
    QTest::newRow("2 total counter") << 2 << QStringList{"picDC_A", "picDC_B"}
                                     << "Total counter|1-stage Counter"
                                     << "1010" << false << false << "IMAGE_CHB_G" << false
                                     << "Output_DC/image_Dual_Counter_Out_0_0_0_0_0.jpg"
                                     << ""
                                     << "cboOutputMode_C_Dual_0";
    QTest::newRow("3 batch counter") << 3 << QStringList{"picDC_A", "picDC_B"}
                                     << "Batch counter|1-stage Counter"
                                     << "1011" << false << false << "IMAGE_CHB_G" << false
                                     << "Output_DC/image_Dual_Counter_Out_1_0_0_4_0.jpg"
                                     << ""
                                     << "cboOutputMode_C_Dual_0";
    QTest::newRow("4 two counters") << 4 << QStringList{"picDC_A", "picDC_B"}
                                    << "1-stage Counter|1-stage Counter"
                                    << "1012" << false << true << "IMAGE_CHB_W" << true
                                    << "Output_SC/image_Ind_Counter_Out_1_0_0.jpg"
                                    << "Output_SC/image_Ind_Counter_Out_0_0_0.jpg"
                                    << "cboOutputMode_C_Dual_0";
    QTest::newRow("5 2-stage timer") << 5 << QStringList{"picDT_A", "picDT_B"}
                                     << "2-stage Timer|2-stage Timer"
                                     << "1000" << false << false << "IMAGE_CHB_G" << false
                                     << "Output_DT/image_Dual_Timer_Out_0_0_0.jpg"
                                     << ""
                                     << "cboOutputMode_T_Dual_0";
    QTest::newRow("6 tachometer pair")
        << 6 << QStringList{"picDF_A", "picDF_B"} << "TACHOMETER|TACHOMETER"
        << "1020" << false << false << "IMAGE_CHB_G" << false << "Output_DF/image_Dual_Freq_Out_0_0_0.jpg"
        << ""
        << "cboOutputModeA_Dual_F";
}

// The setup checks that tab B can't be chosen in mode 6. It then brings B to the front in mode 0,
// returns to mode 6 with the counter-pair kind forced to 0, and records the B picture. Whatever
// mode runs next must bring tab A and picture A back to the front.
void TestEditorR1Model::functionModes() {
    QFETCH(int, mode);
    QFETCH(QStringList, panels);
    QFETCH(QString, titles);
    QFETCH(QString, selectors);
    QFETCH(bool, channelCommands);
    QFETCH(bool, tabB);
    QFETCH(QString, imageCHB);
    QFETCH(bool, firstCounterRows);
    QFETCH(QString, pictureA);
    QFETCH(QString, pictureB);
    QFETCH(QString, focus);
    EditorFixture f;
    f.openNew();
    f.editor.mFuncModeSelect_6_Click();
    f.editor.optPic_Select(1); // not selectable in mode 6: the A tab stays
    QCOMPARE(f.editor.selectedTab(), 0);
    f.editor.mFuncModeSelect_0_Click();
    f.editor.optPic_Select(1);
    QCOMPARE(f.editor.frontPicture(), kImage_Output_B);
    f.editor.mFuncModeSelect_6_Click();
    r1().DualCounterKind_R1 = 0;
    const QString pictureBBefore = f.editor.requestedPicture(kImage_Output_B);
    // Cleared so that only the mode command under test can set the changed flag.
    f.mdi.SettingsChanged = false;

    QVERIFY(f.editor.selectFunctionMode(mode));

    const R1Settings& s = r1();
    QCOMPARE(visiblePanels(f.editor), panels);
    QCOMPARE(f.editor.label(QStringLiteral("txtCH_A")).caption + QLatin1Char('|') +
                 f.editor.label(QStringLiteral("txtCH_B")).caption,
             titles);
    QCOMPARE(QStringLiteral("%1%2%3%4")
                 .arg(s.FuncGroup_R1)
                 .arg(s.ChannelBKind_R1)
                 .arg(s.DualKind_R1)
                 .arg(s.DualCounterKind_R1),
             selectors);
    // The function mode derived from the bytes must be the mode that was selected.
    QCOMPARE(R1FunctionMode(s), mode);
    QCOMPARE(checkedModes(f.editor), QList<int>{mode});
    QCOMPARE(f.editor.menuItem(QStringLiteral("mDownload_A"))->enabled, channelCommands);
    QCOMPARE(f.editor.menuItem(QStringLiteral("mDownload_B"))->enabled, channelCommands);
    QVERIFY(f.editor.menuItem(QStringLiteral("mDownload"))->enabled);
    QCOMPARE(f.editor.tabEnabled(1), tabB);
    QCOMPARE(f.editor.ImageCH_B(), imageCHB);
    QCOMPARE(f.editor.selectedTab(), 0);
    QCOMPARE(f.editor.frontPicture(), kImage_Output_A);
    QCOMPARE(f.editor.label(QStringLiteral("lblCountInputMode_C_Dual_0")).visible, firstCounterRows);
    QCOMPARE(f.editor.cboMaxFreq_C_Dual_0.visible(), firstCounterRows);
    QCOMPARE(f.pictureA(), pictureA);
    if (pictureB.isEmpty())
        QCOMPARE(f.editor.requestedPicture(kImage_Output_B), pictureBBefore);
    else
        QCOMPARE(f.pictureB(), pictureB);
    // Each mode gives focus to the first list of its A panel.
    QCOMPARE(f.editor.focusControl(), focus);
    // A mode alone is no unsaved change; only the batch kind's first output number (4) differs
    // from the byte it replaces.
    QCOMPARE(f.mdi.SettingsChanged, mode == 3);
    // Modes outside 0..6 are refused and leave the check marks as they were.
    QVERIFY(!f.editor.selectFunctionMode(7));
    QVERIFY(!f.editor.selectFunctionMode(-1));
    QCOMPARE(checkedModes(f.editor), QList<int>{mode});
}

// Values chosen in panels that a mode hides stay in the controls and bytes, and show again when
// the mode comes back.
void TestEditorR1Model::modeChangeKeepsValues() {
    EditorFixture f;
    f.openNew();
    f.editor.cboCountModeA.setIndex(2);
    // lblMouseUp takes a group, a cell and a mouse button. Button 1 counts up and wraps 9 to 0.
    // Button 2 counts down.
    f.editor.lblMouseUp(f.editor.lblTimerSettingA, 0, 1); // 9 -> 0
    f.editor.cboOutputModeB.setIndex(10);
    f.editor.mFuncModeSelect_5_Click();
    f.editor.cboOutputMode_T_Dual_1.setIndex(1);
    f.editor.lblMouseUp(f.editor.lblTimerSetting_T_Dual_1, 5, 2); // 9 -> 8
    f.editor.mFuncModeSelect_0_Click();

    QCOMPARE(f.editor.cboCountModeA.index(), 2);
    QCOMPARE(f.editor.lblTimerSettingA.displayText(), QStringLiteral("0099999"));
    QCOMPARE(f.editor.cboOutputModeB.index(), 10);
    QCOMPARE(r1().OutputMode_B_R1, quint8(10));
    // The stage-2 output byte keeps the 1 chosen in mode 5 while mode 0 is in force.
    QCOMPARE(r1().OutputMode_DT2_R1, quint8(1)); // kept while not in force
    f.editor.mFuncModeSelect_5_Click();
    QCOMPARE(f.editor.cboOutputMode_T_Dual_1.index(), 1);
    QCOMPARE(f.editor.lblTimerSetting_T_Dual_1.displayText(), QStringLiteral("0999998"));

    // A mode after mode 6 leaves the dual kind for the files to ignore.
    f.editor.mFuncModeSelect_6_Click();
    f.editor.mFuncModeSelect_0_Click();
    // DualKind stays 2 after mode 6 is left, yet R1FunctionMode still reports 0, so the stale byte
    // does not decide the mode.
    QCOMPARE(r1().DualKind_R1, quint8(2));
    QCOMPARE(R1FunctionMode(r1()), 0);
}

// Choosing the checked mode again runs the whole command: the A tab and picture come to the front.
void TestEditorR1Model::modeCommandAgainRepeatsItself() {
    // Index 2 of the batch output list stores output number 12.
    EditorFixture f;
    f.openNew();
    f.editor.mFuncModeSelect_3_Click();
    f.editor.cboOutputMode_C_Dual_1.setIndex(2);
    QCOMPARE(r1().OutputMode_DC2_R1, quint8(12));
    const int focusBefore = f.editor.focusSerial();
    // Choosing mode 3 again resets the batch output to its first entry (number 4). This marks a
    // change, because 12 differs from 4, and moves the focus once more.
    f.editor.mFuncModeSelect_3_Click();
    QCOMPARE(f.editor.cboOutputMode_C_Dual_1.index(), 0);
    QCOMPARE(r1().OutputMode_DC2_R1, quint8(4));
    QVERIFY(f.mdi.SettingsChanged);
    QCOMPARE(f.editor.focusSerial(), focusBefore + 1);

    f.editor.mFuncModeSelect_0_Click();
    f.editor.optPic_Select(1);
    QCOMPARE(f.editor.frontPicture(), kImage_Output_B);
    f.editor.mFuncModeSelect_0_Click();
    QCOMPARE(f.editor.selectedTab(), 0);
    QCOMPARE(f.editor.frontPicture(), kImage_Output_A);
}

// A mode command waiting in the queue while another runs (a counter-pair mode too) runs after it,
// not inside it: the panels, titles, bytes and check mark all end as the second one leaves them.
void TestEditorR1Model::secondModeCommandWaitsForTheFirst() {
    // The lambda is queued, so it can't run inside the synchronous mode 2 command. It only runs
    // when processEvents dispatches it, and the mode-5 state must then be the final one.
    EditorFixture f;
    f.openNew();
    bool ran = false;
    QMetaObject::invokeMethod(
        &f.editor,
        [&] {
            ran = true;
            f.editor.mFuncModeSelect_5_Click();
        },
        Qt::QueuedConnection);
    f.editor.mFuncModeSelect_2_Click();
    QVERIFY(!ran);
    QCoreApplication::processEvents();
    QVERIFY(ran);
    QCOMPARE(visiblePanels(f.editor), (QStringList{"picDT_A", "picDT_B"}));
    QCOMPARE(f.editor.label(QStringLiteral("txtCH_A")).caption, QStringLiteral("2-stage Timer"));
    QCOMPARE(checkedModes(f.editor), QList<int>{5});
    QCOMPARE(R1FunctionMode(r1()), 5);
    QCOMPARE(f.pictureA(), QStringLiteral("Output_DT/image_Dual_Timer_Out_0_0_0.jpg"));
    QCOMPARE(f.editor.focusControl(), QStringLiteral("cboOutputMode_T_Dual_0"));
}

// A handler marks a change only when it writes a byte that differs from the stored one.
void TestEditorR1Model::handlerMarksChangedOnlyWhenTheByteDiffers() {
    EditorFixture f;
    f.openNew();
    // Index 0 is already selected and the byte is already 0, so nothing changes.
    f.editor.cboMaxFreqB.setIndex(0);
    QVERIFY(!f.mdi.SettingsChanged);
    f.editor.cboMaxFreqB.setIndex(3);
    QVERIFY(f.mdi.SettingsChanged);
    QCOMPARE(r1().CountingSpeed_B_R1, quint8(3));
    // A handler run with the byte already equal (as the refresh after a job does) marks nothing.
    f.mdi.SettingsChanged = false;
    f.editor.cboMaxFreqB_Click();
    f.editor.cboOutputModeA_Click();
    QVERIFY(!f.mdi.SettingsChanged);
    // An index past the end is refused and runs nothing.
    QVERIFY(!f.editor.cboMaxFreqB.setIndex(4));
    QCOMPARE(r1().CountingSpeed_B_R1, quint8(3));
    QVERIFY(!f.mdi.SettingsChanged);
}

// Rows for output modes 0..7. The output time is editable for every mode except 0 and 5.
void TestEditorR1Model::timerOutputTime_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("enabled");
    for (int mode = 0; mode < 8; ++mode)
        QTest::addRow("output mode %d", mode) << mode << (mode != 0 && mode != 5);
}

void TestEditorR1Model::timerOutputTime() {
    QFETCH(int, mode);
    QFETCH(bool, enabled);
    EditorFixture f;
    f.openNew();
    // Moves to another entry first, so the next setIndex is a real change. Mode 1 can't start from
    // 1, so it starts from 5.
    f.editor.cboOutputModeA.setIndex(mode == 1 ? 5 : 1); // from the other state
    f.editor.cboOutputModeA.setIndex(mode);
    QCOMPARE(enabledMask(f.editor.lblHoldTimeA),
             enabled ? QStringLiteral("1111111") : QStringLiteral("0000000"));
    // Greying or enabling the cells never changes the shown value.
    QCOMPARE(f.editor.lblHoldTimeA.displayText(), QStringLiteral("9999.99"));
    // The picture name carries the output mode. For example, mode 3 gives
    // "image_Ind_Timer_Out_3_0.jpg".
    QCOMPARE(f.pictureA(), QStringLiteral("Output_ST/image_Ind_Timer_Out_%1_0.jpg").arg(mode));
}

// The time range moves only the point and its cell. Index 2 shows "0999999" with cell 6 greyed and
// no bold point. Index 0 brings back "9999.99" with cell 6 enabled.
void TestEditorR1Model::timeRangeMovesThePointOnly() {
    EditorFixture f;
    f.openNew();
    f.editor.cboCountModeA.setIndex(2);
    QCOMPARE(f.editor.lblTimerSettingA.displayText(), QStringLiteral("0999999"));
    QVERIFY(!f.editor.lblTimerSettingA.isEnabled(6));
    QVERIFY(!f.editor.lblTimerSettingA.pointBold());
    QVERIFY(f.mdi.SettingsChanged);
    f.mdi.SettingsChanged = false;
    f.editor.cboCountModeA.setIndex(1);
    // Index 1 shows the same text as index 2 but is still a different byte, so the change flag is
    // set again.
    QCOMPARE(r1().TimeRange_A_R1, quint8(1));
    QVERIFY(f.mdi.SettingsChanged);
    QCOMPARE(f.editor.lblTimerSettingA.displayText(), QStringLiteral("0999999"));
    f.editor.cboCountModeA.setIndex(0);
    QCOMPARE(f.editor.lblTimerSettingA.displayText(), QStringLiteral("9999.99"));
    QVERIFY(f.editor.lblTimerSettingA.isEnabled(6));
    QVERIFY(f.editor.lblTimerSettingA.pointBold());
    // The picture follows the output mode only.
    QCOMPARE(f.pictureA(), QStringLiteral("Output_ST/image_Ind_Timer_Out_0_0.jpg"));
}

// The picture name is Out_<input field>_<output field>_0. The output field is written in hex (10
// is "a", 13 is "d"). The input field is not always the list index: for example, input 6 with
// output 10 gives "1_a_0".
void TestEditorR1Model::counterOutputTimeAndPicture_data() {
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("output");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("picture");
    QTest::newRow("N-1") << 0 << 0 << false << "image_Ind_Counter_Out_0_0_0.jpg";
    QTest::newRow("C-1") << 2 << 2 << false << "image_Ind_Counter_Out_0_2_0.jpg";
    QTest::newRow("R-1") << 1 << 3 << true << "image_Ind_Counter_Out_1_3_0.jpg";
    QTest::newRow("P-1") << 4 << 5 << true << "image_Ind_Counter_Out_4_5_0.jpg";
    QTest::newRow("N-2") << 7 << 6 << false << "image_Ind_Counter_Out_4_6_0.jpg";
    QTest::newRow("C-2") << 0 << 8 << false << "image_Ind_Counter_Out_0_8_0.jpg";
    QTest::newRow("R-2") << 0 << 9 << true << "image_Ind_Counter_Out_0_9_0.jpg";
    QTest::newRow("K-2, increment") << 6 << 10 << true << "image_Ind_Counter_Out_1_a_0.jpg";
    QTest::newRow("K-2, quadrature down") << 5 << 10 << true << "image_Ind_Counter_Out_3_a_0.jpg";
    QTest::newRow("Q-2, command down") << 3 << 13 << true << "image_Ind_Counter_Out_3_d_0.jpg";
}

void TestEditorR1Model::counterOutputTimeAndPicture() {
    QFETCH(int, input);
    QFETCH(int, output);
    QFETCH(bool, enabled);
    QFETCH(QString, picture);
    EditorFixture f;
    f.openNew();
    // The input mode is set before the output mode, so the picture reflects both choices.
    f.editor.cboCountInputModeB.setIndex(input);
    f.editor.cboOutputModeB.setIndex(output);
    QCOMPARE(enabledMask(f.editor.lblHoldCounterB),
             enabled ? QStringLiteral("1111111") : QStringLiteral("0000000"));
    QCOMPARE(f.pictureB(), QStringLiteral("Output_SC/") + picture);
    // In mode 0 the same picture comes back with the mode.
    f.editor.mFuncModeSelect_1_Click();
    f.editor.mFuncModeSelect_0_Click();
    QCOMPARE(f.pictureB(), QStringLiteral("Output_SC/") + picture);
}

// Both decimal-point lists drive their set-value group in the same way.
void TestEditorR1Model::decimalPointHandlers_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("group");
    QTest::newRow("counter B") << "cboDotAdjB"
                               << "lblCounterSettingB";
    QTest::newRow("tachometer B") << "cboDotAdjB_F"
                                  << "lblCounterSettingB_F";
}

void TestEditorR1Model::decimalPointHandlers() {
    QFETCH(QString, list);
    QFETCH(QString, group);
    EditorFixture f;
    f.openNew();
    DropDown& dot = *f.editor.dropDown(list);
    const DigitLabelGroup& g = *f.editor.digitGroup(group);
    const QStringList shown{"0999999", "99999.9", "9999.99", "999.999"};
    // The order 3, 1, 2, 0 makes each setIndex a real change from the previous one, starting from
    // 0 after New. With d decimals the text is shown[d]; cell 6 and the bold point are on only
    // when d > 0.
    for (int decimals : {3, 1, 2, 0}) {
        f.mdi.SettingsChanged = false;
        dot.setIndex(decimals);
        QCOMPARE(g.displayText(), shown[decimals]);
        QCOMPARE(g.isEnabled(6), decimals > 0);
        QCOMPARE(g.pointBold(), decimals > 0);
        QVERIFY(f.mdi.SettingsChanged);
    }
}

// In mode 1 only the tachometer's output mode changes the B picture. Averaging, speed and decimal
// point mark a change but leave the picture request as it was.
void TestEditorR1Model::tachometerPanel() {
    EditorFixture f;
    f.openNew();
    f.editor.mFuncModeSelect_1_Click();
    f.mdi.SettingsChanged = false;
    f.editor.cboOutputModeB_F.setIndex(1);
    QVERIFY(f.mdi.SettingsChanged);
    QCOMPARE(f.pictureB(), QStringLiteral("Output_SF/image_Ind_Freq_Out_1_0.jpg"));
    const QString picture = f.editor.requestedPicture(kImage_Output_B);
    f.mdi.SettingsChanged = false;
    f.editor.cboSampleAvgB_F.setIndex(3);
    f.editor.cboMaxFreqB_F.setIndex(2);
    f.editor.cboDotAdjB_F.setIndex(1);
    QVERIFY(f.mdi.SettingsChanged);
    QCOMPARE(f.editor.requestedPicture(kImage_Output_B), picture);
    QCOMPARE(enabledMask(f.editor.lblHoldCounterB_F), QStringLiteral("1111111"));
    // The decimal point set at index 1 shows as "99999.9".
    QCOMPARE(f.editor.lblCounterSettingB_F.displayText(), QStringLiteral("99999.9"));
    // The prescale's first digit stays "0" and takes no click.
    f.editor.lblMouseUp(f.editor.lblMagnificationB_F, 0, 1);
    QCOMPARE(f.editor.lblMagnificationB_F.caption(0), QStringLiteral("0"));
}

// In mode 5 both stages drive picture A, named Out_<stage 1>_<stage 2>_0. The B picture request
// never changes.
void TestEditorR1Model::twoStageTimer() {
    EditorFixture f;
    f.openNew();
    f.editor.mFuncModeSelect_5_Click();
    f.editor.cboOutputMode_T_Dual_0.setIndex(1);
    QCOMPARE(r1().OutputMode_DT1_R1, quint8(1));
    QVERIFY(f.mdi.SettingsChanged);
    QCOMPARE(enabledMask(f.editor.lblHoldTime_T_Dual_0), QStringLiteral("1111111"));
    QCOMPARE(enabledMask(f.editor.lblHoldTime_T_Dual_1), QStringLiteral("0000001"));
    QCOMPARE(f.pictureA(), QStringLiteral("Output_DT/image_Dual_Timer_Out_1_0_0.jpg"));
    const QString pictureB = f.editor.requestedPicture(kImage_Output_B);
    // Setting the entry already selected still runs the handler. It greys stage 2's point along
    // with its digits, so the mask goes from "0000001" after New to "0000000".
    f.editor.cboOutputMode_T_Dual_1.setIndex(0); // the same entry: the stage's point greys with its digits
    QCOMPARE(enabledMask(f.editor.lblHoldTime_T_Dual_1), QStringLiteral("0000000"));
    f.editor.cboOutputMode_T_Dual_1.setIndex(1);
    QCOMPARE(f.pictureA(), QStringLiteral("Output_DT/image_Dual_Timer_Out_1_1_0.jpg"));
    QCOMPARE(f.editor.requestedPicture(kImage_Output_B), pictureB);
}

// In mode 6 both tachometers' output modes drive picture A, named Out_<A>_<B>_0. The speed and
// averaging of the second tachometer change only their bytes.
void TestEditorR1Model::tachometerPair() {
    EditorFixture f;
    f.openNew();
    f.editor.mFuncModeSelect_6_Click();
    const QString pictureB = f.editor.requestedPicture(kImage_Output_B);
    f.editor.cboOutputModeB_Dual_F.setIndex(1);
    QCOMPARE(f.pictureA(), QStringLiteral("Output_DF/image_Dual_Freq_Out_0_1_0.jpg"));
    f.editor.cboOutputModeA_Dual_F.setIndex(1);
    QCOMPARE(f.pictureA(), QStringLiteral("Output_DF/image_Dual_Freq_Out_1_1_0.jpg"));
    QCOMPARE(f.editor.requestedPicture(kImage_Output_B), pictureB);
    const QString pictureA = f.editor.requestedPicture(kImage_Output_A);
    f.editor.cboMaxFreqB_Dual_F.setIndex(3);
    f.editor.cboSampleAvgB_Dual_F.setIndex(2);
    QCOMPARE(f.editor.requestedPicture(kImage_Output_A), pictureA);
    QCOMPARE(r1().CountingSpeed_DF2_R1, quint8(3));
    QCOMPARE(r1().Averaging_DF2_R1, quint8(2));
    QCOMPARE(enabledMask(f.editor.lblHoldCounterB_Dual_F), QStringLiteral("1111111"));
}

// Batch list positions 0..3 store output numbers 4, 10, 12 and 13. The picture name carries them
// in hex: 4, a, c, d.
void TestEditorR1Model::batchNumbering_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("digit");
    QTest::newRow("0 : K-1") << 0 << 4 << "4";
    QTest::newRow("1 : K-2") << 1 << 10 << "a";
    QTest::newRow("2 : Q-1") << 2 << 12 << "c";
    QTest::newRow("3 : Q-2") << 3 << 13 << "d";
}

// The batch list shows positions 0 to 3; the byte holds the device's output numbers.
void TestEditorR1Model::batchNumbering() {
    QFETCH(int, position);
    QFETCH(int, number);
    QFETCH(QString, digit);
    EditorFixture f;
    f.openNew();
    f.editor.mFuncModeSelect_2_Click();
    f.editor.mFuncModeSelect_3_Click();
    QCOMPARE(f.editor.cboOutputMode_C_Dual_1.entries(),
             (QStringList{"0 : K-1", "1 : K-2", "2 : Q-1", "3 : Q-2"}));
    QCOMPARE(r1().OutputMode_DC2_R1, quint8(4));
    // Moves to another position first, so that selecting the tested position is a real change and
    // marks one.
    f.editor.cboOutputMode_C_Dual_1.setIndex(position == 0 ? 3 : 0);
    f.mdi.SettingsChanged = false;
    f.editor.cboOutputMode_C_Dual_1.setIndex(position);
    QCOMPARE(r1().OutputMode_DC2_R1, quint8(number));
    QVERIFY(f.mdi.SettingsChanged);
    QCOMPARE(enabledMask(f.editor.lblHoldCounter_C_Dual_1), QStringLiteral("1111111"));
    QCOMPARE(f.pictureA(), QStringLiteral("Output_DC/image_Dual_Counter_Out_1_0_0_%1_0.jpg").arg(digit));
    f.mdi.SettingsChanged = false;
    // Choosing the same position again writes an equal byte and marks nothing.
    f.editor.cboOutputMode_C_Dual_1.setIndex(position);
    QVERIFY(!f.mdi.SettingsChanged);
}

// Values chosen for the total counter, in mode 2, meet the two-counter kind, in mode 4, and come
// back.
void TestEditorR1Model::counterPairKinds() {
    EditorFixture f;
    f.openNew();
    f.editor.mFuncModeSelect_2_Click();
    f.editor.cboCountInputMode_C_Dual_1.setIndex(5);
    f.editor.cboMaxFreq_C_Dual_1.setIndex(3);
    f.editor.cboOutputMode_C_Dual_1.setIndex(9);
    f.editor.lblMouseUp(f.editor.lblCounterSetting_C_Dual_0, 5, 2);

    // Two 1-stage counters: one speed; each counter's choices change only its own picture.
    f.editor.mFuncModeSelect_4_Click();
    // In the two-counter kind the second counter has only the first speed and 14 output entries,
    // and the speed byte is 0.
    QCOMPARE(f.editor.cboMaxFreq_C_Dual_1.entries(), QStringList{"30 Hz"});
    QCOMPARE(f.editor.cboOutputMode_C_Dual_1.count(), 14);
    QCOMPARE(r1().CountingSpeed_DC2_R1, quint8(0));
    const QString pictureA = f.editor.requestedPicture(kImage_Output_A);
    f.editor.cboOutputMode_C_Dual_1.setIndex(11);
    QCOMPARE(f.pictureB(), QStringLiteral("Output_SC/image_Ind_Counter_Out_3_b_0.jpg"));
    f.editor.cboCountInputMode_C_Dual_1.setIndex(6);
    QCOMPARE(f.pictureB(), QStringLiteral("Output_SC/image_Ind_Counter_Out_1_b_0.jpg"));
    QCOMPARE(f.editor.requestedPicture(kImage_Output_A), pictureA);
    const QString pictureB = f.editor.requestedPicture(kImage_Output_B);
    f.editor.cboOutputMode_C_Dual_0.setIndex(1);
    // The first counter's output 1 gives picture A "Out_1_4_0". So, when two counters run, the
    // first counter's picture uses counter numbering on tab A, while the second counter's picture
    // stays on B.
    QCOMPARE(f.pictureA(), QStringLiteral("Output_SC/image_Ind_Counter_Out_1_4_0.jpg"));
    QCOMPARE(enabledMask(f.editor.lblHoldCounter_C_Dual_0), QStringLiteral("1111111"));
    QCOMPARE(f.editor.requestedPicture(kImage_Output_B), pictureB);

    // Back to the total counter: four speeds, speed and output at their first entries, the rest kept.
    f.editor.mFuncModeSelect_2_Click();
    QCOMPARE(f.editor.cboMaxFreq_C_Dual_1.count(), 4);
    QCOMPARE(f.editor.cboMaxFreq_C_Dual_1.index(), 0);
    QCOMPARE(f.editor.cboOutputMode_C_Dual_1.index(), 0);
    QCOMPARE(r1().OutputMode_DC2_R1, quint8(0));
    QCOMPARE(r1().InputMode_DC2_R1, quint8(6));
    QCOMPARE(r1().OutputMode_DC1_R1, quint8(1));
    QCOMPARE(f.editor.lblCounterSetting_C_Dual_0.displayText(), QStringLiteral("0999998"));
    // The total-counter picture name holds five fields. Here they are 0, the first output 1, the
    // input 6, and then 0 and 0 after the reset.
    QCOMPARE(f.pictureA(), QStringLiteral("Output_DC/image_Dual_Counter_Out_0_1_6_0_0.jpg"));

    // Self-holding greys the first counter's whole output time again, the point included.
    f.editor.cboOutputMode_C_Dual_0.setIndex(0);
    QCOMPARE(enabledMask(f.editor.lblHoldCounter_C_Dual_0), QStringLiteral("0000000"));
}

// For each of the 14 output numbers, whether the second counter's output time takes clicks.
void TestEditorR1Model::secondCounterOutputTime_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("enabled");
    const std::array<bool, 14> uses{false, false, false, true, true, true, false,
                                    false, false, true,  true, true, true, true};
    for (int n = 0; n < 14; ++n)
        QTest::addRow("%d", n) << n << uses[static_cast<std::size_t>(n)];
}

void TestEditorR1Model::secondCounterOutputTime() {
    QFETCH(int, number);
    QFETCH(bool, enabled);
    EditorFixture f;
    f.openNew();
    f.editor.mFuncModeSelect_2_Click();
    // Moves to another entry first (2 for number 3, otherwise 3), so that the tested entry is a
    // real change.
    f.editor.cboOutputMode_C_Dual_1.setIndex(number == 3 ? 2 : 3);
    f.editor.cboOutputMode_C_Dual_1.setIndex(number);
    QCOMPARE(enabledMask(f.editor.lblHoldCounter_C_Dual_1),
             enabled ? QStringLiteral("1111111") : QStringLiteral("0000000"));
    // The fourth field of the picture name is the output number in hex. For example, 11 gives "b".
    QCOMPARE(f.pictureA(),
             QStringLiteral("Output_DC/image_Dual_Counter_Out_0_0_0_%1_0.jpg").arg(number, 0, 16));
}

// Button 1 is left (count up), 2 is right (count down), 4 is middle (ignored). "damaged" is a
// caption planted in the cell before the click, to show how the group handles text that isn't a
// digit.
void TestEditorR1Model::digitMouseRule_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("damaged"); // a caption only a damaged file can bring, put there first
    QTest::newRow("left wraps 9, no carry") << "lblTimerSettingA" << 5 << 1 << "9999.90" << true << "";
    QTest::newRow("left counts up") << "lblMagnificationB" << 2 << 1 << "002.000" << true << "";
    QTest::newRow("right wraps 0") << "lblHoldCounterB_F" << 3 << 2 << "0009.00" << true << "";
    QTest::newRow("right counts down") << "lblCounterSettingB" << 0 << 2 << "0899999" << true << "";
    QTest::newRow("middle") << "lblCounterSettingB" << 0 << 4 << "0999999" << false << "";
    QTest::newRow("point cell") << "lblTimerSettingA" << 6 << 1 << "9999.99" << false << "";
    QTest::newRow("greyed zero") << "lblCounterSettingA_Dual_F" << 6 << 2 << "0999999" << false << "";
    QTest::newRow("greyed prescale digit") << "lblMagnificationB" << 0 << 1 << "001.000" << false << "";
    // The planted "X" counts as 0, so an up click makes it 1: "0999999" becomes "0991999". In the
    // next row, "-1" counts as 0 and a down click wraps it to 9.
    QTest::newRow("non-digit counts as 0, up") << "lblCounterSettingB" << 2 << 1 << "0991999" << true << "X";
    QTest::newRow("non-digit counts as 0, down")
        << "lblCounterSettingB" << 2 << 2 << "0999999" << true << "-1";
    QTest::newRow("output time in mode 0") << "lblHoldTimeA" << 2 << 1 << "9999.99" << false << "";
}

void TestEditorR1Model::digitMouseRule() {
    QFETCH(QString, group);
    QFETCH(int, cell);
    QFETCH(int, button);
    QFETCH(QString, shown);
    QFETCH(bool, changed);
    QFETCH(QString, damaged);
    EditorFixture f;
    f.openNew();
    DigitLabelGroup& g = *f.editor.digitGroup(group);
    // After planting a caption the change flag is cleared, so only the click decides the expected
    // flag.
    if (!damaged.isEmpty()) {
        g.setCaption(cell, damaged);
        f.mdi.SettingsChanged = false;
    }
    f.editor.lblMouseUp(g, cell, button);
    QCOMPARE(g.displayText(), shown);
    QCOMPARE(f.mdi.SettingsChanged, changed);
}

// Key protection updates the menu check, button 11 and its image, but never marks a change. Power
// saving marks a change both ways and shows or hides the caution label.
void TestEditorR1Model::keyProtectionAndPowerSaving() {
    EditorFixture f;
    f.openNew();
    f.editor.mKP_Click();
    QCOMPARE(shared().KeyProtection, quint8(1));
    QVERIFY(f.editor.menuItem(QStringLiteral("mKP"))->checked);
    QVERIFY(f.mdi.button(11).pressed);
    QCOMPARE(f.mdi.button(11).image, QStringLiteral("KP_ON"));
    QVERIFY(!f.mdi.SettingsChanged); // key protection alone is no unsaved change

    // The toolbar reaches the same commands.
    f.mdi.Toolbar1_ButtonClick(QStringLiteral("KP"));
    QCOMPARE(shared().KeyProtection, quint8(0));
    QCOMPARE(f.mdi.button(11).image, QStringLiteral("KP_OFF"));
    QVERIFY(!f.mdi.button(11).pressed);

    f.mdi.Toolbar1_ButtonClick(QStringLiteral("PowerSaving"));
    QCOMPARE(r1().PowerSaving_R1, quint8(1));
    QVERIFY(f.editor.menuItem(QStringLiteral("mPowerSaving"))->checked);
    QVERIFY(f.mdi.button(12).pressed);
    QCOMPARE(f.mdi.button(12).image, QStringLiteral("PS_ON"));
    QVERIFY(f.editor.label(QStringLiteral("lblPSCaution")).visible);
    QVERIFY(f.mdi.SettingsChanged);
    f.mdi.SettingsChanged = false;
    f.editor.mPowerSaving_Click();
    QCOMPARE(r1().PowerSaving_R1, quint8(0));
    QVERIFY(!f.editor.label(QStringLiteral("lblPSCaution")).visible);
    QCOMPARE(f.mdi.button(12).image, QStringLiteral("PS_OFF"));
    QVERIFY(f.mdi.SettingsChanged); // either way

    // The flags and common inputs are kept by every mode.
    f.editor.mKP_Click();
    f.editor.mPowerSaving_Click();
    f.editor.cboSGWidth_All.setIndex(1);
    // Each mode is run once. The key-protection flag, the power-saving byte and the input width
    // must all outlast every mode.
    for (int mode = 0; mode < 7; ++mode)
        f.editor.selectFunctionMode(mode);
    QCOMPARE(shared().KeyProtection, quint8(1));
    QCOMPARE(r1().PowerSaving_R1, quint8(1));
    QCOMPARE(r1().InputSignalWidth_R1, quint8(1));
}

// The common input lists write their bytes and mark a change only when the value differs.
void TestEditorR1Model::commonInputs() {
    EditorFixture f;
    f.openNew();
    f.editor.cboSGWidth_All.setIndex(1);
    QCOMPARE(r1().InputSignalWidth_R1, quint8(1));
    QVERIFY(f.mdi.SettingsChanged);
    f.mdi.SettingsChanged = false;
    f.editor.cboSGWidth_All.setIndex(1);
    QVERIFY(!f.mdi.SettingsChanged);
    f.editor.cboInputMethod_All.setIndex(1);
    QCOMPARE(f.editor.cboInputMethod_All.text(), QStringLiteral("PNP"));
    QCOMPARE(r1().InputMethod_R1, quint8(1));
}

// A job locks every control, then unlocks every one of them; the handlers put the states that the
// settings decide back.
void TestEditorR1Model::lockAndRefreshStates() {
    EditorFixture f;
    f.openNew();
    // Locking greys every control type, down to the digit cells, the menus, the tabs, the download
    // button and main-window button 2.
    DisableAllControls(f.editor);
    QVERIFY(!f.editor.cboCountModeA.enabled());
    QCOMPARE(enabledMask(f.editor.lblTimerSettingA), QStringLiteral("0000000"));
    QVERIFY(!f.editor.menuItem(QStringLiteral("mSaveSetting"))->enabled);
    QVERIFY(!f.editor.tabEnabled(0));
    QVERIFY(!f.editor.downloadButtonEnabled());
    QVERIFY(!f.mdi.button(2).enabled);
    // Unlocking enables every cell, including those the settings grey, such as cell 0 of the
    // prescale and the output time in mode 0.
    EnableAllControls(f.editor);
    QCOMPARE(enabledMask(f.editor.lblMagnificationB), QStringLiteral("1111111"));
    QCOMPARE(enabledMask(f.editor.lblHoldTimeA), QStringLiteral("1111111"));
    QVERIFY(f.editor.menuItem(QStringLiteral("mFuncModeSelect_3"))->enabled);
    QVERIFY(f.mdi.button(2).enabled);
    // Running the handlers again restores the states the bytes decide. The bytes are already
    // equal, so no change is marked.
    f.editor.cboOutputModeA_Click();
    f.editor.cboDotAdjB_Click();
    f.editor.cboOutputModeB_Click();
    QCOMPARE(enabledMask(f.editor.lblHoldTimeA), QStringLiteral("0000000"));
    QCOMPARE(enabledMask(f.editor.lblCounterSettingB), QStringLiteral("1111110"));
    QCOMPARE(enabledMask(f.editor.lblHoldCounterB), QStringLiteral("0000000"));
    QVERIFY(!f.mdi.SettingsChanged);
}

void TestEditorR1Model::missingPictureKeepsThePrevious() {
    // The folder is created before the fixture, so the program folder already points at it when
    // the editor looks for pictures. Only the timer picture for output mode 3 exists there.
    ProgramFolder folder;
    folder.addPicture(QStringLiteral("Picture/kxd/Output_ST/image_Ind_Timer_Out_3_0.jpg"), Qt::red);
    EditorFixture f;
    f.openNew();
    // After New, mode 0's picture is not on disk, so no image is loaded.
    QVERIFY(f.editor.outputPicture(kImage_Output_A).isNull());
    f.editor.cboOutputModeA.setIndex(3);
    QCOMPARE(f.editor.outputPictureFile(kImage_Output_A),
             QStringLiteral("Picture/kxd/Output_ST/image_Ind_Timer_Out_3_0.jpg"));
    QVERIFY(!f.editor.outputPicture(kImage_Output_A).isNull());
    // Mode 4 is requested and its byte and cells update, but its file is missing. The shown file
    // and image stay those of mode 3, and no message is raised.
    f.editor.cboOutputModeA.setIndex(4);
    QCOMPARE(r1().OutputMode_A_R1, quint8(4));
    QCOMPARE(enabledMask(f.editor.lblHoldTimeA), QStringLiteral("1111111"));
    QCOMPARE(f.pictureA(), QStringLiteral("Output_ST/image_Ind_Timer_Out_4_0.jpg"));
    QCOMPARE(f.editor.outputPictureFile(kImage_Output_A),
             QStringLiteral("Picture/kxd/Output_ST/image_Ind_Timer_Out_3_0.jpg"));
    QVERIFY(!f.editor.outputPicture(kImage_Output_A).isNull());
    QVERIFY(f.env.messages.shown.isEmpty());
}

QTEST_GUILESS_MAIN(TestEditorR1Model)
#include "tst_editor_r1_model.moc"
