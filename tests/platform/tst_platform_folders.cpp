// Where Save As, the log-file dialog and Open start: the program folder's Sample or Log when this user
// may write there, else the user's own data folder; Open in the user's Sample once it exists, else in
// the shipped one. The folders are resolved in a probe under an unprivileged user id, because root
// writes anywhere; the probe runs from a copy that user can reach, wherever the build tree lies.
#include "support/Patience.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Folder { Missing, Writable, ReadOnly };

constexpr mode_t kWritable = 0777;
constexpr mode_t kReadOnly = 0555;
constexpr uid_t kNobody = 65534;

bool makeFolder(const QString& path, mode_t mode) {
    return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// A program folder and a user's data folder under one temporary folder.
struct Install {
    // The probe's user must reach into every folder.
    bool made() const {
        return root.isValid() && makeFolder(root.path(), 0755) && makeFolder(program, 0755) &&
               makeFolder(data, kWritable);
    }
    // The temporary folder goes at the end, this one included.
    ~Install() { ::chmod(QFile::encodeName(program).constData(), 0755); }

    // The probe's two lines: the folder, and "saved" or "failed".
    QStringList probe(const QString& probeProgram, const QString& kind) {
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KELMORA_HOME"), program);
        env.insert(QStringLiteral("XDG_DATA_HOME"), data);
        env.insert(QStringLiteral("HOME"), root.path());
        probe.setProcessEnvironment(env);
        probe.setChildProcessModifier([] {
            if (::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                ::_exit(3);
        });
        probe.start(probeProgram, {kind});
        if (!probe.waitForFinished(kelmora::test::kPatienceMs) ||
            probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
            return {QStringLiteral("probe failed: ") + QString::fromLocal8Bit(probe.readAllStandardError())};
        return QString::fromLocal8Bit(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
    }

    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("lib/kelmora"));
    const QString data = root.filePath(QStringLiteral("data"));
    const QString user = data + QStringLiteral("/Kelmora");
};

} // namespace

class TestPlatformFolders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void userFolders_data();
    void userFolders();
    void openStartsIn_data();
    void openStartsIn();

private:
    QTemporaryDir probeDir_;
    QString probe_;
};

// The build tree may lie in a folder only its owner can enter (a private temporary folder, root's
// home): the probe's user runs a copy in a folder open to all. It needs nothing from the tree.
void TestPlatformFolders::initTestCase() {
    QVERIFY(probeDir_.isValid());
    QVERIFY(makeFolder(probeDir_.path(), 0755));
    probe_ = probeDir_.filePath(QStringLiteral("folder-probe"));
    QVERIFY(QFile::copy(QStringLiteral(FOLDER_PROBE), probe_));
    QVERIFY(::chmod(QFile::encodeName(probe_).constData(), 0755) == 0);
}

void TestPlatformFolders::userFolders_data() {
    QTest::addColumn<QString>("kind"); // Sample (Save As) or Log (the log-file dialog)
    QTest::addColumn<bool>("programWritable");
    QTest::addColumn<Folder>("folder");
    QTest::addColumn<bool>("inUserData");
    for (const char* kind : {"Sample", "Log"}) {
        const QString k = QString::fromLatin1(kind);
        QTest::addRow("%s: own folder, none yet", kind) << k << true << Folder::Missing << false;
        QTest::addRow("%s: own folder, present", kind) << k << true << Folder::Writable << false;
        QTest::addRow("%s: system-wide install, read-only", kind) << k << false << Folder::ReadOnly << true;
        QTest::addRow("%s: read-only folder, none yet", kind) << k << false << Folder::Missing << true;
        QTest::addRow("%s: read-only folder, open to all", kind) << k << false << Folder::Writable << false;
        QTest::addRow("%s: own folder, read-only", kind) << k << true << Folder::ReadOnly << true;
    }
}

void TestPlatformFolders::userFolders() {
    QFETCH(QString, kind);
    QFETCH(bool, programWritable);
    QFETCH(Folder, folder);
    QFETCH(bool, inUserData);

    Install install;
    QVERIFY(install.made());
    if (folder != Folder::Missing)
        QVERIFY(makeFolder(install.program + QLatin1Char('/') + kind,
                           folder == Folder::Writable ? kWritable : kReadOnly));
    QVERIFY(makeFolder(install.program, programWritable ? kWritable : kReadOnly));

    const QStringList lines = install.probe(probe_, kind);
    QCOMPARE(lines.value(0), (inUserData ? install.user : install.program) + QLatin1Char('/') + kind);
    QCOMPARE(lines.value(1), QStringLiteral("saved")); // the first save or log succeeds at once
}

void TestPlatformFolders::openStartsIn_data() {
    QTest::addColumn<bool>("programWritable");
    QTest::addColumn<bool>("shipped");     // the program folder has its Sample
    QTest::addColumn<bool>("userSample");  // the user's data folder has a Sample
    QTest::addColumn<QString>("startsIn"); // relative to the program folder; "~": the user's data folder

    QTest::newRow("own folder with Sample") << true << true << false << "Sample";
    QTest::newRow("own folder without Sample") << true << false << false << "";
    QTest::newRow("read-only install, before the first save") << false << true << false << "Sample";
    QTest::newRow("read-only install, after a save") << false << true << true << "~";
    QTest::newRow("read-only folder without any Sample") << false << false << false << "";
}

void TestPlatformFolders::openStartsIn() {
    QFETCH(bool, programWritable);
    QFETCH(bool, shipped);
    QFETCH(bool, userSample);
    QFETCH(QString, startsIn);

    Install install;
    QVERIFY(install.made());
    if (shipped)
        QVERIFY(
            makeFolder(install.program + QStringLiteral("/Sample"), programWritable ? kWritable : kReadOnly));
    if (userSample)
        QVERIFY(makeFolder(install.user + QStringLiteral("/Sample"), kWritable));
    QVERIFY(makeFolder(install.program, programWritable ? kWritable : kReadOnly));

    const QString expected = startsIn == QLatin1String("~") ? install.user + QStringLiteral("/Sample")
                             : startsIn.isEmpty()           ? install.program
                                                            : install.program + QLatin1Char('/') + startsIn;
    QCOMPARE(install.probe(probe_, QStringLiteral("Open")).value(0), expected);
}

QTEST_GUILESS_MAIN(TestPlatformFolders)
#include "tst_platform_folders.moc"
