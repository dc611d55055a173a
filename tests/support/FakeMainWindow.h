#pragma once
// The main window's connections as a test makes them.
#include "model/MainWindowCommands.h"
#include "model/MainWindowState.h"
#include "model/NewCommandHost.h"
#include "shell/frmMDI.h"

#include <QStringList>
#include <functional>

namespace kelmora::test {

// A main window state no window shows, for tests below the shell: its commands are only noted.
class FakeMainWindow final : public MainWindowState {
public:
    QStringList reached;
    void mNew_Click() override { reached << QStringLiteral("New"); }
    void mOpen_Click() override { reached << QStringLiteral("Open"); }
    void mUpload_Click() override { reached << QStringLiteral("Upload"); }
    void mKMHelp_Click() override { reached << QStringLiteral("Help"); }
    void mAbout_Click() override { reached << QStringLiteral("About"); }
    void mCommSetting_Click() override { reached << QStringLiteral("CommSetting"); }
    void mExit_Click() override { reached << QStringLiteral("Exit"); }
};

// The main window's commands, installed on `mdi` for this object's lifetime: each runs what the
// test put in, nothing when empty. The shell...() calls put in a command as the program runs it.
class TestCommands final : public MainWindowCommands {
public:
    explicit TestCommands(frmMDI& mdi);
    ~TestCommands() override;
    TestCommands(const TestCommands&) = delete;
    TestCommands& operator=(const TestCommands&) = delete;
    TestCommands& shellNew();
    TestCommands& shellOpen();
    TestCommands& shellUpload();

    std::function<void()> onNew, onOpen, onUpload, onHelp, onCloseAllHelp, onAbout, onCommSettings;

    void newSettings() override { run(onNew); }
    void openSettings() override { run(onOpen); }
    void uploadSettings() override { run(onUpload); }
    void showHelp() override { run(onHelp); }
    void closeAllHelp() override { run(onCloseAllHelp); }
    void showAbout() override { run(onAbout); }
    void showCommSettings() override { run(onCommSettings); }

private:
    static void run(const std::function<void()>& command) {
        if (command)
            command();
    }
    frmMDI& mdi_;
};

// The machine-type dialog answered by `answer`, in place of the installed window for this object's
// lifetime.
class TestMachineTypeDialog final : public NewCommandHost {
public:
    explicit TestMachineTypeDialog(std::function<void(frmMacTypeSel&)> answer);
    ~TestMachineTypeDialog() override;
    TestMachineTypeDialog(const TestMachineTypeDialog&) = delete;
    TestMachineTypeDialog& operator=(const TestMachineTypeDialog&) = delete;
    void showMachineTypeDialog(frmMacTypeSel& dialog) override { answer_(dialog); }

private:
    std::function<void(frmMacTypeSel&)> answer_;
    NewCommandHost* previous_;
};

// The toolbar's New, with the machine-type dialog answered by machine type `type` (1 to 4).
void NewWithMachineType(frmMDI& mdi, int type);

} // namespace kelmora::test
