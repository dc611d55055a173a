// The Upload command of the main window for an R4 device in each of its nine function modes: the
// editor as the user finds it after the refresh that follows the loader. The refresh is picked by
// the function mode read from the device (the timer side below mode 3, the counter side from 3 on),
// and only the right one brings the controls that depend on the loaded captions back into line.
// And the R4 editor's own Download then Compare: the job unlocks every control, and the refresh
// after it greys again what the function mode and output mode leave unused.
#include "TransferFixture.h"

#include "editor_r23/frmModeSetting_R3.h"
#include "files/SaveSetting_R2.h"
#include "model/Declare_R2.h"
#include "model/Declare_R3.h"
#include "model/Family.h"
#include "shell/UploadCommand.h"
#include "transfer/Compilier_R2.h"
#include "transfer/R23TransferCommands.h"
#include "transfer/TransferState.h"

#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// The program's R2/R3/R4 editor and its settings as a fresh start leaves them, then an R4 device.
struct FreshR23Editor {
    FreshR23Editor() {
        resetR2Settings();
        resetR3Settings();
        resetR23State();
        resetR23EditorHooks(); // the program's editor
        resetR23Images();
    }
};

struct R4Device : FreshR23Editor {
    R4Device() {
        settingsFiles().DeviceTypeId = deviceTypeWord(4);
        t.env.device.setReg(0x404, deviceTypeWord(4));
    }
    TransferEnv t;
};

} // namespace

class TestTransferR4Upload : public QObject {
    Q_OBJECT
private slots:
    void init() { resetR23EditorWindow(); }
    void cleanup() { resetR23EditorWindow(); }
    void refreshFollowsTheFunctionMode_data();
    void refreshFollowsTheFunctionMode();
    void compareLeavesUnusedControlsGreyed_data();
    void compareLeavesUnusedControlsGreyed();
};

void TestTransferR4Upload::refreshFollowsTheFunctionMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("memory"); // device bytes "address=byte ..." besides the mode
    QTest::addColumn<QString>("group");  // a digit group of the mode's panel
    QTest::addColumn<QString>("shown");  // what it shows, left to right
    QTest::addColumn<bool>("cellsOn");   // its cells 0 and 1 take clicks
    QTest::addColumn<bool>("channelB");  // the channel-B tab can be chosen
    // The timer side re-runs the range handler of the Timer (mode 0) and of the 2-stage Timer
    // (modes 1 and 2): the tens digit after the colon is brought down to 5.
    QTest::newRow("0 Timer, 10 min 99 s") << 0 << "440=03 44A=99 44B=10"
                                          << "lblTimerSetting_A_R2"
                                          << "0010:59" << true << false;
    // The Twin Timer's own range handlers are not re-run: 70 minutes stay. (Here and in the
    // Tachometer the two refreshes leave the same editor behind.)
    QTest::newRow("1 Twin Timer, 0 h 70 min") << 1 << "462=06 46C=70"
                                              << "lblSettingValueON_B_R2"
                                              << "0000:70" << true << false;
    QTest::newRow("2 2-stage Timer, SV2 3 min 88 s") << 2 << "482=03 48A=88 48B=03"
                                                     << "lblSV2_C_R2"
                                                     << "0003:58" << true << false;
    // The counter side re-runs the output handler of the mode: an output time in use read as
    // 000.000 shows 000.500. Channel B is there in the Total and the Batch counter only.
    QTest::newRow("3 1-stage Counter, output 2 : C") << 3 << "6A2=02"
                                                     << "lblHoldCounter_1st_R3"
                                                     << "000.500" << true << false;
    QTest::newRow("4 2-stage Counter, output 3 : R") << 4 << "6A2=03"
                                                     << "lblHoldCounter_2nd_2_R3"
                                                     << "000.500" << true << false;
    QTest::newRow("4 2-stage Counter, output time 1 may read zero") << 4 << "6A2=03"
                                                                    << "lblHoldCounter_2nd_1_R3"
                                                                    << "000.000" << true << false;
    QTest::newRow("5 Total counter, output 2 : C") << 5 << "6A2=02"
                                                   << "lblHoldCounter_1st_R3"
                                                   << "000.500" << true << true;
    QTest::newRow("6 Batch counter, output 2 : C") << 6 << "6A2=02"
                                                   << "lblHoldCounter_batch_R3"
                                                   << "000.500" << true << true;
    QTest::newRow("7 Dual Counter ADD, output 2 : C") << 7 << "6A2=02"
                                                      << "lblHoldCounter_batch_R3"
                                                      << "000.500" << true << false;
    // The first two digits of the tachometer's times stay out of reach.
    QTest::newRow("8 Tachometer, auto-zero time") << 8 << "6C2=99 6C3=99"
                                                  << "lblAuto2ZeroTime_freq_R3"
                                                  << "0099.99" << false << false;
    QTest::newRow("8 Tachometer, startup time") << 8 << "6C4=12 6C5=34"
                                                << "lblDelay2StartTime_freq_R3"
                                                << "0034.12" << false << false;
}

