// Frames, LRC and reply checks, the error table, CRC-16 and the status panel texts.
#include "link/ErrorTable.h"
#include "link/General_Function.h"
#include "link/Module_CRC16.h"
#include "resources/StringTable.h"
#include "support/ReplyRegister.h"
#include "support/TestEnv.h"

#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

// Table-driven checks of the link layer's helpers: ASCII frames and their LRC, read and write
// reply checks, the error table and its languages, the settings texts, the status panels and the
// CRC-16 tables.
class TestLinkFrames : public QObject {
    Q_OBJECT
private slots:
    void frames_data();
    void frames();
    void nonHexRequestGivesNoFrame();
    void replyChecks_data();
    void replyChecks();
    void readReplyShape_data();
    void readReplyShape();
    void writeReplies_data();
    void writeReplies();
    void replyRegister();
    void errorTable_data();
    void errorTable();
    void errorTextsFollowLanguage();
    void commSettingText_data();
    void commSettingText();
    void statusPanels();
    void crcVectors();
    void crcTablesRebuiltIdentically();
};

void TestLinkFrames::frames_data() {
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("frame");
    // The bytes 01 03 04 04 00 01 sum to 0x0D, and the LRC F3 is 0x100 minus that sum.
    QTest::newRow("read 0x404") << "010304040001"
                                << ":010304040001F3\r\n";
    QTest::newRow("write 0 to 0x4E0") << "010604E00000"
                                      << ":010604E0000015\r\n";
    QTest::newRow("device command") << "01DD00000000"
                                    << ":01DD0000000022\r\n";
    // FF+01 = 0x100, whose low byte is 0, so the LRC is 00.
    QTest::newRow("sum wraps to 0") << "FF0100000000"
                                    << ":FF010000000000\r\n";
    // Five 0xFF bytes plus 06 sum to 0x501. The low byte is 01, which gives the LRC FF.
    QTest::newRow("slave FF write FFFF") << "FF06FFFFFFFF"
                                         << ":FF06FFFFFFFFFF\r\n";
}

void TestLinkFrames::frames() {
    QFETCH(QString, request);
    QFETCH(QString, frame);
    const QString built = BuildAsciiFrame(request);
    QCOMPARE(built, frame);
    // A ':' plus 12 hex digits, two LRC digits and CR LF make 17 characters for each of these
    // six-byte requests.
    QCOMPARE(built.size(), 17);
    // Each frame built here passes the LRC check, which returns 0 on success.
    QCOMPARE(CheckAsciiLrc(built), qint16(0));
}

void TestLinkFrames::nonHexRequestGivesNoFrame() {
    // A non-hex digit and an odd digit count each yield an empty string instead of a frame.
    QCOMPARE(BuildAsciiFrame(QStringLiteral("01G3")), QString());
    QCOMPARE(BuildAsciiFrame(QStringLiteral("010")), QString());
}

