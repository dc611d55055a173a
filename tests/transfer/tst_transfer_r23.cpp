// The R2 and R3 register images, the R2/R3 download jobs on the wire against the in-process device,
// the R2/R3 compares, and uploads into the editor in every R4 function mode, with values written
// out by hand from the register maps.
#include "TransferFixture.h"

#include "editor_r23/frmModeSetting_R3.h"
#include "files/SaveSetting_R2.h"
#include "link/General_Function.h"
#include "model/Declare_All.h"
#include "model/Declare_R2.h"
#include "model/Declare_R3.h"
#include "model/Family.h"
#include "model/MainWindowState.h"
#include "shell/UploadCommand.h"
#include "transfer/Compare_All.h"
#include "transfer/Compilier_R3.h"
#include "transfer/Download_R23.h"
#include "transfer/R23TransferCommands.h"
#include "transfer/TransferState.h"
#include "transfer/frmWriteProcess1.h"

#include <QHash>
#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// Every digit group R23TestValues knows. apply() rejects any name missing here, so a test that
// assigns a new group must add its name to this list first.
const QStringList kGroups{
    "lblTimerSetting_A_R2",
    "lblHoldTime_A_R2",
    "lblDutyRatio_A_R2",
    "lblSettingValueOFF_B_R2",
    "lblSettingValueON_B_R2",
    "lblSV1_C_R2",
    "lblSV2_C_R2",
    "lblMagnification_Comm_R3",
    "lblCounterSetting_1st_R3",
    "lblHoldCounter_1st_R3",
    "lblCounterSetting_2nd_1_R3",
    "lblCounterSetting_2nd_2_R3",
    "lblHoldCounter_2nd_1_R3",
    "lblHoldCounter_2nd_2_R3",
    "lblCounterSetting_batch_1_R3",
    "lblCounterSetting_batch_2_R3",
    "lblHoldCounter_batch_R3",
    "lblCounterSetting_freq_1_R3",
    "lblCounterSetting_freq_2_R3",
    "lblAuto2ZeroTime_freq_R3",
    "lblDelay2StartTime_freq_R3",
};

// The editor's digit groups without an editor; every group starts at 0 0 0 0 0 0.
class R23TestValues final : public R23ValueSource {
public:
    // Seeds each listed group with six '0' captions, so group() returns a non-null group for every
    // name in kGroups even when a test assigns nothing to it.
    R23TestValues() {
        for (const QString& name : kGroups)
            set(name, QStringLiteral("000000"));
    }
    // Returns nullptr for a name the hash does not hold. The pointer goes into the hash's storage,
    // so it should not be kept across a set() that adds a new name.
    const DigitLabelGroup* group(const QString& name) const override {
        const auto it = groups_.find(name);
        return it == groups_.end() ? nullptr : &it.value();
    }
    // Writes one character per cell, taken from the same position in the string. For example,
    // "-00123" puts '-' in cell 0 and '3' in cell 5, and "00 000" leaves a space in cell 2. A
    // string shorter than six leaves the missing cells empty. groups_[name] creates a group for an
    // unknown name, so only apply() enforces the kGroups list.
    void set(const QString& name, const QString& six) {
        for (int cell = 0; cell < 6; ++cell)
            groups_[name].setCaption(cell, six.mid(cell, 1));
    }
    // "lblSV1_C_R2=001234 lblCounterSetting_1st_R3=-00123"
    void apply(const QString& assignments) {
        // SkipEmptyParts makes an empty assignment string apply nothing, which the dual-counter
        // compare row relies on.
        for (const QString& item : assignments.split(' ', Qt::SkipEmptyParts)) {
            // An item with no '=' or with two of them does not split into exactly two parts, so
            // the check below fails. A failed QVERIFY2 returns from apply() only, so items after
            // it are not applied.
            const QStringList kv = item.split('=');
            QVERIFY2(kv.size() == 2 && groups_.contains(kv[0]), qPrintable(item));
            set(kv[0], kv[1]);
        }
    }

private:
    // Keyed by the editor's group names, so the compilers can look groups up through the
    // R23ValueSource interface exactly as they would in the editor.
    QHash<QString, DigitLabelGroup> groups_;
};

// R2/R3 settings bytes, the function mode and KeyProtection from "TimeRange_A_R2=3 FuncMode_R23=1".
void applyR23Settings(const QString& assignments) {
    // The table holds the addresses of the live settings fields, so each assignment lands directly
    // in the state the compilers and jobs read.
    R2Settings& a = r2();
    R3Settings& b = r3();
    // Only quint8 fields can sit in this table; KeyProtection is included from the shared state,
    // next to the R2 and R3 bytes.
    const QHash<QString, quint8*> bytes{
        {"InputSignalWidth_R2", &a.InputSignalWidth_R2}, {"InputMethod_R2", &a.InputMethod_R2},
        {"KeyProtectLevel_R2", &a.KeyProtectLevel_R2},   {"TimeRange_A_R2", &a.TimeRange_A_R2},
        {"TimeDirection_A_R2", &a.TimeDirection_A_R2},   {"OutputMode_A_R2", &a.OutputMode_A_R2},
        {"TimeRangeOff_B_R2", &a.TimeRangeOff_B_R2},     {"TimeRangeOn_B_R2", &a.TimeRangeOn_B_R2},
        {"TimeDirection_B_R2", &a.TimeDirection_B_R2},   {"StartMode_B_R2", &a.StartMode_B_R2},
        {"SettingMethod_C_R2", &a.SettingMethod_C_R2},   {"TimeRange_C_R2", &a.TimeRange_C_R2},
        {"OutputMode_C_R2", &a.OutputMode_C_R2},         {"DecimalPoint_R3", &b.DecimalPoint_R3},
        {"InputMethod_R3", &b.InputMethod_R3},           {"KeyProtectLevel_R3", &b.KeyProtectLevel_R3},
        {"CountingSpeed_R3", &b.CountingSpeed_R3},       {"InputSignalWidth_R3", &b.InputSignalWidth_R3},
        {"InputMode_1st_R3", &b.InputMode_1st_R3},       {"OutputMode_1st_R3", &b.OutputMode_1st_R3},
        {"InputMode_2nd_R3", &b.InputMode_2nd_R3},       {"OutputMode_2nd_R3", &b.OutputMode_2nd_R3},
        {"InputMode_Batch_R3", &b.InputMode_Batch_R3},   {"OutputMode_Batch_R3", &b.OutputMode_Batch_R3},
        {"OutputMode_Freq_R3", &b.OutputMode_Freq_R3},   {"Averaging_Freq_R3", &b.Averaging_Freq_R3},
        {"KeyProtection", &shared().KeyProtection},
    };
    // Items are applied left to right, so a name given twice keeps its last value.
    for (const QString& item : assignments.split(' ', Qt::SkipEmptyParts)) {
        const QStringList kv = item.split('=');
        // FuncMode_R23 is a qint16 and cannot be reached through the quint8 table, so it is
        // handled on its own before the lookup.
        if (kv.value(0) == QLatin1String("FuncMode_R23")) {
            r23().FuncMode_R23 = static_cast<qint16>(kv[1].toInt());
            continue;
        }
        // An unknown name fails the test here. The cast below keeps only the low byte, so 256
        // would be stored as 0.
        QVERIFY2(kv.size() == 2 && bytes.contains(kv[0]), qPrintable(item));
        *bytes[kv[0]] = static_cast<quint8>(kv[1].toInt());
    }
}

