// The R1 settings image: encodings, the builder's bytes against the layout, the loader's
// decoding and refusals, and the round trip through a file.
#include "FilesFixture.h"

#include "link/General_Function.h"

#include <QtTest>
#include <functional>

using namespace kelmora;
using namespace kelmora::test;

using V = R1Value;
using C = R1Choice;

// The slots run in declaration order. Each test builds its own environment, so no state carries
// over between them.
class TestImage : public QObject {
    Q_OBJECT
private slots:
    void encodings();
    void header();
    void defaultImages_data();
    void defaultImages();
    void editedImages_data();
    void editedImages();
    void builderFailures();
    void roundTrip_data();
    void roundTrip();
    void loaderDecoding_data();
    void loaderDecoding();
    void loaderRefusals_data();
    void loaderRefusals();
    void loaderOrder();
};

namespace {

// Runs the function-mode command as the editor's menu does.
void selectMode(RecordingR1Editor& editor, int mode) {
    // The mode is selected through the editor's own command, as the menu does. QVERIFY here
    // returns only from this helper.
    QVERIFY(editor.selectFunctionMode(mode));
    // Calls recorded while selecting the mode are dropped, so later checks of `calls` see only the
    // loader's or the test's own calls.
    editor.calls.clear();
}

// This reads back what the last BuildFileImage_R1 call wrote into the shared file image.
QByteArray builtImage() {
    return imageBytes(settingsFiles().FileImage);
}

} // namespace

void TestImage::encodings() {
    // Writing: the first character of the decimal / upper-case hexadecimal text.
    const std::array<std::tuple<int, char, char>, 6> written{
        {{0, '0', '0'}, {9, '9', '9'}, {10, '1', 'A'}, {13, '1', 'D'}, {15, '1', 'F'}, {16, '1', '1'}}};
    // Only the first character of the number's text is kept. For example, 10 gives '1' in decimal
    // ("10") but 'A' in hexadecimal, while 16 gives '1' in both ("16" and "10").
    for (const auto& [v, dec, hex] : written) {
        QCOMPARE(EncodeDecimalDigit(v), static_cast<quint8>(dec));
        QCOMPARE(EncodeHexDigit(v), static_cast<quint8>(hex));
    }
    // Reading: character -> decimal, hexadecimal, selector, flag (-1: out of range).
    const std::array<std::tuple<char, int, int, int, int>, 10> read{{
        {'0', 0, 0, 0, 0},
        {'1', 1, 1, 1, 1},
        {'2', 2, 2, 2, -1},
        {'9', 9, 9, -1, -1},
        {'A', 0, 10, -1, 0},
        {'a', 0, 10, -1, 0},
        {'f', 0, 15, -1, 0},
        {'G', 0, 0, -1, 0},
        {'X', 0, 0, -1, 0},
        {' ', 0, 0, -1, 0},
    }};
    // Each decoder has its own range. Decimal reads only '0' to '9', and anything else is 0.
    // Hexadecimal also reads upper- and lower-case letters. Selector reads only '0' and '1', and
    // anything else is -1. Flag rejects '2' to '9' with -1, but reads letters and blanks as 0.
    for (const auto& [c, dec, hex, selector, flag] : read) {
        const auto b = static_cast<quint8>(c);
        QCOMPARE(DecodeDecimalDigit(b), dec);
        QCOMPARE(DecodeHexDigit(b), hex);
        QCOMPARE(DecodeSelectorDigit(b), selector);
        QCOMPARE(DecodeFlagDigit(b), flag);
    }
    // Every byte: the 22 digit characters and their values, every other byte (also those with the
    // high bit set, as a Latin-1 letter in a file) 0.
    const QByteArray digits = "0123456789ABCDEFabcdef";
    const std::array<int, 22> values{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                     11, 12, 13, 14, 15, 10, 11, 12, 13, 14, 15};
    // Each of the 256 byte values is looked up in `digits`. A byte found there must decode to the
    // value at the same index; for example 'c' is at index 18, which gives 12. Every byte not
    // found must decode to 0.
    for (int b = 0; b < 256; ++b) {
        const qsizetype at = digits.indexOf(static_cast<char>(b));
        QCOMPARE(DecodeHexDigit(static_cast<quint8>(b)), at < 0 ? 0 : values.at(static_cast<size_t>(at)));
    }
}

