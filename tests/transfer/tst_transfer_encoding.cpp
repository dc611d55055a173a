// Value encodings, the write rule, the R1 compilers, the mode-summary merge and the names of the
// compare messages, without a device.
#include "TransferFixture.h"

#include "link/CompareMessages.h"
#include "link/General_Function.h"
#include "model/Declare_R1.h"
#include "resources/StringTable.h"
#include "transfer/Compilier_R1.h"
#include "transfer/Download_R1.h"
#include "transfer/RegisterImage.h"

#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// The bytes of an image from `first`, as hexadecimal pairs ("--" for an unflagged byte).
QString bytesAt(const RegisterImage& image, int first, int count) {
    // Prints `count` bytes from `first` as two upper-case hex digits each, or "--" where the byte
    // is not flagged. For example, flagged 0x0D followed by an unflagged byte gives "0D --".
    QStringList out;
    for (int a = first; a < first + count; ++a)
        out << (image.flag(a) ? QStringLiteral("%1").arg(image.byte(a), 2, 16, QLatin1Char('0')).toUpper()
                              : QStringLiteral("--"));
    return out.join(QLatin1Char(' '));
}

// The flagged addresses of an image between first and last.
QList<int> flagged(const RegisterImage& image, int first, int last) {
    // Both ends are inclusive.
    QList<int> out;
    for (int a = first; a <= last; ++a)
        if (image.flag(a))
            out << a;
    return out;
}

// Both ends are inclusive: range(0x464, 0x465) gives two addresses.
QList<int> range(int first, int last) {
    QList<int> out;
    for (int a = first; a <= last; ++a)
        out << a;
    return out;
}

} // namespace

class TestTransferEncoding : public QObject {
    Q_OBJECT
private slots:
    // init and cleanup reset the program's global state around every test function, so r1(),
    // r1Images() and commState() start from their defaults.
    void init() { resetProgramState(); }
    void cleanup() { resetProgramState(); }

    void formatValueDigits_data();
    void formatValueDigits();
    void counterNormalisation_data();
    void counterNormalisation();
    void bcdPacking();
    void valueTextOfAGroup();
    void writeRule();

    void timerRangeCodes_data();
    void timerRangeCodes();
    void timerSetValueLayouts_data();
    void timerSetValueLayouts();
    void counterSetValuePairByInputMode_data();
    void counterSetValuePairByInputMode();
    void channelBImages();
    void dualImages();
    void compileFailsOnACellThatIsNoDigit_data();
    void compileFailsOnACellThatIsNoDigit();

    void modeSummaryMerge_data();
    void modeSummaryMerge();

    void compareNames_data();
    void compareNames();
    void compareMessageBox();
};

// The expected eight digits are four integer digits right-aligned, then the fraction padded on the
// right to `decimals` digits and then on the left to four. For example, "1.5" with 3 decimals
// becomes 0001 + 0500. Modes 0 and 7 right-align the whole text to eight digits. An empty result
// means the text is refused.
void TestTransferEncoding::formatValueDigits_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("digits");

    QTest::newRow("time 1234.56") << 1 << "1234.56" << 2 << "12340056";
    QTest::newRow("prescale 001.000") << 1 << "001.000" << 3 << "00010000";
    QTest::newRow("one fraction digit, 3 decimals") << 1 << "1.5" << 3 << "00010500";
    QTest::newRow("two fraction digits, 3 decimals") << 1 << "1.25" << 3 << "00010250";
    QTest::newRow("no point") << 1 << "12" << 2 << "00120000";
    QTest::newRow("ends in a point") << 1 << "12." << 2 << "00120000";
    QTest::newRow("one fraction digit, 2 decimals") << 1 << "0.5" << 2 << "00000050";
    QTest::newRow("surplus digit cut, not rounded") << 1 << "0.129" << 2 << "00000012";
    QTest::newRow("blanks around") << 1 << "  12.5 " << 2 << "00120050";
    QTest::newRow("empty integer part") << 1 << ".75" << 2 << "00000075";
    QTest::newRow("plain") << 0 << "123456" << 2 << "00123456";
    QTest::newRow("plain, leading zeros") << 7 << "000042" << 3 << "00000042";
    QTest::newRow("integer part too long") << 1 << "12345.6" << 2 << "";
    QTest::newRow("fixed point, no such decimals") << 1 << "1.5" << 4 << "";
}

