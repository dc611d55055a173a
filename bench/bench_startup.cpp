// Start-up as the user sees it: time from starting the program itself (the `kelmora` executable) to
// its main window on screen (the splash's 2 s included), seen by watching the X server for the window,
// and the memory in use then; the memory after New -> R1 and a bare toolkit window beside it come
// from a harness that starts the program as main() does. Runs on the display there is, else on a
// private Xvfb, else offscreen (where the program itself cannot be watched).
#include "Bench.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <sys/prctl.h>
#include <xcb/xcb.h>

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

// Tells when a top-level window whose title begins with a given text is mapped on the display.
class WindowWatch {
public:
    explicit WindowWatch(const QString& display) {
        int screenNumber = 0;
        c_ = xcb_connect(display.toLocal8Bit().constData(), &screenNumber);
        if (xcb_connection_has_error(c_))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&it);
        root_ = it.data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c_);
        ok_ = true;
    }
    ~WindowWatch() { xcb_disconnect(c_); }
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;
    bool ok() const { return ok_; }

    // Blocks until such a window maps; false after `ms` without one.
    bool waitFor(const QByteArray& titleStart, int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                const bool mapped = (e->response_type & 0x7F) == XCB_MAP_NOTIFY;
                const xcb_window_t w = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
                std::free(e);
                if (mapped && title(w).startsWith(titleStart))
                    return true;
            }
            pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(std::max<qint64>(1, ms - t.elapsed())));
        }
        return false;
    }

private:
    QByteArray title(xcb_window_t w) {
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(c_, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(c_, cookie, nullptr);
        if (!reply)
            return {};
        const QByteArray name(static_cast<const char*>(xcb_get_property_value(reply)),
                              xcb_get_property_value_length(reply));
        std::free(reply);
        return name;
    }
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    bool ok_ = false;
};

// The program itself: the time from starting it to its main window on screen, and its memory then.
std::optional<Start> startProgram(const Display& display) {
    if (display.name().isEmpty())
        return std::nullopt;
    WindowWatch watch(display.name());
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
    const bool shown = watch.waitFor("Kelmora", 20000);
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
