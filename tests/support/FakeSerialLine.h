#pragma once
#include "platform/SerialLine.h"

#include <QByteArray>
#include <QList>
#include <deque>

namespace devsim {
class Device;
}

namespace kelmora::test {

class FakeClock;

// An in-memory serial port. What the program writes goes to a simulated device (in-process), or,
// when replies are scripted, each write takes the next scripted reply.
class FakeSerialLine final : public SerialLine {
    Q_OBJECT
public:
    FakeSerialLine(FakeClock& clock, devsim::Device* device = nullptr) : clock_(clock), device_(device) {}

    OpenResult open(const QString& path, const QString& settings) override;
    void close() override;
    bool isOpen() const override { return open_; }
    void clearBuffers() override;
    bool write(const QByteArray& data) override;
    bool flush() override { return open_ && !failFlush; }
    qint64 bytesAvailable() override { return open_ ? input_.size() : 0; }
    int readByte() override;
    // Like the line: readers are told of bytes only when not held; a read takes them all the same.
    void holdReading(bool hold) override;
    int characterMicros() const override { return open_ ? characterUs : 0; }

    void setDevice(devsim::Device* device) { device_ = device; }
    // The next write is answered with `reply`, `delayMs` later (no reply when `reply` is empty).
    void script(const QByteArray& reply, int delayMs = 0) { scripted_.push_back({reply, delayMs}); }
    // Bytes that arrive now, as if sent by the device unasked.
    void arrive(const QByteArray& bytes);

    // The line's pace as the program sees it (0: unknown), and how the device's replies cross it:
    // all at once, or a character every `msPerChar` milliseconds from when they are due.
    int characterUs = 0;
    int msPerChar = 0;
    int notifications = 0; // readyRead signals sent
    int holds = 0;         // holds begun
    bool held() const { return held_; }

    bool failOpen = false;
    bool failWrite = false;
    bool failFlush = false; // the written bytes never leave
    QString openedPath;
    QString openedSettings;
    int openCount = 0;
    QList<QByteArray> written;

private:
    struct Scripted {
        QByteArray reply;
        int delayMs;
    };
    void deliver(const QByteArray& bytes, int delayMs);
    void deliverAt(const QByteArray& bytes, int delayMs);
    void notifyIfDue();

    FakeClock& clock_;
    devsim::Device* device_;
    bool open_ = false;
    int session_ = 0; // replies due after a close are dropped
    QByteArray input_;
    bool closing_ = false;
    bool held_ = false;
    bool notifyQueued_ = false;
    std::deque<Scripted> scripted_;
};

} // namespace kelmora::test