// Each reply as the device sends it, answered by a fake port, and the result of a one-register read.
void TestLinkFrames::replyChecks_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("result");
    // Results are 0 on success and 12 for a rejected reply. Exceptions 01, 02 and 04 give 28, 29
    // and 23, the codes writeReplies pairs with their boxes.
    QTest::newRow("good") << QByteArray(":0103020123D6\r\n") << 0;
    QTest::newRow("character before colon") << QByteArray("x:0103020123D6\r\n") << 12;
    QTest::newRow("LF without CR") << QByteArray(":0103020123D6\n") << 12;
    // The LRC digits are read without regard to case.
    QTest::newRow("lower-case LRC") << QByteArray(":0103020123d6\r\n") << 0;
    // The slave and function of a well-formed reply are not compared with the request, so these
    // rows pass. Their LRC, D5, is one less than D6 because the byte sum rose by one.
    QTest::newRow("other slave") << QByteArray(":0203020123D5\r\n") << 0;
    QTest::newRow("other function") << QByteArray(":0104020123D5\r\n") << 0;
    // An exception reply carries function 0x83 and one code byte: 01+83+01 = 0x85, so the LRC is
    // 7B.
    QTest::newRow("exception 01") << QByteArray(":0183017B\r\n") << 28;
    QTest::newRow("exception 02") << QByteArray(":0183027A\r\n") << 29;
    QTest::newRow("exception 04 on write") << QByteArray(":01860475\r\n") << 23;
    QTest::newRow("wrong LRC") << QByteArray(":0103020123D7\r\n") << 12;
    QTest::newRow("not hex") << QByteArray(":01030201G3D6\r\n") << 12;
    QTest::newRow("empty line") << QByteArray("\n") << 12;
    QTest::newRow("too short") << QByteArray(":\r\n") << 12;
    // This row declares byte count 4 but carries only two data bytes. The next row declares 2 but
    // carries only one.
    QTest::newRow("wrong byte count") << QByteArray(":0103040123D4\r\n") << 12;
    QTest::newRow("register missing") << QByteArray(":01030200FA\r\n") << 12;
    QTest::newRow("extra register") << QByteArray(":010302012345672A\r\n") << 12;
}

void TestLinkFrames::replyChecks() {
    QFETCH(QByteArray, reply);
    QFETCH(int, result);
    TestEnv env;
    // Set here, unlike in writeReplies, where the boxes shown are part of the check.
    commState().SuppressMessages = true;
    QVERIFY(env.serial.open(QStringLiteral("x"), QStringLiteral("9600,n,8,1")) == OpenResult::Opened);
    env.serial.script(reply);
    qint32 slave = 1;
    QString text;
    // The result is returned and also kept in LastErrorCode.
    QCOMPARE(int(ReadHoldingRegisters(slave, 0x404, 1, text, 0)), result);
    QCOMPARE(commState().LastErrorCode, result);
    // The received line is handed back unchanged, even when it is rejected.
    QCOMPARE(text, QString::fromLatin1(reply));
}

void TestLinkFrames::readReplyShape_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("result");
    QTest::newRow("one register") << ":0103020123D6\r\n" << 1 << 0;
    QTest::newRow("two registers") << ":0103040123456728\r\n" << 2 << 0;
    // The shape check compares the byte count and the length with the expected register count, so
    // a valid frame of the wrong size fails.
    QTest::newRow("one expected, two sent") << ":0103040123456728\r\n" << 1 << 12;
    QTest::newRow("two expected, one sent") << ":0103020123D6\r\n" << 2 << 12;
    // An exception reply fails the shape check on its own. The mapping to 28 or 29 happens in the
    // read.
    QTest::newRow("exception shape") << ":0183027A\r\n" << 1 << 12;
}

void TestLinkFrames::readReplyShape() {
    QFETCH(QString, reply);
    QFETCH(int, count);
    QFETCH(int, result);
    QCOMPARE(int(CheckReadReplyShape(reply, count)), result);
}

