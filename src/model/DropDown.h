#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace kelmora {

// The state of one drop-down list of an editor. Choosing an entry from the program runs the
// handler exactly as a user's choice does, even when the entry was already chosen; refilling the
// list leaves no entry chosen and runs no handler; an index past the end is refused.
class DropDown {
public:
    const QStringList& entries() const { return entries_; }
    int count() const { return static_cast<int>(entries_.size()); }
    int index() const { return index_; } // -1: none chosen
    QString text() const { return index_ >= 0 ? entries_.at(index_) : QString(); }
    bool enabled() const { return enabled_; }
    bool visible() const { return visible_; }

    // Chooses entry `index` and runs the handler. -1 chooses none and runs nothing.
    // Returns false (nothing changes) for an index outside the list.
    bool setIndex(int index);
    void setEntries(const QStringList& entries);
    void addItem(const QString& entry);
    void clear();
    void setEnabled(bool enabled);
    void setVisible(bool visible);

    std::function<void()> onClick;   // the handler
    std::function<void()> onChanged; // any change of the state (views redraw)

private:
    void notify();
    QStringList entries_;
    int index_ = -1;
    bool enabled_ = true;
    bool visible_ = true;
};

} // namespace kelmora
