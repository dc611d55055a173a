#pragma once
// The upload job: reads a device's settings into UploadImage, in the layout of the settings files,
// and tells the main window the machine type it found (UploadedTypeTag).
#include <QString>
#include <QtGlobal>

namespace kelmora {

// The job run by the job dialog for job code 0: Ok, MemoryAddressError when the device failed the
// identity check, UploadFailed on any other failure (a device of no known machine type included: there is
// nothing to show).
quint16 UploadSettings();

// The readers of the three layouts: Ok, or kReportedFailure on any failure. They show no message of their
// own.
quint16 UploadSettings_R1();
quint16 UploadSettings_R2();
quint16 UploadSettings_R3();

// Two registers at `address` of the current slave, formatted (0 to 3); empty when the read fails,
// and, without reading, for another format.
QString ReadValueText(int address, int format);

} // namespace kelmora
