#pragma once
// Plain-data states of the R2/R3/R4 editor's controls that are neither drop-downs nor digit
// groups, shared by the editor's parts (the R2 panels, the R3 panels, the window).
#include "model/DigitLabelGroup.h"

#include <QString>
#include <array>

namespace kelmora {

// A caption label of the window: its text, whether it is drawn enabled, whether it is shown.
struct R23Label {
    QString caption;
    bool enabled = true;
    bool visible = true;
};

namespace r23editor {

using Order = std::array<int, DigitLabelGroup::kCells>;
// Left-to-right cell orders of the layouts in use.
inline constexpr Order kLeadingZero{6, 0, 1, 2, 3, 4, 5};   // 0dddddd (greyed "0" first)
inline constexpr Order kOneDecimal{0, 1, 2, 3, 4, 6, 5};    // ddddd.d
inline constexpr Order kTwoDecimals{0, 1, 2, 3, 6, 4, 5};   // dddd.dd and dddd:dd
inline constexpr Order kThreeDecimals{0, 1, 2, 6, 3, 4, 5}; // ddd.ddd

// Writes `digit` into cells 0 to 5.
inline void fillDigits(DigitLabelGroup& group, const QString& digit) {
    for (int cell = 0; cell < 6; ++cell)
        group.setCaption(cell, digit);
}

// The numeric value of a digit cell; anything but one decimal digit counts as 0.
inline int digitOf(const DigitLabelGroup& group, int cell) {
    const QString text = group.caption(cell);
    return text.size() == 1 && text.at(0).isDigit() ? text.at(0).digitValue() : 0;
}

} // namespace r23editor
} // namespace kelmora
