#include "Bench.h"

#include <QCoreApplication>
#include <QTextStream>
#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace kelmora::bench {

double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

QString startDevice(QProcess& process, const QStringList& args)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(QStringLiteral(DEVSIM_PROGRAM), args);
    if (!process.waitForStarted(5000))
        return QString();
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(5000))
            return QString();
    }
    return QString::fromLocal8Bit(process.readLine()).trimmed();
}

void stopDevice(QProcess& process)
{
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    process.waitForFinished(3000);
}

void report(const QString& name, double value, const QString& unit, const QString& against)
{
    QTextStream out(stdout);
    out << qSetFieldWidth(44) << Qt::left << name << qSetFieldWidth(0) << QString::number(value, 'f', 2) << ' '
        << unit;
    if (!against.isEmpty())
        out << "   (" << against << ")";
    out << Qt::endl;
}

} // namespace kelmora::bench

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int link = kelmora::bench::benchLink();
    const int jobs = kelmora::bench::benchJobs();
    return link != 0 ? link : jobs;
}