// The device and the editor of one machine type, with the R2/R3 jobs installed.
struct R23Env {
    // Resets every R2/R3 global first, so nothing from the previous row or test leaks into this
    // one. The same deviceTypeWord goes into the editor's DeviceTypeId and the device's 0x404
    // register, so the identity read matches unless a test overwrites 0x404 afterwards.
    explicit R23Env(int machineType) {
        // Settings are reset before the editor hooks and images, then the jobs are installed last,
        // after values is hooked in, so an installed job never sees the previous environment's
        // value source.
        resetR2Settings();
        resetR3Settings();
        resetR23State();
        resetR23EditorHooks();
        resetR23Images();
        // Tests pass 2, 3 or 4 here. The R4 rows use the same word on both sides, so mode checks
        // rather than type checks decide what is sent.
        settingsFiles().DeviceTypeId = deviceTypeWord(machineType);
        t.env.device.setReg(0x404, deviceTypeWord(machineType));
        // The jobs compile from these hand-set groups instead of an editor window. Tests that use
        // the real editor clear this hook after construction.
        r23EditorHooks().values = &values;
        InstallR23TransferJobs();
    }
    // Clears the hook so no job keeps a pointer to values after this object is gone.
    ~R23Env() { resetR23EditorHooks(); }
    // Runs a job in the job dialog as the editor's commands do.
    void runJob(qint16 operation, qint16 part = 0) {
        // The dialog reads the operation and part from shared state, so both must be set before it
        // loads.
        t.mdi.ProcessOperation = operation;
        transfer().DownloadPart = part;
        // Form_Load runs before Form_Activate, as the dialog gets them when shown. The job runs
        // inside these calls, and the dialog is destroyed when runJob returns.
        frmWriteProcess1 dialog;
        dialog.Form_Load();
        dialog.Form_Activate();
    }
    // Holds the simulated device, clock, serial port, status bar, message boxes and the wire log
    // that every check here reads.
    TransferEnv t;
    // Declared after t, but it is only hooked in the constructor body, by which point it is fully
    // built.
    R23TestValues values;
};

// "6AC=23 6AD=01" -> the same addresses with the bytes the images hold there.
QString imageBytes(const QString& expected) {
    // Reads back the compiled images. Only the addresses of the expected string are used; the
    // bytes come from the images, so the result equals the input exactly when every byte matches.
    const R23Images& images = r23Images();
    QStringList out;
    for (const QString& item : expected.split(' ', Qt::SkipEmptyParts)) {
        // Addresses are parsed as hex, so "6AC" is 0x6AC.
        const int address = item.section('=', 0, 0).toInt(nullptr, 16);
        // Picks the image by address and mode: 0x6A0 and above come from the counter image. In
        // modes 3 and up, 0x43D and below come from the R3 system image, and everything else comes
        // from the R2 settings image. The mode is read at call time, so the settings must already
        // be applied.
        const RegisterImage& image = address >= 0x6A0                              ? images.CounterImage_R3
                                     : r23().FuncMode_R23 >= 3 && address <= 0x43D ? images.SystemImage_R3
                                                                                   : images.SettingsImage_R2;
        // Formats three-digit addresses and two-digit bytes, then upper-cases the whole item. For
        // example, 0x6AC holding 0x23 gives "6AC=23", matching the form the expected strings use.
        out << QStringLiteral("%1=%2")
                   .arg(address, 3, 16)
                   .arg(image.byte(address), 2, 16, QLatin1Char('0'))
                   .toUpper();
    }
    return out.join(' ');
}

// Every download opens with four reads: the check value 0x400, 0x402, the machine type 0x404 and
// the write-inhibit word 0x43E. It ends with the 0x578 write and the take-over command DD.
QStringList withIdentity(const QStringList& writes) {
    return QStringList{"R400", "R402", "R404", "R43E"} + writes + QStringList{"W578=0001", "DD"};
}

// The R2 settings and captions of the download and compare cases below.
const QString kR2Settings = "FuncMode_R23=1 InputSignalWidth_R2=1 InputMethod_R2=1 KeyProtectLevel_R2=4 "
                            "KeyProtection=1 TimeRange_A_R2=3 TimeDirection_A_R2=1 OutputMode_A_R2=9 "
                            "TimeRangeOff_B_R2=2 TimeRangeOn_B_R2=5 TimeDirection_B_R2=1 StartMode_B_R2=1 "
                            "SettingMethod_C_R2=1 TimeRange_C_R2=7 OutputMode_C_R2=2";
// The timer value 123456 is split into BCD words: 3456 goes to 0x44A and 12 to 0x44C. Each word is
// sent low byte first in memory, so 0x44A holds 56 and 0x44B holds 34.
const QString kR2Values =
    "lblTimerSetting_A_R2=123456 lblDutyRatio_A_R2=000100 lblSettingValueOFF_B_R2=000150 "
    "lblSettingValueON_B_R2=009999 lblSV1_C_R2=001234 lblSV2_C_R2=000001";
// Word order is the order the download sends: 0x4D2, the system words, then the Timer block at
// 0x440, the Twin Timer at 0x460 and the 2-stage Timer at 0x480. KeyProtection=1 shows as
// W43C=0001, and the duty ratio of 100 as W44E=0100.
const QStringList kR2Writes{"W4D2=0000", "W432=0001", "W434=0001", "W436=0001", "W438=0004", "W43C=0001",
                            "W440=0003", "W442=0001", "W444=0009", "W446=0000", "W448=0000", "W44A=3456",
                            "W44C=0012", "W44E=0100", "W460=0002", "W462=0005", "W464=0001", "W466=0001",
                            "W468=0150", "W46A=0000", "W46C=9999", "W46E=0000", "W480=0001", "W482=0007",
                            "W484=0002", "W486=1234", "W488=0000", "W48A=0001", "W48C=0000"};

