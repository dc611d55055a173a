#pragma once
#include <QtGlobal>

namespace kelmora {

// Reads the configuration of a device in the timer layout, writes the information texts, sets up
// the displays and switches the tick on: Ok; kReportedFailure when a read failed or the run was stopped
// meanwhile.
qint16 StartMonitoring_R2();

} // namespace kelmora