void TestTransferR4Upload::refreshFollowsTheFunctionMode() {
    QFETCH(int, mode);
    QFETCH(QString, memory);
    QFETCH(QString, group);
    QFETCH(QString, shown);
    QFETCH(bool, cellsOn);
    QFETCH(bool, channelB);
    R4Device r4;
    TransferEnv& t = r4.t;
    t.env.device.setByte(0x432, static_cast<quint8>(mode));
    for (const QString& item : memory.split(' ')) {
        t.env.device.setByte(item.section('=', 0, 0).toInt(nullptr, 16),
                             static_cast<quint8>(item.section('=', 1).toInt(nullptr, 16)));
    }
    InstallR23TransferJobs();

    UploadSettingsCommand(t.mdi);
    QCOMPARE(t.boxes(), QStringList{"The settings are read completely!"});
    frmModeSetting_R3* editor = frmModeSetting_R3::instance();
    QVERIFY(editor);
    QCOMPARE(r23().FuncMode_R23, qint16(mode));
    QCOMPARE(editor->caption(), QStringLiteral("Unknown01.kmf"));

    const DigitLabelGroup* g =
        mode < 3 ? editor->r2Panels.digitGroup(group) : editor->r3Panels.digitGroup(group);
    QVERIFY2(g, qPrintable(group));
    QCOMPARE(g->displayText(), shown);
    QCOMPARE(g->isEnabled(0), cellsOn);
    QCOMPARE(g->isEnabled(1), cellsOn);
    QCOMPARE(editor->optPicEnabled(1), channelB);
    QCOMPARE(editor->ImageCH_B(), channelB ? QStringLiteral("IMAGE_CHB_W") : QStringLiteral("IMAGE_CHB_G"));
}

void TestTransferR4Upload::compareLeavesUnusedControlsGreyed_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("outputMode");  // of the Timer; -1: the mode's default
    QTest::addColumn<QString>("ratio");   // the ON duty ratio's digits; "": left alone
    QTest::addColumn<QString>("ratioOn"); // which of its cells 0 to 6 take clicks, "1" each; "": not shown
    QTest::addColumn<bool>("channelB");   // the channel-B tab can be chosen
    QTest::newRow("0 Timer, output mode A: no duty ratio") << 0 << 0 << ""
                                                           << "0000000" << false;
    QTest::newRow("0 Timer, output mode Z, 050 %") << 0 << 9 << "000050"
                                                   << "0000110" << false;
    // 100 % is reached through the hundreds digit, open only while tens and ones are 0.
    QTest::newRow("0 Timer, output mode Z, 100 %") << 0 << 9 << "000100"
                                                   << "0001110" << false;
    QTest::newRow("1 Twin Timer") << 1 << -1 << ""
                                  << "" << false;
    QTest::newRow("3 1-stage Counter") << 3 << -1 << ""
                                       << "" << false;
    QTest::newRow("5 Total counter") << 5 << -1 << ""
                                     << "" << true;
}

// As a user does: the R4 editor's Download, then its Compare (F8), each through the job dialog against
// the in-process device.
void TestTransferR4Upload::compareLeavesUnusedControlsGreyed() {
    QFETCH(int, mode);
    QFETCH(int, outputMode);
    QFETCH(QString, ratio);
    QFETCH(QString, ratioOn);
    QFETCH(bool, channelB);
    R4Device r4;
    TransferEnv& t = r4.t;
    InstallR23TransferJobs();
    frmModeSetting_R3& editor = frmModeSetting_R3::window();
    InstallR23TransferCommands(editor);
    editor.Show();
    editor.offerFunctionModesOf(4);
    QVERIFY(editor.selectFunctionMode(mode));
    Panels_R2& timer = editor.r2Panels;
    if (outputMode >= 0)
        QVERIFY(timer.cboOutputMode_A_R2.setIndex(outputMode));
    for (int cell = 0; cell < ratio.size(); ++cell)
        timer.lblDutyRatio_A_R2.setCaption(cell, ratio.mid(cell, 1));

    editor.mDownload_Click();
    editor.mCompare_Click();
    QCOMPARE(t.boxes(), (QStringList{"The settings are written completely!",
                                     "Compare completed ! The programs are the same."}));
    QCOMPARE(t.mdi.ProcessOperation, qint16(2));

    if (!ratioOn.isEmpty()) {
        QString on;
        for (int cell = 0; cell < 7; ++cell)
            on += timer.lblDutyRatio_A_R2.isEnabled(cell) ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(on, ratioOn);
        QCOMPARE(timer.label(QStringLiteral("lblRatio_A_R2")).enabled, ratioOn != QLatin1String("0000000"));
    }
    QCOMPARE(editor.optPicEnabled(1), channelB);
    QCOMPARE(editor.ImageCH_B(), channelB ? QStringLiteral("IMAGE_CHB_W") : QStringLiteral("IMAGE_CHB_G"));
    editor.unload();
}

QTEST_GUILESS_MAIN(TestTransferR4Upload)
#include "tst_transfer_r4_upload.moc"
