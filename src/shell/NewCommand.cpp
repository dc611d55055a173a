#include "shell/NewCommand.h"

#include "editor_r1/frmModeSetting_R1.h"
#include "model/Declare_All.h"
#include "model/Family.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"
#include "files/SaveFile_All.h"
#include "shell/frmMDI.h"
#include "shell/frmMacTypeSel.h"

namespace kelmora {

NewCommandHooks& newCommandHooks()
{
    static NewCommandHooks hooks;
    return hooks;
}

void resetNewCommandHooks()
{
    newCommandHooks() = NewCommandHooks{};
}

namespace {

// Shows the editor of the chosen type; false when no editor serves that type.
bool showEditorFor(quint16 deviceTypeId)
{
    if (deviceTypeId == deviceTypeWord(1)) {
        frmModeSetting_R1& editor = frmModeSetting_R1::window();
        editor.Show();
        editor.mFuncModeSelect_0_Click();
        return true;
    }
    const auto& other = newCommandHooks().newR2R3R4Editor;
    if (!other || deviceTypeId < deviceTypeWord(2) || deviceTypeId > deviceTypeWord(4))
        return false;
    other(deviceTypeId);
    return true;
}

} // namespace

void NewSettings(frmMDI& mdi)
{
    frmMacTypeSel dialog;
    dialog.Form_Load();
    if (const auto& show = newCommandHooks().showMachineTypeDialog)
        show(dialog);
    if (!shared().MachineTypeChosen)
        return;
    if (!showEditorFor(settingsFiles().DeviceTypeId))
        return;
    mdi.SettingsChanged = false;
    settingsFiles().FileHasName = false;
    platform::status().setText(4, LoadResString(249));
}

void InstallNewCommand(frmMDI& mdi)
{
    mdi.commands.newSettings = [&mdi] { NewSettings(mdi); };
}

} // namespace kelmora
