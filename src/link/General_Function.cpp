#include "link/General_Function.h"

#include "link/ErrorTable.h"
#include "link/Hex.h"
#include "link/Module_CRC16.h"
#include "platform/Platform.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kelmora {

namespace {

constexpr std::array<const char*, 9> kBauds{"1200",  "2400",  "4800",  "9600", "14400",
                                            "19200", "28800", "38400", "57600"};
constexpr std::array<const char*, 3> kParityLetters{"N", "O", "E"};
constexpr std::array<const char*, 2> kDataBits{"7", "8"};
constexpr std::array<const char*, 2> kStopBits{"1", "2"};

template <std::size_t N> QString field(const std::array<const char*, N>& list, qint32 index) {
    return index >= 0 && index < static_cast<qint32>(N) ? QString::fromLatin1(list[index]) : QString();
}

struct ExchangeGuard {
    ExchangeGuard() { commState().exchangeRunning = true; }
    ~ExchangeGuard() { commState().exchangeRunning = false; }
    ExchangeGuard(const ExchangeGuard&) = delete;
    ExchangeGuard& operator=(const ExchangeGuard&) = delete;
};

enum class Kind { Read, Write };

// A failure of the port itself: the port refused an operation.
qint16 portFailure(Kind kind) {
    auto& s = commState();
    if (kind == Kind::Read) {
        if (!s.SuppressMessages) {
            ShowErrorMessage(ResultCode::TimeOut);
            platform::status().setText(4, QStringLiteral("Read Error"));
            CloseCommPort();
        }
        return ResultCode::TimeOut;
    }
    if (!s.SuppressMessages) {
        ShowErrorMessage(ResultCode::WriteFailed);
        CloseCommPort();
    }
    return ResultCode::WriteFailed;
}

// ":" + `digits` hexadecimal digits + CR LF, nothing before or after.
bool isAsciiFrame(const QString& text, qsizetype digits) {
    if (text.size() != digits + 3 || !text.startsWith(QLatin1Char(':')) ||
        !text.endsWith(QLatin1String("\r\n")))
        return false;
    for (qsizetype i = 1; i <= digits; ++i) {
        if (hexDigit(text.at(i)) < 0)
            return false;
    }
    return true;
}

constexpr qsizetype kShortestFrame = 11; // an exception reply

// The length of a well-formed reply that begins with `text`: 11 for an exception reply, 17 for a
// write, 11 + 2 x the byte count for a read, and 11 (the shortest frame) while the beginning says no
// more. 0 when `text` cannot begin a reply.
qsizetype replyLengthFromStart(const QString& text) {
    if (text.isEmpty())
        return kShortestFrame;
    if (text.at(0) != QLatin1Char(':'))
        return 0;
    if (text.size() < 5)
        return kShortestFrame;
    const auto function = hexPair(text, 3);
    if (!function)
        return 0;
    if (*function & 0x80)
        return kShortestFrame;
    if (*function == 0x06 || *function == 0x10)
        return 17;
    if (*function != 0x03)
        return 0;
    if (text.size() < 7)
        return kShortestFrame;
    const auto byteCount = hexPair(text, 5);
    return byteCount ? kShortestFrame + 2 * qsizetype{*byteCount} : 0;
}

// How the reply wait watches the line. The line wakes the wait whenever bytes arrive, so every
// byte is seen when it comes. Where the line knows its pace, the length of the frame so far tells
// how many characters are still to come; once two wakes show the bytes coming no faster than the
// line's pace (a real line; a virtual one may deliver at once), the wait dozes without watching the
// line while the rest is on its way, and looks at what came when the doze ends. A doze is short: no
// longer than the rest needs at the line's pace less its last few characters, at most 50 ms, and
// never into the last 20 ms before the time-out. So a reply that comes faster than its pace, a short
// or noisy one, or a line that hangs up is seen within one doze, and the time-out rule sees every
// byte that came in time. A doze that brings nothing means the frame is not what its beginning said,
// or the device dawdles: the wait watches again until something comes.
class ReadPacing {
public:
    ReadPacing(SerialLine& port, int characterUs) : port_(port), characterUs_(characterUs) {}
    ~ReadPacing() {
        if (dozing_)
            port_.holdReading(false);
    }
    ReadPacing(const ReadPacing&) = delete;
    ReadPacing& operator=(const ReadPacing&) = delete;

