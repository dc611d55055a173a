// The range checks of the R1 numeric settings: the value classes, the point rules and the five
// validators with the settings bytes that choose what they test.
#include "FilesFixture.h"

#include "files/Validate_R1.h"

#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

// Qt Test case for the R1 range checks. The `_data` slots feed rows to the slots of the same name.
class TestValidate : public QObject {
    Q_OBJECT
private slots:
    void checkSetValue_data();
    void checkSetValue();
    void valueText();
    void validators_data();
    void validators();
    void firstInvalidValueWins();
};

// Columns: the value class (decimal places), the narrow flag, the text, and the expected
// CheckSetValue result (0 accepted, 1 refused).
void TestValidate::checkSetValue_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("narrow");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");

    // Both bounds of every class, and one step outside them.
    QTest::newRow("0: lowest") << 0 << 0 << "000001" << 0;
    // The lowest value in classes 0 to 4 is one unit of the last place, so zero is refused there.
    QTest::newRow("0: below") << 0 << 0 << "000000" << 1;
    QTest::newRow("0: highest") << 0 << 0 << "999999" << 0;
    QTest::newRow("1: lowest") << 1 << 0 << "00000.1" << 0;
    QTest::newRow("1: below") << 1 << 0 << "00000.0" << 1;
    QTest::newRow("1: highest") << 1 << 0 << "99999.9" << 0;
    QTest::newRow("2: lowest") << 2 << 0 << "0000.01" << 0;
    QTest::newRow("2: below") << 2 << 0 << "0000.00" << 1;
    QTest::newRow("2: highest") << 2 << 0 << "9999.99" << 0;
    QTest::newRow("3 wide: highest") << 3 << 0 << "999.999" << 0;
    QTest::newRow("3 wide: below") << 3 << 0 << "000.000" << 1;
    QTest::newRow("3 narrow: highest") << 3 << 1 << "099.999" << 0;
    QTest::newRow("3 narrow: above") << 3 << 1 << "100.000" << 1;
    // Any nonzero narrow byte narrows class 3, not only 1. Narrow class 3 stays below 100.000.
    QTest::newRow("3 narrow: any nonzero flag") << 3 << 7 << "100.000" << 1;
    QTest::newRow("3 narrow: 001.000") << 3 << 1 << "001.000" << 0;
    QTest::newRow("4: lowest") << 4 << 0 << "00.0001" << 0;
    // Class 4 runs from 00.0001 and refuses 100.0000.
    QTest::newRow("4: above") << 4 << 0 << "100.0000" << 1;
    // Class 5 is the only one shown where zero passes; it tops out at 9999.99.
    QTest::newRow("5: zero allowed") << 5 << 0 << "0000.00" << 0;
    QTest::newRow("5: highest") << 5 << 0 << "9999.99" << 0;
    QTest::newRow("5: above") << 5 << 0 << "10000.00" << 1;
    // A class past 5 accepts nothing but zero.
    QTest::newRow("other class: only zero") << 6 << 0 << "0" << 0;
    QTest::newRow("other class: one") << 6 << 0 << "1" << 1;
    // Points and surplus fraction digits.
    QTest::newRow("trailing zero beyond decimals") << 2 << 0 << "12.340" << 0;
    QTest::newRow("digit beyond decimals") << 2 << 0 << "12.345" << 1;
    QTest::newRow("two points") << 0 << 0 << "1.2.3" << 1;
    QTest::newRow("point in a 0-decimal value") << 0 << 0 << "12.0" << 0;
    QTest::newRow("fraction in a 0-decimal value") << 0 << 0 << "12.5" << 1;
    QTest::newRow("no number at all") << 0 << 0 << "abc" << 1;
}

void TestValidate::checkSetValue() {
    QFETCH(int, decimals);
    QFETCH(int, narrow);
    QFETCH(QString, text);
    QFETCH(int, result);
    QCOMPARE(CheckSetValue(static_cast<quint8>(decimals), static_cast<quint8>(narrow), text), result);
}

void TestValidate::valueText() {
    // Captions "1" to "6" in cells 0 to 5 make each cell's place in the result visible.
    DigitLabelGroup g;
    for (int c = 0; c < 6; ++c)
        g.setCaption(c, QString::number(c + 1));
    g.setCaption(6, QStringLiteral("."));
    // The point cell is never read; the point goes before the last k digits.
    QCOMPARE(ValueText(g, 0), QStringLiteral("123456"));
    QCOMPARE(ValueText(g, 1), QStringLiteral("12345.6"));
    QCOMPARE(ValueText(g, 2), QStringLiteral("1234.56"));
    QCOMPARE(ValueText(g, 3), QStringLiteral("123.456"));
}