// FormatValueDigits returns the empty string for a text it cannot place.
void TestTransferEncoding::formatValueDigits() {
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, digits);
    QCOMPARE(FormatValueDigits(static_cast<quint8>(mode), text, static_cast<qint16>(decimals)), digits);
}

// The fraction is cut or padded to `decimals` digits and the whole value right-aligned to six:
// "123" with 1 decimal becomes 001230. SplitLayout inserts "00" after the first four digits, so
// 012345 becomes 0123 00 45. An empty six-digit text splits to empty.
void TestTransferEncoding::counterNormalisation_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("six");
    QTest::addColumn<QString>("split");

    QTest::newRow("3 decimals") << "12.345" << 3 << "012345"
                                << "01230045";
    QTest::newRow("1 decimal, no point in the text") << "123" << 1 << "001230"
                                                     << "00120030";
    QTest::newRow("2 decimals") << "0012.34" << 2 << "001234"
                                << "00120034";
    QTest::newRow("fraction padded") << "1.5" << 2 << "000150"
                                     << "00010050";
    QTest::newRow("no decimals") << "999999" << 0 << "999999"
                                 << "99990099";
    QTest::newRow("decimals 4 do not exist") << "1.5" << 4 << ""
                                             << "";
}

void TestTransferEncoding::counterNormalisation() {
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, six);
    QFETCH(QString, split);
    QCOMPARE(NormaliseCounterValue(text, decimals), six);
    QCOMPARE(SplitLayout(six), split);
}

// The eight digits go in as four bytes, lowest pair first: "12340056" puts 56 at 0x102, 00 at
// 0x103, 34 at 0x104 and 12 at 0x105.
void TestTransferEncoding::bcdPacking() {
    RegisterImage image(0x100, 0x107, 255, false);
    QVERIFY(PackBcd(image, 0x102, QStringLiteral("12340056")));
    QCOMPARE(bytesAt(image, 0x100, 8), QStringLiteral("-- -- 56 00 34 12 -- --"));

    // A pair that is no hexadecimal number stores nothing at all.
    image.reset();
    // Refused cases: the pair " 0" holds a blank, "-0" holds a sign, and seven digits leave an odd
    // pair.
    QVERIFY(!PackBcd(image, 0x100, QStringLiteral("1234 056")));
    QVERIFY(!PackBcd(image, 0x100, QStringLiteral("-0000001")));
    QVERIFY(!PackBcd(image, 0x100, QStringLiteral("1234005")));
    // Even the pairs packed before a bad pair are left unflagged, so a refused pack leaves the
    // image as reset.
    QCOMPARE(flagged(image, 0x100, 0x107), QList<int>{});
}

// Cells 0 to 5 hold 1 to 6 and cell 6 a point. The point goes in before the last `decimals`
// digits: 0 gives 123456, 2 gives 1234.56 and 3 gives 123.456.
void TestTransferEncoding::valueTextOfAGroup() {
    DigitLabelGroup g;
    for (int cell = 0; cell < 6; ++cell)
        g.setCaption(cell, QString::number(cell + 1));
    g.setCaption(6, QStringLiteral("."));
    QCOMPARE(CompileValueText(g, 0), QStringLiteral("123456"));
    QCOMPARE(CompileValueText(g, 2), QStringLiteral("1234.56"));
    QCOMPARE(CompileValueText(g, 3), QStringLiteral("123.456"));
    // A cell holding a blank, a sign, two characters or nothing makes the whole text refused. Each
    // case is tried on its own copy of `g`.
    for (const QString& bad : {QStringLiteral(" "), QStringLiteral("-"), QStringLiteral("12"), QString()}) {
        DigitLabelGroup spoilt = g;
        spoilt.setCaption(3, bad);
        QVERIFY2(!CompileValueText(spoilt, 2), qPrintable(bad));
    }
}

