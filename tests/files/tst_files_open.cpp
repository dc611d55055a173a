// Reading and writing settings files, and the main window's Open: header checks, the failure
// table, the command-line file, and what the main window shows after a file was opened.
#include "FilesFixture.h"

#include "files/OpenSettingsFile.h"
#include "link/General_Function.h"
#include "platform/Platform.h"
#include "support/FakeMainWindow.h"
#include "support/Patience.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kelmora;
using namespace kelmora::test;

class TestOpen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readFile_data();
    void readFile();
    void saveKeepsWhatFollowsTheImage_data();
    void saveKeepsWhatFollowsTheImage();
    void saveFailuresLeaveTheFile();
    void saveWherePermissionsBind_data();
    void saveWherePermissionsBind();
    void saveInAnImmutableFolder_data();
    void saveInAnImmutableFolder();
    void saveInAStickyFolder_data();
    void saveInAStickyFolder();
    void writeInPlaceNeverCutsTheFile_data();
    void writeInPlaceNeverCutsTheFile();
    void writeInPlaceInstead_data();
    void writeInPlaceInstead();
    void saveRetitlesTheEditor();
    void openR1File();
    void openHeaders_data();
    void openHeaders();
    void openFailures_data();
    void openFailures();
    void openShortFile_data();
    void openShortFile();
    void openStartsInTheProgramFolderWithoutSample();
    void commandLineFile();

private:
    UnprivilegedProbe writeProbe_{QStringLiteral(WRITE_PROBE)};
    OpenFolder tracedProbeFolder_;
    QString tracedProbe_ = tracedProbeFolder_.copyProgram(QStringLiteral(WRITE_PROBE)); // run under strace
};

namespace {

const QString kOpenFailed = QStringLiteral("Failed to open the file!");

// A row this machine cannot run is skipped, except where CI runs it (CI set, as root): there it
// fails, so that a machine that cannot run it is seen.
#define SKIP_OR_FAIL_IN_CI(why)                                                                              \
    do {                                                                                                     \
        if (qEnvironmentVariableIsSet("CI") && ::geteuid() == 0)                                             \
            QFAIL(qPrintable(why));                                                                          \
        QSKIP(qPrintable(why));                                                                              \
    } while (false)

// The loader's editor and what happened to it, installed as the editor's stand-in.
struct EditorHooks final : R1EditorStandIn {
    explicit EditorHooks(FilesEnv& files) : files(files) {
        r1EditorHooks().standIn = this;
        editor.onShow = [this, &files] {
            log << "show";
            files.mdi.setActiveChild(&files.child);
        };
    }
    ~EditorHooks() override { r1EditorHooks().standIn = nullptr; }
    R1EditorAccess* load() override {
        log << "load";
        editor.setDefaults();
        return &editor;
    }
    void unloadWithoutQuestion() override {
        log << "unload";
        files.mdi.setActiveChild(nullptr);
    }
    FilesEnv& files;
    RecordingR1Editor editor;
    QStringList log;
};

QByteArray r1File() {
    return defaultImage(1).replace(8, 2, "10");
}

// Sets or clears a folder's immutable flag: while it is set nobody, root neither, may make, remove or
// rename an entry in the folder, and its files may still be written. Empty, or why it failed (a file
// system without inode flags, a user without the right to set them).
QString setImmutable(const QString& folder, bool on) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    QString error;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
    } else {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
            error = QString::fromLocal8Bit(std::strerror(errno));
    }
    ::close(fd);
    return error;
}

// A folder made immutable for as long as this lives, and never longer, however the test ends: a
// folder left so could not be removed with its temporary parent.
class ImmutableFolder {
public:
    explicit ImmutableFolder(const QString& folder) : folder_(folder), error_(setImmutable(folder, true)) {}
    ~ImmutableFolder() { static_cast<void>(release()); }
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    // Why the flag could not be set; empty when it is.
    const QString& error() const { return error_; }
    bool release() {
        if (!error_.isEmpty() || released_)
            return true;
        released_ = setImmutable(folder_, false).isEmpty();
        return released_;
    }

private:
    QString folder_;
    QString error_;
    bool released_ = false;
};

// A folder "files" where a probe saves, holding x.kmf with `old` when `fileMode` is not 0, both handed
// to the probe's user, and a program folder of that user's for Save As. The folder's mode is left to
// the test: its own permissions or an immutable flag refuse the new file.
struct ProbeFolder {
    ProbeFolder(int fileMode, const QByteArray& old) {
        valid = root.isValid() && makeFolder(home, 0755) && giveToProbeUser(home, 0700) &&
                makeFolder(folder, 0755);
        if (valid && fileMode) {
            QFile file(path);
            valid = file.open(QIODevice::WriteOnly) && file.write(old) == old.size();
            file.close();
            valid = valid && giveToProbeUser(path, static_cast<mode_t>(fileMode));
        }
    }
    QProcessEnvironment env() const {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("KELMORA_HOME"), home);
        return e;
    }
    QStringList args(const QString& how, int limit) const {
        QStringList a{how, path, QString::fromLatin1(defaultImage(5))};
        if (limit >= 0)
            a << QString::number(limit);
        return a;
    }

    OpenFolder root;
    QString home = root.filePath(QStringLiteral("home"));
    QString folder = root.filePath(QStringLiteral("files"));
    QString path = folder + QStringLiteral("/x.kmf");
    bool valid = false;
};