void TestImage::header() {
    SettingsFileImage image;
    // Filling with 0xFF first shows that StartImage writes every byte: the header in the first
    // eight, and '0' in all the rest.
    image.fill(0xFF);
    StartImage(image, 0x040A);
    QCOMPARE(imageBytes(image).left(8), QByteArray("0100040A"));
    QCOMPARE(imageBytes(image).mid(8), QByteArray(kImageSize - 8, '0'));
    // Texts that do not fit or are not one byte per character are refused whole.
    QVERIFY(!WriteImageText(image, 250, QStringLiteral("1234567")));
    QVERIFY(!WriteImageText(image, 10, QStringLiteral("1\u00e9")));
    QCOMPARE(imageBytes(image).mid(8), QByteArray(kImageSize - 8, '0'));
}

void TestImage::defaultImages_data() {
    QTest::addColumn<int>("mode");
    for (int mode = 0; mode <= 6; ++mode)
        QTest::addRow("mode %d", mode) << mode;
}

void TestImage::defaultImages() {
    QFETCH(int, mode);
    TestEnv env;
    RecordingR1Editor editor;
    selectMode(editor, mode);
    // The overload taking the editor reads every value through the recording editor's interface.
    // Its start-up values must build the layout's default image.
    QCOMPARE(BuildFileImage_R1(editor), 0);
    QCOMPARE(builtImage(), defaultImage(mode));
}

// Distinct settings in every field of a mode, and the bytes the layout gives them.
struct EditedCase {
    int mode;
    std::function<void(RecordingR1Editor&)> edit;
    std::map<int, QByteArray> fields;
};
// The case struct is declared as a metatype so that QtTest can carry it in a data column.
Q_DECLARE_METATYPE(EditedCase)

