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

// The first character of a format that is not part of a field.
QChar separatorIn(const QString& format, const QString& fieldLetters, QChar fallback) {
    for (QChar c : format) {
        if (!fieldLetters.contains(c) && c != QLatin1Char(' ') && c != QLatin1Char('\''))
            return c;
    }
    return fallback;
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

QChar SystemDateSeparator() {
    return separatorIn(QLocale::system().dateFormat(QLocale::ShortFormat), QStringLiteral("dMy"),
                       QLatin1Char('/'));
}

QChar SystemTimeSeparator() {
    return separatorIn(QLocale::system().timeFormat(QLocale::ShortFormat), QStringLiteral("hHmszaApt"),
                       QLatin1Char(':'));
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
