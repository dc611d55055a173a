// The upload job: every R1 function mode into an exact settings image, the R2 and R3 layouts,
// and every way a reader refuses what a device holds.
#include "TransferFixture.h"

#include "files/SaveFile_All.h"
#include "link/General_Function.h"
#include "transfer/TransferState.h"
#include "transfer/Upload.h"
#include "transfer/frmWriteProcess1.h"

#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// Every R1 register an upload reads, each with bytes that show where they land and how.
void fillR1Registers(devsim::Device& d) {
    // Each entry places its bytes at consecutive addresses starting at its own, so a four-byte
    // entry such as 0x46C fills 0x46C to 0x46F. All the R1 layouts below are checked against this
    // one fill.
    const QList<std::pair<int, QList<quint8>>> memory = {
        {0x4FE, {0x01}},
        {0x696, {0x1B}}, // only the low digit is carried: "B"
        {0x45A, {0x03}}, // range code 3: range 1, counting down, set value at 0x46C
        {0x46C, {0x56, 0x34, 0x12, 0x99}},
        {0x498, {0x07}},
        {0x494, {0x50, 0x00, 0x34, 0x12}},
        {0x55E, {0x04}}, // input mode 4: the set value of counting down, 0x55A
        {0x554, {0x02}},
        {0x54C, {0x03}},
        {0x560, {0x0D}},
        {0x550, {0x00, 0x05, 0x12, 0x00}},
        {0x556, {0x45, 0x00, 0x23, 0x01}},
        {0x55A, {0x56, 0x00, 0x34, 0x12}},
        {0x562, {0x25, 0x00, 0x07, 0x00}},
        {0x612, {0x01}},
        {0x614, {0x02}},
        {0x626, {0x50, 0x00, 0x02, 0x00}},
        {0x632, {0x56, 0x00, 0x34, 0x12}},
        {0x636, {0x21, 0x00, 0x43, 0x65}},
        {0x63A, {0x01}},
        {0x63C, {0x00}},
        {0x63E, {0x50, 0x00, 0x01, 0x00}},
        {0x642, {0x99, 0x00, 0x99, 0x99}},
        {0x672, {0x42, 0x00, 0x00, 0x00}},
        {0x676, {0x34, 0x00, 0x12, 0x00}},
        {0x67A, {0x01}},
        {0x690, {0x00, 0x00, 0x10, 0x00}},
        {0x694, {0x01}},
        {0x49A, {0x01}},
        {0x54E, {0x00}},
    };
    // Each byte goes to address + i, in list order, through the device's single-byte setter.
    for (const auto& [address, bytes] : memory)
        for (int i = 0; i < bytes.size(); ++i)
            d.setByte(address + i, bytes[i]);
}

using Fields = QList<std::pair<int, QByteArray>>;

// Starts from 256 ASCII '0' bytes and lays each field's text over it at its offset, in list order,
// so a later field wins where two overlap. For example, {8, "1B"} sets bytes 8 and 9 and leaves
// every byte that no field names as '0'.
QByteArray image(const Fields& fields) {
    QByteArray out(256, '0');
    for (const auto& [offset, text] : fields)
        out.replace(offset, text.size(), text);
    return out;
}

// Copies the upload image byte for byte into a QByteArray, so QCOMPARE can set it against an
// image() result and print both on a mismatch.
QByteArray uploaded() {
    const SettingsFileImage& img = settingsFiles().UploadImage;
    return QByteArray(reinterpret_cast<const char*>(img.data()), static_cast<qsizetype>(img.size()));
}

// Header fields expected after an upload from an R1 device in any of the seven function modes.
const Fields kHeader = {{0, "0100010A"}, {8, "1B"}, {251, "10"}};
// Byte 21 is '0' in the two layouts that use this block, and '1' in the other R1 layouts.
const Fields kTimerA = {{21, "0"}, {25, "11"}, {28, "7"}, {29, "0123456"}, {36, "1234.50"}};
// Channel B as a counter (mode 0). Byte 51 is '0' here and '1' in kTachoB.
const Fields kCounterB = {{51, "0"}, {52, "4"},      {53, "2"},       {54, "3"},
                          {55, "D"}, {57, "12.500"}, {63, "1234.56"}, {70, "0007.25"}};