void TestImage::editedImages_data() {
    QTest::addColumn<EditedCase>("c");
    QTest::newRow("mode 0, timer range 2, counter point 2")
        << EditedCase{0,
                      [](RecordingR1Editor& e) {
                          // The flags are set directly in the shared settings, and they come out
                          // as "11" at offset 8.
                          shared().KeyProtection = 1;
                          r1().PowerSaving_R1 = 1;
                          e.setIndex(C::cboCountModeA, 2);
                          e.setIndex(C::cboCountDirectionA, 1);
                          e.setIndex(C::cboOutputModeA, 7);
                          // With timer range 2, the cells 0001200 are written one place to the
                          // right, as "0000120" at offset 29. The loader reads them back the same
                          // way.
                          e.setCells(V::lblTimerSettingA, "0001200");
                          e.setCells(V::lblHoldTimeA, "123456.");
                          // Input mode 5, point 2, frequency 3 and output mode 12 form the four
                          // characters "523C" at offset 52. The output mode is written in
                          // hexadecimal, so 12 becomes 'C'.
                          e.setIndex(C::cboCountInputModeB, 5);
                          e.setIndex(C::cboDotAdjB, 2);
                          e.setIndex(C::cboMaxFreqB, 3);
                          e.setIndex(C::cboOutputModeB, 12);
                          e.setCells(V::lblMagnificationB, "012345.");
                          // With counter point 2 the counter cells 654321 are written with two
                          // decimals, as "6543.21".
                          e.setCells(V::lblCounterSettingB, "654321.");
                          e.setCells(V::lblHoldCounterB, "000150.");
                          e.setIndex(C::cboSGWidth_All, 1);
                          e.setIndex(C::cboInputMethod_All, 1);
                      },
                      {{8, "11"},
                       {21, "0"},
                       {25, "21"},
                       {28, "7"},
                       {29, "0000120"},
                       {36, "1234.56"},
                       {51, "0"},
                       {52, "523C"},
                       {57, "12.345"},
                       {63, "6543.21"},
                       {70, "0001.50"},
                       {251, "11"}}};
    QTest::newRow("mode 1, timer range 0 1234.56, tachometer point 3")
        << EditedCase{1,
                      [](RecordingR1Editor& e) {
                          e.setCells(V::lblTimerSettingA, "123456.");
                          // The four channel-B lists of mode 1 are written as one field at offset
                          // 91, in the order sample average, point, frequency, output mode:
                          // "3321".
                          e.setIndex(C::cboSampleAvgB_F, 3);
                          e.setIndex(C::cboDotAdjB_F, 3);
                          e.setIndex(C::cboMaxFreqB_F, 2);
                          e.setIndex(C::cboOutputModeB_F, 1);
                          e.setCells(V::lblMagnificationB_F, "099999.");
                          e.setCells(V::lblCounterSettingB_F, "123456.");
                          e.setCells(V::lblHoldCounterB_F, "000001.");
                      },
                      {{21, "0"},
                       {29, "1234.56"},
                       {36, "9999.99"},
                       {51, "1"},
                       {91, "3321"},
                       {95, "99.999"},
                       {101, "123.456"},
                       {108, "0000.01"}}};
    QTest::newRow("mode 3, batch K-2") << EditedCase{3,
                                                     [](RecordingR1Editor& e) {
                                                         e.setIndex(C::cboOutputMode_C_Dual_0, 1);
                                                         e.setCells(V::lblCounterSetting_C_Dual_0, "0000120");
                                                         e.setCells(V::lblHoldCounter_C_Dual_0, "000001.");
                                                         // Output-mode entry 1 of stage 1 is written as 'A',
                                                         // and the field reads "73A" at offset 191. The
                                                         // loader maps that 'A' back to the second entry and
                                                         // to output mode 10.
                                                         e.setIndex(C::cboCountInputMode_C_Dual_1, 7);
                                                         e.setIndex(C::cboMaxFreq_C_Dual_1, 3);
                                                         e.setIndex(C::cboOutputMode_C_Dual_1, 1);
                                                         e.setCells(V::lblCounterSetting_C_Dual_1, "1000000");
                                                         e.setCells(V::lblHoldCounter_C_Dual_1, "000200.");
                                                     },
                                                     {{21, "1"},
                                                      {130, "1"},
                                                      {171, "11"},
                                                      {173, "0000012"},
                                                      {180, "0000.01"},
                                                      {191, "73A"},
                                                      {195, "0100000"},
                                                      {202, "0002.00"}}};
    QTest::newRow("mode 5, one-shot stages") << EditedCase{
        5,
        [](RecordingR1Editor& e) {
            e.setIndex(C::cboOutputMode_T_Dual_0, 1);
            // Each stage's output mode comes first at its offset, followed by its timer text, as
            // in "10000100". The cells 0001000 are written as 0000100.
            e.setCells(V::lblTimerSetting_T_Dual_0, "0001000");
            e.setCells(V::lblHoldTime_T_Dual_0, "000050.");
            e.setIndex(C::cboOutputMode_T_Dual_1, 1);
            e.setCells(V::lblTimerSetting_T_Dual_1, "0002000");
            e.setCells(V::lblHoldTime_T_Dual_1, "000060.");
        },
        {{21, "1"}, {130, "0"}, {131, "10000100"}, {139, "0000.50"}, {151, "10000200"}, {159, "0000.60"}}};
    QTest::newRow("mode 6, tachometer pair")
        << EditedCase{6,
                      [](RecordingR1Editor& e) {
                          e.setIndex(C::cboOutputModeA_Dual_F, 1);
                          e.setCells(V::lblCounterSettingA_Dual_F, "0000050");
                          e.setIndex(C::cboSampleAvgB_Dual_F, 2);
                          e.setIndex(C::cboMaxFreqB_Dual_F, 3);
                          e.setIndex(C::cboOutputModeB_Dual_F, 1);
                          e.setCells(V::lblCounterSettingB_Dual_F, "0000070");
                          // Mode 6's channel-B lists and counter share one field from offset 231:
                          // sample average 2, frequency 3, output 1, then "0000007" for the cells
                          // 0000070.
                          e.setCells(V::lblHoldCounterB_Dual_F, "000305.");
                      },
                      {{21, "1"}, {130, "2"}, {221, "10000005"}, {231, "2310000007"}, {241, "0003.05"}}};
}