// Words are written at even addresses as "W<address>=<high><low>". The port is opened first
// because WriteImageRange sends on the open line.
void TestTransferEncoding::writeRule() {
    TransferEnv t;
    RegisterImage image(0x45A, 0x49B, 255, false);
    image.assign(0x45A, 0x12); // even, alone: written with its high byte as reset (255)
    image.assign(0x45D, 0x34); // odd flag only: the word is not written
    image.assign(0x460, 0x56);
    image.assign(0x461, 0x78);
    image.assign(0x49A, 0x01); // the last word of the block
    QCOMPARE(OpenCommPort(), qint16(0));
    QCOMPARE(WriteImageRange(image, 0x45A, 0x49B), qint16(0));
    QCOMPARE(t.line.wire(), (QStringList{"W45A=FF12", "W460=7856", "W49A=FF01"}));

    // The first failed word ends the writer; the words before it stay written.
    t.line.sent.clear();
    // The device answers one more request and then stops. W460 is the last frame sent, W49A never
    // goes out, and both the return value and LastErrorCode are 3.
    t.env.device.faults().stopAfter = static_cast<int>(t.env.device.log().size()) + 1;
    QCOMPARE(WriteImageRange(image, 0x45A, 0x49B), qint16(3));
    QCOMPARE(t.line.wire(), (QStringList{"W45A=FF12", "W460=7856"}));
    QCOMPARE(commState().LastErrorCode, 3);
}

// ---- Compilers ---------------------------------------------------------------------------------

void TestTransferEncoding::timerRangeCodes_data() {
    // The code written at 0x45A is 2·range + direction, and each code has its own set-value block.
    // Codes below 10 print the same in decimal and hex, so the base-10 expectation matches
    // bytesAt's hex.
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("setValue");
    QTest::addColumn<QList<int>>("zeros");

    QTest::newRow("code 0") << 0 << 0 << 0x45C << QList<int>{};
    QTest::newRow("code 1") << 0 << 1 << 0x460 << QList<int>{};
    QTest::newRow("code 2") << 1 << 0 << 0x466 << range(0x464, 0x465);
    QTest::newRow("code 3") << 1 << 1 << 0x46C << range(0x46A, 0x46B);
    QTest::newRow("code 4") << 2 << 0 << 0x474 << range(0x470, 0x473);
    QTest::newRow("code 5") << 2 << 1 << 0x47C << range(0x478, 0x47B);
    QTest::newRow("code 6") << 3 << 0 << 0x486 << range(0x480, 0x485);
    QTest::newRow("code 7") << 3 << 1 << 0x490 << range(0x48A, 0x48F);
}

// The fetched `range` shadows the helper, hence ::range. For code 4 (range 2, direction 0), the
// flags are 0x45A to 0x45B, zeros at 0x470 to 0x473, the set value at 0x474 to 0x477, and 0x494 to
// 0x499.
void TestTransferEncoding::timerRangeCodes() {
    QFETCH(int, range);
    QFETCH(int, direction);
    QFETCH(int, setValue);
    QFETCH(QList<int>, zeros);
    r1().TimeRange_A_R1 = static_cast<quint8>(range);
    r1().TimeDirection_A_R1 = static_cast<quint8>(direction);
    r1().OutputMode_A_R1 = 6;
    R1TestValues values;
    QVERIFY(CompileTimerA_R1(values));
    const RegisterImage& image = r1Images().TimerAImage_R1;
    QCOMPARE(bytesAt(image, 0x45A, 2),
             QStringLiteral("%1 00").arg(2 * range + direction, 2, 10, QLatin1Char('0')));
    // Only the code's own block and the zeros before it, then output time and output mode.
    QList<int> expected = {0x45A, 0x45B};
    expected << zeros << ::range(setValue, setValue + 3) << ::range(0x494, 0x499);
    QCOMPARE(flagged(image, 0x45A, 0x49B), expected);
    for (int a : zeros)
        QCOMPARE(image.byte(a), quint8(0));
    // OutputMode_A_R1 was set to 6, so 0x498 reads "06 00".
    QCOMPARE(bytesAt(image, 0x498, 2), QStringLiteral("06 00"));
}

void TestTransferEncoding::timerSetValueLayouts_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("bytes");

    QTest::newRow("range 0: 1234.56 fixed point") << 0 << 0x45C << "56 00 34 12";
    QTest::newRow("range 1: 123456 plain") << 1 << 0x466 << "56 34 12 00";
    QTest::newRow("range 3: 123456 plain") << 3 << 0x486 << "56 34 12 00";
}