// The file's permissions and the folder holding nothing else (no temporary file stays); the file is
// then left readable by a test not run as root.
void checkSavedFolder(const ProbeFolder& files, int fileMode) {
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(files.path).constData(), &st), 0);
    QCOMPARE(static_cast<int>(st.st_mode & 0777), fileMode);
    QCOMPARE(QDir(files.folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("x.kmf")});
    QVERIFY(giveToProbeUser(files.path, 0600));
}

// checkSavedFolder and the file's bytes; "-": no file.
void compareSavedFile(const ProbeFolder& files, int fileMode, const QByteArray& after) {
    if (after == "-") {
        QVERIFY(!QFileInfo::exists(files.path));
        QVERIFY(QDir(files.folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
        return;
    }
    checkSavedFolder(files, fileMode);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(FilesEnv::readFile(files.path), after);
}

} // namespace

void TestOpen::initTestCase() {
    QVERIFY(writeProbe_.isValid());
}

void TestOpen::readFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // empty: make a folder of that name; "-": none
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("image"); // FileImage afterwards

    const QByteArray image = defaultImage(0);
    const QByteArray before(kImageSize, 'b');
    QTest::newRow("missing") << "none.kmf" << QByteArray("-") << 17 << before;
    QTest::newRow("a folder") << "folder.kmf" << QByteArray() << 17 << before;
    QTest::newRow("hidden") << ".hidden.kmf" << image << 17 << before;
    // A short file is read as far as it goes; the positions it does not reach hold 255.
    QTest::newRow("10 bytes") << "short.kmf" << image.left(10) << 0
                              << image.left(10) + QByteArray(246, '\xff');
    QTest::newRow("255 bytes") << "short.kmf" << image.left(255) << 0 << image.left(255) + '\xff';
    QTest::newRow("256 bytes") << "exact.kmf" << image << 0 << image;
    QTest::newRow("300 bytes") << "long.kmf" << image + QByteArray(44, 'z') << 0 << image;
}

void TestOpen::readFile() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QFETCH(QByteArray, image);
    FilesEnv files;
    settingsFiles().FileImage.fill('b');
    QString path = files.programFile(name);
    if (bytes.isEmpty())
        QDir().mkpath(path);
    else if (bytes != "-")
        path = files.writeFile(name, bytes);
    QCOMPARE(ReadFileFromPath(path), code);
    QCOMPARE(imageBytes(settingsFiles().FileImage), image);
}

void TestOpen::saveKeepsWhatFollowsTheImage_data() {
    QTest::addColumn<QByteArray>("old"); // "-": no file yet
    QTest::addColumn<QByteArray>("saved");
    const QByteArray image = defaultImage(5);
    QTest::newRow("new file") << QByteArray("-") << image;
    QTest::newRow("over 100 bytes") << QByteArray(100, 'o') << image;
    QTest::newRow("over 256 bytes") << QByteArray(256, 'o') << image;
    QTest::newRow("over 300 bytes") << QByteArray(300, 'o') << image + QByteArray(44, 'o');
    QTest::newRow("over 300 bytes ending in 255s")
        << QByteArray(256, 'o') + QByteArray(44, '\xff') << image + QByteArray(44, '\xff');
}

void TestOpen::saveKeepsWhatFollowsTheImage() {
    // The image goes to the start of the file; what the file holds after its first 256 bytes stays.
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, saved);
    FilesEnv files;
    const QString path = old == "-" ? files.programFile(QStringLiteral("old.kmf"))
                                    : files.writeFile(QStringLiteral("old.kmf"), old);
    QCOMPARE(SaveFileToPath(path, imageFrom(defaultImage(5))), 0);
    QCOMPARE(FilesEnv::readFile(path), saved);
    QVERIFY(QDir(files.home.path()).entryList(QDir::Files).size() == 1); // no temporary file left
}

