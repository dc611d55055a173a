// The counter and tachometer panels as a whole: the defaults value by value, the six function
// modes as a table, what a mode change keeps and resets, and that a command or handler serves no
// waiting input in its middle.
#include "tst_editor_r3_fixture.h"

#include "model/Declare_All.h"

using namespace kelmora;
using namespace kelmora::test;

// Registers Panels_R3::Panel as a metatype so the data-driven functionModes rows can carry it
// through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(Panels_R3::Panel)

namespace {

// Every list, group and byte of the R3 side in one text, to compare whole states.
QString snapshot(Panels_R3& p) {
    QString s;
    // Each list adds its name, its entries joined by '|', its index in brackets and its
    // visibility, so a refill, a moved index or a hidden row each changes the text.
    for (const QString& name : Panels_R3::dropDownNames()) {
        const DropDown& d = *p.dropDown(name);
        s += QStringLiteral("%1=%2[%3]%4;")
                 .arg(name, d.entries().join(QLatin1Char('|')))
                 .arg(d.index())
                 .arg(d.visible());
    }
    // Each digit group adds its shown text, the string of enabled cells from the fixture and
    // whether its point is bold.
    for (const QString& name : Panels_R3::digitGroupNames()) {
        const DigitLabelGroup& g = *p.digitGroup(name);
        s += QStringLiteral("%1=%2/%3/%4;")
                 .arg(name, g.displayText(), R3PanelsFixture::enabledCells(g))
                 .arg(g.pointBold());
    }
    // Labels add only their enabled and visible flags; label text is not compared.
    for (const QString& name : Panels_R3::labelNames()) {
        const R23Label l = p.label(name);
        s += QStringLiteral("%1=%2%3;").arg(name).arg(l.enabled).arg(l.visible);
    }
    // Thirteen settings bytes follow, separated by commas, so a byte that no shown control
    // reflects still changes the snapshot.
    const R3Settings& b = r3();
    for (quint8 v : {b.DecimalPoint_R3, b.InputMethod_R3, b.KeyProtectLevel_R3, b.CountingSpeed_R3,
                     b.InputSignalWidth_R3, b.InputMode_1st_R3, b.OutputMode_1st_R3, b.InputMode_2nd_R3,
                     b.OutputMode_2nd_R3, b.InputMode_Batch_R3, b.OutputMode_Batch_R3, b.OutputMode_Freq_R3,
                     b.Averaging_Freq_R3})
        s += QString::number(v) + QLatin1Char(',');
    return s;
}

} // namespace

// Each slot builds its own R3PanelsFixture and drives Panels_R3 through it.
class TestEditorR3Model : public QObject {
    Q_OBJECT
private slots:
    void defaultsAfterEditedSettings();
    void defaultsTwiceAsOnce();
    void functionModes_data();
    void functionModes();
    void currentModeAgainChangesNothing();
    void countingSpeedAndSignalWidthFollowTheMode();
    void modeChangeKeepsR2SettingsAndKeyProtection();
    void waitingInputRunsAfterCommandsAndHandlers();
    void modeAskedForDuringACommandRunsAfterIt();
    void lockAndRefreshAfterJob();
};

