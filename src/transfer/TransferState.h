#pragma once
// Shared state of the transfer jobs, and the places where later parts of the program plug in.
#include "model/TransferHosts.h"
#include "model/Wiring.h"

#include <QString>
#include <QtGlobal>

namespace kelmora {

class R1ValueSource;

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
    // The job dialog's window. nullptr: the job runs without a window (tests, and any caller
    // without a display).
    JobDialogPresenter* jobDialog = nullptr;
    // Where the R1 jobs read their digit groups. nullptr: the loaded R1 editor.
    const R1ValueSource* r1Values = nullptr;
    // The R2/R3/R4 editor's jobs; nullptr until that editor exists (a job without them fails, such
    // an upload is refused).
    R23Jobs* r23Jobs = nullptr;
};

TransferHooks& transferHooks();
void resetTransferHooks();
// The job dialog's window and the R2/R3/R4 jobs are installed.
void checkTransferWiring(WiringCheck& check);

} // namespace kelmora
