/*
 * Builds and loads the R1 layout's 256-byte settings image, and runs its Save, Save As and the
 * close question's save. Each section is a table of fields, and each field maps an image offset
 * either to a one-byte choice index taken from R1Settings or to a digit-label group whose cells
 * are stored in a cell order. A section's validator runs before any of its bytes are written.
 * Building writes the header flags, then the sections that the function group and kind select,
 * then the common inputs. Loading plans and checks the whole image before any editor is touched,
 * then applies the flags, the group-zero timer section, the function mode, the mode section and
 * the common inputs, in that order.
 */
#include "files/SaveSetting_R1.h"

#include "editor_r1/frmModeSetting_R1.h"
#include "files/SaveFile_All.h"
#include "link/ErrorTable.h"
#include "link/General_Function.h"
#include "model/Declare_All.h"
#include "model/Declare_R1.h"
#include "model/Family.h"
#include "model/MainWindowState.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"

#include <span>

namespace kelmora {

namespace {

// String-table ids for the saved and failed texts, used both in the message box and in status pane
// 4.
constexpr int kStrSaved = 252;
constexpr int kStrSaveFailed = 253;

// ---- Cell orders: the cells of a digit group as the field stores them, first byte first ---------

using CellOrder = std::span<const int>;
// Each entry names the digit-label cell whose caption goes into the next image byte, and cell 6 is
// the decimal-point cell. For example, cells 0-3 holding 1,2,3,4, cell 6 holding "." and cells 4-5
// holding 5,6 are stored as the seven bytes "1234.56".
constexpr std::array<int, 7> kTimeOrder{0, 1, 2, 3, 6, 4, 5};
// The point cell comes first, followed by cells 0 to 5.
constexpr std::array<int, 7> kLeadingOrder{6, 0, 1, 2, 3, 4, 5};
constexpr std::array<int, 7> kPointOrder1{0, 1, 2, 3, 4, 6, 5};
constexpr std::array<int, 7> kPointOrder2{0, 1, 2, 3, 6, 4, 5};
constexpr std::array<int, 7> kPointOrder3{0, 1, 2, 6, 3, 4, 5};
// Only six bytes, and cell 0 is never stored: on load, applyField sets cell 0 to "0" before it
// applies these six.
constexpr std::array<int, 6> kPrescaleOrder{1, 2, 6, 3, 4, 5};

// The set-value order of a decimal point position; empty for a position the editor has not.
CellOrder pointOrder(int position) {
    switch (position) {
    case 0:
        return kLeadingOrder;
    case 1:
        return kPointOrder1;
    case 2:
        return kPointOrder2;
    case 3:
        return kPointOrder3;
    default:
        return {};
    }
}

// ---- The field table ----------------------------------------------------------------------------

enum class Order {
    // Time, Leading and Prescale are fixed orders. The other three depend on a setting, which is
    // read from R1Settings when building and from the image's own choice byte when loading, so a
    // file is read back in the order it was written.
    Time,
    Leading,
    Prescale,
    TimerA, // time order in time range 0, else leading order
    PointB, // by the counter B decimal point position
    PointBF // by the tachometer B decimal point position
};

// A Choice is one byte holding a list index; a Value is a digit group that fills as many bytes as
// its cell order has entries.
enum class Kind { Choice, Value };

// Only the members of the field's Kind are used; choice() and value() fill the other members with
// placeholders.
struct Field {
    int offset;
    Kind kind;
    // Choice fields
    R1Choice choice;
    // The R1Settings byte that holds the chosen index, written by buildSection and compared with
    // listSize on load.
    quint8 R1Settings::*byte;
    // writeHex and readHex pick the digit encoding on each side; they differ only in kTachoPair's
    // channel-B choices and kCommonInputs.
    bool writeHex;
    bool readHex;
    // Value fields
    R1Value value;
    Order order;
};

// Hex both ways unless stated otherwise.
constexpr Field choice(int offset, R1Choice c, quint8 R1Settings::*b, bool writeHex = true,
                       bool readHex = true) {
    return {offset, Kind::Choice, c, b, writeHex, readHex, R1Value::lblTimerSettingA, Order::Time};
}

constexpr Field value(int offset, R1Value v, Order o) {
    return {offset, Kind::Value, R1Choice::cboSGWidth_All, nullptr, true, true, v, o};
}

using C = R1Choice;
using V = R1Value;
using S = R1Settings;

// Offsets are image positions. A value takes seven bytes, so the timer setting at 29 fills 29-35
// and the hold time starts at 36.
constexpr std::array kTimerA{
    choice(25, C::cboCountModeA, &S::TimeRange_A_R1),
    choice(26, C::cboCountDirectionA, &S::TimeDirection_A_R1),
    choice(28, C::cboOutputModeA, &S::OutputMode_A_R1),
    value(29, V::lblTimerSettingA, Order::TimerA),
    value(36, V::lblHoldTimeA, Order::Time),
};

// The prescale value at 57 fills six bytes, 57-62, and the setting starts at 63. The point choice
// at 53 is the byte PointB reads when loading.
constexpr std::array kCounterB{
    choice(52, C::cboCountInputModeB, &S::InputMode_B_R1),
    choice(53, C::cboDotAdjB, &S::DecimalPoint_B_R1),
    choice(54, C::cboMaxFreqB, &S::CountingSpeed_B_R1),
    choice(55, C::cboOutputModeB, &S::OutputMode_B_R1),
    value(57, V::lblMagnificationB, Order::Prescale),
    value(63, V::lblCounterSettingB, Order::PointB),
    value(70, V::lblHoldCounterB, Order::Time),
};

// Same layout as kCounterB, shifted; the point choice at 92 is the byte PointBF reads when
// loading.
constexpr std::array kTachoB{
    choice(91, C::cboSampleAvgB_F, &S::Averaging_BF_R1),
    choice(92, C::cboDotAdjB_F, &S::DecimalPoint_BF_R1),
    choice(93, C::cboMaxFreqB_F, &S::CountingSpeed_BF_R1),
    choice(94, C::cboOutputModeB_F, &S::OutputMode_BF_R1),
    value(95, V::lblMagnificationB_F, Order::Prescale),
    value(101, V::lblCounterSettingB_F, Order::PointBF),
    value(108, V::lblHoldCounterB_F, Order::Time),
};

constexpr std::array kTwoStageTimer{
    choice(131, C::cboOutputMode_T_Dual_0, &S::OutputMode_DT1_R1),
    value(132, V::lblTimerSetting_T_Dual_0, Order::Leading),
    value(139, V::lblHoldTime_T_Dual_0, Order::Time),
    choice(151, C::cboOutputMode_T_Dual_1, &S::OutputMode_DT2_R1),
    value(152, V::lblTimerSetting_T_Dual_1, Order::Leading),
    value(159, V::lblHoldTime_T_Dual_1, Order::Time),
};

// The output mode at 193 is handled separately in applyField and isLoadableSection when the
// counter-pair kind is 1.
constexpr std::array kCounterPair{
    choice(172, C::cboOutputMode_C_Dual_0, &S::OutputMode_DC1_R1),
    value(173, V::lblCounterSetting_C_Dual_0, Order::Leading),
    value(180, V::lblHoldCounter_C_Dual_0, Order::Time),
    choice(191, C::cboCountInputMode_C_Dual_1, &S::InputMode_DC2_R1),
    choice(192, C::cboMaxFreq_C_Dual_1, &S::CountingSpeed_DC2_R1),
    choice(193, C::cboOutputMode_C_Dual_1, &S::OutputMode_DC2_R1),
    value(195, V::lblCounterSetting_C_Dual_1, Order::Leading),
    value(202, V::lblHoldCounter_C_Dual_1, Order::Time),
};

// The tachometer pair's channel-B choices are read back as decimal digits.
constexpr std::array kTachoPair{
    choice(221, C::cboOutputModeA_Dual_F, &S::OutputMode_DF1_R1),
    value(222, V::lblCounterSettingA_Dual_F, Order::Leading),
    choice(231, C::cboSampleAvgB_Dual_F, &S::Averaging_DF2_R1, true, false),
    choice(232, C::cboMaxFreqB_Dual_F, &S::CountingSpeed_DF2_R1, true, false),
    choice(233, C::cboOutputModeB_Dual_F, &S::OutputMode_DF2_R1, true, false),
    value(234, V::lblCounterSettingB_Dual_F, Order::Leading),
    value(241, V::lblHoldCounterB_Dual_F, Order::Time),
};

// Written as decimal digits, read as hexadecimal digits.
constexpr std::array kCommonInputs{
    choice(251, C::cboSGWidth_All, &S::InputSignalWidth_R1, false, true),
    choice(252, C::cboInputMethod_All, &S::InputMethod_R1, false, true),
};

// The validator checks the editor's values before any byte of the section is written; a nonzero
// code stops the build.
struct Section {
    std::span<const Field> fields;
    quint16 (*validate)(const R1ValueSource&);
};

const Section kSectionTimerA{kTimerA, &ValidateTimerA_R1};
const Section kSectionCounterB{kCounterB, &ValidateChannelB_R1};
const Section kSectionTachoB{kTachoB, &ValidateChannelB_R1};
const Section kSectionTwoStageTimer{kTwoStageTimer, &ValidateTwoStageTimer_R1};
const Section kSectionCounterPair{kCounterPair, &ValidateCounterPair_R1};
const Section kSectionTachoPair{kTachoPair, &ValidateTachometerPair_R1};

constexpr int kByteKeyProtection = 8;
constexpr int kBytePowerSaving = 9;
constexpr int kByteFuncGroup = 21;
constexpr int kByteChannelBKind = 51;
constexpr int kByteDualKind = 130;
constexpr int kByteCounterPairKind = 171;
// These repeat the choice offsets 53, 92 and 25 because loadOrder reads them directly from the
// image to pick a value's cell order.
constexpr int kByteCounterBPoint = 53;
constexpr int kByteTachoBPoint = 92;
constexpr int kByteTimeRangeA = 25;
constexpr int kByteSecondCounterOutput = 193;

// The function mode of each dual kind (the counter pair adds its counter-pair kind).
constexpr std::array<int, 3> kDualKindMode{5, 2, 6};

// Positions of the batch counter's four output modes in the 14-mode numbering.
constexpr std::array<int, 4> kBatchOutputModes{4, 10, 12, 13};

// How many entries each list holds once the function-mode command has run (the second counter's
// lists depend on the counter-pair kind).
int listSize(R1Choice c, int counterPairKind) {
    // A choice not listed here gets 0, so isLoadableSection refuses every index for it.
    switch (c) {
    case C::cboSGWidth_All:
    case C::cboInputMethod_All:
    case C::cboCountDirectionA:
    case C::cboOutputModeB_F:
    case C::cboOutputMode_T_Dual_0:
    case C::cboOutputMode_T_Dual_1:
    case C::cboOutputMode_C_Dual_0:
    case C::cboOutputModeA_Dual_F:
    case C::cboOutputModeB_Dual_F:
        return 2;
    case C::cboCountModeA:
    case C::cboDotAdjB:
    case C::cboMaxFreqB:
    case C::cboSampleAvgB_F:
    case C::cboDotAdjB_F:
    case C::cboMaxFreqB_F:
    case C::cboSampleAvgB_Dual_F:
    case C::cboMaxFreqB_Dual_F:
        return 4;
    case C::cboOutputModeA:
    case C::cboCountInputModeB:
    case C::cboCountInputMode_C_Dual_1:
        return 8;
    case C::cboOutputModeB:
        return 14;
    case C::cboMaxFreq_C_Dual_1:
        // Counter-pair kind 2 leaves a single entry, so only index 0 passes the load check.
        return counterPairKind == 2 ? 1 : 4;
    case C::cboOutputMode_C_Dual_1:
        return counterPairKind == 1 ? 4 : 14;
    }
    return 0;
}

// ---- Building ----------------------------------------------------------------------------------

CellOrder buildOrder(Order order) {
    // Reads the settings being saved, so the point positions and time range must already be in
    // R1Settings. The choice fields write the same bytes into the image, and loadOrder reads them
    // back from there.
    const R1Settings& s = r1();
    switch (order) {
    case Order::Time:
        return kTimeOrder;
    case Order::Leading:
        return kLeadingOrder;
    case Order::Prescale:
        return kPrescaleOrder;
    case Order::TimerA:
        return s.TimeRange_A_R1 == 0 ? CellOrder(kTimeOrder) : CellOrder(kLeadingOrder);
    case Order::PointB:
        return pointOrder(s.DecimalPoint_B_R1);
    case Order::PointBF:
        return pointOrder(s.DecimalPoint_BF_R1);
    }
    return {};
}

// Every caption is one character; anything else cannot be stored.
bool writeValue(SettingsFileImage& image, int offset, const DigitLabelGroup& group, CellOrder order) {
    // An unsupported point position refuses the save rather than writing bytes the loader would
    // refuse.
    if (order.empty())
        return false;
    QString text;
    for (int cell : order) {
        const QString caption = group.caption(cell);
        if (caption.size() != 1)
            return false;
        text += caption;
    }
    // WriteImageText's result is passed through, so a text it refuses fails the whole section.
    return WriteImageText(image, offset, text);
}

// Ok, the section's validation code, or SaveFailed.
quint16 buildSection(SettingsFileImage& image, const Section& section, const R1ValueSource& values) {
    // A validation failure returns before the section writes anything, but header bytes written
    // earlier stay in FileImage.
    if (const quint16 code = section.validate(values))
        return code;
    const R1Settings& s = r1();
    for (const Field& f : section.fields) {
        if (f.kind == Kind::Choice) {
            const int v = s.*(f.byte);
            image[f.offset] = f.writeHex ? EncodeHexDigit(v) : EncodeDecimalDigit(v);
        } else if (!writeValue(image, f.offset, values.value(f.value), buildOrder(f.order))) {
            return ResultCode::SaveFailed;
        }
    }
    return ResultCode::Ok;
}

// Records every section result in LastErrorCode, Ok included, and passes it on so the builder can
// stop at the first nonzero code.
quint16 finishSection(quint16 code) {
    commState().LastErrorCode = code;
    return code;
}

// ---- Loading ------------------------------------------------------------------------------------

// What the loader reads of an image, decided before anything reaches the editor.
struct LoadPlan {
    int keyProtection = 0;
    int powerSaving = 0;
    int functionMode = 0;
    int counterPairKind = 0;
    // Group 0 fills both slots (timer A, then channel B); group 1 fills only the first, and the
    // null second slot is how the loader tells the groups apart.
    std::array<const Section*, 2> sections{};
};

int decodeChoice(const SettingsFileImage& image, const Field& f) {
    return f.readHex ? DecodeHexDigit(image[f.offset]) : DecodeDecimalDigit(image[f.offset]);
}

// Mirrors buildOrder but reads only the image, so checking a file never depends on the editor's
// current settings.
CellOrder loadOrder(const SettingsFileImage& image, Order order) {
    switch (order) {
    case Order::Time:
        return kTimeOrder;
    case Order::Leading:
        return kLeadingOrder;
    case Order::Prescale:
        return kPrescaleOrder;
    case Order::TimerA:
        return DecodeHexDigit(image[kByteTimeRangeA]) == 0 ? CellOrder(kTimeOrder) : CellOrder(kLeadingOrder);
    case Order::PointB:
        return pointOrder(DecodeHexDigit(image[kByteCounterBPoint]));
    case Order::PointBF:
        return pointOrder(DecodeHexDigit(image[kByteTachoBPoint]));
    }
    return {};
}

// A digit cell holds a digit; the point cell "." or the greyed "0".
bool isShowableValue(const SettingsFileImage& image, int offset, CellOrder order) {
    if (order.empty())
        return false;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const quint8 c = image[offset + static_cast<int>(i)];
        // For example, leading order accepts ".123456" or "0123456". The 0xFF bytes that
        // ReadFileFromPath leaves past a short file fail the digit test here.
        const bool ok = order[i] == 6 ? (c == '.' || c == '0') : (c >= '0' && c <= '9');
        if (!ok)
            return false;
    }
    return true;
}

// Matched by offset alone; 193 occurs only in kCounterPair.
bool isSecondCounterOutput(const Field& f) {
    return f.offset == kByteSecondCounterOutput;
}

bool isLoadableSection(const SettingsFileImage& image, const Section& section, int counterPairKind) {
    for (const Field& f : section.fields) {
        if (f.kind == Kind::Value) {
            if (!isShowableValue(image, f.offset, loadOrder(image, f.order)))
                return false;
        } else if (isSecondCounterOutput(f) && counterPairKind == 1) {
            continue; // a batch mode outside the four leaves the list as the mode command left it
        } else if (decodeChoice(image, f) >= listSize(f.choice, counterPairKind)) {
            return false;
        }
    }
    return true;
}

// The plan for an image, or false when any byte the loader reads is out of range.
bool planLoad(const SettingsFileImage& image, LoadPlan& plan) {
    // A negative result means the byte is not a flag digit, and the file is refused.
    plan.keyProtection = DecodeFlagDigit(image[kByteKeyProtection]);
    plan.powerSaving = DecodeFlagDigit(image[kBytePowerSaving]);
    if (plan.keyProtection < 0 || plan.powerSaving < 0)
        return false;
    const int group = DecodeSelectorDigit(image[kByteFuncGroup]);
    if (group == 0) {
        // In group 0 the channel-B kind is the function mode itself: 0 for the counter, 1 for the
        // tachometer.
        const int kind = DecodeSelectorDigit(image[kByteChannelBKind]);
        if (kind != 0 && kind != 1)
            return false;
        plan.functionMode = kind;
        plan.sections = {&kSectionTimerA, kind == 0 ? &kSectionCounterB : &kSectionTachoB};
    } else if (group == 1) {
        const int dual = DecodeSelectorDigit(image[kByteDualKind]);
        if (dual < 0)
            return false;
        // For example, dual kind 1 with counter-pair kind 2 gives mode 2 + 2 = 4.
        plan.functionMode = kDualKindMode[dual];
        if (dual == 1) {
            // A counter-pair kind that names no mode is refused like the other selectors.
            plan.counterPairKind = DecodeHexDigit(image[kByteCounterPairKind]);
            if (plan.counterPairKind > 2)
                return false;
            plan.functionMode += plan.counterPairKind;
        }
        const std::array<const Section*, 3> dualSections{&kSectionTwoStageTimer, &kSectionCounterPair,
                                                         &kSectionTachoPair};
        plan.sections = {dualSections[dual], nullptr};
    } else {
        return false;
    }
    // Every planned section is checked before the common inputs, so a refused image has applied
    // nothing.
    for (const Section* section : plan.sections) {
        if (section && !isLoadableSection(image, *section, plan.counterPairKind))
            return false;
    }
    // isLoadableSection never calls the validator, so the null one here is never used.
    return isLoadableSection(image, Section{kCommonInputs, nullptr}, plan.counterPairKind);
}

// The i-th value byte goes to cell order[i]. For prescale, cell 0 is set to "0" first, then the
// six bytes go to cells 1, 2, 6, 3, 4 and 5. Value fields always succeed; a choice returns
// whatever setIndex reports.
bool applyField(const SettingsFileImage& image, const Field& f, int counterPairKind, R1EditorAccess& editor) {
    if (f.kind == Kind::Value) {
        const CellOrder order = loadOrder(image, f.order);
        if (f.order == Order::Prescale)
            editor.setCaption(f.value, 0, QStringLiteral("0")); // the fixed leading digit
        for (std::size_t i = 0; i < order.size(); ++i)
            editor.setCaption(f.value, order[i], QString(QChar(image[f.offset + static_cast<int>(i)])));
        return true;
    }
    int index = decodeChoice(image, f);
    // A batch counter file stores the 14-mode number, and it is turned into that number's position
    // among the four batch modes, so 12 becomes index 2. A number outside the four leaves the list
    // untouched and still succeeds.
    if (isSecondCounterOutput(f) && counterPairKind == 1) {
        const auto* it = std::find(kBatchOutputModes.begin(), kBatchOutputModes.end(), index);
        if (it == kBatchOutputModes.end())
            return true;
        index = static_cast<int>(it - kBatchOutputModes.begin());
    }
    return editor.setIndex(f.choice, index);
}

// Stops at the first field the editor refuses; fields applied before it stay applied.
bool applySection(const SettingsFileImage& image, std::span<const Field> fields, int counterPairKind,
                  R1EditorAccess& editor) {
    for (const Field& f : fields) {
        if (!applyField(image, f, counterPairKind, editor))
            return false;
    }
    return true;
}

void showSaved() {
    platform::messages().show(QStringLiteral("Save"), LoadResString(kStrSaved), MsgIcon::None,
                              MsgButtons::Ok);
}

void showSaveFailed() {
    platform::messages().show(QStringLiteral("Save"), LoadResString(kStrSaveFailed), MsgIcon::None,
                              MsgButtons::Ok);
}

enum class SaveOutcome { Written, Cancelled, Failed };

// Writes FileImage to the current file, or through Save As when there is none (or `saveAs`).
SaveOutcome writeFileImage(bool saveAs) {
    auto& s = settingsFiles();
    // A named file is written directly. SaveFileAs returns Ok both when it writes and when the
    // user cancels, so SaveCancelled tells the two apart.
    if (!saveAs && s.FileHasName && !s.CurrentFile.isEmpty())
        return SaveFileToPath(s.CurrentFile, s.FileImage) == ResultCode::Ok ? SaveOutcome::Written
                                                                            : SaveOutcome::Failed;
    if (SaveFileAs(s.FileImage) != ResultCode::Ok)
        return SaveOutcome::Failed;
    return s.SaveCancelled ? SaveOutcome::Cancelled : SaveOutcome::Written;
}

// Builds the image; shows a failure. True when the image is ready.
bool buildForSave() {
    // Also records codes from paths that never reach finishSection, such as a missing editor or
    // bad selectors.
    const quint16 code = BuildFileImage_R1();
    commState().LastErrorCode = code;
    if (code == ResultCode::Ok)
        return true;
    ShowErrorMessage(code);
    return false;
}

} // namespace

