#pragma once
// The spine of a monitoring run: the start with its identity check and dispatch by machine type,
// and the tick's dispatch.
#include <QtGlobal>

namespace kelmora {

// Ok: the run has started and the tick is on; kReportedFailure: the start failed; PortAlreadyOpen:
// the port was already open.
qint16 StartMonitoring();
// An R4 device by its function mode: Ok started (or the run flag was already off), kReportedFailure
// failed.
qint16 StartMonitoring_R4();

// One monitor tick: the live values of the device's layout. MonitorTickFailed tells afterwards
// whether it failed; a tick interrupted by Stop does not count as failed.
void MonitorTick();

} // namespace kelmora