// One case: settings bytes, captions (cells 0..6) of some groups, the expected code.
struct ValidateCase {
    int section; // 0 timer A, 1 channel B, 2 two-stage timer, 3 counter pair, 4 tachometer pair
    // Each pair is a pointer to an R1Settings byte plus the value to store there before the
    // validator runs. Bytes not listed keep their start values.
    std::vector<std::pair<quint8 R1Settings::*, int>> bytes;
    // Each caption string is spread over cells 0 to 6 of the group named by its key.
    std::map<R1Value, QString> cells;
    // The expected validator result. The rows give 0 for all valid, 6 for a timer set value, 7 for
    // an output time, 8 for a counter set value, 9 for a prescale, 10 for a tachometer set value,
    // and 13 for stage 2 below stage 1.
    int code;
};
// The metatype declaration lets ValidateCase serve as a QTest column type.
Q_DECLARE_METATYPE(ValidateCase)

void TestValidate::validators_data() {
    using V = R1Value;
    using S = R1Settings;
    QTest::addColumn<ValidateCase>("c");
    auto row = [](const char* name, ValidateCase c) { QTest::newRow(name) << c; };

    // Timer A: the set value's class follows the time range; the output time only where used.
    row("A: defaults", {0, {}, {}, 0});
    // With default bytes the time range is 0, and "000000." reads as 0000.00, which code 6
    // refuses.
    row("A: range 0, 0000.00", {0, {}, {{V::lblTimerSettingA, "000000."}}, 6});
    row("A: range 1, 000000", {0, {{&S::TimeRange_A_R1, 1}}, {{V::lblTimerSettingA, "0000000"}}, 6});
    // With time range 1 the value is read as a whole number, so 999999 passes while 000000 fails.
    row("A: range 1, 999999", {0, {{&S::TimeRange_A_R1, 1}}, {{V::lblTimerSettingA, "9999990"}}, 0});
    row("A: output time 0 unused in mode 0", {0, {}, {{V::lblHoldTimeA, "000000."}}, 0});
    // Timer A's output time is checked in mode 1 but not in modes 0 or 5.
    row("A: output time 0 unused in mode 5",
        {0, {{&S::OutputMode_A_R1, 5}}, {{V::lblHoldTimeA, "000000."}}, 0});
    row("A: output time 0 used in mode 1",
        {0, {{&S::OutputMode_A_R1, 1}}, {{V::lblHoldTimeA, "000000."}}, 7});
    // Channel B counter: set value by its point position, output time by output mode, prescale.
    row("B: 999999 at position 3",
        {1, {{&S::DecimalPoint_B_R1, 3}}, {{V::lblCounterSettingB, "999999."}}, 0});
    row("B: 000000 at position 3",
        {1, {{&S::DecimalPoint_B_R1, 3}}, {{V::lblCounterSettingB, "000000."}}, 8});
    // Channel B's output time is checked in modes 3 and 13 but not in modes 2 or 6.
    row("B: output time unused in mode 2",
        {1, {{&S::OutputMode_B_R1, 2}}, {{V::lblHoldCounterB, "000000."}}, 0});
    row("B: output time used in mode 3",
        {1, {{&S::OutputMode_B_R1, 3}}, {{V::lblHoldCounterB, "000000."}}, 7});
    row("B: output time used in mode 13",
        {1, {{&S::OutputMode_B_R1, 13}}, {{V::lblHoldCounterB, "000000."}}, 7});
    row("B: output time unused in mode 6",
        {1, {{&S::OutputMode_B_R1, 6}}, {{V::lblHoldCounterB, "000000."}}, 0});
    // The prescale is refused at both 100.000 and 000.000.
    row("B: prescale 100.000", {1, {}, {{V::lblMagnificationB, "100000."}}, 9});
    row("B: prescale 000.000", {1, {}, {{V::lblMagnificationB, "000000."}}, 9});
    // Channel B tachometer: its own point position, startup time may be zero.
    row("BF: startup 0000.00", {1, {{&S::ChannelBKind_R1, 1}}, {{V::lblHoldCounterB_F, "000000."}}, 0});
    row("BF: set value 0", {1, {{&S::ChannelBKind_R1, 1}}, {{V::lblCounterSettingB_F, "0000000"}}, 10});
    row("BF: prescale 100.000", {1, {{&S::ChannelBKind_R1, 1}}, {{V::lblMagnificationB_F, "100000."}}, 9});
    // Two-stage timer: stage 2 may equal stage 1 but not be below it.
    row("DT: equal stages",
        {2, {}, {{V::lblTimerSetting_T_Dual_0, "0001000"}, {V::lblTimerSetting_T_Dual_1, "0001000"}}, 0});
    row("DT: stage 2 one below",
        {2, {}, {{V::lblTimerSetting_T_Dual_0, "0001000"}, {V::lblTimerSetting_T_Dual_1, "0000990"}}, 13});
    // A bad stage 1 is reported (6) before the stages are compared, so 13 never shows up here.
    row("DT: invalid stage 1 before the comparison",
        {2, {}, {{V::lblTimerSetting_T_Dual_0, "0000000"}, {V::lblTimerSetting_T_Dual_1, "0000000"}}, 6});
    row("DT: output time only in one-shot", {2, {}, {{V::lblHoldTime_T_Dual_1, "000000."}}, 0});
    // Stage 2's output time is checked only when OutputMode_DT2_R1 is 1.
    row("DT: stage 2 one-shot", {2, {{&S::OutputMode_DT2_R1, 1}}, {{V::lblHoldTime_T_Dual_1, "000000."}}, 7});
    // Counter pair.
    row("DC: first set value 0", {3, {}, {{V::lblCounterSetting_C_Dual_0, "0000000"}}, 8});
    row("DC: first output time in one-shot",
        {3, {{&S::OutputMode_DC1_R1, 1}}, {{V::lblHoldCounter_C_Dual_0, "000000."}}, 7});
    row("DC: second set value 0", {3, {}, {{V::lblCounterSetting_C_Dual_1, "0000000"}}, 8});
    // The second counter's output time is checked in mode 4 but not in mode 0.
    row("DC: second output time in mode 4 (K-1)",
        {3, {{&S::OutputMode_DC2_R1, 4}}, {{V::lblHoldCounter_C_Dual_1, "000000."}}, 7});
    row("DC: second output time unused in mode 0", {3, {}, {{V::lblHoldCounter_C_Dual_1, "000000."}}, 0});
    // Tachometer pair.
    row("DF: set value B 0", {4, {}, {{V::lblCounterSettingB_Dual_F, "0000000"}}, 10});
    row("DF: startup 0000.00", {4, {}, {{V::lblHoldCounterB_Dual_F, "000000."}}, 0});
    row("DF: startup 9999.99", {4, {}, {{V::lblHoldCounterB_Dual_F, "999999."}}, 0});
}