// The same in the Timer, output mode 9 (Z), where the duty ratio counts.
const QString kR2TimerZ = QString(kR2Settings).replace("FuncMode_R23=1", "FuncMode_R23=0");

// Function mode 4, the 2-stage counter, with decimal point 2 and output mode 11, which is sent as
// W6A2=000B.
const QString kR3Settings = "FuncMode_R23=4 InputSignalWidth_R3=1 KeyProtectLevel_R3=2 CountingSpeed_R3=3 "
                            "DecimalPoint_R3=2 InputMode_2nd_R3=4 OutputMode_2nd_R3=11";
// -00123 is sent as the magnitude 0123 at 0x6AC, with the first sign flag W6C6=0001. 012345 is
// split into 2345 at 0x6B0 and 0001 at 0x6B2.
const QString kR3Values = "lblMagnification_Comm_R3=001000 lblCounterSetting_2nd_1_R3=-00123 "
                          "lblCounterSetting_2nd_2_R3=012345 lblHoldCounter_2nd_1_R3=000050 "
                          "lblHoldCounter_2nd_2_R3=000100";
// An R3 download sends the system words and then the counter block from 0x6A0 to 0x6C8, with none
// of the R2 timer blocks. Later rows patch entries here by index, so reordering this list shifts
// those patches.
const QStringList kR3Writes{"W4D2=0000", "W432=0004", "W434=0001", "W436=0000", "W438=0002", "W43C=0000",
                            "W6A0=0004", "W6A2=000B", "W6A4=0003", "W6A6=0002", "W6A8=1000", "W6AA=0000",
                            "W6AC=0123", "W6AE=0000", "W6B0=2345", "W6B2=0001", "W6B4=0050", "W6B6=0000",
                            "W6B8=0100", "W6BA=0000", "W6BC=0000", "W6BE=0000", "W6C0=0000", "W6C2=0000",
                            "W6C4=0000", "W6C6=0001", "W6C8=0000"};

} // namespace

using Job = quint16 (*)();
// Registering the function-pointer type lets a download job be passed as a QtTest data column.
Q_DECLARE_METATYPE(Job)

class TestTransferR23 : public QObject {
    Q_OBJECT
private slots:
    // Each *_data slot fills the rows that its partner of the same name then runs once per row.
    void compileR2_data();
    void compileR2();
    void compileR3_data();
    void compileR3();
    void unencodableCaptions_data();
    void unencodableCaptions();
    void downloadWire_data();
    void downloadWire();
    void identityFailuresWriteNothing_data();
    void identityFailuresWriteNothing();
    void writeFailureMidImage();
    void unencodableValueSendsNothing();
    void compare_data();
    void compare();
    void uploadIntoTheEditor_data();
    void uploadIntoTheEditor();
    void portClosedBeforeTakeOver_data();
    void portClosedBeforeTakeOver();
    void unencodableValueComparesNothing_data();
    void unencodableValueComparesNothing();
    void uploadAgainstTheEditorsLimits_data();
    void uploadAgainstTheEditorsLimits();
};

void TestTransferR23::compileR2_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("bytes");
    // In range 4 the six digits go into the image unchanged, low pair first: 123456 becomes
    // 44A=56, 44B=34 and 44C=12.
    QTest::newRow("colon range: the six digits as they stand") << "FuncMode_R23=0 TimeRange_A_R2=4"
                                                               << "lblTimerSetting_A_R2=123456"
                                                               << "432=00 440=04 44A=56 44B=34 44C=12 44D=00";
    // The hundreds digit of the ratio sits in the high byte, so 100 becomes 44E=00 and 44F=01. SV2
    // 50 becomes 48A=50.
    QTest::newRow("duty ratio 100 and 50") << "FuncMode_R23=0"
                                           << "lblDutyRatio_A_R2=000100 lblSV2_C_R2=000050"
                                           << "44E=00 44F=01 48A=50 48B=00";
    // The tens and ones of the ratio are one BCD byte: 50 % is 0x50, not 0x32.
    QTest::newRow("duty ratio 050") << "FuncMode_R23=0 OutputMode_A_R2=9"
                                    << "lblDutyRatio_A_R2=000050"
                                    << "44E=50 44F=00";
    // 75 % is 0x75 in BCD, not the binary 0x4B.
    QTest::newRow("duty ratio 075") << "FuncMode_R23=0 OutputMode_A_R2=9"
                                    << "lblDutyRatio_A_R2=000075"
                                    << "44E=75 44F=00";
    // KeyProtection lands at 0x43C, the mode at 0x432 and the output mode at 0x444. The zero
    // output time is still present at 0x446 and 0x447.
    QTest::newRow("output time zeros still sent; key protection")
        << "FuncMode_R23=2 OutputMode_A_R2=7 KeyProtection=1"
        << "lblHoldTime_A_R2=000000"
        << "432=02 43C=01 43D=00 444=07 446=00 447=00";
}

// Each row uses an R2 environment, applies its settings and captions, compiles, and compares the
// listed image bytes.
void TestTransferR23::compileR2() {
    QFETCH(QString, settings);
    QFETCH(QString, values);
    QFETCH(QString, bytes);
    R23Env e(2);
    applyR23Settings(settings);
    e.values.apply(values);
    QVERIFY(CompileSettings_R2(e.values));
    // Only the R2 settings image is checked for flags; its bytes are checked through imageBytes.
    const RegisterImage& image = r23Images().SettingsImage_R2;
    QCOMPARE(imageBytes(bytes), bytes);
    // Every block is built and flagged, whatever the mode; the gaps are not.
    for (int a : {0x432, 0x440, 0x44E, 0x460, 0x46E, 0x480, 0x48C})
        QVERIFY2(image.flag(a), qPrintable(QString::number(a, 16)));
    // The flags mark the words a download sends. kR2Writes has W438 and W43C but no W43A, and W44E
    // but no W450, so these gaps stay unflagged.
    for (int a : {0x43A, 0x450, 0x470})
        QVERIFY(!image.flag(a));
}

