#pragma once
#include <QProcessEnvironment>
#include <QStringList>

namespace kelmora::test {

// This process's environment with none of the locale variables but `settings` ("LC_TIME=zh_TW.UTF-8",
// …), for a child that reads its region at start as a user's program does: Qt reads them once per
// process, and CTest's LC_ALL would win over any other.
inline QProcessEnvironment environmentWithLocale(const QStringList& settings) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : env.keys()) {
        if (name.startsWith(QLatin1String("LC_")) || name == QLatin1String("LANG") ||
            name == QLatin1String("LANGUAGE"))
            env.remove(name);
    }
    for (const QString& setting : settings)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    return env;
}

} // namespace kelmora::test
