/*
 * Connects the R2/R3/R4 editor to the transfer jobs. Its Download picks the R2 or R3 layout from
 * the function mode. Its Compare picks the refresh kind from the machine type. Both run the job
 * dialog with the editor locked. LoadUploadedSettings_R23 puts an uploaded image into that editor.
 * Two static objects are installed: one in transferHooks(), through which the jobs reach the
 * downloads, compares, function mode, upload load and refresh; and one as the editor's own
 * transfer host.
 */
#include "transfer/R23TransferCommands.h"

#include "editor_r23/frmModeSetting_R3.h"
#include "files/SaveSetting_R3.h"
#include "link/WindowLocking.h"
#include "model/Declare_R2.h"
#include "model/MainWindowState.h"
#include "model/ResultCode.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"
#include "transfer/Compare_All.h"
#include "transfer/Download_R23.h"
#include "transfer/EditorJobCommands.h"
#include "transfer/RefreshModeSettingForm.h"
#include "transfer/TransferState.h"
#include "transfer/frmWriteProcess1.h"

namespace kelmora {

namespace {

constexpr int kStrWriting = 256;
constexpr int kStrComparing = 254;

// The machine type is the high byte of DeviceTypeId; for example, 0x0305 gives 3.
int editorMachineType() {
    return settingsFiles().DeviceTypeId >> 8;
}

void runJob(frmModeSetting_R3& editor, qint16 operation, qint16 refreshKind) {
    DisableAllControls(editor);
    mainWindow().ProcessOperation = operation;
    ShowJobDialog();
    EnableAllControls(editor);
    RefreshModeSettingForm(refreshKind);
}

} // namespace

void R23DownloadCommand(frmModeSetting_R3& editor) {
    platform::status().setText(4, LoadResString(kStrWriting));
    if (!deviceIdAccepted())
        return;
    // The function mode picks the pairing: download part 3 with refresh kind 1, or part 4 with
    // refresh kind 2.
    const bool r2Layout = isR2Side(r23().FuncMode_R23);
    transfer().DownloadPart = r2Layout ? 3 : 4;
    runJob(editor, 1, r2Layout ? 1 : 2);
}

void R23CompareCommand(frmModeSetting_R3& editor) {
    platform::status().setText(4, LoadResString(kStrComparing));
    if (!deviceIdAccepted())
        return;
    const int type = editorMachineType();
    // Machine type 2 refreshes with kind 1, type 3 with kind 2, and any other type with kind 3.
    runJob(editor, 2, static_cast<qint16>(type == 2 ? 1 : type == 3 ? 2 : 3));
}

quint16 LoadUploadedSettings_R23(const QString& tag) {
    const SettingsFileImage& image = settingsFiles().UploadImage;
    bool r2Layout = tag == QLatin1String("R2");
    // For "R4", the digit decoded from image byte 31 decides the layout: below 3 loads as R2 (for
    // example '2'), otherwise as R3 (for example '5'). Any tag other than R2, R3 or R4 is refused
    // before anything is loaded.
    if (tag == QLatin1String("R4"))
        r2Layout = DecodeDecimalDigit(image[31]) < 3;
    else if (!r2Layout && tag != QLatin1String("R3"))
        return ResultCode::UploadFailed;
    // Both loaders are given UploadFailed as their refusal code, and a refusal returns before the
    // editor is titled.
    const quint16 result = r2Layout ? LoadFileImage_R2(image, ResultCode::UploadFailed)
                                    : LoadFileImage_R3(image, ResultCode::UploadFailed);
    if (result != ResultCode::Ok)
        return result;
    // Without a loaded editor, the load still returns Ok and nothing is titled or offered.
    if (frmModeSetting_R3* editor = frmModeSetting_R3::instance()) {
        editor->setFileCaption(QStringLiteral("Unknown01.kmf"));
        editor->offerFunctionModesOf(editorMachineType());
    }
    return ResultCode::Ok;
}

namespace {

class ProgramR23Jobs final : public R23Jobs {
public:
    quint16 DownloadSettings_R2() override { return kelmora::DownloadSettings_R2(); }
    quint16 DownloadSettings_R3() override { return kelmora::DownloadSettings_R3(); }
    quint16 CompareSettings_R2(quint32& firstDifference) override {
        return kelmora::CompareSettings_R2(firstDifference);
    }
    quint16 CompareSettings_R3(quint32& firstDifference) override {
        return kelmora::CompareSettings_R3(firstDifference);
    }
    int FuncMode_R23() override { return static_cast<int>(r23().FuncMode_R23); }
    quint16 loadUploadedSettings_R23(const QString& tag) override { return LoadUploadedSettings_R23(tag); }
    // The refresh is skipped when no R2/R3/R4 editor is loaded.
    void RefreshModeSettingForm_R23(qint16 kind) override {
        if (frmModeSetting_R3* editor = frmModeSetting_R3::instance())
            editor->RefreshModeSettingForm_R23(kind);
    }
};

} // namespace

void InstallR23TransferJobs() {
    // One static instance is installed; RefreshModeSettingForm sends kinds 1 to 3 through it once
    // it is in place.
    static ProgramR23Jobs jobs;
    transferHooks().r23Jobs = &jobs;
}

namespace {
// The jobs of the R2/R3/R4 editor window (there is one at a time); it downloads the whole device.
class R23EditorJobs final : public EditorTransferHost {
public:
    frmModeSetting_R3* editor = nullptr;
    // The requested part is ignored; this editor only downloads the whole device.
    void download(DownloadPart) override { R23DownloadCommand(*editor); }
    void compare() override { R23CompareCommand(*editor); }
};
} // namespace

void InstallR23TransferCommands(frmModeSetting_R3& editor) {
    static R23EditorJobs jobs;
    jobs.editor = &editor;
    editor.setTransferHost(jobs);
}

} // namespace kelmora