// Every R3 setting edited away from its default, then another mode: all back to the defaults.
void TestEditorR3Model::defaultsAfterEditedSettings() {
    R3PanelsFixture f;
    Panels_R3& p = f.panels;
    // Mode 3 is entered first so the 1st-stage and common lists are live before they are edited.
    f.enterMode(3);
    p.choose(f.list("cboCountInputMode_1st_R3"), 2);
    p.choose(f.list("cboOutputMode_1st_R3"), 11);
    R3PanelsFixture::setDigits(f.group("lblCounterSetting_1st_R3"), QStringLiteral("-00123"));
    p.choose(f.list("cboDotAdj_Comm_R3"), 3);
    p.choose(f.list("cboInputMethod_Comm_R3"), 1);
    p.choose(f.list("cboKP_Comm_R3"), 4);
    p.choose(f.list("cboMaxFreq_Comm_R3"), 1);
    p.choose(f.list("cboSGWidth_Comm_R3"), 1);
    R3PanelsFixture::setDigits(f.group("lblMagnification_Comm_R3"), QStringLiteral("123456"));
    // These four bytes are written straight into the settings, not through their lists, so the
    // reset must clear bytes that no edited control shows.
    r3().Averaging_Freq_R3 = 3;
    r3().OutputMode_Freq_R3 = 2;
    r3().InputMode_2nd_R3 = 4;
    r3().OutputMode_Batch_R3 = 5;

    // Changing to mode 5 is the step that must bring every edited value back to its default.
    p.FuncModeSelect_R3(5);

    const R3Settings& s = r3();
    // These are the same thirteen bytes the snapshot tracks; each must read 0.
    for (quint8 v : {s.DecimalPoint_R3, s.InputMethod_R3, s.KeyProtectLevel_R3, s.CountingSpeed_R3,
                     s.InputSignalWidth_R3, s.InputMode_1st_R3, s.OutputMode_1st_R3, s.InputMode_2nd_R3,
                     s.OutputMode_2nd_R3, s.InputMode_Batch_R3, s.OutputMode_Batch_R3, s.OutputMode_Freq_R3,
                     s.Averaging_Freq_R3})
        QCOMPARE(v, quint8(0));

    // A row names a list, its expected first entry and its entry count; the list must sit at index
    // 0 showing that entry. The counting-speed list has two entries because mode 5 refills it.
    struct ListDefault {
        const char* name;
        const char* first;
        int count;
    };
    const ListDefault lists[] = {
        {"cboDotAdj_Comm_R3", "0 : - - - -", 4},
        {"cboInputMethod_Comm_R3", "NPN", 2},
        {"cboKP_Comm_R3", "KP-1", 5},
        {"cboMaxFreq_Comm_R3", "30 Hz", 2},
        {"cboSGWidth_Comm_R3", "20 ms", 2},
        {"cboCountInputMode_1st_R3", "0 : Up", 5},
        {"cboOutputMode_1st_R3", "0 : N", 8},
        {"cboCountInputMode_2nd_R3", "0 : Up", 5},
        {"cboOutputMode_2nd_R3", "0 : N", 8},
        {"cboCountInputMode_batch_R3", "0 : Up", 5},
        {"cboOutputMode_batch_R3", "0 : N", 8},
        {"cboOutputMode_freq_R3", "0 : HI_LO", 4},
        {"cboSampleAvg_freq_R3", "OFF", 4},
    };
    for (const ListDefault& l : lists) {
        const DropDown& d = f.list(l.name);
        // QVERIFY2 reports the name of the list that failed.
        QVERIFY2(d.index() == 0 && d.text() == QLatin1String(l.first) && d.count() == l.count, l.name);
    }

    // Display order (point cell included), enabled cells 0..6, bold point.
    struct GroupDefault {
        const char* name;
        const char* shown;
        const char* enabled;
        bool bold;
    };
    // For example, set values show "0000000" with cells 0 to 5 enabled and the last one off, while
    // the two time groups show their first two cells off. Of the hold counters, only
    // lblHoldCounter_2nd_1_R3 starts enabled.
    const GroupDefault groups[] = {
        {"lblMagnification_Comm_R3", "001.000", "1111111", true},
        {"lblCounterSetting_1st_R3", "0000000", "1111110", false},
        {"lblHoldCounter_1st_R3", "000.000", "0000000", true},
        {"lblCounterSetting_2nd_1_R3", "0000000", "1111110", false},
        {"lblCounterSetting_2nd_2_R3", "0000000", "1111110", false},
        {"lblHoldCounter_2nd_1_R3", "000.000", "1111111", true},
        {"lblHoldCounter_2nd_2_R3", "000.000", "0000000", true},
        {"lblCounterSetting_batch_1_R3", "0000000", "1111110", false},
        {"lblCounterSetting_batch_2_R3", "0000000", "1111110", false},
        {"lblHoldCounter_batch_R3", "000.000", "0000000", true},
        {"lblCounterSetting_freq_1_R3", "0000000", "1111110", false},
        {"lblCounterSetting_freq_2_R3", "0000000", "1111110", false},
        {"lblAuto2ZeroTime_freq_R3", "0099.99", "0011111", true},
        {"lblDelay2StartTime_freq_R3", "0000.00", "0011111", true},
    };
    for (const GroupDefault& g : groups) {
        const DigitLabelGroup& d = f.group(g.name);
        QCOMPARE(d.displayText(), QString::fromLatin1(g.shown));
        QCOMPARE(R3PanelsFixture::enabledCells(d), QString::fromLatin1(g.enabled));
        QCOMPARE(d.pointBold(), g.bold);
    }
    // Of the four output-time labels, only the first of the 2nd stage starts enabled.
    QVERIFY(!p.label(QStringLiteral("lblOutputTime_R3_1st")).enabled);
    QVERIFY(p.label(QStringLiteral("lblOutputTime1_2nd_R3")).enabled);
    QVERIFY(!p.label(QStringLiteral("lblOutputTime2_2nd_R3")).enabled);
    QVERIFY(!p.label(QStringLiteral("lblOutputTime_batch_R3")).enabled);
}

