#include "shell/UploadCommand.h"

#include "editor_r1/frmModeSetting_R1.h"
#include "files/ImageEncoding.h"
#include "files/SaveSetting_R1.h"
#include "link/ErrorTable.h"
#include "link/General_Function.h"
#include "link/WindowLocking.h"
#include "model/Family.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"
#include "shell/frmMDI.h"
#include "transfer/RefreshModeSettingForm.h"
#include "transfer/TransferState.h"
#include "transfer/frmWriteProcess1.h"

#include <array>

namespace kelmora {

namespace {

const QString kUntitled = QStringLiteral("Unknown01.kmf");

// What each machine type's upload opens: the type word and the editor refresh kind (for R4 by the
// image's function-mode digit, byte 31).
struct TagRow {
    const char* tag;
    int machineType;
    bool byFunctionMode; // kind 1 below function mode 3, else 2
    qint16 refreshKind;
};

constexpr std::array<TagRow, 4> kTags{{
    {"R1", 1, false, 0},
    {"R2", 2, false, 1},
    {"R3", 3, false, 2},
    {"R4", 4, true, 0},
}};

int imageFunctionMode() {
    return DecodeDecimalDigit(settingsFiles().UploadImage[31]);
}

quint16 loadR1() {
    const quint16 result = LoadFileImage_R1(settingsFiles().UploadImage, ResultCode::UploadFailed);
    if (result == ResultCode::Ok)
        settingsFiles().DeviceTypeId = deviceTypeWord(1);
    return result;
}

quint16 loadR23(const TagRow& row) {
    settingsFiles().DeviceTypeId = deviceTypeWord(row.machineType);
    R23Jobs* jobs = transferHooks().r23Jobs;
    return jobs ? jobs->loadUploadedSettings_R23(QString::fromLatin1(row.tag)) : ResultCode::UploadFailed;
}

const TagRow* rowOf(const QString& tag) {
    for (const TagRow& r : kTags) {
        if (tag == QLatin1String(r.tag))
            return &r;
    }
    return nullptr;
}

// An upload counts once its settings show in their editor.
class UploadShown final : public UploadJudge {
public:
    explicit UploadShown(frmMDI& mdi) : mdi_(mdi) {}
    quint16 acceptUpload() override {
        const TagRow* row = rowOf(mdi_.UploadedTypeTag);
        if (!row)
            return ResultCode::UploadFailed;
        // Settings the editor cannot show are not the device's settings: no editor, a failed upload.
        const quint16 loaded = row->machineType == 1 ? loadR1() : loadR23(*row);
        if (loaded != ResultCode::Ok)
            return ResultCode::UploadFailed;
        shown = row;
        return ResultCode::Ok;
    }
    const TagRow* shown = nullptr;

private:
    frmMDI& mdi_;
};

} // namespace

void UploadSettingsCommand(frmMDI& mdi) {
    platform::status().setText(4, LoadResString(250));
    const qint32 id = commState().DeviceID;
    if (id < 0 || id > 255) {
        platform::status().setText(4, LoadResString(255));
        ShowErrorMessage(ResultCode::WrongDeviceId);
        return;
    }
    DisableAllControls(mdi);
    mdi.ProcessOperation = 0;
    // The job asks, before it reports, whether the uploaded settings can be shown.
    UploadShown judge(mdi);
    ShowJobDialog(&judge);
    EnableAllControls(mdi);
    const TagRow* shown = judge.shown;
    if (!shown)
        return; // the job has reported its failure
    const TagRow* row = shown;
    const qint16 kind =
        row->byFunctionMode ? static_cast<qint16>(imageFunctionMode() < 3 ? 1 : 2) : row->refreshKind;
    RefreshModeSettingForm(kind);
    mdi.SettingsChanged = true;
    settingsFiles().FileHasName = false;
    if (row->machineType == 1) {
        if (frmModeSetting_R1* editor = frmModeSetting_R1::instance())
            editor->setFileCaption(kUntitled);
    }
}

} // namespace kelmora
