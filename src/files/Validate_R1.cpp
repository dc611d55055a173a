/*
 * Range-checks the R1 numeric settings that are held as digit-group captions. Each validator reads
 * the settings bytes from r1() to decide which groups apply. It turns each group's digits into a
 * decimal text with ValueText and passes that text to CheckSetValue under a value class. The first
 * failing check returns its result code, and the checks after it are skipped. CheckSetValue looks
 * up the class in kClasses, compares the text's leading number with the class bounds, then limits
 * the fraction digits. The parameterless validators run the same checks on the loaded editor
 * through R1EditorValues.
 */
#include "files/Validate_R1.h"

#include "editor_r1/frmModeSetting_R1.h"
#include "model/Declare_R1.h"
#include "model/DigitLabelGroup.h"
#include "model/ResultCode.h"

#include <array>

namespace kelmora {

namespace {

using GroupMember = DigitLabelGroup frmModeSetting_R1::*;
// In the order of R1Value.
constexpr std::array<GroupMember, kR1ValueCount> kGroups{
    &frmModeSetting_R1::lblTimerSettingA,
    &frmModeSetting_R1::lblHoldTimeA,
    &frmModeSetting_R1::lblCounterSettingB,
    &frmModeSetting_R1::lblMagnificationB,
    &frmModeSetting_R1::lblHoldCounterB,
    &frmModeSetting_R1::lblCounterSettingB_F,
    &frmModeSetting_R1::lblMagnificationB_F,
    &frmModeSetting_R1::lblHoldCounterB_F,
    &frmModeSetting_R1::lblTimerSetting_T_Dual_0,
    &frmModeSetting_R1::lblHoldTime_T_Dual_0,
    &frmModeSetting_R1::lblTimerSetting_T_Dual_1,
    &frmModeSetting_R1::lblHoldTime_T_Dual_1,
    &frmModeSetting_R1::lblCounterSetting_C_Dual_0,
    &frmModeSetting_R1::lblHoldCounter_C_Dual_0,
    &frmModeSetting_R1::lblCounterSetting_C_Dual_1,
    &frmModeSetting_R1::lblHoldCounter_C_Dual_1,
    &frmModeSetting_R1::lblCounterSettingA_Dual_F,
    &frmModeSetting_R1::lblCounterSettingB_Dual_F,
    &frmModeSetting_R1::lblHoldCounterB_Dual_F,
};

// The bounds of each value class; both inclusive.
struct ValueClass {
    int decimals;
    // Only the two 3-decimal classes differ in this flag; classOf ignores it for every other
    // decimals count.
    bool narrow;
    double lowest;
    double highest;
};

// Each row's bounds follow its decimals count except the last one. Class 5 spans 0 to 9999.99, the
// range that startup times are checked in.
constexpr std::array<ValueClass, 7> kClasses{{
    {0, false, 1, 999999},
    {1, false, 0.1, 99999.9},
    {2, false, 0.01, 9999.99},
    {3, false, 0.001, 999.999},
    {3, true, 0.001, 99.999},
    {4, false, 0.0001, 99.9999},
    {5, false, 0, 9999.99},
}};

const ValueClass& classOf(quint8 decimals, bool narrow) {
    static constexpr ValueClass kNone{-1, false, 0, 0};
    for (const ValueClass& c : kClasses) {
        // Only the 3-decimal classes differ by the narrow flag.
        if (c.decimals == decimals && (decimals != 3 || c.narrow == narrow))
            return c;
    }
    return kNone;
}

// The decimal number the text spells from its start (blanks skipped); 0 when it spells none.
double leadingNumber(const QString& text) {
    QString number;
    bool point = false;
    for (QChar c : text) {
        if (c == QLatin1Char(' ') && number.isEmpty())
            continue;
        // A sign is kept only as the first character of the number, so " -5" gives -5 while "5-"
        // stops at the '-' and gives 5.
        const bool sign = (c == QLatin1Char('-') || c == QLatin1Char('+')) && number.isEmpty();
        if (sign || (c.isDigit() && c.unicode() < 0x80)) {
            number += c;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok ? v : 0.0;
}

// One value of a validator's table: which group, how many decimals, narrow, the code.
struct Check {
    R1Value group;
    int decimals;
    bool narrow;
    quint16 code;
};

// The point of a value text is inserted before its last `textDecimals` digits; the class may differ
// (startup times: a text with 2 decimals checked in class 5).
quint16 check(const R1ValueSource& values, R1Value group, int textDecimals, int classDecimals, bool narrow,
              quint16 code) {
    // Example: digits "001234" with 2 text decimals become "0012.34" and are checked in the class
    // that classDecimals names. A nonzero CheckSetValue result maps to the caller's code, and zero
    // maps to Ok.
    const QString text = ValueText(values.value(group), textDecimals);
    return CheckSetValue(static_cast<quint8>(classDecimals), narrow ? 1 : 0, text) ? code : ResultCode::Ok;
}

quint16 check(const R1ValueSource& values, const Check& c) {
    return check(values, c.group, c.decimals, c.decimals, c.narrow, c.code);
}

// These are the output modes that carry an output time, whose hold value is then checked: 3 to 5
// and 9 to 13.
bool hasOutputTime(int outputMode) {
    return (outputMode >= 3 && outputMode <= 5) || (outputMode >= 9 && outputMode <= 13);
}

// Startup-time texts get a point before their last two digits but are range-checked in class 5 (0
// to 9999.99), so a startup time of zero passes.
constexpr int kStartupTextDecimals = 2;
constexpr int kStartupClass = 5;

} // namespace

// kGroups is indexed by the enumerator's value, so its entries must stay in the same order as
// R1Value. Reading through the pointer-to-member yields a reference to the editor's own group.
const DigitLabelGroup& R1ValueGroup(const frmModeSetting_R1& editor, R1Value which) {
    return editor.*kGroups[static_cast<std::size_t>(which)];
}

DigitLabelGroup& R1ValueGroup(frmModeSetting_R1& editor, R1Value which) {
    return editor.*kGroups[static_cast<std::size_t>(which)];
}

quint16 CheckSetValue(quint8 decimals, quint8 narrow, const QString& text) {
    // Example for 2 decimals: "12.340" has the value 12.34, which lies within 0.01..9999.99. It
    // has one point, and the last nonzero digit of its fraction is the second, so it passes.
    // "12.345" fails on its third digit.
    const ValueClass& c = classOf(decimals, narrow != 0);
    // Compared in single precision, against the single-precision bounds.
    const float v = static_cast<float>(leadingNumber(text));
    if (v < static_cast<float>(c.lowest) || v > static_cast<float>(c.highest))
        return 1;
    // Points are counted over the whole text, not only over its leading number, so "1.2x.3" fails
    // even though its value of 1.2 is in range.
    const qsizetype points = text.count(QLatin1Char('.'));
    if (points > 1)
        return 1;
    if (points == 0)
        return 0;
    // The fraction is everything after the first point, so any character other than '0' in it,
    // digit or not, counts as nonzero.
    const QString fraction = text.mid(text.indexOf(QLatin1Char('.')) + 1);
    // A fraction no longer than the requested decimals passes whatever its characters are.
    if (fraction.size() <= decimals)
        return 0;
    // Surplus fraction digits pass only as trailing zeros.
    qsizetype lastNonZero = 0;
    for (qsizetype i = 0; i < fraction.size(); ++i) {
        if (fraction.at(i) != QLatin1Char('0'))
            lastNonZero = i + 1;
    }
    return lastNonZero > decimals ? 1 : 0;
}

QString ValueText(const DigitLabelGroup& group, int decimals) {
    QString text = group.digits();
    // A point is inserted only for 1 to 3 decimals and only when there are at least that many
    // characters. For 0, 4 or 5 the digits stay unchanged and read as a whole number. Example:
    // "000500" with 3 decimals gives "000.500".
    if (decimals >= 1 && decimals <= 3 && text.size() >= decimals)
        text.insert(text.size() - decimals, QLatin1Char('.'));
    return text;
}

quint16 ValidateTimerA_R1(const R1ValueSource& values) {
    const R1Settings& s = r1();
    // The timer text and its class both take 2 decimals when TimeRange_A_R1 is 0, and none
    // otherwise. The hold time is then checked for every output mode except 0 and 5.
    if (const quint16 code = check(values, {R1Value::lblTimerSettingA, s.TimeRange_A_R1 == 0 ? 2 : 0, false,
                                            ResultCode::WrongTimerValue}))
        return code;
    if (s.OutputMode_A_R1 != 0 && s.OutputMode_A_R1 != 5)
        return check(values, {R1Value::lblHoldTimeA, 2, false, ResultCode::OutputTimeError});
    return ResultCode::Ok;
}

quint16 ValidateChannelB_R1(const R1ValueSource& values) {
    const R1Settings& s = r1();
    // A ChannelBKind_R1 of 0 selects the counter groups, and any other value selects the
    // tachometer groups. Both paths end with the prescale in the narrow class (0.001 to 99.999).
    // Codes are returned in the order set value, then hold or startup time, then prescale.
    if (s.ChannelBKind_R1 == 0) {
        if (const quint16 code = check(values, {R1Value::lblCounterSettingB, s.DecimalPoint_B_R1, false,
                                                ResultCode::WrongCounterValue}))
            return code;
        if (hasOutputTime(s.OutputMode_B_R1)) {
            if (const quint16 code =
                    check(values, {R1Value::lblHoldCounterB, 2, false, ResultCode::OutputTimeError}))
                return code;
        }
        return check(values, {R1Value::lblMagnificationB, 3, true, ResultCode::WrongPrescale});
    }
    // DecimalPoint_BF_R1 sets both where the point goes and which class applies. A value of 4 or 5
    // inserts no point, so the digits are range-checked as a whole number against that class.
    if (const quint16 code = check(values, {R1Value::lblCounterSettingB_F, s.DecimalPoint_BF_R1, false,
                                            ResultCode::WrongTachoValue}))
        return code;
    if (const quint16 code = check(values, R1Value::lblHoldCounterB_F, kStartupTextDecimals, kStartupClass,
                                   false, ResultCode::WrongStartupTime))
        return code;
    return check(values, {R1Value::lblMagnificationB_F, 3, true, ResultCode::WrongPrescale});
}

quint16 ValidateTwoStageTimer_R1(const R1ValueSource& values) {
    const R1Settings& s = r1();
    for (R1Value stage : {R1Value::lblTimerSetting_T_Dual_0, R1Value::lblTimerSetting_T_Dual_1}) {
        if (const quint16 code = check(values, {stage, 0, false, ResultCode::WrongTimerValue}))
            return code;
    }
    // Equal set values are allowed; stage 2 below stage 1 is not.
    const double stage1 = leadingNumber(values.value(R1Value::lblTimerSetting_T_Dual_0).digits());
    const double stage2 = leadingNumber(values.value(R1Value::lblTimerSetting_T_Dual_1).digits());
    if (stage2 < stage1)
        return ResultCode::Timer1BelowTimer0;
    // Each stage's hold time is checked only when that stage's own output mode byte is 1.
    if (s.OutputMode_DT1_R1 == 1) {
        if (const quint16 code =
                check(values, {R1Value::lblHoldTime_T_Dual_0, 2, false, ResultCode::OutputTimeError}))
            return code;
    }
    if (s.OutputMode_DT2_R1 == 1)
        return check(values, {R1Value::lblHoldTime_T_Dual_1, 2, false, ResultCode::OutputTimeError});
    return ResultCode::Ok;
}

quint16 ValidateCounterPair_R1(const R1ValueSource& values) {
    const R1Settings& s = r1();
    if (const quint16 code =
            check(values, {R1Value::lblCounterSetting_C_Dual_0, 0, false, ResultCode::WrongCounterValue}))
        return code;
    // The first counter's hold value is checked only for output mode 1, while the second counter's
    // hold value uses the hasOutputTime modes.
    if (s.OutputMode_DC1_R1 == 1) {
        if (const quint16 code =
                check(values, {R1Value::lblHoldCounter_C_Dual_0, 2, false, ResultCode::OutputTimeError}))
            return code;
    }
    if (const quint16 code =
            check(values, {R1Value::lblCounterSetting_C_Dual_1, 0, false, ResultCode::WrongCounterValue}))
        return code;
    if (hasOutputTime(s.OutputMode_DC2_R1))
        return check(values, {R1Value::lblHoldCounter_C_Dual_1, 2, false, ResultCode::OutputTimeError});
    return ResultCode::Ok;
}

quint16 ValidateTachometerPair_R1(const R1ValueSource& values) {
    // Both set values must be whole numbers from 1 to 999999. The startup time is checked only
    // after both of them pass.
    for (R1Value v : {R1Value::lblCounterSettingA_Dual_F, R1Value::lblCounterSettingB_Dual_F}) {
        if (const quint16 code = check(values, {v, 0, false, ResultCode::WrongTachoValue}))
            return code;
    }
    return check(values, R1Value::lblHoldCounterB_Dual_F, kStartupTextDecimals, kStartupClass, false,
                 ResultCode::WrongStartupTime);
}

namespace {

template <typename Validate> quint16 onLoadedEditor(Validate validate) {
    const frmModeSetting_R1* editor = frmModeSetting_R1::instance();
    // With no editor instance nothing is read and the result is Ok. Otherwise the editor is
    // wrapped as a value source and handed to the given validator.
    return editor ? validate(R1EditorValues(*editor)) : ResultCode::Ok;
}

} // namespace

quint16 ValidateTimerA_R1() {
    return onLoadedEditor([](const R1ValueSource& v) { return ValidateTimerA_R1(v); });
}

quint16 ValidateChannelB_R1() {
    return onLoadedEditor([](const R1ValueSource& v) { return ValidateChannelB_R1(v); });
}

quint16 ValidateTwoStageTimer_R1() {
    return onLoadedEditor([](const R1ValueSource& v) { return ValidateTwoStageTimer_R1(v); });
}

quint16 ValidateCounterPair_R1() {
    return onLoadedEditor([](const R1ValueSource& v) { return ValidateCounterPair_R1(v); });
}

quint16 ValidateTachometerPair_R1() {
    return onLoadedEditor([](const R1ValueSource& v) { return ValidateTachometerPair_R1(v); });
}

} // namespace kelmora
