#pragma once
#include "support/Patience.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace kelmora::test {

// A helper program a test talks to (the simulated device, a Python peer). It dies with the test
// process, and is ended by its own pid when the object goes.
class ChildProcess {
public:
    ChildProcess(const QString& program, const QStringList& args);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The first line of its output (without the line end), or "" when none came within `ms`.
    QString firstLine(int ms = kPatienceMs);
    // SIGTERM, then waits for it to end; true when it ended with exit code 0.
    bool terminate(int ms = kPatienceMs);
    QString errorOutput();
    QProcess& process() { return *process_; }

private:
    std::unique_ptr<QProcess> process_;
};

} // namespace kelmora::test
