#pragma once
// The R2 register image (timer modes 0 to 2 of the R2/R3/R4 editor, and R4 in those modes) and the
// routine that compiles the R2 settings bytes and the editor's digit groups into it. Shared with the
// R3 compiler: the images of both layouts and the caption encodings.
#include "transfer/RegisterImage.h"

#include <QString>

namespace kelmora {

class DigitLabelGroup;
class R23ValueSource;

struct R23Images {
    RegisterImage SettingsImage_R2{0x432, 0x48D, 0, false};
    RegisterImage SystemImage_R3{0x432, 0x43D, 0, false};
    // Flagged whole at reset: a download writes every word of the counter block.
    RegisterImage CounterImage_R3{0x6A0, 0x6C9, 0, true};
};

R23Images& r23Images();
void resetR23Images();

// Cells 0 to 5 of a group as they stand; nothing when a cell is not one decimal digit, or, with
// `signCell`, cell 0 is neither a digit nor "-". A caption that cannot be sent ends the compile
// instead of reaching the device as some other number.
std::optional<QString> CaptionText(const DigitLabelGroup& group, bool signCell = false);

// "00" and the six captions packed as BCD at address..address+3, flagged.
bool EncodeCaptionValue(RegisterImage& image, int address, const DigitLabelGroup& group);

// The R2 value encoders, each from its digit group of `values`.
bool EncodeOutputTimeA_R2(const R23ValueSource& values);
bool EncodeSetValueA_R2(const R23ValueSource& values);
bool EncodeDutyRatioA_R2(const R23ValueSource& values);
bool EncodeOffSetValueB_R2(const R23ValueSource& values);
bool EncodeOnSetValueB_R2(const R23ValueSource& values);
bool EncodeSetValue1C_R2(const R23ValueSource& values);
bool EncodeSetValue2C_R2(const R23ValueSource& values);

// Resets and builds SettingsImage_R2 (all three blocks, whatever the function mode). False when a
// value cannot be encoded: the image is then not to be sent.
bool CompileSettings_R2(const R23ValueSource& values);

} // namespace kelmora