// Applying the defaults twice must give the same snapshot as applying them once. Mode 7 and a
// changed batch input give the first call something to undo.
void TestEditorR3Model::defaultsTwiceAsOnce() {
    R3PanelsFixture f;
    f.enterMode(7);
    f.panels.choose(f.list("cboCountInputMode_batch_R3"), 1);
    f.panels.SetDefaults_R3();
    const QString once = snapshot(f.panels);
    f.panels.SetDefaults_R3();
    QCOMPARE(snapshot(f.panels), once);
}

void TestEditorR3Model::functionModes_data() {
    using Pn = Panels_R3::Panel;
    QTest::addColumn<int>("mode");
    QTest::addColumn<Panels_R3::Panel>("panel");
    QTest::addColumn<int>("batchRow"); // 1 shown, 0 hidden, -1 left as it was
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("channelB");
    QTest::addColumn<QString>("imageCHB");
    QTest::addColumn<QString>("pictureA");
    QTest::addColumn<QString>("pictureB"); // empty: none asked for
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("secondSpeed");
    QTest::addColumn<bool>("widthRow");

    // Channel A pictures come from this directory; a channel B picture is expected only in the
    // total and batch rows.
    const QString dir = QStringLiteral("Picture/kxb/");
    // Columns per row: mode, the one timer panel shown, batch row, title, channel B enabled, its
    // image, the two pictures, focused list, second counting-speed entry and whether the
    // signal-width row shows.
    QTest::newRow("1-stage") << 3 << Pn::picTimer_R3_1st_total << -1 << "1-STAGE COUNTER" << false
                             << "IMAGE_CHB_G" << dir + "image_0_0_0_1.jpg" << QString()
                             << "cboCountInputMode_1st_R3"
                             << "5K Hz" << true;
    QTest::newRow("2-stage") << 4 << Pn::picTimer_R3_2nd << -1 << "2-STAGE COUNTER" << false << "IMAGE_CHB_G"
                             << dir + "image_0_0_0_1.jpg" << QString() << "cboCountInputMode_2nd_R3"
                             << "5K Hz" << true;
    QTest::newRow("total") << 5 << Pn::picTimer_R3_1st_total << -1 << "TOTAL COUNTER" << true << "IMAGE_CHB_W"
                           << dir + "image_0_0_0_1.jpg" << dir + "image_1_0_0_1.jpg"
                           << "cboCountInputMode_1st_R3"
                           << "5K Hz" << true;
    // Batch and dual share one timer panel; only the batch row shows the batch panel and its
    // label.
    QTest::newRow("batch") << 6 << Pn::picTimer_R3_batch_dual << 1 << "BATCH COUNTER" << true << "IMAGE_CHB_W"
                           << dir + "image_0_0_0_1.jpg" << dir + "image_2_0_0_1.jpg"
                           << "cboCountInputMode_batch_R3"
                           << "5K Hz" << true;
    QTest::newRow("dual") << 7 << Pn::picTimer_R3_batch_dual << 0 << "DUAL COUNTER" << false << "IMAGE_CHB_G"
                          << dir + "image_3_0_0_1.jpg" << QString() << "cboCountInputMode_batch_R3"
                          << "5K Hz" << true;
    // The tachometer is the only row with a "10K Hz" second speed and a hidden width row, and its
    // focus goes to the output-mode list.
    QTest::newRow("tachometer") << 8 << Pn::picTimer_R3_freq << -1 << "TACHOMETER" << false << "IMAGE_CHB_G"
                                << dir + "image_4_0_0_1.jpg" << QString() << "cboOutputMode_freq_R3"
                                << "10K Hz" << false;
}

