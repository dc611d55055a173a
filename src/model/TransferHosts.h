#pragma once
// What the transfer jobs need of the parts that hold them: the job dialog's window, the R2/R3/R4
// editor's jobs and, for one upload, its judge. The program installs the first two once
// (transferHooks()); the transfer lists them in checkTransferWiring.
#include <QString>
#include <QtGlobal>

namespace kelmora {

class frmWriteProcess1;

// Shows the job dialog modally and returns when it has closed.
class JobDialogPresenter {
public:
    virtual ~JobDialogPresenter() = default;
    virtual void presentJobDialog(frmWriteProcess1& dialog) = 0;
};

// The R2/R3/R4 editor's jobs.
class R23Jobs {
public:
    virtual ~R23Jobs() = default;
    virtual quint16 DownloadSettings_R2() = 0;
    virtual quint16 DownloadSettings_R3() = 0;
    virtual quint16 CompareSettings_R2(quint32& firstDifference) = 0;
    virtual quint16 CompareSettings_R3(quint32& firstDifference) = 0;
    virtual int FuncMode_R23() = 0;
    // Upload: loads UploadImage into the editor ("R2", "R3" or "R4"; DeviceTypeId is already set)
    // and titles it "Unknown01.kmf". 0, or 21 when the image is refused (no editor is then left
    // showing it).
    virtual quint16 loadUploadedSettings_R23(const QString& tag) = 0;
    // The editor refresh of kinds 1 to 3.
    virtual void RefreshModeSettingForm_R23(qint16 kind) = 0;
};

// Judges a finished upload before the job reports: shows the uploaded settings in their editor and
// returns 0, or 21 when they cannot be shown.
class UploadJudge {
public:
    virtual ~UploadJudge() = default;
    virtual quint16 acceptUpload() = 0;
};

} // namespace kelmora
