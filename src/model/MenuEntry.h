#pragma once
// A menu item as the windows' models hold it: what the menu bar shows, without any widget.
#include <QString>
#include <cstddef>

namespace kelmora {

struct MenuEntry {
    QString name;      // control name, e.g. "mNew"
    QString parent;    // the menu it belongs to; empty for a menu of the menu bar
    int captionId = 0; // string id of the caption; 0: a separator
    QString caption;
    QString shortcut;       // portable key sequence text
    bool separator = false; // a line between items
    bool checkable = false; // shows a check mark
    bool checked = false;
    bool visible = true;
    bool enabled = true;
};

// Typed menu tables: each row holds `id` (an enum of the items in table order), `parent` (the menu
// it belongs to; the item itself for a menu of the menu bar), `name`, `captionId` and `shortcut`.

// True when each row stands at the place of its id: the enum and the table cannot drift apart.
template <typename Rows> constexpr bool menuIdsInOrder(const Rows& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (static_cast<std::size_t>(rows[i].id) != i)
            return false;
    }
    return true;
}

// What a row of `rows` says of its item: its name, its menu, its caption and its shortcut.
template <typename Rows, typename Row>
void fillMenuEntry(MenuEntry& entry, const Rows& rows, const Row& row) {
    entry.name = QString::fromLatin1(row.name);
    if (row.parent != row.id)
        entry.parent = QString::fromLatin1(rows[static_cast<std::size_t>(row.parent)].name);
    entry.captionId = row.captionId;
    entry.shortcut = QString::fromLatin1(row.shortcut);
}

} // namespace kelmora