// With range 0, "123456" is taken as 1234.56 and laid out as 12340056, packing to 56 00 34 12.
// Ranges 1 and 3 take it plain, as 00123456 → 56 34 12 00. The hold time "000150" is 1.50 →
// 00010050 → 50 00 01 00.
void TestTransferEncoding::timerSetValueLayouts() {
    QFETCH(int, range);
    QFETCH(int, address);
    QFETCH(QString, bytes);
    r1().TimeRange_A_R1 = static_cast<quint8>(range);
    R1TestValues values;
    values.set(R1Value::lblTimerSettingA, QStringLiteral("123456"));
    values.set(R1Value::lblHoldTimeA, QStringLiteral("000150"));
    QVERIFY(CompileTimerA_R1(values));
    const RegisterImage& image = r1Images().TimerAImage_R1;
    QCOMPARE(bytesAt(image, address, 4), bytes);
    QCOMPARE(bytesAt(image, 0x494, 4), QStringLiteral("50 00 01 00")); // 1.50 s
    QVERIFY(!image.flag(0x49A)); // the input signal width is written apart from the image
}

// Input modes 0, 1, 2 and 6 put the set value in the pair at 0x556; modes 3, 4, 5 and 7 put it at
// 0x55A. Mode 8 uses neither.
void TestTransferEncoding::counterSetValuePairByInputMode_data() {
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<int>("pair"); // 0: none
    for (int mode : {0, 1, 2, 6})
        QTest::addRow("input mode %d counts up", mode) << mode << 0x556;
    for (int mode : {3, 4, 5, 7})
        QTest::addRow("input mode %d counts down", mode) << mode << 0x55A;
    QTest::newRow("no such input mode") << 8 << 0;
}

// With 2 decimals, "001234" is 12.34. SplitLayout gives 00120034, which packs to 34 00 12 00. The
// flags always cover 0x54C to 0x54D, 0x550 to 0x555 and 0x55E to 0x565; 0x54E and 0x54F never
// appear. The input mode at 0x55E is below 10, so decimal and hex print alike.
void TestTransferEncoding::counterSetValuePairByInputMode() {
    QFETCH(int, inputMode);
    QFETCH(int, pair);
    R1Settings& s = r1();
    s.InputMode_B_R1 = static_cast<quint8>(inputMode);
    s.DecimalPoint_B_R1 = 2;
    R1TestValues values;
    values.set(R1Value::lblCounterSettingB, QStringLiteral("001234"));
    QVERIFY(CompileCounterB_R1(values));
    const RegisterImage& image = r1Images().CounterBImage_R1;
    QList<int> expected = range(0x54C, 0x54D) << range(0x550, 0x555);
    if (pair)
        expected << range(pair, pair + 3);
    expected << range(0x55E, 0x565);
    QCOMPARE(flagged(image, 0x54C, 0x565), expected);
    if (pair)
        QCOMPARE(bytesAt(image, pair, 4), QStringLiteral("34 00 12 00")); // 12.34
    QCOMPARE(bytesAt(image, 0x55E, 2), QStringLiteral("%1 00").arg(inputMode, 2, 10, QLatin1Char('0')));
}

