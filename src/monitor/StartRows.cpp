/*
 * Runs the start routines' read tables row by row, and supplies the row texts that several tables
 * share.
 */
#include "monitor/StartRows.h"
#include "model/ResultCode.h"

#include "monitor/MonitorRead.h"
#include "monitor/MonitorText.h"

namespace kelmora::monitor {

bool readRows(std::span<const ReadRow> rows, StartTexts& texts) {
    MonitorState& s = monitorState();
    QString reply;
    for (const ReadRow& row : rows) {
        // The test comes before each read, so a Stop halts the next read; rows already done keep
        // their values and lines.
        if (row.stopTest == StopTest::Before && !s.MonitoringActive)
            return false;
        if (readRegisters(row.address, row.count, reply) != ResultCode::Ok)
            return false;
        // Byte rows take the reply's low byte; Digit rows read two characters from position 10 as
        // decimal.
        const int value = row.value == Value::Byte ? lowByte(reply) : decimalAt(reply, 10, 2);
        if (row.keep)
            s.*row.keep = quint8(value);
        const MaybeText text = row.text ? row.text({reply, value, s}) : std::nullopt;
        if (!text)
            continue;
        const QString line = row.caption != 0 ? labelledLine(row.caption, *text) : *text;
        // A Both row passes both tests and goes to both texts.
        if (row.to != To::B)
            texts.a += line;
        if (row.to != To::A)
            texts.b += line;
    }
    return true;
}

MaybeText numberText(const RowRead& r) {
    return QString::number(r.value);
}

QString npnPnpText(int value) {
    return value == 0 ? QStringLiteral("NPN") : QStringLiteral("PNP");
}

MaybeText npnPnpRowText(const RowRead& r) {
    return npnPnpText(r.value);
}

} // namespace kelmora::monitor
