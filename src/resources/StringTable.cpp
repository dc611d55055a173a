/*
 * Loads a tab-separated string table from a Qt resource once, into a hash from integer id to three
 * texts, and answers lookups in one language. stringIn maps a language id to a column through
 * platform::resourceLanguage, and LoadResString retries in English when that column is empty. The
 * language comes from a process-wide optional that overrides the system's id until it is reset.
 */
#include "resources/StringTable.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <array>
#include <optional>

namespace kelmora {

namespace {

struct Row {
    std::array<QString, 3> text; // English, Traditional Chinese, Simplified Chinese
};

// A backslash before n or t becomes a newline or tab; before any other character it yields that
// character, so "\\" gives one backslash. A lone backslash at the very end is kept as is.
QString unescape(const QString& field) {
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        if (c == QLatin1Char('\\') && i + 1 < field.size()) {
            const QChar n = field.at(++i);
            out += n == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
                   : n == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                                           : n;
        } else {
            out += c;
        }
    }
    return out;
}

const QHash<int, Row>& table() {
    // Built on first call only; if the resource cannot be opened the table stays empty and every
    // lookup answers with an empty string.
    static const QHash<int, Row> rows = [] {
        QHash<int, Row> h;
        QFile f(QStringLiteral(":/kelmora/strings.tsv"));
        if (!f.open(QIODevice::ReadOnly))
            return h;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (qsizetype i = 1; i < lines.size(); ++i) { // line 0 is the header
            const QStringList f4 = lines[i].split(QLatin1Char('\t'));
            bool ok = false;
            const int id = f4.value(0).toInt(&ok);
            // A line needs a numeric first field and exactly four fields, or it is skipped; a
            // repeated id replaces the earlier row.
            if (!ok || f4.size() != 4)
                continue;
            h.insert(id, Row{{unescape(f4[1]), unescape(f4[2]), unescape(f4[3])}});
        }
        return h;
    }();
    return rows;
}

// Column index into Row::text; any resource language other than the two Chinese ones reads the
// English column.
int column(int languageId) {
    switch (platform::resourceLanguage(languageId)) {
    case kLangTraditionalChinese:
        return 1;
    case kLangSimplifiedChinese:
        return 2;
    default:
        return 0;
    }
}

std::optional<int>& chosenLanguage() {
    static std::optional<int> lang;
    return lang;
}

} // namespace

int stringLanguageForLocale(const QLocale& locale) {
    return platform::resourceLanguage(platform::languageIdForLocale(locale));
}

int stringLanguage() {
    // Until setStringLanguage is called this follows systemLanguageId() on every call, not a value
    // captured once.
    return chosenLanguage().value_or(systemLanguageId());
}

void setStringLanguage(int languageId) {
    chosenLanguage() = languageId;
}

void resetStringLanguage() {
    chosenLanguage().reset();
}

QString stringIn(int id, int languageId) {
    const auto it = table().constFind(id);
    return it == table().cend() ? QString() : it->text[column(languageId)];
}

QString LoadResString(int id) {
    const QString text = stringIn(id, stringLanguage());
    // An empty translation, not only a missing one, falls back to the English column; an unknown
    // id stays empty in both.
    return text.isEmpty() ? stringIn(id, kLangEnglish) : text;
}

QList<int> stringIds() {
    // QHash keys come out in no fixed order, hence the sort.
    QList<int> ids = table().keys();
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace kelmora
