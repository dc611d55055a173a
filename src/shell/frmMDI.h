#pragma once
// The main window's decisions: its public members, menus, toolbar, toolbar routing, start-up
// and exit. The window itself (frmMDIView) only shows this state.
#include "link/WindowLocking.h"
#include "model/MenuEntry.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

namespace kelmora {

// What the main window needs of a child window (an editor or the monitor).
class ChildWindow {
public:
    virtual ~ChildWindow() = default;
    // 1 the R1 editor, 2 the R2/R3/R4 editor, 4 the monitor window.
    virtual int tag() const = 0;
    virtual void mNew_Click() {}
    virtual void mOpenSetting_Click() {}
    virtual void mSaveSetting_Click() {}
    virtual void mUpload_Click() {}
    virtual void mDownload_Click() {}
    virtual void mMonitoring_Click() {}
    virtual void mKP_Click() {}
    virtual void mPowerSaving_Click() {}
    // The program is closing: an editor asks its save question; false cancels the exit.
    virtual bool queryExit() { return true; }
    // The program ends: close without asking.
    virtual void unload() {}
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

class frmMDI final : public QObject, public Lockable {
    Q_OBJECT
public:
    static constexpr int kToolButtons = 12;

    explicit frmMDI(QObject* parent = nullptr);
    ~frmMDI() override;
    // The main window of the program (made on first use when none exists).
    static frmMDI& instance();

    // Public members.
    qint16 MachineType = 0;
    bool SettingsChanged = false;
    qint16 ProcessOperation = 0;
    QString UploadedTypeTag;
    bool ExitingFromMonitor = false;
    bool OpeningFromCommandLine = false;
    // The file dialog's file name: the path of the current settings file.
    QString DialogFileName;

    // Commands whose work lives elsewhere; each is one place to fill in.
    struct Commands {
        std::function<void()> newSettings;        // New: machine-type dialog, then the editor
        std::function<void()> openSettings;       // Open: a settings file into its editor
        std::function<void()> uploadSettings;     // Upload: a device's settings into an editor
        std::function<void()> showHelp;
        std::function<void()> closeAllHelp;
        std::function<void()> showAbout;
        std::function<void()> showCommSettings;   // modal; returns when the dialog has closed
        std::function<void()> closeAllWindows;    // every window the program loaded
    } commands;

    void MDIForm_Initialize();
    void MDIForm_Load();

    void mNew_Click();
    void mOpen_Click();
    void mUpload_Click();
    void mKMHelp_Click();
    void mAbout_Click();
    void mCommSetting_Click();
    // Closes the main window, asking first.
    void mExit_Click();
    // The close request (close box or Exit): false when the user kept the program open.
    bool MDIForm_QueryUnload();
    void MDIForm_Unload();
    bool ended() const { return ended_; }
    // A window shows this model: Exit asks it to close (its close event then asks the question).
    void attachView(bool attached) { viewAttached_ = attached; }

    void Toolbar1_ButtonClick(const QString& key);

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

    const QList<MenuEntry>& menus() const { return menus_; }
    const MenuEntry* menu(const QString& name) const;
    bool controlsEnabled() const { return controlsEnabled_; }
    void setAllControlsEnabled(bool enabled) override;

signals:
    void changed();
    void closeRequested(); // the view closes the window
    void programEnded();   // the view ends the event loop

private:
    void loadCaptions();
    void run(const std::function<void()>& command);

    std::array<ToolButton, kToolButtons> buttons_;
    QList<MenuEntry> menus_;
    QList<ChildWindow*> children_;
    ChildWindow* active_ = nullptr;
    bool toolbarVisible_ = true;
    bool controlsEnabled_ = true;
    bool ended_ = false;
    bool viewAttached_ = false;
};

} // namespace kelmora