// Each reply to a write of 0 to 0x4E0, answered by a fake port: the result, and the box shown.
void TestLinkFrames::writeReplies_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("echo") << QByteArray(":010604E0000015\r\n") << 0 << "";
    // The echo's slave, value and hex case are not compared with the request. A function-06 frame
    // of the right length with a correct LRC is enough.
    QTest::newRow("echo, other slave") << QByteArray(":020604E0000014\r\n") << 0 << "";
    QTest::newRow("echo, other value, lower case") << QByteArray(":010604E01234cf\r\n") << 0 << "";
    // Lines of noise whose "LRC" adds up: no digit pairs, and 00 where the LRC would be.
    QTest::newRow("noise 0000") << QByteArray("0000\n") << 12 << "Failed to response !";
    QTest::newRow("noise NUL 006") << QByteArray::fromHex("003030360A") << 12 << "Failed to response !";
    QTest::newRow("noise x00") << QByteArray("x00\r\n") << 12 << "Failed to response !";
    QTest::newRow("noise colon 00") << QByteArray(":00\r\n") << 12 << "Failed to response !";
    QTest::newRow("noise ?0000") << QByteArray("?0000\n") << 12 << "Failed to response !";
    // The rows that follow fail on the wrong function, a missing colon or CR, a length off by one,
    // or a bad LRC.
    QTest::newRow("frame without data") << QByteArray(":0106F9\r\n") << 12 << "Failed to response !";
    QTest::newRow("read reply") << QByteArray(":0103020123D6\r\n") << 12 << "Failed to response !";
    QTest::newRow("no colon") << QByteArray("x010604E0000015\r\n") << 12 << "Failed to response !";
    QTest::newRow("no CR") << QByteArray(":010604E0000015x\n") << 12 << "Failed to response !";
    QTest::newRow("one character short") << QByteArray(":010604E000014\r\n") << 12 << "Failed to response !";
    QTest::newRow("one character long") << QByteArray(":010604E00000105\r\n") << 12 << "Failed to response !";
    QTest::newRow("wrong LRC") << QByteArray(":010604E0000016\r\n") << 12 << "Failed to response !";
    QTest::newRow("exception 01") << QByteArray(":01860178\r\n") << 28 << "ILLEGAL FUNCTION!";
    QTest::newRow("exception 02") << QByteArray(":01860277\r\n") << 29 << "ILLEGAL DATA ADDRESS!";
    QTest::newRow("exception 04") << QByteArray(":01860475\r\n") << 23 << "Data error !";
}

void TestLinkFrames::writeReplies() {
    QFETCH(QByteArray, reply);
    QFETCH(int, result);
    QFETCH(QString, message);
    TestEnv env;
    QVERIFY(env.serial.open(QStringLiteral("x"), QStringLiteral("9600,n,8,1")) == OpenResult::Opened);
    env.serial.script(reply);
    qint32 slave = 1;
    QCOMPARE(int(WriteSingleRegister(slave, 0x4E0, 0, 0)), result);
    QCOMPARE(commState().LastErrorCode, result);
    // Journal order: panel 4 shows Write..., then on failure Write Error, and then the box.
    QStringList expected{"panel4:Write..."};
    if (result != 0)
        expected << "panel4:Write Error"
                 << "box:" + message;
    QCOMPARE(env.journal, expected);
    // A failed write closes the port; a good one leaves it open.
    QCOMPARE(env.serial.isOpen(), result == 0);
}

void TestLinkFrames::replyRegister() {
    const QString reply = QStringLiteral(":0103040123456728\r\n");
    QCOMPARE(ReplyRegister(reply, 0), quint16(0x0123));
    // Register n is read as four hex digits after the byte count: 0 gives 0123 and 1 gives 4567.
    QCOMPARE(ReplyRegister(reply, 1), quint16(0x4567));
    QCOMPARE(ReplyRegister(reply, 5), quint16(0)); // past the end: never read
}

void TestLinkFrames::errorTable_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    const int E = int(MsgIcon::Exclamation), N = int(MsgIcon::None);
    // Codes outside the table, such as 0, -1 and 33, fall back to the unknown-error text with an
    // exclamation icon.
    QTest::newRow("0") << 0 << "Error"
                       << "UnKnow Error !" << E;
    QTest::newRow("-1") << -1 << "Error"
                        << "UnKnow Error !" << E;
    QTest::newRow("33") << 33 << "Error"
                        << "UnKnow Error !" << E;
    QTest::newRow("1") << 1 << "Error"
                       << "Communication error!" << E;
    QTest::newRow("4") << 4 << "Error"
                       << "Memory address error ! " << E;
    QTest::newRow("6") << 6 << "Error"
                       << "Wrong set value !" << E;
    QTest::newRow("8") << 8 << "Error"
                       << "Wrong set value !" << E;
    QTest::newRow("10") << 10 << "Error"
                        << "Wrong set value !" << E;
    QTest::newRow("13") << 13 << "Error"
                        << "The set value of Timer_1 must be more than  the set value of Timer_0." << E;
    QTest::newRow("24") << 24 << "Error"
                        << "Failed to compare!" << E;
    // Code 25 is a success note under its own title and without an icon.
    QTest::newRow("25") << 25 << "Compare"
                        << "Compare completed ! The programs are the same." << N;
    QTest::newRow("26") << 26 << "Error"
                        << "Communication settings error!" << N;
    QTest::newRow("29") << 29 << "Error"
                        << "ILLEGAL DATA ADDRESS!" << N;
    QTest::newRow("32") << 32 << "Error"
                        << "Scan time error !" << N;
}

