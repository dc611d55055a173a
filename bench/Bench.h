#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace kelmora::bench {

// CPU time of this process (user + system) in milliseconds.
double cpuMs();

// Counts the system calls one thread makes (the calling thread, or another process's main thread)
// while it is running; unavailable without the kernel's syscall tracepoint.
class SyscallCounter {
public:
    explicit SyscallCounter(pid_t pid = 0);
    ~SyscallCounter();
    SyscallCounter(const SyscallCounter&) = delete;
    SyscallCounter& operator=(const SyscallCounter&) = delete;
    bool available() const { return fd_ >= 0; }
    void start();
    long long stop(); // calls since start()

private:
    int fd_ = -1;
};

// The simulated device program on a pseudo-terminal; returns its path, or "" on failure.
QString startDevice(QProcess& process, const QStringList& args);
void stopDevice(QProcess& process);

void report(const QString& name, double value, const QString& unit, const QString& against = QString());
void note(const QString& line);

// A figure with its target: value <= limit. Printed at once and again in the summary at the end.
void target(const QString& name, double value, const QString& unit, double limit);
// A figure taken in several rounds: its median against the target, printed as median [min–max].
void target(const QString& name, const QList<double>& values, const QString& unit, double limit);
// The same without a target.
void report(const QString& name, const QList<double>& values, const QString& unit,
            const QString& against = QString());
// "median [min–max]" of `values`.
QString spread(const QList<double>& values);
// The summary table; false when a figure missed its target.
bool summary();

double median(QList<double> values);

int benchLink();
int benchJobs();
int benchStartup();

} // namespace kelmora::bench
