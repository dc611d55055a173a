// The jobs as the R1 editor and the main window start them: download, compare and upload through
// the real presentation models, the job dialog's model, and the editor refresh after a job.
#include "TransferFixture.h"

#include "editor_r1/frmModeSetting_R1.h"
#include "editor_r23/frmModeSetting_R3.h"
#include "files/SaveFile_All.h"
#include "files/SaveSetting_R1.h"
#include "files/SaveSetting_R2.h"
#include "link/General_Function.h"
#include "model/Declare_R1.h"
#include "shell/UploadCommand.h"
#include "support/FakeMainWindow.h"
#include "transfer/R1TransferCommands.h"
#include "transfer/R23TransferCommands.h"
#include "transfer/RefreshModeSettingForm.h"
#include "transfer/TransferState.h"
#include "transfer/frmWriteProcess1.h"

#include <QtTest>
#include <stdexcept>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// Shared expected box texts. The tests compare them exactly, so they must match the program's
// wording character for character, including the blank before "!".
const QString kWritten = QStringLiteral("The settings are written completely!");
const QString kSame = QStringLiteral("Compare completed ! The programs are the same.");
const QString kRead = QStringLiteral("The settings are read completely!");

// The main window and the R1 editor wired as the program wires them; the jobs read the editor.
struct EditorJobs : TransferEnv {
    // Clearing the R1 value hook before installing the R1 transfer commands on `editor` means the
    // jobs take their values from that editor. `shellUpload` wires the main window's Upload to the
    // test commands.
    EditorJobs() {
        transferHooks().r1Values = nullptr;
        InstallR1TransferCommands(editor);
        commands.shellUpload();
    }
    // Function mode `mode` with settings away from the defaults, every value valid.
    void edit(int mode) {
        // Showing the editor comes before selecting the mode. Each visible, enabled drop-down with
        // more than one entry then gets its last entry, so most choices end up away from index 0.
        editor.Show();
        QVERIFY(editor.selectFunctionMode(mode));
        for (const QString& name : frmModeSetting_R1::dropDownNames()) {
            DropDown* list = editor.dropDown(name);
            if (list->visible() && list->enabled() && list->count() > 1)
                editor.choose(*list, list->count() - 1);
        }
        // Each digit group gets the captions "0","0","0","1","2","3" in cells 0 to 5. That is the
        // value 000123, which every group accepts. Cell 6, where a point can sit, is left as it
        // is.
        for (const QString& name : frmModeSetting_R1::digitGroupNames()) {
            DigitLabelGroup* g = editor.digitGroup(name);
            for (int cell = 0; cell < 6; ++cell)
                g->setCaption(cell, QString(QLatin1Char("000123"[cell])));
        }
        // Key protection is clicked in every mode. Power saving is clicked only in modes 0 and 1.
        editor.mKP_Click();
        if (mode <= 1)
            editor.mPowerSaving_Click();
    }
    // Compiles the current R1 settings into the settings-file image. On a nonzero return the text
    // "build failed" comes back instead, so a QCOMPARE against a real image fails visibly instead
    // of passing on two empty arrays.
    QByteArray build() {
        if (BuildFileImage_R1() != 0)
            return QByteArray("build failed");
        const SettingsFileImage& img = settingsFiles().FileImage;
        // The image bytes are copied into a QByteArray so two builds can be compared byte for byte
        // and printed on failure.
        return QByteArray(reinterpret_cast<const char*>(img.data()), static_cast<qsizetype>(img.size()));
    }
    // Declared before `commands`. Both members exist before the constructor body installs the
    // commands on them; `commands` takes the main window `mdi` from TransferEnv.
    frmModeSetting_R1 editor;
    TestCommands commands{mdi};
};

} // namespace

