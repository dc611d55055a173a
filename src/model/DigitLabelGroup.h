#pragma once
#include <QString>
#include <array>
#include <functional>

namespace kelmora {

// Seven one-character cells holding one numeric setting: cells 0 to 5 the digits (cell 0 the most
// significant), cell 6 the point cell ("." or a greyed leading "0"). The captions are the value.
class DigitLabelGroup {
public:
    static constexpr int kCells = 7;
    DigitLabelGroup();

    QString caption(int cell) const { return cell >= 0 && cell < kCells ? captions_[cell] : QString(); }
    // Writing the caption a cell already holds is no change.
    void setCaption(int cell, const QString& text);
    bool isEnabled(int cell) const { return cell >= 0 && cell < kCells && enabled_[cell]; }
    void setEnabled(int cell, bool enabled);
    void setAllEnabled(bool enabled);
    bool pointBold() const { return pointBold_; }
    void setPointBold(bool bold);
    // Cell indexes from left to right.
    const std::array<int, kCells>& order() const { return order_; }
    void setOrder(const std::array<int, kCells>& order);

    // The mouse rule: button 1 counts the digit up (9 wraps to 0), button 2 down (0 wraps to 9);
    // the point cell, a disabled cell and any other button do nothing.
    void mouseUp(int cell, int button);

    // Cells 0 to 5 joined in cell order.
    QString digits() const;
    // The captions in display order, point cell included.
    QString displayText() const;

    std::function<void(int cell)> onCaptionChange; // a caption changed (marks the settings changed)
    std::function<void()> onChanged;               // any change of the state (views redraw)

private:
    void notify();
    std::array<QString, kCells> captions_;
    std::array<bool, kCells> enabled_;
    std::array<int, kCells> order_;
    bool pointBold_ = false;
};

// Lays a group out for 0 to 3 decimals: the point cell's caption, enabled state and boldness, and
// the cell order. Any other count leaves the group as it is; the digits are never touched.
void ArrangeDecimalPointLabels(unsigned char decimals, DigitLabelGroup& group);

} // namespace kelmora
