// The device identity check as each job meets it: what the job returns, shows and leaves open.
#include "TransferFixture.h"

#include "files/SaveFile_All.h"
#include "link/General_Function.h"
#include "transfer/Compare_All.h"
#include "transfer/DeviceIdentity.h"
#include "transfer/Download_R1.h"
#include "transfer/TransferState.h"
#include "transfer/Upload.h"
#include "transfer/frmWriteProcess1.h"

#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// Selects which transfer job run() starts; the values are also stored as ints in the data table.
enum Caller { Download, Upload, Compare };
// Each value makes inject() put the simulated device into one failing condition before the job
// runs.
enum Fault { Check400, Check402, OtherType, NoReply, Type4ModeReadFails };

// Changes only the simulated device and the shared settings, so it must run before the job that
// meets the condition. Type4ModeReadFails makes the device and the editor settings both type 4,
// and sets stopAfter to 3. The data row for it shows R400, R402 and R404 answered, and R432 then
// timing out.
void inject(TransferEnv& t, Fault fault) {
    devsim::Device& d = t.env.device;
    switch (fault) {
    case Check400:
        d.setByte(0x400, 0x00);
        break;
    case Check402:
        d.setByte(0x402, 0xA5);
        break;
    case OtherType:
        // Type sits in the high byte of register 0x404, so 0x020A is a type 2 device with the same
        // low byte 0x0A as the others.
        d.setReg(0x404, 0x020A);
        break;
    case NoReply:
        d.faults().noReply = true;
        break;
    case Type4ModeReadFails:
        d.setReg(0x404, 0x040A);
        settingsFiles().DeviceTypeId = 0x040A;
        d.faults().stopAfter = 3;
        break;
    }
}

// The return after the switch is reached only for a value outside Caller. It gives every path a
// return value.
quint16 run(Caller caller) {
    switch (caller) {
    case Download:
        return DownloadTimerA_R1();
    case Upload:
        return UploadSettings();
    case Compare:
        return CompareSettings();
    }
    return 0xFFFF;
}

} // namespace

class TestTransferIdentity : public QObject {
    Q_OBJECT
private slots:
    void outcomesPerCaller_data();
    void outcomesPerCaller();
    void highBytesOfTheCheckRegistersAreNotExamined();
    void options_data();
    void options();
};

// The result column differs per job for the same fault. Download returns 4 for a check byte and 1
// for a wrong type or no reply, upload returns 4 or 21, and compare returns 24 every time. The
// sent rows show the check reads stop at the first failing read: a bad 0x400 sends only R400, and
// a bad 0x402 sends R400 then R402.
void TestTransferIdentity::outcomesPerCaller_data() {
    QTest::addColumn<int>("caller");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<bool>("portOpen");    // after the job, before its dialog closes the port
    QTest::addColumn<bool>("dialogShown"); // the compare hides its dialog before its messages

    const QString m4 = QStringLiteral("Memory address error ! ");
    const QString m20 = QStringLiteral("Wrong machine type !");
    const QString timeOut = QStringLiteral("Time out !");
    // The fixture's full identity read sequence, which a type mismatch still sends completely.
    const QStringList all = identityReads();
    const QStringList first = {"R400"};
    const QStringList two = {"R400", "R402"};

    QTest::newRow("download, 0x400") << int(Download) << int(Check400) << 4 << QStringList{m4} << first
                                     << true << true;
    QTest::newRow("download, 0x402") << int(Download) << int(Check402) << 4 << QStringList{m4} << two << true
                                     << true;
    QTest::newRow("download, R2 device")
        << int(Download) << int(OtherType) << 1 << QStringList{m20} << all << false << true;
    QTest::newRow("download, no reply")
        << int(Download) << int(NoReply) << 1 << QStringList{timeOut} << first << false << true;
    QTest::newRow("upload, 0x400") << int(Upload) << int(Check400) << 4 << QStringList{m4} << first << true
                                   << true;
    QTest::newRow("upload, 0x402") << int(Upload) << int(Check402) << 4 << QStringList{m4} << two << true
                                   << true;
    QTest::newRow("upload, no reply")
        << int(Upload) << int(NoReply) << 21 << QStringList{timeOut} << first << false << true;
    QTest::newRow("compare, 0x400") << int(Compare) << int(Check400) << 24 << QStringList{m4} << first << true
                                    << false;
    QTest::newRow("compare, 0x402") << int(Compare) << int(Check402) << 24 << QStringList{m4} << two << true
                                    << false;
    QTest::newRow("compare, R2 device")
        << int(Compare) << int(OtherType) << 24 << QStringList{m20} << all << true << false;
    QTest::newRow("compare, no reply")
        << int(Compare) << int(NoReply) << 24 << QStringList{timeOut} << first << false << true;
    // Two boxes appear in order: the timeout from the failed R432 read, then the compare's own
    // failure message.
    QTest::newRow("compare, R4 mode register")
        << int(Compare) << int(Type4ModeReadFails) << 24 << QStringList{timeOut, "Failed to compare!"}
        << QStringList{"R400", "R402", "R404", "R432"} << false << false;
}