// Channel-B counter with 3 decimals: "012345" is 12.345, laid out as 01230045, so 0x556 reads 45
// 00 23 01. Input mode 0 leaves the pair at 0x55A unflagged, 0x560 holds output mode 13 (0D), and
// the hold "000025" packs to 25 00 00 00.
void TestTransferEncoding::channelBImages() {
    R1Settings& s = r1();
    s.DecimalPoint_B_R1 = 3;
    s.CountingSpeed_B_R1 = 2;
    s.OutputMode_B_R1 = 13;
    s.DecimalPoint_BF_R1 = 1;
    s.CountingSpeed_BF_R1 = 3;
    s.OutputMode_BF_R1 = 1;
    s.Averaging_BF_R1 = 2;
    s.InputMode_DC2_R1 = 7;
    s.CountingSpeed_DC2_R1 = 1;
    s.OutputMode_DC2_R1 = 10;
    R1TestValues v;
    v.set(R1Value::lblCounterSettingB, QStringLiteral("012345"));
    v.set(R1Value::lblMagnificationB, QStringLiteral("012500"));
    v.set(R1Value::lblHoldCounterB, QStringLiteral("000025"));
    v.set(R1Value::lblCounterSettingB_F, QStringLiteral("012345"));
    v.set(R1Value::lblMagnificationB_F, QStringLiteral("099999"));
    v.set(R1Value::lblHoldCounterB_F, QStringLiteral("999999"));
    v.set(R1Value::lblCounterSetting_C_Dual_1, QStringLiteral("000777"));
    v.set(R1Value::lblHoldCounter_C_Dual_1, QStringLiteral("000100"));
    const R1Images& images = r1Images();

    QVERIFY(CompileCounterB_R1(v));
    QCOMPARE(bytesAt(images.CounterBImage_R1, 0x54C, 26),
             QStringLiteral("02 00 -- -- 00 05 12 00 03 00 45 00 23 01 -- -- -- -- 00 00 0D 00 25 00 00 00"));

    // The second counter of a pair: prescale 1 and point 0 whatever the channel-B counter shows.
    QVERIFY(CompileCounterPairSecond_R1(v));
    // Input mode 7 moves the set value to 0x55A: "000777" becomes 00070077 → 77 00 07 00. 0x55E
    // holds 07, 0x560 holds output mode 10 (0A), and the hold "000100" packs to 00 00 01 00.
    QCOMPARE(bytesAt(images.CounterBImage_R1, 0x54C, 26),
             QStringLiteral("01 00 -- -- 00 00 01 00 00 00 -- -- -- -- 77 00 07 00 07 00 0A 00 00 00 01 00"));

    // A tachometer writes zeros where a counter keeps its input and output modes.
    QVERIFY(CompileTachometerB_R1(v));
    QCOMPARE(bytesAt(images.TachoB2Image_R1, 0x54C, 22),
             QStringLiteral("03 00 -- -- 99 09 99 00 01 00 45 00 23 01 -- -- -- -- 00 00 00 00"));
    QCOMPARE(bytesAt(images.TachoB1Image_R1, 0x612, 4), QStringLiteral("01 00 02 00"));
    QCOMPARE(bytesAt(images.TachoB1Image_R1, 0x626, 4), QStringLiteral("99 00 99 99"));
    QCOMPARE(flagged(images.TachoB1Image_R1, 0x612, 0x629), range(0x612, 0x615) << range(0x626, 0x629));
    // The NPN/PNP input at 0x54E is never taken from an image.
    QVERIFY(!images.CounterBImage_R1.flag(0x54E) && !images.TachoB2Image_R1.flag(0x54E));
}

// In the 2-stage image, "123456" and "654321" are laid out with two decimals as 1234.56 and
// 6543.21, giving 56 00 34 12 and 21 00 43 65 from 0x632.
void TestTransferEncoding::dualImages() {
    R1Settings& s = r1();
    s.FuncGroup_R1 = 1;
    s.DualKind_R1 = 0;
    s.OutputMode_DT1_R1 = 1;
    s.DualCounterKind_R1 = 2;
    s.OutputMode_DC1_R1 = 1;
    s.OutputMode_DF1_R1 = 1;
    s.OutputMode_DF2_R1 = 1;
    s.Averaging_DF2_R1 = 3;
    s.CountingSpeed_DF2_R1 = 2;
    R1TestValues v;
    v.set(R1Value::lblTimerSetting_T_Dual_0, QStringLiteral("123456"));
    v.set(R1Value::lblTimerSetting_T_Dual_1, QStringLiteral("654321"));
    v.set(R1Value::lblHoldTime_T_Dual_0, QStringLiteral("000001"));
    v.set(R1Value::lblHoldTime_T_Dual_1, QStringLiteral("999999"));
    v.set(R1Value::lblCounterSetting_C_Dual_0, QStringLiteral("000042"));
    v.set(R1Value::lblHoldCounter_C_Dual_0, QStringLiteral("001234"));
    v.set(R1Value::lblCounterSettingA_Dual_F, QStringLiteral("100000"));
    v.set(R1Value::lblCounterSettingB_Dual_F, QStringLiteral("000999"));
    v.set(R1Value::lblHoldCounterB_Dual_F, QStringLiteral("000050"));
    const R1Images& images = r1Images();

    QVERIFY(CompileTwoStageTimer_R1(v));
    QCOMPARE(bytesAt(images.TwoStageImage_R1, 0x630, 22),
             QStringLiteral("00 00 56 00 34 12 21 00 43 65 01 00 00 00 01 00 00 00 99 00 99 99"));
    QVERIFY(CompileCounterPairFirst_R1(v));
    QCOMPARE(bytesAt(images.CounterPairImage_R1, 0x670, 12),
             QStringLiteral("02 00 42 00 00 00 34 00 12 00 01 00"));
    // The pair's tachometer A reads "100000" as plain digits, 00100000, so 0x692 holds 00 10.
    QVERIFY(CompileTachometerPairA_R1(v));
    QCOMPARE(bytesAt(images.TachoPairImage_R1, 0x690, 6), QStringLiteral("00 00 00 10 01 00"));
    QVERIFY(CompileTachometerPairB_R1(v));
    QCOMPARE(bytesAt(images.TachoB2Image_R1, 0x54C, 22),
             QStringLiteral("02 00 -- -- 00 00 01 00 00 00 99 00 09 00 -- -- -- -- 00 00 00 00"));
    QCOMPARE(bytesAt(images.TachoB1Image_R1, 0x612, 4), QStringLiteral("01 00 03 00"));
    QCOMPARE(bytesAt(images.TachoB1Image_R1, 0x626, 4), QStringLiteral("50 00 00 00"));
}

