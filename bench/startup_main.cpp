// kelmora-bench-startup: the program's start-up as main() runs it (splash, then the main window).
// Prints "shown RSS_KB" once the main window is on screen and "r1 RSS_KB" once New has opened the
// R1 editor, then ends. With --bare it shows a plain window instead: the toolkit's own share.
#include "app/Program.h"
#include "app/Startup.h"
#include "shell/NewCommand.h"
#include "shell/frmMDIView.h"
#include "shell/frmMacTypeSel.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <utility>

using namespace kelmora;

namespace {

long rssKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Once the events now waiting (painting included) are served.
void afterPainting(std::function<void()> then) {
    QTimer::singleShot(0, std::move(then));
}

void say(const char* what) {
    std::printf("%s %ld\n", what, rssKb());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (QApplication::arguments().contains(QStringLiteral("--bare"))) {
        QWidget window;
        window.resize(800, 600);
        window.show();
        afterPainting([] {
            say("shown");
            QApplication::quit();
        });
        return QApplication::exec();
    }
    StartupHooks hooks;
    hooks.handedOver = [](Program& program) {
        afterPainting([&program] {
            say("shown");
            // The machine-type dialog answered at once: option 0 is R1.
            struct AnswerR1 final : NewCommandHost {
                void showMachineTypeDialog(frmMacTypeSel& dialog) override {
                    dialog.grpType_Click(0);
                    dialog.OKButton_Click();
                }
            } answer;
            NewCommandHost* shown = std::exchange(newCommandHooks().host, &answer);
            program.model().mNew_Click();
            newCommandHooks().host = shown;
            afterPainting([] {
                say("r1");
                QApplication::quit();
            });
        });
    };
    return RunProgram(QString{}, hooks);
}