// ---- The editor behind R1EditorAccess -----------------------------------------------------------

namespace {

using DropDownMember = DropDown frmModeSetting_R1::*;
// In the order of R1Choice.
constexpr std::array<DropDownMember, 23> kDropDowns{
    &frmModeSetting_R1::cboSGWidth_All,
    &frmModeSetting_R1::cboInputMethod_All,
    &frmModeSetting_R1::cboCountModeA,
    &frmModeSetting_R1::cboCountDirectionA,
    &frmModeSetting_R1::cboOutputModeA,
    &frmModeSetting_R1::cboCountInputModeB,
    &frmModeSetting_R1::cboDotAdjB,
    &frmModeSetting_R1::cboMaxFreqB,
    &frmModeSetting_R1::cboOutputModeB,
    &frmModeSetting_R1::cboSampleAvgB_F,
    &frmModeSetting_R1::cboDotAdjB_F,
    &frmModeSetting_R1::cboMaxFreqB_F,
    &frmModeSetting_R1::cboOutputModeB_F,
    &frmModeSetting_R1::cboOutputMode_T_Dual_0,
    &frmModeSetting_R1::cboOutputMode_T_Dual_1,
    &frmModeSetting_R1::cboOutputMode_C_Dual_0,
    &frmModeSetting_R1::cboCountInputMode_C_Dual_1,
    &frmModeSetting_R1::cboMaxFreq_C_Dual_1,
    &frmModeSetting_R1::cboOutputMode_C_Dual_1,
    &frmModeSetting_R1::cboOutputModeA_Dual_F,
    &frmModeSetting_R1::cboSampleAvgB_Dual_F,
    &frmModeSetting_R1::cboMaxFreqB_Dual_F,
    &frmModeSetting_R1::cboOutputModeB_Dual_F,
};

} // namespace

