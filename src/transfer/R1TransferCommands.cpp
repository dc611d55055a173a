#include "transfer/R1TransferCommands.h"

#include "editor_r1/frmModeSetting_R1.h"
#include "link/ErrorTable.h"
#include "link/General_Function.h"
#include "link/WindowLocking.h"
#include "model/MainWindowState.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"
#include "transfer/RefreshModeSettingForm.h"
#include "transfer/TransferState.h"
#include "transfer/frmWriteProcess1.h"

namespace kelmora {

namespace {

// Download All and Compare refuse a slave address the line cannot carry; false when refused.
bool deviceIdAccepted() {
    const qint32 id = commState().DeviceID;
    if (id >= 0 && id <= 255)
        return true;
    platform::status().setText(4, LoadResString(255));
    ShowErrorMessage(ResultCode::WrongDeviceId);
    return false;
}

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
    void download(DownloadPart part) override { R1DownloadCommand(*editor, static_cast<int>(part)); }
    void compare() override { R1CompareCommand(*editor); }
};
} // namespace

void InstallR1TransferCommands(frmModeSetting_R1& editor) {
    static R1EditorJobs jobs;
    jobs.editor = &editor;
    editor.setTransferHost(jobs);
}

} // namespace kelmora