    // The milliseconds to wait next, with the line held or watched for them; `elapsed` is the time
    // since the wait began and `left` the time to the time-out.
    qint64 next(const QString& reply, qint64 elapsed, qint64 left) {
        const bool gotMore = reply.size() > seen_;
        seen_ = reply.size();
        if (gotMore && firstSize_ < 0) {
            firstSize_ = reply.size();
            firstAt_ = elapsed;
        }
        const qsizetype want = replyLengthFromStart(reply) - reply.size();
        qint64 waitMs = left;
        bool doze = false;
        if (characterUs_ > 0 && want > kTailChars && gotMore && linePaced(reply.size(), elapsed)) {
            const qint64 restMs = (want - kTailChars) * characterUs_ / 1000;
            const qint64 ms = std::min({restMs, kLongestDozeMs, left - kTimeOutMarginMs});
            if (ms >= kShortestDozeMs) {
                doze = true;
                waitMs = ms;
            }
        }
        if (doze != dozing_)
            port_.holdReading(doze);
        dozing_ = doze;
        return waitMs;
    }

private:
    static constexpr qint64 kTailChars = 2;        // watched for as they come, after a doze
    static constexpr qint64 kShortestDozeMs = 3;   // a shorter doze saves nothing
    static constexpr qint64 kLongestDozeMs = 50;   // how late an early end of the reply may be seen
    static constexpr qint64 kTimeOutMarginMs = 20; // the last stretch before the time-out, watched

    // True when the bytes since the first wake came at no more than the line's pace (with a fifth
    // allowed for the millisecond clock).
    bool linePaced(qsizetype size, qint64 elapsed) const {
        const qint64 chars = size - firstSize_;
        return chars > 0 && (elapsed - firstAt_ + 1) * 1000 * 5 >= chars * characterUs_ * 4;
    }

    SerialLine& port_;
    int characterUs_;
    bool dozing_ = false;
    qsizetype seen_ = 0;
    qsizetype firstSize_ = -1; // the reply's size at the first wake that brought bytes
    qint64 firstAt_ = 0;
};

qint16 transact(Kind kind, const QString& request, QString& reply, int readCount) {
    auto& s = commState();
    if (s.exchangeRunning)
        return ResultCode::NoResponse;
    ExchangeGuard guard;
    if (!s.holdActivityText)
        platform::status().setText(4, kind == Kind::Read ? QStringLiteral("Read...")
                                                         : QStringLiteral("Write..."));
    const QString frame = BuildAsciiFrame(request);
    SerialLine& port = platform::serial();
    if (!port.isOpen())
        return portFailure(kind);
    port.clearBuffers();
    // The request leaves before the reply wait begins (a line that buffers writes sends them here).
    if (!port.write(frame.toLatin1()) || !port.flush())
        return portFailure(kind);

    qint16 result = ReceiveAsciiReply(reply);
    if (result == ResultCode::Ok)
        result = kind == Kind::Read ? CheckReadReplyShape(reply, readCount) : CheckWriteReplyShape(reply);
    s.LastErrorCode = result;
    if (result != ResultCode::Ok && !s.SuppressMessages) {
        if (kind == Kind::Read) {
            ShowErrorMessage(result);
            platform::status().setText(4, QStringLiteral("Read Error"));
        } else {
            platform::status().setText(4, QStringLiteral("Write Error"));
            ShowErrorMessage(result);
        }
        CloseCommPort();
    }
    platform::clock().sleep(s.CommDelayTime);
    return result;
}

} // namespace

CommState& commState() {
    static CommState s;
    return s;
}

