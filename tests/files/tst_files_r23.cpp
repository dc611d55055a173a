// The R2 and R3 settings images on the R2/R3/R4 editor: golden bytes of the defaults, round trips
// through the builders and loaders in every function mode, the loaders' decoding and refusals
// (nothing stays loaded after a refusal), and Open of R2, R3 and R4 files.
#include "FilesFixture.h"

#include "editor_r23/frmModeSetting_R3.h"
#include "files/OpenSettingsFile.h"
#include "files/SaveSetting_R3.h"
#include "link/General_Function.h"
#include "model/Declare_R2.h"
#include "model/Declare_R3.h"
#include "model/Family.h"

#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

namespace {

void resetAll() {
    resetR23EditorWindow();
    resetR23EditorHooks();
    resetR2Settings();
    resetR3Settings();
    resetR23State();
}

// The program's editor of a machine type, shown in function mode `mode`, as New leaves it.
frmModeSetting_R3& newEditor(int machineType, int mode) {
    settingsFiles().DeviceTypeId = deviceTypeWord(machineType);
    frmModeSetting_R3& editor = frmModeSetting_R3::window();
    editor.Show();
    editor.offerFunctionModesOf(machineType);
    editor.selectFunctionMode(mode);
    return editor;
}

QByteArray build(frmModeSetting_R3& editor) {
    const R23EditorModel values(editor);
    const quint16 code = r23().FuncMode_R23 < 3 ? BuildFileImage_R2(values) : BuildFileImage_R3(values);
    return code == 0 ? imageBytes(settingsFiles().FileImage) : QByteArray::number(code);
}

// An image of "0" with the header of `typeWord` and `fields` written in.
QByteArray imageOf(const char* typeWord, const std::map<int, QByteArray>& fields) {
    QByteArray bytes(256, '0');
    bytes.replace(0, 8, QByteArray("0100") + typeWord);
    for (const auto& [offset, text] : fields)
        bytes.replace(offset, text.size(), text);
    return bytes;
}

void choose(frmModeSetting_R3& editor, const char* list, int index) {
    DropDown* d = editor.r2Panels.dropDown(list);
    if (!d)
        d = editor.r3Panels.dropDown(list);
    QVERIFY2(d && d->setIndex(index), list);
}

void captions(frmModeSetting_R3& editor, const char* group, const QString& six) {
    DigitLabelGroup* g = editor.r2Panels.digitGroup(group);
    if (!g)
        g = editor.r3Panels.digitGroup(group);
    QVERIFY2(g, group);
    for (int cell = 0; cell < 6; ++cell)
        g->setCaption(cell, six.mid(cell, 1));
}

// Through the loader of the layout, as Open and Upload choose it.
quint16 load(const QByteArray& bytes, bool r2Layout) {
    const SettingsFileImage image = imageFrom(bytes);
    return r2Layout ? LoadFileImage_R2(image, ResultCode::OpenFailed)
                    : LoadFileImage_R3(image, ResultCode::OpenFailed);
}

} // namespace

class TestFilesR23 : public QObject {
    Q_OBJECT
private slots:
    void init() { resetAll(); }
    void cleanup() { resetAll(); }
    void timerDefaults_data();
    void timerDefaults();
    void roundTrip_data();
    void roundTrip();
    void loaderRefusals_data();
    void loaderRefusals();
    void loaderDecoding();
    void openR4File();
    void saveAsSaveOpen();
    void openRefusesWhatTheEditorCannotMake_data();
    void openRefusesWhatTheEditorCannotMake();
    void openAtTheEditorsLimits_data();
    void openAtTheEditorsLimits();
    void openColonDigitAboveFive_data();
    void openColonDigitAboveFive();
    void openShortFile_data();
    void openShortFile();
};

