// The Modbus master over a real pseudo-terminal with the real line: against the simulated device
// program, against pymodbus's ASCII server (an implementation nobody here wrote), and against a
// device thread that decides when each byte of a reply leaves.
#include "link/General_Function.h"
#include "platform/Platform.h"
#include "support/ChildProcess.h"
#include "support/LineVariant.h"
#include "support/ReplyRegister.h"
#include "support/RowAsNobody.h"
#include "support/ScopedService.h"
#include "support/Scripted.h"
#include "support/TestEnv.h"

#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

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

using SteadyClock = std::chrono::steady_clock;

// The device end of a pseudo-terminal, served by a thread: each request (up to its line feed) is
// answered by the next scripted reply, each byte written when the script says.
class TimedDevice {
public:
    struct Reply {
        QByteArray bytes;
        int startUs = 0;      // after the request's line feed
        int usPerChar = 1042; // 9600 baud, 10 bits a character
        int burstFrom = -1;   // from this character on, the rest leaves at once
        int hangUpAfter = -1; // after this many characters the device end closes
    };

    TimedDevice() {
        fd_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (fd_ >= 0 && (::grantpt(fd_) != 0 || ::unlockpt(fd_) != 0 || ::pipe(stop_) != 0)) {
            ::close(fd_);
            fd_ = -1;
        }
        if (fd_ >= 0)
            thread_ = std::thread([this] { serve(); });
    }
    ~TimedDevice() {
        if (thread_.joinable()) {
            const char c = 0;
            [[maybe_unused]] const auto n = ::write(stop_[1], &c, 1);
            thread_.join();
            ::close(stop_[0]);
            ::close(stop_[1]);
        }
        if (fd_ >= 0)
            ::close(fd_);
    }
    TimedDevice(const TimedDevice&) = delete;
    TimedDevice& operator=(const TimedDevice&) = delete;

    QString path() const { return fd_ >= 0 ? QString::fromLocal8Bit(::ptsname(fd_)) : QString(); }
    void script(const Reply& reply) {
        std::lock_guard lock(mutex_);
        replies_.push_back(reply);
    }
    // When the last scripted byte left, or the device end closed.
    SteadyClock::time_point lastAt() const { return SteadyClock::time_point(SteadyClock::duration(last_)); }

private:
    void serve() {
        QByteArray request;
        for (;;) {
            pollfd p[2] = {{fd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (::poll(p, 2, -1) < 0 || p[1].revents)
                return;
            char buffer[256];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) {
                // Nobody at the other end yet: poll reports a hang-up until the line opens it.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            request.append(buffer, n);
            while (request.contains('\n')) {
                request.remove(0, request.indexOf('\n') + 1);
                Reply reply;
                {
                    std::lock_guard lock(mutex_);
                    if (replies_.empty())
                        continue;
                    reply = replies_.front();
                    replies_.pop_front();
                }
                if (!answer(reply, SteadyClock::now()))
                    return;
            }
        }
    }
    // False once the device end has closed.
    bool answer(const Reply& r, SteadyClock::time_point start) {
        qsizetype sent = 0;
        const auto at = [&](qsizetype chars) {
            return start + std::chrono::microseconds(r.startUs + chars * r.usPerChar);
        };
        while (sent < r.bytes.size()) {
            if (sent == r.hangUpAfter) {
                std::this_thread::sleep_until(at(sent));
                last_ = SteadyClock::now().time_since_epoch().count();
                ::close(fd_);
                fd_ = -1;
                return false;
            }
            const qsizetype chunk = r.burstFrom >= 0 && sent >= r.burstFrom ? r.bytes.size() - sent : 1;
            // A character leaves once its last bit has crossed the line.
            std::this_thread::sleep_until(at(sent + 1));
            if (sent + chunk == r.bytes.size()) // noted before the reader can see it
                last_ = SteadyClock::now().time_since_epoch().count();
            if (::write(fd_, r.bytes.constData() + sent, size_t(chunk)) != chunk)
                return false;
            sent += chunk;
        }
        return true;
    }

    int fd_ = -1;
    int stop_[2] = {-1, -1};
    std::thread thread_;
    std::mutex mutex_;
    std::deque<Reply> replies_;
    std::atomic<SteadyClock::rep> last_{0};
};

// A read reply of `count` registers, each holding its own number.
QByteArray readReply(int count) {
    QString data;
    for (int k = 0; k < count; ++k)
        data += QStringLiteral("%1").arg(k, 4, 16, QLatin1Char('0')).toUpper();
    return BuildAsciiFrame(QStringLiteral("0103%1").arg(2 * count, 2, 16, QLatin1Char('0')).toUpper() + data)
        .toLatin1();
}

double msSince(SteadyClock::time_point then) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - then).count();
}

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
    void longReplySeenAtItsLineFeed_data();
    void longReplySeenAtItsLineFeed();
    void noiseSeenBeforeABusyEnd();
    void earlyEndSeenWithinADoze_data();
    void earlyEndSeenWithinADoze();
    void closeTakesWhatArrived_data();
    void closeTakesWhatArrived();
    void secondProgramRefused_data();
    void secondProgramRefused();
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
    const QString path = server.firstLine();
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