void resetCommState() {
    commState() = CommState{};
}

QString BuildCommSettingText() {
    const auto& s = commState();
    return field(kBauds, s.BaudIndex) + QStringLiteral(" , ") + field(kParityLetters, s.ParityIndex) +
           QStringLiteral(" , ") + field(kDataBits, s.DataBitsIndex) + QStringLiteral(" , ") +
           field(kStopBits, s.StopBitsIndex);
}

QString BuildPortSettingsText() {
    const auto& s = commState();
    QString text = field(kBauds, s.BaudIndex);
    const QString parity = field(kParityLetters, s.ParityIndex).toLower();
    if (!parity.isEmpty())
        text += QLatin1Char(',') + parity;
    for (const QString& f : {field(kDataBits, s.DataBitsIndex), field(kStopBits, s.StopBitsIndex)}) {
        if (!f.isEmpty())
            text += QLatin1Char(',') + f;
    }
    return text;
}

qint16 OpenCommPort() {
    const auto& s = commState();
    SerialLine& port = platform::serial();
    if (port.isOpen()) {
        ShowErrorMessage(ResultCode::PortAlreadyOpen);
        return ResultCode::PortAlreadyOpen;
    }
    const QString settings = BuildPortSettingsText();
    if (s.CommPort < 1) {
        ShowErrorMessage(ResultCode::CommError);
        return ResultCode::CommError;
    }
    switch (port.open(serialPortPath(s.CommPort), settings)) {
    case OpenResult::Opened:
        break;
    case OpenResult::AlreadyOpen:
        ShowErrorMessage(ResultCode::PortAlreadyOpen);
        return ResultCode::PortAlreadyOpen;
    case OpenResult::Failed:
        port.close();
        ShowErrorMessage(ResultCode::CommError);
        return ResultCode::CommError;
    }
    if (s.Protocol == 1)
        InitCRC16Tables();
    return ResultCode::Ok;
}

void CloseCommPort() {
    SerialLine& port = platform::serial();
    if (port.isOpen())
        port.close();
}

bool IsCommPortOpen() {
    return platform::serial().isOpen();
}

qint16 ReadHoldingRegisters(qint32& slave, qint32 start, quint8 count, QString& reply, qint16 /*protocol*/) {
    reply.clear();
    const QString request =
        hex2(slave) + QStringLiteral("03") + hex4(start) + QStringLiteral("00") + hex2(count);
    return transact(Kind::Read, request, reply, count);
}

qint16 WriteSingleRegister(qint32& slave, qint32 address, qint32 value, qint16 /*protocol*/) {
    QString ignored;
    const QString request = hex2(slave) + QStringLiteral("06") + hex4(address) + hex4(value);
    return transact(Kind::Write, request, ignored, 0);
}

bool SendCommandDD(qint32 slave, qint16 /*protocol*/) {
    SerialLine& port = platform::serial();
    const QString frame = BuildAsciiFrame(hex2(slave) + QStringLiteral("DD00000000"));
    return port.write(frame.toLatin1()) && port.flush();
}

void Delay(qint32 ms) {
    Clock& clock = platform::clock();
    const quint32 start = clock.tick();
    const qint64 total = 2 * static_cast<qint64>(ms);
    for (;;) {
        const qint64 elapsed = static_cast<quint32>(clock.tick() - start);
        if (elapsed >= total)
            return;
        clock.wait(static_cast<int>(total - elapsed));
    }
}

void UpdateCommStatusPanels() {
    const auto& s = commState();
    platform::status().setText(2, QStringLiteral("COM") + QString::number(s.CommPort) +
                                      QStringLiteral(" , ") + s.CommSettingText);
    platform::status().setText(3,
                               QStringLiteral("Device ID(Hex) : ") +
                                   QStringLiteral("%1").arg(s.DeviceID, 2, 16, QLatin1Char('0')).toUpper());
}

