/*
 * Lets a test check what file permissions allow an ordinary user. When the test runs as root,
 * files are handed to the probe user and the probe process drops to that user before it runs;
 * otherwise both stay with the test's own user. OpenFolder makes a temporary folder anyone may
 * enter and copies the probe program into it. On destruction it opens every subfolder again so the
 * tree can be removed. UnprivilegedProbe owns such a folder, and run() points LSAN_OPTIONS at a
 * readable copy of the suppressions, starts the program copy as the probe user and returns its
 * output lines or a single failure line.
 */
#include "support/Unprivileged.h"

#include "support/Patience.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelmora::test {

namespace {

// Used as both the uid and the gid by chown, setgid and setuid below.
constexpr uid_t kNobody = 65534;

bool setMode(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Under the system's temporary folder, or under /tmp when TMPDIR names one that others cannot enter.
QString openTemplate() {
    const QString temp = QDir(QDir::tempPath()).absolutePath();
    // Walks from the temporary folder up to the root. Any ancestor that cannot be stat'ed, or that
    // lacks the others' execute bit, sends the folder to /tmp instead: for example
    // TMPDIR=/root/tmp falls back to /tmp when /root has mode 0700.
    for (QString folder = temp;; folder = QFileInfo(folder).path()) {
        struct stat st {};
        if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || (st.st_mode & S_IXOTH) == 0)
            return QStringLiteral("/tmp/kelmora-XXXXXX");
        if (QFileInfo(folder).isRoot())
            break;
    }
    return temp + QStringLiteral("/kelmora-XXXXXX");
}

// The mode goes back to 0755 before the listing, so a subfolder closed to its owner can be read
// and entered. Hidden folders are included and symlinks are skipped, so the walk stays inside this
// tree.
void openAgain(const QString& folder) {
    setMode(folder, 0755);
    for (const QFileInfo& sub :
         QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!sub.isSymLink())
            openAgain(sub.filePath());
    }
}

} // namespace

bool makeFolder(const QString& path, mode_t mode) {
    return QDir().mkpath(path) && setMode(path, mode);
}

// Only root can change the owner, so a test not run as root keeps the file and its own owner bits
// decide. A failed chown returns before the mode is touched.
bool giveToProbeUser(const QString& path, mode_t mode) {
    if (::geteuid() == 0 && ::chown(QFile::encodeName(path).constData(), kNobody, kNobody) != 0)
        return false;
    return setMode(path, mode);
}

void startAsProbeUser(QProcess& process) {
    // The modifier runs in the child before the program starts. Groups are dropped first, then the
    // gid, then the uid, because once the uid is no longer root the other two calls would be
    // refused. Any failure exits with code 3 before the probe program runs.
    process.setChildProcessModifier([] {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(3);
    });
}

bool readableLeakOptions(QProcessEnvironment& env, const QString& folder) {
    QString options = env.value(QStringLiteral("LSAN_OPTIONS"));
    // The path, in quotes or up to the next of the sanitizers' separators.
    const QRegularExpression suppressions(QStringLiteral("suppressions=(\"([^\"]*)\"|([^:,\\s\"]+))"));
    // Group 1 is the whole value including quotes, group 2 a quoted path, group 3 a bare one.
    // Without a suppressions entry there is nothing to copy, which counts as success.
    const QRegularExpressionMatch m = suppressions.match(options);
    if (!m.hasMatch())
        return true;
    const QString original = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
    const QString copy = QDir(folder).filePath(QStringLiteral("lsan.supp"));
    // An existing copy is reused, so repeated runs against one folder copy only once.
    if (!QFile::exists(copy) && (!QFile::copy(original, copy) || !setMode(copy, 0644)))
        return false;
    // Only group 1 is replaced, so suppressions=/build/lsan.supp becomes
    // suppressions="<folder>/lsan.supp" and the other options stay as they were.
    options.replace(m.capturedStart(1), m.capturedLength(1), QLatin1Char('"') + copy + QLatin1Char('"'));
    env.insert(QStringLiteral("LSAN_OPTIONS"), options);
    return true;
}

OpenFolder::OpenFolder() : dir_(openTemplate()) {
    // The template makes a folder only its owner may enter; 0755 opens it to the probe user.
    // valid_ stays false if either step fails.
    valid_ = dir_.isValid() && setMode(dir_.path(), 0755);
}

OpenFolder::~OpenFolder() {
    if (dir_.isValid())
        openAgain(dir_.path());
}

QString OpenFolder::copyProgram(const QString& program) const {
    const QString copy = filePath(QFileInfo(program).fileName());
    // An invalid folder, a failed copy (QFile::copy does not overwrite an existing target) or a
    // failed chmod gives the empty string, which makes UnprivilegedProbe::isValid false.
    return valid_ && QFile::copy(program, copy) && setMode(copy, 0755) ? copy : QString();
}

// folder_ is declared before path_, so the folder exists when the copy is made.
UnprivilegedProbe::UnprivilegedProbe(const QString& program) : path_(folder_.copyProgram(program)) {}

QStringList UnprivilegedProbe::run(const QStringList& args, const QProcessEnvironment& env) const {
    QProcessEnvironment probeEnv = env;
    if (!readableLeakOptions(probeEnv, folder_.path()))
        return {QStringLiteral("probe failed: the leak checker's suppressions cannot be copied")};
    QProcess probe;
    probe.setProcessEnvironment(probeEnv);
    startAsProbeUser(probe);
    probe.start(path_, args);
    // A timeout, a crash or any nonzero exit, including 3 from a failed drop of privileges, gives
    // the single failure line.
    if (!probe.waitForFinished(kPatienceMs) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        return {QStringLiteral("probe failed: ") + probe.errorString() + QLatin1Char(' ') +
                QString::fromLocal8Bit(probe.readAllStandardError())};
    // Output that ends in a newline leaves an empty string as the last element.
    return QString::fromLocal8Bit(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
}

} // namespace kelmora::test
