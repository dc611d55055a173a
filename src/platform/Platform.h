#pragma once
// The program's services from the operating system and the toolkit. main() installs the real ones;
// tests install scripted ones. Nothing is owned here: whoever installs a service keeps it alive.
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/HelpViewer.h"
#include "platform/MessageBoxes.h"
#include "platform/SerialLine.h"
#include "platform/StatusPanels.h"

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