class TestTransferEditor : public QObject {
    Q_OBJECT
private slots:
    void downloadCompareUploadRoundTrip_data();
    void downloadCompareUploadRoundTrip();
    void compareNamesTheFirstDifference_data();
    void compareNamesTheFirstDifference();
    void unencodableValueComparesNothing_data();
    void unencodableValueComparesNothing();
    void downloadAAndBOffInDualModesAfterAJob_data();
    void downloadAAndBOffInDualModesAfterAJob();
    void refreshTwiceIsRefreshOnce();
    void editorLockedWhileTheJobRuns();
    void deviceIdOutOfRange_data();
    void deviceIdOutOfRange();
    void failedUploadOpensNoEditor();
    void refusedImageIsAFailedUpload();
    void r2UploadGoesToItsHook();

    void jobDialogTexts_data();
    void jobDialogTexts();
    void progressTimerArithmetic();
    void compareRunTimeFailureHidesTheDialogFirst();
    void jobDialogNeverHangs_data();
    void jobDialogNeverHangs();
};

// One row for each function mode from 0 to 6.
void TestTransferEditor::downloadCompareUploadRoundTrip_data() {
    QTest::addColumn<int>("mode");
    for (int mode = 0; mode <= 6; ++mode)
        QTest::addRow("mode %d", mode) << mode;
}

// The image built from the edited editor is kept. After a download, a compare and an upload into
// reset settings, a rebuild must give the same bytes.
void TestTransferEditor::downloadCompareUploadRoundTrip() {
    QFETCH(int, mode);
    EditorJobs f;
    f.edit(mode);
    const QByteArray settings = f.build();

    // A download shows exactly one box, sets panel 4 to the same text, and leaves the serial port
    // closed afterwards.
    f.editor.mDownload_Click();
    QCOMPARE(f.boxes(), QStringList{kWritten});
    QCOMPARE(f.env.status.text(4), kWritten);
    QVERIFY(!f.env.serial.isOpen());
    // The compare runs against what the download just wrote, so the last box must say the programs
    // are the same.
    f.editor.mCompare_Click();
    QCOMPARE(f.boxes().last(), kSame);
    QCOMPARE(f.env.status.text(4), QStringLiteral("The settings are compared completely!"));

    // Upload into a fresh editor gives back what was downloaded.
    f.editor.unload();
    resetR1Settings();
    f.mdi.SettingsChanged = false;
    settingsFiles().FileHasName = true;
    f.mdi.mUpload_Click();
    QCOMPARE(f.boxes().last(), kRead);
    QVERIFY(f.editor.isLoaded());
    QCOMPARE(R1FunctionMode(r1()), mode);
    QCOMPARE(f.build(), settings);
    // The uploaded settings open as an unnamed file: the caption is "Unknown01.kmf" and
    // FileHasName ends false.
    QCOMPARE(f.editor.caption(), QStringLiteral("Unknown01.kmf"));
    QVERIFY(f.mdi.SettingsChanged);
    QVERIFY(!settingsFiles().FileHasName);
    QCOMPARE(settingsFiles().DeviceTypeId, quint16(0x010A));
    // After the job the main window is unlocked again: its controls and every tool button from 1
    // to kToolButtons are enabled.
    QVERIFY(f.mdi.controlsEnabled());
    for (int b = 1; b <= frmMDI::kToolButtons; ++b)
        QVERIFY(f.mdi.button(b).enabled);
}

// Each row gives a mode, a device address whose byte is changed after the download, and the
// expected box. An empty message means the compare must still find the programs the same.
void TestTransferEditor::compareNamesTheFirstDifference_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("message"); // "" : the same

    QTest::newRow("function group") << 0 << 0x606 << "Program different :Function Selection";
    QTest::newRow("timer A output time") << 0 << 0x495 << "Program different :Output Time";
    QTest::newRow("channel-B kind") << 1 << 0x610 << "Program different :Function Selection";
    QTest::newRow("tachometer startup time") << 1 << 0x627 << "Program different :Startup Time";
    QTest::newRow("NPN/PNP input") << 0 << 0x54E << "Program different :NPN / PNP Input Mode";
    QTest::newRow("power saving") << 0 << 0x696 << "Program different :Power Saving";
    QTest::newRow("dual kind") << 5 << 0x630 << "Program different :Function Selection";
    QTest::newRow("first counter set value") << 3 << 0x674 << "Program different :Set Value";
    QTest::newRow("tachometer A set value") << 6 << 0x692 << "Program different :Set Value";
    // These two rows change bytes that the compare skips, so kSame is expected even though device
    // and editor differ.
    QTest::newRow("key protection is not compared") << 2 << 0x4FE << "";
    QTest::newRow("an unflagged byte is not compared") << 0 << 0x47C << "";
}

