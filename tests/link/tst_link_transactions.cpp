// Opening the port, reads and writes against an in-process device, and the failure table.
#include "link/General_Function.h"
#include "support/ReplyRegister.h"
#include "support/TestEnv.h"

#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

namespace {} // namespace

// Each slot builds its own TestEnv, so the port, device, clock, message and status records start
// fresh; the tests judge results, journal entries and clock time, not a real line.
class TestLinkTransactions : public QObject {
    Q_OBJECT
private slots:
    void openOutcomes();
    void openUsesMappedPathAndSettings();
    void readAndWriteAgainstDevice();
    void failureTable_data();
    void failureTable();
    void portFailsTransaction_data();
    void portFailsTransaction();
    void delayAfterEveryWaitButNotAfterPortFailure();
    void lateReplyDiscardedByNextTransaction();
    void timeOutAcrossTickWrap();
    void delayIsTwiceTheArgument();
    void oneExchangeAtATime();
    void portClosedDuringWait();
    void closeTakesWhatArrived_data();
    void closeTakesWhatArrived();
    void deviceCommand();
    void pacedReplies_data();
    void pacedReplies();
};

void TestLinkTransactions::openOutcomes() {
    TestEnv env;
    auto& s = commState();
    s.LastErrorCode = 77;
    // Even with SuppressMessages set, every outcome below except the plain successful open adds
    // one box, which is why four are counted at the end.
    s.SuppressMessages = true; // opening shows its message regardless

    // Port number 0 returns 1 with "Communication error!" and leaves the serial port closed.
    s.CommPort = 0;
    QCOMPARE(OpenCommPort(), qint16(1));
    QCOMPARE(env.messages.texts(), QStringList{"Communication error!"});
    QVERIFY(!env.serial.isOpen());

    s.CommPort = 1;
    QCOMPARE(OpenCommPort(), qint16(0));
    // A second open while the port is open returns 2 with its own note and leaves the port as it
    // was.
    QCOMPARE(OpenCommPort(), qint16(2));
    QCOMPARE(env.messages.shown.last().text, QStringLiteral("COM port has been opened."));
    QVERIFY(env.serial.isOpen()); // not touched
    CloseCommPort();

    env.serial.failOpen = true;
    QCOMPARE(OpenCommPort(), qint16(1));
    env.serial.failOpen = false;

    s.BaudIndex = -1; // a settings text the port refuses
    QCOMPARE(OpenCommPort(), qint16(1));
    QVERIFY(!env.serial.isOpen());

    QCOMPARE(env.messages.shown.size(), 4);
    // Opening never writes LastErrorCode or the status panel, whatever it returns.
    QCOMPARE(s.LastErrorCode, 77);
    QVERIFY(env.status.panel4History.isEmpty());
}

void TestLinkTransactions::openUsesMappedPathAndSettings() {
    TestEnv env;
    // KELMORA_COM3 points port 3 at another path; without it, port n maps to /dev/ttyS(n-1), as
    // the last check shows for port 3.
    qputenv("KELMORA_COM3", "/tmp/kelmora-test-port");
    commState().CommPort = 3;
    commState().BaudIndex = 5;
    commState().ParityIndex = 2;
    QCOMPARE(OpenCommPort(), qint16(0));
    QCOMPARE(env.serial.openedPath, QStringLiteral("/tmp/kelmora-test-port"));
    // Baud index 5 gives 19200 and parity index 2 gives "e", followed by 8 data bits and 1 stop
    // bit.
    QCOMPARE(env.serial.openedSettings, QStringLiteral("19200,e,8,1"));
    qunsetenv("KELMORA_COM3");
    QCOMPARE(serialPortPath(3), QStringLiteral("/dev/ttyS2"));
}

