// Per exchange: the program's CPU time and its system calls per received character, beside pymodbus's
// ASCII client on the same simulated device, over an unpaced pseudo-terminal and at 9600 baud; at
// 9600 baud also the time per exchange against its wire time, the context switches and how long after
// the reply's line feed the wait returns; and the CPU time spent while waiting.
#include "Bench.h"
#include "link/General_Function.h"
#include "platform/Platform.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace kelmora::bench {

namespace {

constexpr int kRounds = 5;

// One kind of exchange: a read of `registers` registers, or a write when 0.
struct Kind {
    const char* name;
    int registers;
    int unpacedCount; // exchanges per round
    int pacedCount;
};

constexpr Kind kKinds[] = {
    {"read of 1 register", 1, 1000, 60},
    {"read of 64 registers", 64, 300, 12},
    {"read of 125 registers", 125, 200, 6},
    {"write", 0, 1000, 60},
};

int replyChars(const Kind& kind) {
    return kind.registers == 0 ? 17 : 11 + 4 * kind.registers;
}

// Milliseconds an exchange takes on the wire at 9600 baud: the request's 17 characters and the
// reply's, 10 bits each.
double wireMs(const Kind& kind) {
    return (17 + replyChars(kind)) * 10 * 1000.0 / 9600;
}

struct Sample {
    double cpuUs = 0;         // per exchange
    double callsPerChar = -1; // per received character; -1 unknown
    double ms = 0;            // wall time per exchange
    double switches = -1;     // context switches per exchange; -1 unknown
    int failures = 0;
};

// Context switches of the calling thread so far.
long threadSwitches() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_nvcsw + u.ru_nivcsw;
}

// Context switches of another process's main thread so far; -1 when unknown.
long processSwitches(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    long total = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
            total += line.mid(line.indexOf(':') + 1).trimmed().toLong();
    }
    return total;
}

bool openOn(const QString& path) {
    qputenv("KELMORA_COM1", path.toLocal8Bit());
    return OpenCommPort() == 0;
}

// This program's master.
Sample ours(const Kind& kind, int n) {
    qint32 slave = 1;
    QString reply;
    Sample s;
    SyscallCounter calls;
    QElapsedTimer wall;
    const long switches0 = threadSwitches();
    const double cpu0 = cpuMs();
    wall.start();
    calls.start();
    for (int i = 0; i < n; ++i) {
        const qint16 r = kind.registers == 0
                             ? WriteSingleRegister(slave, 0x4E0, i & 0xFFFF, 0)
                             : ReadHoldingRegisters(slave, 0x400, quint8(kind.registers), reply, 0);
        s.failures += r != 0;
    }
    const long long count = calls.stop();
    s.cpuUs = (cpuMs() - cpu0) * 1000 / n;
    s.ms = double(wall.nsecsElapsed()) / 1e6 / n;
    s.switches = double(threadSwitches() - switches0) / n;
    if (count >= 0)
        s.callsPerChar = double(count) / (double(n) * replyChars(kind));
    return s;
}

// pymodbus's client in its own process, taking one command a line.
class Peer {
public:
    bool start(const QString& path) {
        process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        process_.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(PYMODBUS_PEER), path});
        return process_.waitForStarted(5000) && readLine(20000) == "ready";
    }
    ~Peer() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(3000))
            process_.kill();
        process_.waitForFinished(3000);
    }
    std::optional<Sample> run(const Kind& kind, int n) {
        SyscallCounter calls(static_cast<pid_t>(process_.processId()));
        const long switches0 = processSwitches(process_.processId());
        calls.start();
        process_.write(kind.registers == 0 ? QByteArray("write %1\n").replace("%1", QByteArray::number(n))
                                           : "read " + QByteArray::number(kind.registers) + ' ' +
                                                 QByteArray::number(n) + '\n');
        const QByteArray answer = readLine(60000);
        const long long count = calls.stop();
        const long switches1 = processSwitches(process_.processId());
        const QList<QByteArray> words = answer.split(' ');
        if (words.size() != 3)
            return std::nullopt;
        Sample s;
        s.cpuUs = words[0].toDouble() / 1000 / n;
        s.failures = words[1].toInt();
        s.ms = words[2].toDouble() / 1e6 / n;
        if (switches0 >= 0 && switches1 >= 0)
            s.switches = double(switches1 - switches0) / n;
        if (count >= 0)
            s.callsPerChar = double(count) / (double(n) * replyChars(kind));
        return s;
    }
    QString errors() { return QString::fromLocal8Bit(process_.readAllStandardError()).trimmed(); }

