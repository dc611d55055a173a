#pragma once
// The main window's decisions: its public members, menus, toolbar, toolbar routing, start-up
// and exit. The window itself (frmMDIView) only shows this state.
#include "model/MainWindowCommands.h"
#include "model/MainWindowState.h"
#include "model/MenuEntry.h"
#include "model/Wiring.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>

namespace kelmora {

class frmMDI final : public MainWindowState {
    Q_OBJECT
public:
    explicit frmMDI(QObject* parent = nullptr);
    ~frmMDI() override;
    // The commands whose work lives above the main window, installed once by the program.
    void setCommands(MainWindowCommands* commands) { commands_ = commands; }
    void checkWiring(WiringCheck& check) const { check.need(commands_ != nullptr, "frmMDI.commands"); }

    void MDIForm_Initialize();
    void MDIForm_Load();

    void mNew_Click() override;
    void mOpen_Click() override;
    void mUpload_Click() override;
    void mKMHelp_Click() override;
    void mAbout_Click() override;
    void mCommSetting_Click() override;
    // Closes the main window, asking first.
    void mExit_Click() override;
    // The close request (close box or Exit): false when the user kept the program open.
    bool MDIForm_QueryUnload();
    void MDIForm_Unload();
    bool ended() const { return ended_; }
    // A window shows this model: Exit asks it to close (its close event then asks the question).
    void attachView(bool attached) { viewAttached_ = attached; }

    void Toolbar1_ButtonClick(const QString& key);

    // The items of the menu bar, in the order of its table.
    enum class Menu {
        mFile,
        mNew,
        mOpen,
        mstep0,
        mExit,
        mTool,
        mUpload,
        mMonitor,
        mMonitoring,
        mSetting,
        mCommSetting,
        mHelp,
        mKMHelp,
        mAbout
    };
    // A menu item and the command it runs (none: a menu, a separator, an item of the editors).
    struct MenuItem : MenuEntry {
        void (frmMDI::*command)() = nullptr;
    };
    const QList<MenuItem>& menus() const { return menus_; }
    const MenuItem* menu(const QString& name) const;
    const MenuItem& menu(Menu id) const { return menus_[static_cast<int>(id)]; }
    void setAllControlsEnabled(bool enabled) override;

signals:
    void closeRequested(); // the view closes the window
    void programEnded();   // the view ends the event loop

private:
    void loadCaptions();
    void run(void (MainWindowCommands::*command)());

    MainWindowCommands* commands_ = nullptr;
    QList<MenuItem> menus_;
    bool ended_ = false;
    bool viewAttached_ = false;
};

} // namespace kelmora
