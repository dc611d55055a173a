#include "platform/Clock.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace kelmora {

namespace {
qint64 monotonicMs() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}
} // namespace

QtClock::QtClock() : origin_(monotonicMs()) {}

quint32 QtClock::tick() const {
    return static_cast<quint32>(monotonicMs() - origin_);
}

void QtClock::sleep(int ms) {
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void QtClock::wait(int ms) {
    if (ms <= 0)
        return;
    // One loop and one timer for the whole wait. Each pass serves what is ready, or blocks in one poll
    // until something is; a handler that ends the wait only sets a flag, so ending it costs no extra
    // wake-up of the loop.
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, [&timedOut] { timedOut = true; });
    bool* outer = woken_;
    bool woken = false;
    woken_ = &woken;
    timer.start(ms);
    while (!woken && !timedOut)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    woken_ = outer;
}

void QtClock::wake() {
    if (woken_)
        *woken_ = true;
}

} // namespace kelmora