void TestLinkTransactions::readAndWriteAgainstDevice() {
    TestEnv env;
    // Registers are stored low byte first: 0x34 at 0x411 and 0x12 at 0x412 read back as 0x1234
    // from the odd address 0x411.
    env.device.setByte(0x411, 0x34);
    env.device.setByte(0x412, 0x12);
    QCOMPARE(OpenCommPort(), qint16(0));
    qint32 slave = 1;
    QString reply;
    QCOMPARE(ReadHoldingRegisters(slave, 0x404, 1, reply, 0), qint16(0));
    // Modbus ASCII frame: slave 01, function 03, address 0404, count 0001, then the LRC F3, the
    // negation of the byte sum 01+03+04+04+00+01 = 0x0D.
    QCOMPARE(env.serial.written.last(), QByteArray(":010304040001F3\r\n"));
    QCOMPARE(ReplyRegister(reply, 0), quint16(0x010A));
    QCOMPARE(ReadHoldingRegisters(slave, 0x411, 1, reply, 0), qint16(0)); // odd address
    QCOMPARE(ReplyRegister(reply, 0), quint16(0x1234));

    QCOMPARE(WriteSingleRegister(slave, 0x4E0, 0x0102, 0), qint16(0));
    // Function 06 writes 0x0102 at 0x4E0; the LRC 0x12 negates the byte sum 01+06+04+E0+01+02 =
    // 0xEE.
    QCOMPARE(env.serial.written.last(), QByteArray(":010604E00102"
                                                   "12\r\n"));
    // The device keeps the written value low byte first as well.
    QCOMPARE(env.device.byte(0x4E0), quint8(0x02));
    QCOMPARE(env.device.byte(0x4E1), quint8(0x01));
    QCOMPARE(ReadHoldingRegisters(slave, 0x4E0, 2, reply, 0), qint16(0));
    QCOMPARE(ReplyRegister(reply, 0), quint16(0x0102));
    // Each successful read or write leaves only its "Read..." or "Write..." note on panel 4.
    QCOMPARE(env.status.panel4History, (QStringList{"Read...", "Read...", "Write...", "Read..."}));
    QVERIFY(env.messages.shown.isEmpty());
    QVERIFY(env.serial.isOpen());
}

void TestLinkTransactions::failureTable_data() {
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("fault"); // 0 no reply, else exception code; -1 bad LRC
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    // Time-outs give 3, a reply failing its LRC gives 12, and exception codes 01, 02 and 04 give
    // 28, 29 and 23, each with its own box text.
    QTest::newRow("read time-out") << true << 0 << 3 << "Time out !";
    QTest::newRow("write time-out") << false << 0 << 3 << "Time out !";
    QTest::newRow("read bad LRC") << true << -1 << 12 << "Failed to response !";
    QTest::newRow("write bad LRC") << false << -1 << 12 << "Failed to response !";
    QTest::newRow("read exception 01") << true << 1 << 28 << "ILLEGAL FUNCTION!";
    QTest::newRow("write exception 02") << false << 2 << 29 << "ILLEGAL DATA ADDRESS!";
    QTest::newRow("read exception 04") << true << 4 << 23 << "Data error !";
}