void TestOpen::saveFailuresLeaveTheFile() {
    FilesEnv files;
    const QByteArray old(300, 'o');
    const QString path = files.writeFile(QStringLiteral("old.kmf"), old);
    const SettingsFileImage image = imageFrom(defaultImage(0));

    // No editor loaded to save for.
    files.mdi.removeChild(&files.child);
    QCOMPARE(SaveFileToPath(path, image), 15);
    QCOMPARE(FilesEnv::readFile(path), old);
    files.mdi.addChild(&files.child);
    files.mdi.setActiveChild(&files.child);

    // A folder, and a folder that does not exist.
    QCOMPARE(SaveFileToPath(files.home.path(), image), 15);
    QCOMPARE(SaveFileToPath(files.programFile(QStringLiteral("no/such/x.kmf")), image), 15);
    QVERIFY(!settingsFiles().FileHasName);
    QVERIFY(files.child.captions.isEmpty());
}

void TestOpen::saveWherePermissionsBind_data() {
    QTest::addColumn<QString>("how");      // "save", or "saveas" over the file after the question
    QTest::addColumn<int>("folderMode");   // the saving user's permissions on the folder
    QTest::addColumn<int>("fileMode");     // and on the file; 0: no file yet
    QTest::addColumn<QByteArray>("old");   // the file's bytes before
    QTest::addColumn<int>("limit");        // bytes a file may grow to; -1: no limit
    QTest::addColumn<int>("code");         // the save's result
    QTest::addColumn<QByteArray>("after"); // the file's bytes afterwards; "-": no file

    const int readOnly = 0555, writable = 0755;
    const QByteArray image = defaultImage(5);
    const QByteArray tailed = QByteArray(256, 'o') + QByteArray(44, 't');
    const QByteArray none("-");
    // A folder that takes no new file: the file the user may write is written in place, and still
    // keeps what it held after its image.
    QTest::newRow("read-only folder, a file with a tail")
        << "save" << readOnly << 0600 << tailed << -1 << 0 << image + QByteArray(44, 't');
    QTest::newRow("read-only folder, a short file")
        << "save" << readOnly << 0600 << QByteArray(100, 'o') << -1 << 0 << image;
    QTest::newRow("read-only folder, save as over a file with a tail")
        << "saveas" << readOnly << 0600 << tailed << -1 << 0 << image + QByteArray(44, 't');
    QTest::newRow("read-only folder, a read-only file")
        << "save" << readOnly << 0400 << tailed << -1 << 15 << tailed;
    QTest::newRow("read-only folder, no file yet") << "save" << readOnly << 0 << none << -1 << 15 << none;
    // Written in place, a failed write can no longer leave the old file whole; it is still reported,
    // and the file is neither emptied nor cut: only the image's first 100 bytes are new.
    QTest::newRow("read-only folder, room for part of the file")
        << "save" << readOnly << 0600 << tailed << 100 << 15 << image.left(100) + tailed.mid(100);
    // A file the user may write but not read: what it holds after its image cannot go into a new
    // file, so the file is written in place, where it stays as it was.
    for (const int folder : {writable, readOnly}) {
        const char* where = folder == writable ? "" : "read-only folder, ";
        QTest::addRow("%swrite-only file of 100 bytes", where)
            << "save" << folder << 0200 << QByteArray(100, 'o') << -1 << 0 << image;
        QTest::addRow("%swrite-only file of 256 bytes", where)
            << "save" << folder << 0200 << QByteArray(256, 'o') << -1 << 0 << image;
        QTest::addRow("%swrite-only file of 257 bytes", where)
            << "save" << folder << 0200 << QByteArray(257, 'o') << -1 << 0 << image + 'o';
        QTest::addRow("%swrite-only file with a tail", where)
            << "save" << folder << 0200 << tailed << -1 << 0 << image + QByteArray(44, 't');
    }
    QTest::newRow("save as over a write-only file with a tail")
        << "saveas" << writable << 0200 << tailed << -1 << 0 << image + QByteArray(44, 't');
}

void TestOpen::saveWherePermissionsBind() {
    // Saved by a user the permissions bind (root is bound by none of them).
    QFETCH(QString, how);
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(QByteArray, old);
    QFETCH(int, limit);
    QFETCH(int, code);
    QFETCH(QByteArray, after);
    OpenFolder root;
    QVERIFY(root.isValid());
    const QString home = root.filePath(QStringLiteral("home")); // the program folder, for Save As
    const QString folder = root.filePath(QStringLiteral("files"));
    const QString path = folder + QStringLiteral("/x.kmf");
    QVERIFY(makeFolder(home, 0755) && giveToProbeUser(home, 0700));
    QVERIFY(makeFolder(folder, 0755));
    if (fileMode) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        file.close();
        QVERIFY(giveToProbeUser(path, static_cast<mode_t>(fileMode)));
    }
    QVERIFY(giveToProbeUser(folder, static_cast<mode_t>(folderMode)));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELMORA_HOME"), home);
    QStringList args{how, path, QString::fromLatin1(defaultImage(5))};
    if (limit >= 0)
        args << QString::number(limit);
    QCOMPARE(writeProbe_.run(args, env).value(0), QString::number(code));

    QVERIFY(makeFolder(folder, 0755));
    if (after == "-") {
        QVERIFY(!QFileInfo::exists(path));
        return;
    }
    // The file keeps its permissions, and no temporary file stays beside it.
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(static_cast<int>(st.st_mode & 0777), fileMode);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("x.kmf")});
    QVERIFY(giveToProbeUser(path, 0600)); // readable by a test not run as root
    QCOMPARE(FilesEnv::readFile(path), after);
}

