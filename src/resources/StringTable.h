#pragma once
#include <QString>

class QLocale;

namespace kelmora {

// Language ids as the system reports them.
inline constexpr int kLangEnglish = 1033;
inline constexpr int kLangTraditionalChinese = 1028;
inline constexpr int kLangSimplifiedChinese = 2052;

// The system's default language id from its locale: zh_TW/zh_HK 1028, zh_CN/zh_SG 2052, else 1033.
int systemLanguageId();
// The language id of a locale, by the same rule.
int languageIdForLocale(const QLocale& locale);
// Tests stand in for the system's locale; reset returns to the real one.
void setSystemLanguageIdForTest(int languageId);
void resetSystemLanguageIdForTest();

// The language the string table answers in; starts as the system's.
int stringLanguage();
void setStringLanguage(int languageId);
void resetStringLanguage();

// The text of string `id` in the current language; English where the language has no text;
// empty for an unknown id.
QString LoadResString(int id);

// Every id in the table (sorted).
QList<int> stringIds();
// The text of `id` in one language (empty when missing).
QString stringIn(int id, int languageId);

} // namespace kelmora