void TestLinkTransactions::failureTable() {
    QFETCH(bool, read);
    QFETCH(int, fault);
    QFETCH(int, result);
    QFETCH(QString, text);
    // Each row runs twice: suppressed, the failure is only recorded; shown, it also opens a box
    // and closes the port.
    for (const bool suppressed : {false, true}) {
        TestEnv env;
        commState().SuppressMessages = suppressed;
        if (fault == 0)
            env.device.faults().noReply = true;
        else if (fault < 0)
            env.device.faults().badLrc = true;
        else
            env.device.faults().exceptionCode = fault;
        QCOMPARE(OpenCommPort(), qint16(0));
        qint32 slave = 1;
        QString reply;
        const qint16 r =
            read ? ReadHoldingRegisters(slave, 0x400, 1, reply, 0) : WriteSingleRegister(slave, 0x4E0, 0, 0);
        QCOMPARE(int(r), result);
        // The result is left in LastErrorCode in both modes.
        QCOMPARE(commState().LastErrorCode, result);
        if (suppressed) {
            QVERIFY(env.journal == QStringList{read ? "panel4:Read..." : "panel4:Write..."});
            QVERIFY(env.serial.isOpen());
        } else {
            // The order differs: a read shows its box before setting "Read Error", a write sets
            // "Write Error" before its box.
            const QStringList expected =
                read ? QStringList{"panel4:Read...", "box:" + text, "panel4:Read Error"}
                     : QStringList{"panel4:Write...", "panel4:Write Error", "box:" + text};
            QCOMPARE(env.journal, expected);
            QCOMPARE(env.messages.shown.first().title, QStringLiteral("Error"));
            QVERIFY(!env.serial.isOpen());
        }
        // With no reply the clock shows the whole call as just over 1000 ms, no more than 1001.
        if (fault == 0)
            QVERIFY(env.clock.elapsed() > 1000 && env.clock.elapsed() <= 1001);
    }
}

// The port refuses the exchange before any reply is awaited: closed, the request refused, or written
// but never leaving. Shown, the failure closes the port.
void TestLinkTransactions::portFailsTransaction_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("suppressed");
    for (const char* failure : {"closed", "write refused", "never leaves"}) {
        QTest::addRow("%s: read", failure) << failure << true << false;
        QTest::addRow("%s: write", failure) << failure << false << false;
        QTest::addRow("%s: read suppressed", failure) << failure << true << true;
        QTest::addRow("%s: write suppressed", failure) << failure << false << true;
    }
}

void TestLinkTransactions::portFailsTransaction() {
    QFETCH(QString, failure);
    QFETCH(bool, read);
    QFETCH(bool, suppressed);
    TestEnv env;
    // Except in the closed case the port is opened first; failWrite makes writing the request fail
    // and failFlush makes the written bytes never leave.
    if (failure != QLatin1String("closed"))
        QCOMPARE(OpenCommPort(), qint16(0));
    env.serial.failWrite = failure == QLatin1String("write refused");
    env.serial.failFlush = failure == QLatin1String("never leaves");
    commState().SuppressMessages = suppressed;
    // 77 is a marker: these port failures must leave LastErrorCode untouched, unlike the failures
    // in failureTable.
    commState().LastErrorCode = 77;
    qint32 slave = 1;
    QString reply;
    const qint16 r =
        read ? ReadHoldingRegisters(slave, 0x400, 1, reply, 0) : WriteSingleRegister(slave, 0x4E0, 0, 0);
    // No reply is awaited either way; a read reports 3 like a time-out, a write reports 5.
    QCOMPARE(int(r), read ? 3 : 5);
    QCOMPARE(commState().LastErrorCode, 77);
    QStringList expected{read ? "panel4:Read..." : "panel4:Write..."};
    // Shown, a read failure gives the time-out box and then "Read Error", while a write failure
    // gives only "Failed to write !" and no "Write Error" note.
    if (!suppressed)
        expected << (read ? QStringList{"box:Time out !", "panel4:Read Error"}
                          : QStringList{"box:Failed to write !"});
    QCOMPARE(env.journal, expected);
    // The port stays open only when it was opened and the failure was suppressed.
    QCOMPARE(env.serial.isOpen(), failure != QLatin1String("closed") && suppressed);
}

void TestLinkTransactions::delayAfterEveryWaitButNotAfterPortFailure() {
    TestEnv env;
    // The 250 ms is slept after each exchange that waited for a reply, successful or timed out,
    // but not after a refusal on a closed port, hence exactly two sleeps.
    commState().CommDelayTime = 250;
    commState().SuppressMessages = true;
    qint32 slave = 1;
    QString reply;
    QCOMPARE(ReadHoldingRegisters(slave, 0x400, 1, reply, 0), qint16(3)); // port closed
    QVERIFY(env.clock.sleeps.isEmpty());
    QCOMPARE(OpenCommPort(), qint16(0));
    QCOMPARE(ReadHoldingRegisters(slave, 0x400, 1, reply, 0), qint16(0));
    env.device.faults().noReply = true;
    QCOMPARE(WriteSingleRegister(slave, 0x4E0, 0, 0), qint16(3));
    QCOMPARE(env.clock.sleeps, (QList<int>{250, 250}));
}