void TestTransferR23::compileR3_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("bytes");
    // The prescale 001000 becomes 6A8=00 and 6A9=10. The set value -00123 becomes the magnitude 23
    // 01 at 0x6AC, with sign byte 6C6=01, and the hold counter 20 becomes 6B4=20. The mode byte
    // 432=03 is read from the R3 system image.
    QTest::newRow("1-stage: negative set value, prescale 001.000")
        << "FuncMode_R23=3 InputMode_1st_R3=2 OutputMode_1st_R3=9"
        << "lblCounterSetting_1st_R3=-00123 lblMagnification_Comm_R3=001000 lblHoldCounter_1st_R3=000020"
        << "432=03 6A0=02 6A2=09 6A8=00 6A9=10 6AA=00 6AB=00 6AC=23 6AD=01 6AE=00 6AF=00 6B0=00 6B4=20 "
           "6C6=01 6C7=00 6C8=00";
    // Only the second sign byte 0x6C8 is set. The first value 1 gives 6AC=01 with 6C6=00, and the
    // magnitude 2 lands at 6B0.
    QTest::newRow("2-stage: second set value negative")
        << "FuncMode_R23=4"
        << "lblCounterSetting_2nd_1_R3=000001 lblCounterSetting_2nd_2_R3=-00002"
        << "6AC=01 6B0=02 6C6=00 6C8=01";
    // 000300 becomes 6AC=00 and 6AD=03. The batch value 12 becomes 6B0=12, and the calculation
    // byte 0x6BC stays 00.
    QTest::newRow("batch counter: input and batch value")
        << "FuncMode_R23=6 InputMode_Batch_R3=3 OutputMode_Batch_R3=5"
        << "lblCounterSetting_batch_1_R3=000300 lblCounterSetting_batch_2_R3=000012"
        << "6A0=03 6A2=05 6AC=00 6AD=03 6B0=12 6BC=00";
    // In this mode 0x6A0 holds 3 whatever InputMode_Batch_R3 says, 0x6BC holds 1, and the second
    // batch caption 000099 is not placed at 0x6B0.
    QTest::newRow("dual counter SUB: fixed input 3, calculation at 0x6BC")
        << "FuncMode_R23=7 InputMode_Batch_R3=1 OutputMode_Batch_R3=10"
        << "lblCounterSetting_batch_2_R3=000099"
        << "6A0=03 6A2=0A 6B0=00 6B1=00 6BC=01";
    // Only four digits are kept per word, so 771234 becomes 6C4=34 and 6C5=12 and its leading 77
    // is dropped. The hold counter 111111 is not used in this mode, so 6B4 stays 00.
    QTest::newRow("tachometer: four-digit words, no output time")
        << "FuncMode_R23=8 OutputMode_Freq_R3=2 Averaging_Freq_R3=3"
        << "lblAuto2ZeroTime_freq_R3=009999 lblDelay2StartTime_freq_R3=771234 "
           "lblCounterSetting_freq_1_R3=000500 "
           "lblCounterSetting_freq_2_R3=000400 lblHoldCounter_1st_R3=111111"
        << "6A0=03 6A2=00 6B0=00 6B1=04 6B4=00 6BE=02 6C0=03 6C2=99 6C3=99 6C4=34 6C5=12 6C6=00 6C8=00";
}

// Uses an R3 environment; imageBytes picks the system or counter image for each address.
void TestTransferR23::compileR3() {
    QFETCH(QString, settings);
    QFETCH(QString, values);
    QFETCH(QString, bytes);
    R23Env e(3);
    applyR23Settings(settings);
    e.values.apply(values);
    QVERIFY(CompileSettings_R3(e.values));
    QCOMPARE(imageBytes(bytes), bytes);
}

// Each row holds one caption that a compiler must refuse. r2 selects CompileSettings_R2 and an R2
// environment; otherwise CompileSettings_R3 is used with an R3 environment.
void TestTransferR23::unencodableCaptions_data() {
    QTest::addColumn<bool>("r2");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("captions");
    QTest::newRow("R2: a sign") << true << "FuncMode_R23=0"
                                << "lblSV2_C_R2"
                                << "-00001";
    QTest::newRow("R2: a blank") << true << "FuncMode_R23=0"
                                 << "lblHoldTime_A_R2"
                                 << "00 000";
    QTest::newRow("R3: a sign in the prescale") << false << "FuncMode_R23=3"
                                                << "lblMagnification_Comm_R3"
                                                << "-01000";
    // A sign is accepted only in cell 0 of a counter set value, as the -00123 rows above show.
    QTest::newRow("R3: a sign past cell 0") << false << "FuncMode_R23=3"
                                            << "lblCounterSetting_1st_R3"
                                            << "0-0001";
    QTest::newRow("R3: a letter in the tachometer's auto-zero time") << false << "FuncMode_R23=8"
                                                                     << "lblAuto2ZeroTime_freq_R3"
                                                                     << "00A999";
}

// set() bypasses apply(), so a caption with a space or letter reaches the compiler unchanged.
void TestTransferR23::unencodableCaptions() {
    QFETCH(bool, r2);
    QFETCH(QString, settings);
    QFETCH(QString, group);
    QFETCH(QString, captions);
    R23Env e(r2 ? 2 : 3);
    applyR23Settings(settings);
    e.values.set(group, captions);
    // Only the false result is checked; the image contents after a refusal are not.
    QVERIFY(!(r2 ? CompileSettings_R2(e.values) : CompileSettings_R3(e.values)));
}

// Each row gives the machine type, the job to run, the settings, the captions and the full request
// list expected on the wire.
void TestTransferR23::downloadWire_data() {
    QTest::addColumn<int>("machineType");
    QTest::addColumn<Job>("job");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QStringList>("wire");
    QTest::newRow("R2, Twin Timer: all three blocks")
        << 2 << Job(&DownloadSettings_R2) << kR2Settings << kR2Values << withIdentity(kR2Writes);
    QTest::newRow("R3, 2-stage counter: the whole counter block")
        << 3 << Job(&DownloadSettings_R3) << kR3Settings << kR3Values << withIdentity(kR3Writes);
    // In total-counter mode, 5, the 2-stage counter's own words are sent as 0. Indices 1, 6, 7,
    // 12, 14, 15, 16, 18 and 25 of kR3Writes are W432, W6A0, W6A2, W6AC, W6B0, W6B2, W6B4, W6B8
    // and W6C6. The prescale and system words are kept.
    QStringList r4 = kR3Writes;
    r4[1] = "W432=0005";
    r4[6] = "W6A0=0000";
    r4[7] = "W6A2=0000";
    r4[12] = "W6AC=0000";
    r4[14] = "W6B0=0000";
    r4[15] = "W6B2=0000";
    r4[16] = "W6B4=0000";
    r4[18] = "W6B8=0000";
    r4[25] = "W6C6=0000";
    QTest::newRow("R4 in total counter mode: the R3 images")
        << 4 << Job(&DownloadSettings_R3) << QString(kR3Settings).replace("FuncMode_R23=4", "FuncMode_R23=5")
        << kR3Values << withIdentity(r4);
    // Indices 1 and 13 of kR2Writes are W432 and W44E; mode 0 with a ratio of 75 gives W44E=0075.
    QStringList timerZ = kR2Writes;
    timerZ[1] = "W432=0000";
    timerZ[13] = "W44E=0075";
    QTest::newRow("R2, Timer Z at 75 %: the duty ratio in BCD")
        << 2 << Job(&DownloadSettings_R2) << kR2TimerZ
        << QString(kR2Values).replace("DutyRatio_A_R2=000100", "DutyRatio_A_R2=000075")
        << withIdentity(timerZ);
}

