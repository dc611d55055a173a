#include "monitor/Logging.h"

#include "monitor/MonitorState.h"

#include <QFile>
#include <QLocale>
#include <memory>

namespace kelmora {

namespace {

std::unique_ptr<QFile>& logFile() {
    static std::unique_ptr<QFile> file;
    return file;
}

// The separator between a field whose letter is in `first` and the field right after it, if that
// one's letter is in `second`; a Qt format, where unquoted letters are fields or words, never
// separators. Locales put blanks, quoted words ("HH 'h' mm") and right-to-left marks (Arabic dates)
// beside or in place of their separators, and some times begin with a day period ("AP h:mm").
QChar separatorIn(const QString& format, QStringView first, QStringView second, QChar fallback) {
    qsizetype i = 0;
    const qsizetype n = format.size();
    const auto skipQuoted = [&] {
        const qsizetype close = format.indexOf(QLatin1Char('\''), i + 1);
        i = close < 0 ? n : close + 1;
    };
    while (i < n && !first.contains(format[i])) {
        if (format[i] == QLatin1Char('\''))
            skipQuoted();
        else
            ++i;
    }
    if (i == n)
        return fallback;
    const QChar field = format[i];
    while (i < n && format[i] == field)
        ++i;
    QString between;
    while (i < n && !format[i].isLetter()) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            skipQuoted();
            continue;
        }
        if (!c.isSpace() && c.category() != QChar::Other_Format)
            between += c;
        ++i;
    }
    if (i == n || !second.contains(format[i]) || between.size() != 1)
        return fallback;
    const QChar separator = between.front();
    return separator.isPunct() || separator.isSymbol() ? separator : fallback;
}

} // namespace

QString LogDateTimeText(const QDateTime& t, QChar dateSeparator, QChar timeSeparator) {
    const QDate d = t.date();
    const QTime tm = t.time();
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return QString::number(d.month()) + dateSeparator + QString::number(d.day()) + dateSeparator +
           QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')) + QLatin1Char(' ') + two(tm.hour()) +
           timeSeparator + two(tm.minute()) + timeSeparator + two(tm.second());
}

QChar TimeSeparatorOf(const QString& format) {
    return separatorIn(format, u"hH", u"m", QLatin1Char(':'));
}

QChar DateSeparatorOf(const QString& format) {
    return separatorIn(format, u"dMy", u"dMy", QLatin1Char('/'));
}

QChar SystemDateSeparator() {
    return DateSeparatorOf(QLocale::system().dateFormat(QLocale::ShortFormat));
}

QChar SystemTimeSeparator() {
    return TimeSeparatorOf(QLocale::system().timeFormat(QLocale::ShortFormat));
}

QString LogLine(const QString& dateTime) {
    const MonitorState& s = monitorState();
    const QString& delimiter = s.LogDelimiter;
    if (s.LogErrors && s.MonitorTickFailed)
        return dateTime + delimiter + QStringLiteral("Error!");
    if (!s.LogTexts[1].isEmpty())
        return dateTime + delimiter + s.LogTexts[0] + delimiter + s.LogTexts[1];
    return dateTime + delimiter + s.LogTexts[0];
}

QString LogDelimiterFor(int index) {
    switch (index) {
    case 0:
        return QStringLiteral("     ");
    case 1:
        return QStringLiteral(",");
    case 2:
        return QStringLiteral("\t");
    default:
        return QString();
    }
}

bool OpenLogFile(const QString& path) {
    CloseLogFile();
    auto file = std::make_unique<QFile>(path);
    // Unbuffered: a line goes to the file in one write of its own, and its failure shows at once.
    if (path.isEmpty() || !file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    logFile() = std::move(file);
    return true;
}

bool WriteLogLine(const QString& line) {
    QFile* file = logFile().get();
    if (!file)
        return false;
    const QByteArray bytes = (line + QStringLiteral("\r\n")).toLocal8Bit();
    const qint64 end = file->size();
    if (file->write(bytes) == bytes.size() && file->flush() && file->error() == QFileDevice::NoError)
        return true;
    // A full disk may have taken the start of the line: cut it off, so the file ends with a whole line.
    file->unsetError();
    file->resize(end);
    return false;
}

void CloseLogFile() {
    if (logFile())
        logFile()->close();
    logFile().reset();
}

bool IsLogFileOpen() {
    return logFile() != nullptr;
}

} // namespace kelmora