void TestLinkTransactions::lateReplyDiscardedByNextTransaction() {
    TestEnv env;
    // The reply comes 51 ms after the request, 1 ms past the 50 ms time-out, so the first read
    // returns 3.
    commState().CommTimeOut = 50;
    commState().SuppressMessages = true;
    env.device.faults().lateMs = 51;
    QCOMPARE(OpenCommPort(), qint16(0));
    qint32 slave = 1;
    QString reply;
    QCOMPARE(ReadHoldingRegisters(slave, 0x404, 1, reply, 0), qint16(3));
    env.clock.advance(100); // the late reply lands in the input buffer
    QVERIFY(env.serial.bytesAvailable() > 0);
    env.device.faults().lateMs = 0;
    // This read must clear the stale bytes before its own request, or it would parse the old reply
    // to 0x404; the buffer is empty afterwards.
    QCOMPARE(ReadHoldingRegisters(slave, 0x400, 1, reply, 0), qint16(0));
    QCOMPARE(ReplyRegister(reply, 0), quint16(kFamilyCheckValue));
    QCOMPARE(env.serial.bytesAvailable(), qint64(0));

    env.device.faults().lateMs = 50; // exactly at the time-out still counts
    QCOMPARE(ReadHoldingRegisters(slave, 0x404, 1, reply, 0), qint16(0));
}

void TestLinkTransactions::timeOutAcrossTickWrap() {
    TestEnv env;
    commState().SuppressMessages = true;
    QCOMPARE(OpenCommPort(), qint16(0));
    qint32 slave = 1;
    QString reply;
    // Both starts lie 256 ticks below a wrap, of the signed and of the unsigned 32-bit range, so a
    // 600 ms late reply and the time-out wait both cross it.
    for (const quint32 start : {0x7FFFFF00u, 0xFFFFFF00u}) {
        env.clock.setTick(start);
        env.device.faults().lateMs = 600;
        // A reply 600 ms late still succeeds across the wrap.
        QCOMPARE(ReadHoldingRegisters(slave, 0x404, 1, reply, 0), qint16(0));
        env.clock.setTick(start);
        const qint64 before = env.clock.elapsed();
        env.device.faults().noReply = true;
        QCOMPARE(ReadHoldingRegisters(slave, 0x404, 1, reply, 0), qint16(3));
        // The time-out still ends 1001 ms after the start, not early or late because of the wrap.
        QCOMPARE(env.clock.elapsed() - before, qint64(1001));
        env.device.faults().noReply = false;
    }
}

void TestLinkTransactions::delayIsTwiceTheArgument() {
    TestEnv env;
    // The tick starts at zero and again near the top of the 32-bit range.
    for (const quint32 start : {0u, 0xFFFFF000u}) {
        env.clock.setTick(start);
        const qint64 before = env.clock.elapsed();
        // Delay(2000) advances the clock by 4000 ms, twice its argument.
        Delay(2000);
        QCOMPARE(env.clock.elapsed() - before, qint64(4000));
    }
    const qint64 before = env.clock.elapsed();
    // Zero and negative arguments return at once without advancing the clock.
    Delay(0);
    Delay(-5);
    QCOMPARE(env.clock.elapsed(), before);
    QVERIFY(env.clock.sleeps.isEmpty()); // Delay serves events, it never sleeps
}