void TestImage::editedImages() {
    QFETCH(EditedCase, c);
    TestEnv env;
    RecordingR1Editor editor;
    selectMode(editor, c.mode);
    c.edit(editor);
    // The edited image must equal the all-'0' image with the header and exactly these fields
    // written. Any other field left at its default must also stay '0' in the built image.
    QCOMPARE(BuildFileImage_R1(editor), 0);
    QCOMPARE(builtImage(), expectedImage(c.fields));
}

void TestImage::builderFailures() {
    TestEnv env;
    RecordingR1Editor editor;
    // The error code is cleared first, so the 7 read below can only come from this build.
    commState().LastErrorCode = 0;

    // A validation code is returned unchanged and stays the last error; the section is not written.
    editor.setIndex(C::cboOutputModeB, 3);
    editor.setCells(V::lblHoldCounterB, "000000.");
    editor.setCells(V::lblHoldTimeA, "123456."); // timer A is written before channel B fails
    editor.setIndex(C::cboOutputModeA, 1);
    // Output mode 3 with a zero hold counter is refused with code 7. The code is returned and kept
    // as the last error.
    QCOMPARE(BuildFileImage_R1(editor), 7);
    const QByteArray failed = builtImage();
    QCOMPARE(commState().LastErrorCode, 7);
    // Timer A's hold time is already written at offset 36, while channel B's 25 bytes from offset
    // 52 stay '0' because its section was refused.
    QCOMPARE(failed.mid(36, 7), QByteArray("1234.56"));
    QCOMPARE(failed.mid(52, 25), QByteArray(25, '0'));

    // A caption that is not one character cannot be stored.
    editor.setCells(V::lblHoldCounterB, "000100.");
    QCOMPARE(BuildFileImage_R1(editor), 0);
    // An empty caption and a two-character caption in cell 2 both make the build fail with 15,
    // once the otherwise valid settings had built with 0.
    editor.groups[static_cast<int>(V::lblHoldCounterB)].setCaption(2, QString());
    QCOMPARE(BuildFileImage_R1(editor), 15);
    editor.groups[static_cast<int>(V::lblHoldCounterB)].setCaption(2, QStringLiteral("10"));
    QCOMPARE(BuildFileImage_R1(editor), 15);
}

void TestImage::roundTrip_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("edited");
    // There are fourteen rows: each mode once with its defaults and once with every section
    // edited.
    for (int mode = 0; mode <= 6; ++mode) {
        QTest::addRow("mode %d defaults", mode) << mode << false;
        QTest::addRow("mode %d edited", mode) << mode << true;
    }
}

namespace {

// Non-default settings in every list and group of the mode's sections (valid values only).
void editEverything(RecordingR1Editor& e, int mode) {
    shared().KeyProtection = 1;
    // Taking mode % 2 sets power saving and the input method to 1 in odd modes and 0 in even ones,
    // so both values go through the file.
    r1().PowerSaving_R1 = mode % 2;
    e.setIndex(C::cboSGWidth_All, 1);
    e.setIndex(C::cboInputMethod_All, mode % 2);
    const std::map<int, std::function<void()>> edits{
        {0,
         [&] {
             e.setIndex(C::cboCountModeA, 3);
             e.setIndex(C::cboOutputModeA, 6);
             e.setCells(V::lblTimerSettingA, "0012340");
             e.setIndex(C::cboDotAdjB, 3);
             e.setIndex(C::cboOutputModeB, 13);
             e.setCells(V::lblCounterSettingB, "500000.");
             e.setCells(V::lblMagnificationB, "050500.");
         }},
        {1,
         [&] {
             e.setIndex(C::cboCountDirectionA, 1);
             e.setIndex(C::cboDotAdjB_F, 1);
             e.setIndex(C::cboSampleAvgB_F, 2);
             e.setCells(V::lblCounterSettingB_F, "000009.");
             e.setCells(V::lblHoldCounterB_F, "123456.");
         }},
        {2, [&] { e.setIndex(C::cboOutputMode_C_Dual_1, 11); }},
        {3, [&] { e.setIndex(C::cboOutputMode_C_Dual_1, 3); }},
        {4, [&] { e.setIndex(C::cboCountInputMode_C_Dual_1, 6); }},
        {5,
         [&] {
             e.setIndex(C::cboOutputMode_T_Dual_1, 1);
             e.setCells(V::lblTimerSetting_T_Dual_1, "9999990");
             e.setCells(V::lblTimerSetting_T_Dual_0, "0000010");
         }},
        {6,
         [&] {
             e.setIndex(C::cboMaxFreqB_Dual_F, 2);
             e.setCells(V::lblHoldCounterB_Dual_F, "000100.");
         }},
    };
    // `at` picks the edits for the mode. Modes 2 to 4 share the counter-pair stage-0 edit added
    // below.
    edits.at(mode)();
    if (mode >= 2 && mode <= 4) {
        e.setIndex(C::cboOutputMode_C_Dual_0, 1);
        e.setCells(V::lblCounterSetting_C_Dual_0, "0777770");
    }
}

} // namespace

