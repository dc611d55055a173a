// The timer side of the R2/R3/R4 editor without a window: defaults, time ranges and their layouts,
// the digit rules, the Timer's output mode and its pictures.
#include "R23Fixture.h"

using namespace kelmora;
using namespace kelmora::test;

class TestEditorR23Timer : public QObject {
    Q_OBJECT
private slots:
    void defaultsAfterEditsAndModeChange();
    void timeRangeLayouts_data();
    void timeRangeLayouts();
    void colonClampOnRangeChoice();
    void setValueDigitRules_data();
    void setValueDigitRules();
    void timerSetValueMarksOnClickOnly();
    void outputModeWithoutOutputTime_data();
    void outputModeWithoutOutputTime();
    void outputTimeDrivesPicture();
    void dutyRatioStaysWithinHundred();
    void dutyRatioAfterLoadedDigits();
    void leadingZeroStaysDisabledAfterUnlock();
};

namespace {

QString bytesOfR2() {
    const R2Settings& s = r2();
    QString text;
    for (quint8 b :
         {s.InputSignalWidth_R2, s.InputMethod_R2, s.KeyProtectLevel_R2, s.TimeRange_A_R2,
          s.TimeDirection_A_R2, s.OutputMode_A_R2, s.TimeRangeOff_B_R2, s.TimeRangeOn_B_R2,
          s.TimeDirection_B_R2, s.StartMode_B_R2, s.SettingMethod_C_R2, s.TimeRange_C_R2, s.OutputMode_C_R2})
        text += QString::number(b);
    return text;
}

} // namespace

// Every R2 list at entry 0, every byte 0, every value 0000.00, the output time usable, the duty
// ratio all zeros and out of reach; whatever the panels held before.
void TestEditorR23Timer::defaultsAfterEditsAndModeChange() {
    R23Fixture f;
    f.openNew(2);
    Panels_R2& p = f.p();
    // Edit everything the Timer and the common panel offer.
    p.cboTimerRange_A_R2.setIndex(3);
    p.cboOutputMode_A_R2.setIndex(9);
    p.cboSGWidth_All_R2.setIndex(1);
    p.cboKP_All_R2.setIndex(4);
    writeDigits(p.lblTimerSetting_A_R2, QStringLiteral("123456"));
    p.lblMouseUp(p.lblDutyRatio_A_R2, 5, 1);
    QCOMPARE(bytesOfR2(), QStringLiteral("1043090000000"));

    f.editor.mFuncModeSelect_1_Click();

    QCOMPARE(bytesOfR2(), QStringLiteral("0000000000000"));
    for (const QString& name : Panels_R2::dropDownNames())
        QVERIFY2(p.dropDown(name)->index() == 0, qPrintable(name));
    for (const char* name : {"lblTimerSetting_A_R2", "lblHoldTime_A_R2", "lblSettingValueOFF_B_R2",
                             "lblSettingValueON_B_R2", "lblSV1_C_R2", "lblSV2_C_R2"}) {
        const DigitLabelGroup& g = *p.digitGroup(QLatin1String(name));
        QVERIFY2(shown(g) == QLatin1String("0000.00"), qPrintable(name));
        QVERIFY2(g.pointBold() && g.isEnabled(6), qPrintable(name));
    }
    for (int cell = 0; cell < 7; ++cell) {
        QVERIFY(p.lblHoldTime_A_R2.isEnabled(cell));
        QVERIFY(!p.lblDutyRatio_A_R2.isEnabled(cell));
    }
    QCOMPARE(shown(p.lblDutyRatio_A_R2), QStringLiteral("0000000"));
    QCOMPARE(p.label(QStringLiteral("lblSetValue_A_R2")).caption, QStringLiteral("Set Value :"));
    QVERIFY(!p.label(QStringLiteral("lblRatio_A_R2")).enabled);
    QVERIFY(f.changed()); // the mode change after edits leaves the editor marked
}