void TestLinkFrames::errorTable() {
    QFETCH(int, code);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, icon);
    TestEnv env;
    ShowErrorMessage(code);
    QCOMPARE(env.messages.shown.size(), 1);
    const ShownMessage& m = env.messages.shown.first();
    QCOMPARE(m.title, title);
    QCOMPARE(m.text, text);
    QCOMPARE(int(m.icon), icon);
    QCOMPARE(int(m.buttons), int(MsgButtons::Ok));
    // Showing a code does not record it as the last error.
    QCOMPARE(commState().LastErrorCode, 0); // showing changes nothing else
}

void TestLinkFrames::errorTextsFollowLanguage() {
    TestEnv env;
    // Codes 1 to 32 each have a table row with a non-empty text in all three languages.
    for (int code = 1; code <= 32; ++code) {
        const ErrorRow* row = errorRow(code);
        QVERIFY(row);
        for (int lang : {kLangEnglish, kLangTraditionalChinese, kLangSimplifiedChinese})
            QVERIFY2(!stringIn(row->stringId, lang).isEmpty(), qPrintable(QString::number(row->stringId)));
    }
    // The text follows the chosen language, while the title stays "Error".
    setStringLanguage(kLangTraditionalChinese);
    ShowErrorMessage(3);
    QCOMPARE(env.messages.shown.last().text, stringIn(268, kLangTraditionalChinese));
    QVERIFY(env.messages.shown.last().text != QStringLiteral("Time out !"));
    QCOMPARE(env.messages.shown.last().title, QStringLiteral("Error"));
}

void TestLinkFrames::commSettingText_data() {
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("parity");
    QTest::addColumn<int>("data");
    QTest::addColumn<int>("stop");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("port");
    // Index mapping traced through the rows: baud 3, 5 and 8 give 9600, 19200 and 57600; parity 0,
    // 1 and 2 give N, O and E; data 0 and 1 give 7 and 8; stop 0 and 1 give 1 and 2.
    QTest::newRow("start-up") << 3 << 0 << 1 << 0 << "9600 , N , 8 , 1"
                              << "9600,n,8,1";
    QTest::newRow("19200 E 7 2") << 5 << 2 << 0 << 1 << "19200 , E , 7 , 2"
                                 << "19200,e,7,2";
    QTest::newRow("57600 O") << 8 << 1 << 1 << 0 << "57600 , O , 8 , 1"
                             << "57600,o,8,1";
    // A baud index of -1 leaves the baud part empty but keeps the rest.
    QTest::newRow("typed baud") << -1 << 0 << 1 << 0 << " , N , 8 , 1"
                                << ",n,8,1";
    // Out-of-range indices give empty fields. The panel text keeps its separators, while the port
    // text is empty.
    QTest::newRow("all out of range") << 9 << 3 << 2 << 2 << " ,  ,  , "
                                      << "";
}