namespace {

// A file of the editor's defaults in `mode` with the changes "offset=text ..." written over it.
QByteArray editedFile(int machineType, int mode, const QByteArray& changes) {
    QByteArray bytes = build(newEditor(machineType, mode));
    frmModeSetting_R3::window().unload();
    resetR2Settings();
    resetR3Settings();
    resetR23State();
    for (const QByteArray& change : changes.split(' ')) {
        const int offset = change.left(change.indexOf('=')).toInt();
        const QByteArray text = change.mid(change.indexOf('=') + 1);
        bytes.replace(offset, text.size(), text);
    }
    return bytes;
}

// Opens the file at `path` as one named on the command line: the editor it left open, or nullptr.
frmModeSetting_R3* openFile(FilesEnv& f, const QString& path) {
    f.mdi.OpeningFromCommandLine = true;
    f.mdi.DialogFileName = path;
    OpenSettingsFile(f.mdi);
    return frmModeSetting_R3::instance();
}

// The editor's Save over the file it opened: the message boxes it showed.
QStringList save(FilesEnv& f, frmModeSetting_R3& editor) {
    InstallR23FileCommands(editor);
    f.env.messages.shown.clear();
    editor.mSaveSetting_Click();
    return f.env.messages.texts();
}

void addEditedFileColumns() {
    QTest::addColumn<int>("machineType");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("changes");
}

} // namespace

void TestFilesR23::openRefusesWhatTheEditorCannotMake_data() {
    addEditedFileColumns();
    // The duty ratio runs 0 to 100; the tachometer times' two leading cells stay "0". The Timer
    // block goes to the device in every function mode, so its duty ratio counts in the Twin Timer too.
    QTest::newRow("R2 Timer Z, duty ratio 800") << 2 << 0 << QByteArray("34=9 47=000800");
    QTest::newRow("R2 Timer Z, duty ratio 101") << 2 << 0 << QByteArray("34=9 47=000101");
    QTest::newRow("R2 Twin Timer, duty ratio 531") << 2 << 1 << QByteArray("47=000531");
    QTest::newRow("R3 tachometer auto-zero time 1099.99") << 3 << 8 << QByteArray("184=109999");
    QTest::newRow("R4 tachometer startup time 0100.00") << 4 << 8 << QByteArray("190=010000");
    // Refused only once the editor has loaded: the main window is still left as it was found.
    QTest::newRow("R2 output mode 10 of ten") << 2 << 0 << QByteArray("34=A");
}

void TestFilesR23::openRefusesWhatTheEditorCannotMake() {
    QFETCH(int, machineType);
    QFETCH(int, mode);
    QFETCH(QByteArray, changes);
    FilesEnv f;
    const QByteArray bytes = editedFile(machineType, mode, changes);
    f.mdi.MachineType = 1; // as an earlier R1 editor left it
    f.mdi.SettingsChanged = false;
    QVERIFY(!openFile(f, f.writeFile("Sample/beyond.kmf", bytes)));
    QCOMPARE(f.env.messages.texts(), QStringList{"Falied to open the file."});
    QCOMPARE(commState().LastErrorCode, 18);
    QCOMPARE(f.env.status.text(4), QStringLiteral("Failed to open the file!"));
    QCOMPARE(f.mdi.MachineType, qint16(1));
    QVERIFY(!f.mdi.SettingsChanged);
    QVERIFY(!settingsFiles().FileHasName);
}

void TestFilesR23::openAtTheEditorsLimits_data() {
    addEditedFileColumns();
    QTest::newRow("R2 Timer Z, duty ratio 100") << 2 << 0 << QByteArray("34=9 47=000100");
    QTest::newRow("R2 Timer, 59 min 59 s") << 2 << 0 << QByteArray("32=3 35=005959");
    QTest::newRow("R2 Twin Timer, 99 h 59 min and 9 min 59 s")
        << 2 << 1 << QByteArray("81=6 85=999959 82=3 91=000959");
    QTest::newRow("R4 2-stage Timer, colon digits below 6 in SV1 and SV2")
        << 4 << 2 << QByteArray("122=6 124=123459 130=000050");
    QTest::newRow("R3 tachometer times 0099.99") << 3 << 8 << QByteArray("184=009999 190=009999");
    // Groups the editor keeps from zero may arrive at zero from a file.
    QTest::newRow("R3 1-stage output time 0000.00") << 3 << 3 << QByteArray("36=000000");
    QTest::newRow("R4 tachometer auto-zero time 0000.00") << 4 << 8 << QByteArray("184=000000");
    // Byte 132 counts from 8 only in the Dual Counter's SUB; the Batch counter's "1:Down" shares
    // byte 131's value and keeps the common numbering.
    QTest::newRow("R4 Batch counter, input Down, output mode 7") << 4 << 6 << QByteArray("131=1 132=7");
}

