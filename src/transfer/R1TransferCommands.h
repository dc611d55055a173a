#pragma once
// The R1 editor's Download All, Download A, Download B and Compare: lock the editor, run the job
// in the job dialog, unlock and refresh the editor.
#include <QtGlobal>

namespace kelmora {

class frmModeSetting_R1;

// `part` 0 Download All, 1 Download A, 2 Download B.
void R1DownloadCommand(frmModeSetting_R1& editor, qint16 part);
void R1CompareCommand(frmModeSetting_R1& editor);

// Fills the editor's downloadAll, downloadA, downloadB and compare commands with the above.
void InstallR1TransferCommands(frmModeSetting_R1& editor);

} // namespace kelmora
