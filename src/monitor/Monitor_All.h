#pragma once
// The spine of a monitoring run: the start with its identity check and dispatch by machine type,
// and the tick's dispatch.
#include <QtGlobal>

namespace kelmora {

// 0 the run has started and the tick is on; 1 the start failed; 2 the port was already open.
qint16 StartMonitoring();
// An R4 device by its function mode: 0 started (or the run flag was already off), 1 failed.
qint16 StartMonitoring_R4();

// One monitor tick: the live values of the device's layout. MonitorTickFailed tells afterwards
// whether it failed; a tick interrupted by Stop does not count as failed.
void MonitorTick();

} // namespace kelmora
