#include "support/FakeSerialLine.h"

#include "devsim/Device.h"
#include "support/FakeClock.h"

namespace kelmora::test {

OpenResult FakeSerialLine::open(const QString& path, const QString& settings) {
    if (open_)
        return OpenResult::AlreadyOpen;
    LineSettings line;
    if (failOpen || !parseLineSettings(settings, line))
        return OpenResult::Failed;
    open_ = true;
    ++session_;
    ++openCount;
    openedPath = path;
    openedSettings = settings;
    input_.clear();
    return OpenResult::Opened;
}

void FakeSerialLine::close() {
    if (!open_)
        return;
    open_ = false;
    ++session_;
    input_.clear();
    emit closed();
}

void FakeSerialLine::clearBuffers() {
    input_.clear();
}

bool FakeSerialLine::write(const QByteArray& data) {
    if (!open_ || failWrite)
        return false;
    written.append(data);
    if (!scripted_.empty()) {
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
    if (bytes.isEmpty())
        return;
    if (delayMs <= 0) {
        input_ += bytes;
        return;
    }
    const int session = session_;
    clock_.schedule(delayMs, [this, bytes, session] {
        if (open_ && session == session_)
            arrive(bytes);
    });
}

void FakeSerialLine::arrive(const QByteArray& bytes) {
    input_ += bytes;
    emit readyRead();
}

int FakeSerialLine::readByte() {
    if (!open_ || input_.isEmpty())
        return -1;
    const auto b = static_cast<unsigned char>(input_.front());
    input_.remove(0, 1);
    return b;
}

} // namespace kelmora::test
