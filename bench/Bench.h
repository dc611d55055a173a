#pragma once
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace kelmora::bench {

// CPU time of this process (user + system) in milliseconds.
double cpuMs();

// The simulated device program on a pseudo-terminal; returns its path, or "" on failure.
QString startDevice(QProcess& process, const QStringList& args);
void stopDevice(QProcess& process);

void report(const QString& name, double value, const QString& unit, const QString& against = QString());

int benchLink();
int benchJobs();

} // namespace kelmora::bench