// Each mode from a freshly loaded window (no mode chosen yet).
void TestEditorR3Model::functionModes() {
    using Pn = Panels_R3::Panel;
    QFETCH(int, mode);
    QFETCH(Panels_R3::Panel, panel);
    QFETCH(int, batchRow);
    QFETCH(QString, title);
    QFETCH(bool, channelB);
    QFETCH(QString, imageCHB);
    QFETCH(QString, pictureA);
    QFETCH(QString, pictureB);
    QFETCH(QString, focus);
    QFETCH(QString, secondSpeed);
    QFETCH(bool, widthRow);

    R3PanelsFixture f;
    Panels_R3& p = f.panels;
    // These fields of the fixture are filled in by the panel; bound by reference, they show the
    // values after the call below.
    const bool& containerShown = f.containerShown;
    const bool& channelA = f.channelA;
    const QString& tabB = f.tabB;
    // A valid mode makes FuncModeSelect_R3 return true and records the mode in FuncMode_R23.
    QVERIFY(p.FuncModeSelect_R3(mode));

    QCOMPARE(r23().FuncMode_R23, qint16(mode));
    QVERIFY(containerShown && p.panelVisible(Pn::picMode_R3) && p.panelVisible(Pn::picCommon_R3));
    // The mode-check hook must have seen exactly this mode, once.
    QCOMPARE(f.checkedModes, QList<int>{mode});
    // Exactly one of the four timer panels is visible: the one the row names.
    for (Pn each :
         {Pn::picTimer_R3_1st_total, Pn::picTimer_R3_2nd, Pn::picTimer_R3_batch_dual, Pn::picTimer_R3_freq})
        QCOMPARE(p.panelVisible(each), each == panel);
    // A batchRow of -1 skips the batch checks, because those modes leave the row unchanged.
    if (batchRow >= 0) {
        QCOMPARE(p.panelVisible(Pn::picBatch), batchRow == 1);
        QCOMPARE(p.label(QStringLiteral("lblBatch")).visible, batchRow == 1);
    }
    QCOMPARE(p.title(), title);
    QCOMPARE(f.title, title);
    QCOMPARE(p.channelBEnabled(), channelB);
    QCOMPARE(p.imageCHB(), imageCHB);
    // The tab text is the channel B flag as a number followed by the image name, e.g.
    // "0IMAGE_CHB_G" for mode 3 or "1IMAGE_CHB_W" for total.
    QCOMPARE(tabB, QString::number(channelB) + imageCHB);
    QVERIFY(channelA);
    QCOMPARE(p.requestedPicture(Panels_R3::kChannelA), pictureA);
    QCOMPARE(p.requestedPicture(Panels_R3::kChannelB), pictureB);
    QCOMPARE(p.focusControl(), focus);
    QCOMPARE(f.focus, focus);
    // The speed list is always refilled with "30 Hz" first and the mode's second speed, and its
    // index is put back to 0.
    QCOMPARE(f.list("cboMaxFreq_Comm_R3").entries(), (QStringList{QStringLiteral("30 Hz"), secondSpeed}));
    QCOMPARE(f.list("cboMaxFreq_Comm_R3").index(), 0);
    QCOMPARE(f.list("cboSGWidth_Comm_R3").visible(), widthRow);
    QCOMPARE(p.label(QStringLiteral("lblSGWidth_Comm_R3")).visible, widthRow);
    // Modes 2 and 9 lie outside 3 to 8 and must be refused.
    QVERIFY(!p.FuncModeSelect_R3(2));
    QVERIFY(!p.FuncModeSelect_R3(9));
}

