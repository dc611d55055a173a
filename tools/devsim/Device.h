#pragma once
// A simulated device of the family: a Modbus ASCII slave on a 64 KiB byte memory.
// The same code serves the kelmora-devsim program (over a pseudo-terminal) and tests in-process.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "model/Family.h"

namespace devsim {

// Faults to inject into the replies.
struct Faults {
    bool noReply = false;    // never answer
    int lateMs = 0;          // answer this many milliseconds late
    bool badLrc = false;     // answer with a wrong LRC
    QByteArray garbage;      // bytes sent before the ':' of every reply
    int exceptionCode = 0;   // answer every request with this exception code (0: off)
    bool shortReply = false; // read replies lack the digits of their last register (byte count kept)
    int cutAfter = -1;       // send only the first N characters of each reply (-1: off)
    int stopAfter = -1;      // answer only the first N exchanges (-1: off)
    int noisyWrite = 0;      // answer the Nth write (from 1) with a short line of noise (0: off)
};

struct Reply {
    QByteArray bytes;
    int delayMs = 0; // how long after the request the reply is due
};

struct Exchange {
    QByteArray request; // the frame as received, CR LF included
    QByteArray reply;   // what was sent back (empty: nothing)
};

class Device {
public:
    // `mode`: the function mode of an R1 device (0 to 6, in its selector registers) or the mode
    // byte of an R4 device; other types ignore it.
    explicit Device(int machineType = 1, int mode = 0, int slave = 1,
                    quint8 checkValue = kelmora::kFamilyCheckValue);

    // Takes received bytes; returns a reply for every complete frame among them that is answered.
    // Partial frames are kept until their line feed arrives.
    std::vector<Reply> feed(QByteArrayView bytes);

    quint8 byte(int address) const;
    void setByte(int address, quint8 value);
    quint16 reg(int address) const; // byte[a+1] * 256 + byte[a]
    void setReg(int address, quint16 value);

    Faults& faults() { return faults_; }
    int slave() const { return slave_; }
    int machineType() const { return machineType_; }
    int commandCount() const { return commandCount_; } // 0xDD commands taken
    const QList<Exchange>& log() const { return log_; }
    // The exchange log costs memory on every exchange: a long run keeps it only when it is wanted.
    void setKeepLog(bool keep) { keepLog_ = keep; }

    // Live values (present values that count, a tachometer that moves, outputs that switch),
    // computed from the milliseconds `now` gives before every read is answered. Without a clock
    // the memory changes only by writes.
    void setLiveClock(std::function<qint64()> now) { liveClock_ = std::move(now); }
    // Writes the live values of the device's type and mode at `ms` milliseconds.
    void updateLive(qint64 ms);

    // The memory as 4096 lines "AAAA: 16 hex bytes", then one line per exchange logged.
    QByteArray dump() const;

private:
    QByteArray answer(const QByteArray& frame);
    QByteArray applyFaults(QByteArray reply);

    std::array<quint8, 65536> memory_{};
    Faults faults_;
    int machineType_;
    int slave_;
    int commandCount_ = 0;
    int answered_ = 0;
    QByteArray pending_;
    QList<Exchange> log_;
    bool keepLog_ = true;
    int writes_ = 0;
    std::function<qint64()> liveClock_;
};

// ":" + hex + LRC + CR LF for the bytes given.
QByteArray asciiFrame(QByteArrayView bytes);

} // namespace devsim
