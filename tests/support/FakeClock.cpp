/*
 * Time moves only through sleep, wait and advance. Each of them fires the alarms that fall due, in
 * time order, and sets the clock to each alarm's own time before it runs.
 */
#include "support/FakeClock.h"

#include <QCoreApplication>

namespace kelmora::test {

void FakeClock::sleep(int ms) {
    sleeps.append(ms);
    if (ms > 0)
        advance(ms);
}

bool FakeClock::fireNextBefore(qint64 limit) {
    if (alarms_.empty() || alarms_.begin()->first > limit)
        return false;
    // Extracting the alarm before it runs lets the action schedule new alarms safely; max keeps
    // the clock from going back when an alarm was due in the past.
    auto node = alarms_.extract(alarms_.begin());
    now_ = std::max(now_, node.key());
    node.mapped()();
    return true;
}

void FakeClock::wait(int ms) {
    waits.append(ms);
    woken_ = false;
    // Events that are already pending run first, so a wake they cause ends the wait before any
    // time passes.
    QCoreApplication::processEvents();
    if (woken_ || ms <= 0)
        return;
    const qint64 target = now_ + ms;
    while (!woken_ && fireNextBefore(target)) {
        QCoreApplication::processEvents();
    }
    // A wait woken by an alarm keeps that alarm's time: wait(100) from 0, woken by an alarm at 30,
    // leaves elapsed() at 30.
    if (!woken_)
        now_ = target;
    woken_ = false;
}

void FakeClock::schedule(int delayMs, std::function<void()> action) {
    alarms_.emplace(now_ + delayMs, std::move(action));
}

void FakeClock::advance(qint64 ms) {
    const qint64 target = now_ + ms;
    while (fireNextBefore(target)) {
    }
    now_ = target;
}

} // namespace kelmora::test