// Each row pairs a value group with the compiler that reads it. The index selects from the array
// in the test function below, in the order listed here.
void TestTransferEncoding::compileFailsOnACellThatIsNoDigit_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("compiler");
    using V = R1Value;
    // Compilers: 0 timer A, 1 counter B, 2 tachometer B, 3 2-stage, 4 pair first, 5 pair second,
    // 6 tachometer A of the pair, 7 tachometer B of the pair.
    const std::pair<V, int> rows[] = {
        {V::lblTimerSettingA, 0},
        {V::lblHoldTimeA, 0},
        {V::lblCounterSettingB, 1},
        {V::lblMagnificationB, 1},
        {V::lblHoldCounterB, 1},
        {V::lblCounterSettingB_F, 2},
        {V::lblMagnificationB_F, 2},
        {V::lblHoldCounterB_F, 2},
        {V::lblTimerSetting_T_Dual_0, 3},
        {V::lblHoldTime_T_Dual_1, 3},
        {V::lblCounterSetting_C_Dual_0, 4},
        {V::lblHoldCounter_C_Dual_0, 4},
        {V::lblCounterSetting_C_Dual_1, 5},
        {V::lblHoldCounter_C_Dual_1, 5},
        {V::lblCounterSettingA_Dual_F, 6},
        {V::lblCounterSettingB_Dual_F, 7},
        {V::lblHoldCounterB_Dual_F, 7},
    };
    for (const auto& [value, compiler] : rows)
        QTest::addRow("group %d, compiler %d", int(value), compiler) << int(value) << compiler;
}

// The default values must compile first, so the later failure comes only from the blank put into
// cell 2 of the one group.
void TestTransferEncoding::compileFailsOnACellThatIsNoDigit() {
    QFETCH(int, value);
    QFETCH(int, compiler);
    using Compile = bool (*)(const R1ValueSource&);
    const Compile compilers[] = {&CompileTimerA_R1,           &CompileCounterB_R1,
                                 &CompileTachometerB_R1,      &CompileTwoStageTimer_R1,
                                 &CompileCounterPairFirst_R1, &CompileCounterPairSecond_R1,
                                 &CompileTachometerPairA_R1,  &CompileTachometerPairB_R1};
    R1TestValues v;
    QVERIFY(compilers[compiler](v));
    // A blank in a cell is no digit; read as a number it would send a value nobody chose.
    v.group(static_cast<R1Value>(value)).setCaption(2, QStringLiteral(" "));
    QVERIFY(!compilers[compiler](v));
}

// ---- Mode summary ------------------------------------------------------------------------------

