#pragma once
// The program's services from the operating system and the toolkit. main() installs the real ones;
// tests install scripted ones. Nothing is owned here: whoever installs a service keeps it alive.
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/HelpViewer.h"
#include "platform/MessageBoxes.h"
#include "platform/SerialLine.h"
#include "platform/StatusPanels.h"

class QLocale;

namespace kelmora::platform {

MessageBoxes& messages();
StatusPanels& status();
Clock& clock();
SerialLine& serial();
HelpViewer& help();
FileDialogs& fileDialogs();

// nullptr puts the built-in default back.
void setMessages(MessageBoxes* m);
void setStatus(StatusPanels* s);
void setClock(Clock* c);
void setSerial(SerialLine* s);
void setHelp(HelpViewer* h);
void setFileDialogs(FileDialogs* d);

// Serves the events already waiting, once, without waiting for more (windows repaint, a Stop
// button is noticed). With `userInput` false, mouse and key input stays queued.
void serveWaitingEvents(bool userInput = true);

// The program folder (Sample, Picture, Help, Log): $KELMORA_HOME when set, else the executable's folder.
QString programFolder();

// Where settings files are saved: "Sample" in the program folder when that folder can be written or
// created there, else "Sample" in the user's data folder (a system-wide install is read-only for its
// users). Not created here: the caller creates it when it saves.
QString sampleFolder();
// Where log files are written, by the same rule: "Log" in the program folder, else in the user's data folder.
QString logFolder();
// Where Open starts: the Sample folder of sampleFolder() when it exists, else the program folder's
// own Sample (the files it ships with), else the program folder itself.
QString openFolder();

// The system's default language identifier as the system reports it: zh_TW 1028, zh_HK 3076,
// zh_MO 5124, zh_CN 2052, zh_SG 4100, a few other locales their own identifier, else 1033.
int languageIdForLocale(const QLocale& locale);
// The identifier of the system's locale, or the one a test set.
int systemLanguageId();
void setSystemLanguageIdForTest(int languageId);
void resetSystemLanguageIdForTest();

// The resource table a language gets when the program has none of its own: the Chinese identifiers
// fall back to Traditional (1028) or Simplified (2052) by script, every other to English (1033).
int resourceLanguage(int languageId);

// All services back to their defaults (tests).
void resetServices();

// Panels kept in memory: the default until a main window installs its status bar.
class MemoryStatusPanels final : public StatusPanels {
public:
    void setText(int panel, const QString& text) override;
    QString text(int panel) const override;

private:
    QString panels_[4];
};

} // namespace kelmora::platform
