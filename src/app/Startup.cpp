#include "app/Startup.h"

#include "app/Program.h"
#include "app/QtTranslation.h"
#include "resources/StringTable.h"
#include "shell/frmLogin.h"
#include "shell/frmMDIView.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>

namespace kelmora {

namespace {

// A connection left unmade turns a menu item or a job step into one that silently does nothing: a
// debug build stops at once with the names, a release build logs them and runs on.
void reportMissingWiring(const QStringList& missing) {
    if (missing.isEmpty())
        return;
    const QByteArray names = missing.join(QStringLiteral(", ")).toLocal8Bit();
#ifdef QT_DEBUG
    qFatal("Connections not made at start-up: %s", names.constData());
#else
    qCritical("Connections not made at start-up: %s", names.constData());
#endif
}

} // namespace

int RunProgram(const QString& commandLine, const StartupHooks& hooks) {
    // Only the program's Exit ends the event loop; closing windows (the splash first) does not.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's own buttons and file dialog speak the captions' language.
    const QtTranslation qtTexts(stringLanguage());
    Program program(commandLine);
    QObject::connect(&program.model(), &frmMDI::programEnded, qApp, &QApplication::quit,
                     Qt::QueuedConnection);
    // The splash and its picture are freed as soon as it has closed, also while the hand-over runs
    // (opening a file serves waiting events); the splash runs the hand-over from outside itself.
    QPointer<frmLogin> splash = new frmLogin;
    QObject::connect(splash, &frmLogin::timeUp, &program.model(), [&program, &hooks] {
        program.buildMainWindow();
        if (hooks.mainWindow)
            hooks.mainWindow(program.window());
        reportMissingWiring(program.missingWiring());
        program.showMainWindow();
        if (hooks.handedOver)
            hooks.handedOver(program);
    });
    QObject::connect(splash, &frmLogin::onScreen, &program.model(),
                     [&program] { program.buildMainWindow(); });
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    const int rc = QApplication::exec();
    delete splash; // still there only when the loop ended before the hand-over
    if (hooks.mainWindow)
        hooks.mainWindow(nullptr);
    return rc;
}

} // namespace kelmora
