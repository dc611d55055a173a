#pragma once
// Shared by the files of the R2/R3/R4 editor's presentation model; not for other code.
#include "editor_r23/frmModeSetting_R3.h"
#include "model/ChangeBatch.h"

namespace kelmora {

namespace r23editor {
// The machine type of the editor's settings: the high byte of the device type word.
int machineTypeOfEditor();
} // namespace r23editor

} // namespace kelmora