void TestImage::roundTrip() {
    QFETCH(int, mode);
    QFETCH(bool, edited);
    FilesEnv files;
    RecordingR1Editor editor;
    selectMode(editor, mode);
    if (edited)
        editEverything(editor, mode);
    QCOMPARE(BuildFileImage_R1(editor), 0);
    const QByteArray first = builtImage();

    const QString path = files.programFile(QStringLiteral("round.kmf"));
    // Saving must return 0 and write exactly the built bytes.
    QCOMPARE(SaveFileToPath(path, settingsFiles().FileImage), 0);
    QCOMPARE(FilesEnv::readFile(path), first);
    // The shared image is overwritten with 'x' so that a successful ReadFileFromPath must have
    // refilled it from the file.
    settingsFiles().FileImage.fill('x');
    QCOMPARE(ReadFileFromPath(path), 0);

    // A new editor starts from its start-up values, so everything in the rebuilt image must come
    // from the file.
    RecordingR1Editor fresh; // start-up state
    QCOMPARE(LoadFileImage_R1(settingsFiles().FileImage, 18, fresh), 0);
    QCOMPARE(R1FunctionMode(r1()), mode);
    QCOMPARE(BuildFileImage_R1(fresh), 0);
    // Loading and rebuilding must give back the first image byte for byte, including the function
    // mode.
    QCOMPARE(builtImage(), first);
}

// Bytes written into a default image of a mode, and what the loader makes of them.
struct DecodeCase {
    int mode;
    std::map<int, QByteArray> bytes;
    std::function<void(const RecordingR1Editor&)> check;
};
Q_DECLARE_METATYPE(DecodeCase)

