// Start-up as the user sees it: time from starting the program itself (the `kelmora` executable) to
// its main window on screen (the splash's 2 s included), seen by watching the X server for the window,
// and the memory in use then; the memory after New -> R1 and a bare toolkit window beside it come
// from a harness that starts the program as main() does. Runs on the display there is, else on a
// private Xvfb, else offscreen (where the program itself cannot be watched).
#include "Bench.h"
#include "support/XWindows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <csignal>
#include <optional>
#include <sys/prctl.h>

namespace kelmora::bench {

namespace {

constexpr int kRounds = 3;
constexpr double kSplashMs = 2000;

struct Start {
    double shownMs = 0;
    double shownRssMb = 0;
    double r1RssMb = 0;
};

// A private X server for the run; empty when there is none.
class Display {
public:
    Display() {
        if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
            name_ = qEnvironmentVariable("DISPLAY");
            return;
        }
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        server_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        server_.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
        if (!server_.waitForStarted(5000))
            return;
        while (!server_.canReadLine()) {
            if (!server_.waitForReadyRead(10000))
                return;
        }
        name_ = QLatin1Char(':') + QString::fromLatin1(server_.readLine().trimmed());
    }
    ~Display() {
        if (server_.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(server_.processId()), SIGTERM);
            server_.waitForFinished(3000);
        }
    }
    QString name() const { return name_; }

private:
    QProcess server_;
    QString name_;
};

// Resident memory of another process in MB; 0 when unknown.
double rssMbOf(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

// The program itself: the time from starting it to its main window on screen, and its memory then.
std::optional<Start> startProgram(const Display& display) {
    if (display.name().isEmpty())
        return std::nullopt;
    test::XWindows watch(display.name().toLocal8Bit());
    if (!watch.ok())
        return std::nullopt;
    QProcess p;
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display.name());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    QElapsedTimer wall;
    wall.start();
    p.start(QStringLiteral(KELMORA_PROGRAM), {});
    if (!p.waitForStarted(5000))
        return std::nullopt;
    // The main window by its title; the splash before it bears the program's name alone.
    const auto mainWindow = [](const test::XWindows::Window& w) {
        return w.title == QLatin1String("Kelmora ");
    };
    const bool shown = watch.nextMapped(mainWindow, 20000).id != 0;
    Start s;
    s.shownMs = double(wall.nsecsElapsed()) / 1e6;
    s.shownRssMb = rssMbOf(p.processId());
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    if (!p.waitForFinished(5000))
        p.kill();
    p.waitForFinished(3000);
    return shown ? std::optional<Start>(s) : std::nullopt;
}

std::optional<Start> start(const Display& display, bool bare) {
    QProcess p;
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (display.name().isEmpty()) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        env.insert(QStringLiteral("DISPLAY"), display.name());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    p.setProcessEnvironment(env);
    QElapsedTimer wall;
    wall.start();
    p.start(QStringLiteral(STARTUP_PROGRAM), bare ? QStringList{"--bare"} : QStringList{});
    Start s;
    const auto line = [&p]() -> QList<QByteArray> {
        while (!p.canReadLine()) {
            if (!p.waitForReadyRead(20000))
                return {};
        }
        return p.readLine().trimmed().split(' ');
    };
    const QList<QByteArray> shown = line();
    s.shownMs = double(wall.nsecsElapsed()) / 1e6;
    if (shown.size() != 2)
        return std::nullopt;
    s.shownRssMb = shown[1].toDouble() / 1024;
    if (!bare) {
        const QList<QByteArray> r1 = line();
        if (r1.size() != 2)
            return std::nullopt;
        s.r1RssMb = r1[1].toDouble() / 1024;
    }
    p.waitForFinished(10000);
    return s;
}

} // namespace

int benchStartup() {
    Display display;
    note(QStringLiteral("start-up on %1")
             .arg(display.name().isEmpty() ? QStringLiteral("offscreen")
                                           : QStringLiteral("display ") + display.name()));
    const std::optional<Start> bare = start(display, true);
    QList<double> shown, shownRss, harnessShown, r1Rss;
    for (int round = 0; round < kRounds; ++round) {
        if (const std::optional<Start> s = startProgram(display)) {
            shown << s->shownMs;
            shownRss << s->shownRssMb;
        }
        const std::optional<Start> h = start(display, false);
        if (!h) {
            note(QStringLiteral("start-up: the harness did not report"));
            return 1;
        }
        harnessShown << h->shownMs;
        r1Rss << h->r1RssMb;
    }
    if (shown.isEmpty()) {
        note(QStringLiteral("start-up of the program itself: not measured (no X display to watch)"));
    } else {
        report(QStringLiteral("start to main window, less the 2 s splash"), median(shown) - kSplashMs, "ms");
        target(QStringLiteral("start to main window (splash included)"), median(shown) / 1000, "s", 2.1);
        target(QStringLiteral("RSS after start"), median(shownRss), "MB", 36);
    }
    report(QStringLiteral("harness: start to main window (splash included)"), median(harnessShown) / 1000,
           "s");
    report(QStringLiteral("RSS after New -> R1 (harness)"), median(r1Rss), "MB");
    if (bare) {
        report(QStringLiteral("start to a bare toolkit window"), bare->shownMs, "ms");
        if (!shown.isEmpty())
            report(QStringLiteral("start to main window, less the splash and a bare window"),
                   median(shown) - kSplashMs - bare->shownMs, "ms");
        report(QStringLiteral("RSS of a bare toolkit window"), bare->shownRssMb, "MB");
    }
    return 0;
}

} // namespace kelmora::bench
