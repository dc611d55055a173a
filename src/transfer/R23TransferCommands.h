#pragma once
// The R2/R3/R4 editor's Download and Compare (lock the editor, run the job in the job dialog,
// unlock and refresh), the upload's load into that editor, and the transfer hooks of its jobs.
#include <QString>
#include <QtGlobal>

namespace kelmora {

class frmModeSetting_R3;

void R23DownloadCommand(frmModeSetting_R3& editor);
void R23CompareCommand(frmModeSetting_R3& editor);

// Loads UploadImage into the editor: "R2" and "R3" in their layouts, "R4" by the image's
// function-mode digit. Titles it "Unknown01.kmf" and offers the function modes of the machine type.
// 0, or 21 when the image is refused (no editor is then left showing it).
quint16 LoadUploadedSettings_R23(const QString& tag);

// Installs in transferHooks() the R2/R3 downloads and compares, the function mode, the upload's
// load and the editor refresh of kinds 1 to 3.
void InstallR23TransferJobs();
// Fills the editor's download and compare commands.
void InstallR23TransferCommands(frmModeSetting_R3& editor);

} // namespace kelmora