void TestOpen::saveInAnImmutableFolder_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("fileMode"); // 0: no file yet
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("after"); // "-": no file

    const QByteArray image = defaultImage(5);
    const QByteArray tailed = QByteArray(256, 'o') + QByteArray(44, 't');
    const QByteArray none("-");
    // The folder's permissions allow a new file; its flag refuses one (EPERM, not EACCES). The file
    // the user may write is written in place and keeps what it held after its image.
    QTest::newRow("a file with a tail") << "save" << 0600 << tailed << 0 << image + QByteArray(44, 't');
    QTest::newRow("a short file") << "save" << 0600 << QByteArray(100, 'o') << 0 << image;
    QTest::newRow("save as over a file with a tail")
        << "saveas" << 0600 << tailed << 0 << image + QByteArray(44, 't');
    QTest::newRow("save as over a short file") << "saveas" << 0600 << QByteArray(100, 'o') << 0 << image;
    QTest::newRow("write-only file of 256 bytes") << "save" << 0200 << QByteArray(256, 'o') << 0 << image;
    QTest::newRow("write-only file with a tail")
        << "save" << 0200 << tailed << 0 << image + QByteArray(44, 't');
    QTest::newRow("a read-only file") << "save" << 0400 << tailed << 15 << tailed;
    QTest::newRow("no file yet") << "save" << 0 << none << 15 << none;
    QTest::newRow("save as, no file yet") << "saveas" << 0 << none << 15 << none;
}

void TestOpen::saveInAnImmutableFolder() {
    QFETCH(QString, how);
    QFETCH(int, fileMode);
    QFETCH(QByteArray, old);
    QFETCH(int, code);
    QFETCH(QByteArray, after);
    ProbeFolder files(fileMode, old);
    QVERIFY(files.valid);
    QVERIFY(giveToProbeUser(files.folder, 0755)); // the probe's user may make a file here
    ImmutableFolder immutable(files.folder);
    if (!immutable.error().isEmpty())
        SKIP_OR_FAIL_IN_CI(QStringLiteral("the immutable flag cannot be set here (needs root and a file "
                                          "system with inode flags): ") +
                           immutable.error());

    QCOMPARE(writeProbe_.run(files.args(how, -1), files.env()).value(0), QString::number(code));

    QVERIFY(immutable.release());
    compareSavedFile(files, fileMode, after);
}

void TestOpen::saveInAStickyFolder_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("fileMode"); // root's file
    QTest::addColumn<int>("limit");    // bytes a file may grow to; -1: no limit
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("after");

    const QByteArray image = defaultImage(5);
    const QByteArray tailed = QByteArray(256, 'o') + QByteArray(44, 't');
    // A shared folder takes the user's new file, and refuses renaming it over another user's file:
    // the file the user may write is written in place.
    QTest::newRow("save") << "save" << 0666 << -1 << 0 << image + QByteArray(44, 't');
    QTest::newRow("save as") << "saveas" << 0666 << -1 << 0 << image + QByteArray(44, 't');
    // The new file that cannot be written is a full disk, and a file the user may not write stays.
    QTest::newRow("room for part of the new file") << "save" << 0666 << 100 << 15 << tailed;
    QTest::newRow("a file the user may not write") << "save" << 0644 << -1 << 15 << tailed;
}

void TestOpen::saveInAStickyFolder() {
    QFETCH(QString, how);
    QFETCH(int, fileMode);
    QFETCH(int, limit);
    QFETCH(int, code);
    QFETCH(QByteArray, after);
    // The folder's and the file's owner must be another user than the probe's.
    if (::geteuid() != 0)
        SKIP_OR_FAIL_IN_CI(QStringLiteral("another user's file in a shared folder needs a test run as root"));
    ProbeFolder files(0, {});
    QVERIFY(files.valid);
    const QByteArray tailed = QByteArray(256, 'o') + QByteArray(44, 't');
    {
        QFile file(files.path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(tailed) == tailed.size());
    }
    QVERIFY(::chmod(QFile::encodeName(files.path).constData(), static_cast<mode_t>(fileMode)) == 0);
    QVERIFY(makeFolder(files.folder, 01777));

    QCOMPARE(writeProbe_.run(files.args(how, limit), files.env()).value(0), QString::number(code));

    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(files.path).constData(), &st), 0);
    QCOMPARE(static_cast<int>(st.st_uid), 0);
    QCOMPARE(static_cast<int>(st.st_mode & 07777), fileMode);
    QCOMPARE(QDir(files.folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("x.kmf")});
    QCOMPARE(FilesEnv::readFile(files.path), after);
}

