// Where Save As starts: the program folder's Sample when this user may write there, else the user's own
// data folder. The resolution runs in a probe under an unprivileged user id, because root writes anywhere.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Sample { Missing, Writable, ReadOnly };

constexpr mode_t kWritable = 0777;
constexpr mode_t kReadOnly = 0555;
constexpr uid_t kNobody = 65534;

bool makeFolder(const QString& path, mode_t mode) {
    return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

class TestPlatformFolders : public QObject {
    Q_OBJECT
private slots:
    void sampleFolderForUser_data();
    void sampleFolderForUser();
};

void TestPlatformFolders::sampleFolderForUser_data() {
    QTest::addColumn<bool>("programWritable");
    QTest::addColumn<Sample>("sample");
    QTest::addColumn<bool>("inUserData");
    QTest::newRow("own folder, no Sample yet") << true << Sample::Missing << false;
    QTest::newRow("own folder with Sample") << true << Sample::Writable << false;
    QTest::newRow("system-wide install, read-only Sample") << false << Sample::ReadOnly << true;
    QTest::newRow("read-only folder, no Sample") << false << Sample::Missing << true;
    QTest::newRow("read-only folder, Sample open to all") << false << Sample::Writable << false;
    QTest::newRow("own folder, read-only Sample") << true << Sample::ReadOnly << true;
}

void TestPlatformFolders::sampleFolderForUser() {
    QFETCH(bool, programWritable);
    QFETCH(Sample, sample);
    QFETCH(bool, inUserData);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(makeFolder(root.path(), 0755)); // the probe's user must reach into it
    const QString program = root.filePath(QStringLiteral("lib/kelmora"));
    const QString data = root.filePath(QStringLiteral("data"));
    QVERIFY(makeFolder(program, 0755));
    QVERIFY(makeFolder(data, kWritable));
    if (sample != Sample::Missing)
        QVERIFY(makeFolder(program + QStringLiteral("/Sample"),
                           sample == Sample::Writable ? kWritable : kReadOnly));
    QVERIFY(makeFolder(program, programWritable ? kWritable : kReadOnly));
    // The temporary folder goes at the end, this one included.
    const auto restore = qScopeGuard([&] { ::chmod(QFile::encodeName(program).constData(), 0755); });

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
    probe.start(QStringLiteral(SAMPLE_PROBE), {});
    QVERIFY(probe.waitForFinished(30000));
    QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(probe.readAllStandardError())));

    const QStringList lines = QString::fromLocal8Bit(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
    const QString expected =
        inUserData ? data + QStringLiteral("/Kelmora/Sample") : program + QStringLiteral("/Sample");
    QCOMPARE(lines.value(0), expected);
    QCOMPARE(lines.value(1), QStringLiteral("saved")); // the first Save As succeeds at once
}

QTEST_GUILESS_MAIN(TestPlatformFolders)
#include "tst_platform_folders.moc"
