#pragma once
// The download jobs of the R2/R3/R4 editor: the whole device in the R2 layout (timer modes) or in
// the R3 layout (counter and tachometer modes), and their image writers.
#include <QtGlobal>

namespace kelmora {

// The jobs run by the job dialog for download parts 3 and 4: Ok when the settings were written and
// the device told to take them over; kReportedFailure on any failure. A value that cannot be encoded ends the
// job before the port is opened (message DownloadFailed); a take-over command that cannot be sent fails it
// with message DownloadFailed, and nothing is sent after it.
quint16 DownloadSettings_R2();
quint16 DownloadSettings_R3();

// Image writers: Ok, or the first failed write's code (nothing is written after it).
qint16 WriteSettingsImage_R2();
qint16 WriteSettingsImage_R3();

} // namespace kelmora