void TestEditorR23Timer::timeRangeLayouts_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("display"); // digits 001234 in the range's layout
    QTest::addColumn<bool>("pointEnabled");
    QTest::addColumn<bool>("bold");
    QTest::newRow("0 s, two decimals") << 0 << "0012.34" << true << true;
    QTest::newRow("1 s, one decimal") << 1 << "00123.4" << true << true;
    QTest::newRow("2 whole seconds") << 2 << "0001234" << false << false;
    QTest::newRow("3 minutes:seconds") << 3 << "0012:34" << true << true;
    QTest::newRow("4 minutes, one decimal") << 4 << "00123.4" << true << true;
    QTest::newRow("5 whole minutes") << 5 << "0001234" << false << false;
    QTest::newRow("6 hours:minutes") << 6 << "0012:34" << true << true;
    QTest::newRow("7 hours, one decimal") << 7 << "00123.4" << true << true;
    QTest::newRow("8 whole hours") << 8 << "0001234" << false << false;
    QTest::newRow("9 s, three decimals") << 9 << "001.234" << true << true;
}

// The same digits read in each range's layout, in all five set-value groups; the digits never change.
void TestEditorR23Timer::timeRangeLayouts() {
    QFETCH(int, range);
    QFETCH(QString, display);
    QFETCH(bool, pointEnabled);
    QFETCH(bool, bold);
    R23Fixture f;
    f.openNew(2);
    Panels_R2& p = f.p();
    const std::array<DigitLabelGroup*, 5> groups{&p.lblTimerSetting_A_R2, &p.lblSettingValueOFF_B_R2,
                                                 &p.lblSettingValueON_B_R2, &p.lblSV1_C_R2, &p.lblSV2_C_R2};
    for (DigitLabelGroup* g : groups)
        writeDigits(*g, QStringLiteral("001234"));
    mainWindow().SettingsChanged = false;
    for (DropDown* list :
         {&p.cboTimerRange_A_R2, &p.cboTimerRangeOFF_B_R2, &p.cboTimerRangeON_B_R2, &p.cboTimerRange_C_R2})
        QVERIFY(list->setIndex(range));
    for (DigitLabelGroup* g : groups) {
        QCOMPARE(shown(*g), display);
        QCOMPARE(g->digits(), QStringLiteral("001234"));
        QCOMPARE(g->isEnabled(6), pointEnabled);
        QCOMPARE(g->pointBold(), bold);
    }
    const R2Settings& s = r2();
    for (quint8 b : {s.TimeRange_A_R2, s.TimeRangeOff_B_R2, s.TimeRangeOn_B_R2, s.TimeRange_C_R2})
        QCOMPARE(int(b), range);
    QCOMPARE(f.changed(), range != 0);
    QCOMPARE(p.cboTimerRange_A_R2.count(), 10);
    QCOMPARE(p.cboTimerRange_A_R2.entries().at(range),
             QStringList({"0 : - - - - . - -  s", "1 : - - - - - . -  s", "2 : - - - - - -  s",
                          "3 : - - - - : - -  ms", "4 : - - - - - . -  m", "5 : - - - - - -  m",
                          "6 : - - - - : - -  hm", "7 : - - - - - . -  h", "8 : - - - - - -  h",
                          "9 : - - - . - - -  s"})
                 .at(range));
}

