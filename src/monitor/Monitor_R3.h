#pragma once
#include <QtGlobal>

namespace kelmora {

// Reads the configuration of a device in the counter and tachometer layout, writes the information
// texts, sets up the displays and switches the tick on: Ok; kReportedFailure when a read failed or a setting
// has no text.
qint16 StartMonitoring_R3();

} // namespace kelmora
