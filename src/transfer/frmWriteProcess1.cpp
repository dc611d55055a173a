/*
 * Runs one transfer job and reports its outcome. Form_Activate finds the row for the main window's
 * ProcessOperation and picks the job: upload, compare, or a download chosen by DownloadPart and,
 * for part 0, by the R1 function group and dual kind. It runs the job while a timer advances the
 * bar, then closes the port, unloads and writes the outcome to status pane 4. The live dialog sits
 * in a static pointer, so the Job* functions called from inside a job reach it; with no dialog
 * they do nothing.
 */
#include "transfer/frmWriteProcess1.h"

#include "link/ErrorTable.h"
#include "link/General_Function.h"
#include "model/Declare_R1.h"
#include "model/MainWindowState.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"
#include "transfer/Compare_All.h"
#include "transfer/Download_R1.h"
#include "transfer/TransferState.h"
#include "transfer/Upload.h"

#include <array>
#include <exception>

namespace kelmora {

namespace {

// Each constructor overwrites the pointer and only that dialog's destructor clears it, so the
// newest dialog is the one jobs reach.
frmWriteProcess1*& current() {
    static frmWriteProcess1* dialog = nullptr;
    return dialog;
}

using Job = quint16 (*)();

// Without installed R2/R3 hooks these report kReportedFailure, so Form_Activate treats them as a
// failed download.
quint16 runDownloadR2() {
    R23Jobs* jobs = transferHooks().r23Jobs;
    return jobs ? jobs->DownloadSettings_R2() : kReportedFailure;
}

quint16 runDownloadR3() {
    R23Jobs* jobs = transferHooks().r23Jobs;
    return jobs ? jobs->DownloadSettings_R3() : kReportedFailure;
}

// Per job code: label, timer interval, the code shown when the job fails unexpectedly, and the
// outcome texts (with the title of the box shown on success; none for a compare).
struct OperationRow {
    qint16 operation;
    int labelId;
    int interval;
    quint16 failureCode;
    int successId;
    int failureId;
    const char* successBoxTitle;
};

// The bar starts at 1 and each tick adds 2 up to 29: 14 ticks, about 560 ms for upload and
// compare, about 11 s for download.
constexpr std::array<OperationRow, 3> kOperations{{
    {0, 258, 40, ResultCode::UploadFailed, 263, 260, "Upload"},
    {1, 257, 800, ResultCode::DownloadFailed, 264, 261, "Download"},
    {2, 259, 40, ResultCode::CompareFailed, 265, 262, nullptr},
}};

// The download job by part and, for the whole R1 device, by function group and dual kind (-1: any).
struct DownloadRow {
    qint16 part;
    int funcGroup;
    int dualKind;
    Job job;
};

// Rows are tried in order and the first match wins. For part 0, only FuncGroup_R1 0, or 1 with
// DualKind_R1 0 to 2, has a job; for example group 1, dual kind 2 gives the tachometer pair. Any
// other values return nullptr.
constexpr std::array<DownloadRow, 8> kDownloads{{
    {0, 0, -1, &DownloadTimerAndChannelB_R1},
    {0, 1, 0, &DownloadTwoStageTimer_R1},
    {0, 1, 1, &DownloadCounterPair_R1},
    {0, 1, 2, &DownloadTachometerPair_R1},
    {1, -1, -1, &DownloadTimerA_R1},
    {2, -1, -1, &DownloadChannelB_R1},
    {3, -1, -1, &runDownloadR2},
    {4, -1, -1, &runDownloadR3},
}};

const OperationRow* operationRow(qint16 operation) {
    for (const OperationRow& row : kOperations) {
        if (row.operation == operation)
            return &row;
    }
    return nullptr;
}

// Form_Activate calls this only for codes that have a row, so 1 is the only code that reaches the
// download table.
Job chooseJob(qint16 operation) {
    if (operation == 0)
        return &UploadSettings;
    if (operation == 2)
        return &CompareSettings;
    const qint16 part = transfer().DownloadPart;
    const R1Settings& s = r1();
    for (const DownloadRow& row : kDownloads) {
        if (row.part == part && (row.funcGroup < 0 || row.funcGroup == s.FuncGroup_R1) &&
            (row.dualKind < 0 || row.dualKind == s.DualKind_R1))
            return row.job;
    }
    return nullptr;
}

} // namespace

frmWriteProcess1::frmWriteProcess1(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kDesignInterval);
    connect(&timer_, &QTimer::timeout, this, &frmWriteProcess1::Timer1_Timer);
    current() = this;
}