void TestTransferEditor::compareNamesTheFirstDifference() {
    QFETCH(int, mode);
    QFETCH(int, address);
    QFETCH(QString, message);
    EditorJobs f;
    f.edit(mode);
    f.editor.mDownload_Click();
    // XOR with 0x01 flips the lowest bit, so the byte always changes whatever it held (0x05
    // becomes 0x04, 0x04 becomes 0x05). Clearing the shown messages leaves only the compare's
    // boxes.
    f.env.device.setByte(address, static_cast<quint8>(f.env.device.byte(address) ^ 0x01));
    f.env.messages.shown.clear();
    f.editor.mCompare_Click();
    // Only the first difference is reported, so exactly one box is expected: either that name or
    // kSame.
    QCOMPARE(f.boxes(), QStringList{message.isEmpty() ? kSame : message});
    QCOMPARE(f.env.messages.shown.first().title, QStringLiteral("Compare"));
    QCOMPARE(f.env.status.text(4), QStringLiteral("The settings are compared completely!"));
    // The compare records the device's function mode from the byte at 0x606. In the "function
    // group" row that is the flipped value, not the editor's.
    QCOMPARE(transfer().DeviceFunctionMode, quint8(f.env.device.byte(0x606)));
}

void TestTransferEditor::unencodableValueComparesNothing_data() {
    QTest::addColumn<int>("deviceGroup");
    QTest::newRow("device in the editor's function group") << 0;
    QTest::newRow("device in the other function group") << 1;
}

// The editor is in mode 0 while the device's function-group byte is set to 0 or 1. Either way the
// blank in cell 4 of lblHoldTimeA stops the compile, so the port is never opened and nothing is
// sent.
void TestTransferEditor::unencodableValueComparesNothing() {
    QFETCH(int, deviceGroup);
    EditorJobs f;
    f.edit(0);
    f.env.device.setByte(0x606, static_cast<quint8>(deviceGroup));
    // The output time is not validated, but it is compiled and compared: a blank cannot be.
    f.editor.digitGroup(QStringLiteral("lblHoldTimeA"))->setCaption(4, QStringLiteral(" "));
    f.editor.mCompare_Click();
    QCOMPARE(f.boxes(), QStringList{"Failed to compare!"});
    QCOMPARE(f.env.serial.openCount, 0);
    QVERIFY(f.line.sent.isEmpty());
    QCOMPARE(f.env.status.text(4), QStringLiteral("Failed to compare the settings!"));
}

// channelDownloads is true only for modes 0 and 1.
void TestTransferEditor::downloadAAndBOffInDualModesAfterAJob_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("channelDownloads");
    for (int mode = 0; mode <= 6; ++mode)
        QTest::addRow("mode %d", mode) << mode << (mode <= 1);
}

// After a compare, and again after a download, the Download A and Download B menu items are
// enabled only in modes 0 and 1. In modes 2 to 6 they stay off.
void TestTransferEditor::downloadAAndBOffInDualModesAfterAJob() {
    QFETCH(int, mode);
    QFETCH(bool, channelDownloads);
    EditorJobs f;
    f.edit(mode);
    f.editor.mCompare_Click();
    QCOMPARE(f.editor.menuItem(QStringLiteral("mDownload_A"))->enabled, channelDownloads);
    QCOMPARE(f.editor.menuItem(QStringLiteral("mDownload_B"))->enabled, channelDownloads);
    f.editor.mDownload_Click();
    QCOMPARE(f.editor.menuItem(QStringLiteral("mDownload_A"))->enabled, channelDownloads);
}

