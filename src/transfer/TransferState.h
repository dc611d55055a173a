#pragma once
// Shared state of the transfer jobs, and the places where later parts of the program plug in.
#include <QString>
#include <QtGlobal>
#include <functional>

namespace kelmora {

class R1ValueSource;
class frmWriteProcess1;

struct TransferState {
    // 0 the whole R1 device, 1 R1 channel A, 2 R1 channel B, 3 R2 layout, 4 R3 layout.
    qint16 DownloadPart = 0;
    // The device's machine type code as two hexadecimal digits, from the last upload.
    QString UploadedTypeCode;
    // The device's own function group or mode, channel-B kind and dual kind, as last read by a
    // compare (and by the monitor's start).
    quint8 DeviceFunctionMode = 0;
    quint8 DevChannelBKind = 0;
    quint8 DevDualKind = 0;
};

TransferState& transfer();
void resetTransferState();

struct TransferHooks {
    // Shows the job dialog modally and returns when it has closed. Empty: the job runs without a
    // window (tests, and any caller without a display).
    std::function<void(frmWriteProcess1&)> presentJobDialog;
    // Where the R1 jobs read their digit groups. nullptr: the loaded R1 editor.
    const R1ValueSource* r1Values = nullptr;
    // The R2/R3/R4 editor's jobs; empty until that editor exists (a job without them fails).
    std::function<quint16()> DownloadSettings_R2;
    std::function<quint16()> DownloadSettings_R3;
    std::function<quint16(quint32& firstDifference)> CompareSettings_R2;
    std::function<quint16(quint32& firstDifference)> CompareSettings_R3;
    // The R2/R3/R4 editor's function mode (FuncMode_R23).
    std::function<int()> FuncMode_R23;
    // Upload: loads UploadImage into the R2/R3/R4 editor ("R2", "R3" or "R4"; DeviceTypeId is
    // already set) and titles it "Unknown01.kmf". 0, or 21 when the image is refused (no editor is
    // then left showing it). While empty, such an upload is refused.
    std::function<quint16(const QString& tag)> loadUploadedSettings_R23;
    // Judges a finished upload before the job reports: shows the uploaded settings in their editor
    // and returns 0, or 21 when they cannot be shown. Empty: every finished upload counts.
    std::function<quint16()> acceptUpload;
    // The editor refresh of kinds 1 to 3 (the R2/R3/R4 editor).
    std::function<void(qint16 kind)> RefreshModeSettingForm_R23;
};

TransferHooks& transferHooks();
void resetTransferHooks();

} // namespace kelmora