private:
    QByteArray readLine(int ms) {
        QElapsedTimer t;
        t.start();
        while (!process_.canReadLine()) {
            if (t.elapsed() > ms || !process_.waitForReadyRead(ms))
                return {};
        }
        return process_.readLine().trimmed();
    }
    QProcess process_;
};

bool havePymodbus() {
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        return false;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {"-c", "import pymodbus.client"});
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Per round, `ours` over `theirs`.
QList<double> ratios(const QList<double>& ours, const QList<double>& theirs) {
    QList<double> out;
    for (qsizetype i = 0; i < std::min(ours.size(), theirs.size()); ++i)
        out << ours[i] / theirs[i];
    return out;
}

QList<double> scaled(const QList<double>& values, double by, double less = 0) {
    QList<double> out;
    for (double v : values)
        out << std::max(0.0, v - less) / by;
    return out;
}

// At the line's pace: the time per exchange against its wire time, the context switches, and the
// time left over once the wire time is taken off. That holds the simulated device's turn-around as
// well as how long after the reply's line feed the wait returns, so it is an upper bound of the
// latter. Each as median [min–max] over the rounds.
void timing(const Kind& kind, const QString& what, const QList<double>& ms, const QList<double>& switches,
            const QList<double>& theirMs, const QList<double>& theirSwitches) {
    const QString theirs = theirMs.isEmpty() ? QString()
                                             : QStringLiteral("pymodbus %1 x the wire time, %2 switches")
                                                   .arg(spread(scaled(theirMs, wireMs(kind))))
                                                   .arg(spread(theirSwitches));
    report(QStringLiteral("time per %1").arg(what), ms, "ms",
           QStringLiteral("wire %1 ms").arg(wireMs(kind), 0, 'f', 1));
    if (kind.registers != 0)
        target(QStringLiteral("time per %1 against its wire time").arg(what), scaled(ms, wireMs(kind)), "x",
               1.03);
    if (!theirs.isEmpty())
        note(QStringLiteral("    (%1)").arg(theirs));
    if (kind.registers == 1)
        target(QStringLiteral("context switches per %1").arg(what), switches, "", 8);
    else
        report(QStringLiteral("context switches per %1").arg(what), switches, "");
    if (kind.registers != 0)
        target(
            QStringLiteral("return after the line feed and device turn-around, %1 (upper bound)").arg(what),
            scaled(ms, 1, wireMs(kind)), "ms", 5);
}

