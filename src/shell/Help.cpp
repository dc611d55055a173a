/*
 * Maps language ids to help files and navigation captions through one fixed three-row table, and
 * passes show and close requests on to the platform's help viewer. Lookups by id or by file name
 * fall back to English when nothing matches. HelpNavCaptionsFor reads the language back from the
 * file's own name, so a window's captions match the file it shows rather than the system.
 */
#include "shell/Help.h"

#include "platform/Platform.h"
#include "resources/StringTable.h"

#include <QFileInfo>
#include <array>

namespace kelmora {

namespace {

// One table row: a language id, its help file's name in the program folder, and its captions with
// an empty title for HelpNavCaptionsFor to fill.
struct HelpLanguage {
    int languageId;
    const char* fileName;
    HelpNavCaptions captions;
};

// English first: it is the choice for every language without a file of its own.
const std::array<HelpLanguage, 3>& helpLanguages() {
    static const std::array<HelpLanguage, 3> table{{
        {kLangEnglish,
         "Help_E.chm",
         {QStringLiteral("Contents"), QStringLiteral("Back"), QStringLiteral("Forward"), {}}},
        {kLangTraditionalChinese,
         "Help_B.chm",
         {QStringLiteral("目錄"), QStringLiteral("上一頁"), QStringLiteral("下一頁"), {}}},
        {kLangSimplifiedChinese,
         "Help_C.chm",
         {QStringLiteral("目录"), QStringLiteral("后退"), QStringLiteral("前进"), {}}},
    }};
    return table;
}

const HelpLanguage& helpLanguage(int languageId) {
    for (const auto& l : helpLanguages())
        if (l.languageId == languageId)
            return l;
    // An id not found in the table gets the English row.
    return helpLanguages().front();
}

} // namespace

QString HelpFileForLanguage(int languageId, const QString& programFolder) {
    return programFolder + QLatin1Char('/') + QLatin1String(helpLanguage(languageId).fileName);
}

QString HelpContentsPage(const QString& helpFilePath) {
    static const QLatin1String chm(".chm");
    if (!helpFilePath.endsWith(chm, Qt::CaseInsensitive))
        return helpFilePath;
    // Example: "C:/p/Help_B.chm" loses its four-character suffix and becomes
    // "C:/p/Help_B/index.html"; "X.CHM" also matches, since the test ignores case.
    return helpFilePath.chopped(chm.size()) + QStringLiteral("/index.html");
}

int HelpFileLanguage(const QString& helpFilePath) {
    const QString base = QFileInfo(helpFilePath).completeBaseName();
    for (const auto& l : helpLanguages())
        if (base.compare(QFileInfo(QLatin1String(l.fileName)).completeBaseName(), Qt::CaseInsensitive) == 0)
            return l.languageId;
    return kLangEnglish;
}

HelpNavCaptions HelpNavCaptionsFor(const QString& helpFilePath) {
    const int lang = HelpFileLanguage(helpFilePath);
    HelpNavCaptions c = helpLanguage(lang).captions;
    // The title comes from the string table in the file's language, not the program's.
    c.title = stringIn(153, lang); // "Kelmora Help"
    return c;
}

void ShowHelpContents(const QString& helpFilePath) {
    platform::help().showContents(helpFilePath);
}

void CloseAllHelp(const QString& helpFilePath) {
    Q_UNUSED(helpFilePath); // closing does not depend on the file
    platform::help().closeAll();
}

void ShowProgramHelp() {
    // Follows systemLanguageId(), so a system language without its own file gets Help_E.chm.
    ShowHelpContents(HelpFileForLanguage(systemLanguageId(), platform::programFolder()));
}

void CloseProgramHelp() {
    CloseAllHelp(platform::programFolder() + QStringLiteral("/Help.chm"));
}

} // namespace kelmora
