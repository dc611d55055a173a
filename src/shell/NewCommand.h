#pragma once
// The main window's New: the machine-type dialog, then the editor of the chosen type in its first
// function mode, with fresh settings and no file.
#include "model/NewCommandHost.h"
#include "model/Wiring.h"

#include <QtGlobal>
#include <functional>

namespace kelmora {

class frmMDI;

struct NewCommandHooks {
    // The machine-type dialog's window.
    NewCommandHost* host = nullptr;
    // New for R2, R3 and R4 in place of the R2/R3/R4 editor (tests); unset, New shows that editor
    // for the device type word 0x020A, 0x030A or 0x040A and starts its first mode.
    std::function<void(quint16 deviceTypeId)> newR2R3R4Editor;
};

NewCommandHooks& newCommandHooks();
void resetNewCommandHooks();
// The machine-type dialog's window is installed.
void checkNewCommandWiring(WiringCheck& check);

// Runs New on the main window.
void NewSettings(frmMDI& mdi);

} // namespace kelmora