void TestTransferEncoding::modeSummaryMerge_data() {
    QTest::addColumn<QString>("settings"); // name=value pairs of R1 settings bytes
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("before"); // six bytes as the device held them
    QTest::addColumn<QString>("after");  // "" : the merge refuses

    const QString held = QStringLiteral("AB CD EF 98 76 54");
    // TimeRange 3 and TimeDirection 1 give code 2·3 + 1 = 7 in the high half of b0. Output mode 7
    // lands in b1, and b2 to b5 stay as held.
    QTest::newRow("A only: b0 and b1")
        << "TimeRange=3 TimeDirection=1 OutputMode_A=7" << 1 << held << "70 07 EF 98 76 54";
    QTest::newRow("B counter: b2 to b4, b5 kept")
        << "InputMode_B=5 CountingSpeed_B=2 OutputMode_B=13 DecimalPoint_B=3 InputMethod=1" << 2 << held
        << "AB CD 50 2D 31 54";
    QTest::newRow("B tachometer: kept nibbles stay") << "ChannelBKind=1 CountingSpeed_BF=3 DecimalPoint_BF=2 "
                                                        "Averaging_BF=1 OutputMode_BF=1"
                                                     << 2 << held << "AB CD E1 38 26 11";
    // b1 = 0x12: input signal width 1 in the high half and output mode 2 in the low half. A full
    // merge zeroes b2 to b4 and still keeps b5.
    QTest::newRow("all, counter") << "TimeRange=1 InputSignalWidth=1 OutputMode_A=2" << 0 << held
                                  << "20 12 00 00 00 54";
    QTest::newRow("range outside 0 to 3 counts as 0")
        << "TimeRange=5 TimeDirection=1" << 1 << held << "00 00 EF 98 76 54";
    QTest::newRow("2-stage timer")
        << "FuncGroup=1 DualKind=0 InputSignalWidth=1 OutputMode_DT1=1 OutputMode_DT2=0" << 0 << held
        << "01 11 EF 98 76 54";
    QTest::newRow("total counter pair: b5 kept")
        << "FuncGroup=1 DualKind=1 DualCounterKind=0 InputMode_DC2=6 CountingSpeed_DC2=2 OutputMode_DC2=9 "
           "OutputMode_DC1=1 InputMethod=1"
        << 0 << held << "11 CD 60 29 11 54";
    QTest::newRow("batch counter pair: output 12 is batch code 2")
        << "FuncGroup=1 DualKind=1 DualCounterKind=1 InputMode_DC2=1 CountingSpeed_DC2=3 OutputMode_DC2=12"
        << 0 << held << "11 CD 11 38 00 52";
    QTest::newRow("two counters")
        << "FuncGroup=1 DualKind=1 DualCounterKind=2 CountingSpeed_DC2=3 OutputMode_DC2=4" << 0 << held
        << "11 CD 02 94 00 54";
    QTest::newRow("tachometer pair")
        << "FuncGroup=1 DualKind=2 OutputMode_DF1=1 OutputMode_DF2=1 CountingSpeed_DF2=2 Averaging_DF2=3" << 0
        << held << "21 C3 EF 28 76 34";
    // These two rows must make the merge return false; the bytes are then not checked.
    QTest::newRow("dual kind 3 has no layout") << "FuncGroup=1 DualKind=3" << 0 << held << "";
    QTest::newRow("function group 2 has no layout") << "FuncGroup=2" << 0 << held << "";
}

