#pragma once
#include <QString>

namespace kelmora {

// The help file of a language, in the program folder: Traditional Chinese (1028) "Help_B.chm",
// Simplified Chinese (2052) "Help_C.chm", every other language "Help_E.chm".
QString HelpFileForLanguage(int languageId, const QString& programFolder);

// The page a help file opens at. Our help files are folders of HTML pages: "<folder>/Help_E.chm" stands
// for the folder "<folder>/Help_E" and its contents page index.html. Any other path is taken as a page.
QString HelpContentsPage(const QString& helpFilePath);

// The language a help file is written in (1033, 1028 or 2052), from its name.
int HelpFileLanguage(const QString& helpFilePath);

// Captions of the help window's navigation, in the help file's own language.
struct HelpNavCaptions {
    QString contents;
    QString back;
    QString forward;
    QString title; // until a page gives its own
};
HelpNavCaptions HelpNavCaptionsFor(const QString& helpFilePath);

// Opens a help file at its table of contents; a missing file shows nothing.
void ShowHelpContents(const QString& helpFilePath);
// Closes every help window the program opened, whatever file they show.
void CloseAllHelp(const QString& helpFilePath);

// The Help command: the help file follows the system's language, not the language of the captions.
void ShowProgramHelp();
// At exit: closes all help windows.
void CloseProgramHelp();

} // namespace kelmora
