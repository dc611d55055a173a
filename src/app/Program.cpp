#include "app/Program.h"

#include "editor_r1/frmModeSetting_R1.h"
#include "editor_r23/frmModeSetting_R3.h"
#include "files/SaveFile_All.h"
#include "files/SaveSetting_R1.h"
#include "files/SaveSetting_R3.h"
#include "link/General_Function.h"
#include "link/PortEvents.h"
#include "link/frmCommSetupView.h"
#include "model/Declare_All.h"
#include "monitor/frmMonitoringView.h"
#include "platform/Platform.h"
#include "shell/EditorWindows.h"
#include "shell/FileCommands.h"
#include "shell/Help.h"
#include "shell/UploadCommand.h"
#include "shell/frmAbout.h"
#include "shell/frmMDIView.h"
#include "transfer/R1TransferCommands.h"
#include "transfer/R23TransferCommands.h"
#include "transfer/frmWriteProcess1View.h"

namespace kelmora {

Program::Program(const QString& commandLine) {
    shared().CommandLine = commandLine;
    model_.MDIForm_Initialize();
    model_.commands.showHelp = [] { ShowProgramHelp(); };
    model_.commands.closeAllHelp = [] { CloseProgramHelp(); };
    model_.commands.showAbout = [this] { ShowAbout(window_.get()); };
    model_.commands.showCommSettings = [this] { ShowCommSetupDialog(window_.get()); };
    ConnectPortEvents();
    InstallFileCommands(model_);
    InstallUploadCommand(model_);
    InstallR23TransferJobs();
}

Program::~Program() {
    CloseCommPort();
    if (window_)
        platform::setStatus(nullptr);
    window_.reset();
}

void Program::buildMainWindow() {
    if (window_)
        return;
    window_ = std::make_unique<frmMDIView>(model_);
    InstallR1Editor(model_, *window_);
    InstallR23Editor(*window_);
    InstallMonitorWindow(window_->area(), window_->menuBar(), window_.get());
    InstallR1FileCommands(frmModeSetting_R1::window());
    InstallR1TransferCommands(frmModeSetting_R1::window());
    InstallR23FileCommands(frmModeSetting_R3::window());
    InstallR23TransferCommands(frmModeSetting_R3::window());
    InstallJobDialogView(window_.get());
}

void Program::showMainWindow() {
    buildMainWindow();
    platform::setStatus(window_.get());
    window_->show();
    model_.MDIForm_Load();
}

} // namespace kelmora