const Fields kTachoB = {{51, "1"}, {91, "2"},      {92, "2"},        {93, "3"},
                        {94, "1"}, {95, "12.500"}, {101, "0123.45"}, {108, "0002.50"}};
const Fields kTwoStage = {{21, "1"},        {130, "0"}, {131, "1"},       {132, "0123456"},
                          {139, "0001.50"}, {151, "0"}, {152, "0654321"}, {159, "9999.99"}};
// Modes 2, 3 and 4 differ only in byte 171, the kind character: '0', '1' and '2'.
Fields counterPair(char kind) {
    return {{21, "1"},        {130, "1"},       {171, QByteArray(1, kind)},
            {172, "1"},       {173, "0000042"}, {180, "0012.34"},
            {191, "4"},       {192, "3"},       {193, "D"},
            {195, "0123456"}, {202, "0007.25"}};
}
const Fields kTachoPair = {{21, "1"},  {130, "2"}, {221, "1"},       {222, "0001000"}, {231, "2"},
                           {232, "3"}, {233, "1"}, {234, "0012345"}, {241, "0002.50"}};

} // namespace

class TestTransferUpload : public QObject {
    Q_OBJECT
private slots:
    void r1FunctionModes_data();
    void r1FunctionModes();
    void r1Refusals_data();
    void r1Refusals();
    void failedReadKeepsWhatWasRead();
    void unknownMachineTypeIsAFailedUpload();
    void r2TwinTimer();
    void r4ByItsFunctionMode_data();
    void r4ByItsFunctionMode();
    void r3SignedSetValue();
    void valueTextFormats();
};

// Each row's expected image is the header plus that mode's fields over a '0' background.
void TestTransferUpload::r1FunctionModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("0 timer + counter") << 0 << image(kHeader + kTimerA + kCounterB);
    QTest::newRow("1 timer + tachometer") << 1 << image(kHeader + kTimerA + kTachoB);
    QTest::newRow("2 total counter") << 2 << image(kHeader + counterPair('0'));
    QTest::newRow("3 batch counter") << 3 << image(kHeader + counterPair('1'));
    QTest::newRow("4 two counters") << 4 << image(kHeader + counterPair('2'));
    QTest::newRow("5 2-stage timer") << 5 << image(kHeader + kTwoStage);
    QTest::newRow("6 tachometer pair") << 6 << image(kHeader + kTachoPair);
}

void TestTransferUpload::r1FunctionModes() {
    QFETCH(int, mode);
    QFETCH(QByteArray, expected);
    TransferEnv t;
    // The device is rebuilt for this row's function mode before the registers are filled. Building
    // it after the fill would discard the filled registers.
    t.env.device = devsim::Device(1, mode);
    fillR1Registers(t.env.device);
    // The expected images contain no 'X', so the comparison passes only if the upload rewrites
    // every one of the 256 bytes.
    settingsFiles().UploadImage.fill('X'); // what an earlier upload left
    frmWriteProcess1 dialog;
    // The dialog is loaded but not activated. UploadSettings is called directly, and afterwards
    // the dialog's timer is found running.
    dialog.Form_Load();

    // Zero is the success code. A read failure returns 21 in failedReadKeepsWhatWasRead.
    QCOMPARE(UploadSettings(), quint16(0));
    QCOMPARE(uploaded(), expected);
    QCOMPARE(t.mdi.UploadedTypeTag, QStringLiteral("R1"));
    QCOMPARE(transfer().UploadedTypeCode, QStringLiteral("01"));
    QVERIFY(dialog.timerRunning());
    QCOMPARE(t.boxes(), QStringList{});
    for (const QString& frame : t.line.wire())
        QVERIFY2(frame.startsWith(QLatin1Char('R')), qPrintable(frame)); // an upload never writes
}

// Each row keeps the full R1 fill and overwrites one register with a value that the upload
// refuses.
void TestTransferUpload::r1Refusals_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("byte");

    QTest::newRow("range code 8") << 0 << 0x45A << 0x08;
    QTest::newRow("function group 2") << 0 << 0x606 << 0x02;
    QTest::newRow("channel-B kind 2") << 0 << 0x610 << 0x02;
    QTest::newRow("counter input mode 8") << 0 << 0x55E << 0x08;
    QTest::newRow("decimal point 4") << 0 << 0x554 << 0x04;
    QTest::newRow("decimal point no digit") << 1 << 0x554 << 0x0A;
    QTest::newRow("dual kind 3") << 5 << 0x630 << 0x03;
    QTest::newRow("second counter input mode 9") << 2 << 0x55E << 0x09;
}