// The settings text is applied through this table of member pointers, and a name not in it fails
// the test and prints the name. Values are parsed as decimal; the held bytes are parsed as hex.
void TestTransferEncoding::modeSummaryMerge() {
    QFETCH(QString, settings);
    QFETCH(int, part);
    QFETCH(QString, before);
    QFETCH(QString, after);
    R1Settings s;
    const QHash<QString, quint8*> fields{
        {"FuncGroup", &s.FuncGroup_R1},
        {"ChannelBKind", &s.ChannelBKind_R1},
        {"DualKind", &s.DualKind_R1},
        {"DualCounterKind", &s.DualCounterKind_R1},
        {"InputSignalWidth", &s.InputSignalWidth_R1},
        {"InputMethod", &s.InputMethod_R1},
        {"TimeRange", &s.TimeRange_A_R1},
        {"TimeDirection", &s.TimeDirection_A_R1},
        {"OutputMode_A", &s.OutputMode_A_R1},
        {"InputMode_B", &s.InputMode_B_R1},
        {"DecimalPoint_B", &s.DecimalPoint_B_R1},
        {"CountingSpeed_B", &s.CountingSpeed_B_R1},
        {"OutputMode_B", &s.OutputMode_B_R1},
        {"Averaging_BF", &s.Averaging_BF_R1},
        {"DecimalPoint_BF", &s.DecimalPoint_BF_R1},
        {"CountingSpeed_BF", &s.CountingSpeed_BF_R1},
        {"OutputMode_BF", &s.OutputMode_BF_R1},
        {"OutputMode_DT1", &s.OutputMode_DT1_R1},
        {"OutputMode_DT2", &s.OutputMode_DT2_R1},
        {"OutputMode_DC1", &s.OutputMode_DC1_R1},
        {"InputMode_DC2", &s.InputMode_DC2_R1},
        {"CountingSpeed_DC2", &s.CountingSpeed_DC2_R1},
        {"OutputMode_DC2", &s.OutputMode_DC2_R1},
        {"OutputMode_DF1", &s.OutputMode_DF1_R1},
        {"Averaging_DF2", &s.Averaging_DF2_R1},
        {"CountingSpeed_DF2", &s.CountingSpeed_DF2_R1},
        {"OutputMode_DF2", &s.OutputMode_DF2_R1},
    };
    for (const QString& pair : settings.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList kv = pair.split(QLatin1Char('='));
        QVERIFY2(fields.contains(kv[0]), qPrintable(kv[0]));
        *fields[kv[0]] = static_cast<quint8>(kv[1].toInt());
    }
    ModeSummary bytes{};
    const QStringList held = before.split(QLatin1Char(' '));
    for (int i = 0; i < 6; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<quint8>(held[i].toInt(nullptr, 16));
    // The merge changes `bytes` in place; the result is printed back as upper-case hex to compare
    // with `after`.
    const bool merged = MergeModeSummary_R1(bytes, s, static_cast<qint16>(part));
    QCOMPARE(merged, !after.isEmpty());
    if (!merged)
        return;
    QStringList out;
    for (quint8 b : bytes)
        out << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    QCOMPARE(out.join(QLatin1Char(' ')), after);
}

// ---- Compare messages --------------------------------------------------------------------------

void TestTransferEncoding::compareNames_data() {
    // An address without a name reads "ADD:" plus upper-case hex, two blanks and "Unknow", with
    // that spelling. 0x698 is the first address past the R1 names, and a name may keep trailing
    // blanks, as for 0x404.
    QTest::addColumn<bool>("r1");
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("name");

    QTest::newRow("R1 time range and mode") << true << 0x45A << "Time Range/Time Mode";
    QTest::newRow("R1 0x45B has no name") << true << 0x45B << "ADD:45B  Unknow";
    QTest::newRow("R1 key protection has no name") << true << 0x4FE << "ADD:4FE  Unknow";
    QTest::newRow("R1 type, its blanks kept") << true << 0x404 << "Type :  ";
    QTest::newRow("R1 last set-value byte of timer A") << true << 0x493 << "Set Value";
    QTest::newRow("R1 counter set value, down pair") << true << 0x55D << "Set Value";
    QTest::newRow("R1 channel-B kind") << true << 0x610 << "Function Selection";
    QTest::newRow("R1 device ID") << true << 0x608 << "Device ID";
    QTest::newRow("R1 power saving") << true << 0x697 << "Power Saving";
    QTest::newRow("R1 just after the map") << true << 0x698 << "ADD:698  Unknow";
    QTest::newRow("R2/R3 set value of the counter") << false << 0x6AF << "Set Value";
    QTest::newRow("R2/R3 sign register has no name") << false << 0x6C6 << "ADD:6C6  Unknow";
    QTest::newRow("R2/R3 set value or cycle time") << false << 0x44A << "Set Value/Cycle Time";
    QTest::newRow("R2/R3 twin timer ranges") << false << 0x462 << "Time Range";
    QTest::newRow("R2/R3 key protection") << false << 0x43D << "Key Protection";
}

void TestTransferEncoding::compareNames() {
    QFETCH(bool, r1);
    QFETCH(int, address);
    QFETCH(QString, name);
    QCOMPARE(r1 ? CompareDifferenceName_R1(address) : CompareDifferenceName_R23(address), name);
}

// The R1 box reads "Program different :" plus the name, with an exclamation icon and an Ok button.
// After the language switch, the R2/R3 text begins with the table's string 291, so the expectation
// is built from LoadResString instead of being written out.
void TestTransferEncoding::compareMessageBox() {
    TestEnv env;
    ShowCompareDifference_R1(0x45A);
    setStringLanguage(kLangTraditionalChinese);
    ShowCompareDifference_R23(0x6C6);
    QCOMPARE(env.messages.shown.size(), 2);
    const ShownMessage& first = env.messages.shown[0];
    QCOMPARE(first.title, QStringLiteral("Compare"));
    QCOMPARE(first.text, QStringLiteral("Program different :Time Range/Time Mode"));
    QCOMPARE(first.icon, MsgIcon::Exclamation);
    QCOMPARE(first.buttons, MsgButtons::Ok);
    // The name follows the string table's language; the title and "ADD:" are the program's own.
    QCOMPARE(env.messages.shown[1].title, QStringLiteral("Compare"));
    QCOMPARE(env.messages.shown[1].text, LoadResString(291) + QStringLiteral("ADD:6C6  Unknow"));
}

// Runs the tests under QCoreApplication; no widget is shown.
QTEST_GUILESS_MAIN(TestTransferEncoding)
#include "tst_transfer_encoding.moc"