// A colon range pulls the digit after the colon down to 5; nothing else moves, and leaving the
// range does not bring the old digit back. The 2-stage Timer clamps both its values.
void TestEditorR23Timer::colonClampOnRangeChoice() {
    for (int range : {3, 6}) {
        R23Fixture f;
        f.openNew(2);
        Panels_R2& p = f.p();
        writeDigits(p.lblTimerSetting_A_R2, QStringLiteral("000079"));
        p.cboTimerRange_A_R2.setIndex(range);
        QCOMPARE(shown(p.lblTimerSetting_A_R2), QStringLiteral("0000:59"));
        p.cboTimerRange_A_R2.setIndex(0);
        QCOMPARE(shown(p.lblTimerSetting_A_R2), QStringLiteral("0000.59"));

        f.editor.mFuncModeSelect_2_Click();
        writeDigits(p.lblSV1_C_R2, QStringLiteral("999999"));
        writeDigits(p.lblSV2_C_R2, QStringLiteral("000060"));
        p.cboTimerRange_C_R2.setIndex(range);
        QCOMPARE(shown(p.lblSV1_C_R2), QStringLiteral("9999:59"));
        QCOMPARE(shown(p.lblSV2_C_R2), QStringLiteral("0000:50"));
    }
}

void TestEditorR23Timer::setValueDigitRules_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("after");
    QTest::newRow("plain: 9 up wraps") << 0 << 4 << "9" << 1 << "0";
    QTest::newRow("plain: 0 down wraps") << 0 << 4 << "0" << 2 << "9";
    QTest::newRow("colon 3: 5 up to 0") << 3 << 4 << "5" << 1 << "0";
    QTest::newRow("colon 3: 0 down to 5") << 3 << 4 << "0" << 2 << "5";
    QTest::newRow("colon 6: 5 up to 0") << 6 << 4 << "5" << 1 << "0";
    QTest::newRow("colon 6: loaded 7 up") << 6 << 4 << "7" << 1 << "2";
    QTest::newRow("colon 3: loaded 7 down") << 3 << 4 << "7" << 2 << "6";
    QTest::newRow("colon: units still wrap") << 3 << 5 << "9" << 1 << "0";
    QTest::newRow("colon: first digit wraps") << 3 << 0 << "0" << 2 << "9";
    QTest::newRow("middle button") << 0 << 2 << "4" << 4 << "4";
}

// The same rules for every set value, by its own range byte.
void TestEditorR23Timer::setValueDigitRules() {
    QFETCH(int, range);
    QFETCH(int, cell);
    QFETCH(QString, before);
    QFETCH(int, button);
    QFETCH(QString, after);
    R23Fixture f;
    f.openNew(2);
    Panels_R2& p = f.p();
    struct Case {
        DigitLabelGroup* group;
        DropDown* list;
    };
    for (const Case& c :
         {Case{&p.lblTimerSetting_A_R2, &p.cboTimerRange_A_R2},
          Case{&p.lblSettingValueOFF_B_R2, &p.cboTimerRangeOFF_B_R2},
          Case{&p.lblSettingValueON_B_R2, &p.cboTimerRangeON_B_R2},
          Case{&p.lblSV1_C_R2, &p.cboTimerRange_C_R2}, Case{&p.lblSV2_C_R2, &p.cboTimerRange_C_R2}}) {
        c.list->setIndex(range);
        c.group->setCaption(cell, before);
        p.lblMouseUp(*c.group, cell, button);
        QCOMPARE(c.group->caption(cell), after);
        // The point cell never reacts.
        const QString point = c.group->caption(6);
        p.lblMouseUp(*c.group, 6, 1);
        QCOMPARE(c.group->caption(6), point);
    }
}

// The Timer set value marks the settings changed on a click (also one that changes nothing), never
// when the program writes its captions; the other groups mark on every change of a caption.
void TestEditorR23Timer::timerSetValueMarksOnClickOnly() {
    R23Fixture f;
    f.openNew(2);
    Panels_R2& p = f.p();
    writeDigits(p.lblTimerSetting_A_R2, QStringLiteral("123456"));
    p.cboTimerRange_A_R2.setIndex(0); // a re-layout of the stored range
    QVERIFY(!f.changed());
    p.lblMouseUp(p.lblTimerSetting_A_R2, 6, 1); // the enabled point: no digit, still a click
    QVERIFY(f.changed());
    QCOMPARE(p.lblTimerSetting_A_R2.digits(), QStringLiteral("123456"));

    mainWindow().SettingsChanged = false;
    writeDigits(p.lblSV1_C_R2, QStringLiteral("000001"));
    QVERIFY(f.changed());
}