frmWriteProcess1::~frmWriteProcess1() {
    if (current() == this)
        current() = nullptr;
}

frmWriteProcess1* frmWriteProcess1::instance() {
    return current();
}

void frmWriteProcess1::Form_Load() {
    setProgress(1);
}

void frmWriteProcess1::Timer1_Timer() {
    // From 27 the bar goes to 29 and then stops; only a successful job sets it to 30.
    if (progress_ < kProgressMax - 1)
        setProgress(progress_ + 2);
}

void frmWriteProcess1::startProgressTimer() {
    timer_.start();
}

void frmWriteProcess1::progressStep() {
    setProgress(progress_ + 1);
}

void frmWriteProcess1::hide() {
    if (!visible_)
        return;
    visible_ = false;
    emit changed();
}

void frmWriteProcess1::setLabel(const QString& text) {
    label_ = text;
    emit changed();
}

void frmWriteProcess1::setProgress(int value) {
    // The clamp keeps repeated progressStep calls inside the bar's 0 to kProgressMax range.
    progress_ = std::min(value, kProgressMax);
    emit changed();
}

void frmWriteProcess1::unload() {
    visible_ = false;
    unloaded_ = true;
    emit changed();
    emit unloadRequested();
}

void frmWriteProcess1::Form_Activate() {
    // After the dialog unloads, or while its job runs, activation does nothing, so each dialog
    // runs at most one job.
    if (jobRunning_ || unloaded_)
        return;
    // Let the window paint before the job holds the thread.
    platform::serveWaitingEvents();

    const qint16 operation = mainWindow().ProcessOperation;
    const OperationRow* op = operationRow(operation);
    Job job = nullptr;
    if (op) {
        setLabel(LoadResString(op->labelId));
        timer_.setInterval(op->interval);
        job = chooseJob(operation);
    }
    if (!job) {
        // No job for these values: close rather than leave a modal window nobody can dismiss.
        timer_.stop();
        CloseCommPort();
        unload();
        if (op)
            platform::status().setText(4, LoadResString(op->failureId));
        return;
    }

    quint16 result = kReportedFailure;
    jobRunning_ = true;
    try {
        result = job();
    } catch (const std::exception&) {
        timer_.stop();
        // A compare shows every outcome over a hidden dialog, its failures as well.
        if (operation == 2)
            hide();
        ShowErrorMessage(op->failureCode);
        result = op->failureCode;
    }
    jobRunning_ = false;

    // Only success fills the bar; a failure leaves it where the timer stopped.
    if (result == ResultCode::Ok)
        setProgress(kProgressMax);
    timer_.stop();
    CloseCommPort();
    unload();
    // An upload the editor cannot show is a failed upload: the user never sees it reported as read.
    if (result == ResultCode::Ok && operation == 0 && uploadJudge_) {
        if (uploadJudge_->acceptUpload() != ResultCode::Ok) {
            ShowErrorMessage(op->failureCode);
            result = op->failureCode;
        }
    }
    if (result != ResultCode::Ok) {
        platform::status().setText(4, LoadResString(op->failureId));
        return;
    }
    const QString text = LoadResString(op->successId);
    platform::status().setText(4, text);
    // The compare row has no title, so a compare ends with the status text alone.
    if (op->successBoxTitle)
        platform::messages().show(QString::fromLatin1(op->successBoxTitle), text, MsgIcon::Information,
                                  MsgButtons::Ok);
}

void ShowJobDialog(UploadJudge* uploadJudge) {
    // The dialog lives on this stack frame, so the presenter must return only after the job ends.
    // Without a presenter, the job runs here with no window.
    frmWriteProcess1 dialog;
    dialog.setUploadJudge(uploadJudge);
    dialog.Form_Load();
    if (JobDialogPresenter* presenter = transferHooks().jobDialog)
        presenter->presentJobDialog(dialog);
    else
        dialog.Form_Activate();
}

void JobStartProgressTimer() {
    if (frmWriteProcess1* d = frmWriteProcess1::instance())
        d->startProgressTimer();
}

void JobProgressStep() {
    if (frmWriteProcess1* d = frmWriteProcess1::instance())
        d->progressStep();
}

void JobHideDialog() {
    if (frmWriteProcess1* d = frmWriteProcess1::instance())
        d->hide();
}

} // namespace kelmora
