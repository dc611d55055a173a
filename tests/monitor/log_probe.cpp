// Logging on a disk that takes no more bytes: starts logging to the file named on the command line
// at a rate of one second, starts a run, writes one line, then limits the size of any file it writes
// (a write past it fails with EFBIG, as on a full disk) to that line and `extra` bytes more and lets
// one more period end. Prints the text of every message box shown, one a line, then "on" or "off"
// for the logging.
//   log_probe <file> <extra>     a negative `extra` sets no limit
#include "MonitorFixture.h"
#include "monitor/Logging.h"
#include "monitor/frmMonitoring.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>

using namespace kelmora;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString path = app.arguments().value(1);
    const long long extra = app.arguments().value(2).toLongLong();

    test::MonitorEnv m(1, 0);
    monitorHooks().now = [] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); };
    frmMonitoring w;
    test::TestMonitorHost host(w);
    host.onToolbar = [](bool) {};
    host.onShowEditor = [] {};
    host.onChooseLogFile = [&path](QString& chosen, bool& cancelled) {
        chosen = path;
        cancelled = false;
        return qint16(0);
    };
    host.onLoggingDialog = [&w] {
        frmLogging dialog(w);
        dialog.Form_Load();
        dialog.txtScanRate = QStringLiteral("1");
        dialog.OKButton_Click();
    };
    w.Show();
    w.mLogging_Click();
    w.ImageStart_Click();
    w.Timer1_monitor_Timer();
    w.Timer1_log_Timer();
    if (!w.logTimerOn() || QFileInfo(path).size() == 0)
        return 2;

    if (extra >= 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit size{};
        if (::getrlimit(RLIMIT_FSIZE, &size) != 0)
            return 3;
        size.rlim_cur = static_cast<rlim_t>(QFileInfo(path).size() + extra);
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0)
            return 3;
    }
    w.Timer1_log_Timer();

    for (const QString& text : m.env.messages.texts())
        std::printf("%s\n", qPrintable(text));
    std::printf("%s\n", w.logTimerOn() ? "on" : "off");
    w.Unload();
    return 0;
}