void TestFilesR23::openAtTheEditorsLimits() {
    QFETCH(int, machineType);
    QFETCH(int, mode);
    QFETCH(QByteArray, changes);
    FilesEnv f;
    const QByteArray bytes = editedFile(machineType, mode, changes);
    frmModeSetting_R3* editor = openFile(f, f.writeFile("Sample/limits.kmf", bytes));
    QCOMPARE(f.env.messages.texts(), QStringList{});
    QVERIFY(editor);
    QCOMPARE(r23().FuncMode_R23, qint16(mode));
    QCOMPARE(build(*editor), bytes);
}

void TestFilesR23::openColonDigitAboveFive_data() {
    addEditedFileColumns();
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("tens"); // the tens digit after the colon: loaded, after a left and
    // after a right release
    // After the colon of ranges 3 (min:s) and 6 (h:min) the editor steps the tens digit within
    // 0 to 5, but a file may bring more: it loads, saves back as it came, and steps from there.
    QTest::newRow("R2 Timer, 10 min 99 s") << 2 << 0 << QByteArray("32=3 35=001099") << "lblTimerSetting_A_R2"
                                           << "948";
    QTest::newRow("R2 Twin Timer OFF, 0 h 70 min")
        << 2 << 1 << QByteArray("81=6 85=000070") << "lblSettingValueOFF_B_R2"
        << "726";
    QTest::newRow("R2 Twin Timer ON, 1 min 60 s")
        << 2 << 1 << QByteArray("82=3 91=000160") << "lblSettingValueON_B_R2"
        << "615";
    QTest::newRow("R4 2-stage Timer SV2, 0 min 90 s")
        << 4 << 2 << QByteArray("122=3 130=000090") << "lblSV2_C_R2"
        << "948";
    QTest::newRow("R2 2-stage Timer SV1, 12 h 77 min")
        << 2 << 2 << QByteArray("122=6 124=001277") << "lblSV1_C_R2"
        << "726";
}

void TestFilesR23::openColonDigitAboveFive() {
    QFETCH(int, machineType);
    QFETCH(int, mode);
    QFETCH(QByteArray, changes);
    QFETCH(QString, group);
    QFETCH(QString, tens);
    FilesEnv f;
    const QByteArray bytes = editedFile(machineType, mode, changes);
    const QString path = f.writeFile("Sample/colon.kmf", bytes);
    for (int button : {1, 2}) {
        frmModeSetting_R3* editor = openFile(f, path);
        QCOMPARE(f.env.messages.texts(), QStringList{});
        QVERIFY(editor);
        QCOMPARE(r23().FuncMode_R23, qint16(mode));
        DigitLabelGroup* g = editor->r2Panels.digitGroup(group);
        QVERIFY(g);
        QCOMPARE(g->caption(4), tens.left(1));
        // Save writes it back byte for byte.
        QCOMPARE(save(f, *editor), QStringList{"File is save completed!"});
        QCOMPARE(FilesEnv::readFile(path), bytes);
        editor->digitMouseUp(*g, 4, button);
        QCOMPARE(g->caption(4), tens.mid(button, 1));
        editor->unload();
        resetAll();
        f.env.messages.shown.clear();
    }
}

void TestFilesR23::openShortFile_data() {
    QTest::addColumn<int>("machineType");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("changes");
    QTest::addColumn<int>("size"); // the file cut after this many bytes
    QTest::addColumn<bool>("opens");
    // The last bytes the loaders read: 135 in the R2 layout (SV2), 207 in the R3 layout (the
    // tachometer's set value 2). What a cut file lacks reads as no character of any field.
    QTest::newRow("R2 cut after SV2") << 2 << 1 << QByteArray("122=3 130=123456") << 136 << true;
    QTest::newRow("R2 cut inside SV2") << 2 << 1 << QByteArray("122=3 130=123456") << 133 << false;
    QTest::newRow("R2 cut before the Twin Timer") << 2 << 1 << QByteArray() << 53 << false;
    QTest::newRow("R4 timer cut before its function mode") << 4 << 0 << QByteArray() << 31 << false;
    QTest::newRow("R3 cut after set value 2") << 3 << 8 << QByteArray("196=001234") << 208 << true;
    QTest::newRow("R3 cut inside set value 2") << 3 << 8 << QByteArray() << 205 << false;
    QTest::newRow("R4 counter cut before the batch values") << 4 << 6 << QByteArray() << 140 << false;
    QTest::newRow("R3 cut before its function mode") << 3 << 3 << QByteArray() << 20 << false;
}