void TestLinkFrames::commSettingText() {
    QFETCH(int, baud);
    QFETCH(int, parity);
    QFETCH(int, data);
    QFETCH(int, stop);
    QFETCH(QString, panel);
    QFETCH(QString, port);
    TestEnv env;
    auto& s = commState();
    s.BaudIndex = baud;
    s.ParityIndex = qint16(parity);
    s.DataBitsIndex = qint16(data);
    s.StopBitsIndex = qint16(stop);
    QCOMPARE(BuildCommSettingText(), panel);
    QCOMPARE(BuildPortSettingsText(), port);
}

void TestLinkFrames::statusPanels() {
    TestEnv env;
    auto& s = commState();
    UpdateCommStatusPanels();
    // Start-up state: COM1 at 9600, N, 8, 1 with device ID 1.
    QCOMPARE(env.status.text(2), QStringLiteral("COM1 , 9600 , N , 8 , 1"));
    QCOMPARE(env.status.text(3), QStringLiteral("Device ID(Hex) : 01"));
    s.CommPort = 12;
    s.BaudIndex = 5;
    s.ParityIndex = 2;
    s.DataBitsIndex = 0;
    s.StopBitsIndex = 1;
    // CommSettingText is rebuilt from the new indices before the update, and the panel's expected
    // text matches it.
    s.CommSettingText = BuildCommSettingText();
    // The device ID is shown as two upper-case hex digits: 10 gives 0A and 255 gives FF.
    s.DeviceID = 10;
    UpdateCommStatusPanels();
    QCOMPARE(env.status.text(2), QStringLiteral("COM12 , 19200 , E , 7 , 2"));
    QCOMPARE(env.status.text(3), QStringLiteral("Device ID(Hex) : 0A"));
    s.DeviceID = 255;
    UpdateCommStatusPanels();
    QCOMPARE(env.status.text(3), QStringLiteral("Device ID(Hex) : FF"));
}

void TestLinkFrames::crcVectors() {
    resetCrc16State();
    // The tables hold zeros until InitCRC16Tables fills them.
    QCOMPARE(crc16State().CRCHi[1], quint16(0)); // zeros until built
    InitCRC16Tables();
    const auto& s = crc16State();
    QCOMPARE((QList<int>{s.CRCHi[0], s.CRCHi[1], s.CRCHi[2], s.CRCHi[3]}),
             (QList<int>{0x00, 0xC1, 0x81, 0x40}));
    QCOMPARE((QList<int>{s.CRCLo[0], s.CRCLo[1], s.CRCLo[2], s.CRCLo[3]}),
             (QList<int>{0x00, 0xC0, 0xC1, 0x01}));
    // The result keeps the first byte sent in its high half. The standard CRC-16/MODBUS check
    // value for "123456789" is 0x4B37, which is sent low byte first.
    QCOMPARE(ComputeCRC16(QByteArrayView("123456789")), 0x374B);
    // Same byte order here: a read of one register at 0 from slave 1 ends in the bytes 84 0A.
    QCOMPARE(ComputeCRC16(QByteArray::fromHex("010300000001")), 0x840A);
    QCOMPARE(ComputeCRC16(QByteArray(1, '\0')), 0xBF40);
    // Reset so that later tests see zeroed tables again.
    resetCrc16State();
}

void TestLinkFrames::crcTablesRebuiltIdentically() {
    TestEnv env;
    // With Protocol 1, opening the port fills the CRC tables.
    commState().Protocol = 1;
    QCOMPARE(OpenCommPort(), qint16(0));
    const auto first = crc16State();
    CloseCommPort();
    QCOMPARE(OpenCommPort(), qint16(0));
    // Opening again rebuilds the tables with the same contents.
    QVERIFY(crc16State().CRCHi == first.CRCHi);
    QVERIFY(crc16State().CRCLo == first.CRCLo);
    // The last entry of both tables is 0x40.
    QCOMPARE(crc16State().CRCHi[255], quint16(0x40));
    QCOMPARE(crc16State().CRCLo[255], quint16(0x40));
}

QTEST_GUILESS_MAIN(TestLinkFrames)
#include "tst_link_frames.moc"