void TestOpen::writeInPlaceNeverCutsTheFile_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("folder"); // "read-only", "immutable" (its flag refuses a new file), "own"
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("size");  // the file's bytes before: "o" up to 256, "t" after
    QTest::addColumn<int>("limit"); // bytes a file may grow to
    QTest::addColumn<int>("code");

    // A failed write in place keeps the file's length and what follows its image; only the image's
    // bytes may be part new. Room for the image is room enough: what follows it is never written.
    QTest::newRow("read-only folder, 300 bytes, no room") << "save"
                                                          << "read-only" << 0600 << 300 << 0 << 15;
    QTest::newRow("read-only folder, 300 bytes, room for part of the image")
        << "save"
        << "read-only" << 0600 << 300 << 100 << 15;
    QTest::newRow("read-only folder, 300 bytes, room for the image only")
        << "save"
        << "read-only" << 0600 << 300 << 256 << 0;
    QTest::newRow("read-only folder, 256 bytes, room for part of the image")
        << "save"
        << "read-only" << 0600 << 256 << 100 << 15;
    QTest::newRow("read-only folder, 100 bytes, room for part of the file")
        << "save"
        << "read-only" << 0600 << 100 << 50 << 15;
    QTest::newRow("read-only folder, 100 bytes, room for the file only")
        << "save"
        << "read-only" << 0600 << 100 << 100 << 15;
    QTest::newRow("read-only folder, 100 bytes, room") << "save"
                                                       << "read-only" << 0600 << 100 << 300 << 0;
    QTest::newRow("read-only folder, save as, 300 bytes, room for part of the image")
        << "saveas"
        << "read-only" << 0600 << 300 << 100 << 15;
    QTest::newRow("immutable folder, 300 bytes, room for part of the image")
        << "save"
        << "immutable" << 0600 << 300 << 100 << 15;
    QTest::newRow("immutable folder, save as, 300 bytes, no room") << "saveas"
                                                                   << "immutable" << 0600 << 300 << 0 << 15;
    // What follows the image of a write-only file cannot go into a new file: it is written in place
    // wherever it lies.
    QTest::newRow("write-only file, 300 bytes, room for part of the image")
        << "save"
        << "own" << 0200 << 300 << 100 << 15;
    QTest::newRow("read-only folder, write-only file, 300 bytes, room for the image only")
        << "save"
        << "read-only" << 0200 << 300 << 256 << 0;
}

