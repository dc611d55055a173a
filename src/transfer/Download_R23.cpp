/*
 * Runs the whole-device downloads of the R2/R3/R4 editor. The editor's values are compiled into
 * register images, the port is opened, the device's type and write permission are checked, the
 * flagged words of the images are written, and the written settings are taken over. Each layout's
 * image writer walks a fixed list of address ranges over members of r23Images() and stops at the
 * first failed write. Codes pass through commState().LastErrorCode, and any failure ends the job
 * with kReportedFailure.
 */
#include "transfer/Download_R23.h"

#include "files/SaveSetting_R2.h"
#include "link/ErrorTable.h"
#include "link/General_Function.h"
#include "transfer/Compilier_R3.h"
#include "transfer/DeviceIdentity.h"
#include "transfer/DeviceRead.h"
#include "transfer/frmWriteProcess1.h"

#include <array>
#include <span>

namespace kelmora {

namespace {

// One block to write, taken from one member image of R23Images; first and last are inclusive, and
// first is even because WriteImageRange steps by two.
struct Range {
    const RegisterImage R23Images::*image;
    int first;
    int last;
};

// The R2 layout writes four ranges of SettingsImage_R2 in this order; addresses between the
// ranges, such as 0x43E, are never sent.
constexpr std::array<Range, 4> kRangesR2{{
    {&R23Images::SettingsImage_R2, 0x432, 0x43C},
    {&R23Images::SettingsImage_R2, 0x440, 0x44E},
    {&R23Images::SettingsImage_R2, 0x460, 0x46E},
    {&R23Images::SettingsImage_R2, 0x480, 0x48C},
}};

// The R3 layout writes the system range from SystemImage_R3, then the block 0x6A0 to 0x6C8 from
// CounterImage_R3.
constexpr std::array<Range, 2> kRangesR3{{
    {&R23Images::SystemImage_R3, 0x432, 0x43C},
    {&R23Images::CounterImage_R3, 0x6A0, 0x6C8},
}};

qint16 writeRanges(std::span<const Range> ranges) {
    for (const Range& r : ranges) {
        // A non-zero code ends the loop and is returned, so the ranges after a failed one are not
        // written.
        if (const qint16 result = WriteImageRange(r23Images().*(r.image), r.first, r.last))
            return result;
    }
    return ResultCode::Ok;
}

using Compiler = bool (*)(const R23ValueSource&);
using Writer = qint16 (*)();

// An image that cannot be built is not sent at all: the device is left as it was.
bool compile(Compiler compiler) {
    // When R23Values() yields nothing, the compile fails in the same way as when the compiler
    // refuses a value.
    const auto values = R23Values();
    if (values && compiler(*values))
        return true;
    // The code and the message are set here, before any port is opened.
    commState().LastErrorCode = ResultCode::DownloadFailed;
    ShowErrorMessage(ResultCode::DownloadFailed);
    return false;
}

// Asks the identity check to compare the machine type and to check write permission; only these
// three codes get a message here.
bool identify() {
    IdentityOptions options;
    options.compareType = true;
    options.writePermission = true;
    const IdentityResult id = CheckDeviceIdentity(options);
    if (id.code == ResultCode::MemoryAddressError || id.code == ResultCode::WrongMachineType ||
        id.code == ResultCode::WriteInhibited)
        ShowErrorMessage(static_cast<quint16>(id.code));
    return id.code == ResultCode::Ok; // a failed read has been reported by the link
}

// The order matters: compiling before OpenCommPort leaves the device untouched on a bad value.
// Messages are unsuppressed before the identity check so its errors can show. The image writes sit
// between writing 0 to 0x4D2 and writing 1 to 0x578, and any failed step returns at once, so
// nothing after it is sent.
quint16 runDownload(Compiler compiler, Writer writer) {
    if (!compile(compiler))
        return kReportedFailure;
    if (OpenCommPort() != ResultCode::Ok)
        return kReportedFailure;
    auto& s = commState();
    s.SuppressMessages = false;
    if (!identify())
        return kReportedFailure;
    if (WriteRegister(0x4D2, 0) != ResultCode::Ok || writer() != ResultCode::Ok)
        return kReportedFailure;
    JobProgressStep();
    if (WriteRegister(0x578, 1) != ResultCode::Ok)
        return kReportedFailure;
    JobStartProgressTimer();
    return TakeOverWrittenSettings() ? ResultCode::Ok : kReportedFailure;
}

} // namespace

qint16 WriteSettingsImage_R2() {
    return writeRanges(kRangesR2);
}

qint16 WriteSettingsImage_R3() {
    return writeRanges(kRangesR3);
}

quint16 DownloadSettings_R2() {
    return runDownload(&CompileSettings_R2, &WriteSettingsImage_R2);
}

quint16 DownloadSettings_R3() {
    return runDownload(&CompileSettings_R3, &WriteSettingsImage_R3);
}

} // namespace kelmora
