#include "transfer/DeviceRead.h"

#include "link/ErrorTable.h"
#include "link/General_Function.h"
#include "platform/Platform.h"

namespace kelmora {

namespace {

QString hex2(int byte) {
    return QStringLiteral("%1").arg(byte & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

int hexDigit(QChar c) {
    const char ch = c.toLatin1();
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

} // namespace

qint16 ReadDeviceRegisters(int address, int count, QString& reply) {
    auto& s = commState();
    qint32 slave = s.DeviceID;
    qint16 result = ReadHoldingRegisters(slave, address, static_cast<quint8>(count), reply, s.Protocol);
    if (result == 0 && reply.mid(1, 4) != hex2(slave) + QStringLiteral("03")) {
        // Another station's answer, or an answer to another request: its bytes are not ours.
        result = 12;
        if (!s.SuppressMessages) {
            ShowErrorMessage(result);
            platform::status().setText(4, QStringLiteral("Read Error"));
            CloseCommPort();
        }
    }
    s.LastErrorCode = result;
    return result;
}

std::optional<int> ReplyHexByte(const QString& reply, int pos) {
    if (pos < 1 || pos + 1 > reply.size())
        return std::nullopt;
    const int high = hexDigit(reply.at(pos - 1));
    const int low = hexDigit(reply.at(pos));
    if (high < 0 || low < 0)
        return std::nullopt;
    return high * 16 + low;
}

std::optional<quint8> ReadDeviceByte(int address) {
    QString reply;
    if (ReadDeviceRegisters(address, 1, reply) != 0)
        return std::nullopt;
    const auto low = ReplyHexByte(reply, 10);
    if (!low) {
        commState().LastErrorCode = 12;
        return std::nullopt;
    }
    return static_cast<quint8>(*low);
}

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

} // namespace kelmora
