/*
 * Holds the main window's state and decisions apart from its widgets. A constant table becomes the
 * menu entries, and MDIForm_Initialize and MDIForm_Load set up the session. Each command is
 * forwarded to the MainWindowCommands installed through setCommands or routed to the active child
 * window. Exit runs through MDIForm_QueryUnload and MDIForm_Unload, either here or, when a view is
 * attached, from the view's close event after closeRequested; ended_ keeps them from running
 * twice.
 */
#include "shell/frmMDI.h"

#include "link/General_Function.h"
#include "model/Declare_All.h"
#include "monitor/MonitorState.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"

namespace kelmora {

namespace {

// The menu bar in display order: the item, the menu it belongs to (itself for a menu of the bar),
// its object name, the caption's string id (0: a separator), the shortcut and the command.
struct MenuRow {
    frmMDI::Menu id;
    frmMDI::Menu parent;
    const char* name;
    int captionId;
    const char* shortcut;
    // Null for the menus of the bar, the separator and mMonitoring; the view connects only the
    // commands that are not null.
    void (frmMDI::*command)();
};
using M = frmMDI::Menu;
// Row i must describe the item whose enum value is i. The constructor appends one entry per row,
// and menu(Menu) and the monitor lines index menus_ by that value, so a row out of place would
// hand back the wrong item.
constexpr std::array<MenuRow, 14> kMenus{{
    {M::mFile, M::mFile, "mFile", 127, "", nullptr},
    {M::mNew, M::mFile, "mNew", 133, "Ctrl+N", &frmMDI::mNew_Click},
    {M::mOpen, M::mFile, "mOpen", 134, "Ctrl+O", &frmMDI::mOpen_Click},
    {M::mstep0, M::mFile, "mstep0", 0, "", nullptr},
    {M::mExit, M::mFile, "mExit", 138, "", &frmMDI::mExit_Click},
    {M::mTool, M::mTool, "mTool", 129, "", nullptr},
    {M::mUpload, M::mTool, "mUpload", 146, "F11", &frmMDI::mUpload_Click},
    {M::mMonitor, M::mMonitor, "mMonitor", 130, "", nullptr},
    {M::mMonitoring, M::mMonitor, "mMonitoring", 149, "Ctrl+M", nullptr},
    {M::mSetting, M::mSetting, "mSetting", 131, "", nullptr},
    {M::mCommSetting, M::mSetting, "mCommSetting", 103, "Ctrl+U", &frmMDI::mCommSetting_Click},
    {M::mHelp, M::mHelp, "mHelp", 132, "", nullptr},
    {M::mKMHelp, M::mHelp, "mKMHelp", 153, "F1", &frmMDI::mKMHelp_Click},
    {M::mAbout, M::mHelp, "mAbout", 101, "", &frmMDI::mAbout_Click},
}};

static_assert(menuIdsInOrder(kMenus));

} // namespace

frmMDI::frmMDI(QObject* parent) : MainWindowState(parent) {
    for (const MenuRow& r : kMenus) {
        MenuItem e;
        fillMenuEntry(e, kMenus, r);
        e.separator = r.captionId == 0;
        e.command = r.command;
        menus_.append(e);
    }
    // The monitor menu belongs to the editors.
    menus_[static_cast<int>(M::mMonitor)].visible = false;
    // Both flags are set because the view applies visible and enabled separately.
    // setAllControlsEnabled later sets enabled on every entry again, mMonitor included, but leaves
    // it hidden.
    menus_[static_cast<int>(M::mMonitor)].enabled = false;
}

frmMDI::~frmMDI() = default;

void frmMDI::MDIForm_Initialize() {
    resetCommState();
    commState().CommSettingText = BuildCommSettingText();
    shared().MachineTypeChosen = false;
    // The monitor's run state and its logging defaults for the session.
    auto& m = monitorState();
    m.MonitoringActive = false;
    m.LogRateSeconds = 1;
    m.LogRateMinutes = 0;
    m.LogErrors = false;
    m.LogDelimiterIndex = 0;
    commState().SuppressMessages = false;
    ExitingFromMonitor = false;
}

// Entries whose caption or tooltip id is 0 keep their text: a separator has no caption, and the
// view sets a menu text only for a non-zero id.
void frmMDI::loadCaptions() {
    for (MenuEntry& m : menus_) {
        if (m.captionId)
            m.caption = LoadResString(m.captionId);
    }
    for (ToolButton& b : buttons()) {
        if (b.tooltipId)
            b.tooltip = LoadResString(b.tooltipId);
    }
}

void frmMDI::MDIForm_Load() {
    loadCaptions();
    platform::status().setText(1, QString());
    platform::status().setText(4, QString());
    UpdateCommStatusPanels();
    // Buttons are numbered from 1 while buttons() is indexed from 0, so button 4 is buttons()[3].
    for (int i : {4, 7, 9, 10})
        buttons()[i - 1].visible = false;
    emit changed();

    const QString& line = shared().CommandLine;
    // A command line ending in KMF in any letter case, such as a path to a.kmf, is opened as a
    // settings file. OpeningFromCommandLine is true only while mOpen_Click runs, and it is cleared
    // whether or not a file was opened.
    if (line.right(3).toUpper() == QLatin1String("KMF") && line.size() >= 3) {
        DialogFileName = line;
        OpeningFromCommandLine = true;
        mOpen_Click();
    }
    OpeningFromCommandLine = false;
}

void frmMDI::run(void (MainWindowCommands::*command)()) {
    if (commands_)
        (commands_->*command)();
}

void frmMDI::mNew_Click() {
    run(&MainWindowCommands::newSettings);
}
void frmMDI::mOpen_Click() {
    run(&MainWindowCommands::openSettings);
}
void frmMDI::mUpload_Click() {
    run(&MainWindowCommands::uploadSettings);
}
void frmMDI::mKMHelp_Click() {
    run(&MainWindowCommands::showHelp);
}
void frmMDI::mAbout_Click() {
    run(&MainWindowCommands::showAbout);
}

void frmMDI::mCommSetting_Click() {
    run(&MainWindowCommands::showCommSettings);
    UpdateCommStatusPanels();
}

void frmMDI::mExit_Click() {
    ExitingFromMonitor = false;
    // With a window attached, the question is left to its close event, which calls
    // MDIForm_QueryUnload and MDIForm_Unload; asking here as well would ask twice.
    if (viewAttached_) {
        emit closeRequested();
        return;
    }
    if (!ended_ && MDIForm_QueryUnload())
        MDIForm_Unload();
}

bool frmMDI::MDIForm_QueryUnload() {
    const MsgAnswer answer =
        platform::messages().show(QString(), LoadResString(246), MsgIcon::Question, MsgButtons::YesNo);
    if (answer != MsgAnswer::Yes)
        return false;
    // An active child tagged 4 marks the exit as coming from the monitor. The flag stays set even
    // when an editor later refuses.
    if (activeChild() && activeChild()->tag() == 4)
        ExitingFromMonitor = true;
    // Every editor with unsaved changes asks its save question, also when the exit came from
    // the monitor: leaving without it would lose the user's edits without a word.
    const QList<ChildWindow*> children = this->children();
    // The first editor that refuses stops the loop, so the editors after it are not asked.
    for (ChildWindow* child : children) {
        if (!child->queryExit())
            return false;
    }
    return true;
}

void frmMDI::MDIForm_Unload() {
    // Every child unloads before the help windows and the port are closed. ended_ is set before
    // programEnded, so a close event reached after that accepts without asking again.
    const QList<ChildWindow*> children = this->children();
    for (ChildWindow* child : children)
        child->unload();
    run(&MainWindowCommands::closeAllHelp);
    CloseCommPort();
    ended_ = true;
    emit programEnded();
}

// With no active child, only New, Open and Upload act, through the main window's own commands;
// every other key is ignored. With a child, a key missing from the table does nothing.
void frmMDI::Toolbar1_ButtonClick(const QString& key) {
    ChildWindow* child = activeChild();
    if (!child) {
        if (key == QLatin1String("New"))
            mNew_Click();
        else if (key == QLatin1String("Open"))
            mOpen_Click();
        else if (key == QLatin1String("Upload"))
            mUpload_Click();
        return;
    }
    using Command = void (ChildWindow::*)();
    static const std::array<std::pair<const char*, Command>, 8> routes{{
        {"New", &ChildWindow::mNew_Click},
        {"Open", &ChildWindow::mOpenSetting_Click},
        {"Save", &ChildWindow::mSaveSetting_Click},
        {"Upload", &ChildWindow::mUpload_Click},
        {"Download", &ChildWindow::mDownload_Click},
        {"MonitorStart", &ChildWindow::mMonitoring_Click},
        {"KP", &ChildWindow::mKP_Click},
        {"PowerSaving", &ChildWindow::mPowerSaving_Click},
    }};
    for (const auto& [name, command] : routes) {
        if (key == QLatin1String(name)) {
            (child->*command)();
            return;
        }
    }
}

const frmMDI::MenuItem* frmMDI::menu(const QString& name) const {
    for (const MenuItem& m : menus_) {
        if (m.name == name)
            return &m;
    }
    return nullptr;
}

void frmMDI::setAllControlsEnabled(bool enabled) {
    // The main window's controls: its menus, toolbar and status bar as a whole.
    for (MenuEntry& m : menus_)
        m.enabled = enabled;
    MainWindowState::setAllControlsEnabled(enabled);
}

} // namespace kelmora