// Form_Load alone prepares the dialog, and the job is then called directly, so its return value
// and timing can be checked without Form_Activate.
void TestTransferR23::downloadWire() {
    QFETCH(int, machineType);
    QFETCH(Job, job);
    QFETCH(QString, settings);
    QFETCH(QString, values);
    QFETCH(QStringList, wire);
    R23Env e(machineType);
    applyR23Settings(settings);
    e.values.apply(values);
    frmWriteProcess1 dialog;
    dialog.Form_Load();
    // 0 is the success value.
    QCOMPARE(job(), quint16(0));
    QCOMPARE(e.t.line.wire(), wire);
    QCOMPARE(e.t.boxes(), QStringList{});
    // The device counts one command, the DD that arrived.
    QCOMPARE(e.t.env.device.commandCount(), 1);
    // The clock charges 8000 ms between the 0x578 write and DD, then 4000 ms more after DD before
    // the job returns.
    QCOMPARE(e.t.timeOf("DD") - e.t.timeOf("W578=0001"), qint64(8000));
    QCOMPARE(e.t.env.clock.elapsed() - e.t.timeOf("DD"), qint64(4000));
    // The job returns while the dialog's timer is still running, and the port is left open for the
    // dialog to handle.
    QVERIFY(dialog.timerRunning());
    // The job leaves the port to its dialog.
    QVERIFY(e.t.env.serial.isOpen());
}

// address and value are the register to overwrite after setup. reads is every request expected on
// the wire: the failure stops the job right after the read that detects it, before any write.
void TestTransferR23::identityFailuresWriteNothing_data() {
    QTest::addColumn<int>("editorType");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("reads");
    QTest::newRow("check value") << 2 << 0x400 << 0x0000 << "Memory address error ! " << QStringList{"R400"};
    // The editor is R2 while 0x404 holds 0x030A, which is not the R2 word written by R23Env.
    QTest::newRow("R3 device, R2 editor")
        << 2 << 0x404 << 0x030A << "Wrong machine type !" << QStringList{"R400", "R402", "R404"};
    QTest::newRow("writing inhibited") << 3 << 0x43E << 0x0100 << "Communication writing inhibit !"
                                       << QStringList{"R400", "R402", "R404", "R43E"};
}

// Part 3 or 4 follows the editor type, as the editors' own download commands choose it.
void TestTransferR23::identityFailuresWriteNothing() {
    QFETCH(int, editorType);
    QFETCH(int, address);
    QFETCH(int, value);
    QFETCH(QString, message);
    QFETCH(QStringList, reads);
    R23Env e(editorType);
    applyR23Settings(editorType == 2 ? "FuncMode_R23=0" : "FuncMode_R23=3");
    e.t.env.device.setReg(address, static_cast<quint16>(value));
    e.runJob(1, editorType == 2 ? 3 : 4);
    QCOMPARE(e.t.line.wire(), reads);
    QCOMPARE(e.t.boxes(), QStringList{message});
    QCOMPARE(e.t.env.status.text(4), QStringLiteral("Failed to download the settings!"));
}

// stopAfter counts answered requests: four reads, then W4D2, W432, W434 and W436. W438 goes out
// unanswered, so the wire holds nine requests.
void TestTransferR23::writeFailureMidImage() {
    R23Env e(2);
    applyR23Settings(kR2Settings);
    e.values.apply(kR2Values);
    // Four reads, 0x4D2 and three words of the image are answered; the fourth word is not.
    e.t.env.device.faults().stopAfter = 8;
    e.runJob(1, 3);
    QCOMPARE(e.t.line.wire(), withIdentity(kR2Writes).mid(0, 9));
    QCOMPARE(e.t.boxes(), QStringList{"Time out !"});
    // DD is never sent, so the device counts no command.
    QCOMPARE(e.t.env.device.commandCount(), 0);
    QCOMPARE(e.t.env.status.text(4), QStringLiteral("Failed to download the settings!"));
}

// A negative hold counter cannot be encoded, so the compile fails before the port is opened. That
// is why nothing is sent and the port's open count stays at 0.
void TestTransferR23::unencodableValueSendsNothing() {
    R23Env e(3);
    applyR23Settings("FuncMode_R23=3");
    e.values.set("lblHoldCounter_1st_R3", "-00010");
    e.runJob(1, 4);
    QCOMPARE(e.t.boxes(), QStringList{"Failed to download the settings!"});
    // Error code 14 is the same one the lost-port download leaves below.
    QCOMPARE(commState().LastErrorCode, 14);
    QCOMPARE(e.t.env.serial.openCount, 0);
    QVERIFY(e.t.line.sent.isEmpty());
}