void TestLinkTransactions::oneExchangeAtATime() {
    TestEnv env;
    // The first reply comes after 100 ms, and the scheduled call starts a second read 50 ms into
    // that wait.
    env.device.faults().lateMs = 100;
    QCOMPARE(OpenCommPort(), qint16(0));
    qint16 nested = -1;
    QString nestedReply = QStringLiteral("untouched");
    env.clock.schedule(50, [&] {
        qint32 slave = 1;
        nested = ReadHoldingRegisters(slave, 0x400, 1, nestedReply, 0);
    });
    qint32 slave = 1;
    QString reply;
    QCOMPARE(ReadHoldingRegisters(slave, 0x404, 1, reply, 0), qint16(0));
    // The nested read is refused with 12 and sends no request (one write in the log), while the
    // outer read still gets its own reply and no box is shown.
    QCOMPARE(nested, qint16(12));
    QCOMPARE(env.serial.written.size(), 1);
    QCOMPARE(ReplyRegister(reply, 0), quint16(0x010A));
    QVERIFY(env.messages.shown.isEmpty());
}

void TestLinkTransactions::portClosedDuringWait() {
    TestEnv env;
    // The reply would come after 500 ms; the port is closed 20 ms into the wait.
    env.device.faults().lateMs = 500;
    QCOMPARE(OpenCommPort(), qint16(0));
    env.clock.schedule(20, [&] { env.serial.close(); });
    qint32 slave = 1;
    QString reply;
    // The wait notices the closed port and returns 12 well before the reply or the time-out, with
    // a box since messages are not suppressed here.
    QCOMPARE(ReadHoldingRegisters(slave, 0x404, 1, reply, 0), qint16(12));
    QVERIFY(env.clock.elapsed() < 100);
    QCOMPARE(env.messages.shown.first().text, QStringLiteral("Failed to response !"));
}

// Bytes that came while the wait dozed are part of the reply when the port closes before the wait
// looks at them: a handler that runs during the doze keeps the program busy until the line is in,
// then closes the port (Stop, a lost device).
void TestLinkTransactions::closeTakesWhatArrived_data() {
    QTest::addColumn<QByteArray>("scripted"); // empty: the device's own reply to a read of 8 registers
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("replySize");
    // 43 characters is 11 plus 4 for each of the 8 registers; the scripted short line has 9.
    QTest::newRow("whole reply") << QByteArray() << 0 << 43;
    QTest::newRow("short line") << QByteArray(":0103FA\r\n") << 12 << 9;
}

void TestLinkTransactions::closeTakesWhatArrived() {
    QFETCH(QByteArray, scripted);
    QFETCH(int, result);
    QFETCH(int, replySize);
    TestEnv env;
    commState().SuppressMessages = true;
    // At 1 ms a character, the 43 characters of the whole reply arrive from 0 to 42 ms.
    env.serial.characterUs = 1000;
    env.serial.msPerChar = 1;
    if (!scripted.isEmpty())
        env.serial.script(scripted);
    QCOMPARE(OpenCommPort(), qint16(0));
    bool dozing = false;
    // At 3 ms the wait must be dozing (held); the handler then advances 45 ms, by which time every
    // character is in, and closes the port.
    env.clock.schedule(3, [&] {
        dozing = env.serial.held();
        env.clock.advance(45); // busy while the rest of the line comes in
        CloseCommPort();
    });
    qint32 slave = 1;
    QString reply;
    // The whole reply parses to 0; the short scripted line is still handed back as the reply but
    // fails with 12.
    QCOMPARE(int(ReadHoldingRegisters(slave, 0x400, 8, reply, 0)), result);
    QVERIFY(dozing);
    QCOMPARE(reply.size(), replySize);
    if (scripted.isEmpty())
        QCOMPARE(ReplyRegister(reply, 0), quint16(kFamilyCheckValue));
    else
        QCOMPARE(reply.toLatin1(), scripted);
    // 3 ms to the handler plus the 45 it advances gives 48; the read returns without waiting
    // further.
    QCOMPARE(env.clock.elapsed(), qint64(48));
    QVERIFY(!env.serial.isOpen());
}