const DigitLabelGroup& R1EditorModel::value(R1Value which) const {
    return R1ValueGroup(editor_, which);
}

void R1EditorModel::showEditor() {
    editor_.Show();
}

bool R1EditorModel::selectFunctionMode(int mode) {
    return editor_.selectFunctionMode(mode);
}

void R1EditorModel::mKP_Click() {
    editor_.mKP_Click();
}

void R1EditorModel::mPowerSaving_Click() {
    editor_.mPowerSaving_Click();
}

bool R1EditorModel::setIndex(R1Choice which, int index) {
    // R1Choice's value indexes kDropDowns directly, so that table must stay in R1Choice's order.
    // The drop-down's own setIndex result is returned, and false aborts the load.
    return (editor_.*kDropDowns[static_cast<std::size_t>(which)]).setIndex(index);
}

void R1EditorModel::setCaption(R1Value which, int cell, const QString& text) {
    R1ValueGroup(editor_, which).setCaption(cell, text);
}

R1EditorHooks& r1EditorHooks() {
    // One hooks object for the whole program; resetR1EditorHooks replaces it with a fresh
    // R1EditorHooks{}.
    static R1EditorHooks hooks;
    return hooks;
}

void resetR1EditorHooks() {
    r1EditorHooks() = R1EditorHooks{};
}

