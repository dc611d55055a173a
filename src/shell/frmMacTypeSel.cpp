/*
 * Keeps the dialog's choice as an option index from 0 to 3. Form_Load preselects 1, OK stores the
 * device type word of index plus one and marks the type chosen, Cancel marks it not chosen, and
 * both ask the view to close.
 */
#include "shell/frmMacTypeSel.h"

#include "files/SaveFile_All.h"
#include "model/Declare_All.h"
#include "model/Family.h"
#include "resources/StringTable.h"

namespace kelmora {

void frmMacTypeSel::Form_Load() {
    caption = LoadResString(126);
    okCaption = LoadResString(102);
    cancelCaption = LoadResString(125);
    // R2 is chosen even when the user clicks no option.
    grpType_Click(1);
    shared().MachineTypeChosen = false;
    emit changed();
}

void frmMacTypeSel::grpType_Click(int index) {
    // An index outside 0..3 leaves the choice unchanged.
    if (index < 0 || index >= kOptions)
        return;
    selected_ = index;
    emit changed();
}

void frmMacTypeSel::OKButton_Click() {
    settingsFiles().DeviceTypeId = deviceTypeWord(selected_ + 1);
    shared().MachineTypeChosen = true;
    emit closeRequested();
}

void frmMacTypeSel::CancelButton_Click() {
    shared().MachineTypeChosen = false;
    emit closeRequested();
}

} // namespace kelmora
