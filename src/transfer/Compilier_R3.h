#pragma once
// The R3 register images (counter and tachometer modes 3 to 8 of the R2/R3/R4 editor, and R4 in
// those modes) and the routine that compiles the R3 settings bytes and digit groups into them.
#include "transfer/Compilier_R2.h"

namespace kelmora {

// The sign register a signed set value uses: 0 none, 1 0x6C6 (set value 1), 2 0x6C8 (set value 2).
// Writes the value's four bytes into CounterImage_R3 ("-" in cell 0 is sent as 0 with the sign
// byte 1); false when the group cannot be encoded.
bool EncodeLabelValue_R3(int address, const DigitLabelGroup& group, quint8 signKind);

// Cells 2 to 5 of a time group as one word at address (cells 4 and 5 in the low byte).
bool EncodeFourDigitWord_R3(int address, const DigitLabelGroup& group);

// Resets and builds SystemImage_R3 and CounterImage_R3 (only the fields of the current function
// mode are filled). False when a value cannot be encoded: the images are then not to be sent.
bool CompileSettings_R3(const R23ValueSource& values);

} // namespace kelmora