void TestFilesR23::openShortFile() {
    QFETCH(int, machineType);
    QFETCH(int, mode);
    QFETCH(QByteArray, changes);
    QFETCH(int, size);
    QFETCH(bool, opens);
    FilesEnv f;
    const QByteArray whole = editedFile(machineType, mode, changes);
    f.mdi.MachineType = 1; // as an earlier R1 editor left it
    frmModeSetting_R3* editor = openFile(f, f.writeFile("Sample/short.kmf", whole.left(size)));
    if (!opens) {
        QCOMPARE(f.env.messages.texts(), QStringList{"Falied to open the file."});
        QCOMPARE(commState().LastErrorCode, 18);
        QVERIFY(!editor);
        QCOMPARE(f.mdi.MachineType, qint16(1));
        QVERIFY(!settingsFiles().FileHasName);
        QCOMPARE(FilesEnv::readFile(f.mdi.DialogFileName), whole.left(size));
        return;
    }
    QCOMPARE(f.env.messages.texts(), QStringList{});
    QVERIFY(editor);
    QCOMPARE(r23().FuncMode_R23, qint16(mode));
    QCOMPARE(f.mdi.MachineType, qint16(machineType));
    // Save writes the whole image over it.
    QCOMPARE(save(f, *editor), QStringList{"File is save completed!"});
    QCOMPARE(FilesEnv::readFile(f.mdi.DialogFileName), whole);
}

void TestFilesR23::timerDefaults_data() {
    QTest::addColumn<int>("machineType");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("R2 Timer") << 2 << 0 << imageOf("020A", {});
    QTest::newRow("R2 Twin Timer") << 2 << 1 << imageOf("020A", {{31, "1"}});
    QTest::newRow("R4 2-stage Timer") << 4 << 2 << imageOf("040A", {{31, "2"}});
}

void TestFilesR23::timerDefaults() {
    QFETCH(int, machineType);
    QFETCH(int, mode);
    QFETCH(QByteArray, expected);
    TestEnv env;
    frmModeSetting_R3& editor = newEditor(machineType, mode);
    QCOMPARE(build(editor), expected);
}

void TestFilesR23::roundTrip_data() {
    QTest::addColumn<int>("machineType");
    QTest::addColumn<int>("mode");
    QTest::addColumn<std::function<void(frmModeSetting_R3&)>>("edit");
    QTest::addColumn<QByteArray>("fields"); // "offset=text ..." that the edited image must hold
    using Edit = std::function<void(frmModeSetting_R3&)>;
    QTest::newRow("R2 Timer") << 2 << 0 << Edit([](frmModeSetting_R3& e) {
        choose(e, "cboKP_All_R2", 3);
        choose(e, "cboTimerRange_A_R2", 2);
        choose(e, "cboOutputMode_A_R2", 4);
        captions(e, "lblTimerSetting_A_R2", "012345");
        captions(e, "lblSV2_C_R2", "000777");
        e.mKP_Click();
    }) << QByteArray("10=3 13=1 31=0 32=2 34=4 35=012345 130=000777");
    QTest::newRow("R4 Twin Timer") << 4 << 1 << Edit([](frmModeSetting_R3& e) {
        choose(e, "cboTimerRangeON_B_R2", 5);
        choose(e, "cboOutputMode_B_R2", 1);
        captions(e, "lblSettingValueON_B_R2", "000042");
    }) << QByteArray("4=040A 31=1 82=5 84=1 91=000042");
    QTest::newRow("R3 1-stage, output mode 11, negative set value")
        << 3 << 3 << Edit([](frmModeSetting_R3& e) {
               choose(e, "cboDotAdj_Comm_R3", 2);
               choose(e, "cboCountInputMode_1st_R3", 2);
               choose(e, "cboOutputMode_1st_R3", 11);
               captions(e, "lblCounterSetting_1st_R3", "-00123");
           })
        << QByteArray("11=2 31=3 32=2 33=B 42=-00123");
    QTest::newRow("R3 Batch counter, input Down") << 3 << 6 << Edit([](frmModeSetting_R3& e) {
        choose(e, "cboCountInputMode_batch_R3", 1);
        choose(e, "cboOutputMode_batch_R3", 5);
        captions(e, "lblCounterSetting_batch_1_R3", "000300");
        captions(e, "lblCounterSetting_batch_2_R3", "000012");
    }) << QByteArray("31=6 131=1 132=5 141=000300 147=000012");
    QTest::newRow("R3 Dual Counter SUB") << 3 << 7 << Edit([](frmModeSetting_R3& e) {
        choose(e, "cboCountInputMode_batch_R3", 1);
        choose(e, "cboOutputMode_batch_R3", 2);
        captions(e, "lblCounterSetting_batch_1_R3", "004321");
    }) << QByteArray("31=7 131=1 132=A 141=004321");
    QTest::newRow("R4 Tachometer") << 4 << 8 << Edit([](frmModeSetting_R3& e) {
        choose(e, "cboOutputMode_freq_R3", 3);
        choose(e, "cboSampleAvg_freq_R3", 2);
        captions(e, "lblCounterSetting_freq_2_R3", "000900");
    }) << QByteArray("4=040A 31=8 181=3 183=2 202=000900");
}