void TestEditorR3Model::currentModeAgainChangesNothing() {
    R3PanelsFixture f;
    Panels_R3& p = f.panels;
    f.enterMode(4);
    // A changed output mode and a clicked digit give the panels a non-default state, so any reset
    // by the click would show.
    p.choose(f.list("cboOutputMode_2nd_R3"), 3);
    p.lblMouseUp(f.group("lblCounterSetting_2nd_1_R3"), 5, 1);
    const QString before = snapshot(p);
    const int serial = p.focusSerial();
    // Clears what the fixture recorded, so the checks below see only what the repeated click did.
    f.forget();
    // Clicks the menu entry for mode 4, which is already current.
    p.mFuncModeSelect_4_Click();
    QCOMPARE(snapshot(p), before);
    // An unchanged focus serial shows that no focus was requested.
    QCOMPARE(p.focusSerial(), serial);
    QVERIFY(f.pictures.isEmpty() && f.checkedModes.isEmpty() && !f.changed);
}

void TestEditorR3Model::countingSpeedAndSignalWidthFollowTheMode() {
    R3PanelsFixture f;
    Panels_R3& p = f.panels;
    DropDown& speed = f.list("cboMaxFreq_Comm_R3");
    const auto speeds = [&] { return speed.entries().join(QLatin1Char('|')); };
    f.enterMode(3);
    // Choosing 5K Hz in mode 3 must not survive the change to mode 5: both the index and
    // CountingSpeed_R3 return to 0.
    p.choose(speed, 1);
    f.enterMode(5);
    QCOMPARE(speeds(), QStringLiteral("30 Hz|5K Hz"));
    QCOMPARE(speed.index(), 0);
    QCOMPARE(r3().CountingSpeed_R3, quint8(0));
    p.choose(speed, 1);
    // The tachometer puts "10K Hz" in the second slot and hides the signal-width row.
    f.enterMode(8);
    QCOMPARE(speeds(), QStringLiteral("30 Hz|10K Hz"));
    QCOMPARE(speed.index(), 0);
    QVERIFY(!f.list("cboSGWidth_Comm_R3").visible());
    // The width is reset also while its row is hidden.
    r3().InputSignalWidth_R3 = 1;
    p.SetDefaults_R3();
    QCOMPARE(r3().InputSignalWidth_R3, quint8(0));
    QCOMPARE(f.list("cboSGWidth_Comm_R3").index(), 0);
    // Leaving the tachometer for batch brings back "5K Hz" and the width row.
    f.enterMode(6);
    QCOMPARE(speeds(), QStringLiteral("30 Hz|5K Hz"));
    QVERIFY(f.list("cboSGWidth_Comm_R3").visible());
    // An R4 editor back from a timer mode: the counter speeds again.
    f.enterMode(8);
    // With FuncMode_R23 cleared, the previous mode is unknown, yet entering mode 3 must still
    // rebuild the counter speeds.
    r23().FuncMode_R23 = 0;
    f.enterMode(3);
    QCOMPARE(speeds(), QStringLiteral("30 Hz|5K Hz"));
    QVERIFY(p.label(QStringLiteral("lblSGWidth_Comm_R3")).visible);
}

void TestEditorR3Model::modeChangeKeepsR2SettingsAndKeyProtection() {
    R3PanelsFixture f;
    // Bytes of the R2 block and the shared key protection; changing modes, even through an R2
    // mode, must leave them untouched.
    r2().TimeRange_A_R2 = 7;
    r2().OutputMode_A_R2 = 9;
    r2().SettingMethod_C_R2 = 1;
    shared().KeyProtection = 1;
    f.enterMode(3);
    r23().FuncMode_R23 = 1; // an R2 mode of an R4 editor in between
    f.enterMode(6);
    QCOMPARE(r2().TimeRange_A_R2, quint8(7));
    QCOMPARE(r2().OutputMode_A_R2, quint8(9));
    QCOMPARE(r2().SettingMethod_C_R2, quint8(1));
    QCOMPARE(shared().KeyProtection, quint8(1));
}

