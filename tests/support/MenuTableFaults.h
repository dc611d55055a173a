#pragma once
// An editor's menu bar as its window finds it: each item by a name no other item has, and every
// item with a caption that is not a menu of its own runs a command.
#include "model/EditorModel.h"

#include <QSet>
#include <QStringList>

namespace kelmora::test {

inline QStringList menuTableFaults(const EditorModel& editor) {
    QStringList faults;
    QSet<QString> names;
    for (const EditorMenuItem& m : editor.menuItems()) {
        if (m.name.isEmpty() || names.contains(m.name))
            faults << QStringLiteral("name not unique: '%1'").arg(m.name);
        names.insert(m.name);
        if (editor.menuItem(m.name) != &m)
            faults << QStringLiteral("not found by its name: %1").arg(m.name);
        const bool holdsOthers = m.parent.isEmpty() || m.name == QLatin1String("mDownloadMenu");
        if (m.captionId != 0 && !holdsOthers && !m.command)
            faults << QStringLiteral("no command: %1").arg(m.name);
    }
    return faults;
}

} // namespace kelmora::test
