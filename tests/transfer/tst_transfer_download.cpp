// The six R1 download jobs on the wire, frame by frame against the in-process device, with their
// waits on the test clock; failures at every exchange; validation and encoding failures.
#include "TransferFixture.h"

#include "link/General_Function.h"
#include "model/Declare_R1.h"
#include "platform/Platform.h"
#include "transfer/Download_R1.h"
#include "transfer/TransferState.h"
#include "transfer/frmWriteProcess1.h"

#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

// Lets a plain function pointer be a test data column and be read back by QFETCH.
Q_DECLARE_METATYPE(quint16 (*)())

namespace {

using Job = quint16 (*)();

// The summary bytes a device holds before each download: every nibble tells whether it was kept.
void holdSummary(devsim::Device& device) {
    // Six bytes at 0x6F4 to 0x6F9, the range the six summary reads cover. Each row's expected
    // summary writes are checked against a device holding exactly these.
    const quint8 held[] = {0xAB, 0xCD, 0xEF, 0x98, 0x76, 0x54};
    for (int i = 0; i < 6; ++i)
        device.setByte(0x6F4 + i, held[i]);
}

} // namespace

// Each test builds its own TransferEnv, so the device, clock, port and settings start fresh for
// every test and every data row.
class TestTransferDownload : public QObject {
    Q_OBJECT
private slots:
    void wireSequence_data();
    void wireSequence();
    void failureAtEveryExchange();
    void invalidValueSendsNothing_data();
    void invalidValueSendsNothing();
    void unencodableValueSendsNothing();
    void downloadALeavesChannelBAlone();
    void portClosedBeforeTakeOver();
};

