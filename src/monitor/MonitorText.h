#pragma once
// Lines of the monitor's information texts.
#include <QString>

namespace kelmora::monitor {

inline const QString kCrLf = QStringLiteral("\r\n");

// A title: the resource string and a line end.
QString titleLine(int id);
// A labelled line: the resource string, " : ", the value and a line end.
QString labelledLine(int id, const QString& value);
// The first line of both boxes: "Type :  " : the device's machine-type caption.
QString typeLine();
// A decimal text of the form "0012.50" in its shortest form ("12.5"); other texts unchanged.
QString shortestDecimal(const QString& text);

} // namespace kelmora::monitor