void TestImage::loaderDecoding_data() {
    QTest::addColumn<DecodeCase>("c");
    // A flag byte that is not a digit reads as 0 and is accepted, not refused.
    QTest::newRow("flag X reads as 0") << DecodeCase{0, {{8, "X"}, {9, "X"}}, [](const RecordingR1Editor&) {
                                                         QCOMPARE(shared().KeyProtection, 0);
                                                         QCOMPARE(r1().PowerSaving_R1, 0);
                                                     }};
    // Offsets 8 and 9 hold key protection and power saving. "11" sets both.
    QTest::newRow("flags 1") << DecodeCase{0, {{8, "11"}}, [](const RecordingR1Editor& e) {
                                               QCOMPARE(shared().KeyProtection, 1);
                                               QCOMPARE(r1().PowerSaving_R1, 1);
                                               // Each flag is set opposite and toggled once, so the menu and
                                               // toolbar follow.
                                               QVERIFY(e.calls.contains("kp:1"));
                                               QVERIFY(e.calls.contains("ps:1"));
                                           }};
    // Hexadecimal letters are accepted in lower case: 'a' at offset 55 selects entry 10 of channel
    // B's output mode.
    QTest::newRow("hexadecimal a reads as 10") << DecodeCase{
        0, {{55, "a"}}, [](const RecordingR1Editor& e) { QCOMPARE(e.indexes.at(C::cboOutputModeB), 10); }};
    QTest::newRow("batch K-2 (A) is the second entry")
        << DecodeCase{3, {{193, "A"}}, [](const RecordingR1Editor& e) {
                          QCOMPARE(e.indexes.at(C::cboOutputMode_C_Dual_1), 1);
                          QCOMPARE(r1().OutputMode_DC2_R1, 10);
                      }};
    // A '0' leaves the list on its first entry without selecting it, so no "=0" call is recorded,
    // and the stored output mode stays 4.
    QTest::newRow("batch 0 leaves the first entry")
        << DecodeCase{3, {{193, "0"}}, [](const RecordingR1Editor& e) {
                          QCOMPARE(e.indexes.at(C::cboOutputMode_C_Dual_1), 0);
                          QCOMPARE(r1().OutputMode_DC2_R1, 4);
                          QVERIFY(!e.calls.contains("cboOutputMode_C_Dual_1=0"));
                      }};
    // These three mode-6 lists are decimal, so each 'A' reads as 0 and selects the first entry
    // instead of being refused.
    QTest::newRow("tachometer pair B lists read A as 0")
        << DecodeCase{6, {{231, "AAA"}}, [](const RecordingR1Editor& e) {
                          QCOMPARE(e.indexes.at(C::cboSampleAvgB_Dual_F), 0);
                          QCOMPARE(e.indexes.at(C::cboMaxFreqB_Dual_F), 0);
                          QCOMPARE(e.indexes.at(C::cboOutputModeB_Dual_F), 0);
                      }};
    QTest::newRow("common inputs 1") << DecodeCase{5, {{251, "11"}}, [](const RecordingR1Editor& e) {
                                                       QCOMPARE(e.indexes.at(C::cboSGWidth_All), 1);
                                                       QCOMPARE(e.indexes.at(C::cboInputMethod_All), 1);
                                                   }};
    // The file's point position becomes a layout. With point 3 or point 1, the digits 123456 fill
    // cells 0 to 5 and the point goes into cell 6.
    QTest::newRow("counter point 3 puts the point into cell 6")
        << DecodeCase{0, {{53, "3"}, {63, "123.456"}}, [](const RecordingR1Editor& e) {
                          QCOMPARE(e.cells(V::lblCounterSettingB), QStringLiteral("123456."));
                      }};
    QTest::newRow("counter point 1") << DecodeCase{
        0, {{53, "1"}, {63, "12345.6"}}, [](const RecordingR1Editor& e) {
            QCOMPARE(e.cells(V::lblCounterSettingB), QStringLiteral("123456."));
        }};
    // The prescale text "99.999" gives the cells 99999 and the point, with cell 0 forced to '0'.
    QTest::newRow("prescale sets cell 0 to 0")
        << DecodeCase{0, {{57, "99.999"}}, [](const RecordingR1Editor& e) {
                          QCOMPARE(e.cells(V::lblMagnificationB), QStringLiteral("099999."));
                      }};
    QTest::newRow("timer range 2 reads the leading order")
        << DecodeCase{1, {{25, "2"}, {29, "0000120"}}, [](const RecordingR1Editor& e) {
                          QCOMPARE(e.cells(V::lblTimerSettingA), QStringLiteral("0001200"));
                      }};
    // A '0' where the point belongs, at offset 40, is accepted, and the seven cells read
    // "1234560".
    QTest::newRow("point cell may hold the greyed 0")
        << DecodeCase{0, {{36, "1234056"}}, [](const RecordingR1Editor& e) {
                          QCOMPARE(e.cells(V::lblHoldTimeA), QStringLiteral("1234560"));
                      }};
}

void TestImage::loaderDecoding() {
    QFETCH(DecodeCase, c);
    TestEnv env;
    QByteArray bytes = defaultImage(c.mode);
    for (const auto& [offset, text] : c.bytes)
        bytes.replace(offset, text.size(), text);
    RecordingR1Editor editor;
    QCOMPARE(LoadFileImage_R1(imageFrom(bytes), 18, editor), 0);
    c.check(editor);
}

