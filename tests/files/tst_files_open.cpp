// Reading and writing settings files, and the main window's Open: header checks, the failure
// table, the command-line file, and what the main window shows after a file was opened.
#include "FilesFixture.h"

#include "link/General_Function.h"
#include "platform/Platform.h"
#include "support/FakeMainWindow.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <sys/stat.h>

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
};

namespace {

const QString kOpenFailed = QStringLiteral("Failed to open the file!");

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
    // Written in place, a failed write can no longer leave the old file whole; it is still reported.
    QTest::newRow("read-only folder, room for part of the file")
        << "save" << readOnly << 0600 << tailed << 100 << 15 << image.left(100);
    // A file the user may write but not read: what it holds after its image cannot be kept, so only
    // a file that holds nothing after it is replaced.
    for (const int folder : {writable, readOnly}) {
        const char* where = folder == writable ? "" : "read-only folder, ";
        QTest::addRow("%swrite-only file of 100 bytes", where)
            << "save" << folder << 0200 << QByteArray(100, 'o') << -1 << 0 << image;
        QTest::addRow("%swrite-only file of 256 bytes", where)
            << "save" << folder << 0200 << QByteArray(256, 'o') << -1 << 0 << image;
        QTest::addRow("%swrite-only file of 257 bytes", where)
            << "save" << folder << 0200 << QByteArray(257, 'o') << -1 << 15 << QByteArray(257, 'o');
        QTest::addRow("%swrite-only file with a tail", where)
            << "save" << folder << 0200 << tailed << -1 << 15 << tailed;
    }
    QTest::newRow("save as over a write-only file with a tail")
        << "saveas" << writable << 0200 << tailed << -1 << 15 << tailed;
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
