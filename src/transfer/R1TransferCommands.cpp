/*
 * Runs the R1 editor's download and compare commands. Each command first sets status panel 4 and
 * checks the device ID where needed. It then locks the editor, records the operation in
 * mainWindow() (1 download, 2 compare) and, for downloads, the part in transfer(). It runs the job
 * dialog, unlocks the editor and refreshes it with kind 0. One static host object connects the
 * editor's transfer commands to these functions.
 */
#include "transfer/R1TransferCommands.h"

#include "editor_r1/frmModeSetting_R1.h"
#include "link/WindowLocking.h"
#include "model/MainWindowState.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"
#include "transfer/EditorJobCommands.h"
#include "transfer/RefreshModeSettingForm.h"
#include "transfer/TransferState.h"
#include "transfer/frmWriteProcess1.h"

namespace kelmora {

namespace {

void runJob(frmModeSetting_R1& editor, qint16 operation, qint16 part) {
    DisableAllControls(editor);
    mainWindow().ProcessOperation = operation;
    if (operation == 1)
        transfer().DownloadPart = part;
    ShowJobDialog();
    EnableAllControls(editor);
    RefreshModeSettingForm(0);
}

} // namespace

void R1DownloadCommand(frmModeSetting_R1& editor, qint16 part) {
    platform::status().setText(4, LoadResString(256));
    // Only Download All checks the device ID; Download A and Download B go straight to the job.
    if (part == 0 && !deviceIdAccepted())
        return;
    runJob(editor, 1, part);
}

void R1CompareCommand(frmModeSetting_R1& editor) {
    platform::status().setText(4, LoadResString(254));
    if (!deviceIdAccepted())
        return;
    runJob(editor, 2, 0);
}

namespace {
// The jobs of the R1 editor window (there is one at a time).
class R1EditorJobs final : public EditorTransferHost {
public:
    frmModeSetting_R1* editor = nullptr;
    void download(DownloadPart part) override { R1DownloadCommand(*editor, static_cast<qint16>(part)); }
    void compare() override { R1CompareCommand(*editor); }
};
} // namespace

void InstallR1TransferCommands(frmModeSetting_R1& editor) {
    // A single static host serves every install; each call points it at the editor passed in last.
    static R1EditorJobs jobs;
    jobs.editor = &editor;
    editor.setTransferHost(jobs);
}

} // namespace kelmora