void TestEditorR23Timer::outputModeWithoutOutputTime_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("outputTime");
    QTest::addColumn<bool>("ratio");
    QTest::addColumn<QString>("setValueCaption");
    QTest::newRow("5 b-1") << 5 << true << false << "Set Value :";
    QTest::newRow("6 d") << 6 << false << false << "Set Value :";
    QTest::newRow("7 E") << 7 << false << false << "Set Value :";
    QTest::newRow("8 F") << 8 << false << false << "Set Value :";
    QTest::newRow("9 Z") << 9 << false << true << "Cycle time :";
}

// Output modes d, E, F and Z zero the output time and lock it (a change the settings remember);
// Z opens the duty ratio's tens and units and names the set value the cycle time.
void TestEditorR23Timer::outputModeWithoutOutputTime() {
    QFETCH(int, mode);
    QFETCH(bool, outputTime);
    QFETCH(bool, ratio);
    QFETCH(QString, setValueCaption);
    R23Fixture f;
    f.openNew(2);
    Panels_R2& p = f.p();
    writeDigits(p.lblHoldTime_A_R2, QStringLiteral("000150"));
    mainWindow().SettingsChanged = false;
    p.cboOutputMode_A_R2.setIndex(mode);
    QCOMPARE(shown(p.lblHoldTime_A_R2), outputTime ? QStringLiteral("0001.50") : QStringLiteral("0000.00"));
    for (int cell = 0; cell < 7; ++cell)
        QCOMPARE(p.lblHoldTime_A_R2.isEnabled(cell), outputTime);
    QCOMPARE(p.label(QStringLiteral("lblOutputMode2_A_R2")).enabled, outputTime);
    QCOMPARE(p.label(QStringLiteral("lblRatio_A_R2")).enabled, ratio);
    QCOMPARE(p.label(QStringLiteral("lblSetValue_A_R2")).caption, setValueCaption);
    for (int cell : {0, 1, 2, 6})
        QVERIFY(!p.lblDutyRatio_A_R2.isEnabled(cell));
    for (int cell : {3, 4, 5})
        QCOMPARE(p.lblDutyRatio_A_R2.isEnabled(cell), ratio);
    QVERIFY(f.changed());

    // Back to an output mode with an output time: usable again, still zero.
    p.cboOutputMode_A_R2.setIndex(0);
    QVERIFY(p.lblHoldTime_A_R2.isEnabled(0));
    QCOMPARE(p.label(QStringLiteral("lblSetValue_A_R2")).caption, QStringLiteral("Set Value :"));
}

// b and b-1 have a diagram with and one without an output time; the name follows every release.
void TestEditorR23Timer::outputTimeDrivesPicture() {
    R23Fixture f;
    f.openNew(2);
    Panels_R2& p = f.p();
    QCOMPARE(f.pictureA(), QStringLiteral("kxa/image_0_0_0_0.jpg"));
    p.cboOutputMode_A_R2.setIndex(4);
    QCOMPARE(f.pictureA(), QStringLiteral("kxa/image_0_4_0_0.jpg"));
    p.lblMouseUp(p.lblHoldTime_A_R2, 5, 1);
    QCOMPARE(shown(p.lblHoldTime_A_R2), QStringLiteral("0000.01"));
    QCOMPARE(f.pictureA(), QStringLiteral("kxa/image_0_4_1_0.jpg"));
    p.lblMouseUp(p.lblHoldTime_A_R2, 5, 2);
    QCOMPARE(f.pictureA(), QStringLiteral("kxa/image_0_4_0_0.jpg"));
    p.lblMouseUp(p.lblHoldTime_A_R2, 0, 1);
    p.cboOutputMode_A_R2.setIndex(7);
    QCOMPARE(f.pictureA(), QStringLiteral("kxa/image_0_7_0_0.jpg"));

    f.editor.mFuncModeSelect_1_Click();
    p.cboOutputMode_B_R2.setIndex(1);
    QCOMPARE(f.pictureA(), QStringLiteral("kxa/image_1_1_0_0.jpg"));
    f.editor.mFuncModeSelect_2_Click();
    QCOMPARE(f.pictureA(), QStringLiteral("kxa/image_2_0_0_0.jpg"));
}

