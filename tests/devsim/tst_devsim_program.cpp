// The kelmora-devsim program on a real pseudo-terminal, from plain POSIX and from pymodbus.
#include "support/Patience.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

using kelmora::test::kPatienceMs;

// Works the LRC out independently of devsim: the two's complement of the byte sum, as two
// uppercase hex digits. The outer % 256 turns a sum that is a multiple of 256 into "00" rather
// than "100". rightJustified pads a one-digit result such as "F" to "0F".
QByteArray lrcHex(const QByteArray& bytes) {
    unsigned sum = 0;
    for (char c : bytes)
        sum += static_cast<quint8>(c);
    return QByteArray::number((256 - sum % 256) % 256, 16).toUpper().rightJustified(2, '0');
}

// ":" + hex + LRC + CR LF, the LRC worked out here rather than by the code under test.
QByteArray frame(const char* hex) {
    return ':' + QByteArray(hex) + lrcHex(QByteArray::fromHex(hex)) + "\r\n";
}

// Writes CR and LF as backslash escapes, the form the device's dump uses for exchange lines.
QByteArray escaped(QByteArray text) {
    return text.replace("\r", "\\r").replace("\n", "\\n");
}

void dieWithParent(QProcess& p) {
    // The modifier runs in the child before exec and asks Linux to send SIGKILL when the parent
    // dies. A test that crashes or hangs therefore leaves no devsim or python process behind.
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// A kelmora-devsim child process that dies with the test.
class DevsimProcess {
public:
    ~DevsimProcess() {
        // The child is killed only if still running; after a successful stop there is nothing left
        // to kill.
        if (process_.state() != QProcess::NotRunning) {
            ::kill(pid_t(process_.processId()), SIGKILL);
            process_.waitForFinished(kPatienceMs);
        }
    }

    // Starts it and returns the terminal path from its first line ("" on failure).
    QByteArray start(const QStringList& args) {
        dieWithParent(process_);
        process_.setReadChannel(QProcess::StandardOutput);
        process_.start(KELMORA_DEVSIM_PATH, args);
        if (!process_.waitForStarted(kPatienceMs))
            return {};
        // Waits until a whole first line is there, since the path may arrive in pieces. It gives
        // up after the patience timeout with no new output.
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(kPatienceMs))
                return {};
        return process_.readLine().trimmed();
    }

    // Sends the signal to its own pid; true when it then exits normally with 0.
    bool stop(int signal) {
        ::kill(pid_t(process_.processId()), signal);
        // Succeeds only if the signal leads to a normal exit with code 0. The dump check after it
        // relies on the program having finished its shutdown.
        return process_.waitForFinished(kPatienceMs) && process_.exitStatus() == QProcess::NormalExit &&
               process_.exitCode() == 0;
    }

    QByteArray errors() { return process_.readAllStandardError(); }

private:
    QProcess process_;
};