// For each mode, the enable state of cells 0 to 6 of every digit group is written as a string such
// as "name=0111111" after one refresh of kind 0. A second refresh must give the same strings.
void TestTransferEditor::refreshTwiceIsRefreshOnce() {
    for (int mode = 0; mode <= 6; ++mode) {
        EditorJobs f;
        f.edit(mode);
        // All controls are enabled first, as after the job's unlocking, so the refresh alone
        // decides which cells are greyed.
        f.editor.setAllControlsEnabled(true); // what the unlocking leaves
        RefreshModeSettingForm(0);
        QStringList first;
        for (const QString& name : frmModeSetting_R1::digitGroupNames()) {
            const DigitLabelGroup* g = f.editor.digitGroup(name);
            QString cells;
            for (int c = 0; c < 7; ++c)
                cells += g->isEnabled(c) ? QLatin1Char('1') : QLatin1Char('0');
            first << name + QLatin1Char('=') + cells;
        }
        RefreshModeSettingForm(0);
        QStringList second;
        for (const QString& name : frmModeSetting_R1::digitGroupNames()) {
            const DigitLabelGroup* g = f.editor.digitGroup(name);
            QString cells;
            for (int c = 0; c < 7; ++c)
                cells += g->isEnabled(c) ? QLatin1Char('1') : QLatin1Char('0');
            second << name + QLatin1Char('=') + cells;
        }
        QCOMPARE(second, first);
        // Mode 6 greys cell 6 of both tachometer-pair set values. Modes 0 and 1 grey cell 0 of
        // both magnification groups.
        if (mode == 6) { // tachometer pair: only the two greyed leading cells
            QVERIFY(!f.editor.lblCounterSettingA_Dual_F.isEnabled(6));
            QVERIFY(!f.editor.lblCounterSettingB_Dual_F.isEnabled(6));
        }
        if (mode <= 1) {
            QVERIFY(!f.editor.lblMagnificationB.isEnabled(0));
            QVERIFY(!f.editor.lblMagnificationB_F.isEnabled(0));
        }
    }
    // Any other kind changes nothing.
    EditorJobs f;
    f.edit(5);
    f.editor.setAllControlsEnabled(true);
    RefreshModeSettingForm(4);
    QVERIFY(f.editor.lblTimerSetting_T_Dual_0.isEnabled(6));
    RefreshModeSettingForm(0);
    QVERIFY(!f.editor.lblTimerSetting_T_Dual_0.isEnabled(6));
}

// The TestJobDialog callback runs when the job dialog opens. It records the compare menu item,
// tool button 7 and cboCountModeA, then runs the job through Form_Activate. All three must be off
// during the job and on again afterwards.
void TestTransferEditor::editorLockedWhileTheJobRuns() {
    EditorJobs f;
    f.edit(0);
    QList<bool> during;
    TestJobDialog jobDialog([&](frmWriteProcess1& dialog) {
        during << f.editor.menuItem(QStringLiteral("mCompare"))->enabled << f.mdi.button(7).enabled
               << f.editor.cboCountModeA.enabled();
        dialog.Form_Activate();
    });
    f.editor.mDownload_Click();
    QCOMPARE(during, (QList<bool>{false, false, false}));
    QVERIFY(f.editor.menuItem(QStringLiteral("mCompare"))->enabled);
    QVERIFY(f.mdi.button(7).enabled);
    QVERIFY(f.editor.cboCountModeA.enabled());
    // ProcessOperation 1 is the download code, the same one the jobDialogTexts "download" row
    // uses. DownloadPart 0 is the Download All the test started.
    QCOMPARE(f.mdi.ProcessOperation, qint16(1));
    QCOMPARE(transfer().DownloadPart, qint16(0));
}

