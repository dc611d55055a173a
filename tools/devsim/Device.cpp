#include "devsim/Device.h"

#include <iterator>
#include <optional>

namespace devsim {
namespace {

constexpr quint8 kReadHolding = 0x03;
constexpr quint8 kWriteSingle = 0x06;
constexpr quint8 kCommand = 0xDD;
constexpr quint8 kIllegalFunction = 0x01;
constexpr quint8 kIllegalDataValue = 0x03;
constexpr int kMaxReadCount = 127;

// A line longer than any request the family knows is noise; the device's buffer would overrun too.
constexpr qsizetype kMaxPending = 1024;

constexpr int kCheckAddress1 = 0x400;
constexpr int kCheckAddress2 = 0x402;
constexpr int kTypeAddress = 0x404;
constexpr int kModeAddress = 0x432;
constexpr int kReadyAddress = 0x43E;

constexpr char kHexDigits[] = "0123456789ABCDEF";

// An R1 device keeps its function mode in selector registers and in the first nibbles of its mode
// summary; per mode: function group (0x606), channel-B kind (0x610), dual kind (0x630), counter-pair
// kind (0x670), and summary bytes 0x6F4 and 0x6F6 as a download of that mode leaves them.
struct R1Mode {
    quint8 funcGroup;
    quint8 channelBKind;
    quint8 dualKind;
    quint8 counterPairKind;
    quint8 summary0;
    quint8 summary2;
};

constexpr R1Mode kR1Modes[] = {
    {0, 0, 0, 0, 0x00, 0x00}, // timer + counter
    {0, 1, 0, 0, 0x00, 0x01}, // timer + tachometer
    {1, 0, 1, 0, 0x11, 0x00}, // counter + total counter
    {1, 0, 1, 1, 0x11, 0x01}, // counter + batch counter
    {1, 0, 1, 2, 0x11, 0x02}, // two counters
    {1, 0, 0, 0, 0x01, 0x00}, // 2-stage timer
    {1, 0, 2, 0, 0x21, 0x00}, // tachometer pair
};

quint8 lrc(QByteArrayView bytes) {
    unsigned sum = 0;
    for (char c : bytes)
        sum += static_cast<quint8>(c);
    return static_cast<quint8>((256 - sum % 256) % 256);
}

// Upper-case digits only: that is what the master sends, so anything else is a fault worth seeing.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void appendHex(QByteArray& out, quint8 value) {
    out += kHexDigits[value >> 4];
    out += kHexDigits[value & 0x0F];
}

// The bytes of a received line (slave, function, data; LRC checked and removed), or nothing when the
// line is not a well-formed frame. A ':' restarts the frame, as on the device.
std::optional<QByteArray> decodeFrame(QByteArrayView line) {
    if (!line.endsWith("\r\n"))
        return std::nullopt;
    const qsizetype colon = line.lastIndexOf(':');
    if (colon < 0)
        return std::nullopt;
    const QByteArrayView hex = line.sliced(colon + 1, line.size() - colon - 3);
    if (hex.size() % 2 != 0 || hex.size() < 6) // slave, function and LRC at least
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const int high = hexValue(hex[i]);
        const int low = hexValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += static_cast<char>(high << 4 | low);
    }
    // cppcheck-suppress containerOutOfBounds ; the size check above leaves three bytes at least
    const auto received = static_cast<quint8>(bytes.back());
    bytes.chop(1);
    if (lrc(bytes) != received)
        return std::nullopt;
    return bytes;
}

quint8 at(const QByteArray& bytes, qsizetype i) {
    return static_cast<quint8>(bytes[i]);
}
quint16 wordAt(const QByteArray& bytes, qsizetype i) {
    return quint16(at(bytes, i) << 8 | at(bytes, i + 1));
}

QByteArray exceptionReply(quint8 slave, quint8 function, quint8 code) {
    QByteArray reply;
    reply += static_cast<char>(slave);
    reply += static_cast<char>(function | 0x80);
    reply += static_cast<char>(code);
    return reply;
}

bool isReadReply(const QByteArray& reply) {
    return reply.size() >= 5 && at(reply, 1) == kReadHolding;
}

void appendEscaped(QByteArray& out, QByteArrayView bytes) {
    for (char c : bytes) {
        const auto u = static_cast<quint8>(c);
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else if (u >= 0x20 && u < 0x7F)
            out += c;
        else {
            out += "\\x";
            appendHex(out, u);
        }
    }
}

} // namespace

QByteArray asciiFrame(QByteArrayView bytes) {
    QByteArray frame;
    frame.reserve(bytes.size() * 2 + 5);
    frame += ':';
    for (char c : bytes)
        appendHex(frame, static_cast<quint8>(c));
    appendHex(frame, lrc(bytes));
    frame += "\r\n";
    return frame;
}

