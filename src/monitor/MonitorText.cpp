/*
 * Builds information lines from resource strings joined with " : " and a CRLF ending, and trims
 * decimal texts.
 */
#include "monitor/MonitorText.h"

#include "model/MainWindowState.h"
#include "monitor/MonitorState.h"
#include "resources/StringTable.h"

namespace kelmora::monitor {

QString titleLine(int id) {
    return LoadResString(id) + kCrLf;
}

QString labelledLine(int id, const QString& value) {
    return LoadResString(id) + QStringLiteral(" : ") + value + kCrLf;
}

QString typeLine() {
    return LoadResString(294) + QStringLiteral(" : ") + MachineTypeCaption(monitorState().DeviceMachineType) +
           kCrLf;
}

// For example, "0012.50" becomes "12.5", "000.00" becomes "0", ".5" becomes "0.5" and an empty
// text becomes "0". "12A" is returned unchanged.
QString shortestDecimal(const QString& text) {
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    const auto allDigits = [](const QString& s) {
        for (QChar c : s) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        return true;
    };
    // Hexadecimal letters where digits belong: shown as the device holds them.
    if (!allDigits(whole) || !allDigits(fraction))
        return text;
    // Stops at one character, so a whole part made only of zeros keeps a single "0".
    while (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    while (!fraction.isEmpty() && fraction.back() == QLatin1Char('0'))
        fraction.chop(1);
    return fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
}

} // namespace kelmora::monitor