void TestImage::loaderRefusals_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("text");
    // Each row writes one byte, or three for "timer range past the list", with a value outside
    // what its field allows, into an otherwise valid default image of the mode.
    QTest::newRow("key protection 2") << 0 << 8 << QByteArray("2");
    QTest::newRow("power saving 9") << 0 << 9 << QByteArray("9");
    QTest::newRow("function group 2") << 0 << 21 << QByteArray("2");
    QTest::newRow("channel-B kind 2") << 0 << 51 << QByteArray("2");
    QTest::newRow("dual kind 3") << 5 << 130 << QByteArray("3");
    QTest::newRow("counter-pair kind 3") << 2 << 171 << QByteArray("3");
    QTest::newRow("timer range past the list") << 0 << 25 << QByteArray("4");
    QTest::newRow("counter output mode E") << 0 << 55 << QByteArray("E");
    QTest::newRow("mode 4 offers one speed") << 4 << 192 << QByteArray("1");
    QTest::newRow("tachometer relay A is hexadecimal") << 6 << 221 << QByteArray("A");
    QTest::newRow("common input is hexadecimal") << 0 << 252 << QByteArray("A");
    QTest::newRow("digit cell A") << 0 << 30 << QByteArray("A");
    QTest::newRow("point cell x") << 0 << 33 << QByteArray("x");
    QTest::newRow("point cell 5") << 5 << 132 << QByteArray("5");
    QTest::newRow("prescale digit blank") << 1 << 95 << QByteArray(" ");
    // The byte 0xFF at offset 247 of a mode-6 image must be refused like any other byte out of
    // range.
    QTest::newRow("byte of a file past its end") << 6 << 247 << QByteArray("\xff");
}

void TestImage::loaderRefusals() {
    QFETCH(int, mode);
    QFETCH(int, offset);
    QFETCH(QByteArray, text);
    TestEnv env;
    QByteArray bytes = defaultImage(mode);
    bytes.replace(offset, text.size(), text);
    RecordingR1Editor editor;
    // Calls recorded while the editor was constructed are dropped, so an empty list means the
    // loader made no call at all.
    editor.calls.clear();
    const R1Settings before = r1();

    // A refused image makes the loader return 21, the value passed in, and no call is recorded.
    QCOMPARE(LoadFileImage_R1(imageFrom(bytes), 21, editor), 21);
    // Nothing of a refused image reaches the editor.
    QCOMPARE(editor.calls, QStringList());
    QCOMPARE(R1FunctionMode(r1()), R1FunctionMode(before));
    // Key protection keeps its value of 0, even when the refused byte lies after the flags.
    QCOMPARE(shared().KeyProtection, 0);
}

void TestImage::loaderOrder() {
    // Flags first, then the editor is shown, timer A, the mode command, channel B, common inputs.
    TestEnv env;
    RecordingR1Editor editor;
    QCOMPARE(LoadFileImage_R1(imageFrom(defaultImage(0)), 18, editor), 0);
    const QStringList& calls = editor.calls;
    // indexOf gives -1 for a call never made, so a check that a call came after "show" also fails
    // when that call is missing.
    auto at = [&calls](const QString& call) { return calls.indexOf(call); };
    QCOMPARE(calls.mid(0, 3), (QStringList{"kp:0", "ps:0", "show"}));
    QVERIFY(at("cboCountModeA=0") > at("show"));
    QVERIFY(at("mode:0") > at("cboOutputModeA=0"));
    QVERIFY(at("cboCountInputModeB=0") > at("mode:0"));
    // The common input method is the last call the loader makes on the editor.
    QCOMPARE(calls.last(), QStringLiteral("cboInputMethod_All=0"));
    // Drop-downs before the captions they lay out.
    QVERIFY(at("caption:2[6]=0") > at("cboDotAdjB=0"));
}

// The tests run with a core application and no GUI, so nothing needs a display.
QTEST_GUILESS_MAIN(TestImage)
#include "tst_files_image.moc"