// The slave IDs run from 01 to FF: outside them Download All and Compare refuse before anything goes
// to the device; FF itself is a device like any other.
void TestTransferEditor::deviceIdOutOfRange_data() {
    // 0 all, 1 A, 2 B, 3 compare; 4 and 5 the R2/R3/R4 editor's download and compare
    QTest::addColumn<int>("command");
    // refused: the command shows "Wrong Device ID !" in a box and on panel 4, and opens no job
    // dialog.
    QTest::addColumn<int>("deviceId");
    QTest::addColumn<bool>("refused");
    // The job is run and talks to the device (the R2/R3/R4 download job is not wired here).
    QTest::addColumn<bool>("onWire");
    // 256 and -1 lie outside 01 to FF; 255 is accepted. Rows with onWire false but not refused
    // still open the dialog once, but the callback does not run the job.
    QTest::newRow("Download All") << 0 << 256 << true << false;
    QTest::newRow("Download All, below 0") << 0 << -1 << true << false;
    QTest::newRow("Compare") << 3 << 256 << true << false;
    QTest::newRow("Download A makes no such test") << 1 << 256 << false << false;
    QTest::newRow("Download B makes no such test") << 2 << 256 << false << false;
    QTest::newRow("R2/R3/R4 Download") << 4 << 256 << true << false;
    QTest::newRow("R2/R3/R4 Compare, below 0") << 5 << -1 << true << false;
    QTest::newRow("Download All, FF") << 0 << 255 << false << true;
    QTest::newRow("Compare, FF") << 3 << 255 << false << true;
    // Accepted, but the callback does not run this job, so nothing reaches the wire.
    QTest::newRow("R2/R3/R4 Download, FF") << 4 << 255 << false << false;
    QTest::newRow("R2/R3/R4 Compare, FF") << 5 << 255 << false << true;
}

// The only device on the serial line answers at ID 0xFF. The R2/R3/R4 editor is built for commands
// 4 and 5. DeviceID is set directly, bypassing whatever range check its setter might have.
void TestTransferEditor::deviceIdOutOfRange() {
    QFETCH(int, command);
    QFETCH(int, deviceId);
    QFETCH(bool, refused);
    QFETCH(bool, onWire);
    devsim::Device atFF(1, 0, 0xFF);
    EditorJobs f;
    f.env.serial.setDevice(&atFF);
    f.edit(0);
    frmModeSetting_R3 r23Editor;
    commState().DeviceID = deviceId;
    int dialogs = 0;
    // Counts dialogs opened. Only onWire rows run the job, so rows that open the dialog without
    // running it send nothing.
    TestJobDialog jobDialog([&](frmWriteProcess1& dialog) {
        ++dialogs;
        if (onWire)
            dialog.Form_Activate();
    });
    switch (command) {
    case 0:
        f.editor.mDownload_Click();
        break;
    case 1:
        f.editor.mDownload_A_Click();
        break;
    case 2:
        f.editor.mDownload_B_Click();
        break;
    case 3:
        f.editor.mCompare_Click();
        break;
    case 4:
        R23DownloadCommand(r23Editor);
        break;
    default:
        R23CompareCommand(r23Editor);
        break;
    }
    QCOMPARE(dialogs, refused ? 0 : 1);
    if (refused) {
        QCOMPARE(f.boxes(), QStringList{"Wrong Device ID !"});
        QCOMPARE(f.env.status.text(4), QStringLiteral("Wrong Device ID !"));
    } else {
        QVERIFY(!f.boxes().contains(QStringLiteral("Wrong Device ID !")));
    }
    // Every request of the job went to the device asked for.
    const QList<QByteArray>& sent = f.env.serial.written;
    QCOMPARE(sent.isEmpty(), !onWire);
    for (const QByteArray& frame : sent)
        QVERIFY2(frame.startsWith(":FF"), frame.constData());
    QCOMPARE(atFF.log().size(), sent.size()); // each one answered
}

