/*
 * Keeps a seven-cell numeric setting: the captions, each cell's enabled flag, the point's boldness
 * and the left-to-right order. Each setter leaves the state alone and stays silent when the value
 * is already there. A real change runs onChanged, and a caption change first runs onCaptionChange.
 * mouseUp counts a digit up or down through setCaption, and ArrangeDecimalPointLabels uses the
 * setters to place the point for 0 to 3 decimals.
 */
#include "model/DigitLabelGroup.h"

#include <algorithm>

namespace kelmora {

// Without decimals, the point cell is drawn first as a disabled leading "0" and the six digits
// follow.
DigitLabelGroup::DigitLabelGroup() : order_{6, 0, 1, 2, 3, 4, 5} {
    captions_.fill(QStringLiteral("0"));
    enabled_.fill(true);
    enabled_[6] = false;
}

void DigitLabelGroup::setCaption(int cell, const QString& text) {
    // An index out of range or an unchanged caption runs neither callback.
    if (cell < 0 || cell >= kCells || captions_[cell] == text)
        return;
    captions_[cell] = text;
    if (onCaptionChange)
        onCaptionChange(cell);
    notify();
}

void DigitLabelGroup::setEnabled(int cell, bool enabled) {
    if (cell < 0 || cell >= kCells || enabled_[cell] == enabled)
        return;
    enabled_[cell] = enabled;
    notify();
}

void DigitLabelGroup::setAllEnabled(bool enabled) {
    // When every flag already matches, no notice is sent.
    if (std::all_of(enabled_.begin(), enabled_.end(), [enabled](bool e) { return e == enabled; }))
        return;
    enabled_.fill(enabled);
    notify();
}

void DigitLabelGroup::setPointBold(bool bold) {
    if (pointBold_ == bold)
        return;
    pointBold_ = bold;
    notify();
}

void DigitLabelGroup::setOrder(const std::array<int, kCells>& order) {
    if (order_ == order)
        return;
    order_ = order;
    notify();
}

void DigitLabelGroup::mouseUp(int cell, int button) {
    if (cell < 0 || cell > 5 || !enabled_[cell] || (button != 1 && button != 2))
        return;
    // A cell only ever holds one digit; anything else (a damaged file) counts as "0".
    const QString& text = captions_[cell];
    const int digit = text.size() == 1 && text.at(0).isDigit() ? text.at(0).digitValue() : 0;
    // Button 1 takes 9 to 0, and button 2 takes 0 to 9 as (0 + 9) % 10. A caption such as "x"
    // counts as 0, so button 1 gives "1".
    const int next = button == 1 ? (digit + 1) % 10 : (digit + 9) % 10;
    setCaption(cell, QString::number(next));
}

QString DigitLabelGroup::digits() const {
    QString s;
    for (int i = 0; i < 6; ++i)
        s += captions_[i];
    return s;
}

QString DigitLabelGroup::displayText() const {
    QString s;
    // The point cell is included, so with two decimals the captions read, for example, "1234.56".
    for (int cell : order_)
        s += captions_[cell];
    return s;
}

void DigitLabelGroup::notify() {
    if (onChanged)
        onChanged();
}

void ArrangeDecimalPointLabels(unsigned char decimals, DigitLabelGroup& group) {
    // Row d places cell 6 before the last d digits. For example, row 2 is 0,1,2,3,6,4,5.
    static constexpr std::array<std::array<int, 7>, 4> kOrders{{
        {6, 0, 1, 2, 3, 4, 5},
        {0, 1, 2, 3, 4, 6, 5},
        {0, 1, 2, 3, 6, 4, 5},
        {0, 1, 2, 6, 3, 4, 5},
    }};
    if (decimals > 3)
        return;
    const bool point = decimals > 0;
    // A group with no decimals shows "0" in the point cell instead of ".".
    group.setCaption(6, point ? QStringLiteral(".") : QStringLiteral("0"));
    group.setEnabled(6, point);
    group.setPointBold(point);
    group.setOrder(kOrders[decimals]);
}

} // namespace kelmora