void TestOpen::writeInPlaceNeverCutsTheFile() {
    // With permissions alone the folder refuses removing the file too, so the file staying proves
    // nothing: the calls that remove, rename, empty or cut it are watched.
    QFETCH(QString, how);
    QFETCH(QString, folder);
    QFETCH(int, fileMode);
    QFETCH(int, size);
    QFETCH(int, limit);
    QFETCH(int, code);
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        SKIP_OR_FAIL_IN_CI(QStringLiteral("strace is not installed (scripts/deps.sh installs it)"));
    QVERIFY(!tracedProbe_.isEmpty());
    const QByteArray old = QByteArray(qMin(size, 256), 'o') + QByteArray(qMax(size - 256, 0), 't');
    ProbeFolder files(fileMode, old);
    QVERIFY(files.valid);
    QVERIFY(giveToProbeUser(files.folder, folder == QLatin1String("read-only") ? 0555 : 0755));
    std::optional<ImmutableFolder> flag;
    if (folder == QLatin1String("immutable")) {
        flag.emplace(files.folder);
        if (!flag->error().isEmpty())
            SKIP_OR_FAIL_IN_CI(QStringLiteral("the immutable flag cannot be set here (needs root and a "
                                              "file system with inode flags): ") +
                               flag->error());
    }

    QProcessEnvironment env = files.env();
    QVERIFY(readableLeakOptions(env, tracedProbeFolder_.path()));
    // The leak checker stops the program's threads through ptrace at its end, which a traced program
    // cannot; the untraced rows check for leaks.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), asan + (asan.isEmpty() ? "" : ":") + "detect_leaks=0");
    QProcess probe;
    probe.setProcessEnvironment(env);
    startAsProbeUser(probe);
    // -y names the file behind each descriptor, so that a truncate through one shows the path.
    probe.start(strace,
                QStringList{QStringLiteral("-f"), QStringLiteral("-y"), QStringLiteral("-e"),
                            QStringLiteral("trace=unlink,unlinkat,rename,renameat,renameat2,open,openat,"
                                           "creat,truncate,ftruncate"),
                            QStringLiteral("--"), tracedProbe_} +
                    files.args(how, limit));
    QVERIFY(probe.waitForFinished(kPatienceMs));
    const QString trace = QString::fromLocal8Bit(probe.readAllStandardError());
    if (probe.exitCode() != 0 && trace.contains(QStringLiteral("ptrace"), Qt::CaseInsensitive))
        SKIP_OR_FAIL_IN_CI(QStringLiteral("strace may not trace here: ") + trace.trimmed());
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QVERIFY2(probe.exitCode() == 0, qPrintable(trace));
    QCOMPARE(QString::fromLocal8Bit(probe.readAllStandardOutput()).split(QLatin1Char('\n')).value(0),
             QString::number(code));
    QVERIFY2(trace.contains(QStringLiteral("+++ exited with 0 +++")), qPrintable(trace)); // it was traced
    const QString folderPath = QRegularExpression::escape(files.folder);
    // Each a whole line of the trace, shown when it matches.
    const QRegularExpression touchesTheFile(
        QStringLiteral("^.*(unlink|rename).*(%1|x\\.kmf).*$").arg(folderPath),
        QRegularExpression::MultilineOption);
    QVERIFY2(!touchesTheFile.match(trace).hasMatch(), qPrintable(touchesTheFile.match(trace).captured()));
    const QRegularExpression cutsTheFile(
        QStringLiteral(
            "^.*(open(at)?\\(.*\"%1/x\\.kmf\".*O_TRUNC|\\b(f?truncate|creat)\\(.*%1/x\\.kmf[\">]).*$")
            .arg(folderPath),
        QRegularExpression::MultilineOption);
    QVERIFY2(!cutsTheFile.match(trace).hasMatch(), qPrintable(cutsTheFile.match(trace).captured()));

    if (flag)
        QVERIFY(flag->release());
    QVERIFY(makeFolder(files.folder, 0755));
    const QByteArray image = defaultImage(5);
    if (code == 0) {
        compareSavedFile(files, fileMode, image + old.mid(256));
        return;
    }
    checkSavedFolder(files, fileMode);
    const QByteArray after = FilesEnv::readFile(files.path);
    QCOMPARE(after.size(), old.size());
    QCOMPARE(after.mid(256), old.mid(256));
    for (int i = 0; i < qMin(size, 256); ++i)
        QVERIFY2(after[i] == old[i] || after[i] == image[i], qPrintable(QStringLiteral("byte %1").arg(i)));
}

void TestOpen::writeInPlaceInstead_data() {
    QTest::addColumn<int>("step");  // NewFileStep
    QTest::addColumn<int>("error"); // QFileDevice::FileError
    QTest::addColumn<qint64>("bytesAvailable");
    QTest::addColumn<bool>("inPlace");

    const int open = static_cast<int>(NewFileStep::Open);
    const int write = static_cast<int>(NewFileStep::Write);
    const int commit = static_cast<int>(NewFileStep::Commit);
    const qint64 room = 1 << 20;
    // Decided from what the toolkit reports on every platform: no errno in it.
    QTest::newRow("new file refused") << open << int(QFileDevice::OpenError) << room << true;
    QTest::newRow("new file refused, room for one image")
        << open << int(QFileDevice::OpenError) << qint64(256) << true;
    QTest::newRow("new file refused, a full disk")
        << open << int(QFileDevice::OpenError) << qint64(255) << false;
    QTest::newRow("new file refused, room unknown")
        << open << int(QFileDevice::OpenError) << qint64(-1) << false;
    QTest::newRow("existing file not writable") << open << int(QFileDevice::WriteError) << room << false;
    QTest::newRow("new file not written") << write << int(QFileDevice::WriteError) << room << false;
    QTest::newRow("new file not written, no room")
        << write << int(QFileDevice::ResourceError) << room << false;
    QTest::newRow("rename refused") << commit << int(QFileDevice::RenameError) << room << true;
    QTest::newRow("rename refused, a full disk")
        << commit << int(QFileDevice::RenameError) << qint64(0) << false;
    QTest::newRow("new file not closed") << commit << int(QFileDevice::WriteError) << room << false;
}

void TestOpen::writeInPlaceInstead() {
    QFETCH(int, step);
    QFETCH(int, error);
    QFETCH(qint64, bytesAvailable);
    QFETCH(bool, inPlace);
    QCOMPARE(WritesInPlaceInstead(static_cast<NewFileStep>(step), static_cast<QFileDevice::FileError>(error),
                                  bytesAvailable),
             inPlace);
}

void TestOpen::saveRetitlesTheEditor() {
    FilesEnv files;
    // The caption is the path's file name; a backslash is part of a file name here.
    const QString path = files.programFile(QStringLiteral("a\\b.kmf"));
    QCOMPARE(SaveFileToPath(path, imageFrom(defaultImage(0))), 0);
    QCOMPARE(files.child.captions, QStringList{QStringLiteral("a\\b.kmf")});
    QVERIFY(settingsFiles().FileHasName);
    QCOMPARE(settingsFiles().CurrentFile, path);
}

