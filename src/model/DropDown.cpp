/*
 * Holds one list's entries, the chosen index and its enabled and visible flags, and reports every
 * change through onChanged. setIndex also runs onClick for a real entry, even when that entry is
 * already chosen. setEnabled and setVisible send a notice only when the value changes, while
 * refilling and clearing send one every time.
 */
#include "model/DropDown.h"

namespace kelmora {

bool DropDown::setIndex(int index) {
    // -1 is always accepted. An empty list accepts only -1.
    if (index < -1 || index >= count())
        return false;
    index_ = index;
    notify();
    // onChanged runs before the handler, so watchers see the new index first.
    if (index >= 0 && onClick)
        onClick();
    return true;
}

void DropDown::setEntries(const QStringList& entries) {
    entries_ = entries;
    // Refilling resets the index to none but runs no handler.
    index_ = -1;
    notify();
}

void DropDown::addItem(const QString& entry) {
    // Appending keeps the chosen index.
    entries_.append(entry);
    notify();
}

void DropDown::clear() {
    entries_.clear();
    index_ = -1;
    notify();
}

void DropDown::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    notify();
}

void DropDown::setVisible(bool visible) {
    if (visible_ == visible)
        return;
    visible_ = visible;
    notify();
}

void DropDown::notify() {
    if (onChanged)
        onChanged();
}

} // namespace kelmora
