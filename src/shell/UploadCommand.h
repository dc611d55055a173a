#pragma once
// The main window's Upload: runs the upload job with the main window locked, then opens the
// device's settings in the editor of its machine type as new, unsaved settings without a file.
// R2, R3 and R4 settings go to the R2/R3/R4 jobs' loadUploadedSettings_R23.

namespace kelmora {

class frmMDI;

// Runs Upload on the main window.
void UploadSettingsCommand(frmMDI& mdi);

} // namespace kelmora