void TestTransferDownload::wireSequence_data() {
    // A row gives a job, settings bytes and digit values to apply, the whole frame sequence
    // expected, and two progress values.
    QTest::addColumn<Job>("job");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QStringList>("wire");
    QTest::addColumn<QList<int>>("progress"); // at 0x500, then at the 0xDD command

    // Every row starts with the identity reads and ends with the summary reads, three summary
    // writes and the take-over; only the frames in between differ by job.
    QTest::newRow("Download A")
        << Job(&DownloadTimerA_R1)
        << "OutputMode_A_R1=2 InputSignalWidth_R1=1 InputMethod_R1=1 PowerSaving_R1=1 KeyProtection=1"
        << "lblTimerSettingA=123456 lblHoldTimeA=000150"
        << identityReads() +
               QStringList{"W4E0=0000", "W606=0000", "W45A=0000", "W45C=0056", "W45E=1234", "W494=0050",
                           "W496=0001", "W498=0002", "W49A=0001", "W54E=0001", "W696=0001"} +
               summaryReads() + QStringList{"W6F4=1200", "W6F6=98EF", "W6F8=5476"} + takeOver("0001")
        << QList<int>{2, 2};

    QTest::newRow("Download B, counter counting down")
        << Job(&DownloadChannelB_R1)
        << "InputMode_B_R1=4 DecimalPoint_B_R1=2 CountingSpeed_B_R1=3 OutputMode_B_R1=3 InputMethod_R1=1"
        << "lblCounterSettingB=001234 lblHoldCounterB=000010 lblMagnificationB=001000"
        << identityReads() +
               QStringList{"W4E0=0000", "W606=0000", "W610=0000", "W54C=0003", "W550=0000", "W552=0001",
                           "W554=0002", "W55A=0034", "W55C=0012", "W55E=0004", "W560=0003", "W562=0010",
                           "W564=0000", "W49A=0000", "W54E=0001", "W696=0000"} +
               summaryReads() + QStringList{"W6F4=CDAB", "W6F6=3340", "W6F8=5421"} + takeOver("0000")
        << QList<int>{2, 2};

    // The only row where the progress differs between the two frames: 2 at 0x500 and 3 at the
    // command.
    QTest::newRow("Download All, timer and tachometer")
        << Job(&DownloadTimerAndChannelB_R1)
        << "TimeRange_A_R1=1 ChannelBKind_R1=1 DecimalPoint_BF_R1=1 CountingSpeed_BF_R1=2 OutputMode_BF_R1=1 "
           "Averaging_BF_R1=3 KeyProtection=1"
        << "lblTimerSettingA=000100 lblHoldTimeA=000000 lblCounterSettingB_F=012345 lblHoldCounterB_F=000250 "
           "lblMagnificationB_F=012500"
        << identityReads() +
               QStringList{"W4E0=0000", "W606=0000", "W45A=0002", "W464=0000", "W466=0100", "W468=0000",
                           "W494=0000", "W496=0000", "W498=0000", "W606=0000", "W610=0001", "W612=0001",
                           "W614=0003", "W626=0050", "W628=0002", "W54C=0002", "W550=0500", "W552=0012",
                           "W554=0001", "W556=0045", "W558=0123", "W55E=0000", "W560=0000", "W49A=0000",
                           "W54E=0000", "W696=0000"} +
               summaryReads() + QStringList{"W6F4=0020", "W6F6=28E1", "W6F8=3116"} + takeOver("0001")
        << QList<int>{2, 3};

    QTest::newRow("Download All, 2-stage timer")
        << Job(&DownloadTwoStageTimer_R1)
        << "FuncGroup_R1=1 DualKind_R1=0 OutputMode_DT1_R1=1 InputSignalWidth_R1=1"
        << "lblTimerSetting_T_Dual_0=000100 lblTimerSetting_T_Dual_1=000200 lblHoldTime_T_Dual_0=000150 "
           "lblHoldTime_T_Dual_1=000000"
        << identityReads() +
               QStringList{"W4E0=0000", "W606=0001", "W630=0000", "W632=0000", "W634=0001", "W636=0000",
                           "W638=0002", "W63A=0001", "W63C=0000", "W63E=0050", "W640=0001", "W642=0000",
                           "W644=0000", "W49A=0001", "W54E=0000", "W696=0000"} +
               summaryReads() + QStringList{"W6F4=1101", "W6F6=98EF", "W6F8=5476"} + takeOver("0000")
        << QList<int>{2, 2};

    QTest::newRow("Download All, batch counter pair")
        << Job(&DownloadCounterPair_R1)
        << "FuncGroup_R1=1 DualKind_R1=1 DualCounterKind_R1=1 OutputMode_DC1_R1=1 InputMode_DC2_R1=2 "
           "CountingSpeed_DC2_R1=1 OutputMode_DC2_R1=12"
        << "lblCounterSetting_C_Dual_0=000500 lblHoldCounter_C_Dual_0=000100 "
           "lblCounterSetting_C_Dual_1=000050 "
           "lblHoldCounter_C_Dual_1=000020"
        << identityReads() +
               QStringList{"W4E0=0000", "W606=0001", "W630=0001", "W670=0001", "W672=0000", "W674=0005",
                           "W676=0000", "W678=0001", "W67A=0001", "W610=0000", "W54C=0001", "W550=0000",
                           "W552=0001", "W554=0000", "W556=0050", "W558=0000", "W55E=0002", "W560=000C",
                           "W562=0020", "W564=0000", "W49A=0000", "W54E=0000", "W696=0000"} +
               summaryReads() + QStringList{"W6F4=CD11", "W6F6=1821", "W6F8=5210"} + takeOver("0000")
        << QList<int>{2, 2};

    QTest::newRow("Download All, tachometer pair: 0x49A twice")
        << Job(&DownloadTachometerPair_R1)
        << "FuncGroup_R1=1 DualKind_R1=2 OutputMode_DF1_R1=1 CountingSpeed_DF2_R1=3 Averaging_DF2_R1=2 "
           "InputSignalWidth_R1=1 KeyProtection=1"
        << "lblCounterSettingA_Dual_F=001000 lblCounterSettingB_Dual_F=000999 lblHoldCounterB_Dual_F=000000"
        << identityReads() +
               QStringList{"W4E0=0000", "W630=0002", "W690=0000", "W692=0010", "W694=0001", "W606=0001",
                           "W610=0001", "W612=0000", "W614=0002", "W626=0000", "W628=0000", "W54C=0003",
                           "W550=0000", "W552=0001", "W554=0000", "W556=0099", "W558=0009", "W55E=0000",
                           "W560=0000", "W49A=0001", "W49A=0001", "W54E=0000", "W696=0000"} +
               summaryReads() + QStringList{"W6F4=C121", "W6F6=38EF", "W6F8=2476"} + takeOver("0001")
        << QList<int>{2, 2};
}

