/*
 * Reruns the current test row as the probe user, in a copy of this program. A folder open to all
 * receives copies of the program and its companions, plus a home folder handed to that user. The
 * environment points HOME, TMPDIR and the copies variable at it, and the copy runs only the chosen
 * row. A row counts as passed only when the copy exits with 0 and prints a PASS line for exactly
 * that row. companionProgram runs inside the copy, where the variable sends built paths to the
 * copies.
 */
#include "support/RowAsNobody.h"

#include "support/Patience.h"
#include "support/Unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace kelmora::test {

namespace {

// Set only for the copy: it names the folder that holds the copies.
const char kCopiesVariable[] = "KELMORA_TEST_COPIES";

} // namespace

QString runRowAsNobody(const QStringList& companions) {
    const OpenFolder folder;
    // The user's home and temporary folder, its own.
    const QString home = folder.filePath(QStringLiteral("home"));
    // The probe user owns its home, so the copy can write its own files there.
    if (!folder.isValid() || !makeFolder(home, 0755) || !giveToProbeUser(home, 0755))
        return QStringLiteral("no folder for the copy");
    const QString self = folder.copyProgram(QCoreApplication::applicationFilePath());
    if (self.isEmpty())
        return QStringLiteral("cannot copy ") + QCoreApplication::applicationFilePath();
    for (const QString& program : companions) {
        if (folder.copyProgram(program).isEmpty())
            return QStringLiteral("cannot copy ") + program;
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kCopiesVariable), folder.path());
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("TMPDIR"), home);
    // The leak checker's options must name suppressions that the probe user can read, or the copy
    // could not start under it.
    if (!readableLeakOptions(env, folder.path()))
        return QStringLiteral("cannot copy the leak checker's suppressions");

    const QString function = QString::fromLatin1(QTest::currentTestFunction());
    const QString row = QString::fromLocal8Bit(QTest::currentDataTag());
    QProcess copy;
    copy.setProcessEnvironment(env);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    startAsProbeUser(copy);
    // QTest takes "function:row" as an argument and runs only that data row.
    copy.start(self, {function + QLatin1Char(':') + row});
    if (!copy.waitForFinished(2 * kPatienceMs) /* the row may wait its own patience */) {
        // After a kill, the copy is waited for so its output can be read in full.
        copy.kill();
        copy.waitForFinished();
        return QStringLiteral("as nobody, the row did not end: ") + QString::fromLocal8Bit(copy.readAll());
    }
    const QString output = QString::fromLocal8Bit(copy.readAll());
    // Passed, not skipped.
    const QRegularExpression passed(
        QStringLiteral("^PASS   : \\S+::%1\\(%2\\)$")
            .arg(QRegularExpression::escape(function), QRegularExpression::escape(row)),
        QRegularExpression::MultilineOption);
    // A skipped row also exits with 0, so the output must hold "PASS   : <class>::function(row)"
    // for this very row.
    if (copy.exitStatus() != QProcess::NormalExit || copy.exitCode() != 0 || !passed.match(output).hasMatch())
        return QStringLiteral("as nobody:\n") + output;
    return QString();
}

QString companionProgram(const QString& builtPath) {
    const QString copies = qEnvironmentVariable(kCopiesVariable);
    // With the variable set, a built path ending in peer becomes peer inside the copies folder.
    return copies.isEmpty() ? builtPath : QDir(copies).filePath(QFileInfo(builtPath).fileName());
}

} // namespace kelmora::test