// Each row downloads first, then changes one device byte (or none when address is 0), then
// compares and expects the one message shown.
void TestTransferR23::compare_data() {
    QTest::addColumn<int>("machineType");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("values");
    QTest::addColumn<int>("address"); // the device byte changed after the download; 0: none
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message");
    const QString same = "Compare completed ! The programs are the same.";
    QTest::newRow("R2 same") << 2 << kR2Settings << kR2Values << 0 << 0 << same;
    // Clearing 0x43C after the download still compares equal, because key protection is left out
    // of the compare.
    QTest::newRow("R2 key protection is not compared") << 2 << kR2Settings << kR2Values << 0x43C << 0 << same;
    // The ON value 9999 is held as 99 99 at 0x46C and 0x46D. Setting 0x46D to 0x98 makes it 9899.
    QTest::newRow("R2 twin timer ON value")
        << 2 << kR2Settings << kR2Values << 0x46D << 0x98 << "Program different :Set Value";
    // Output mode 9 is outside 0 to 5, so the changed output-time byte 0x447 is ignored.
    QTest::newRow("R2 timer output time outside output modes 0 to 5")
        << 2 << QString(kR2Settings).replace("FuncMode_R23=1", "FuncMode_R23=0") << kR2Values << 0x447 << 5
        << same;
    // The ratio 100 is held as 44E=00 and 44F=01; clearing 0x44F makes the device's ratio 0.
    QTest::newRow("R2 duty ratio in output mode 9")
        << 2 << QString(kR2Settings).replace("FuncMode_R23=1", "FuncMode_R23=0") << kR2Values << 0x44F << 0
        << "Program different :ON Duty Ratio";
    // 50 % is held as 0x50; a device at 0x32 runs at 32 %.
    const QString half = QString(kR2Values).replace("DutyRatio_A_R2=000100", "DutyRatio_A_R2=000050");
    QTest::newRow("R2 duty ratio 050, device at 0x50") << 2 << kR2TimerZ << half << 0x44E << 0x50 << same;
    QTest::newRow("R2 duty ratio 050, device at 0x32")
        << 2 << kR2TimerZ << half << 0x44E << 0x32 << "Program different :ON Duty Ratio";
    QTest::newRow("R3 same") << 3 << kR3Settings << kR3Values << 0 << 0 << same;
    // Clearing the first sign byte turns -123 on the device into +123.
    QTest::newRow("R3 first sign") << 3 << kR3Settings << kR3Values << 0x6C6 << 0
                                   << "Program different :Set Value";
    // 0x6A9 holds the 10 of the prescale 001000; 0x11 makes it 001100.
    QTest::newRow("R3 prescale") << 3 << kR3Settings << kR3Values << 0x6A9 << 0x11
                                 << "Program different :Prescale Value";
    // 0x6A0 is compiled as 3 in this mode, so a device value of 7 there still compares equal.
    QTest::newRow("R3 dual counter keeps its own input mode") << 3 << "FuncMode_R23=7 InputMode_Batch_R3=1"
                                                              << "" << 0x6A0 << 7 << same;
    // 0x432 is the function-mode byte, so an R4 device switched to mode 5 differs from the
    // editor's mode 4.
    QTest::newRow("R4 device in another mode")
        << 4 << kR3Settings << kR3Values << 0x432 << 5 << "Program different :Function Selection";
}

// The part is picked from the mode just applied: modes 0 to 2 use 3, the counter modes 4.
void TestTransferR23::compare() {
    QFETCH(int, machineType);
    QFETCH(QString, settings);
    QFETCH(QString, values);
    QFETCH(int, address);
    QFETCH(int, value);
    QFETCH(QString, message);
    R23Env e(machineType);
    applyR23Settings(settings);
    e.values.apply(values);
    e.runJob(1, r23().FuncMode_R23 < 3 ? 3 : 4);
    QCOMPARE(e.t.env.status.text(4), QStringLiteral("The settings are written completely!"));
    if (address)
        e.t.env.device.setByte(address, static_cast<quint8>(value));
    // The download's own success box is cleared so only the compare's message is checked.
    e.t.env.messages.shown.clear();
    e.runJob(2);
    QCOMPARE(e.t.boxes(), QStringList{message});
    QCOMPARE(e.t.env.status.text(4), QStringLiteral("The settings are compared completely!"));
}

// Each row gives the machine type, the function mode, the type tag the upload should record, and
// the editor entries to set before the download and expect after the upload.
void TestTransferR23::uploadIntoTheEditor_data() {
    QTest::addColumn<int>("machineType");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("edits"); // "list=index" or "group=captions"
    QTest::newRow("R2 Timer") << 2 << 0 << "R2"
                              << QStringList{"cboTimerRange_A_R2=2", "cboOutputMode_A_R2=3",
                                             "lblTimerSetting_A_R2=012345", "lblHoldTime_A_R2=000150"};
    QTest::newRow("R3 2-stage counter, negative set value")
        << 3 << 4 << "R3"
        << QStringList{"cboDotAdj_Comm_R3=1", "cboCountInputMode_2nd_R3=2", "cboOutputMode_2nd_R3=9",
                       "lblCounterSetting_2nd_1_R3=-00321", "lblCounterSetting_2nd_2_R3=000777"};
    QTest::newRow("R4 Dual Counter SUB")
        << 4 << 7 << "R4"
        << QStringList{"cboCountInputMode_batch_R3=1", "cboOutputMode_batch_R3=3",
                       "lblCounterSetting_batch_1_R3=000222"};
    QTest::newRow("R4 Twin Timer") << 4 << 1 << "R4"
                                   << QStringList{"cboTimerRangeOFF_B_R2=4",
                                                  "lblSettingValueOFF_B_R2=001059"};
    // The Total counter is read from the 1-stage counter's registers.
    QTest::newRow("R3 Total counter") << 3 << 5 << "R3"
                                      << QStringList{"cboCountInputMode_1st_R3=1", "cboOutputMode_1st_R3=5",
                                                     "lblCounterSetting_1st_R3=000777"};
    // Only the Dual Counter's SUB list counts its output modes from 8; the Batch counter's "1:Down"
    // keeps the common numbering.
    QTest::newRow("R3 Batch counter, input Down")
        << 3 << 6 << "R3"
        << QStringList{"cboCountInputMode_batch_R3=1", "cboOutputMode_batch_R3=5",
                       "lblCounterSetting_batch_1_R3=000300", "lblCounterSetting_batch_2_R3=000012"};
    // Every function mode of an R4: modes 0 to 2 in the timer layout, 3 to 8 in the counter layout.
    QTest::newRow("R4 Timer") << 4 << 0 << "R4"
                              << QStringList{"cboTimerRange_A_R2=1", "cboOutputMode_A_R2=4",
                                             "lblTimerSetting_A_R2=004321", "lblHoldTime_A_R2=000250"};
    QTest::newRow("R4 2-stage Timer") << 4 << 2 << "R4"
                                      << QStringList{"cboSettingMode_C_R2=1", "cboOutputMode_C_R2=1",
                                                     "lblSV1_C_R2=000321", "lblSV2_C_R2=000123"};
    QTest::newRow("R4 1-stage Counter")
        << 4 << 3 << "R4"
        << QStringList{"cboCountInputMode_1st_R3=3", "cboOutputMode_1st_R3=10",
                       "lblCounterSetting_1st_R3=-00045"};
    QTest::newRow("R4 2-stage Counter")
        << 4 << 4 << "R4"
        << QStringList{"cboCountInputMode_2nd_R3=1", "cboOutputMode_2nd_R3=6",
                       "lblCounterSetting_2nd_1_R3=000654", "lblCounterSetting_2nd_2_R3=000456"};
    QTest::newRow("R4 Total counter") << 4 << 5 << "R4"
                                      << QStringList{"cboCountInputMode_1st_R3=2", "cboOutputMode_1st_R3=7",
                                                     "lblCounterSetting_1st_R3=000088"};
    QTest::newRow("R4 Batch counter, input Down")
        << 4 << 6 << "R4"
        << QStringList{"cboCountInputMode_batch_R3=1", "cboOutputMode_batch_R3=3",
                       "lblCounterSetting_batch_1_R3=000500", "lblCounterSetting_batch_2_R3=000025"};
    QTest::newRow("R4 Tachometer") << 4 << 8 << "R4"
                                   << QStringList{"cboOutputMode_freq_R3=3", "cboSampleAvg_freq_R3=2",
                                                  "lblCounterSetting_freq_1_R3=000500"};
}