void UnloadR1EditorWithoutQuestion() {
    if (R1EditorStandIn* standIn = r1EditorHooks().standIn) {
        standIn->unloadWithoutQuestion();
        return;
    }
    if (frmModeSetting_R1* editor = frmModeSetting_R1::instance())
        editor->unload();
}

// ---- Builder ------------------------------------------------------------------------------------

quint16 BuildFileImage_R1(const R1ValueSource& values) {
    // Writes straight into FileImage, so a build that fails part way leaves it partly rewritten;
    // callers write the file only after Ok.
    SettingsFileImage& image = settingsFiles().FileImage;
    const R1Settings& s = r1();
    StartImage(image, deviceTypeWord(1));
    // Key protection comes from the shared settings, and power saving from R1's own settings.
    image[kByteKeyProtection] = EncodeDecimalDigit(shared().KeyProtection);
    image[kBytePowerSaving] = EncodeDecimalDigit(s.PowerSaving_R1);
    image[kByteFuncGroup] = EncodeDecimalDigit(s.FuncGroup_R1);

    if (s.FuncGroup_R1 == 0) {
        if (const quint16 code = finishSection(buildSection(image, kSectionTimerA, values)))
            return code;
        image[kByteChannelBKind] = EncodeDecimalDigit(s.ChannelBKind_R1);
        const Section& channelB = s.ChannelBKind_R1 == 0 ? kSectionCounterB : kSectionTachoB;
        if (const quint16 code = finishSection(buildSection(image, channelB, values)))
            return code;
    } else if (s.FuncGroup_R1 == 1 && s.DualKind_R1 <= 2) {
        image[kByteDualKind] = EncodeDecimalDigit(s.DualKind_R1);
        const std::array<const Section*, 3> sections{&kSectionTwoStageTimer, &kSectionCounterPair,
                                                     &kSectionTachoPair};
        // Checked before the section is built, matching the loader's refusal of a counter-pair
        // kind above 2.
        if (s.DualKind_R1 == 1 && s.DualCounterKind_R1 > 2)
            return ResultCode::SaveFailed;
        const quint16 code = finishSection(buildSection(image, *sections[s.DualKind_R1], values));
        if (code)
            return code;
        // Hex, matching DecodeHexDigit in planLoad; it is written only once the section has built.
        if (s.DualKind_R1 == 1)
            image[kByteCounterPairKind] = EncodeHexDigit(s.DualCounterKind_R1);
    } else {
        // Selectors no function-mode command sets: the image could not be loaded again.
        return ResultCode::SaveFailed;
    }

    // The common inputs have no validator and are written after every successful section path.
    for (const Field& f : kCommonInputs)
        image[f.offset] = EncodeDecimalDigit(s.*(f.byte));
    return ResultCode::Ok;
}