// The client side of the terminal, opened the way a serial program opens a port.
class Terminal {
public:
    // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal. Raw mode
    // stops CR and LF from being translated, so the bytes compared are the ones sent.
    explicit Terminal(const QByteArray& path) : fd_(::open(path.constData(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {
        termios t{};
        // If tcgetattr fails, the descriptor stays open in its default mode; isOpen only reports
        // whether open succeeded.
        if (fd_ >= 0 && ::tcgetattr(fd_, &t) == 0) {
            ::cfmakeraw(&t);
            ::cfsetspeed(&t, B9600);
            ::tcsetattr(fd_, TCSANOW, &t);
        }
    }
    ~Terminal() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool isOpen() const { return fd_ >= 0; }

    bool send(const QByteArray& bytes) {
        // Returns true only when the whole frame went out in a single write.
        return ::write(fd_, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

    // Everything up to and including the next line feed; what came so far when none comes.
    QByteArray receiveLine() {
        QByteArray line;
        char c;
        while (!line.endsWith('\n')) {
            pollfd p{fd_, POLLIN, 0};
            // Reads one byte at a time so nothing after the line feed is consumed. Each byte may
            // wait the full patience; a timeout, error or end of file ends the line early.
            if (::poll(&p, 1, kPatienceMs) <= 0 || ::read(fd_, &c, 1) != 1)
                break;
            line += c;
        }
        return line;
    }

private:
    int fd_;
};

} // namespace

class TestDevsimProgram : public QObject {
    Q_OBJECT
private slots:
    void servesOnItsTerminal_data();
    void servesOnItsTerminal();
    void pymodbusAsciiClient();

private:
    // One temporary directory for every row. Each row's dump file is named after its data tag, so
    // rows do not overwrite each other.
    QTemporaryDir dir_;
};

void TestDevsimProgram::servesOnItsTerminal_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("dumpLine"); // a memory line the dump must hold
    QTest::addColumn<int>("signal");

    const QByteArray identity = "0400: 5A 00 5A 00 0A 01 00 00 00 00 00 00 00 00 00 00";
    // This row gives the request literally rather than through frame(), which checks lrcHex
    // against a known frame.
    QTest::newRow("type 1, identity word") << QStringList{"--type", "1"} << QByteArray(":010304040001F3\r\n")
                                           << frame("010302010A") << identity << SIGTERM;
    QTest::newRow("SIGINT") << QStringList{"--type", "1"} << frame("010304040001") << frame("010302010A")
                            << identity << SIGINT;
    QTest::newRow("type 4, mode, slave")
        << QStringList{"--type", "4", "--mode", "3", "--slave", "0x11"} << frame("110304320001")
        << frame("1103020003") << QByteArray("0430: 00 00 03 00 00 00 00 00 00 00 00 00 00 00 01 00")
        << SIGTERM;
    QTest::newRow("check value") << QStringList{"--type", "2", "--check-value", "0x33"}
                                 << frame("010304000003") << frame("01030600330033020A")
                                 << QByteArray("0400: 33 00 33 00 0A 02 00 00 00 00 00 00 00 00 00 00")
                                 << SIGTERM;
    QTest::newRow("preloaded bytes, write")
        << QStringList{"--type", "1", "--set", "0x500=0x34", "--set", "1281=0x12"} << frame("010605020056")
        << frame("010605020056") << QByteArray("0500: 34 12 56 00 00 00 00 00 00 00 00 00 00 00 00 00")
        << SIGTERM;
    QTest::newRow("garbage and bad LRC")
        << QStringList{"--type", "1", "--garbage", "??", "--bad-lrc"} << frame("010304040001")
        << QByteArray("??:010302010A10\r\n") << identity << SIGTERM;
    QTest::newRow("exception") << QStringList{"--type", "1", "--exception", "2"} << frame("010304040001")
                               << frame("018302") << identity << SIGTERM;
    // A read of 64 registers (0x40) makes a 128-byte reply (byte count 0x80, 256 hex zeros), long
    // enough for pacing at 19200 baud to matter.
    QTest::newRow("paced") << QStringList{"--type", "1", "--baud", "19200"} << frame("010300000040")
                           << frame(QByteArray("010380" + QByteArray(256, '0')).constData()) << identity
                           << SIGTERM;
}

void TestDevsimProgram::servesOnItsTerminal() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, dumpLine);
    QFETCH(int, signal);
    QVERIFY(dir_.isValid());
    // The dump is written by devsim itself, on the path given with --dump.
    const QString dumpFile = dir_.filePath(QString("dump-%1.txt").arg(QTest::currentDataTag()));

    DevsimProcess devsim;
    const QByteArray path = devsim.start(args + QStringList{"--dump", dumpFile});
    QVERIFY2(path.startsWith("/dev/"), devsim.errors().constData());
    {
        Terminal terminal(path);
        QVERIFY(terminal.isOpen());
        QVERIFY(terminal.send(request));
        const QByteArray received = terminal.receiveLine();
        QCOMPARE(received, reply);
    }
    QVERIFY2(devsim.stop(signal), devsim.errors().constData());

    QFile file(dumpFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QVERIFY(lines.size() > 4096);
    QVERIFY2(lines.contains(dumpLine), dumpLine.constData());
    // Everything after the 4096 memory lines must be exactly the one exchange, escaped, followed
    // by the empty element left by the final line feed.
    QCOMPARE(lines.mid(4096), (QList<QByteArray>{escaped(request) + " => " + escaped(reply), ""}));
}

// pymodbus's own ASCII client against the program: nobody here wrote either its framing or its LRC.
void TestDevsimProgram::pymodbusAsciiClient() {
    QVERIFY(dir_.isValid());
    const QString dumpFile = dir_.filePath("dump-pymodbus.txt");
    DevsimProcess devsim;
    const QByteArray path = devsim.start({"--type", "1", "--dump", dumpFile});
    QVERIFY2(path.startsWith("/dev/"), devsim.errors().constData());

    QProcess python;
    dieWithParent(python);
    // A reply may take a quarter of the whole run's patience: a reply that never comes is then named
    // by the client itself.
    python.start("/usr/bin/python3", {PYMODBUS_CLIENT_SCRIPT, QString::fromLocal8Bit(path),
                                      QString::number(kPatienceMs / 4 / 1000)});
    QVERIFY2(python.waitForFinished(kPatienceMs), "pymodbus client hangs");
    const QByteArray output = python.readAllStandardOutput();
    const QByteArray errors = python.readAllStandardError();
    // Exit code 77 is how the client script signals that pymodbus is missing; the test is then
    // skipped rather than failed.
    if (python.exitCode() == 77)
        QSKIP(("pymodbus is not installed: " + errors).constData());
    QVERIFY2(python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0,
             (output + errors).constData());
    QCOMPARE(output.split('\n'), (QList<QByteArray>{
                                     "read 0x0404 = 0x010A",
                                     "write 0x0500 = 0x1234: echoed 0x0500 = 0x1234",
                                     "read 0x0500 = 0x1234",
                                     "read 0x0501 = 0x0012",
                                     "read 0x0400 = 0x005A 0x005A 0x010A",
                                     "",
                                 }));

    // The device saw the addresses as given: no shift by one anywhere.
    QVERIFY2(devsim.stop(SIGTERM), devsim.errors().constData());
    QFile file(dumpFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.value(0x50), "0500: 34 12 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    QVERIFY(lines.contains(escaped(frame("010605001234")) + " => " + escaped(frame("010605001234"))));
}

QTEST_GUILESS_MAIN(TestDevsimProgram)
#include "tst_devsim_program.moc"