void TestOpen::openR1File() {
    FilesEnv files;
    EditorHooks hooks(files);
    test::TestCommands commands(files.mdi);
    commands.shellOpen();
    const QString path = files.writeFile(QStringLiteral("Sample/x1.kmf"), r1File());
    files.dialogs.choose(path);
    files.mdi.DialogFileName = QStringLiteral("previous.kmf");
    files.mdi.SettingsChanged = true;
    files.mdi.setActiveChild(nullptr);

    files.mdi.mOpen_Click();

    QCOMPARE(files.dialogs.shown.size(), 1);
    const FileDialogRequest& r = files.dialogs.shown.first().request;
    QVERIFY(!files.dialogs.shown.first().save);
    QCOMPARE(r.title, QStringLiteral("Open"));
    QCOMPARE(r.filter, QStringLiteral("kmf(*.kmf)|*.kmf"));
    QCOMPARE(r.initialFolder, files.programFile(QStringLiteral("Sample")));
    QCOMPARE(r.fileName, QStringLiteral("previous.kmf"));

    QCOMPARE(hooks.log, (QStringList{"load", "show"}));
    QCOMPARE(R1FunctionMode(r1()), 1);
    QCOMPARE(shared().KeyProtection, 1);
    QCOMPARE(files.child.captions, QStringList{QStringLiteral("x1.kmf")});
    QCOMPARE(files.mdi.MachineType, 1);
    QCOMPARE(files.env.status.text(1), QStringLiteral("Orsanti 1-S / 1-M / 1-L"));
    for (int b : {4, 7, 9, 10, 11, 12})
        QVERIFY2(files.mdi.button(b).visible, qPrintable(QString::number(b)));
    QCOMPARE(files.env.status.panel4History, (QStringList{"Open…", "File is opened completed!"}));
    QVERIFY(files.env.messages.shown.isEmpty());
    QVERIFY(settingsFiles().FileHasName);
    QCOMPARE(settingsFiles().CurrentFile, path);
    QCOMPARE(files.mdi.DialogFileName, path);
    QCOMPARE(settingsFiles().DeviceTypeId, 0x010A);
    QVERIFY(!files.mdi.SettingsChanged);
    QCOMPARE(commState().LastErrorCode, 0);
}

void TestOpen::openHeaders_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("deviceTypeId"); // 0: not set
    QTest::addColumn<QStringList>("editor");

    const QString wrongVersion = QStringLiteral("Wrong version !");
    const QString failed = QStringLiteral("Falied to open the file.");
    const QStringList none;
    QTest::newRow("version 0101") << 0 << QByteArray("0101") << wrongVersion << 0 << none;
    QTest::newRow("version with a blank") << 0 << QByteArray("0 10") << failed << 0 << none;
    QTest::newRow("version not hexadecimal") << 0 << QByteArray("01G0") << failed << 0 << none;
    QTest::newRow("type 05") << 4 << QByteArray("05") << failed << 0 << none;
    QTest::newRow("type 0a") << 4 << QByteArray("0a") << failed << 0 << none;
    QTest::newRow("type 04, mode digit 9") << 4 << QByteArray("04") << failed << 0 << none;
    // Recognised layouts of the other machine types: the type is taken before their loader runs.
    QTest::newRow("type 02") << 4 << QByteArray("02") << failed << 0x020A << none;
    QTest::newRow("type 03") << 4 << QByteArray("03") << failed << 0x030A << none;
    // An R1 image its loader refuses: nothing applied, the editor closed without a question.
    QTest::newRow("R1 refused") << 21 << QByteArray("7") << failed << 0x010A << QStringList{"unload"};
    QTest::newRow("R1 value cell refused")
        << 29 << QByteArray("?") << failed << 0x010A << QStringList{"unload"};
}

void TestOpen::openHeaders() {
    QFETCH(int, offset);
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QFETCH(int, deviceTypeId);
    QFETCH(QStringList, editor);
    FilesEnv files;
    EditorHooks hooks(files);
    QByteArray bytes = r1File();
    bytes.replace(offset, text.size(), text);
    bytes[31] = '9'; // the R4 mode digit; an R1 file does not read it
    files.dialogs.choose(files.writeFile(QStringLiteral("h.kmf"), bytes));
    files.mdi.SettingsChanged = true;

    OpenSettingsFile(files.mdi);

    QCOMPARE(files.env.messages.shown.size(), 1);
    QCOMPARE(files.env.messages.shown.first().text, message);
    QCOMPARE(files.env.status.text(4), QStringLiteral("Failed to open the file!"));
    QCOMPARE(settingsFiles().DeviceTypeId, deviceTypeId);
    QCOMPARE(hooks.log, editor);
    QVERIFY(hooks.editor.calls.isEmpty());
    QVERIFY(!settingsFiles().FileHasName);
    QVERIFY(files.mdi.SettingsChanged);
    QCOMPARE(files.mdi.MachineType, 0);
}

