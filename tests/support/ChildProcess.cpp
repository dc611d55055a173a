/*
 * Starts a helper program under QProcess and then handles it by its pid. The constructor ties the
 * child's life to the test process. firstLine waits for the start and then for one whole line.
 * terminate asks the child to end and judges how it ended, and the destructor kills whatever still
 * runs.
 */
#include "support/ChildProcess.h"

#include <csignal>
#include <sys/prctl.h>

namespace kelmora::test {

ChildProcess::ChildProcess(const QString& program, const QStringList& args)
    : process_(std::make_unique<QProcess>()) {
    // The modifier runs in the child before exec, so the death signal is set on the helper itself:
    // if the test process dies, the kernel kills the helper.
    process_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process_->start(program, args);
}

ChildProcess::~ChildProcess() {
    if (process_->state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(process_->processId()), SIGKILL);
        // Waiting lets QProcess collect the killed child before the QProcess object is destroyed.
        process_->waitForFinished(kPatienceMs);
    }
}

QString ChildProcess::firstLine(int ms) {
    if (!process_->waitForStarted(ms))
        return QString();
    // One ready read may bring only part of a line, so this loops until a whole line is buffered;
    // each wait gets the full `ms`.
    while (!process_->canReadLine()) {
        if (!process_->waitForReadyRead(ms))
            return QString();
    }
    return QString::fromLocal8Bit(process_->readLine()).trimmed();
}

bool ChildProcess::terminate(int ms) {
    // A child that has already ended is judged on the exit it had, and no signal is sent.
    if (process_->state() == QProcess::NotRunning)
        return process_->exitStatus() == QProcess::NormalExit && process_->exitCode() == 0;
    ::kill(static_cast<pid_t>(process_->processId()), SIGTERM);
    if (!process_->waitForFinished(ms))
        return false;
    return process_->exitStatus() == QProcess::NormalExit && process_->exitCode() == 0;
}

QString ChildProcess::errorOutput() {
    return QString::fromLocal8Bit(process_->readAllStandardError());
}

} // namespace kelmora::test
