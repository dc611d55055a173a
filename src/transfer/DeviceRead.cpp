/*
 * Wraps the link's register read for the transfer jobs. Every read goes to the slave and protocol
 * kept in commState and leaves its code in LastErrorCode. Bytes are taken from the reply's
 * hexadecimal text by 1-based character position.
 */
#include "transfer/DeviceRead.h"

#include "link/ErrorTable.h"
#include "link/General_Function.h"
#include "link/Hex.h"

namespace kelmora {

qint16 ReadDeviceRegisters(int address, int count, QString& reply) {
    auto& s = commState();
    qint32 slave = s.DeviceID;
    const qint16 result = ReadHoldingRegisters(slave, address, static_cast<quint8>(count), reply, s.Protocol);
    s.LastErrorCode = result;
    return result;
}

// Both characters must lie in the reply. Example: with an 11-character reply, pos 10 reads indexes
// 9 and 10, while pos 11 gives nothing.
std::optional<int> ReplyHexByte(const QString& reply, int pos) {
    if (pos < 1 || pos + 1 > reply.size())
        return std::nullopt;
    return hexPair(reply, pos - 1);
}

std::optional<quint8> ReadDeviceByte(int address) {
    QString reply;
    if (ReadDeviceRegisters(address, 1, reply) != ResultCode::Ok)
        return std::nullopt;
    const auto low = ReplyHexByte(reply, 10);
    // A reply too short for its low byte replaces the read's Ok with NoResponse, so callers see a
    // failure code.
    if (!low) {
        commState().LastErrorCode = ResultCode::NoResponse;
        return std::nullopt;
    }
    return static_cast<quint8>(*low);
}

// Examples: "  42x" gives 42, while "-5" and "" give 0.
int DecimalValue(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    int value = 0;
    // Nine digits at most: the texts read here are a few characters of a reply or an image.
    for (int n = 0;
         i < text.size() && n < 9 && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9');
         ++i, ++n)
        value = value * 10 + (text.at(i).unicode() - '0');
    return value;
}

bool TakeOverWrittenSettings() {
    auto& s = commState();
    Delay(4000);
    // The error is shown here, so callers only pass a failure on without showing a message.
    if (!SendCommandDD(s.DeviceID, s.Protocol)) {
        s.LastErrorCode = ResultCode::DownloadFailed;
        ShowErrorMessage(ResultCode::DownloadFailed);
        return false;
    }
    Delay(2000);
    return true;
}

} // namespace kelmora
