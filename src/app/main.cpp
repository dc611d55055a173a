#include "editor_r1/frmModeSetting_R1View.h"
#include "link/General_Function.h"
#include "link/PortEvents.h"
#include "link/frmCommSetupView.h"
#include "model/Declare_All.h"
#include "platform/Platform.h"
#include "platform/QtFileDialogs.h"
#include "platform/QtMessageBoxes.h"
#include "shell/Help.h"
#include "shell/SaveFile_All.h"
#include "shell/SaveSetting_R1.h"
#include "shell/UploadCommand.h"
#include "shell/HelpWindowView.h"
#include "shell/frmAbout.h"
#include "shell/frmLogin.h"
#include "shell/frmMDI.h"
#include "shell/frmMDIView.h"
#include "transfer/R1TransferCommands.h"
#include "transfer/frmWriteProcess1View.h"

#include <QApplication>
#include <memory>

using namespace kelmora;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelmora"));
    QApplication::setQuitOnLastWindowClosed(false);

    // The command-line text after the program's own name, kept as given.
    QStringList args = QApplication::arguments();
    args.removeFirst();
    shared().CommandLine = args.join(QLatin1Char(' '));

    QtMessageBoxes messages;
    QtFileDialogs fileDialogs;
    HelpWindowView help;
    platform::setMessages(&messages);
    platform::setFileDialogs(&fileDialogs);
    platform::setHelp(&help);

    frmMDI model;
    model.MDIForm_Initialize();
    std::unique_ptr<frmMDIView> window;
    model.commands.showHelp = [] { ShowProgramHelp(); };
    model.commands.closeAllHelp = [] { CloseProgramHelp(); };
    model.commands.showAbout = [&window] { ShowAbout(window.get()); };
    model.commands.showCommSettings = [&window] { ShowCommSetupDialog(window.get()); };
    ConnectPortEvents();
    InstallFileCommands(model);
    InstallUploadCommand(model);
    QObject::connect(&model, &frmMDI::programEnded, &app, &QApplication::quit, Qt::QueuedConnection);

    frmLogin splash([&] {
        window = std::make_unique<frmMDIView>(model);
        InstallR1Editor(model, *window);
        InstallR1FileCommands(frmModeSetting_R1::window());
        InstallR1TransferCommands(frmModeSetting_R1::window());
        InstallJobDialogView(window.get());
        messages.setParent(window.get());
        fileDialogs.setParent(window.get());
        platform::setStatus(window.get());
        window->show();
        model.MDIForm_Load();
    });
    splash.show();

    const int rc = QApplication::exec();
    CloseCommPort();
    platform::setStatus(nullptr);
    window.reset();
    platform::resetServices();
    return rc;
}
