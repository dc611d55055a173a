#include "monitor/Monitor_All.h"

#include "link/ErrorTable.h"
#include "link/General_Function.h"
#include "monitor/Display_R1.h"
#include "monitor/Display_R2.h"
#include "monitor/Display_R3.h"
#include "monitor/MonitorRead.h"
#include "monitor/MonitorState.h"
#include "monitor/Monitor_R1.h"
#include "monitor/Monitor_R2.h"
#include "monitor/Monitor_R3.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"
#include "transfer/DeviceIdentity.h"

namespace kelmora {

using namespace monitor;

namespace {
// A start step shows its own failure; the start then reports only that it failed.
qint16 reportedStart(qint16 step) {
    if (step != ResultCode::Ok)
        return kReportedFailure;
    return ResultCode::Ok;
}
} // namespace

qint16 StartMonitoring() {
    MonitorState& s = monitorState();
    CommState& c = commState();
    if (c.DeviceID < 0 || c.DeviceID > 255) {
        platform::status().setText(4, LoadResString(255));
        ShowErrorMessage(ResultCode::WrongDeviceId);
        return kReportedFailure;
    }
    c.LastErrorCode = OpenCommPort();
    if (c.LastErrorCode != ResultCode::Ok)
        return qint16(c.LastErrorCode);
    c.SuppressMessages = false;
    s.MonitoringActive = true;
    // The transfer jobs' identity check, with any machine type; Stop ends it before its next read.
    IdentityOptions identity;
    identity.stop = [] { return !monitorState().MonitoringActive; };
    const IdentityResult id = CheckDeviceIdentity(identity);
    if (id.code == ResultCode::MemoryAddressError)
        ShowErrorMessage(ResultCode::MemoryAddressError);
    if (id.stopped || id.code != ResultCode::Ok)
        return kReportedFailure;
    s.DeviceMachineType = id.machineType;
    qint16 r = ResultCode::Ok;
    switch (s.DeviceMachineType) {
    case 1:
        r = StartMonitoring_R1();
        break;
    case 2:
        r = StartMonitoring_R2();
        break;
    case 3:
        r = StartMonitoring_R3();
        break;
    case 4:
        r = StartMonitoring_R4();
        break;
    default:
        ShowErrorMessage(ResultCode::WrongMachineType);
        return kReportedFailure;
    }
    return reportedStart(r);
}

qint16 StartMonitoring_R4() {
    MonitorState& s = monitorState();
    if (!s.MonitoringActive)
        return ResultCode::Ok;
    QString reply;
    if (readRegisters(0x432, 1, reply) != ResultCode::Ok)
        return kReportedFailure;
    s.DeviceFunctionMode = lowByte(reply);
    if (s.DeviceFunctionMode <= 2)
        return reportedStart(StartMonitoring_R2());
    if (s.DeviceFunctionMode <= 8)
        return reportedStart(StartMonitoring_R3());
    // A mode this program cannot show: no run that would never tick.
    ShowErrorMessage(ResultCode::WrongMachineType);
    return kReportedFailure;
}

void MonitorTick() {
    MonitorState& s = monitorState();
    const qint32 slave = commState().DeviceID;
    s.TickReadFailure = ResultCode::Ok;
    qint16 r = ResultCode::Ok;
    if (s.DeviceMachineType == 1)
        r = RefreshDisplay_R1(slave);
    else if (s.DeviceFunctionMode <= 2)
        r = RefreshDisplay_R2(slave);
    else if (s.DeviceFunctionMode <= 8)
        r = RefreshDisplay_R3(slave);
    // Set at the end, so a log line written while a tick waits sees the last completed tick.
    s.MonitorTickFailed = r != ResultCode::Ok && s.MonitoringActive;
}

} // namespace kelmora