QString BuildAsciiFrame(const QString& request) {
    if (request.size() % 2 != 0)
        return QString();
    int sum = 0;
    for (qsizetype i = 0; i < request.size(); i += 2) {
        const auto b = hexPair(request, i);
        if (!b)
            return QString();
        sum += *b;
    }
    const int lrc = (256 - sum % 256) % 256;
    return QLatin1Char(':') + request + hex2(lrc) + QStringLiteral("\r\n");
}

qint16 ReceiveAsciiReply(QString& reply) {
    auto& s = commState();
    Clock& clock = platform::clock();
    SerialLine& port = platform::serial();
    reply.clear();
    const quint32 start = clock.tick();
    qint16 result = -1;
    // One look at the line: the port closed, the time-out passed, or every waiting byte up to the
    // first line feed taken. True once the wait is over.
    const auto look = [&] {
        if (!port.isOpen())
            return true;
        const qint64 elapsed = static_cast<quint32>(clock.tick() - start);
        if (elapsed > s.CommTimeOut) {
            result = ResultCode::TimeOut;
            return true;
        }
        const QByteArray bytes = port.readLine();
        reply += QString::fromLatin1(bytes);
        return bytes.endsWith('\n');
    };
    // Where the line knows its pace, every wake lets the loop below decide how to wait next.
    const int characterUs = port.characterMicros();
    bool over = false;
    const auto onBytes = QObject::connect(&port, &SerialLine::readyRead, [&] {
        if (over)
            return;
        over = look();
        if (over || characterUs > 0)
            clock.wake();
    });
    // The line tells of a close while what had arrived can still be read: that is part of the reply.
    // The close itself is seen by the next look.
    const auto onClose = QObject::connect(&port, &SerialLine::closed, [&] {
        if (!over)
            over = look();
        clock.wake();
    });
    ReadPacing pacing(port, characterUs);
    while (!over && !(over = look())) {
        const qint64 elapsed = static_cast<quint32>(clock.tick() - start);
        clock.wait(static_cast<int>(pacing.next(reply, elapsed, s.CommTimeOut - elapsed + 1)));
    }
    QObject::disconnect(onBytes);
    QObject::disconnect(onClose);
    if (result >= 0)
        return result;

    if (CheckAsciiLrc(reply) != 0)
        return ResultCode::NoResponse;
    const QString function = reply.mid(3, 2);
    if (function == QLatin1String("83") || function == QLatin1String("86")) {
        const QString code = reply.mid(5, 2);
        if (code == QLatin1String("01"))
            return ResultCode::IllegalFunction;
        if (code == QLatin1String("02"))
            return ResultCode::IllegalDataAddress;
        return ResultCode::DataError;
    }
    return ResultCode::Ok;
}

qint16 CheckAsciiLrc(const QString& reply) {
    const qsizetype len = reply.size();
    if (len < 5)
        return 1;
    int sum = 0;
    // Pairs from the second character up to the fourth from the end (1-based 2 .. L-4).
    for (qsizetype pos = 1; pos <= len - 5; pos += 2) {
        const auto b = hexPair(reply, pos);
        if (!b)
            return 1;
        sum += *b;
    }
    const auto received = hexPair(reply, len - 4);
    if (!received)
        return 1;
    return (256 - sum % 256) % 256 == *received ? 0 : 1;
}

qint16 CheckReadReplyShape(const QString& reply, int count) {
    if (!isAsciiFrame(reply, 8 + 4 * static_cast<qsizetype>(count)))
        return ResultCode::NoResponse;
    const auto byteCount = hexPair(reply, 5);
    if (!byteCount || *byteCount != 2 * count)
        return ResultCode::NoResponse;
    return ResultCode::Ok;
}

// A line of noise can carry an LRC that adds up (no digit pairs, "00"): only a whole frame confirms
// that the device took the write.
qint16 CheckWriteReplyShape(const QString& reply) {
    if (!isAsciiFrame(reply, 14))
        return ResultCode::NoResponse;
    return ResultCode::Ok;
}

} // namespace kelmora