// Input that waits while a command or handler runs is served after it, never in its middle.
void TestEditorR3Model::waitingInputRunsAfterCommandsAndHandlers() {
    R3PanelsFixture f;
    Panels_R3& p = f.panels;
    const QList<std::function<void()>> actions{
        [&] { p.FuncModeSelect_R3(6); },
        [&] { p.choose(f.list("cboCountInputMode_batch_R3"), 2); },
        [&] { p.choose(f.list("cboOutputMode_batch_R3"), 9); },
        [&] { p.FuncModeSelect_R3(3); },
        [&] { p.choose(f.list("cboOutputMode_1st_R3"), 4); },
    };
    for (const auto& action : actions) {
        bool served = false;
        // The lambda is queued before the action and can run only when the event loop is entered.
        // While it stays false, the action has processed no pending events.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&served] { served = true; }, Qt::QueuedConnection);
        action();
        QVERIFY(!served);
        // Processing events afterwards must serve the queued lambda.
        QCoreApplication::processEvents();
        QVERIFY(served);
    }
}

// A mode asked for from inside a command (through a hook of the window) waits for the command to
// finish: the panels never end up half one mode, half the other.
void TestEditorR3Model::modeAskedForDuringACommandRunsAfterIt() {
    using Pn = Panels_R3::Panel;
    R3PanelsFixture f;
    Panels_R3& p = f.panels;
    bool asked = false;
    // The hook starts mode 8 from inside the mode-6 command; the asked guard makes it do so once,
    // so mode 8's own check does not start it again.
    f.onCheckMode = [&](int) {
        if (!asked) {
            asked = true;
            p.FuncModeSelect_R3(8);
        }
    };
    p.FuncModeSelect_R3(6);
    // The hook saw 6, then 8, and the final state is wholly the tachometer, not the batch panel.
    QCOMPARE(f.checkedModes, (QList<int>{6, 8}));
    QCOMPARE(r23().FuncMode_R23, qint16(8));
    QCOMPARE(p.title(), QStringLiteral("TACHOMETER"));
    QVERIFY(p.panelVisible(Pn::picTimer_R3_freq));
    QVERIFY(!p.panelVisible(Pn::picTimer_R3_batch_dual));
}

// A job unlocks every control; the refresh puts back what follows from the settings.
void TestEditorR3Model::lockAndRefreshAfterJob() {
    R3PanelsFixture f;
    Panels_R3& p = f.panels;
    f.enterMode(8);
    // Locking disables digit cells too, e.g. the freq set value drops to "0000000".
    p.setAllControlsEnabled(false);
    QVERIFY(!f.list("cboOutputMode_freq_R3").enabled());
    QCOMPARE(R3PanelsFixture::enabledCells(f.group("lblCounterSetting_freq_1_R3")),
             QStringLiteral("0000000"));
    // Re-enabling alone would leave every cell on; RefreshAfterJob then sets the time groups to
    // "0011111", the set values to "1111110" and channel B off again in mode 8.
    p.setAllControlsEnabled(true);
    p.RefreshAfterJob();
    QCOMPARE(R3PanelsFixture::enabledCells(f.group("lblAuto2ZeroTime_freq_R3")), QStringLiteral("0011111"));
    QCOMPARE(R3PanelsFixture::enabledCells(f.group("lblDelay2StartTime_freq_R3")), QStringLiteral("0011111"));
    QCOMPARE(R3PanelsFixture::enabledCells(f.group("lblCounterSetting_freq_1_R3")),
             QStringLiteral("1111110"));
    QVERIFY(!p.channelBEnabled());

    f.enterMode(5);
    // In total mode with output mode 1, the hold counter and output-time label must stay disabled
    // after the refresh, and channel B stays on with the white image.
    p.choose(f.list("cboOutputMode_1st_R3"), 1);
    p.setAllControlsEnabled(true);
    // Cleared before the refresh so that the check below shows the refresh does not mark the
    // document changed.
    f.changed = false;
    p.RefreshAfterJob();
    QCOMPARE(R3PanelsFixture::enabledCells(f.group("lblHoldCounter_1st_R3")), QStringLiteral("0000000"));
    QVERIFY(!p.label(QStringLiteral("lblOutputTime_R3_1st")).enabled);
    QCOMPARE(p.imageCHB(), QStringLiteral("IMAGE_CHB_W"));
    QVERIFY(p.channelBEnabled());
    QVERIFY(!f.changed);
}

// Uses a QCoreApplication without widgets, which the queued-call test relies on through
// QCoreApplication::instance().
QTEST_GUILESS_MAIN(TestEditorR3Model)
#include "tst_editor_r3_model.moc"