void TestFilesR23::roundTrip() {
    QFETCH(int, machineType);
    QFETCH(int, mode);
    QFETCH(std::function<void(frmModeSetting_R3&)>, edit);
    QFETCH(QByteArray, fields);
    TestEnv env;
    frmModeSetting_R3& editor = newEditor(machineType, mode);
    edit(editor);
    const QByteArray built = build(editor);
    QCOMPARE(built.size(), 256);
    for (const QByteArray& field : fields.split(' ')) {
        const int offset = field.left(field.indexOf('=')).toInt();
        const QByteArray text = field.mid(field.indexOf('=') + 1);
        QCOMPARE(built.mid(offset, text.size()), text);
    }
    // Into a fresh editor of the same machine type, and built again.
    editor.unload();
    resetR2Settings();
    resetR3Settings();
    resetR23State();
    QCOMPARE(load(built, mode < 3), quint16(0));
    frmModeSetting_R3* loaded = frmModeSetting_R3::instance();
    QVERIFY(loaded);
    QCOMPARE(r23().FuncMode_R23, qint16(mode));
    QCOMPARE(build(*loaded), built);
}

void TestFilesR23::loaderRefusals_data() {
    QTest::addColumn<int>("machineType");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("changes"); // "offset=character ..."
    QTest::newRow("R2 layout, mode 3") << 2 << 0 << QByteArray("31=3");
    QTest::newRow("R2 key protection 2") << 2 << 0 << QByteArray("13=2");
    QTest::newRow("R2 output mode 10 of ten") << 2 << 0 << QByteArray("34=A");
    QTest::newRow("R2 a letter in a value") << 2 << 1 << QByteArray("87=X");
    QTest::newRow("R2 a sign in a value") << 2 << 2 << QByteArray("124=-");
    QTest::newRow("R3 layout, mode 9") << 3 << 3 << QByteArray("31=9");
    QTest::newRow("R3 key protection 2") << 3 << 3 << QByteArray("21=2");
    QTest::newRow("R3 prescale letter") << 3 << 3 << QByteArray("13=B");
    QTest::newRow("R3 sign in an output time") << 3 << 3 << QByteArray("36=-");
    QTest::newRow("R3 sign in the batch value") << 3 << 6 << QByteArray("147=-");
    QTest::newRow("R3 sign past cell 0") << 3 << 4 << QByteArray("98=-");
    QTest::newRow("R3 SUB index below 0") << 3 << 7 << QByteArray("131=1 132=3");
}

void TestFilesR23::loaderRefusals() {
    QFETCH(int, machineType);
    QFETCH(int, mode);
    QFETCH(QByteArray, changes);
    TestEnv env;
    QByteArray bytes = build(newEditor(machineType, mode));
    for (const QByteArray& change : changes.split(' '))
        bytes[change.left(change.indexOf('=')).toInt()] = change.back();
    frmModeSetting_R3::window().unload();
    QCOMPARE(load(bytes, mode < 3), ResultCode::OpenFailed);
    // Nothing stays loaded, and nothing was asked.
    QVERIFY(!frmModeSetting_R3::instance());
    QCOMPARE(env.messages.texts(), QStringList{});
}

