#pragma once
#include "platform/Platform.h"

#include <QString>

class QLocale;

namespace kelmora {

// Language ids as the system reports them.
inline constexpr int kLangEnglish = 1033;
inline constexpr int kLangTraditionalChinese = 1028;
inline constexpr int kLangSimplifiedChinese = 2052;

// The system's language identifier and its test stand-in live in the platform seam.
using platform::resetSystemLanguageIdForTest;
using platform::setSystemLanguageIdForTest;
using platform::systemLanguageId;

// The language the string table answers in for a locale: its identifier's resource fallback
// (Hong Kong and Macao Traditional, Singapore Simplified, every other non-Chinese locale English).
int stringLanguageForLocale(const QLocale& locale);

// The language the string table answers in; starts as the system's. Any identifier may be set: the
// table answers in its resource fallback.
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
