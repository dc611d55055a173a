// The drop-down handlers of the R3 panels. Each stores the chosen entry in its settings byte
// (marking the settings changed when it differs) and then keeps the dependent controls in step:
// the output lists follow the input modes, the output times and signs follow the output modes, the
// decimal point lays out the set values of the current mode.
//
// The handlers serve no waiting events in their middle: a click that waits runs after them, so it
// never sees a list half rebuilt.
#include "editor_r23/Panels_R3.h"

#include "editor_r23/Panels_R3_Internal.h"
#include "model/Declare_R2.h"
#include "model/Declare_R3.h"

namespace kelmora {

using namespace r3panels;

namespace {

constexpr int kShortOutputs = 8; // "0 : N" to "7 : A"
constexpr int kLastUnsignedOutput = 7;
constexpr int kFirstSignedOutput = 8;

int funcMode() {
    return r23().FuncMode_R23;
}

bool upDown(int inputMode) {
    return inputMode >= 2;
}

// Output modes 2 to 8 use the output time; 0, 1 and 9 to 11 do not.
bool usesOutputTime(int outputByte) {
    return outputByte >= 2 && outputByte <= 8;
}

quint8 byteOf(int value) {
    return static_cast<quint8>(value);
}

} // namespace

// ---- Steps shared by the handlers -------------------------------------------------------------

void Panels_R3::addSignedOutputs(DropDown& list) {
    for (const QString& entry : signedOutputs())
        list.addItem(entry);
}

void Panels_R3::removeSignedOutputs(DropDown& list) {
    keepFirstEntries(list, kShortOutputs);
}

// An output time in use is enabled and never left at zero: an all-zero one becomes 000.500.
void Panels_R3::useOutputTime(DigitLabelGroup& group, const QString& label) {
    bool anySet = false;
    for (int cell = 0; cell < DigitLabelGroup::kCells; ++cell) {
        group.setEnabled(cell, true);
        if (cell < 6 && group.caption(cell) != QLatin1String("0"))
            anySet = true;
    }
    if (!anySet)
        group.setCaption(3, QStringLiteral("5"));
    setLabelEnabled(label, true);
}

// An output time not in use reads 000.000 and cannot be edited.
void Panels_R3::zeroOutputTime(DigitLabelGroup& group, const QString& label) {
    for (int cell = 0; cell < DigitLabelGroup::kCells; ++cell) {
        if (cell < 6)
            group.setCaption(cell, QStringLiteral("0"));
        group.setEnabled(cell, false);
    }
    setLabelEnabled(label, false);
}

// Below the signed output modes a negative set value becomes zero.
void Panels_R3::clearSign(quint8 outputByte, DigitLabelGroup& group) {
    if (outputByte >= kFirstSignedOutput || group.caption(0) != QLatin1String("-"))
        return;
    r23editor::fillDigits(group, QStringLiteral("0"));
}

// ---- Common settings ----------------------------------------------------------------------------

void Panels_R3::cboInputMethod_Comm_R3_Click() {
    storeByte(r3().InputMethod_R3, cboInputMethod_Comm_R3.index());
}

void Panels_R3::cboKP_Comm_R3_Click() {
    storeByte(r3().KeyProtectLevel_R3, cboKP_Comm_R3.index());
}

void Panels_R3::cboMaxFreq_Comm_R3_Click() {
    storeByte(r3().CountingSpeed_R3, cboMaxFreq_Comm_R3.index());
}

void Panels_R3::cboSGWidth_Comm_R3_Click() {
    storeByte(r3().InputSignalWidth_R3, cboSGWidth_Comm_R3.index());
}

void Panels_R3::cboSampleAvg_freq_R3_Click() {
    storeByte(r3().Averaging_Freq_R3, cboSampleAvg_freq_R3.index());
}

// Moves the point of the current mode's set values; the digits stay (no rescaling).
void Panels_R3::cboDotAdj_Comm_R3_Click() {
    if (cboDotAdj_Comm_R3.index() < 0)
        return;
    storeByte(r3().DecimalPoint_R3, cboDotAdj_Comm_R3.index());
    const quint8 decimals = r3().DecimalPoint_R3;
    switch (funcMode()) {
    case 3:
    case 5:
        ArrangeDecimalPointLabels(decimals, lblCounterSetting_1st_R3);
        break;
    case 4:
        ArrangeDecimalPointLabels(decimals, lblCounterSetting_2nd_1_R3);
        ArrangeDecimalPointLabels(decimals, lblCounterSetting_2nd_2_R3);
        break;
    case 6:
    case 7:
        // The batch value is a count of runs: it never has a point.
        ArrangeDecimalPointLabels(decimals, lblCounterSetting_batch_1_R3);
        break;
    case 8:
        ArrangeDecimalPointLabels(decimals, lblCounterSetting_freq_1_R3);
        ArrangeDecimalPointLabels(decimals, lblCounterSetting_freq_2_R3);
        break;
    default:
        break;
    }
}

// ---- Input modes ------------------------------------------------------------------------------

// Choosing the input mode already stored does nothing at all here.
void Panels_R3::cboCountInputMode_1st_R3_Click() {
    R3Settings& s = r3();
    const int n = cboCountInputMode_1st_R3.index();
    if (n < 0 || n == s.InputMode_1st_R3)
        return;
    markChanged();
    const int previous = s.InputMode_1st_R3;
    if (!upDown(previous) && upDown(n)) {
        addSignedOutputs(cboOutputMode_1st_R3);
    } else if (upDown(previous) && !upDown(n)) {
        // The output handler runs while the previous input mode is still stored.
        if (s.OutputMode_1st_R3 > kLastUnsignedOutput) {
            cboOutputMode_1st_R3.setIndex(kLastUnsignedOutput);
            s.OutputMode_1st_R3 = kLastUnsignedOutput;
        }
        removeSignedOutputs(cboOutputMode_1st_R3);
    }
    s.InputMode_1st_R3 = byteOf(n);
    ShowOutputPicture_R3(3, s.InputMode_1st_R3, s.OutputMode_1st_R3, 0);
    if (funcMode() == 5)
        ShowOutputPicture_R3(5, 0, 0, 1);
}

// Unlike the 1-stage handler, this one stores and reloads its picture even when the entry is the
// stored one.
void Panels_R3::cboCountInputMode_2nd_R3_Click() {
    R3Settings& s = r3();
    const int n = cboCountInputMode_2nd_R3.index();
    if (n < 0)
        return;
    if (n != s.InputMode_2nd_R3)
        markChanged();
    const int previous = s.InputMode_2nd_R3;
    if (!upDown(previous) && upDown(n)) {
        addSignedOutputs(cboOutputMode_2nd_R3);
    } else if (upDown(previous) && !upDown(n)) {
        if (cboOutputMode_2nd_R3.index() > kLastUnsignedOutput)
            cboOutputMode_2nd_R3.setIndex(kLastUnsignedOutput);
        removeSignedOutputs(cboOutputMode_2nd_R3);
    }
    s.InputMode_2nd_R3 = byteOf(n);
    ShowOutputPicture_R3(4, s.InputMode_2nd_R3, s.OutputMode_2nd_R3, 0);
}

// The batch counter's input mode, or the dual counter's calculation (0 ADD, 1 SUB) whose output
// list it swaps. In the other modes it stores nothing.
void Panels_R3::cboCountInputMode_batch_R3_Click() {
    R3Settings& s = r3();
    const int n = cboCountInputMode_batch_R3.index();
    if (n < 0)
        return;
    if (n != s.InputMode_Batch_R3)
        markChanged();
    const int mode = funcMode();
    if (mode == 6) {
        const int previous = s.InputMode_Batch_R3;
        if (!upDown(previous) && upDown(n)) {
            addSignedOutputs(cboOutputMode_batch_R3);
        } else if (upDown(previous) && !upDown(n)) {
            if (cboOutputMode_batch_R3.index() > kLastUnsignedOutput)
                cboOutputMode_batch_R3.setIndex(kLastUnsignedOutput);
            removeSignedOutputs(cboOutputMode_batch_R3);
        }
        s.InputMode_Batch_R3 = byteOf(n);
    } else if (mode == 7) {
        // The calculation is stored first, so the output handler run by the rebuild already
        // numbers the subtraction's entries from 8.
        if (s.InputMode_Batch_R3 == 0 && n != 0) {
            s.InputMode_Batch_R3 = byteOf(n);
            cboOutputMode_batch_R3.setEntries(dualSubOutputs());
            cboOutputMode_batch_R3.setIndex(0);
            lblHoldCounter_batch_R3.setAllEnabled(true);
        } else if (s.InputMode_Batch_R3 == 1 && n != 1) {
            s.InputMode_Batch_R3 = byteOf(n);
            cboOutputMode_batch_R3.setEntries(dualAddOutputs());
            cboOutputMode_batch_R3.setIndex(0);
            lblHoldCounter_batch_R3.setAllEnabled(false);
        }
    }
    if (mode == 6) {
        ShowOutputPicture_R3(3, s.InputMode_Batch_R3, s.OutputMode_Batch_R3, 0);
        ShowOutputPicture_R3(6, 0, 0, 1);
    } else if (mode == 7) {
        ShowOutputPicture_R3(7, 0, 0, 0);
    }
}

// ---- Output modes -----------------------------------------------------------------------------

void Panels_R3::cboOutputMode_1st_R3_Click() {
    R3Settings& s = r3();
    if (cboOutputMode_1st_R3.index() < 0)
        return;
    storeByte(s.OutputMode_1st_R3, cboOutputMode_1st_R3.index());
    const quint8 out = s.OutputMode_1st_R3;
    if (usesOutputTime(out))
        useOutputTime(lblHoldCounter_1st_R3, QStringLiteral("lblOutputTime_R3_1st"));
    else
        zeroOutputTime(lblHoldCounter_1st_R3, QStringLiteral("lblOutputTime_R3_1st"));
    clearSign(out, lblCounterSetting_1st_R3);
    ShowOutputPicture_R3(3, s.InputMode_1st_R3, out, 0);
    if (funcMode() == 5)
        ShowOutputPicture_R3(5, 0, 0, 1);
}

// Output time 2 follows the common rule; output time 1 is used up to "8 : K-2" and may be zero
// below it.
void Panels_R3::cboOutputMode_2nd_R3_Click() {
    R3Settings& s = r3();
    if (cboOutputMode_2nd_R3.index() < 0)
        return;
    storeByte(s.OutputMode_2nd_R3, cboOutputMode_2nd_R3.index());
    const quint8 out = s.OutputMode_2nd_R3;
    if (usesOutputTime(out))
        useOutputTime(lblHoldCounter_2nd_2_R3, QStringLiteral("lblOutputTime2_2nd_R3"));
    else
        zeroOutputTime(lblHoldCounter_2nd_2_R3, QStringLiteral("lblOutputTime2_2nd_R3"));
    if (out > kFirstSignedOutput) {
        zeroOutputTime(lblHoldCounter_2nd_1_R3, QStringLiteral("lblOutputTime1_2nd_R3"));
    } else if (out == kFirstSignedOutput) {
        useOutputTime(lblHoldCounter_2nd_1_R3, QStringLiteral("lblOutputTime1_2nd_R3"));
    } else {
        lblHoldCounter_2nd_1_R3.setAllEnabled(true);
        setLabelEnabled(QStringLiteral("lblOutputTime1_2nd_R3"), true);
    }
    clearSign(out, lblCounterSetting_2nd_1_R3);
    clearSign(out, lblCounterSetting_2nd_2_R3);
    ShowOutputPicture_R3(4, s.InputMode_2nd_R3, out, 0);
}

// In the dual counter's subtraction the four entries are output modes 8 to 11, so the byte keeps
// the numbering of every other counter output.
void Panels_R3::cboOutputMode_batch_R3_Click() {
    R3Settings& s = r3();
    const int index = cboOutputMode_batch_R3.index();
    if (index < 0)
        return;
    const int mode = funcMode();
    const bool subtraction = mode == 7 && s.InputMode_Batch_R3 == 1;
    storeByte(s.OutputMode_Batch_R3, subtraction ? index + kFirstSignedOutput : index);
    const quint8 out = s.OutputMode_Batch_R3;
    // In the subtraction only "0 : K-2" (8) uses the output time, which the common rule says too.
    if (usesOutputTime(out))
        useOutputTime(lblHoldCounter_batch_R3, QStringLiteral("lblOutputTime_batch_R3"));
    else
        zeroOutputTime(lblHoldCounter_batch_R3, QStringLiteral("lblOutputTime_batch_R3"));
    clearSign(out, lblCounterSetting_batch_1_R3);
    if (mode == 6) {
        ShowOutputPicture_R3(3, s.InputMode_Batch_R3, out, 0);
        ShowOutputPicture_R3(6, 0, 0, 1);
    } else if (mode == 7) {
        ShowOutputPicture_R3(7, 0, 0, 0);
    }
}

void Panels_R3::cboOutputMode_freq_R3_Click() {
    if (cboOutputMode_freq_R3.index() < 0)
        return;
    storeByte(r3().OutputMode_Freq_R3, cboOutputMode_freq_R3.index());
    ShowOutputPicture_R3(8, 0, r3().OutputMode_Freq_R3, 0);
}

} // namespace kelmora