// Runs a job directly, with a dialog present, against a device holding the summary bytes, and
// compares every frame, the waits around the command and the progress at the take-over.
void TestTransferDownload::wireSequence() {
    QFETCH(Job, job);
    QFETCH(QString, settings);
    QFETCH(QString, values);
    QFETCH(QStringList, wire);
    QFETCH(QList<int>, progress);
    // TransferEnv is built first, so its settings reset happens before applySettings writes into
    // them.
    TransferEnv t;
    holdSummary(t.env.device);
    applySettings(settings);
    t.values.apply(values);
    // Only Form_Load, not Form_Activate: the job is called directly below while the dialog exists,
    // so RecordingLine can read its progress.
    frmWriteProcess1 dialog;
    dialog.Form_Load();

    // 0 is the job's success result.
    QCOMPARE(job(), quint16(0));
    QCOMPARE(t.line.wire(), wire);
    QCOMPARE(t.boxes(), QStringList{});
    // Exactly one device command, the DD, reached the device.
    QCOMPARE(t.env.device.commandCount(), 1);
    // The two waits of 8 s and 4 s lie on either side of the device command.
    const qint64 takeOverAt = t.timeOf("W500=0001");
    QCOMPARE(t.timeOf("DD") - takeOverAt, qint64(8000));
    // The last frame is the key protection write, so this measures the wait after the command.
    QCOMPARE(t.timeOf(wire.last()) - t.timeOf("DD"), qint64(4000));
    QVERIFY(dialog.timerRunning());
    QCOMPARE(dialog.timerInterval(), frmWriteProcess1::kDesignInterval); // the dialog sets 800, not the job
    // Only the progress at the take-over write and at the command is collected, in sending order.
    QList<int> seen;
    for (const SentFrame& f : t.line.sent)
        if (f.what == QLatin1String("W500=0001") || f.what == QLatin1String("DD"))
            seen << f.progress;
    QCOMPARE(seen, progress);
    // The job leaves the port to its dialog.
    QVERIFY(t.env.serial.isOpen());
}

