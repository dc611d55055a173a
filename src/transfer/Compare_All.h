#pragma once
// The compare job: compiles the editor's settings with the download's compile routines, reads the
// device back byte by byte and names the first setting that differs.
#include <QtGlobal>

namespace kelmora {

class RegisterImage;

// The job run by the job dialog for job code 2: Ok when the comparison ran (to a difference or to
// its end), CompareFailed when it failed. Shows its outcome itself.
quint16 CompareSettings();

// The R1 comparison of the images CompareSettings compiled before it opened the port: Ok
// (firstDifference is the address of the first differing byte, or 0 when none differs), or CompareFailed when
// a read failed.
quint16 CompareSettings_R1(quint32& firstDifference);

// The R2 and R3 comparisons (R4 by its function mode): Ok (firstDifference as above), or CompareFailed when a
// read failed or a value cannot be encoded.
quint16 CompareSettings_R2(quint32& firstDifference);
quint16 CompareSettings_R3(quint32& firstDifference);

// Compares one device byte with `expected`: 0 equal, 1 different or the read failed (then
// LastErrorCode is nonzero).
quint16 CompareRegisterByte(int address, quint8 expected);

// The same for the sign register of an R3 set value: 0x6C6 for kind 1, 0x6C8 for any other kind.
quint16 CompareSignByte(quint8 signKind, quint8 expected);

} // namespace kelmora