quint16 BuildFileImage_R1() {
    const frmModeSetting_R1* editor = frmModeSetting_R1::instance();
    // Without an open R1 window there is nothing to save.
    if (!editor)
        return ResultCode::SaveFailed;
    return BuildFileImage_R1(R1EditorValues(*editor));
}

// ---- Loader -------------------------------------------------------------------------------------

bool IsLoadableImage_R1(const SettingsFileImage& image) {
    // Runs exactly the checks the loader runs, changing no settings and touching no editor.
    LoadPlan plan;
    return planLoad(image, plan);
}

quint16 LoadFileImage_R1(const SettingsFileImage& image, quint16 errorCode, R1EditorAccess& editor) {
    LoadPlan plan;
    // Plans again so this overload stands on its own when it is called with an editor directly.
    if (!planLoad(image, plan))
        return errorCode;

    // A flag is applied through its toggle, which also shows it in the menu and on the toolbar.
    shared().KeyProtection = plan.keyProtection ? 0 : 1;
    editor.mKP_Click();
    r1().PowerSaving_R1 = plan.powerSaving ? 0 : 1;
    editor.mPowerSaving_Click();
    editor.showEditor();

    // The timer-A section is applied before the function mode is selected. The mode section
    // follows the mode command, because listSize counts the lists as that command leaves them.
    const bool groupZero = plan.sections[1] != nullptr;
    if (groupZero && !applySection(image, plan.sections[0]->fields, 0, editor))
        return errorCode;
    if (!editor.selectFunctionMode(plan.functionMode))
        return errorCode;
    const Section* modeSection = groupZero ? plan.sections[1] : plan.sections[0];
    if (!applySection(image, modeSection->fields, plan.counterPairKind, editor))
        return errorCode;
    if (!applySection(image, kCommonInputs, plan.counterPairKind, editor))
        return errorCode;
    return ResultCode::Ok;
}