// Runs one download once to learn every frame, then once per answered frame with the device
// stopping at that frame, and checks that each run ends at the silent frame with a timeout and a
// closed port.
void TestTransferDownload::failureAtEveryExchange() {
    // The whole job once, to know every frame it sends.
    QStringList full;
    {
        TransferEnv t;
        // With ProcessOperation set to 1, Form_Activate runs the download; the status text
        // confirms the run completed.
        applySettings(QStringLiteral("FuncGroup_R1=1 DualKind_R1=1 DualCounterKind_R1=0"));
        t.mdi.ProcessOperation = 1;
        frmWriteProcess1 dialog;
        dialog.Form_Load();
        dialog.Form_Activate();
        full = t.line.wire();
        QCOMPARE(t.env.status.text(4), QStringLiteral("The settings are written completely!"));
    }
    // DD gets no answer, so the answered frames, and the places where the device can stop, are one
    // fewer than all frames.
    const int answered = static_cast<int>(full.size()) - 1; // the command gets no answer
    for (int n = 0; n < answered; ++n) {
        TransferEnv t;
        applySettings(QStringLiteral("FuncGroup_R1=1 DualKind_R1=1 DualCounterKind_R1=0"));
        // The device answers n requests and then stays silent. DD does not count among them, so if
        // DD is frame 40, n = 39 leaves frame 39 unanswered and n = 40 leaves frame 41.
        t.env.device.faults().stopAfter = n;
        t.mdi.ProcessOperation = 1;
        frmWriteProcess1 dialog;
        dialog.Form_Load();
        dialog.Form_Activate();

        const QStringList sent = t.line.wire();
        // The unanswered frame is the last one: nothing after it, nothing retried.
        const int failing = n < full.indexOf("DD") ? n : n + 1;
        // The frames sent are exactly those of the full run up to and including the unanswered
        // one.
        QCOMPARE(sent, full.mid(0, failing + 1));
        // Every stop ends with one timeout box, a closed port and the failure text in panel 4.
        QCOMPARE(t.boxes(), QStringList{"Time out !"});
        QVERIFY(!t.env.serial.isOpen());
        QCOMPARE(t.env.status.text(4), QStringLiteral("Failed to download the settings!"));
        // After a failure the progress never reaches its maximum.
        QCOMPARE(dialog.progress() < frmWriteProcess1::kProgressMax, true);
        QVERIFY(dialog.isUnloaded() && !dialog.timerRunning());
        // The take-over write appears only when the failure lies at or after it in the full
        // sequence.
        QCOMPARE(sent.contains("W500=0001"), failing >= full.indexOf("W500=0001"));
    }
}

// Each row gives the box text and LastErrorCode that the job's validation leaves; an empty
// settings string keeps the defaults.
void TestTransferDownload::invalidValueSendsNothing_data() {
    QTest::addColumn<Job>("job");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("code");

    QTest::newRow("timer A set value 0") << Job(&DownloadTimerA_R1) << ""
                                         << "lblTimerSettingA=000000"
                                         << "Wrong set value !" << 6;
    // The values bad for timer A and for channel B are both given, and the expected code 6 is the
    // one timer A alone gives, so only the timer A error is reported.
    QTest::newRow("channel A hides channel B") << Job(&DownloadTimerAndChannelB_R1) << ""
                                               << "lblTimerSettingA=000000 lblMagnificationB=000000"
                                               << "Wrong set value !" << 6;
    QTest::newRow("channel B prescale") << Job(&DownloadTimerAndChannelB_R1) << ""
                                        << "lblMagnificationB=100000"
                                        << "Wrong prescale value !" << 9;
    QTest::newRow("stage 2 below stage 1")
        << Job(&DownloadTwoStageTimer_R1) << "FuncGroup_R1=1"
        << "lblTimerSetting_T_Dual_0=000100 lblTimerSetting_T_Dual_1=000099"
        << "The set value of Timer_1 must be more than  the set value of Timer_0." << 13;
    QTest::newRow("tachometer pair startup time")
        << Job(&DownloadTachometerPair_R1) << "FuncGroup_R1=1 DualKind_R1=2"
        << "lblCounterSettingB_Dual_F=000000"
        << "Wrong set value !" << 10;
}

// Calls the job without a dialog and checks that validation stops it before the port is touched.
void TestTransferDownload::invalidValueSendsNothing() {
    QFETCH(Job, job);
    QFETCH(QString, settings);
    QFETCH(QString, values);
    QFETCH(QString, message);
    QFETCH(int, code);
    TransferEnv t;
    applySettings(settings);
    t.values.apply(values);
    // 1 is the failure result, against 0 for success in wireSequence.
    QCOMPARE(job(), quint16(1));
    QCOMPARE(t.boxes(), QStringList{message});
    QCOMPARE(commState().LastErrorCode, code);
    // An open count of 0 shows validation failed before the port was opened, so the empty wire is
    // not only a missing answer.
    QCOMPARE(t.env.serial.openCount, 0);
    QVERIFY(t.line.sent.isEmpty());
}

