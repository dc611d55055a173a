// main()'s start with one connection left unmade: the monitor window's host is taken away before
// the start-up check. Once the main window is up the probe exits as a user would, so what the check
// did shows on stderr and in how the probe ended (a debug build stops at the check).
#include "app/Program.h"
#include "app/Startup.h"
#include "monitor/frmMonitoring.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QTimer>

using namespace kelmora;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::TestEnv env;
    StartupHooks hooks;
    hooks.mainWindow = [](QWidget* window) {
        if (window)
            frmMonitoring::window().setHost(nullptr);
    };
    hooks.handedOver = [&env](Program& program) {
        env.messages.answers = {MsgAnswer::Yes};
        QTimer::singleShot(0, &program.model(), [&program] { program.model().mExit_Click(); });
    };
    return RunProgram(QString(), hooks);
}
