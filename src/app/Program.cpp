/*
 * Assembles the running program around one frmMDI model. The constructor records the command line,
 * initialises the model, registers this object as its command handler, and connects port events
 * and InstallR23TransferJobs. buildMainWindow creates the view once and installs the editors,
 * monitor, file and transfer commands into it. showMainWindow builds the window if needed, sets it
 * as the status target, shows it, and only then runs MDIForm_Load. missingWiring gathers unmade
 * connections from each part.
 */
#include "app/Program.h"

#include "editor_r1/frmModeSetting_R1.h"
#include "editor_r23/frmModeSetting_R3.h"
#include "files/OpenSettingsFile.h"
#include "files/SaveSetting_R1.h"
#include "files/SaveSetting_R3.h"
#include "link/General_Function.h"
#include "link/PortEvents.h"
#include "link/frmCommSetupView.h"
#include "model/Declare_All.h"
#include "model/Wiring.h"
#include "monitor/frmMonitoring.h"
#include "monitor/frmMonitoringView.h"
#include "platform/Platform.h"
#include "shell/EditorWindows.h"
#include "shell/Help.h"
#include "shell/NewCommand.h"
#include "shell/UploadCommand.h"
#include "shell/frmAbout.h"
#include "shell/frmMDIView.h"
#include "transfer/R1TransferCommands.h"
#include "transfer/R23TransferCommands.h"
#include "transfer/TransferState.h"
#include "transfer/frmWriteProcess1View.h"

namespace kelmora {

Program::Program(const QString& commandLine) {
    shared().CommandLine = commandLine;
    model_.MDIForm_Initialize();
    // The model reaches the private command overrides below through this pointer.
    model_.setCommands(this);
    ConnectPortEvents();
    InstallR23TransferJobs();
}

Program::~Program() {
    CloseCommPort();
    // The status target is cleared before the window is destroyed, so the platform never holds a
    // pointer to a freed window.
    if (window_)
        platform::setStatus(nullptr);
    window_.reset();
}

void Program::buildMainWindow() {
    if (window_)
        return;
    window_ = std::make_unique<frmMDIView>(model_);
    InstallR1Editor(*window_);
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

QStringList Program::missingWiring() const {
    WiringCheck check;
    // Fails when mainWindow() is anything other than this program's own model.
    check.need(&mainWindow() == &model_, "mainWindow");
    model_.checkWiring(check);
    frmMonitoring::window().checkWiring(check);
    checkTransferWiring(check);
    checkNewCommandWiring(check);
    frmModeSetting_R1::window().checkWiring(check);
    frmModeSetting_R3::window().checkWiring(check);
    return check.missing();
}

void Program::newSettings() {
    NewSettings(model_);
}
void Program::openSettings() {
    OpenSettingsFile(model_);
}
void Program::uploadSettings() {
    UploadSettingsCommand(model_);
}
void Program::showHelp() {
    ShowProgramHelp();
}
void Program::closeAllHelp() {
    CloseProgramHelp();
}
void Program::showAbout() {
    ShowAbout(window_.get());
}
void Program::showCommSettings() {
    ShowCommSetupDialog(window_.get());
}

} // namespace kelmora
