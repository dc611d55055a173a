#pragma once
// The main window's New: the machine-type dialog, then the editor of the chosen type in its first
// function mode, with fresh settings and no file.
#include <QtGlobal>
#include <functional>

namespace kelmora {

class frmMDI;
class frmMacTypeSel;

struct NewCommandHooks {
    // Shows the machine-type dialog modally (its Form_Load has run); returns once it has closed.
    std::function<void(frmMacTypeSel&)> showMachineTypeDialog;
    // New for R2, R3 and R4 in place of the R2/R3/R4 editor (tests); unset, New shows that editor
    // for the device type word 0x020A, 0x030A or 0x040A and starts its first mode.
    std::function<void(quint16 deviceTypeId)> newR2R3R4Editor;
};

NewCommandHooks& newCommandHooks();
void resetNewCommandHooks();

// Runs New on the main window.
void NewSettings(frmMDI& mdi);

} // namespace kelmora
