/*
 * Refreshes an editor after a transfer job by re-running its handlers. Kind 0 walks a table of R1
 * branches keyed on function group and dual kind. It runs the first matching branch's handlers in
 * order, disables that branch's two cells again, and sets Download A and B from the function mode.
 * Kinds 1 to 3 go to the R2/R3/R4 editor's own refresh, through the installed jobs when they
 * exist.
 */
#include "transfer/RefreshModeSettingForm.h"

#include "editor_r1/frmModeSetting_R1.h"
#include "editor_r23/frmModeSetting_R3.h"
#include "model/Declare_R1.h"
#include "transfer/TransferState.h"

#include <array>

namespace kelmora {

namespace {

using E = frmModeSetting_R1;
using Handler = void (E::*)();
// Names a digit group member of the R1 editor and one cell index within it.
struct Cell {
    DigitLabelGroup E::*group;
    int cell;
};

// The branches of the R1 editor: function group and dual kind (-1: any), the handlers run in this
// order, then the cells disabled.
struct R1Branch {
    int funcGroup;
    int dualKind;
    std::array<Handler, 5> handlers; // nullptr ends the list
    std::array<Cell, 2> disabled;
};

// Group 0 matches any dual kind; group 1 is split by dual kind 0, 1 and 2. Dual kind 2 runs no
// handlers and only disables cells. For example, group 1 with dual kind 1 runs the two C_Dual
// handlers and disables cell 6 of both counter-setting groups.
const std::array<R1Branch, 4> kR1Branches{{
    {0,
     -1,
     {&E::cboCountModeA_Click, &E::cboOutputModeA_Click, &E::cboDotAdjB_Click, &E::cboOutputModeB_Click,
      &E::cboDotAdjB_F_Click},
     {{{&E::lblMagnificationB, 0}, {&E::lblMagnificationB_F, 0}}}},
    {1,
     0,
     {&E::cboOutputMode_T_Dual_0_Click, &E::cboOutputMode_T_Dual_1_Click},
     {{{&E::lblTimerSetting_T_Dual_0, 6}, {&E::lblTimerSetting_T_Dual_1, 6}}}},
    {1,
     1,
     {&E::cboOutputMode_C_Dual_0_Click, &E::cboOutputMode_C_Dual_1_Click},
     {{{&E::lblCounterSetting_C_Dual_0, 6}, {&E::lblCounterSetting_C_Dual_1, 6}}}},
    {1, 2, {}, {{{&E::lblCounterSettingA_Dual_F, 6}, {&E::lblCounterSettingB_Dual_F, 6}}}},
}};

void refreshR1(frmModeSetting_R1& editor) {
    const R1Settings& s = r1();
    for (const R1Branch& branch : kR1Branches) {
        // A dualKind of -1 matches every dual kind.
        if (branch.funcGroup != s.FuncGroup_R1 || (branch.dualKind >= 0 && branch.dualKind != s.DualKind_R1))
            continue;
        for (Handler handler : branch.handlers) {
            if (handler)
                (editor.*handler)();
        }
        for (const Cell& c : branch.disabled)
            (editor.*c.group).setEnabled(c.cell, false);
        // Only the first matching branch applies. When none matches, no handler runs and no cell
        // is disabled, but the channel downloads are still set below.
        break;
    }
    // Unlocking enabled every menu item, Download A and B included.
    editor.setChannelDownloadsEnabled(R1FunctionMode(s) <= 1);
}

} // namespace

void RefreshModeSettingForm(qint16 kind) {
    if (kind == 0) {
        if (frmModeSetting_R1* editor = frmModeSetting_R1::instance())
            refreshR1(*editor);
        return;
    }
    if (kind < 1 || kind > 3)
        return;
    // The installed jobs take precedence over the loaded editor.
    if (R23Jobs* jobs = transferHooks().r23Jobs)
        jobs->RefreshModeSettingForm_R23(kind);
    else if (frmModeSetting_R3* editor = frmModeSetting_R3::instance())
        editor->RefreshModeSettingForm_R23(kind);
}

} // namespace kelmora