void TestFilesR23::loaderDecoding() {
    TestEnv env;
    QByteArray bytes = build(newEditor(3, 7));
    frmModeSetting_R3::window().unload();
    // The SUB list counts from 8: "A" is its third entry. A sign is accepted in cell 0 of the
    // counter set values.
    bytes[131] = '1';
    bytes[132] = 'A';
    bytes[42] = '-';
    QCOMPARE(load(bytes, false), quint16(0));
    frmModeSetting_R3* editor = frmModeSetting_R3::instance();
    QVERIFY(editor);
    QCOMPARE(editor->r3Panels.cboOutputMode_batch_R3.index(), 2);
    QCOMPARE(r3().OutputMode_Batch_R3, quint8(10));
    QCOMPARE(editor->r3Panels.lblCounterSetting_1st_R3.caption(0), QStringLiteral("-"));
    // A function-mode digit that is no hexadecimal digit reads as 0.
    editor->unload();
    resetR23State();
    settingsFiles().DeviceTypeId = deviceTypeWord(2);
    QCOMPARE(load(imageOf("020A", {{31, "G"}, {13, "X"}}), true), quint16(0));
    QCOMPARE(r23().FuncMode_R23, qint16(0));
    QCOMPARE(shared().KeyProtection, quint8(0));
}

void TestFilesR23::openR4File() {
    FilesEnv f;
    // A counter-mode R4 file.
    settingsFiles().DeviceTypeId = deviceTypeWord(4);
    QByteArray bytes = build(newEditor(4, 5));
    frmModeSetting_R3::window().unload();
    bytes[21] = '1';
    f.mdi.OpeningFromCommandLine = true;
    f.mdi.DialogFileName = f.writeFile("Sample/r4.kmf", bytes);
    OpenSettingsFile(f.mdi);
    QCOMPARE(f.env.messages.texts(), QStringList{});
    frmModeSetting_R3* editor = frmModeSetting_R3::instance();
    QVERIFY(editor);
    QCOMPARE(r23().FuncMode_R23, qint16(5));
    QCOMPARE(shared().KeyProtection, quint8(1));
    QCOMPARE(f.mdi.MachineType, qint16(4));
    QVERIFY(settingsFiles().FileHasName);
    QVERIFY(!f.mdi.SettingsChanged);
    // The same file with a value the program could not have written: refused, no editor left.
    editor->unload();
    bytes[44] = 'X';
    f.mdi.DialogFileName = f.writeFile("Sample/bad.kmf", bytes);
    OpenSettingsFile(f.mdi);
    QCOMPARE(f.env.messages.texts(), QStringList{"Falied to open the file."});
    QVERIFY(!frmModeSetting_R3::instance());
}

void TestFilesR23::saveAsSaveOpen() {
    FilesEnv f;
    frmModeSetting_R3& editor = newEditor(3, 4);
    InstallR23FileCommands(editor);
    choose(editor, "cboCountInputMode_2nd_R3", 3);
    captions(editor, "lblCounterSetting_2nd_2_R3", "-00077");
    f.mdi.SettingsChanged = true;
    const QString path = f.programFile("Sample/two-stage.kmf");
    f.dialogs.choose(path);
    editor.mSaveAs_Click();
    QCOMPARE(f.dialogs.shown.size(), 1);
    QByteArray written = FilesEnv::readFile(path);
    QCOMPARE(written, build(editor));
    QCOMPARE(written.mid(0, 8), QByteArray("0100030A"));
    QCOMPARE(written.mid(103, 6), QByteArray("-00077"));
    QVERIFY(!f.mdi.SettingsChanged);
    QVERIFY(settingsFiles().FileHasName);
    QCOMPARE(editor.caption(), QStringLiteral("two-stage.kmf"));

    // Save goes to the same file without a dialog.
    captions(editor, "lblHoldCounter_2nd_2_R3", "000321");
    editor.mSaveSetting_Click();
    QCOMPARE(f.dialogs.shown.size(), 1);
    written = FilesEnv::readFile(path);
    QCOMPARE(written.mid(91, 6), QByteArray("000321"));

    // Open brings back exactly what was saved.
    editor.unload();
    resetR3Settings();
    resetR23State();
    f.mdi.OpeningFromCommandLine = true;
    f.mdi.DialogFileName = path;
    OpenSettingsFile(f.mdi);
    QVERIFY(frmModeSetting_R3::instance());
    QCOMPARE(build(editor), written);
}

QTEST_GUILESS_MAIN(TestFilesR23)
#include "tst_files_r23.moc"
