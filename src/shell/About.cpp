/*
 * Builds the About box's two texts: the version from the header's three constants, and the product
 * name with one space between its letters.
 */
#include "shell/About.h"

#include <QStringList>

namespace kelmora {

QString AboutVersionText() {
    return QStringLiteral("Version : %1 . %2 . %3")
        .arg(kVersionMajor)
        .arg(kVersionMinor)
        .arg(kVersionRevision);
}

QString AboutProductText() {
    const QString name = QStringLiteral("Kelmora");
    QStringList letters;
    for (const QChar c : name)
        letters << QString(c);
    return letters.join(QLatin1Char(' '));
}

} // namespace kelmora
