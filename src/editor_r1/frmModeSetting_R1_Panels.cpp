// The panels of the R1 editor: their drop-down handlers, their resets, the output-timing pictures,
// and the common inputs with key protection and power saving.
//
// Every handler of a list that mirrors a settings byte stores the chosen index (marking the
// settings changed when it differs from the byte) and then makes its own updates.
#include "editor_r1/frmModeSetting_R1.h"

#include "editor_r1/frmModeSetting_R1_Internal.h"
#include "model/Declare_All.h"
#include "model/Declare_R1.h"
#include "platform/Platform.h"

namespace kelmora {

using namespace r1editor;

namespace {

// Index of the key-protection button in MainWindowState. Power saving instead looks its button up
// by name in mPowerSaving_Click.
constexpr int kKeyProtectionButton = 11;

// Decimal text used as one part of a picture file name.
QString dec(int value) {
    return QString::number(value);
}
// Lower-case hex with no prefix: output mode 10 gives "a" and 11 gives "b", so an output number
// above 9 still takes one character of the file name.
QString hex(int value) {
    return QString::number(value, 16);
}

// Subfolders of Picture/kxd, one for each kind of channel. Each show...Picture method picks one of
// them.
const QString kTimerFolder = QStringLiteral("Output_ST");
const QString kCounterFolder = QStringLiteral("Output_SC");
const QString kTachoFolder = QStringLiteral("Output_SF");
const QString kDualTimerFolder = QStringLiteral("Output_DT");
const QString kPairFolder = QStringLiteral("Output_DC");
const QString kDualTachoFolder = QStringLiteral("Output_DF");

} // namespace

// ---- Pictures ---------------------------------------------------------------------------------

// A file that is missing or cannot be read leaves the picture that was shown.
void frmModeSetting_R1::loadPicture(int image, const QString& folder, const QString& file) {
    // kTimerFolder with "image_Ind_Timer_Out_3_0.jpg" gives the path
    // "Picture/kxd/Output_ST/image_Ind_Timer_Out_3_0.jpg".
    EditorModel::loadPicture(image, QStringLiteral("Picture/kxd/%1/%2").arg(folder, file));
}

// The single-timer picture of channel A depends only on OutputMode_A_R1.
void frmModeSetting_R1::showTimerAPicture() {
    loadPicture(kImage_Output_A, kTimerFolder,
                QStringLiteral("image_Ind_Timer_Out_%1_0.jpg").arg(dec(r1().OutputMode_A_R1)));
}

// The name carries the picture group of the input mode and the output mode in hex. Group 1 with
// output mode 11 gives image_Ind_Counter_Out_1_b_0.jpg.
void frmModeSetting_R1::showCounterBPicture() {
    const R1Settings& s = r1();
    loadPicture(kImage_Output_B, kCounterFolder,
                QStringLiteral("image_Ind_Counter_Out_%1_%2_0.jpg")
                    .arg(dec(inputModePictureGroup(s.InputMode_B_R1)), hex(s.OutputMode_B_R1)));
}

// The tachometer picture of channel B depends only on OutputMode_BF_R1.
void frmModeSetting_R1::showTachoBPicture() {
    loadPicture(kImage_Output_B, kTachoFolder,
                QStringLiteral("image_Ind_Freq_Out_%1_0.jpg").arg(dec(r1().OutputMode_BF_R1)));
}

// One picture in slot A covers both stages. Output modes 1 and 0 give
// image_Dual_Timer_Out_1_0_0.jpg.
void frmModeSetting_R1::showDualTimerPicture() {
    const R1Settings& s = r1();
    loadPicture(kImage_Output_A, kDualTimerFolder,
                QStringLiteral("image_Dual_Timer_Out_%1_%2_0.jpg")
                    .arg(dec(s.OutputMode_DT1_R1), dec(s.OutputMode_DT2_R1)));
}

// The counter-pair picture is named from four bytes, with DualCounterKind_R1 first, so each kind
// of pair has its own set of files. Only the second counter's output mode is written in hex.
void frmModeSetting_R1::showPairPicture() {
    const R1Settings& s = r1();
    loadPicture(kImage_Output_A, kPairFolder,
                QStringLiteral("image_Dual_Counter_Out_%1_%2_%3_%4_0.jpg")
                    .arg(dec(s.DualCounterKind_R1), dec(s.OutputMode_DC1_R1), dec(s.InputMode_DC2_R1),
                         hex(s.OutputMode_DC2_R1)));
}

// The first counter of two 1-stage counters counts "1 : Individual (Up)": picture group 1.
void frmModeSetting_R1::showFirstCounterPicture() {
    // Output mode 0 maps to picture 0; any other output mode maps to picture 4.
    loadPicture(kImage_Output_A, kCounterFolder,
                QStringLiteral("image_Ind_Counter_Out_1_%1_0.jpg").arg(r1().OutputMode_DC1_R1 == 0 ? 0 : 4));
}

// Uses the same naming as showCounterBPicture, but reads the pair's second-counter bytes and loads
// into slot B.
void frmModeSetting_R1::showSecondCounterPicture() {
    const R1Settings& s = r1();
    loadPicture(kImage_Output_B, kCounterFolder,
                QStringLiteral("image_Ind_Counter_Out_%1_%2_0.jpg")
                    .arg(dec(inputModePictureGroup(s.InputMode_DC2_R1)), hex(s.OutputMode_DC2_R1)));
}

// Names the picture from both tachometers' output modes; it is loaded into slot A alone.
void frmModeSetting_R1::showDualFreqPicture() {
    const R1Settings& s = r1();
    loadPicture(kImage_Output_A, kDualTachoFolder,
                QStringLiteral("image_Dual_Freq_Out_%1_%2_0.jpg")
                    .arg(dec(s.OutputMode_DF1_R1), dec(s.OutputMode_DF2_R1)));
}

// ---- Common inputs, key protection, power saving ----------------------------------------------

void frmModeSetting_R1::cboSGWidth_All_Click() {
    // The byte takes the list's index as it stands, with nothing derived from it.
    storeByte(r1().InputSignalWidth_R1, cboSGWidth_All.index());
}
// Same as the signal width: the index is stored and nothing else depends on it here.
void frmModeSetting_R1::cboInputMethod_All_Click() {
    storeByte(r1().InputMethod_R1, cboInputMethod_All.index());
}

// Puts the common inputs back to their first entries and switches power saving off through its
// menu handler.
void frmModeSetting_R1::ResetCommonOptions_R1() {
    ChangeBatch batch(*this);
    cboSGWidth_All.setIndex(0);
    cboInputMethod_All.setIndex(0);
    R1Settings& s = r1();
    // These bytes are written directly rather than through storeByte. The settings are still
    // marked changed, by mPowerSaving_Click below.
    s.InputSignalWidth_R1 = 0;
    s.InputMethod_R1 = 0;
    // Switching it off from "on" puts every indicator of power saving in its off state.
    s.PowerSaving_R1 = 1;
    // The byte was just set to 1, so the toggle always lands on 0, whatever the state was. The
    // menu is unchecked, the button released, lblPSCaution hidden and PS_OFF shown.
    mPowerSaving_Click();
}

// Not an unsaved change: key protection alone never asks the save question.
void frmModeSetting_R1::mKP_Click() {
    // The batch makes the menu check and the button changes reach the window as one update.
    ChangeBatch batch(*this);
    ensureLoaded();
    // Key protection lives in shared() settings, not in r1() like power saving.
    quint8& kp = shared().KeyProtection;
    // Flips between 0 and 1. Any nonzero value counts as on and becomes 0.
    kp = kp == 0 ? 1 : 0;
    const bool on = kp != 0;
    // The menu check, the pressed state and the image of the button follow the new value.
    // MainWindowState::SettingsChanged is left as it was.
    setMenuChecked(R1Menu::mKP, on);
    MainWindowState& mdi = mainWindow();
    mdi.setButtonPressed(kKeyProtectionButton, on);
    mdi.setButtonImage(kKeyProtectionButton, on ? QStringLiteral("KP_ON") : QStringLiteral("KP_OFF"));
}

// Toggles R1's power-saving byte and mirrors it on the menu, on the main window's "PowerSaving"
// button and on the caution label. Unlike mKP_Click, it marks the settings changed.
void frmModeSetting_R1::mPowerSaving_Click() {
    ChangeBatch batch(*this);
    ensureLoaded();
    quint8& ps = r1().PowerSaving_R1;
    // Nonzero becomes 0 and zero becomes 1.
    ps = ps != 0 ? 0 : 1;
    const bool on = ps != 0;
    setMenuChecked(R1Menu::mPowerSaving, on);
    MainWindowState& mdi = mainWindow();
    const int button = mdi.buttonIndex(QStringLiteral("PowerSaving"));
    mdi.setButtonPressed(button, on);
    // lblPSCaution is shown only while power saving is on.
    setLabelVisible(QStringLiteral("lblPSCaution"), on);
    mdi.setButtonImage(button, on ? QStringLiteral("PS_ON") : QStringLiteral("PS_OFF"));
    mdi.SettingsChanged = true;
}

// ---- Single timer, channel A ------------------------------------------------------------------

void frmModeSetting_R1::cboCountModeA_Click() {
    // The time range is stored first, so the decimal layout below reads the new byte.
    storeByte(r1().TimeRange_A_R1, cboCountModeA.index());
    // Range 0 reads the six digits as seconds with two decimals; the others as a whole number.
    ArrangeDecimalPointLabels(r1().TimeRange_A_R1 == 0 ? 2 : 0, lblTimerSettingA);
}

void frmModeSetting_R1::cboCountDirectionA_Click() {
    storeByte(r1().TimeDirection_A_R1, cboCountDirectionA.index());
}

// The byte is stored before it is read back, so the hold-time cells and the picture follow the new
// mode.
void frmModeSetting_R1::cboOutputModeA_Click() {
    storeByte(r1().OutputMode_A_R1, cboOutputModeA.index());
    const quint8 mode = r1().OutputMode_A_R1;
    // Output modes 0 and 5 use no hold time. Its digits are greyed for those two modes and enabled
    // for every other mode.
    lblHoldTimeA.setAllEnabled(mode != 0 && mode != 5);
    showTimerAPicture();
}

// Lists go back to their first entries. Both digit groups read 999999, laid out by kTwoDecimals as
// 9999.99.
void frmModeSetting_R1::ResetTimerA_R1() {
    ChangeBatch batch(*this);
    cboCountModeA.setIndex(0);
    cboCountDirectionA.setIndex(0);
    cboOutputModeA.setIndex(0);
    fillDigits(lblTimerSettingA, QStringLiteral("9"));
    layOutPoint(lblTimerSettingA, kTwoDecimals);
    fillDigits(lblHoldTimeA, QStringLiteral("9"));
    layOutPoint(lblHoldTimeA, kTwoDecimals);
    R1Settings& s = r1();
    // The bytes are written directly, without storeByte, so this reset marks nothing changed.
    s.TimeRange_A_R1 = 0;
    s.TimeDirection_A_R1 = 0;
    s.OutputMode_A_R1 = 0;
}

// ---- 1-stage counter and tachometer, channel B ------------------------------------------------

void frmModeSetting_R1::cboCountInputModeB_Click() {
    // The input mode picks the picture group, so the counter picture is reloaded.
    storeByte(r1().InputMode_B_R1, cboCountInputModeB.index());
    showCounterBPicture();
}

void frmModeSetting_R1::cboDotAdjB_Click() {
    // The list's index goes straight to ArrangeDecimalPointLabels as its first argument. In the
    // same place, cboCountModeA_Click passes 2 for two decimals and 0 for none.
    storeByte(r1().DecimalPoint_B_R1, cboDotAdjB.index());
    ArrangeDecimalPointLabels(r1().DecimalPoint_B_R1, lblCounterSettingB);
}

void frmModeSetting_R1::cboMaxFreqB_Click() {
    storeByte(r1().CountingSpeed_B_R1, cboMaxFreqB.index());
}

void frmModeSetting_R1::cboOutputModeB_Click() {
    storeByte(r1().OutputMode_B_R1, cboOutputModeB.index());
    // counterOutputUsesTime decides from the stored output number whether the hold digits are
    // enabled.
    lblHoldCounterB.setAllEnabled(counterOutputUsesTime(r1().OutputMode_B_R1));
    showCounterBPicture();
}

void frmModeSetting_R1::cboSampleAvgB_F_Click() {
    storeByte(r1().Averaging_BF_R1, cboSampleAvgB_F.index());
}

void frmModeSetting_R1::cboDotAdjB_F_Click() {
    storeByte(r1().DecimalPoint_BF_R1, cboDotAdjB_F.index());
    ArrangeDecimalPointLabels(r1().DecimalPoint_BF_R1, lblCounterSettingB_F);
}

void frmModeSetting_R1::cboMaxFreqB_F_Click() {
    storeByte(r1().CountingSpeed_BF_R1, cboMaxFreqB_F.index());
}

void frmModeSetting_R1::cboOutputModeB_F_Click() {
    // Only the output mode changes the tachometer picture; averaging, decimal point and speed do
    // not.
    storeByte(r1().OutputMode_BF_R1, cboOutputModeB_F.index());
    showTachoBPicture();
}

namespace {
// 001.000: a prescale value keeps its first digit at "0" and greyed.
void resetPrescale(DigitLabelGroup& group) {
    // After the fill, cell 2 reads "1". kThreeDecimals {0,1,2,6,3,4,5} then lays the cells out as
    // 001.000.
    fillDigits(group, QStringLiteral("0"));
    group.setCaption(2, QStringLiteral("1"));
    layOutPoint(group, kThreeDecimals);
}
} // namespace

// Resets both channel-B panels, the 1-stage counter and the tachometer, in one call.
void frmModeSetting_R1::ResetCounterB_R1() {
    ChangeBatch batch(*this);
    R1Settings& s = r1();
    cboCountInputModeB.setIndex(0);
    cboDotAdjB.setIndex(0);
    cboMaxFreqB.setIndex(0);
    cboOutputModeB.setIndex(0);
    fillDigits(lblCounterSettingB, QStringLiteral("9"));
    // layOutLeadingZero puts the point cell first as a greyed "0", so the set value reads 0999999.
    layOutLeadingZero(lblCounterSettingB);
    fillDigits(lblHoldCounterB, QStringLiteral("9"));
    layOutPoint(lblHoldCounterB, kTwoDecimals);
    resetPrescale(lblMagnificationB);
    s.InputMode_B_R1 = 0;
    s.DecimalPoint_B_R1 = 0;
    s.CountingSpeed_B_R1 = 0;
    s.OutputMode_B_R1 = 0;

    cboSampleAvgB_F.setIndex(0);
    cboDotAdjB_F.setIndex(0);
    cboMaxFreqB_F.setIndex(0);
    cboOutputModeB_F.setIndex(0);
    fillDigits(lblCounterSettingB_F, QStringLiteral("9"));
    layOutLeadingZero(lblCounterSettingB_F);
    // The tachometer hold time starts at 0000.00, while the counter's starts at 9999.99.
    fillDigits(lblHoldCounterB_F, QStringLiteral("0"));
    layOutPoint(lblHoldCounterB_F, kTwoDecimals);
    resetPrescale(lblMagnificationB_F);
    s.Averaging_BF_R1 = 0;
    s.DecimalPoint_BF_R1 = 0;
    s.CountingSpeed_BF_R1 = 0;
    s.OutputMode_BF_R1 = 0;
}

// ---- 2-stage timer ----------------------------------------------------------------------------

void frmModeSetting_R1::cboOutputMode_T_Dual_0_Click() {
    storeByte(r1().OutputMode_DT1_R1, cboOutputMode_T_Dual_0.index());
    // Output mode 0 of the first stage greys its hold-time digits; any other mode enables them.
    lblHoldTime_T_Dual_0.setAllEnabled(r1().OutputMode_DT1_R1 != 0);
    showDualTimerPicture();
}

void frmModeSetting_R1::cboOutputMode_T_Dual_1_Click() {
    storeByte(r1().OutputMode_DT2_R1, cboOutputMode_T_Dual_1.index());
    lblHoldTime_T_Dual_1.setAllEnabled(r1().OutputMode_DT2_R1 != 0);
    showDualTimerPicture();
}

// Along with the lists and bytes, this writes DualKind_R1 = 0, the same value modeRow gives
// function mode 5.
void frmModeSetting_R1::ResetDualTimer_R1() {
    ChangeBatch batch(*this);
    cboOutputMode_T_Dual_0.setIndex(0);
    cboOutputMode_T_Dual_1.setIndex(0);
    // After the fill, the set values read 0999999 through the leading-zero layout, and the hold
    // times read 9999.99.
    for (DigitLabelGroup* g :
         {&lblTimerSetting_T_Dual_0, &lblTimerSetting_T_Dual_1, &lblHoldTime_T_Dual_0, &lblHoldTime_T_Dual_1})
        fillDigits(*g, QStringLiteral("9"));
    layOutLeadingZero(lblTimerSetting_T_Dual_0);
    layOutLeadingZero(lblTimerSetting_T_Dual_1);
    layOutPoint(lblHoldTime_T_Dual_0, kTwoDecimals);
    layOutPoint(lblHoldTime_T_Dual_1, kTwoDecimals);
    R1Settings& s = r1();
    s.DualKind_R1 = 0;
    s.OutputMode_DT1_R1 = 0;
    s.OutputMode_DT2_R1 = 0;
}

// ---- Counter pair -----------------------------------------------------------------------------

void frmModeSetting_R1::cboMaxFreq_C_Dual_1_Click() {
    storeByte(r1().CountingSpeed_DC2_R1, cboMaxFreq_C_Dual_1.index());
}

void frmModeSetting_R1::cboCountInputMode_C_Dual_1_Click() {
    // In kind 2 (two 1-stage counters) each counter has its own picture. Every other kind shows
    // one combined pair picture in slot A.
    storeByte(r1().InputMode_DC2_R1, cboCountInputMode_C_Dual_1.index());
    if (r1().DualCounterKind_R1 == 2)
        showSecondCounterPicture();
    else
        showPairPicture();
}

void frmModeSetting_R1::cboOutputMode_C_Dual_0_Click() {
    storeByte(r1().OutputMode_DC1_R1, cboOutputMode_C_Dual_0.index());
    // Output mode 0 of the first counter greys its hold digits.
    lblHoldCounter_C_Dual_0.setAllEnabled(r1().OutputMode_DC1_R1 != 0);
    if (r1().DualCounterKind_R1 == 2)
        showFirstCounterPicture();
    else
        showPairPicture();
}

// In the batch kind the list offers four of the fourteen output numbers; the byte keeps the number.
void frmModeSetting_R1::cboOutputMode_C_Dual_1_Click() {
    // In kind 1 the list position is not the output number; batchOutputNumber maps the position to
    // the number that is stored.
    const int index = cboOutputMode_C_Dual_1.index();
    storeByte(r1().OutputMode_DC2_R1, r1().DualCounterKind_R1 == 1 ? batchOutputNumber(index) : index);
    if (r1().DualCounterKind_R1 == 2)
        showSecondCounterPicture();
    else
        showPairPicture();
    // The hold digits follow the stored output number, so in kind 1 they depend on the mapped
    // number, not on the list position.
    lblHoldCounter_C_Dual_1.setAllEnabled(counterOutputUsesTime(r1().OutputMode_DC2_R1));
}

// Rebuilds the second counter's lists for the kind. Kind 2 offers only the first counting speed,
// kind 1 offers the batch output modes, and kinds 0 and 2 offer the counter output modes. Both
// lists end on their first entry.
void frmModeSetting_R1::SetupDualCounterKind_R1(int kind) {
    ChangeBatch batch(*this);
    // The byte is stored before the lists and the picture, so showPairPicture names the new kind.
    r1().DualCounterKind_R1 = static_cast<quint8>(kind);
    // A kind outside 0 to 2 is still stored and still redraws the picture, but both lists are left
    // as they were.
    if (kind >= 0 && kind <= 2) {
        cboMaxFreq_C_Dual_1.clear();
        const QStringList speeds = kind == 2 ? QStringList{countingSpeeds().constFirst()} : countingSpeeds();
        for (const QString& speed : speeds)
            cboMaxFreq_C_Dual_1.addItem(speed);
        cboMaxFreq_C_Dual_1.setIndex(0);
        cboOutputMode_C_Dual_1.clear();
        for (const QString& mode : kind == 1 ? batchOutputModes() : counterOutputModes())
            cboOutputMode_C_Dual_1.addItem(mode);
        cboOutputMode_C_Dual_1.setIndex(0);
    }
    // This always loads the pair picture, kind 2 included. applyFunctionMode then loads the row's
    // own pictures after this call.
    showPairPicture();
}

void frmModeSetting_R1::ResetDualCounter_R1() {
    ChangeBatch batch(*this);
    // Lists of both counters go back to their first entries. Only the four bytes below are written
    // directly, with no change marked.
    cboCountInputMode_C_Dual_0.setIndex(0);
    cboOutputMode_C_Dual_0.setIndex(0);
    cboCountInputMode_C_Dual_1.setIndex(0);
    cboMaxFreq_C_Dual_1.setIndex(0);
    cboOutputMode_C_Dual_1.setIndex(0);
    cboMaxFreq_C_Dual_0.setIndex(0);
    R1Settings& s = r1();
    s.OutputMode_DC1_R1 = 0;
    s.InputMode_DC2_R1 = 0;
    s.CountingSpeed_DC2_R1 = 0;
    s.OutputMode_DC2_R1 = 0;
    // After the fill, the set values read 0999999 and the hold times read 9999.99.
    for (DigitLabelGroup* g : {&lblCounterSetting_C_Dual_0, &lblCounterSetting_C_Dual_1,
                               &lblHoldCounter_C_Dual_0, &lblHoldCounter_C_Dual_1})
        fillDigits(*g, QStringLiteral("9"));
    layOutLeadingZero(lblCounterSetting_C_Dual_0);
    layOutLeadingZero(lblCounterSetting_C_Dual_1);
    layOutPoint(lblHoldCounter_C_Dual_0, kTwoDecimals);
    layOutPoint(lblHoldCounter_C_Dual_1, kTwoDecimals);
}

// ---- Tachometer pair --------------------------------------------------------------------------

void frmModeSetting_R1::cboOutputModeA_Dual_F_Click() {
    storeByte(r1().OutputMode_DF1_R1, cboOutputModeA_Dual_F.index());
    // Either tachometer's output mode changes the one shared picture.
    showDualFreqPicture();
}

void frmModeSetting_R1::cboSampleAvgB_Dual_F_Click() {
    // Averaging and counting speed affect no picture, so these handlers only store.
    storeByte(r1().Averaging_DF2_R1, cboSampleAvgB_Dual_F.index());
}
void frmModeSetting_R1::cboMaxFreqB_Dual_F_Click() {
    storeByte(r1().CountingSpeed_DF2_R1, cboMaxFreqB_Dual_F.index());
}

void frmModeSetting_R1::cboOutputModeB_Dual_F_Click() {
    storeByte(r1().OutputMode_DF2_R1, cboOutputModeB_Dual_F.index());
    showDualFreqPicture();
}

// Every list goes back to its first entry and the four bytes to 0, without marking a change.
void frmModeSetting_R1::ResetDualTacho_R1() {
    ChangeBatch batch(*this);
    cboOutputModeA_Dual_F.setIndex(0);
    cboSampleAvgB_Dual_F.setIndex(0);
    cboMaxFreqB_Dual_F.setIndex(0);
    cboOutputModeB_Dual_F.setIndex(0);
    fillDigits(lblCounterSettingA_Dual_F, QStringLiteral("9"));
    fillDigits(lblCounterSettingB_Dual_F, QStringLiteral("9"));
    // As on channel B, the tachometer-pair hold time starts at 0000.00 and the set values at
    // 0999999.
    fillDigits(lblHoldCounterB_Dual_F, QStringLiteral("0"));
    layOutLeadingZero(lblCounterSettingA_Dual_F);
    layOutLeadingZero(lblCounterSettingB_Dual_F);
    layOutPoint(lblHoldCounterB_Dual_F, kTwoDecimals);
    R1Settings& s = r1();
    s.OutputMode_DF1_R1 = 0;
    s.Averaging_DF2_R1 = 0;
    s.CountingSpeed_DF2_R1 = 0;
    s.OutputMode_DF2_R1 = 0;
}

} // namespace kelmora