void TestLinkTransactions::deviceCommand() {
    TestEnv env;
    // 9 marks LastErrorCode, which the command must leave as it is.
    commState().LastErrorCode = 9;
    // With the port closed SendCommandDD only returns false.
    QVERIFY(!SendCommandDD(1, 0)); // port closed: the caller handles it
    QCOMPARE(OpenCommPort(), qint16(0));
    QVERIFY(SendCommandDD(1, 0));
    // Function DD with four zero data bytes; the LRC 0x22 negates 01+DD = 0xDE.
    QCOMPARE(env.serial.written.last(), QByteArray(":01DD0000000022\r\n"));
    QCOMPARE(env.device.commandCount(), 1);
    QCOMPARE(commState().LastErrorCode, 9);
    QVERIFY(env.status.panel4History.isEmpty());
    // The command sends and returns without sleeping or waiting, and the device counts exactly one
    // command.
    QVERIFY(env.clock.sleeps.isEmpty() && env.clock.waits.isEmpty());
}

// A line that knows its pace (1 ms a character here) is read in a few wakes, never later than the
// reply's last character, and with the same results and time-out as one read byte by byte.
void TestLinkTransactions::pacedReplies_data() {
    QTest::addColumn<int>("registers"); // 0: a write
    QTest::addColumn<int>("msPerChar"); // 0: the reply arrives all at once
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<int>("timeOut");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("returnsAt");         // ms after the request; -1: no more than 20 ms late
    QTest::addColumn<int>("lastChar");          // when the reply's last character arrives
    QTest::addColumn<int>("mostNotifications"); // readyRead signals at most
    QTest::addColumn<bool>("dozes");

    // 15 characters for 1 register, 11 + 4 per register, 17 for a write, 11 for an exception.
    // Without a read threshold in the driver, a short reply is paced by a doze too: a wake for the
    // pace, a doze, a wake for each of the last two characters.
    QTest::newRow("1 register") << 1 << 1 << "" << 0 << 1000 << 0 << 14 << 14 << 3 << true;
    // 64 registers is 11 + 256 = 267 characters at 1 ms each, the last at 266 ms, when the call
    // returns.
    QTest::newRow("64 registers") << 64 << 1 << "" << 0 << 1000 << 0 << 266 << 266 << 4 << true;
    // 125 registers is 511 characters, the last at 510 ms.
    QTest::newRow("125 registers") << 125 << 1 << "" << 0 << 1000 << 0 << 510 << 510 << 5 << true;
    // With msPerChar 0 the whole reply is there at once: one notification, no doze, 0 ms.
    QTest::newRow("125 registers at once") << 125 << 0 << "" << 0 << 1000 << 0 << 0 << 0 << 1 << false;
    // Being 300 ms late moves the last character to 810 ms.
    QTest::newRow("125 registers, late") << 125 << 1 << "" << 300 << 1000 << 0 << 810 << 810 << 5 << true;
    // A write's 17-character echo ends at 16 ms.
    QTest::newRow("write") << 0 << 1 << "" << 0 << 1000 << 0 << 16 << 16 << 3 << true;
    // Exception code 2 gives an 11-character reply ending at 10 ms and result 29.
    QTest::newRow("exception") << 1 << 1 << "exception" << 0 << 1000 << 29 << 10 << 10 << 3 << true;
    QTest::newRow("bad LRC") << 64 << 1 << "bad LRC" << 0 << 1000 << 12 << 266 << 266 << 4 << true;
    // The byte count promises four characters more than come: the line feed is found all the same.
    QTest::newRow("short reply") << 64 << 1 << "short" << 0 << 1000 << 12 << -1 << 262 << 6 << true;
    // The reply stops after 100 characters, the last at 99 ms; with no line feed the read times
    // out at 1001 ms.
    QTest::newRow("cut reply") << 64 << 1 << "cut" << 0 << 1000 << 3 << 1001 << 99 << 100 << true;
    // No reply: no notification, no doze, time-out at 1001 ms.
    QTest::newRow("no reply") << 1 << 1 << "none" << 0 << 1000 << 3 << 1001 << 0 << 0 << false;
    // The last stretch before the time-out is read byte by byte: a reply ending on it counts.
    QTest::newRow("ends at the time-out") << 1 << 1 << "" << 86 << 100 << 0 << 100 << 100 << 15 << false;
    // The noisy write reply, 90 ms late, is rejected with 12 at 94 ms, before the 100 ms time-out.
    QTest::newRow("noise before the time-out")
        << 0 << 1 << "noise" << 90 << 100 << 12 << 94 << 94 << 5 << false;
    // One ms later the last character comes at 101 ms, past the time-out, and the read returns 3
    // then.
    QTest::newRow("ends after the time-out") << 1 << 1 << "" << 87 << 100 << 3 << 101 << 101 << 15 << false;
}