void TestTransferUpload::r1Refusals() {
    QFETCH(int, mode);
    QFETCH(int, address);
    QFETCH(int, byte);
    TransferEnv t;
    t.env.device = devsim::Device(1, mode);
    fillR1Registers(t.env.device);
    // The bad byte is written after the fill, so it is the only difference from an R1 device that
    // uploads cleanly.
    t.env.device.setByte(address, static_cast<quint8>(byte));
    t.mdi.ProcessOperation = 0;
    frmWriteProcess1 dialog;
    dialog.Form_Load();
    // With ProcessOperation at 0, activating the dialog runs the upload, as the status text
    // checked below shows.
    dialog.Form_Activate();
    // The reader says nothing of its own; the dialog reports the failed upload.
    QCOMPARE(t.boxes(), QStringList{});
    QCOMPARE(t.mdi.UploadedTypeTag, QString());
    QCOMPARE(t.env.status.text(4), QStringLiteral("Failed to upload the settings!"));
    // After a refusal the serial port is left closed.
    QVERIFY(!t.env.serial.isOpen());
}

void TestTransferUpload::failedReadKeepsWhatWasRead() {
    TransferEnv t;
    fillR1Registers(t.env.device);
    // The 8th read fails. The image keeps what the first reads wrote (the header and byte 21) and
    // zeros everywhere else, and no type tag is set.
    t.env.device.faults().stopAfter = 7; // identity (4 reads), 0x4FE, 0x696, 0x606; then 0x45A fails
    QCOMPARE(UploadSettings(), quint16(21));
    QCOMPARE(t.boxes(), QStringList{"Time out !"});
    QCOMPARE(uploaded(), image({{0, "0100010A"}, {8, "1B"}, {21, "0"}}));
    QCOMPARE(t.mdi.UploadedTypeTag, QString());
}

void TestTransferUpload::unknownMachineTypeIsAFailedUpload() {
    TransferEnv t;
    // An identity word that names no known machine type. Its hex digits still reach image bytes 4
    // to 7 ("050A") before the upload is refused. Unlike the refusals above, this case also shows
    // a message box.
    t.env.device.setReg(0x404, 0x050A);
    t.mdi.ProcessOperation = 0;
    frmWriteProcess1 dialog;
    dialog.Form_Load();
    dialog.Form_Activate();
    QCOMPARE(t.boxes(), QStringList{"Failed to upload the settings!"});
    QCOMPARE(t.mdi.UploadedTypeTag, QString());
    QCOMPARE(t.env.status.text(4), QStringLiteral("Failed to upload the settings!"));
    QCOMPARE(uploaded().left(8), QByteArray("0100050A"));
}

void TestTransferUpload::r2TwinTimer() {
    TransferEnv t;
    devsim::Device& d = t.env.device;
    // An R2 device in function mode 1, set through 0x432.
    d = devsim::Device(2);
    d.setByte(0x432, 1);
    d.setByte(0x438, 0x02);
    d.setByte(0x434, 0x01);
    d.setByte(0x436, 0x01);
    d.setByte(0x43C, 0x01);
    d.setByte(0x460, 0x09);
    d.setByte(0x462, 0x03);
    d.setByte(0x464, 0x01);
    d.setByte(0x466, 0x02);
    for (int i = 0; i < 4; ++i) {
        // This loop stores 10 21 32 43 at 0x468 and 99 98 97 96 at 0x46C.
        d.setByte(0x468 + i, static_cast<quint8>(0x10 * (i + 1) + i)); // 10 21 32 43
        d.setByte(0x46C + i, static_cast<quint8>(0x99 - i));           // 99 98 97 96
    }
    d.setByte(0x440, 0x05); // the Timer block is not read in function mode 1
    QCOMPARE(UploadSettings(), quint16(0));
    // Worked: read as a+2, a+1, a, the bytes at 0x468 give "322110" at offset 85, and the bytes at
    // 0x46C give "979899" at offset 91.
    QCOMPARE(t.mdi.UploadedTypeTag, QStringLiteral("R2"));
    // Six digits: bytes a+2, a+1, a.
    QCOMPARE(uploaded(),
             image({{0, "0100020A"}, {10, "2111"}, {31, "1"}, {81, "9312"}, {85, "322110"}, {91, "979899"}}));
}

