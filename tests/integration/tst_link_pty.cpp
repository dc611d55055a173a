// The Modbus master over a real pseudo-terminal with QSerialPort: against the simulated device
// program, and against pymodbus's ASCII server (an implementation nobody here wrote).
#include "link/General_Function.h"
#include "platform/Platform.h"
#include "support/ChildProcess.h"
#include "support/Scripted.h"
#include "support/TestEnv.h"

#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// The real port and clock, with scripted boxes and a recording status bar.
struct PtyEnv {
    explicit PtyEnv(const QString& path) {
        resetProgramState();
        qputenv("KELMORA_COM1", path.toLocal8Bit());
        platform::setMessages(&messages);
        platform::setStatus(&status);
    }
    ~PtyEnv() {
        CloseCommPort();
        platform::resetServices();
        resetProgramState();
        qunsetenv("KELMORA_COM1");
    }
    ScriptedMessages messages;
    RecordingStatus status;
};

quint16 readOne(qint32 address, qint16* result = nullptr) {
    qint32 slave = commState().DeviceID;
    QString reply;
    const qint16 r = ReadHoldingRegisters(slave, address, 1, reply, 0);
    if (result)
        *result = r;
    return r == 0 ? ReplyRegister(reply, 0) : 0xFFFF;
}

} // namespace

class TestLinkPty : public QObject {
    Q_OBJECT
private slots:
    void againstSimulatedDevice();
    void faultsOfSimulatedDevice_data();
    void faultsOfSimulatedDevice();
    void secondOpenOfSameLine();
    void longRepliesAtTheLinePace();
    void againstPymodbusServer();
};

void TestLinkPty::againstSimulatedDevice() {
    ChildProcess sim(QStringLiteral(DEVSIM_PROGRAM),
                     {"--type", "2", "--slave", "7", "--set", "0x611=0x12", "--set", "0x612=0x34"});
    const QString path = sim.firstLine();
    QVERIFY2(!path.isEmpty(), qPrintable(sim.errorOutput()));
    PtyEnv env(path);
    commState().DeviceID = 7;
    QCOMPARE(OpenCommPort(), qint16(0));
    qint16 r = -1;
    QCOMPARE(readOne(0x404, &r), quint16(0x020A));
    QCOMPARE(readOne(0x400), quint16(kFamilyCheckValue));
    QCOMPARE(readOne(0x611), quint16(0x3412)); // odd address: bytes 0x611 and 0x612
    qint32 slave = 7;
    QCOMPARE(WriteSingleRegister(slave, 0x4E0, 0xBEEF, 0), qint16(0));
    QCOMPARE(readOne(0x4E0), quint16(0xBEEF));
    QCOMPARE(readOne(0x4E1), quint16(0x00BE));
    QString reply;
    QCOMPARE(ReadHoldingRegisters(slave, 0x400, 3, reply, 0), qint16(0));
    QCOMPARE(ReplyRegister(reply, 2), quint16(0x020A));
    QVERIFY(SendCommandDD(7, 0));
    // The command reads no reply; the next exchange still works.
    QCOMPARE(readOne(0x404), quint16(0x020A));
    QVERIFY(env.messages.shown.isEmpty());
    CloseCommPort();
}

void TestLinkPty::faultsOfSimulatedDevice_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("result");
    QTest::newRow("no reply") << QStringList{"--no-reply"} << 3;
    QTest::newRow("bad LRC") << QStringList{"--bad-lrc"} << 12;
    QTest::newRow("garbage before colon") << QStringList{"--garbage", "xx"} << 12;
    QTest::newRow("exception 02") << QStringList{"--exception", "2"} << 29;
    QTest::newRow("short reply") << QStringList{"--short-reply"} << 12;
    QTest::newRow("cut reply") << QStringList{"--cut-after", "9"} << 3;
    QTest::newRow("late reply") << QStringList{"--late", "400"} << 3;
    // At the line's real pace the reply is read in stretches; the outcomes stay the same.
    const QStringList paced{"--baud", "9600"};
    QTest::newRow("bad LRC, 9600 baud") << paced + QStringList{"--bad-lrc"} << 12;
    QTest::newRow("garbage before colon, 9600 baud") << paced + QStringList{"--garbage", "xx"} << 12;
    QTest::newRow("exception 02, 9600 baud") << paced + QStringList{"--exception", "2"} << 29;
    QTest::newRow("short reply, 9600 baud") << paced + QStringList{"--short-reply"} << 12;
    QTest::newRow("cut reply, 9600 baud") << paced + QStringList{"--cut-after", "9"} << 3;
}

