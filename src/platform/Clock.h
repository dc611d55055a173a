#pragma once
#include <QtGlobal>

namespace kelmora {

// Millisecond tick, plain sleep and an event-serving wait.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on a free-running 32-bit counter; only differences of two ticks mean anything.
    virtual quint32 tick() const = 0;
    // Pauses without serving events.
    virtual void sleep(int ms) = 0;
    // Serves events until `ms` have passed or wake() is called, whichever is first. Costs no CPU while idle.
    virtual void wait(int ms) = 0;
    // Ends the innermost wait() early (received bytes, a closed port).
    virtual void wake() = 0;
};

class QtClock final : public Clock {
public:
    QtClock();
    quint32 tick() const override;
    void sleep(int ms) override;
    void wait(int ms) override;
    void wake() override;

private:
    qint64 origin_;
    bool* woken_ = nullptr; // the innermost wait's flag
};

} // namespace kelmora