// The same R4 device type is read with the R2 layout in function mode 2 and the R3 layout in mode
// 3. Byte 31 carries the mode as a digit.
void TestTransferUpload::r4ByItsFunctionMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("modeByte");   // image byte 31
    QTest::addColumn<int>("layoutByte"); // a byte only that layout's reader fills
    QTest::newRow("mode 2: R2 layout") << 2 << int('2') << 121;
    QTest::newRow("mode 3: R3 layout") << 3 << int('3') << 32;
}

void TestTransferUpload::r4ByItsFunctionMode() {
    QFETCH(int, mode);
    QFETCH(int, modeByte);
    QFETCH(int, layoutByte);
    TransferEnv t;
    t.env.device = devsim::Device(4, mode);
    // Both registers are set, so whichever layout is chosen finds a 1 to write into its own byte.
    t.env.device.setByte(0x480, 0x01); // 2-stage timer setting method
    t.env.device.setByte(0x6A0, 0x01); // counter input mode
    QCOMPARE(UploadSettings(), quint16(0));
    QCOMPARE(t.mdi.UploadedTypeTag, QStringLiteral("R4"));
    const QByteArray img = uploaded();
    // Image bytes 4 and 5 carry the device type "04".
    QCOMPARE(img.mid(4, 2), QByteArray("04"));
    QCOMPARE(int(img[31]), modeByte);
    QCOMPARE(img[layoutByte], '1');
}

// The set value bytes 45 23 01 00 read as the six digits 012345. The flag at 0x6C6 decides whether
// the first character is '-' or stays '0'.
void TestTransferUpload::r3SignedSetValue() {
    TransferEnv t;
    devsim::Device& d = t.env.device;
    d = devsim::Device(3);
    d.setByte(0x432, 3);
    const quint8 value[] = {0x45, 0x23, 0x01, 0x00}; // bytes a to a+3
    for (int i = 0; i < 4; ++i)
        d.setByte(0x6AC + i, value[i]);
    d.setByte(0x6C6, 1);
    QCOMPARE(UploadSettings(), quint16(0));
    QCOMPARE(uploaded().mid(42, 6), QByteArray("-12345"));
    d.setByte(0x6C6, 0);
    // The two uploads share the device, and the port is closed between them so that the second
    // upload starts as the first one did.
    CloseCommPort(); // the job leaves the port to its dialog
    QCOMPARE(UploadSettings(), quint16(0));
    QCOMPARE(uploaded().mid(42, 6), QByteArray("012345"));
}

void TestTransferUpload::valueTextFormats() {
    TransferEnv t;
    const quint8 bytes[] = {0x56, 0x34, 0x12, 0x78}; // a to a+3
    for (int i = 0; i < 4; ++i)
        t.env.device.setByte(0x700 + i, bytes[i]);
    // The port is opened directly here, because ReadValueText is called outside an upload.
    QCOMPARE(OpenCommPort(), qint16(0));
    // Format 0 is a+3, a+2, a point, then a: 78 12 . 56. The byte at a+1 is skipped.
    QCOMPARE(ReadValueText(0x700, 0), QStringLiteral("7812.56"));
    // Format 1 is a leading 0, then a+2, a+1, a: 0 12 34 56.
    QCOMPARE(ReadValueText(0x700, 1), QStringLiteral("0123456"));
    // Format 2 is a+2, a point, the low digit of a+1, then a: 12 . 4 56.
    QCOMPARE(ReadValueText(0x700, 2), QStringLiteral("12.456"));
    // Format 3 is a+3, a+2, a without a point.
    QCOMPARE(ReadValueText(0x700, 3), QStringLiteral("781256"));
    // The count of frames sent so far, to show that format 4 sends none.
    const int reads = static_cast<int>(t.line.sent.size());
    QCOMPARE(ReadValueText(0x700, 4), QString());
    QCOMPARE(t.line.sent.size(), reads); // no read for a format that does not exist
    QCOMPARE(t.line.wire().first(), QStringLiteral("R700x2"));
}

QTEST_GUILESS_MAIN(TestTransferUpload)
#include "tst_transfer_upload.moc"
