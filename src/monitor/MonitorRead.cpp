/*
 * Reads registers from the current slave, using the DeviceID and Protocol in commState. Helpers
 * then pull bytes, numbers, characters and digit cells out of a reply by 1-based position, which
 * is shifted by one before indexing.
 */
#include "monitor/MonitorRead.h"

#include "link/General_Function.h"
#include "monitor/MonitorState.h"
#include "transfer/DeviceRead.h"

namespace kelmora::monitor {

qint16 readRegisters(int address, int count, QString& reply) {
    CommState& c = commState();
    const qint16 result =
        ReadHoldingRegisters(c.DeviceID, address, static_cast<quint8>(count), reply, c.Protocol);
    // Every read overwrites LastErrorCode, Ok included. TickReadFailure changes only on failure,
    // so it keeps the tick's last failed code.
    c.LastErrorCode = result;
    if (result != ResultCode::Ok)
        monitorState().TickReadFailure = result;
    return result;
}

std::optional<int> hexByte(const QString& reply, int pos) {
    return ReplyHexByte(reply, pos);
}

quint8 lowByte(const QString& reply, int k) {
    // With k=0 this reads characters 10 and 11, the last two of register 0, which occupies
    // characters 8 to 11.
    return static_cast<quint8>(hexByte(reply, 10 + 4 * k).value_or(0));
}

int decimalAt(const QString& reply, int pos, int n) {
    // A position below 1 yields 0 without reading. mid shortens the text at the reply's end.
    if (pos < 1)
        return 0;
    return DecimalValue(reply.mid(pos - 1, n));
}

QString charsAt(const QString& reply, std::initializer_list<int> positions) {
    QString text;
    for (int pos : positions) {
        if (pos >= 1 && pos <= reply.size())
            text += reply.at(pos - 1);
    }
    return text;
}

QString pointedChars(const QString& reply, std::initializer_list<int> whole,
                     std::initializer_list<int> fraction) {
    return charsAt(reply, whole) + QLatin1Char('.') + charsAt(reply, fraction);
}

void decodeCells(std::array<quint8, 6>& cells, const QString& reply, const std::array<int, 6>& positions) {
    for (size_t i = 0; i < 6; ++i) {
        const int pos = positions[i];
        if (pos < 1 || pos > reply.size())
            continue;
        const QChar c = reply.at(pos - 1);
        // Any other character keeps the cell's earlier value, such as kBlankCell or kMinusCell.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            cells[i] = static_cast<quint8>(c.unicode() - '0');
    }
}

} // namespace kelmora::monitor
