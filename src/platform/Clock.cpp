#include "platform/Clock.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace kelmora {

namespace {
qint64 monotonicMs()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}
} // namespace

QtClock::QtClock() : origin_(monotonicMs()) {}

quint32 QtClock::tick() const
{
    return static_cast<quint32>(monotonicMs() - origin_);
}

void QtClock::sleep(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void QtClock::wait(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QEventLoop* outer = loop_;
    loop_ = &loop;
    woken_ = false;
    timer.start(ms);
    // A wake() raised before the loop runs (from an event served inside a nested call) must not be lost.
    loop.processEvents(QEventLoop::AllEvents);
    if (!woken_)
        loop.exec();
    loop_ = outer;
    woken_ = false;
}

void QtClock::wake()
{
    woken_ = true;
    if (loop_)
        loop_->quit();
}

} // namespace kelmora