// With the device never replying, the upload ends in "Time out !". The R1 editor stays unloaded,
// and the main window and its tool buttons are unlocked again.
void TestTransferEditor::failedUploadOpensNoEditor() {
    EditorJobs f;
    f.env.device.faults().noReply = true;
    f.mdi.mUpload_Click();
    QCOMPARE(f.boxes(), QStringList{"Time out !"});
    QVERIFY(!f.editor.isLoaded());
    QCOMPARE(f.env.status.text(4), QStringLiteral("Failed to upload the settings!"));
    QVERIFY(f.mdi.controlsEnabled());
    for (int b = 1; b <= frmMDI::kToolButtons; ++b)
        QVERIFY(f.mdi.button(b).enabled);
}

// Only the failure box appears, and SettingsChanged stays false: a refused image changes nothing
// the user has open.
void TestTransferEditor::refusedImageIsAFailedUpload() {
    EditorJobs f;
    f.env.device.setByte(0x560, 0x0E); // a counter output mode the editor has no entry for
    f.mdi.mUpload_Click();
    // Judged before the job reports: never "read completely" first.
    QCOMPARE(f.boxes(), QStringList{"Failed to upload the settings!"});
    QVERIFY(!f.editor.isLoaded());
    QCOMPARE(f.env.status.text(4), QStringLiteral("Failed to upload the settings!"));
    QVERIFY(!f.mdi.SettingsChanged);
}

// The device is replaced by an R2 simulator. TestR23Jobs records the load and refresh it receives.
// "R2 020a" shows DeviceTypeId as four lower-case hex digits at the moment of the load, followed
// by a refresh of kind 1. The R1 editor is never loaded.
void TestTransferEditor::r2UploadGoesToItsHook() {
    EditorJobs f;
    f.env.device = devsim::Device(2);
    f.env.device.setByte(0x432, 2);
    QStringList calls;
    auto jobs = std::make_unique<TestR23Jobs>();
    jobs->onLoadUploaded = [&](const QString& tag) -> quint16 {
        calls << tag + QStringLiteral(" %1").arg(settingsFiles().DeviceTypeId, 4, 16, QLatin1Char('0'));
        return 0;
    };
    jobs->onRefresh = [&](qint16 kind) { calls << QStringLiteral("refresh %1").arg(kind); };
    f.mdi.mUpload_Click();
    QCOMPARE(calls, (QStringList{"R2 020a", "refresh 1"}));
    QVERIFY(f.mdi.SettingsChanged);
    QVERIFY(!f.editor.isLoaded());

    // Without the R2/R3/R4 editor the upload cannot be shown.
    jobs.reset();
    f.env.messages.shown.clear();
    f.mdi.SettingsChanged = false;
    f.mdi.mUpload_Click();
    QCOMPARE(f.boxes(), QStringList{"Failed to upload the settings!"});
    QCOMPARE(f.env.status.text(4), QStringLiteral("Failed to upload the settings!"));
    QVERIFY(!f.mdi.SettingsChanged);
}

// ---- The job dialog ----------------------------------------------------------------------------

void TestTransferEditor::jobDialogTexts_data() {
    // ProcessOperation codes: 0 upload, 1 download, 2 compare, as set on the main window before
    // Form_Load.
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("boxTitle"); // "" : no box of the dialog's own

    // During a job the timer runs at 40 for upload and compare and at 800 for download. The
    // compare row shows no box of the dialog's own, only the compare's result box.
    QTest::newRow("upload") << 0 << "Read…" << 40 << "The settings are read completely!"
                            << "Upload";
    QTest::newRow("download") << 1 << "Write…" << 800 << "The settings are written completely!"
                              << "Download";
    QTest::newRow("compare") << 2 << "Compare…" << 40 << "The settings are compared completely!"
                             << "";
}