// 000 -> 001 locks the hundreds; back to 000 opens it; 100 locks tens and units until it is 0 again.
void TestEditorR23Timer::dutyRatioStaysWithinHundred() {
    R23Fixture f;
    f.openNew(2);
    Panels_R2& p = f.p();
    DigitLabelGroup& d = p.lblDutyRatio_A_R2;
    p.cboOutputMode_A_R2.setIndex(9);
    QVERIFY(d.isEnabled(3));
    p.lblMouseUp(d, 5, 1);
    QCOMPARE(d.digits(), QStringLiteral("000001"));
    QVERIFY(!d.isEnabled(3));
    p.lblMouseUp(d, 5, 2);
    QVERIFY(d.isEnabled(3));
    p.lblMouseUp(d, 3, 1);
    QCOMPARE(d.digits(), QStringLiteral("000100"));
    p.lblMouseUp(d, 4, 1);
    p.lblMouseUp(d, 5, 2);
    QCOMPARE(d.digits(), QStringLiteral("000100"));
    p.lblMouseUp(d, 3, 2);
    QCOMPARE(d.digits(), QStringLiteral("000000"));
    p.lblMouseUp(d, 4, 4); // the middle button
    QCOMPARE(d.digits(), QStringLiteral("000000"));
}

// Digits written after the output mode was chosen (a settings file) decide whether the hundreds can
// be reached: 050 never becomes 150.
void TestEditorR23Timer::dutyRatioAfterLoadedDigits() {
    R23Fixture f;
    f.openNew(2);
    Panels_R2& p = f.p();
    DigitLabelGroup& d = p.lblDutyRatio_A_R2;
    p.cboOutputMode_A_R2.setIndex(9);
    writeDigits(d, QStringLiteral("000050"));
    QVERIFY(!d.isEnabled(3));
    d.setEnabled(3, true); // as a state left from before the digits were written
    p.lblMouseUp(d, 3, 1);
    QCOMPARE(d.digits(), QStringLiteral("000050"));
}

// The refresh after a job re-derives what unlocking enabled: the greyed leading "0" of a whole-unit
// range and the output time of an output mode without one.
void TestEditorR23Timer::leadingZeroStaysDisabledAfterUnlock() {
    R23Fixture f;
    f.openNew(2);
    Panels_R2& p = f.p();
    p.cboTimerRange_A_R2.setIndex(5);
    p.cboOutputMode_A_R2.setIndex(6);
    mainWindow().SettingsChanged = false;
    f.editor.setAllControlsEnabled(false);
    f.editor.setAllControlsEnabled(true);
    QVERIFY(p.lblTimerSetting_A_R2.isEnabled(6));
    f.editor.RefreshModeSettingForm_R23(1);
    QVERIFY(!p.lblTimerSetting_A_R2.isEnabled(6));
    QVERIFY(!p.lblHoldTime_A_R2.isEnabled(0));
    QVERIFY(!p.label(QStringLiteral("lblOutputMode2_A_R2")).enabled);
    QVERIFY(!f.editor.optPicEnabled(1));
    QCOMPARE(f.editor.ImageCH_B(), QStringLiteral("IMAGE_CHB_G"));
    QVERIFY(!f.changed());
    // Twice in a row leaves the same state.
    f.editor.RefreshModeSettingForm_R23(3);
    QVERIFY(!p.lblTimerSetting_A_R2.isEnabled(6));
}

QTEST_GUILESS_MAIN(TestEditorR23Timer)
#include "tst_editor_r23_timer.moc"