// Medians of kRounds rounds, ours and pymodbus's taking turns on one device.
int exchanges(bool paced, bool pymodbus) {
    QProcess device;
    QStringList args{"--type", "1"};
    if (paced)
        args << "--baud"
             << "9600";
    const QString path = startDevice(device, args);
    if (path.isEmpty())
        return 1;
    const QString pace = paced ? QStringLiteral("9600 baud") : QStringLiteral("unpaced");
    int failures = 0;
    commState().SuppressMessages = true;
    commState().CommTimeOut = 2000;
    for (const Kind& kind : kKinds) {
        const int n = paced ? kind.pacedCount : kind.unpacedCount;
        QList<double> cpu, calls, ms, switches, theirCpu, theirCalls, theirMs, theirSwitches;
        for (int round = 0; round < kRounds; ++round) {
            if (!openOn(path))
                return 1;
            ours(kind, paced ? 1 : 20); // warm-up
            const Sample s = ours(kind, n);
            CloseCommPort();
            failures += s.failures;
            cpu << s.cpuUs;
            calls << s.callsPerChar;
            ms << s.ms;
            switches << s.switches;
            if (!pymodbus)
                continue;
            Peer peer;
            if (!peer.start(path)) {
                note(QStringLiteral("pymodbus peer did not start: ") + peer.errors());
                return 1;
            }
            const std::optional<Sample> t = peer.run(kind, n);
            if (!t || t->failures != 0) {
                note(QStringLiteral("pymodbus peer failed: ") + peer.errors());
                return 1;
            }
            theirCpu << t->cpuUs;
            theirCalls << t->callsPerChar;
            theirMs << t->ms;
            theirSwitches << t->switches;
        }
        const QString what = QStringLiteral("%1, %2").arg(QLatin1String(kind.name), pace);
        const QString calledBy =
            median(calls) < 0 ? QStringLiteral("syscalls not counted")
                              : QStringLiteral("%1 syscalls per received char").arg(median(calls), 0, 'f', 2);
        if (!pymodbus) {
            report(QStringLiteral("CPU per %1").arg(what), median(cpu), "us", calledBy);
            if (paced)
                timing(kind, what, ms, switches, {}, {});
            continue;
        }
        report(QStringLiteral("CPU per %1").arg(what), median(cpu), "us",
               QStringLiteral("pymodbus %1 us; %2").arg(median(theirCpu), 0, 'f', 1).arg(calledBy) +
                   (median(theirCalls) < 0
                        ? QString()
                        : QStringLiteral(", pymodbus %1").arg(median(theirCalls), 0, 'f', 2)));
        // Per round: the two programs take turns on the same device within a round.
        const QList<double> ratio = ratios(cpu, theirCpu);
        if (!paced || kind.registers != 0)
            target(QStringLiteral("CPU per %1 against pymodbus").arg(what), ratio, "x", 0.5);
        else
            report(QStringLiteral("CPU per %1 against pymodbus").arg(what), ratio, "x");
        if (paced && median(calls) >= 0)
            target(QStringLiteral("syscalls per received char, %1").arg(what), calls, "", 2);
        if (paced)
            timing(kind, what, ms, switches, theirMs, theirSwitches);
    }
    stopDevice(device);
    return failures;
}

// CPU time per second of a reply time-out and of Delay; medians of kRounds.
int waits() {
    QProcess silent;
    const QString path = startDevice(silent, {"--type", "1", "--no-reply"});
    if (path.isEmpty() || !openOn(path))
        return 1;
    commState().SuppressMessages = true;
    commState().CommTimeOut = 1000;
    qint32 slave = 1;
    QString reply;
    // CPU milliseconds per second of wall time that `wait` takes.
    const auto perSecond = [](const std::function<void()>& wait) {
        QElapsedTimer wall;
        const double cpu0 = cpuMs();
        wall.start();
        wait();
        return (cpuMs() - cpu0) / (double(wall.nsecsElapsed()) / 1e9);
    };
    int failures = 0;
    QList<double> timeOut, delay;
    for (int round = 0; round < kRounds; ++round) {
        timeOut << perSecond([&] { failures += ReadHoldingRegisters(slave, 0x404, 1, reply, 0) != 3; });
        delay << perSecond([] { Delay(500); });
    }
    CloseCommPort();
    stopDevice(silent);
    target(QStringLiteral("CPU per second of a reply time-out"), timeOut, "ms", 0.5);
    target(QStringLiteral("CPU per second of Delay(500)"), delay, "ms", 0.5);
    return failures;
}

} // namespace

int benchLink() {
    const bool pymodbus = havePymodbus();
    if (!pymodbus)
        note(
            QStringLiteral("pymodbus: skipped (no /usr/bin/python3 with pymodbus; `make deps` installs it)"));
    int failures = exchanges(false, pymodbus);
    failures += exchanges(true, pymodbus);
    failures += waits();
    qunsetenv("KELMORA_COM1");
    resetCommState();
    return failures;
}

} // namespace kelmora::bench