Device::Device(int machineType, int mode, int slave, quint8 checkValue)
    : machineType_(machineType), slave_(slave) {
    setByte(kCheckAddress1, checkValue);
    setByte(kCheckAddress2, checkValue);
    setReg(kTypeAddress, kelmora::deviceTypeWord(machineType));
    setReg(kReadyAddress, 1);
    if (machineType == 4)
        setByte(kModeAddress, static_cast<quint8>(mode));
    if (machineType == 1 && mode >= 0 && mode < int(std::size(kR1Modes))) {
        const R1Mode& m = kR1Modes[mode];
        setByte(0x606, m.funcGroup);
        setByte(0x610, m.channelBKind);
        setByte(0x630, m.dualKind);
        setByte(0x670, m.counterPairKind);
        setByte(0x6F4, m.summary0);
        setByte(0x6F6, m.summary2);
    }
}

std::vector<Reply> Device::feed(QByteArrayView bytes) {
    pending_.append(bytes);
    std::vector<Reply> replies;
    qsizetype lf;
    while ((lf = pending_.indexOf('\n')) >= 0) {
        const QByteArray line = pending_.left(lf + 1);
        pending_.remove(0, lf + 1);
        const QByteArray reply = answer(line);
        if (keepLog_)
            log_.append({line, reply});
        if (!reply.isEmpty())
            replies.push_back({reply, faults_.lateMs});
    }
    if (pending_.size() > kMaxPending) {
        // Keep a frame that may still be arriving; drop the noise before it.
        const qsizetype colon = pending_.lastIndexOf(':');
        pending_ = colon >= 0 && pending_.size() - colon <= kMaxPending ? pending_.mid(colon) : QByteArray();
    }
    return replies;
}

quint8 Device::byte(int address) const {
    return memory_[address & 0xFFFF];
}

void Device::setByte(int address, quint8 value) {
    memory_[address & 0xFFFF] = value;
}

quint16 Device::reg(int address) const {
    return quint16(byte(address + 1) << 8 | byte(address));
}

void Device::setReg(int address, quint16 value) {
    setByte(address, static_cast<quint8>(value & 0xFF));
    setByte(address + 1, static_cast<quint8>(value >> 8));
}

// A device that does not answer (switched off, cable pulled) takes nothing either: the memory stays as
// it was, so a dump shows what really reached the device.
QByteArray Device::answer(const QByteArray& frame) {
    if (faults_.noReply || (faults_.stopAfter >= 0 && answered_ >= faults_.stopAfter))
        return {};
    const std::optional<QByteArray> request = decodeFrame(frame);
    if (!request || at(*request, 0) == 0 || at(*request, 0) != slave_)
        return {};
    const quint8 slave = at(*request, 0);
    const quint8 function = at(*request, 1);
    if (function == kCommand) {
        ++commandCount_;
        return {};
    }

    QByteArray reply;
    if (faults_.exceptionCode != 0)
        reply = exceptionReply(slave, function, static_cast<quint8>(faults_.exceptionCode));
    else if ((function == kReadHolding || function == kWriteSingle) && request->size() != 6)
        reply = exceptionReply(slave, function, kIllegalDataValue);
    else if (function == kReadHolding) {
        if (liveClock_)
            updateLive(liveClock_());
        const int start = wordAt(*request, 2);
        const int count = wordAt(*request, 4);
        if (count < 1 || count > kMaxReadCount)
            reply = exceptionReply(slave, function, kIllegalDataValue);
        else {
            reply = request->left(2);
            reply += static_cast<char>(2 * count);
            for (int k = 0; k < count; ++k) {
                const quint16 value = reg(start + 2 * k);
                reply += static_cast<char>(value >> 8);
                reply += static_cast<char>(value & 0xFF);
            }
        }
    } else if (function == kWriteSingle) {
        setReg(wordAt(*request, 2), wordAt(*request, 4));
        reply = *request;
        if (++writes_ == faults_.noisyWrite) {
            ++answered_;
            return QByteArrayLiteral("0000\n"); // noise whose "LRC" adds up
        }
    } else
        reply = exceptionReply(slave, function, kIllegalFunction);

    ++answered_;
    return applyFaults(reply);
}

// Takes the reply's bytes (slave, function, data) and returns the characters that go on the line.
QByteArray Device::applyFaults(QByteArray reply) {
    if (faults_.shortReply && isReadReply(reply))
        reply.chop(2); // the last register goes; the byte count stays as it was
    QByteArray frame = asciiFrame(reply);
    if (faults_.badLrc) {
        const qsizetype lrcPos = frame.size() - 4;
        QByteArray wrong;
        appendHex(wrong, static_cast<quint8>(~lrc(reply)));
        frame.replace(lrcPos, 2, wrong);
    }
    frame.prepend(faults_.garbage);
    if (faults_.cutAfter >= 0)
        frame.truncate(faults_.cutAfter);
    return frame;
}