quint16 LoadFileImage_R1(const SettingsFileImage& image, quint16 errorCode) {
    // A refused image loads no editor at all.
    if (!IsLoadableImage_R1(image))
        return errorCode;
    if (R1EditorStandIn* standIn = r1EditorHooks().standIn) {
        R1EditorAccess* editor = standIn->load();
        return editor ? LoadFileImage_R1(image, errorCode, *editor) : errorCode;
    }
    frmModeSetting_R1& window = frmModeSetting_R1::window();
    window.Load(); // the start-up defaults are in place before any byte is applied
    R1EditorModel editor(window);
    return LoadFileImage_R1(image, errorCode, editor);
}

// ---- Save, Save As, the close question's save ---------------------------------------------------

void SaveR1Settings(bool saveAs) {
    // buildForSave has already shown the error message, so only the status text is set here.
    if (!buildForSave()) {
        platform::status().setText(4, LoadResString(kStrSaveFailed));
        return;
    }
    switch (writeFileImage(saveAs)) {
    case SaveOutcome::Written:
        showSaved();
        // Only a written file clears SettingsChanged; a cancelled Save As leaves it, the message
        // box and the status text unchanged.
        mainWindow().SettingsChanged = false;
        platform::status().setText(4, LoadResString(kStrSaved));
        break;
    case SaveOutcome::Failed:
        showSaveFailed();
        platform::status().setText(4, LoadResString(kStrSaveFailed));
        break;
    case SaveOutcome::Cancelled:
        break;
    }
}

// True only when the file was written: cancel and failure both return false.
bool SaveR1BeforeClose() {
    if (!buildForSave())
        return false;
    switch (writeFileImage(false)) {
    case SaveOutcome::Written:
        showSaved();
        return true;
    case SaveOutcome::Failed:
        showSaveFailed();
        return false;
    case SaveOutcome::Cancelled:
        return false;
    }
    return false;
}

namespace {
// Forwards the editor's save and close-question requests to the two free functions above.
class R1FileSaves final : public R1SaveHost {
public:
    void saveSettings(bool saveAs) override { SaveR1Settings(saveAs); }
    bool saveBeforeClose() override { return SaveR1BeforeClose(); }
};
} // namespace

void InstallR1FileCommands(frmModeSetting_R1& editor) {
    static R1FileSaves saves; // holds nothing: one serves every editor
    editor.setSaveHost(saves);
}

} // namespace kelmora
