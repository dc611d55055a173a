/*
 * Shared support for the benchmark parts and their entry point. target() stores each figure with
 * its limit in one process-wide list, while report() and note() only print, and summary() prints
 * that list as a table once every part has run. SyscallCounter wraps a perf counter on the
 * kernel's sys_enter tracepoint, which is disabled until start() resets and enables it, and stop()
 * disables it and reads the count. main() builds the Qt application, offscreen when there is no
 * display, runs the named parts, and exits non-zero only when a part returned failures.
 */
#include "Bench.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <csignal>
#include <ctime>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace kelmora::bench {

namespace {

// One figure held for the summary; range stays empty for a single-value target, and the summary
// then prints the value itself.
struct Figure {
    QString name;
    double value;
    QString unit;
    double limit;
    QString range; // median [min–max] over rounds, when taken in rounds
};

// Built on first use and kept for the whole run, so figures from every part reach summary().
QList<Figure>& figures() {
    static QList<Figure> list;
    return list;
}

// Three significant digits at least, so that a figure just over its target does not print as equal.
QString number(double value) {
    // For example, 123.456 prints as "123", 12.345 as "12.3" and 0.5 as "0.500".
    return QString::number(value, 'f', value >= 100 ? 0 : value >= 10 ? 1 : 3);
}

} // namespace

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // For example, 1 s and 500000000 ns give 1500 ms.
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// Any failure here leaves fd_ at -1, so available() is false and stop() returns -1.
SyscallCounter::SyscallCounter(pid_t pid) {
    QFile id(QStringLiteral("/sys/kernel/tracing/events/raw_syscalls/sys_enter/id"));
    if (!id.open(QIODevice::ReadOnly))
        id.setFileName(QStringLiteral("/sys/kernel/debug/tracing/events/raw_syscalls/sys_enter/id"));
    // When the first path opened, the file is still open and is read as it is; otherwise the
    // debugfs path is tried.
    if (!id.isOpen() && !id.open(QIODevice::ReadOnly))
        return;
    bool ok = false;
    const qulonglong config = id.readAll().trimmed().toULongLong(&ok);
    if (!ok)
        return;
    // Created disabled so nothing is counted before start(); pid 0 means the calling thread, and
    // cpu -1 counts it on any CPU.
    perf_event_attr attr{};
    attr.type = PERF_TYPE_TRACEPOINT;
    attr.size = sizeof attr;
    attr.config = config;
    attr.disabled = 1;
    attr.sample_period = 1;
    fd_ = static_cast<int>(::syscall(SYS_perf_event_open, &attr, pid, -1, -1, 0));
}

SyscallCounter::~SyscallCounter() {
    if (fd_ >= 0)
        ::close(fd_);
}

void SyscallCounter::start() {
    if (fd_ < 0)
        return;
    ::ioctl(fd_, PERF_EVENT_IOC_RESET, 0);
    ::ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
}

long long SyscallCounter::stop() {
    if (fd_ < 0)
        return -1;
    ::ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
    // The counter's value is one 64-bit count since the last reset; a short read gives -1.
    long long count = 0;
    return ::read(fd_, &count, sizeof count) == sizeof count ? count : -1;
}

QString startDevice(QProcess& process, const QStringList& args) {
    // The simulator is killed if this process dies, so no device outlives the run.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(QStringLiteral(DEVSIM_PROGRAM), args);
    if (!process.waitForStarted(5000))
        return QString();
    // The simulator's first output line is its pseudo-terminal path; each wait for more output
    // gives up after 5 s.
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(5000))
            return QString();
    }
    return QString::fromLocal8Bit(process.readLine()).trimmed();
}

void stopDevice(QProcess& process) {
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    process.waitForFinished(3000);
}

void report(const QString& name, double value, const QString& unit, const QString& against) {
    QTextStream out(stdout);
    // The name is padded to 52 columns, then the width is reset so the value is not padded.
    out << qSetFieldWidth(52) << Qt::left << name << qSetFieldWidth(0) << ' ' << number(value) << ' ' << unit;
    if (!against.isEmpty())
        out << "   (" << against << ")";
    out << Qt::endl;
}

