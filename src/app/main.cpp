#include "app/Program.h"
#include "platform/Platform.h"
#include "platform/QtFileDialogs.h"
#include "platform/QtMessageBoxes.h"
#include "resources/Bitmaps.h"
#include "shell/HelpWindowView.h"
#include "shell/frmLogin.h"
#include "shell/frmMDIView.h"

#include <QApplication>

using namespace kelmora;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelmora"));
    QApplication::setWindowIcon(ApplicationIcon());
    QApplication::setQuitOnLastWindowClosed(false);

    QtMessageBoxes messages;
    QtFileDialogs fileDialogs;
    HelpWindowView help;
    platform::setMessages(&messages);
    platform::setFileDialogs(&fileDialogs);
    platform::setHelp(&help);

    // The command-line text after the program's own name.
    QStringList args = QApplication::arguments();
    args.removeFirst();
    int rc = 0;
    {
        Program program(args.join(QLatin1Char(' ')));
        QObject::connect(&program.model(), &frmMDI::programEnded, &app, &QApplication::quit,
                         Qt::QueuedConnection);
        // The splash and its picture are freed as soon as it closes.
        auto* splash = new frmLogin([&] {
            program.showMainWindow();
            messages.setParent(program.window());
            fileDialogs.setParent(program.window());
        });
        splash->setAttribute(Qt::WA_DeleteOnClose);
        splash->show();
        rc = QApplication::exec();
        messages.setParent(nullptr);
        fileDialogs.setParent(nullptr);
    }
    platform::resetServices();
    return rc;
}
