#include "platform/Platform.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QDebug>
#include <memory>

namespace kelmora::platform {

namespace {

// Without a window toolkit a message can only be logged; the answer is the first button.
class LoggingMessages final : public MessageBoxes {
public:
    MsgAnswer show(const QString& title, const QString& text, MsgIcon, MsgButtons buttons) override
    {
        qWarning().noquote() << title << ":" << text;
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgAnswer::Yes
                                                                                  : MsgAnswer::Ok;
    }
};

// Without a window toolkit there is nowhere to show help.
class NoHelp final : public HelpViewer {
public:
    void showContents(const QString&) override {}
    void closeAll() override {}
};

// Without a window toolkit no file can be chosen: every dialog counts as cancelled.
class NoFileDialogs final : public FileDialogs {
public:
    FileDialogResult open(const FileDialogRequest&) override { return {}; }
    FileDialogResult save(const FileDialogRequest&) override { return {}; }
};

struct Installed {
    MessageBoxes* messages = nullptr;
    StatusPanels* status = nullptr;
    Clock* clock = nullptr;
    SerialLine* serial = nullptr;
    HelpViewer* help = nullptr;
    FileDialogs* fileDialogs = nullptr;
};

Installed& installed()
{
    static Installed i;
    return i;
}

template <typename T> T& fallback()
{
    static T t;
    return t;
}

std::unique_ptr<QtSerialLine>& defaultSerial()
{
    static std::unique_ptr<QtSerialLine> s;
    return s;
}

} // namespace

MessageBoxes& messages()
{
    return installed().messages ? *installed().messages : fallback<LoggingMessages>();
}

StatusPanels& status()
{
    return installed().status ? *installed().status : fallback<MemoryStatusPanels>();
}

Clock& clock()
{
    return installed().clock ? *installed().clock : fallback<QtClock>();
}

SerialLine& serial()
{
    if (installed().serial)
        return *installed().serial;
    auto& s = defaultSerial();
    if (!s)
        s = std::make_unique<QtSerialLine>();
    return *s;
}

HelpViewer& help()
{
    return installed().help ? *installed().help : fallback<NoHelp>();
}

FileDialogs& fileDialogs()
{
    return installed().fileDialogs ? *installed().fileDialogs : fallback<NoFileDialogs>();
}

void setMessages(MessageBoxes* m) { installed().messages = m; }
void setStatus(StatusPanels* s) { installed().status = s; }
void setClock(Clock* c) { installed().clock = c; }
void setSerial(SerialLine* s) { installed().serial = s; }
void setHelp(HelpViewer* h) { installed().help = h; }
void setFileDialogs(FileDialogs* d) { installed().fileDialogs = d; }

void serveWaitingEvents(bool userInput)
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(userInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

QString programFolder()
{
    const QByteArray home = qgetenv("KELMORA_HOME");
    if (!home.isEmpty())
        return QString::fromLocal8Bit(home);
    return QCoreApplication::applicationDirPath();
}

void resetServices()
{
    installed() = {};
    for (int p = 1; p <= 4; ++p)
        fallback<MemoryStatusPanels>().setText(p, QString());
    defaultSerial().reset();
}

void MemoryStatusPanels::setText(int panel, const QString& text)
{
    if (panel >= 1 && panel <= 4)
        panels_[panel - 1] = text;
}

QString MemoryStatusPanels::text(int panel) const
{
    return panel >= 1 && panel <= 4 ? panels_[panel - 1] : QString();
}

} // namespace kelmora::platform