// Form_Load leaves progress at 1 with the timer stopped. Setting lateMs to 1 makes replies arrive
// through readyRead, so the connected lambda samples the label and interval while the job is still
// running.
void TestTransferEditor::jobDialogTexts() {
    QFETCH(int, operation);
    QFETCH(QString, label);
    QFETCH(int, interval);
    QFETCH(QString, status);
    QFETCH(QString, boxTitle);
    EditorJobs f;
    f.edit(0);
    f.mdi.ProcessOperation = static_cast<qint16>(operation);
    frmWriteProcess1 dialog;
    dialog.Form_Load();
    QCOMPARE(dialog.progress(), 1);
    QVERIFY(!dialog.timerRunning());
    QString labelDuringJob;
    int intervalDuringJob = 0;
    connect(&f.line, &RecordingLine::readyRead, &dialog, [&] {
        labelDuringJob = dialog.label();
        intervalDuringJob = dialog.timerInterval();
    });
    f.env.device.faults().lateMs = 1; // replies arrive through readyRead
    dialog.Form_Activate();
    QCOMPARE(labelDuringJob, label);
    QCOMPARE(intervalDuringJob, interval);
    QCOMPARE(f.env.status.text(4), status);
    // A finished job leaves progress at kProgressMax, the timer stopped, the dialog unloaded and
    // the port closed.
    QCOMPARE(dialog.progress(), frmWriteProcess1::kProgressMax);
    QVERIFY(!dialog.timerRunning() && dialog.isUnloaded());
    QVERIFY(!f.env.serial.isOpen());
    const ShownMessage& last = f.env.messages.shown.last();
    if (boxTitle.isEmpty()) {
        QCOMPARE(last.title, QStringLiteral("Compare")); // the compare's own result
    } else {
        QCOMPARE(last.title, boxTitle);
        QCOMPARE(last.text, status);
        QCOMPARE(last.icon, MsgIcon::Information);
    }
}

// Each tick adds 2 from the starting 1 up to a ceiling of 29. Tick 1 gives 3, and tick 14 gives 1
// + 2·14 = 29. Ticks 14 to 20 therefore all read 29, which is the count of 7 checked below.
void TestTransferEditor::progressTimerArithmetic() {
    frmWriteProcess1 dialog;
    dialog.Form_Load();
    QList<int> values;
    for (int i = 0; i < 20; ++i) {
        dialog.Timer1_Timer();
        values << dialog.progress();
    }
    QCOMPARE(values.first(), 3);
    QCOMPARE(values.last(), 29); // the ticks alone stop one short of the end
    QCOMPARE(values.count(29), 7);
    // progressStep moves 29 to 30. At 30 a further tick changes nothing.
    dialog.progressStep();
    QCOMPARE(dialog.progress(), 30);
    dialog.Timer1_Timer();
    QCOMPARE(dialog.progress(), 30);

    // A new job starts from the design state.
    frmWriteProcess1 next;
    next.Form_Load();
    QCOMPARE(next.progress(), 1);
    QVERIFY(!next.timerRunning());
    QCOMPARE(next.timerInterval(), frmWriteProcess1::kDesignInterval);
}

