// Save, Save As and replacing a file on a disk that takes no more bytes: the failure is reported and
// every file in the folder stays as it was. The saves run in a probe whose file-size limit makes
// each write past it fail, as a full disk does.
#include "FilesFixture.h"
#include "support/Patience.h"

#include <QProcess>
#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

class TestFullDisk : public QObject {
    Q_OBJECT
private slots:
    void saveOnAFullDisk_data();
    void saveOnAFullDisk();
};

namespace {

const QString kSaved = QStringLiteral("File is save completed!");
const QString kSaveFailed = QStringLiteral("Failed to save the file!");
const QString kReplace = QStringLiteral("The file exists. Do you want to replace it ?");

// Every file of the folder with its bytes.
QMap<QString, QByteArray> filesIn(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, FilesEnv::readFile(QDir(folder).filePath(name)));
    return files;
}

} // namespace

void TestFullDisk::saveOnAFullDisk_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("limit");       // bytes a file may grow to; -1: no limit
    QTest::addColumn<QByteArray>("tail"); // what current.kmf holds after its image
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("written"); // the file that holds the new image afterwards; empty: none

    const QByteArray none;
    const QByteArray tail(44, 't');
    QTest::newRow("save, no room at all") << "save" << 0 << none << QStringList{kSaveFailed} << "";
    QTest::newRow("save, room for part") << "save" << 100 << none << QStringList{kSaveFailed} << "";
    QTest::newRow("save as, no room at all") << "saveas" << 0 << none << QStringList{kSaveFailed} << "";
    QTest::newRow("save as, room for part") << "saveas" << 100 << none << QStringList{kSaveFailed} << "";
    QTest::newRow("replace, no room at all")
        << "replace" << 0 << none << QStringList{kReplace, kSaveFailed} << "";
    QTest::newRow("replace, room for part")
        << "replace" << 100 << none << QStringList{kReplace, kSaveFailed} << "";
    // A file longer than its image: the save writes the image and the old file's bytes after it, and
    // room for the image alone is no room.
    QTest::newRow("save a longer file, room for the image only")
        << "save" << 256 << tail << QStringList{kSaveFailed} << "";
    QTest::newRow("save a longer file, room for part of its tail")
        << "save" << 280 << tail << QStringList{kSaveFailed} << "";
    QTest::newRow("replace a longer file, room for the image only")
        << "replace" << 256 << none << QStringList{kReplace, kSaveFailed} << "";
    // The same saves with room enough: the probe's saves do write.
    QTest::newRow("save, room") << "save" << 256 << none << QStringList{kSaved} << "current.kmf";
    QTest::newRow("save a longer file, room")
        << "save" << 300 << tail << QStringList{kSaved} << "current.kmf";
    QTest::newRow("save as, room") << "saveas" << -1 << none << QStringList{kSaved} << "new.kmf";
    QTest::newRow("replace, room") << "replace" << -1 << none << QStringList{kReplace, kSaved} << "other.kmf";
}

void TestFullDisk::saveOnAFullDisk() {
    QFETCH(QString, how);
    QFETCH(int, limit);
    QFETCH(QByteArray, tail);
    QFETCH(QStringList, boxes);
    QFETCH(QString, written);

    FilesEnv files;
    const QByteArray current = defaultImage(0);
    files.writeFile(QStringLiteral("Sample/current.kmf"), current + tail);
    files.writeFile(QStringLiteral("Sample/other.kmf"), QByteArray(300, 'o'));
    const QString sample = files.programFile(QStringLiteral("Sample"));
    const QMap<QString, QByteArray> before = filesIn(sample);

    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELMORA_HOME"), files.home.path());
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(SAVE_PROBE), {QString::number(limit), how});
    QVERIFY(probe.waitForFinished(kPatienceMs));
    QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(probe.readAllStandardError())));
    QCOMPARE(
        QString::fromLocal8Bit(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        boxes);

    // The new image: the file's with timer A's last digit one down, before what the file held after
    // its first 256 bytes.
    QByteArray image = current;
    image.replace(29, 7, "9999.98");
    QMap<QString, QByteArray> after = before;
    if (!written.isEmpty())
        after.insert(written, image + before.value(written).mid(256));
    QCOMPARE(filesIn(sample), after);
}

QTEST_GUILESS_MAIN(TestFullDisk)
#include "tst_files_fulldisk.moc"