void TestTransferR23::uploadIntoTheEditor() {
    QFETCH(int, machineType);
    QFETCH(int, mode);
    QFETCH(QString, tag);
    QFETCH(QStringList, edits);
    R23Env e(machineType);
    // Without the hook, the jobs compile from the real editor window set up below.
    r23EditorHooks().values = nullptr; // the program's editor, loaded below
    frmModeSetting_R3& editor = frmModeSetting_R3::window();
    editor.Show();
    // The mode list is offered for the machine type first; selectFunctionMode fails for a mode the
    // type does not offer.
    editor.offerFunctionModesOf(machineType);
    QVERIFY(editor.selectFunctionMode(mode));
    // A name is looked up in the R2 panels first, then the R3 panels, so one edit list can mix
    // both layouts.
    const auto dropDown = [&editor](const QString& name) {
        DropDown* d = editor.r2Panels.dropDown(name);
        return d ? d : editor.r3Panels.dropDown(name);
    };
    const auto digitGroup = [&editor](const QString& name) {
        DigitLabelGroup* g = editor.r2Panels.digitGroup(name);
        return g ? g : editor.r3Panels.digitGroup(name);
    };
    // An edit is treated as a drop-down index when the name is a drop-down, otherwise as six digit
    // captions. An unknown name fails the row.
    for (const QString& edit : edits) {
        const QString name = edit.section('=', 0, 0);
        const QString value = edit.section('=', 1);
        if (DropDown* d = dropDown(name)) {
            QVERIFY2(d->setIndex(value.toInt()), qPrintable(edit));
            continue;
        }
        DigitLabelGroup* g = digitGroup(name);
        QVERIFY2(g, qPrintable(edit));
        for (int cell = 0; cell < 6; ++cell)
            g->setCaption(cell, value.mid(cell, 1));
    }
    // A download through the editor's captions must succeed before anything is read back.
    e.runJob(1, mode < 3 ? 3 : 4);
    QCOMPARE(e.t.env.status.text(4), QStringLiteral("The settings are written completely!"));

    // A fresh start: the device's settings come back only through the Upload command, which picks
    // the reader and the loader by the machine type and, for an R4, by the function mode.
    editor.unload();
    resetR2Settings();
    resetR3Settings();
    resetR23State();
    e.t.env.messages.shown.clear();
    UploadSettingsCommand(e.t.mdi);
    QCOMPARE(e.t.boxes(), QStringList{"The settings are read completely!"});
    // The tag shows which reader the command picked, for example "R4" for both the timer and
    // counter modes of an R4.
    QCOMPARE(e.t.mdi.UploadedTypeTag, tag);
    QVERIFY(frmModeSetting_R3::instance());
    QCOMPARE(r23().FuncMode_R23, qint16(mode));
    QCOMPARE(e.t.mdi.MachineType, qint16(machineType));
    // The uploaded settings open in an untitled editor.
    QCOMPARE(editor.caption(), QStringLiteral("Unknown01.kmf"));
    // Every entry set before the download must read back the same, in the same index or the same
    // six captions.
    for (const QString& edit : edits) {
        const QString name = edit.section('=', 0, 0);
        const QString value = edit.section('=', 1);
        if (const DropDown* d = dropDown(name)) {
            QCOMPARE(d->index(), value.toInt());
            continue;
        }
        const DigitLabelGroup* g = digitGroup(name);
        QString shown;
        for (int cell = 0; cell < 6; ++cell)
            shown += g->caption(cell);
        QCOMPARE(shown, value);
    }

    // The uploaded editor compiles to exactly what the device holds, so a compare right after the
    // upload finds no difference.
    e.t.env.messages.shown.clear();
    e.runJob(2);
    QCOMPARE(e.t.boxes(), QStringList{"Compare completed ! The programs are the same."});
    // The editor window is reset so the next row starts without it.
    resetR23EditorWindow();
}

// The wire expected is the full download, DD included, because the port is lost only after DD has
// been tried.
void TestTransferR23::portClosedBeforeTakeOver_data() {
    QTest::addColumn<int>("machineType");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QStringList>("wire");
    QTest::newRow("R2") << 2 << kR2Settings << kR2Values << withIdentity(kR2Writes);
    QTest::newRow("R3") << 3 << kR3Settings << kR3Values << withIdentity(kR3Writes);
}

void TestTransferR23::portClosedBeforeTakeOver() {
    QFETCH(int, machineType);
    QFETCH(QString, settings);
    QFETCH(QString, values);
    QFETCH(QStringList, wire);
    R23Env e(machineType);
    applyR23Settings(settings);
    e.values.apply(values);
    // The adapter is pulled 3 s into the 8 s wait that follows 0x578.
    e.t.line.onSent = [&e](const QString& what) {
        if (what == QLatin1String("W578=0001"))
            e.t.env.clock.schedule(3000, [&e] { e.t.env.serial.close(); });
    };
    e.runJob(1, machineType == 2 ? 3 : 4);
    // The command was tried and never arrived; the job ended there, with nothing after it.
    QCOMPARE(e.t.line.wire(), wire);
    // DD was tried on the closed port, so the device counts no command.
    QCOMPARE(e.t.env.device.commandCount(), 0);
    // The clock stops at the DD attempt; the 4 s wait a good download spends after DD is never
    // run.
    QCOMPARE(e.t.env.clock.elapsed(), e.t.timeOf("DD"));
    QCOMPARE(e.t.boxes(), QStringList{"Failed to download the settings!"});
    QCOMPARE(commState().LastErrorCode, 14);
    QCOMPARE(e.t.env.status.text(4), QStringLiteral("Failed to download the settings!"));
}