void TestLinkTransactions::pacedReplies() {
    QFETCH(int, registers);
    QFETCH(int, msPerChar);
    QFETCH(QString, fault);
    QFETCH(int, lateMs);
    QFETCH(int, timeOut);
    QFETCH(int, result);
    QFETCH(int, returnsAt);
    QFETCH(int, lastChar);
    QFETCH(int, mostNotifications);
    QFETCH(bool, dozes);
    TestEnv env;
    commState().SuppressMessages = true;
    commState().CommTimeOut = timeOut;
    // characterUs is the pace the line reports, 1 ms a character; msPerChar is how fast the
    // device's reply is fed in, 0 for all at once.
    env.serial.characterUs = 1000;
    env.serial.msPerChar = msPerChar;
    auto& faults = env.device.faults();
    faults.lateMs = lateMs;
    faults.exceptionCode = fault == "exception" ? 2 : 0;
    faults.badLrc = fault == "bad LRC";
    faults.shortReply = fault == "short";
    // cutAfter -1 means no cut; 100 stops the reply after 100 characters.
    faults.cutAfter = fault == "cut" ? 100 : -1;
    faults.noReply = fault == "none";
    faults.noisyWrite = fault == "noise" ? 1 : 0;
    QCOMPARE(OpenCommPort(), qint16(0));
    qint32 slave = 1;
    QString reply;
    const qint64 before = env.clock.elapsed();
    const qint16 r = registers == 0 ? WriteSingleRegister(slave, 0x4E0, 0x1234, 0)
                                    : ReadHoldingRegisters(slave, 0x400, quint8(registers), reply, 0);
    const qint64 took = env.clock.elapsed() - before;
    QCOMPARE(int(r), result);
    // Rows with returnsAt -1 only bound the return to the 20 ms after the last character.
    if (returnsAt >= 0)
        QCOMPARE(took, qint64(returnsAt));
    else
        QVERIFY2(took >= lastChar && took <= lastChar + 20, qPrintable(QString::number(took)));
    if (result == 0 && registers > 0)
        QCOMPARE(ReplyRegister(reply, 0), quint16(kFamilyCheckValue));
    QVERIFY2(env.serial.notifications <= mostNotifications,
             qPrintable(QString::number(env.serial.notifications)));
    // holds counts dozes; whatever the outcome, the port must not be left held.
    QCOMPARE(env.serial.holds > 0, dozes);
    QVERIFY(!env.serial.held());

    // The next exchange is read as well.
    faults = {};
    // With faults reset, a second read checks that nothing left over from the case spoils the next
    // exchange.
    env.serial.msPerChar = 1;
    QCOMPARE(ReadHoldingRegisters(slave, 0x400, 2, reply, 0), qint16(0));
    QCOMPARE(ReplyRegister(reply, 0), quint16(kFamilyCheckValue));
}

QTEST_GUILESS_MAIN(TestLinkTransactions)
#include "tst_link_transactions.moc"
