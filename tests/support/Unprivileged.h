#pragma once
// What a file's or a folder's permissions allow, seen by a user they bind: root reads and writes
// whatever they say, so a test of them runs a probe program as `nobody` when it runs as root, and as
// itself otherwise. The probe runs from a copy in a folder open to all and works on files in such a
// folder: the build tree may lie where only its owner can enter (a private temporary folder, root's
// home).
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/types.h>

class QProcess;

namespace kelmora::test {

// Makes the folder and its parents, and gives it `mode`.
bool makeFolder(const QString& path, mode_t mode);
// Hands a file or folder to the probe's user (only root has to) and gives it `mode`: its owner's bits
// are then what the probe may do with it.
bool giveToProbeUser(const QString& path, mode_t mode);

// Makes `process` start as the probe's user when the test runs as root.
void startAsProbeUser(QProcess& process);

// `env` with a leak checker's suppressions file (named in LSAN_OPTIONS) copied into `folder`, where the
// probe's user can read it: the tree's own may lie where that user cannot enter. False when the copy
// failed.
bool readableLeakOptions(QProcessEnvironment& env, const QString& folder);

// A temporary folder the probe's user may enter. Whatever was closed under it is opened again at the
// end, so that a test not run as root can remove it.
class OpenFolder {
public:
    OpenFolder();
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    bool isValid() const { return valid_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    // A copy of `program` in this folder, runnable by all; "" when it could not be made.
    QString copyProgram(const QString& program) const;

private:
    QTemporaryDir dir_;
    bool valid_ = false;
};

// A probe program, copied into an open folder, run as the probe's user.
class UnprivilegedProbe {
public:
    explicit UnprivilegedProbe(const QString& program);
    bool isValid() const { return !path_.isEmpty(); }
    // Its output's lines; one line "probe failed: " and its error output when it did not end with exit
    // code 0 within the tests' patience.
    QStringList run(const QStringList& args,
                    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) const;

private:
    OpenFolder folder_;
    QString path_;
};

} // namespace kelmora::test
