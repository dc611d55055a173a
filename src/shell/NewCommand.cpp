/*
 * Runs New: a machine-type dialog whose window comes from a host registered in a process-wide
 * hooks object, then the editor for the chosen device type word. NewSettings stops quietly when no
 * type was chosen or no editor serves it; otherwise it marks the settings unchanged and the file
 * unnamed. Tests can replace the R2/R3/R4 editor through the same hooks.
 */
#include "shell/NewCommand.h"

#include "editor_r1/frmModeSetting_R1.h"
#include "editor_r23/frmModeSetting_R3.h"
#include "files/SaveFile_All.h"
#include "model/Declare_All.h"
#include "model/Family.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"
#include "shell/frmMDI.h"
#include "shell/frmMacTypeSel.h"

namespace kelmora {

NewCommandHooks& newCommandHooks() {
    static NewCommandHooks hooks;
    return hooks;
}

void resetNewCommandHooks() {
    newCommandHooks() = NewCommandHooks{};
}

namespace {

// Shows the editor of the chosen type; false when no editor serves that type.
bool showEditorFor(quint16 deviceTypeId) {
    if (deviceTypeId == deviceTypeWord(1)) {
        frmModeSetting_R1& editor = frmModeSetting_R1::window();
        editor.Show();
        editor.mFuncModeSelect_0_Click();
        return true;
    }
    const int type = deviceTypeId >> 8;
    // For 0x030A the high byte gives type 3, and the word must equal deviceTypeWord(3) exactly;
    // types outside 2..4 or other low bytes are refused.
    if ((type < 2 || type > 4) || deviceTypeId != deviceTypeWord(type))
        return false;
    if (const auto& other = newCommandHooks().newR2R3R4Editor) {
        other(deviceTypeId);
        return true;
    }
    // The R2/R3/R4 editor offers only its machine type's function modes and starts in the first.
    frmModeSetting_R3& editor = frmModeSetting_R3::window();
    editor.Show();
    editor.offerFunctionModesOf(type);
    editor.selectFunctionMode(type == 3 ? 3 : 0);
    return true;
}

} // namespace

void checkNewCommandWiring(WiringCheck& check) {
    check.need(newCommandHooks().host != nullptr, "NewCommand.host");
}

void NewSettings(frmMDI& mdi) {
    frmMacTypeSel dialog;
    dialog.Form_Load();
    // With no host registered the dialog is never shown, and the shared MachineTypeChosen flag
    // decides alone.
    if (NewCommandHost* host = newCommandHooks().host)
        host->showMachineTypeDialog(dialog);
    if (!shared().MachineTypeChosen)
        return;
    if (!showEditorFor(settingsFiles().DeviceTypeId))
        return;
    mdi.SettingsChanged = false;
    settingsFiles().FileHasName = false;
    platform::status().setText(4, LoadResString(249));
}

} // namespace kelmora
