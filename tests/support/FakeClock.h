#pragma once
#include "platform/Clock.h"

#include <QList>
#include <functional>
#include <map>

namespace kelmora::test {

// A clock that only moves when the code under test sleeps or waits, or when the test advances it.
// Alarms let a fake device answer at a given time.
class FakeClock final : public Clock {
public:
    explicit FakeClock(quint32 start = 0x10000) : start_(start) {}
    quint32 tick() const override { return static_cast<quint32>(start_ + now_); }
    void sleep(int ms) override;
    void wait(int ms) override;
    void wake() override { woken_ = true; }

    // Calls `action` once the clock reaches now + delayMs.
    void schedule(int delayMs, std::function<void()> action);
    // Moves time forward, firing the alarms that fall due.
    void advance(qint64 ms);
    void setTick(quint32 value) { start_ = value - static_cast<quint32>(now_); }

    qint64 elapsed() const { return now_; } // ms since the clock was made
    QList<int> sleeps;                      // every plain sleep asked for
    QList<int> waits;                       // every event-serving wait asked for

private:
    bool fireNextBefore(qint64 limit);
    quint32 start_;
    qint64 now_ = 0;
    bool woken_ = false;
    std::multimap<qint64, std::function<void()>> alarms_;
};

} // namespace kelmora::test
