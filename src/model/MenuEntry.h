#pragma once
// A menu item as the windows' models hold it: what the menu bar shows, without any widget.
#include <QString>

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

} // namespace kelmora