// The R2 compare throws std::runtime_error. The dialog must hide before the "Failed to compare!"
// box appears, and still end unloaded, with the timer stopped and the port closed.
void TestTransferEditor::compareRunTimeFailureHidesTheDialogFirst() {
    TransferEnv t;
    // DeviceTypeId and register 0x404 on the device both hold 0x020A, so the job reaches the R2
    // compare hook.
    settingsFiles().DeviceTypeId = 0x020A;
    t.env.device.setReg(0x404, 0x020A);
    TestR23Jobs jobs;
    jobs.onCompareR2 = [](quint32&) -> quint16 { throw std::runtime_error("the port refused a read"); };
    // Settings that compile, so the job reaches the compare itself.
    struct ZeroValues final : R23ValueSource {
        ZeroValues() {
            for (int cell = 0; cell < 6; ++cell)
                zeros.setCaption(cell, QStringLiteral("0"));
        }
        ~ZeroValues() override { r23EditorHooks().values = nullptr; }
        const DigitLabelGroup* group(const QString&) const override { return &zeros; }
        DigitLabelGroup zeros;
    } values;
    r23EditorHooks().values = &values;
    t.mdi.ProcessOperation = 2;
    frmWriteProcess1 dialog;
    dialog.Form_Load();
    // The dialog's visibility goes into the journal of boxes and panel texts as it changes.
    bool visible = dialog.isVisible();
    // Only changes of visibility are journalled, so repeated changed signals with the same
    // visibility add nothing.
    connect(&dialog, &frmWriteProcess1::changed, &dialog, [&] {
        if (dialog.isVisible() != visible)
            t.env.journal << (dialog.isVisible() ? "dialog shown" : "dialog hidden");
        visible = dialog.isVisible();
    });
    dialog.Form_Activate();
    // The panel-4 entries are dropped, leaving only the dialog's visibility changes and boxes in
    // the order they happened.
    QStringList order;
    for (const QString& entry : t.env.journal) {
        if (!entry.startsWith(QLatin1String("panel4:")))
            order << entry;
    }
    QCOMPARE(order, (QStringList{"dialog hidden", "box:Failed to compare!"}));
    QCOMPARE(t.env.status.text(4), QStringLiteral("Failed to compare the settings!"));
    QVERIFY(dialog.isUnloaded() && !dialog.timerRunning());
    QVERIFY(!t.env.serial.isOpen());
}

// Each row sets up a combination that the job dialog must finish without sending anything: an
// unknown job code, download part 5, function group 2, dual kind 3, and an R2 part with no R2
// editor. Job code 3 leaves the status empty; the others report a failed download.
void TestTransferEditor::jobDialogNeverHangs_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("funcGroup");
    QTest::addColumn<int>("dualKind");
    QTest::addColumn<QString>("status");

    QTest::newRow("job code 3") << 3 << 0 << 0 << 0 << "";
    QTest::newRow("download part 5") << 1 << 5 << 0 << 0 << "Failed to download the settings!";
    QTest::newRow("function group 2") << 1 << 0 << 2 << 0 << "Failed to download the settings!";
    QTest::newRow("dual kind 3") << 1 << 0 << 1 << 3 << "Failed to download the settings!";
    QTest::newRow("R2 layout without its editor") << 1 << 3 << 0 << 0 << "Failed to download the settings!";
}

// Panel 4 is emptied first, so the empty status expected for job code 3 proves the dialog wrote
// nothing. mayClose must already be true before the job starts, and afterwards no box, frame or
// running timer may remain.
void TestTransferEditor::jobDialogNeverHangs() {
    QFETCH(int, operation);
    QFETCH(int, part);
    QFETCH(int, funcGroup);
    QFETCH(int, dualKind);
    QFETCH(QString, status);
    TransferEnv t;
    t.env.status.setText(4, QString());
    t.mdi.ProcessOperation = static_cast<qint16>(operation);
    transfer().DownloadPart = static_cast<qint16>(part);
    r1().FuncGroup_R1 = static_cast<quint8>(funcGroup);
    r1().DualKind_R1 = static_cast<quint8>(dualKind);
    frmWriteProcess1 dialog;
    dialog.Form_Load();
    QVERIFY(dialog.mayClose());
    dialog.Form_Activate();
    QVERIFY(dialog.isUnloaded());
    QVERIFY(!dialog.timerRunning());
    QCOMPARE(t.env.status.text(4), status);
    QVERIFY(t.line.sent.isEmpty());
    QCOMPARE(t.boxes(), QStringList{});
}

// Runs the tests under QCoreApplication, without a GUI event loop.
QTEST_GUILESS_MAIN(TestTransferEditor)
#include "tst_transfer_editor.moc"
