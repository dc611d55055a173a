#pragma once
// The main window's shared state: the public members that editors, jobs and the monitor read and
// write, the toolbar buttons' states, the child windows, and the main window's commands that a
// child hands over to. The main window (shell/frmMDI) presents this state and fills in the
// commands; every other part reaches it through mainWindow() and never includes the shell.
#include <QList>
#include <QObject>
#include <QString>
#include <array>

namespace kelmora {

// A window whose controls can all be switched on or off at once (menus included).
class Lockable {
public:
    virtual ~Lockable() = default;
    virtual void setAllControlsEnabled(bool enabled) = 0;
};

// What the main window needs of a child window (an editor or the monitor).
class ChildWindow {
public:
    virtual ~ChildWindow() = default;
    // 1 the R1 editor, 2 the R2/R3/R4 editor, 4 the monitor window.
    virtual int tag() const = 0;
    // The toolbar's commands, handed to the active child; every child says what each does for it.
    virtual void mNew_Click() = 0;
    virtual void mOpenSetting_Click() = 0;
    virtual void mSaveSetting_Click() = 0;
    virtual void mUpload_Click() = 0;
    virtual void mDownload_Click() = 0;
    virtual void mMonitoring_Click() = 0;
    virtual void mKP_Click() = 0;
    virtual void mPowerSaving_Click() = 0;
    // The program is closing: an editor asks its save question; false cancels the exit.
    virtual bool queryExit() = 0;
    // The program ends: close without asking.
    virtual void unload() = 0;
};

// An editor's window whose caption follows its settings file. A save retitles the active child,
// Open the editor it filled.
class FileCaptionTarget {
public:
    virtual ~FileCaptionTarget() = default;
    virtual void setFileCaption(const QString& caption) = 0;
};

struct ToolButton {
    QString key;
    QString image;     // image list key; empty for a separator
    int tooltipId = 0; // 0: none
    QString tooltip;
    bool visible = true;
    bool enabled = true;
    bool pressed = false;
};

class MainWindowState : public QObject, public Lockable {
    Q_OBJECT
public:
    static constexpr int kToolButtons = 12;

    explicit MainWindowState(QObject* parent = nullptr);
    ~MainWindowState() override;

    // Public members.
    qint16 MachineType = 0;
    bool SettingsChanged = false;
    qint16 ProcessOperation = 0;
    QString UploadedTypeTag;
    bool ExitingFromMonitor = false;
    bool OpeningFromCommandLine = false;
    // The file dialog's file name: the path of the current settings file.
    QString DialogFileName;

    // The main window's commands a child hands over to; the main window implements them.
    virtual void mNew_Click() = 0;
    virtual void mOpen_Click() = 0;
    virtual void mUpload_Click() = 0;
    virtual void mKMHelp_Click() = 0;
    virtual void mAbout_Click() = 0;
    virtual void mCommSetting_Click() = 0;
    virtual void mExit_Click() = 0;

    // Children and the active one.
    void addChild(ChildWindow* child);
    void removeChild(ChildWindow* child);
    void setActiveChild(ChildWindow* child);
    ChildWindow* activeChild() const { return active_; }
    const QList<ChildWindow*>& children() const { return children_; }

    // Toolbar, buttons numbered 1 to 12.
    const ToolButton& button(int index) const;
    int buttonIndex(const QString& key) const; // 0 when there is no such button
    void setButtonVisible(int index, bool visible);
    void setButtonEnabled(int index, bool enabled);
    void setButtonPressed(int index, bool pressed);
    void setButtonImage(int index, const QString& image);
    bool toolbarVisible() const { return toolbarVisible_; }
    void setToolbarVisible(bool visible);

    bool controlsEnabled() const { return controlsEnabled_; }
    void setAllControlsEnabled(bool enabled) override;

signals:
    void changed();

protected:
    std::array<ToolButton, kToolButtons>& buttons() { return buttons_; }
    void setControlsEnabled(bool enabled) { controlsEnabled_ = enabled; }

private:
    std::array<ToolButton, kToolButtons> buttons_;
    QList<ChildWindow*> children_;
    ChildWindow* active_ = nullptr;
    bool toolbarVisible_ = true;
    bool controlsEnabled_ = true;
};

// The main window's state: the main window once the program has made it; before that (and in
// tests of the parts below the shell) a state of its own that no window shows.
MainWindowState& mainWindow();
// Drops the state no window shows, so a test starts from a fresh one.
void resetMainWindow();

// The name of machine type 1..4 wherever the program shows one ("Orsanti 1-S / 1-M / 1-L" …);
// empty for any other number.
QString MachineTypeCaption(int machineType);

} // namespace kelmora