void TestTransferIdentity::outcomesPerCaller() {
    QFETCH(int, caller);
    QFETCH(int, fault);
    QFETCH(int, result);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, sent);
    QFETCH(bool, portOpen);
    QFETCH(bool, dialogShown);
    TransferEnv t;
    // A non-empty tag lets the upload rows prove the job clears it after a failed check.
    t.mdi.UploadedTypeTag = QStringLiteral("R1"); // from an earlier upload
    inject(t, static_cast<Fault>(fault));
    // The dialog is loaded before the job so its visibility afterwards shows whether the job hid
    // it.
    frmWriteProcess1 dialog;
    dialog.Form_Load();

    QCOMPARE(run(static_cast<Caller>(caller)), quint16(result));
    QCOMPARE(t.boxes(), boxes);
    // Nothing is written before the device is known.
    QCOMPARE(t.line.wire(), sent);
    // Read right after the job returns; the column comment notes the port is still open until the
    // dialog closes it.
    QCOMPARE(t.env.serial.isOpen(), portOpen);
    QCOMPARE(dialog.isVisible(), dialogShown);
    if (caller == Upload)
        QCOMPARE(t.mdi.UploadedTypeTag, QString());
}

// Bytes 0x401 and 0x403 are the high halves of the two check registers. Nonzero values there still
// give code 0 with the default type 010A, machine type 1.
void TestTransferIdentity::highBytesOfTheCheckRegistersAreNotExamined() {
    TransferEnv t;
    t.env.device.setByte(0x401, 0xFF);
    t.env.device.setByte(0x403, 0x12);
    // CheckDeviceIdentity is called directly here, not through a job, so the port has to be opened
    // first.
    QCOMPARE(OpenCommPort(), qint16(0));
    const IdentityResult id = CheckDeviceIdentity({});
    QCOMPARE(id.code, qint16(0));
    QCOMPARE(id.typeText, QStringLiteral("010A"));
    QCOMPARE(id.machineType, 1);
}

// functionMode is -1 whenever 0x432 is not read, otherwise it equals the mode byte; "R4 device"
// reads 5. With writePermission the check reads 0x43E: byte 0 gives code 30, byte 1 gives 0. Type
// 3 against R4 settings gives code 20 and stops before any optional read.
void TestTransferIdentity::options_data() {
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<int>("modeByte");
    QTest::addColumn<int>("writeByte"); // low byte of 0x43E
    QTest::addColumn<bool>("compareType");
    QTest::addColumn<int>("modeRead"); // FunctionModeRead
    QTest::addColumn<bool>("writePermission");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("functionMode");
    QTest::addColumn<QStringList>("sent");

    const int none = int(FunctionModeRead::None);
    const int every = int(FunctionModeRead::EveryType);
    const int only4 = int(FunctionModeRead::Type4Only);
    QTest::newRow("upload reads the mode of every type")
        << 2 << 1 << 1 << false << every << false << 0 << 1 << QStringList{"R400", "R402", "R404", "R432"};
    QTest::newRow("type 4 only: not read for an R1 device")
        << 1 << 7 << 1 << false << only4 << false << 0 << -1 << identityReads();
    QTest::newRow("R4 device, R4 settings")
        << 4 << 5 << 1 << true << only4 << false << 0 << 5 << QStringList{"R400", "R402", "R404", "R432"};
    QTest::newRow("writing inhibited")
        << 4 << 5 << 0 << true << none << true << 30 << -1 << QStringList{"R400", "R402", "R404", "R43E"};
    QTest::newRow("writing permitted")
        << 4 << 5 << 1 << true << none << true << 0 << -1 << QStringList{"R400", "R402", "R404", "R43E"};
    QTest::newRow("type compared before anything else is read")
        << 3 << 5 << 1 << true << every << true << 20 << -1 << identityReads();
}

void TestTransferIdentity::options() {
    QFETCH(int, deviceType);
    QFETCH(int, modeByte);
    QFETCH(int, writeByte);
    QFETCH(bool, compareType);
    QFETCH(int, modeRead);
    QFETCH(bool, writePermission);
    QFETCH(int, code);
    QFETCH(int, functionMode);
    QFETCH(QStringList, sent);
    TransferEnv t;
    // compareType checks the device type against this value, so only deviceType 4 passes.
    settingsFiles().DeviceTypeId = 0x040A; // the editor holds R4 settings
    // Builds the type register from the row: deviceType 4 becomes 4 << 8 | 0x0A = 0x040A, matching
    // the settings.
    t.env.device.setReg(0x404, static_cast<quint16>(deviceType << 8 | 0x0A));
    t.env.device.setByte(0x432, static_cast<quint8>(modeByte));
    t.env.device.setByte(0x43E, static_cast<quint8>(writeByte));
    QCOMPARE(OpenCommPort(), qint16(0));
    IdentityOptions options;
    options.compareType = compareType;
    options.functionModeRead = static_cast<FunctionModeRead>(modeRead);
    options.writePermission = writePermission;
    const IdentityResult id = CheckDeviceIdentity(options);
    QCOMPARE(id.code, qint16(code));
    QCOMPARE(id.functionMode, functionMode);
    QCOMPARE(t.line.wire(), sent);
    QCOMPARE(t.boxes(), QStringList{}); // the check itself shows nothing
}

// Supplies main(), which runs every private slot of TestTransferIdentity under a QCoreApplication.
QTEST_GUILESS_MAIN(TestTransferIdentity)
#include "tst_transfer_identity.moc"
