#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <array>
#include <memory>
#include <optional>

namespace kelmora::platform {

namespace {

// Without a window toolkit a message can only be logged; the answer is the first button.
class LoggingMessages final : public MessageBoxes {
public:
    MsgAnswer show(const QString& title, const QString& text, MsgIcon, MsgButtons buttons) override {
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

Installed& installed() {
    static Installed i;
    return i;
}

template <typename T> T& fallback() {
    static T t;
    return t;
}

std::unique_ptr<QtSerialLine>& defaultSerial() {
    static std::unique_ptr<QtSerialLine> s;
    return s;
}

std::optional<int>& systemLanguageOverride() {
    static std::optional<int> id;
    return id;
}

// A folder that exists and that this user cannot write. A missing folder or a file is not one: the
// save that follows reports those itself.
bool readOnlyFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && !info.isWritable();
}

struct LocaleId {
    QLocale::Language language;
    QLocale::Territory territory;
    int id;
};

// The identifiers the program tells apart (the Chinese ones) and a few common others.
constexpr std::array kLocaleIds{
    LocaleId{QLocale::Chinese, QLocale::Taiwan, 1028},
    LocaleId{QLocale::Chinese, QLocale::China, 2052},
    LocaleId{QLocale::Chinese, QLocale::HongKong, 3076},
    LocaleId{QLocale::Chinese, QLocale::Singapore, 4100},
    LocaleId{QLocale::Chinese, QLocale::Macao, 5124},
    LocaleId{QLocale::English, QLocale::UnitedStates, 1033},
    LocaleId{QLocale::English, QLocale::UnitedKingdom, 2057},
    LocaleId{QLocale::German, QLocale::Germany, 1031},
    LocaleId{QLocale::French, QLocale::France, 1036},
    LocaleId{QLocale::Japanese, QLocale::Japan, 1041},
    LocaleId{QLocale::Korean, QLocale::SouthKorea, 1042},
};

} // namespace

MessageBoxes& messages() {
    return installed().messages ? *installed().messages : fallback<LoggingMessages>();
}

StatusPanels& status() {
    return installed().status ? *installed().status : fallback<MemoryStatusPanels>();
}

Clock& clock() {
    return installed().clock ? *installed().clock : fallback<QtClock>();
}

SerialLine& serial() {
    if (installed().serial)
        return *installed().serial;
    auto& s = defaultSerial();
    if (!s)
        s = std::make_unique<QtSerialLine>();
    return *s;
}

HelpViewer& help() {
    return installed().help ? *installed().help : fallback<NoHelp>();
}

FileDialogs& fileDialogs() {
    return installed().fileDialogs ? *installed().fileDialogs : fallback<NoFileDialogs>();
}

void setMessages(MessageBoxes* m) {
    installed().messages = m;
}
void setStatus(StatusPanels* s) {
    installed().status = s;
}
void setClock(Clock* c) {
    installed().clock = c;
}
void setSerial(SerialLine* s) {
    installed().serial = s;
}
void setHelp(HelpViewer* h) {
    installed().help = h;
}
void setFileDialogs(FileDialogs* d) {
    installed().fileDialogs = d;
}

void serveWaitingEvents(bool userInput) {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(userInput ? QEventLoop::AllEvents
                                                  : QEventLoop::ExcludeUserInputEvents);
}

QString programFolder() {
    const QByteArray home = qgetenv("KELMORA_HOME");
    if (!home.isEmpty())
        return QString::fromLocal8Bit(home);
    return QCoreApplication::applicationDirPath();
}

namespace {

// `name` in the program folder when this user can write it or create it there, else `name` in the
// user's data folder (a system-wide install is read-only for its users).
QString programOrUserFolder(const QString& name) {
    const QString program = programFolder();
    const QString own = QDir(program).filePath(name);
    const bool usable = QFileInfo::exists(own) ? !readOnlyFolder(own) : !readOnlyFolder(program);
    if (usable)
        return own;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return data.isEmpty() ? own : QDir(data).filePath(name);
}

} // namespace

QString sampleFolder() {
    return programOrUserFolder(QStringLiteral("Sample"));
}

QString logFolder() {
    return programOrUserFolder(QStringLiteral("Log"));
}

QString openFolder() {
    // The user's own settings files first; before the first save, the files shipped with the program.
    const QString own = sampleFolder();
    if (QFileInfo(own).isDir())
        return own;
    const QString shipped = QDir(programFolder()).filePath(QStringLiteral("Sample"));
    return QFileInfo(shipped).isDir() ? shipped : programFolder();
}

int languageIdForLocale(const QLocale& locale) {
    for (const LocaleId& l : kLocaleIds)
        if (l.language == locale.language() && l.territory == locale.territory())
            return l.id;
    return 1033;
}

int systemLanguageId() {
    return systemLanguageOverride().value_or(languageIdForLocale(QLocale::system()));
}

void setSystemLanguageIdForTest(int languageId) {
    systemLanguageOverride() = languageId;
}
void resetSystemLanguageIdForTest() {
    systemLanguageOverride().reset();
}

int resourceLanguage(int languageId) {
    switch (languageId) {
    case 1028: // Taiwan
    case 3076: // Hong Kong
    case 5124: // Macao
        return 1028;
    case 2052: // China
    case 4100: // Singapore
        return 2052;
    default:
        return 1033;
    }
}

void resetServices() {
    installed() = {};
    for (int p = 1; p <= 4; ++p)
        fallback<MemoryStatusPanels>().setText(p, QString());
    defaultSerial().reset();
}

void MemoryStatusPanels::setText(int panel, const QString& text) {
    if (panel >= 1 && panel <= 4)
        panels_[panel - 1] = text;
}

QString MemoryStatusPanels::text(int panel) const {
    return panel >= 1 && panel <= 4 ? panels_[panel - 1] : QString();
}

} // namespace kelmora::platform