// At the line's pace, a long reply's end is seen when its line feed comes, not a doze later. A busy
// machine may hold up any one exchange; a wait that dozes past the line feed is late in every one, so
// the best of several rounds is judged, and every round must end far before the time-out.
void TestLinkPty::longReplySeenAtItsLineFeed_data() {
    QTest::addColumn<int>("registers");
    QTest::newRow("64 registers") << 64;
    QTest::newRow("125 registers") << 125;
}

void TestLinkPty::longReplySeenAtItsLineFeed() {
    QFETCH(int, registers);
    TimedDevice device;
    PtyEnv env(device.path());
    QCOMPARE(OpenCommPort(), qint16(0));
    qint32 slave = 1;
    QString reply;
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        device.script({readReply(registers), 3000});
        QCOMPARE(ReadHoldingRegisters(slave, 0, quint8(registers), reply, 0), qint16(0));
        const double late = msSince(device.lastAt());
        QCOMPARE(ReplyRegister(reply, registers - 1), quint16(registers - 1));
        QVERIFY2(late < 1000, qPrintable(QStringLiteral("%1 ms after the line feed").arg(late)));
        best = std::min(best, late);
    }
    QVERIFY2(best <= 20, qPrintable(QStringLiteral("%1 ms after the line feed at best").arg(best)));
}

// A short line of noise is seen when it comes: a handler that keeps the program busy across the
// time-out afterwards does not turn it into a time-out.
void TestLinkPty::noiseSeenBeforeABusyEnd() {
    TimedDevice device;
    PtyEnv env(device.path());
    commState().CommTimeOut = 200;
    QCOMPARE(OpenCommPort(), qint16(0));
    device.script({QByteArray("0000\r\n"), 10000});
    QTimer busy;
    busy.setSingleShot(true);
    QObject::connect(&busy, &QTimer::timeout, [] { QThread::msleep(40); });
    busy.start(200 - 25);
    qint32 slave = 1;
    QCOMPARE(WriteSingleRegister(slave, 0x4E0, 0, 0), qint16(12));
    QCOMPARE(env.messages.shown.value(0).text, QStringLiteral("Failed to response !"));
}

// A reply that comes faster than the line's pace, or a line that hangs up in the middle of a reply,
// is seen within one doze (50 ms; the margin is for a loaded machine).
void TestLinkPty::earlyEndSeenWithinADoze_data() {
    QTest::addColumn<int>("burstFrom");
    QTest::addColumn<int>("hangUpAfter");
    QTest::addColumn<int>("result");
    QTest::newRow("faster than its pace") << 40 << -1 << 0;
    QTest::newRow("hang-up") << -1 << 200 << 12;
}

