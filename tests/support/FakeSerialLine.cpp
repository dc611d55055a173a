/*
 * An in-memory serial line driven by a FakeClock. A write is answered by the next scripted reply
 * if one is queued, and otherwise by the device. Replies are appended at once or scheduled as
 * clock alarms tagged with the current session. session_ rises on every open and close, so replies
 * from an earlier session are dropped. Arriving bytes queue at most one readyRead, sent on the
 * clock's next turn unless reading is held.
 */
#include "support/FakeSerialLine.h"

#include "devsim/Device.h"
#include "support/FakeClock.h"

#include <algorithm>

namespace kelmora::test {

OpenResult FakeSerialLine::open(const QString& path, const QString& settings) {
    if (open_)
        return OpenResult::AlreadyOpen;
    LineSettings line;
    // A malformed settings string fails like a port that cannot open, and the line stays closed.
    if (failOpen || !parseLineSettings(settings, line))
        return OpenResult::Failed;
    open_ = true;
    ++session_;
    ++openCount;
    openedPath = path;
    openedSettings = settings;
    // Bytes that arrive() put in while the line was closed are dropped here.
    input_.clear();
    held_ = false;
    return OpenResult::Opened;
}

// Like the line: those told of the close can still read what had arrived.
void FakeSerialLine::close() {
    if (!open_ || closing_)
        return;
    // closing_ stops a listener from closing the line again inside closed(); open_ stays true
    // during the signal.
    closing_ = true;
    emit closed();
    closing_ = false;
    open_ = false;
    ++session_;
    input_.clear();
}

void FakeSerialLine::clearBuffers() {
    input_.clear();
}

bool FakeSerialLine::write(const QByteArray& data) {
    if (!open_ || failWrite)
        return false;
    written.append(data);
    if (!scripted_.empty()) {
        // A scripted reply takes the device's place: the device is not fed that write.
        const Scripted s = scripted_.front();
        scripted_.pop_front();
        deliver(s.reply, s.delayMs);
    } else if (device_) {
        for (const devsim::Reply& r : device_->feed(data))
            deliver(r.bytes, r.delayMs);
    }
    return true;
}

void FakeSerialLine::deliver(const QByteArray& bytes, int delayMs) {
    // Example: with msPerChar 2, a reply "AB" due at 10 ms arrives as 'A' at 10 ms and 'B' at 12
    // ms.
    if (msPerChar <= 0 || bytes.size() < 2) {
        deliverAt(bytes, delayMs);
        return;
    }
    for (qsizetype i = 0; i < bytes.size(); ++i)
        deliverAt(bytes.mid(i, 1), delayMs + static_cast<int>(i) * msPerChar);
}

void FakeSerialLine::deliverAt(const QByteArray& bytes, int delayMs) {
    if (bytes.isEmpty())
        return;
    if (delayMs <= 0) {
        // Bytes due at once go straight into the buffer and queue no readyRead.
        input_ += bytes;
        return;
    }
    const int session = session_;
    // The session is captured so the alarm does nothing if the line was closed or reopened before
    // it fires.
    clock_.schedule(delayMs, [this, bytes, session] {
        if (open_ && session == session_)
            arrive(bytes);
    });
}

void FakeSerialLine::arrive(const QByteArray& bytes) {
    input_ += bytes;
    notifyIfDue();
}

void FakeSerialLine::holdReading(bool hold) {
    // Only a change from free to held counts, so repeated hold(true) calls count once.
    holds += hold && !held_;
    held_ = hold;
    // Releasing the hold sends the notification that was held back while bytes waited.
    notifyIfDue();
}

// As a poll would: on the clock's next turn, when bytes wait and nobody holds the line.
void FakeSerialLine::notifyIfDue() {
    if (notifyQueued_ || held_ || input_.isEmpty())
        return;
    // notifyQueued_ keeps at most one readyRead pending, however many bytes arrive before the
    // clock's next turn.
    notifyQueued_ = true;
    const int session = session_;
    clock_.schedule(0, [this, session] {
        notifyQueued_ = false;
        // Everything is checked again when the alarm fires, since reads, holds or a close may have
        // come in between.
        if (open_ && session == session_ && !held_ && !input_.isEmpty()) {
            ++notifications;
            emit readyRead();
        }
    });
}

int FakeSerialLine::readByte() {
    if (!open_ || input_.isEmpty())
        return -1;
    // Going through unsigned char returns bytes 0x80 to 0xFF as 128 to 255, so -1 means only that
    // nothing was read.
    const auto b = static_cast<unsigned char>(input_.front());
    input_.remove(0, 1);
    return b;
}

} // namespace kelmora::test
