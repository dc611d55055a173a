#pragma once
// Range checks of the R1 numeric settings. The values live only as the captions of the R1
// editor's digit groups; these checks read them and return Ok or the result code of the
// first invalid value (WrongTimerValue, OutputTimeError, WrongCounterValue, WrongPrescale,
// WrongTachoValue, WrongStartupTime or Timer1BelowTimer0). They show nothing and change nothing: the caller
// shows the message. The settings bytes that choose what is checked come from r1().
#include <QString>
#include <QtGlobal>

namespace kelmora {

class frmModeSetting_R1;
class DigitLabelGroup;

// The R1 editor's digit groups, by name.
enum class R1Value {
    lblTimerSettingA,
    lblHoldTimeA,
    lblCounterSettingB,
    lblMagnificationB,
    lblHoldCounterB,
    lblCounterSettingB_F,
    lblMagnificationB_F,
    lblHoldCounterB_F,
    lblTimerSetting_T_Dual_0,
    lblHoldTime_T_Dual_0,
    lblTimerSetting_T_Dual_1,
    lblHoldTime_T_Dual_1,
    lblCounterSetting_C_Dual_0,
    lblHoldCounter_C_Dual_0,
    lblCounterSetting_C_Dual_1,
    lblHoldCounter_C_Dual_1,
    lblCounterSettingA_Dual_F,
    lblCounterSettingB_Dual_F,
    lblHoldCounterB_Dual_F,
};
inline constexpr int kR1ValueCount = 19;

// Where the digit groups are read from: the editor, or a stand-in in tests.
class R1ValueSource {
public:
    virtual ~R1ValueSource() = default;
    virtual const DigitLabelGroup& value(R1Value which) const = 0;
};

// The digit group of an editor by name.
const DigitLabelGroup& R1ValueGroup(const frmModeSetting_R1& editor, R1Value which);
DigitLabelGroup& R1ValueGroup(frmModeSetting_R1& editor, R1Value which);

// The editor seen as a value source.
class R1EditorValues final : public R1ValueSource {
public:
    explicit R1EditorValues(const frmModeSetting_R1& editor) : editor_(editor) {}
    const DigitLabelGroup& value(R1Value which) const override { return R1ValueGroup(editor_, which); }

private:
    const frmModeSetting_R1& editor_;
};

// 0 when `text` is valid for the class chosen by `decimals` (0..5) and `narrow` (nonzero: the
// narrow 3-decimal class of prescale values), 1 when it is not.
quint16 CheckSetValue(quint8 decimals, quint8 narrow, const QString& text);

// Cells 0 to 5 of a group joined, with "." before the last `decimals` digits (1..3; 0: none).
QString ValueText(const DigitLabelGroup& group, int decimals);

// The five validators on the loaded editor (frmModeSetting_R1::instance()); with no editor
// loaded they return Ok.
quint16 ValidateTimerA_R1();
quint16 ValidateChannelB_R1();
quint16 ValidateTwoStageTimer_R1();
quint16 ValidateCounterPair_R1();
quint16 ValidateTachometerPair_R1();

// The same checks on the given values.
quint16 ValidateTimerA_R1(const R1ValueSource& values);
quint16 ValidateChannelB_R1(const R1ValueSource& values);
quint16 ValidateTwoStageTimer_R1(const R1ValueSource& values);
quint16 ValidateCounterPair_R1(const R1ValueSource& values);
quint16 ValidateTachometerPair_R1(const R1ValueSource& values);

} // namespace kelmora
