#pragma once
// Shared by the files of the R1 editor's presentation model; not for other code.
#include "editor_r1/frmModeSetting_R1.h"
#include "model/ChangeBatch.h"

#include <array>

namespace kelmora {

namespace r1editor {

using Order = std::array<int, DigitLabelGroup::kCells>;
inline constexpr Order kLeadingZero{6, 0, 1, 2, 3, 4, 5};
inline constexpr Order kTwoDecimals{0, 1, 2, 3, 6, 4, 5};
inline constexpr Order kThreeDecimals{0, 1, 2, 6, 3, 4, 5};

// Writes `digit` into cells 0 to 5.
void fillDigits(DigitLabelGroup& group, const QString& digit);
// The point cell of a set value without decimals: a greyed "0" in front.
void layOutLeadingZero(DigitLabelGroup& group);
// The point cell as an enabled "." in the given order.
void layOutPoint(DigitLabelGroup& group, const Order& order);

// Entries that read the same in every language.
QStringList countingSpeeds();
QStringList counterOutputModes();
QStringList batchOutputModes();
QStringList decimalPointEntries();
QStringList averagingEntries();

// The output numbers of a counter that use its output time.
bool counterOutputUsesTime(int outputNumber);
// The output number a batch-list position stands for; -1 for no position.
int batchOutputNumber(int position);
// The picture group of a counter input mode.
int inputModePictureGroup(int inputMode);

} // namespace r1editor
} // namespace kelmora