void TestOpen::openFailures_data() {
    QTest::addColumn<QString>("file"); // empty: cancel the dialog
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("lastError");

    QTest::newRow("cancelled") << QString() << QByteArray() << QStringList() << 0;
    QTest::newRow("missing") << "gone.kmf" << QByteArray() << QStringList{"The file doesn't exist!"} << 17;
}

void TestOpen::openFailures() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, messages);
    QFETCH(int, lastError);
    FilesEnv files;
    EditorHooks hooks(files);
    if (!file.isEmpty())
        files.dialogs.choose(bytes.isEmpty() ? files.programFile(file) : files.writeFile(file, bytes));

    OpenSettingsFile(files.mdi);

    QStringList shown;
    for (const ShownMessage& m : files.env.messages.shown)
        shown << m.text;
    QCOMPARE(shown, messages);
    QCOMPARE(files.env.status.panel4History, (QStringList{"Open…", "Failed to open the file!"}));
    QCOMPARE(commState().LastErrorCode, lastError);
    QVERIFY(hooks.log.isEmpty());
    QVERIFY(!settingsFiles().FileHasName);
}

void TestOpen::openShortFile_data() {
    QTest::addColumn<int>("size"); // the R1 file cut after this many bytes
    QTest::addColumn<QStringList>("editor");
    QTest::addColumn<int>("lastError");
    const QStringList refusedByTheLoader{"unload"};
    // The R1 layout's last bytes are its input fields, 251 and 252.
    QTest::newRow("cut after its last used byte") << 253 << QStringList{"load", "show"} << 0;
    QTest::newRow("cut inside the prescale value") << 100 << refusedByTheLoader << 18;
    QTest::newRow("cut before the function group") << 10 << refusedByTheLoader << 18;
    // Refused by the header checks before any loader.
    QTest::newRow("cut before the type") << 5 << QStringList() << 18;
    QTest::newRow("cut inside the version") << 3 << QStringList() << 18;
    QTest::newRow("empty") << 0 << QStringList() << 18;
}

void TestOpen::openShortFile() {
    QFETCH(int, size);
    QFETCH(QStringList, editor);
    QFETCH(int, lastError);
    FilesEnv files;
    EditorHooks hooks(files);
    files.dialogs.choose(files.writeFile(QStringLiteral("short.kmf"), r1File().left(size)));

    OpenSettingsFile(files.mdi);

    QCOMPARE(hooks.log, editor);
    QCOMPARE(commState().LastErrorCode, lastError);
    if (lastError == 0) {
        QVERIFY(files.env.messages.shown.isEmpty());
        QCOMPARE(files.env.status.text(4), QStringLiteral("File is opened completed!"));
        QCOMPARE(R1FunctionMode(r1()), 1);
        QCOMPARE(shared().KeyProtection, 1);
        QVERIFY(settingsFiles().FileHasName);
    } else {
        QCOMPARE(files.env.messages.texts(), QStringList{"Falied to open the file."});
        QCOMPARE(files.env.status.text(4), kOpenFailed);
        QVERIFY(hooks.editor.calls.isEmpty());
        QVERIFY(!settingsFiles().FileHasName);
    }
}

void TestOpen::openStartsInTheProgramFolderWithoutSample() {
    FilesEnv files;
    OpenSettingsFile(files.mdi);
    QCOMPARE(files.dialogs.shown.size(), 1);
    QCOMPARE(files.dialogs.shown.first().request.initialFolder, files.home.path());
}

void TestOpen::commandLineFile() {
    // The main window's start-up takes a command line ending in "kmf" (any case) as the path.
    FilesEnv files;
    EditorHooks hooks(files);
    test::TestCommands commands(files.mdi);
    commands.shellOpen();
    const QString path = files.writeFile(QStringLiteral("from line.KMF"), r1File());
    shared().CommandLine = path;

    files.mdi.MDIForm_Load();

    QVERIFY(files.dialogs.shown.isEmpty());
    QCOMPARE(hooks.log, (QStringList{"load", "show"}));
    QCOMPARE(files.child.captions, QStringList{QStringLiteral("from line.KMF")});
    QCOMPARE(files.env.status.text(4), QStringLiteral("File is opened completed!"));
    QVERIFY(!files.env.status.panel4History.contains(QStringLiteral("Open…")));
    QCOMPARE(settingsFiles().CurrentFile, path);
    QVERIFY(!files.mdi.OpeningFromCommandLine);
}

QTEST_GUILESS_MAIN(TestOpen)
#include "tst_files_open.moc"
