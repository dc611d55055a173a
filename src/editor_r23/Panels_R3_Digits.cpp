// The mouse rules of the R3 digit groups. Each digit steps and wraps by itself (no carry). The
// counter set values take a minus sign in their first cell while their output mode is a signed one;
// the output times, the auto-zero time and the prescale cannot be clicked down to all zeros.
#include "editor_r23/Panels_R3.h"

#include "editor_r23/Panels_R3_Internal.h"
#include "model/Declare_R3.h"

namespace kelmora {

namespace {

constexpr int kLeft = 1;
constexpr int kRight = 2;
const QString kMinus = QStringLiteral("-");

} // namespace

void Panels_R3::lblMouseUp(DigitLabelGroup& group, int cell, int button) {
    const GroupRow* row = rowOf(group);
    if (!row || cell < 0 || cell > 5 || !group.isEnabled(cell) || (button != kLeft && button != kRight))
        return;
    ChangeBatch batch(*this);
    // The output byte is read at each release: the output mode may have changed since the last.
    const int governing = row->governingByte ? r3().*row->governingByte : 0;
    switch (row->rule) {
    case Rule::Plain:
        group.mouseUp(cell, button);
        break;
    case Rule::SignCell:
        if (cell == 0 && governing >= 8)
            signCellStep(group, button);
        else
            group.mouseUp(cell, button);
        break;
    case Rule::NeverZero:
        neverZeroStep(group, cell, button);
        break;
    case Rule::HoldTime1:
        // Output time 1 of the 2-stage counter must not be zero only in "8 : K-2".
        if (governing == 8)
            neverZeroStep(group, cell, button);
        else
            group.mouseUp(cell, button);
        break;
    }
}

// Left: 0, 1, ... 9, -, 0; right: 9, ... 1, 0, -, 9. The other digits are left alone, so a minus
// in front of five zeros can be set.
void Panels_R3::signCellStep(DigitLabelGroup& group, int button) {
    const QString now = group.caption(0);
    QString next;
    if (button == kLeft)
        next = now == QLatin1String("9") ? kMinus
               : now == kMinus           ? QStringLiteral("0")
                                         : QString::number(r23editor::digitOf(group, 0) + 1);
    else
        next = now == QLatin1String("0") ? kMinus
               : now == kMinus           ? QStringLiteral("9")
                                         : QString::number((r23editor::digitOf(group, 0) + 9) % 10);
    group.setCaption(0, next);
}

// While every other digit is "0", a left release on "9" and a right release on "1" keep the digit
// (it passes through "8" or "2" first, so the change is still seen).
void Panels_R3::neverZeroStep(DigitLabelGroup& group, int cell, int button) {
    bool otherSet = false;
    for (int k = 0; k < 6 && !otherSet; ++k)
        otherSet = k != cell && group.caption(k) != QLatin1String("0");
    if (!otherSet) {
        if (button == kLeft && group.caption(cell) == QLatin1String("9"))
            group.setCaption(cell, QStringLiteral("8"));
        else if (button == kRight && group.caption(cell) == QLatin1String("1"))
            group.setCaption(cell, QStringLiteral("2"));
    }
    group.mouseUp(cell, button);
}

} // namespace kelmora
