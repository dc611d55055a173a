#pragma once
// The log file of the monitor: one line per log period.
#include <QChar>
#include <QDateTime>
#include <QString>

namespace kelmora {

// "m/d/yyyy hh:nn:ss" with the given date and time separators in place of "/" and ":".
QString LogDateTimeText(const QDateTime& t, QChar dateSeparator, QChar timeSeparator);
// The separator of a time format: the mark between its hour and minute fields; of a date format: the
// mark between its first two fields. Blanks, quoted text and invisible format characters (direction
// marks) are no separators; where no single punctuation mark or symbol is left, ':' and '/'.
QChar TimeSeparatorOf(const QString& format);
QChar DateSeparatorOf(const QString& format);
// The separators of the system's short date and time formats.
QChar SystemDateSeparator();
QChar SystemTimeSeparator();

// The line of a log period (without its line end): "Error!" when errors are logged and the last
// tick failed, else the row texts.
QString LogLine(const QString& dateTime);

// The delimiter of option 0 (five blanks), 1 (",") or 2 (a tab).
QString LogDelimiterFor(int index);

// The log file: created or emptied on open; false when it cannot be opened or written. A line that
// cannot be written whole is taken out again.
bool OpenLogFile(const QString& path);
bool WriteLogLine(const QString& line);
void CloseLogFile();
bool IsLogFileOpen();

} // namespace kelmora
