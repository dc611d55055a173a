#include "monitor/Monitor_R2.h"

#include "link/General_Function.h"
#include "monitor/Display_R2.h"
#include "monitor/MonitorRead.h"
#include "monitor/MonitorState.h"
#include "monitor/MonitorText.h"
#include "resources/StringTable.h"

#include <array>

namespace kelmora {

using namespace monitor;

namespace {

constexpr std::array<const char*, 10> kTimerRanges{
    "0.01 s ~ 9999.99 s",        "0.1 s ~ 99999.9 s",     "1 s ~ 999999 s",
    "0 min 1 s ~ 9999 min 59 s", "0.1 min ~ 99999.9 min", "1 min ~ 999999 min",
    "0 h 1 min ~ 9999 h 59 min", "0.1 h ~ 99999.9 h",     "1 h ~ 999999 h",
    "0.001 s ~ 999.999 s"};
constexpr std::array<const char*, 10> kTwinRanges{
    "0.01 s ~ 9999.99 s",         "0.1 s ~ 99999.9 s",     "1 ~ 999999 s",
    "0 min 01 s ~ 9999 min 59 s", "0.1 min ~ 99999.9 min", "1 min ~ 999999 min",
    "0 h 01 min ~ 9999 h 59 min", "0.1 h ~ 99999.9 h",     "1 h ~ 999999 h",
    "0.001 s ~ 999.999 s"};

// A range line, or nothing for a code outside the table.
QString rangeLine(int id, const std::array<const char*, 10>& texts, int code) {
    return code < int(texts.size()) ? labelledLine(id, QString::fromLatin1(texts[size_t(code)])) : QString();
}

// A resource string from a list of `count` strings, or the bare number for a value beyond it.
QString listString(int firstId, int count, int value) {
    return value < count ? LoadResString(firstId + value) : QString::number(value);
}

class Reader {
public:
    bool read(int address, int count = 1, bool testFlag = true) {
        if (testFlag && !monitorState().MonitoringActive)
            return false;
        return readRegisters(address, count, reply) == 0;
    }
    quint8 byteValue() const { return lowByte(reply); }
    QString reply;
};

// Bytes 0x448, 0x447, 0x446: "Hold" for zero, else four digits, a point, two digits and " s".
QString outputTimeText(const QString& reply) {
    const QString s = reply.mid(7, 8);
    bool ok = false;
    const qlonglong n = s.toLongLong(&ok);
    if (ok && n == 0)
        return QStringLiteral("Hold");
    return s.mid(6, 2) + s.mid(0, 2) + QLatin1Char('.') + s.mid(2, 2) + QStringLiteral(" s");
}

} // namespace

qint16 StartMonitoring_R2() {
    MonitorState& s = monitorState();
    if (!s.MonitoringActive)
        return 0;
    Reader r;
    if (!r.read(0x432))
        return 1;
    s.DeviceFunctionMode = r.byteValue();
    QString a;
    switch (s.DeviceFunctionMode) {
    case 0:
        a = labelledLine(306, LoadResString(195));
        if (!r.read(0x440))
            return 1;
        s.DevTimeRangeCode = r.byteValue();
        a += rangeLine(307, kTimerRanges, s.DevTimeRangeCode);
        if (!r.read(0x442))
            return 1;
        s.DevTimeDirection_R2 = r.byteValue();
        a += labelledLine(308, listString(161, 2, s.DevTimeDirection_R2));
        if (!r.read(0x444))
            return 1;
        s.DevOutputMode = r.byteValue();
        a += labelledLine(309, listString(216, 10, s.DevOutputMode));
        if (s.DevOutputMode <= 5) {
            if (!r.read(0x446, 2, false))
                return 1;
            a += labelledLine(311, outputTimeText(r.reply));
        }
        InitTimerDisplay_R2(s.DevTimeRangeCode, s.DevOutputMode);
        break;
    case 1:
        a = labelledLine(306, LoadResString(196));
        if (!r.read(0x460))
            return 1;
        s.DevOffTimeRange_R2 = r.byteValue();
        a += rangeLine(321, kTwinRanges, s.DevOffTimeRange_R2);
        if (!r.read(0x462))
            return 1;
        s.DevOnTimeRange_R2 = r.byteValue();
        a += rangeLine(323, kTwinRanges, s.DevOnTimeRange_R2);
        if (!r.read(0x464))
            return 1;
        s.DevTimeDirection_R2 = r.byteValue();
        a += labelledLine(308, listString(161, 2, s.DevTimeDirection_R2));
        if (!r.read(0x466))
            return 1;
        s.DevOutputMode = r.byteValue();
        a += labelledLine(320, listString(214, 2, s.DevOutputMode));
        InitTwinTimerDisplay_R2();
        break;
    case 2:
        a = labelledLine(306, LoadResString(197));
        if (!r.read(0x480))
            return 1;
        s.DevSettingMethod_R2 = r.byteValue();
        a += labelledLine(328, listString(212, 2, s.DevSettingMethod_R2));
        if (!r.read(0x482))
            return 1;
        s.DevTimeRangeCode = r.byteValue();
        a += rangeLine(307, kTwinRanges, s.DevTimeRangeCode);
        if (!r.read(0x484))
            return 1;
        a += labelledLine(309, LoadResString(r.byteValue() == 0 ? 302 : 303));
        InitTwoStageTimerDisplay_R2(s.DevTimeRangeCode);
        break;
    default:
        break;
    }
    if (!r.read(0x434))
        return 1;
    a += labelledLine(316, r.byteValue() == 0 ? QStringLiteral("20 ms") : QStringLiteral("1 ms"));
    if (!r.read(0x436))
        return 1;
    a += labelledLine(317, r.byteValue() == 0 ? QStringLiteral("NPN") : QStringLiteral("PNP"));
    if (!r.read(0x438))
        return 1;
    const int level = decimalAt(r.reply, 10, 2);
    a += labelledLine(325, level <= 4 ? QStringLiteral("KP-%1").arg(level + 1) : QString::number(level));

    const int mode = s.DeviceFunctionMode;
    if ((mode == 0 && s.DevOutputMode == 9) || mode == 2)
        s.txtInformation_B = typeLine() + a;
    else if (mode == 0 || mode == 1)
        s.txtInformation_B.clear();
    s.txtInformation_A = typeLine() + a;
    commState().SuppressMessages = true;
    s.Timer1_monitor = true;
    return 0;
}

} // namespace kelmora