namespace {

// Two decimal digits in one byte.
quint8 bcd(int value) {
    return static_cast<quint8>((value / 10 % 10) << 4 | value % 10);
}

} // namespace

void Device::updateLive(qint64 ms) {
    const int tenths = int(ms / 100 % 1000000);
    const int seconds = int(ms / 1000);
    const int count = tenths % 1000000;
    // Six digits in bytes a+2, a+1, a (most significant first), as the timers keep them.
    const auto lowSix = [this](int a, int n) {
        setByte(a, bcd(n));
        setByte(a + 1, bcd(n / 100));
        setByte(a + 2, bcd(n / 10000));
    };
    // Six digits in bytes a+3, a+2, a.
    const auto displayDigits = [this](int a, int n) {
        setByte(a, bcd(n));
        setByte(a + 2, bcd(n / 100));
        setByte(a + 3, bcd(n / 10000));
    };
    // Nine digits: bytes a+5, a+4, a+2, the low digit of a+1, a.
    const auto counterWindow = [this](int a, qint64 n) {
        setByte(a, bcd(int(n % 100)));
        setByte(a + 1, static_cast<quint8>(n / 100 % 10));
        setByte(a + 2, bcd(int(n / 1000 % 100)));
        setByte(a + 4, bcd(int(n / 100000 % 100)));
        setByte(a + 5, bcd(int(n / 10000000 % 100)));
    };
    // A tachometer swings between 1000 and 1990 over twenty seconds.
    const int swing = int(ms / 100 % 200);
    const int rpm = 1000 + (swing < 100 ? swing : 200 - swing) * 10;
    const bool out1 = seconds % 4 >= 2;
    const bool out2 = seconds % 6 >= 3;
    if (machineType_ == 1) {
        for (int a : {0x4A0, 0x4A4})
            displayDigits(a, count);
        for (int a : {0x4AA, 0x4B0, 0x4B8, 0x4C0, 0x4CA, 0x4D4})
            lowSix(a, count);
        counterWindow(0x5E0, qint64(count) * 1111);
        counterWindow(0x5E6, qint64(999999 - count) * 1111);
        counterWindow(0x61A, qint64(rpm) * 1000);
        displayDigits(0x61C, rpm);
        displayDigits(0x648, count);
        displayDigits(0x680, count / 10);
        setByte(0x4E0, static_cast<quint8>(seconds % 2));
        setByte(0x5DA, static_cast<quint8>((out1 ? 0x10 : 0) | (out2 ? 0x20 : 0)));
        return;
    }
    const int mode = byte(kModeAddress);
    if (mode <= 2) {
        lowSix(0x502, count);
        setByte(0x4D2, 0x01);                                 // counting
        setByte(0x680, static_cast<quint8>(seconds / 5 % 2)); // twin timer phase
        setByte(0x800, static_cast<quint8>(seconds / 5 % 2));
        setByte(0x429, static_cast<quint8>(seconds % 10 == 0 ? 0x08 : 0));
        setByte(0x424, 0);
    } else {
        const int present = mode == 8 ? rpm : count;
        lowSix(0x924, present);
        setByte(0x928, 0);
        lowSix(0x92A, count / 10);
        setByte(0x92E, 0);
        lowSix(0x930, count);
        setByte(0x934, 0);
        lowSix(0x936, 999999 - count);
        setByte(0x93A, static_cast<quint8>(seconds / 10 % 2)); // the second value goes negative now and then
        setByte(0x50C, 0x03);                                  // reset inputs idle: RST lamps dark
    }
    setByte(0x50A, static_cast<quint8>((out1 ? 0x08 : 0) | (out2 ? 0x10 : 0)));
}

QByteArray Device::dump() const {
    QByteArray out;
    out.reserve(qsizetype{4096} * 54 + log_.size() * 64);
    for (int line = 0; line < 4096; ++line) {
        const int base = line * 16;
        appendHex(out, static_cast<quint8>(base >> 8));
        appendHex(out, static_cast<quint8>(base & 0xFF));
        out += ':';
        for (int i = 0; i < 16; ++i) {
            out += ' ';
            appendHex(out, memory_[base + i]);
        }
        out += '\n';
    }
    for (const Exchange& e : log_) {
        appendEscaped(out, e.request);
        out += " => ";
        if (e.reply.isEmpty())
            out += "(none)";
        else
            appendEscaped(out, e.reply);
        out += '\n';
    }
    return out;
}

} // namespace devsim