void TestTransferDownload::unencodableValueSendsNothing() {
    // The output time of output mode 0 is not validated, but it is sent: a blank there must not
    // reach the device as some other number.
    TransferEnv t;
    // Cell 4 of the hold time becomes a blank instead of a digit.
    t.values.group(R1Value::lblHoldTimeA).setCaption(4, QStringLiteral(" "));
    t.mdi.ProcessOperation = 1;
    // With ProcessOperation 1 and DownloadPart 1, Form_Activate runs the download. The failure
    // comes from encoding, with code 14, and before the port opens.
    transfer().DownloadPart = 1;
    frmWriteProcess1 dialog;
    dialog.Form_Load();
    dialog.Form_Activate();
    QCOMPARE(t.boxes(), QStringList{"Failed to download the settings!"});
    QCOMPARE(commState().LastErrorCode, 14);
    QCOMPARE(t.env.serial.openCount, 0);
    QVERIFY(t.line.sent.isEmpty());
    QCOMPARE(t.env.status.text(4), QStringLiteral("Failed to download the settings!"));
}

// Fills 0x54C to 0x565 and 0x610 with marker values, runs the timer A download, and checks which
// of those addresses changed.
void TestTransferDownload::downloadALeavesChannelBAlone() {
    TransferEnv t;
    holdSummary(t.env.device);
    for (int a = 0x54C; a <= 0x565; ++a)
        t.env.device.setByte(a, 0x77);
    t.env.device.setByte(0x610, 1);
    // Called directly, without a dialog.
    QCOMPARE(DownloadTimerA_R1(), quint16(0));
    for (int a = 0x54C; a <= 0x565; ++a)
        QCOMPARE(t.env.device.byte(a), a == 0x54E || a == 0x54F ? quint8(0) : quint8(0x77)); // a common input
    QCOMPARE(t.env.device.byte(0x610), quint8(1));
    // Two of the held summary bytes read back unchanged after the job's summary writes.
    QCOMPARE(t.env.device.byte(0x6F6), quint8(0xEF));
    QCOMPARE(t.env.device.byte(0x6F9), quint8(0x54));
}

// Closes the port partway through the wait after the take-over write and checks that the command
// is tried once and nothing follows it.
void TestTransferDownload::portClosedBeforeTakeOver() {
    TransferEnv t;
    // The adapter is pulled 3 s into the 8 s wait that follows 0x500.
    t.line.onSent = [&t](const QString& what) {
        // The close is scheduled 3000 ms after the 0x500 write; the job's 8 s wait passes that
        // point, so the port is closed when DD goes out.
        if (what == QLatin1String("W500=0001"))
            t.env.clock.schedule(3000, [&t] { t.env.serial.close(); });
    };
    t.mdi.ProcessOperation = 1;
    transfer().DownloadPart = 1;
    frmWriteProcess1 dialog;
    dialog.Form_Load();
    dialog.Form_Activate();
    // The command was tried and never arrived; the key protection is not tried after it.
    QCOMPARE(t.line.wire().mid(t.line.wire().indexOf("W500=0001")), (QStringList{"W500=0001", "DD"}));
    // The command frame was noted by the recording line but never reached the device.
    QCOMPARE(t.env.device.commandCount(), 0);
    // The clock stops at the DD attempt: no 4 s wait follows a failed command.
    QCOMPARE(t.env.clock.elapsed(), t.timeOf("DD"));
    QCOMPARE(t.boxes(), QStringList{"Failed to download the settings!"});
    // The same code 14 that the encoding failure gives.
    QCOMPARE(commState().LastErrorCode, 14);
    QCOMPARE(t.env.status.text(4), QStringLiteral("Failed to download the settings!"));
}

// Runs the tests under a QCoreApplication rather than a QApplication.
QTEST_GUILESS_MAIN(TestTransferDownload)
#include "tst_transfer_download.moc"