void TestLinkPty::faultsOfSimulatedDevice() {
    QFETCH(QStringList, options);
    QFETCH(int, result);
    ChildProcess sim(QStringLiteral(DEVSIM_PROGRAM), QStringList{"--type", "1"} + options);
    const QString path = sim.firstLine();
    QVERIFY2(!path.isEmpty(), qPrintable(sim.errorOutput()));
    PtyEnv env(path);
    commState().CommTimeOut = 200;
    QCOMPARE(OpenCommPort(), qint16(0));
    qint16 r = -1;
    readOne(0x404, &r);
    QCOMPARE(int(r), result);
    QCOMPARE(commState().LastErrorCode, result);
    QCOMPARE(env.status.text(4), QStringLiteral("Read Error"));
    QVERIFY(!IsCommPortOpen());
}

void TestLinkPty::longRepliesAtTheLinePace() {
    ChildProcess sim(QStringLiteral(DEVSIM_PROGRAM), {"--type", "1", "--baud", "9600"});
    const QString path = sim.firstLine();
    QVERIFY2(!path.isEmpty(), qPrintable(sim.errorOutput()));
    PtyEnv env(path);
    QCOMPARE(OpenCommPort(), qint16(0));
    qint32 slave = 1;
    QCOMPARE(WriteSingleRegister(slave, 0x400 + 2 * 124, 0xA55A, 0),
             qint16(0)); // the last register read below
    QString reply;
    QCOMPARE(ReadHoldingRegisters(slave, 0x400, 125, reply, 0), qint16(0));
    QCOMPARE(reply.size(), 511);
    QCOMPARE(ReplyRegister(reply, 0), quint16(kFamilyCheckValue));
    QCOMPARE(ReplyRegister(reply, 124), quint16(0xA55A));
    QCOMPARE(readOne(0x404), quint16(0x010A));
    QVERIFY(env.messages.shown.isEmpty());
}

void TestLinkPty::secondOpenOfSameLine() {
    ChildProcess sim(QStringLiteral(DEVSIM_PROGRAM), {"--type", "1"});
    const QString path = sim.firstLine();
    QVERIFY(!path.isEmpty());
    PtyEnv env(path);
    QCOMPARE(OpenCommPort(), qint16(0));
    QCOMPARE(OpenCommPort(), qint16(2));
    QCOMPARE(env.messages.shown.last().text, QStringLiteral("COM port has been opened."));
    QVERIFY(IsCommPortOpen());
    CloseCommPort();
    qputenv("KELMORA_COM1", "/dev/kelmora-no-such-port");
    QCOMPARE(OpenCommPort(), qint16(1));
    QCOMPARE(env.messages.shown.last().text, QStringLiteral("Communication error!"));
}

void TestLinkPty::againstPymodbusServer() {
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        QSKIP("no /usr/bin/python3");
    ChildProcess server(QStringLiteral("/usr/bin/python3"), {QStringLiteral(PYMODBUS_SERVER)});
    const QString path = server.firstLine(20000);
    QVERIFY2(!path.isEmpty(), qPrintable(server.errorOutput()));
    PtyEnv env(path);
    commState().CommTimeOut = 2000;
    QCOMPARE(OpenCommPort(), qint16(0));
    QCOMPARE(readOne(0x404), quint16(0x010A));
    qint32 slave = 1;
    QCOMPARE(WriteSingleRegister(slave, 0x4E0, 0x1234, 0), qint16(0));
    QString reply;
    QCOMPARE(ReadHoldingRegisters(slave, 0x4DF, 3, reply, 0), qint16(0));
    QCOMPARE(ReplyRegister(reply, 0), quint16(0));
    QCOMPARE(ReplyRegister(reply, 1), quint16(0x1234));
    QCOMPARE(ReplyRegister(reply, 2), quint16(0));
    // pymodbus answers a read beyond its block with exception 02.
    qint16 r = -1;
    commState().SuppressMessages = true;
    readOne(0x2000, &r);
    QCOMPARE(r, qint16(29));
    QVERIFY(env.messages.shown.isEmpty());
    CloseCommPort();
}

QTEST_GUILESS_MAIN(TestLinkPty)
#include "tst_link_pty.moc"
