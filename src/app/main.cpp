/*
 * Starts the real program. It registers Qt message boxes, file dialogs and the help viewer as
 * platform services, and passes the remaining arguments, joined with spaces, to RunProgram. The
 * dialogs are parented to the main window while it exists and set back to nullptr before it goes.
 * The services are reset before the stack objects registered as them are destroyed.
 */
#include "app/Startup.h"
#include "platform/Platform.h"
#include "platform/QtFileDialogs.h"
#include "platform/QtMessageBoxes.h"
#include "resources/Bitmaps.h"
#include "shell/HelpWindowView.h"

#include <QApplication>

using namespace kelmora;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelmora"));
    QApplication::setWindowIcon(ApplicationIcon());

    QtMessageBoxes messages;
    QtFileDialogs fileDialogs;
    HelpWindowView help;
    platform::setMessages(&messages);
    platform::setFileDialogs(&fileDialogs);
    platform::setHelp(&help);

    // The command-line text after the program's own name.
    QStringList args = QApplication::arguments();
    args.removeFirst();
    StartupHooks hooks;
    hooks.mainWindow = [&](QWidget* window) {
        messages.setParent(window);
        fileDialogs.setParent(window);
    };
    const int rc = RunProgram(args.join(QLatin1Char(' ')), hooks);
    platform::resetServices();
    return rc;
}