// deviceMode is written to the device's 0x432 byte. Both rows per type show the device's mode
// makes no difference once the compile is refused.
void TestTransferR23::unencodableValueComparesNothing_data() {
    QTest::addColumn<int>("machineType");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("values"); // one caption the compiler refuses
    QTest::addColumn<int>("deviceMode");
    QTest::newRow("R2, device in the same mode") << 2 << "FuncMode_R23=0"
                                                 << "lblSV2_C_R2=-00001" << 0;
    QTest::newRow("R2, device in another mode") << 2 << "FuncMode_R23=0"
                                                << "lblSV2_C_R2=-00001" << 1;
    QTest::newRow("R4 counter, device in the same mode") << 4 << "FuncMode_R23=3"
                                                         << "lblMagnification_Comm_R3=-01000" << 3;
    QTest::newRow("R4 counter, device in another mode") << 4 << "FuncMode_R23=3"
                                                        << "lblMagnification_Comm_R3=-01000" << 5;
}

// The compare compiles before opening the port, so a refused caption ends the job with no open and
// nothing sent.
void TestTransferR23::unencodableValueComparesNothing() {
    QFETCH(int, machineType);
    QFETCH(QString, settings);
    QFETCH(QString, values);
    QFETCH(int, deviceMode);
    R23Env e(machineType);
    applyR23Settings(settings);
    e.values.apply(values);
    e.t.env.device.setByte(0x432, static_cast<quint8>(deviceMode));
    e.runJob(2);
    QCOMPARE(e.t.boxes(), QStringList{"Failed to compare!"});
    QCOMPARE(e.t.env.serial.openCount, 0);
    QVERIFY(e.t.line.sent.isEmpty());
    QCOMPARE(e.t.env.status.text(4), QStringLiteral("Failed to compare the settings!"));
}

// memory lists the device bytes in hex. An empty captions value means the upload must be refused;
// otherwise it is the six captions the editor must show.
void TestTransferR23::uploadAgainstTheEditorsLimits_data() {
    QTest::addColumn<int>("machineType");
    QTest::addColumn<QString>("memory"); // device bytes "address=byte ..."
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("captions"); // what the editor shows; "" : refused
    // 0x44E=31 and 0x44F=05 make a ratio of 531, above 100.
    QTest::newRow("R2 Timer Z, duty ratio 531") << 2 << "444=09 44E=31 44F=05"
                                                << ""
                                                << "";
    // Refused only once the editor has loaded.
    QTest::newRow("R2 Timer, output mode 10 of ten") << 2 << "444=0A"
                                                     << ""
                                                     << "";
    // The ratio 100 is the largest one the editor accepts.
    QTest::newRow("R2 Timer Z, duty ratio 100") << 2 << "444=09 44E=00 44F=01"
                                                << "lblDutyRatio_A_R2"
                                                << "000100";
    // Range 3 shows minutes and seconds: 44B=59 and 44A=59 give 005959.
    QTest::newRow("R2 Timer, 59 min 59 s") << 2 << "440=03 44A=59 44B=59"
                                           << "lblTimerSetting_A_R2"
                                           << "005959";
    // A tens digit above 5 after the colon is a value a device may hold: it loads. The refresh
    // after the upload runs the Timer's and the 2-stage Timer's range handlers, which bring it down
    // to 5; the Twin Timer's ranges are not among them.
    QTest::newRow("R2 Timer, 10 min 99 s") << 2 << "440=03 44A=99 44B=10"
                                           << "lblTimerSetting_A_R2"
                                           << "001059";
    // The Twin Timer's ranges are not refreshed, so 70 minutes stay as read.
    QTest::newRow("R4 Twin Timer ON, 0 h 70 min") << 4 << "432=01 462=06 46C=70"
                                                  << "lblSettingValueON_B_R2"
                                                  << "000070";
    // SV2 is 48B=03 and 48A=88, 3 min 88 s. The 2-stage Timer's range handler brings the 88 down
    // to 58.
    QTest::newRow("R2 2-stage Timer SV2, 3 min 88 s") << 2 << "432=02 482=03 48A=88 48B=03"
                                                      << "lblSV2_C_R2"
                                                      << "000358";
}

// The window is reset first, so instance() afterwards reports only what this upload created.
void TestTransferR23::uploadAgainstTheEditorsLimits() {
    QFETCH(int, machineType);
    QFETCH(QString, memory);
    QFETCH(QString, group);
    QFETCH(QString, captions);
    resetR23EditorWindow();
    R23Env e(machineType);
    r23EditorHooks().values = nullptr; // the program's editor
    // Each item is "address=byte" in hex, for example "44E=31" sets 0x44E to 0x31.
    for (const QString& item : memory.split(' ')) {
        e.t.env.device.setByte(item.section('=', 0, 0).toInt(nullptr, 16),
                               static_cast<quint8>(item.section('=', 1).toInt(nullptr, 16)));
    }
    // These prior values let the refused rows show that a failed upload leaves MachineType and
    // SettingsChanged untouched.
    e.t.mdi.MachineType = 1; // as an earlier R1 editor left it
    e.t.mdi.SettingsChanged = false;
    UploadSettingsCommand(e.t.mdi);
    // This is null when the upload was refused, because no editor was left open.
    frmModeSetting_R3* editor = frmModeSetting_R3::instance();
    if (captions.isEmpty()) {
        QCOMPARE(e.t.boxes(), QStringList{"Failed to upload the settings!"});
        QCOMPARE(e.t.env.status.text(4), QStringLiteral("Failed to upload the settings!"));
        QVERIFY(!editor);
        QCOMPARE(e.t.mdi.MachineType, qint16(1));
        QVERIFY(!e.t.mdi.SettingsChanged);
    } else {
        QCOMPARE(e.t.boxes(), QStringList{"The settings are read completely!"});
        QVERIFY(editor);
        // Every accepted row names an R2 group, so only the R2 panels are searched.
        const DigitLabelGroup* g = editor->r2Panels.digitGroup(group);
        QVERIFY(g);
        QString shown;
        for (int cell = 0; cell < 6; ++cell)
            shown += g->caption(cell);
        QCOMPARE(shown, captions);
        QCOMPARE(e.t.mdi.MachineType, qint16(machineType));
    }
    // The window is reset again so the next row or test starts without an editor.
    resetR23EditorWindow();
}

// QTEST_GUILESS_MAIN runs every private slot in declaration order, each data slot's rows first,
// under a QCoreApplication.
QTEST_GUILESS_MAIN(TestTransferR23)
#include "tst_transfer_r23.moc"