namespace {

// Maps a section index to its validator. std::array::at throws std::out_of_range for a section
// outside 0 to 4.
quint16 runSection(int section, const R1ValueSource& values) {
    using Validator = quint16 (*)(const R1ValueSource&);
    static const std::array<Validator, 5> validators{&ValidateTimerA_R1, &ValidateChannelB_R1,
                                                     &ValidateTwoStageTimer_R1, &ValidateCounterPair_R1,
                                                     &ValidateTachometerPair_R1};
    return validators.at(static_cast<std::size_t>(section))(values);
}

} // namespace

void TestValidate::validators() {
    QFETCH(ValidateCase, c);
    TestEnv env;
    RecordingR1Editor editor; // the editor's start-up values
    for (const auto& [byte, v] : c.bytes)
        r1().*byte = static_cast<quint8>(v);
    for (const auto& [which, cells] : c.cells)
        editor.setCells(which, cells);
    QCOMPARE(runSection(c.section, editor), c.code);
}

void TestValidate::firstInvalidValueWins() {
    // Set value, output time and prescale all invalid: only the set value is reported.
    TestEnv env;
    RecordingR1Editor editor;
    // Output mode 3 makes channel B's output time count, as the validator rows show.
    r1().OutputMode_B_R1 = 3;
    editor.setCells(R1Value::lblCounterSettingB, "0000000");
    editor.setCells(R1Value::lblHoldCounterB, "000000.");
    editor.setCells(R1Value::lblMagnificationB, "000000.");
    // Set value, output time and prescale are checked in that order. Fixing each one brings up the
    // next code: 8, then 7, then 9.
    QCOMPARE(ValidateChannelB_R1(editor), 8);
    editor.setCells(R1Value::lblCounterSettingB, "0000010");
    QCOMPARE(ValidateChannelB_R1(editor), 7);
    editor.setCells(R1Value::lblHoldCounterB, "000010.");
    QCOMPARE(ValidateChannelB_R1(editor), 9);
}

QTEST_GUILESS_MAIN(TestValidate)
#include "tst_files_validate.moc"