void TestLinkPty::earlyEndSeenWithinADoze() {
    QFETCH(int, burstFrom);
    QFETCH(int, hangUpAfter);
    QFETCH(int, result);
    // The best of three rounds, each on a device of its own (a hang-up ends one): a busy machine may
    // hold up one of them, a doze too long is late in all.
    double best = 1e9;
    for (int round = 0; round < 3 && best > 50 + 30; ++round) {
        TimedDevice device;
        PtyEnv env(device.path());
        commState().SuppressMessages = true;
        QCOMPARE(OpenCommPort(), qint16(0));
        TimedDevice::Reply r{readReply(125), 3000};
        r.burstFrom = burstFrom;
        r.hangUpAfter = hangUpAfter;
        device.script(r);
        qint32 slave = 1;
        QString reply;
        QCOMPARE(int(ReadHoldingRegisters(slave, 0, 125, reply, 0)), result);
        best = std::min(best, msSince(device.lastAt()));
    }
    QVERIFY2(best <= 50 + 30, qPrintable(QStringLiteral("%1 ms late at best").arg(best)));
}

// What arrived while the program was busy is part of the reply when a handler then closes the port.
void TestLinkPty::closeTakesWhatArrived_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("result");
    QTest::newRow("whole reply") << readReply(8) << 0;
    QTest::newRow("short line") << QByteArray("0000\r\n") << 12;
}

void TestLinkPty::closeTakesWhatArrived() {
    QFETCH(QByteArray, line);
    QFETCH(int, result);
    TimedDevice device;
    PtyEnv env(device.path());
    commState().SuppressMessages = true;
    QCOMPARE(OpenCommPort(), qint16(0));
    TimedDevice::Reply r{line, 2000};
    r.burstFrom = 0; // all at once, while the handler below keeps the program busy
    device.script(r);
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [] {
        QThread::msleep(60);
        CloseCommPort();
    });
    stop.start(1);
    qint32 slave = 1;
    QString reply;
    QCOMPARE(int(ReadHoldingRegisters(slave, 0, 8, reply, 0)), result);
    QCOMPARE(reply.toLatin1(), line);
    QVERIFY(!IsCommPortOpen());
}

// Another program that opens the port, by its name or through a link to it, meets the open failure;
// the program that has it keeps working.
void TestLinkPty::secondProgramRefused_data() {
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("by its name") << false;
    QTest::newRow("through a link") << true;
}

void TestLinkPty::secondProgramRefused() {
    QFETCH(bool, throughLink);
    if (throughLink && passesExclusiveOpenThroughLink()) {
        // What keeps this open out, root passes: the row runs as a user it binds.
        const QString failure = runRowAsNobody({QStringLiteral(DEVSIM_PROGRAM)});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        return;
    }
    ChildProcess sim(companionProgram(QStringLiteral(DEVSIM_PROGRAM)), {"--type", "1"});
    const QString path = sim.firstLine();
    QVERIFY2(!path.isEmpty(), qPrintable(sim.errorOutput()));
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("port"));
    QVERIFY(QFile::link(path, link));
    PtyEnv env(path);
    QCOMPARE(OpenCommPort(), qint16(0));
    {
        QtSerialLine other;
        const ScopedSerial useOther(other);
        qputenv("KELMORA_COM1", (throughLink ? link : path).toLocal8Bit());
        QCOMPARE(OpenCommPort(), qint16(1));
        QCOMPARE(env.messages.shown.last().text, QStringLiteral("Communication error!"));
        QVERIFY(!other.isOpen());
    }
    QVERIFY(IsCommPortOpen());
    QCOMPARE(readOne(0x404), quint16(0x010A));
}

QTEST_GUILESS_MAIN(TestLinkPty)
#include "tst_link_pty.moc"
