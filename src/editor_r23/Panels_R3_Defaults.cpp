// The R3 defaults: every list of the R3 panels at its first entry, every R3 byte 0, every digit
// group at its default captions, enabled states and layout. The same writes whatever the window
// showed before; the handlers that the choices run bring the dependent lists and output times along.
#include "editor_r23/Panels_R3.h"

#include "editor_r23/Panels_R3_Internal.h"
#include "model/Declare_R3.h"

namespace kelmora {

namespace {

const QString kZero = QStringLiteral("0");
const QString kPoint = QStringLiteral(".");

// A set value: six zeros behind a greyed "0", no point.
void defaultSetValue(DigitLabelGroup& group) {
    r23editor::fillDigits(group, kZero);
    group.setCaption(6, kZero);
    group.setEnabled(6, false);
    group.setPointBold(false);
    group.setOrder(r23editor::kLeadingZero);
}

// An output time the panel's first output mode does not use: its digits are the output handler's
// zeros; every cell greyed.
void defaultUnusedOutputTime(DigitLabelGroup& group) {
    group.setAllEnabled(false);
    group.setCaption(6, kPoint);
    group.setOrder(r23editor::kThreeDecimals);
}

// A tachometer time ddddd.dd whose two leading digits stay out of reach.
void defaultTachoTime(DigitLabelGroup& group, const QString& digits) {
    for (int cell = 0; cell < 6; ++cell) {
        group.setCaption(cell, digits.mid(cell, 1));
        group.setEnabled(cell, cell >= 2);
    }
    group.setCaption(6, kPoint);
    group.setEnabled(6, true);
    group.setOrder(r23editor::kTwoDecimals);
}

} // namespace

void Panels_R3::SetDefaults_R3() {
    ChangeBatch batch(*this);
    SetDefaults_R3_1st();
    SetDefaults_R3_2nd();
    SetDefaults_R3_Batch();
    SetDefaults_R3_Freq();
    SetDefaults_R3_Common();
}

void Panels_R3::SetDefaults_R3_1st() {
    ChangeBatch batch(*this);
    cboCountInputMode_1st_R3.setIndex(0);
    cboOutputMode_1st_R3.setIndex(0);
    R3Settings& s = r3();
    s.InputMode_1st_R3 = 0;
    s.OutputMode_1st_R3 = 0;
    defaultSetValue(lblCounterSetting_1st_R3);
    defaultUnusedOutputTime(lblHoldCounter_1st_R3);
}

void Panels_R3::SetDefaults_R3_2nd() {
    ChangeBatch batch(*this);
    cboCountInputMode_2nd_R3.setIndex(0);
    cboOutputMode_2nd_R3.setIndex(0);
    R3Settings& s = r3();
    s.InputMode_2nd_R3 = 0;
    s.OutputMode_2nd_R3 = 0;
    defaultSetValue(lblCounterSetting_2nd_1_R3);
    defaultSetValue(lblCounterSetting_2nd_2_R3);
    // Output time 1 is in use in "0 : N" and may read zero there.
    r23editor::fillDigits(lblHoldCounter_2nd_1_R3, kZero);
    lblHoldCounter_2nd_1_R3.setAllEnabled(true);
    lblHoldCounter_2nd_1_R3.setCaption(6, kPoint);
    lblHoldCounter_2nd_1_R3.setOrder(r23editor::kThreeDecimals);
    defaultUnusedOutputTime(lblHoldCounter_2nd_2_R3);
}

void Panels_R3::SetDefaults_R3_Batch() {
    ChangeBatch batch(*this);
    // Entry 0 is "0:Up", or "0:ADD" while the list holds the dual counter's calculations.
    cboCountInputMode_batch_R3.setIndex(0);
    cboOutputMode_batch_R3.setIndex(0);
    R3Settings& s = r3();
    s.InputMode_Batch_R3 = 0;
    s.OutputMode_Batch_R3 = 0;
    defaultSetValue(lblCounterSetting_batch_1_R3);
    defaultSetValue(lblCounterSetting_batch_2_R3);
    defaultUnusedOutputTime(lblHoldCounter_batch_R3);
}

void Panels_R3::SetDefaults_R3_Freq() {
    ChangeBatch batch(*this);
    cboOutputMode_freq_R3.setIndex(0);
    cboSampleAvg_freq_R3.setIndex(0);
    R3Settings& s = r3();
    s.OutputMode_Freq_R3 = 0;
    s.Averaging_Freq_R3 = 0;
    defaultSetValue(lblCounterSetting_freq_1_R3);
    defaultSetValue(lblCounterSetting_freq_2_R3);
    defaultTachoTime(lblDelay2StartTime_freq_R3, QStringLiteral("000000"));
    defaultTachoTime(lblAuto2ZeroTime_freq_R3, QStringLiteral("009999"));
}

// The counting speed goes back to "30 Hz" and the signal width to "20 ms" in every mode, also
// where the width's row is hidden.
void Panels_R3::SetDefaults_R3_Common() {
    ChangeBatch batch(*this);
    cboDotAdj_Comm_R3.setIndex(0);
    cboInputMethod_Comm_R3.setIndex(0);
    cboKP_Comm_R3.setIndex(0);
    cboMaxFreq_Comm_R3.setIndex(0);
    cboSGWidth_Comm_R3.setIndex(0);
    R3Settings& s = r3();
    s.DecimalPoint_R3 = 0;
    s.InputMethod_R3 = 0;
    s.KeyProtectLevel_R3 = 0;
    s.CountingSpeed_R3 = 0;
    s.InputSignalWidth_R3 = 0;
    // Prescale 001.000, every cell in reach.
    for (int cell = 0; cell < 6; ++cell)
        lblMagnification_Comm_R3.setCaption(cell, cell == 2 ? QStringLiteral("1") : kZero);
    lblMagnification_Comm_R3.setCaption(6, kPoint);
    lblMagnification_Comm_R3.setEnabled(6, true);
    lblMagnification_Comm_R3.setEnabled(0, true);
    lblMagnification_Comm_R3.setOrder(r23editor::kThreeDecimals);
}

} // namespace kelmora