void note(const QString& line) {
    QTextStream(stdout) << line << Qt::endl;
}

void target(const QString& name, double value, const QString& unit, double limit) {
    figures().append({name, value, unit, limit, QString()});
    // A value equal to its limit counts as met.
    report(name, value, unit,
           QStringLiteral("target <= %1 %2: %3").arg(number(limit), unit, value <= limit ? "met" : "MISSED"));
}

QString spread(const QList<double>& values) {
    if (values.isEmpty())
        return QString();
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return QStringLiteral("%1 [%2–%3]").arg(number(median(values)), number(*low), number(*high));
}

void target(const QString& name, const QList<double>& values, const QString& unit, double limit) {
    const double value = median(values);
    figures().append({name, value, unit, limit, spread(values)});
    QTextStream out(stdout);
    out << qSetFieldWidth(52) << Qt::left << name << qSetFieldWidth(0) << ' ' << spread(values) << ' ' << unit
        << "   (target <= " << number(limit) << ' ' << unit << ": " << (value <= limit ? "met" : "MISSED")
        << ")" << Qt::endl;
}

void report(const QString& name, const QList<double>& values, const QString& unit, const QString& against) {
    QTextStream out(stdout);
    out << qSetFieldWidth(52) << Qt::left << name << qSetFieldWidth(0) << ' ' << spread(values) << ' '
        << unit;
    if (!against.isEmpty())
        out << "   (" << against << ")";
    out << Qt::endl;
}

bool summary() {
    QTextStream out(stdout);
    // The table is Markdown, with one row per target() call in the order the calls were made.
    out << Qt::endl << "| figure | value | target | |" << Qt::endl << "|---|---|---|---|" << Qt::endl;
    bool all = true;
    for (const Figure& f : figures()) {
        const bool met = f.value <= f.limit;
        all = all && met;
        out << "| " << f.name << " | " << (f.range.isEmpty() ? number(f.value) : f.range) << ' ' << f.unit
            << " | <= " << number(f.limit) << ' ' << f.unit << " | " << (met ? "met" : "MISSED") << " |"
            << Qt::endl;
    }
    return all;
}

double median(QList<double> values) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype mid = values.size() / 2;
    // The median of a sorted copy: {3,1,2} gives 2, {1,2,3,4} gives 2.5, and an empty list gives
    // 0.
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

} // namespace kelmora::bench

int main(int argc, char* argv[]) {
    // The jobs run with the program's job dialog, as a user sees them: on $DISPLAY, else offscreen.
    std::vector<char*> args(argv, argv + argc);
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    // -platform offscreen is added only when neither DISPLAY nor QT_QPA_PLATFORM is set, so an
    // explicit platform choice wins.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        args.push_back(platform);
        args.push_back(offscreen);
    }
    // The count leaves out the terminating null pointer; QApplication keeps references to count
    // and the array, and both live until main returns.
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    QApplication app(count, args.data());
    // Closing the windows that the parts open then does not quit the application.
    QApplication::setQuitOnLastWindowClosed(false);
    using namespace kelmora::bench;
    // Any part may be picked by name: kelmora-bench [link] [jobs] [startup]
    QStringList parts =
        QCoreApplication::arguments().mid(1).filter(QRegularExpression(QStringLiteral("^[a-z]+$")));
    // With no lowercase word among the arguments, every part runs.
    if (parts.isEmpty())
        parts = {"link", "jobs", "startup"};
    // Figures taken on a busy machine run high: say how busy it was.
    QFile load(QStringLiteral("/proc/loadavg"));
    // The first field of /proc/loadavg is the one-minute average.
    if (load.open(QIODevice::ReadOnly))
        note(QStringLiteral("load average at start: ") +
             QString::fromLatin1(load.readAll().split(' ').value(0)));
    int failures = 0;
    if (parts.contains("link"))
        failures += benchLink();
    if (parts.contains("jobs"))
        failures += benchJobs();
    if (parts.contains("startup"))
        failures += benchStartup();
    // Only the parts' failures decide the exit status; summary()'s result is not used.
    summary();
    return failures == 0 ? 0 : 1;
}
