#pragma once
#include <QtGlobal>

namespace kelmora {

// Reads an R1 device's configuration, writes both information texts, sets up both displays and
// switches the tick on: Ok; kReportedFailure when a read failed or the run was stopped meanwhile.
qint16 StartMonitoring_R1();

} // namespace kelmora
