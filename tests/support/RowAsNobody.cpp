#include "support/RowAsNobody.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelmora::test {

namespace {

constexpr uid_t kNobody = 65534;
const char kCopiesVariable[] = "KELMORA_TEST_COPIES";

bool setMode(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Under the temporary folder when every user can reach it, else under /tmp.
QString openTemplate() {
    for (QString folder = QDir(QDir::tempPath()).absolutePath();; folder = QFileInfo(folder).path()) {
        struct stat st {};
        if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || (st.st_mode & S_IXOTH) == 0)
            return QStringLiteral("/tmp/kelmora-row-XXXXXX");
        if (QFileInfo(folder).isRoot())
            return QDir::tempPath() + QStringLiteral("/kelmora-row-XXXXXX");
    }
}

bool copyProgram(const QString& program, const QString& folder) {
    const QString copy = QDir(folder).filePath(QFileInfo(program).fileName());
    return QFile::copy(program, copy) && setMode(copy, 0755);
}

} // namespace

QString runRowAsNobody(const QStringList& companions) {
    QTemporaryDir folder(openTemplate());
    // The user's home and temporary folder, its own.
    const QString home = folder.filePath(QStringLiteral("home"));
    if (!folder.isValid() || !setMode(folder.path(), 0755) || !QDir().mkdir(home) ||
        (::geteuid() == 0 && ::chown(QFile::encodeName(home).constData(), kNobody, kNobody) != 0))
        return QStringLiteral("no folder for the copy");
    const QString self = QCoreApplication::applicationFilePath();
    for (const QString& program : QStringList{self} + companions) {
        if (!copyProgram(program, folder.path()))
            return QStringLiteral("cannot copy ") + program;
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kCopiesVariable), folder.path());
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("TMPDIR"), home);
    // A leak checker's suppressions in the tree: a copy the user can read.
    QString leakOptions = env.value(QStringLiteral("LSAN_OPTIONS"));
    const QRegularExpression suppressions(QStringLiteral("suppressions=([^:]+)"));
    if (const QRegularExpressionMatch m = suppressions.match(leakOptions); m.hasMatch()) {
        const QString copy = folder.filePath(QStringLiteral("lsan.supp"));
        if (!QFile::copy(m.captured(1), copy) || !setMode(copy, 0644))
            return QStringLiteral("cannot copy ") + m.captured(1);
        leakOptions.replace(m.capturedStart(1), m.capturedLength(1), copy);
        env.insert(QStringLiteral("LSAN_OPTIONS"), leakOptions);
    }

    const QString function = QString::fromLatin1(QTest::currentTestFunction());
    const QString row = QString::fromLocal8Bit(QTest::currentDataTag());
    QProcess copy;
    copy.setProcessEnvironment(env);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    copy.setChildProcessModifier([] {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(3);
    });
    copy.start(QDir(folder.path()).filePath(QFileInfo(self).fileName()), {function + QLatin1Char(':') + row});
    if (!copy.waitForFinished(60000)) {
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
    if (copy.exitStatus() != QProcess::NormalExit || copy.exitCode() != 0 || !passed.match(output).hasMatch())
        return QStringLiteral("as nobody:\n") + output;
    return QString();
}

QString companionProgram(const QString& builtPath) {
    const QString copies = qEnvironmentVariable(kCopiesVariable);
    return copies.isEmpty() ? builtPath : QDir(copies).filePath(QFileInfo(builtPath).fileName());
}

} // namespace kelmora::test
