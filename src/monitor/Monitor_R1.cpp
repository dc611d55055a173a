#include "monitor/Monitor_R1.h"

#include "link/General_Function.h"
#include "monitor/Display_R1.h"
#include "monitor/MonitorRead.h"
#include "monitor/MonitorState.h"
#include "monitor/MonitorText.h"
#include "resources/StringTable.h"

#include <array>

namespace kelmora {

using namespace monitor;

namespace {

constexpr std::array<const char*, 14> kCounterOutputNames{"N-1", "F-1", "C-1", "R-1", "K-1", "P-1", "N-2",
                                                          "F-2", "C-2", "R-2", "K-2", "P-2", "Q-1", "Q-2"};
constexpr std::array<const char*, 4> kCountingSpeeds{"30 Hz", "100 Hz", "1K Hz", "5K Hz"};
constexpr std::array<const char*, 4> kAverages{"OFF", "2", "4", "8"};

// A list entry by number; the bare number where the list has none.
template <size_t N> QString listText(const std::array<const char*, N>& list, int value) {
    return value >= 0 && value < int(N) ? QString::fromLatin1(list[size_t(value)]) : QString::number(value);
}

QString timeRangeText(int code) {
    static constexpr std::array<const char*, 4> ranges{"0.01~9999.99 Sec", "1~999999 Sec", "1~999999 Min",
                                                       "1~999999 Hour"};
    return QString::fromLatin1(ranges[size_t(code / 2)]);
}

QString counterOutputName(int code) {
    return code >= 0 && code < int(kCounterOutputNames.size())
               ? QString::fromLatin1(kCounterOutputNames[size_t(code)])
               : QString();
}

// The reads of one start: each tests the running flag first, so a Stop ends the start at its next read.
class Reader {
public:
    bool read(int address, int count = 1) {
        if (!monitorState().MonitoringActive)
            return false;
        return readRegisters(address, count, reply) == 0;
    }
    quint8 byteValue() const { return lowByte(reply); }
    int digitValue() const { return decimalAt(reply, 10, 2); }
    QString reply;
};

// Byte 0x552, a point, the low digit of 0x551 and byte 0x550, as a number.
QString prescaleText(const QString& reply) {
    return shortestDecimal(charsAt(reply, {14, 15}) + QLatin1Char('.') + charsAt(reply, {9, 10, 11}));
}

// Bytes 0x629 and 0x628, a point, byte 0x626, as a number.
QString startupText(const QString& reply) {
    return shortestDecimal(charsAt(reply, {12, 13, 14, 15}) + QLatin1Char('.') + charsAt(reply, {10, 11}));
}

struct Texts {
    QString a, b;
};

bool readGroup0(Reader& r, Texts& t) {
    MonitorState& s = monitorState();
    if (!r.read(0x45A))
        return false;
    s.DevTimeRangeCode = quint8(r.digitValue());
    t.a = LoadResString(306) + QStringLiteral(" : ");
    if (s.DevTimeRangeCode <= 7) {
        t.a += titleLine(195) + labelledLine(307, timeRangeText(s.DevTimeRangeCode)) +
               labelledLine(308, LoadResString(161 + s.DevTimeRangeCode % 2));
    }
    if (!r.read(0x498))
        return false;
    s.DevOutputMode = r.byteValue();
    t.a += labelledLine(309, QString::number(s.DevOutputMode));
    if (!r.read(0x610))
        return false;
    s.DevChannelBKind = quint8(r.digitValue());

    if (s.DevChannelBKind == 0) {
        if (!r.read(0x55E))
            return false;
        s.DevCounterInputMode = r.byteValue();
        t.b = LoadResString(306) + QStringLiteral(" : ");
        if (s.DevCounterInputMode <= 7)
            t.b += titleLine(226) + labelledLine(312, LoadResString(177 + s.DevCounterInputMode));
        if (!r.read(0x560))
            return false;
        s.DevCounterOutputMode = r.byteValue();
        t.b += labelledLine(309, QString::number(s.DevCounterOutputMode) + QStringLiteral(" ( ") +
                                     counterOutputName(s.DevCounterOutputMode) + QStringLiteral(" ) "));
        if (!r.read(0x554))
            return false;
        s.DevCounterDecimalPoint = r.byteValue();
        t.b += labelledLine(313, QString::number(s.DevCounterDecimalPoint));
        if (!r.read(0x54C))
            return false;
        t.b += labelledLine(314, listText(kCountingSpeeds, r.digitValue()));
        if (!r.read(0x550, 2))
            return false;
        t.b += labelledLine(315, prescaleText(r.reply));
    } else if (s.DevChannelBKind == 1) {
        if (!r.read(0x614))
            return false;
        t.b = LoadResString(306) + QStringLiteral(" : ") + titleLine(231) +
              labelledLine(318, listText(kAverages, r.digitValue()));
        if (!r.read(0x554))
            return false;
        s.DevTachoDecimalPoint = r.byteValue();
        t.b += labelledLine(313, QString::number(s.DevTachoDecimalPoint));
        if (!r.read(0x54C))
            return false;
        t.b += labelledLine(314, listText(kCountingSpeeds, r.digitValue()));
        if (!r.read(0x612))
            return false;
        s.DevTachoOutputMode = quint8(r.digitValue());
        t.b += labelledLine(309, QString::number(s.DevTachoOutputMode));
        if (!r.read(0x550, 2))
            return false;
        t.b += labelledLine(315, prescaleText(r.reply));
        if (!r.read(0x626, 2))
            return false;
        t.b += labelledLine(319, startupText(r.reply));
    }
    InitTimerDisplay_R1(s.DevTimeRangeCode);
    if (s.DevChannelBKind == 0)
        InitCounterDisplay_R1(0, s.DevCounterInputMode, s.DevCounterDecimalPoint);
    else
        InitCounterDisplay_R1(1, 0, s.DevTachoDecimalPoint);
    return true;
}

// The batch counter numbers its outputs by their place in its own list.
QString counterPairModeNumber(int kind, int code) {
    if (kind != 1)
        return QString::number(code);
    switch (code) {
    case 4:
        return QStringLiteral("0");
    case 10:
        return QStringLiteral("1");
    case 12:
        return QStringLiteral("2");
    case 13:
        return QStringLiteral("3");
    default:
        return QString();
    }
}

bool readDualGroup(Reader& r, Texts& t) {
    MonitorState& s = monitorState();
    if (!r.read(0x630))
        return false;
    s.DevDualKind = quint8(r.digitValue());
    if (s.DevDualKind == 0) {
        t.a = titleLine(197) + labelledLine(307, QStringLiteral("0 ~ 999999 Sec")) +
              labelledLine(308, LoadResString(161));
        t.b = t.a;
        if (!r.read(0x63A))
            return false;
        s.DevStage1OutputMode = r.byteValue();
        t.a += labelledLine(309, QString::number(s.DevStage1OutputMode));
        if (!r.read(0x63C))
            return false;
        s.DevStage2OutputMode = r.byteValue();
        t.b += labelledLine(309, QString::number(s.DevStage2OutputMode));
        InitTwoStageTimerDisplay_R1();
        return true;
    }
    if (s.DevDualKind == 1) {
        if (!r.read(0x670))
            return false;
        s.DevCounterPairKind = r.byteValue();
        if (s.DevCounterPairKind == 0)
            t.a = titleLine(228);
        else if (s.DevCounterPairKind == 1)
            t.a = titleLine(229);
        else
            t.a = titleLine(226) + labelledLine(312, LoadResString(178)) +
                  labelledLine(314, QStringLiteral("30Hz"));
        if (!r.read(0x67A))
            return false;
        s.DevCounterPairOutputMode = r.byteValue();
        t.a += labelledLine(309, QString::number(s.DevCounterPairOutputMode));
        if (!r.read(0x55E))
            return false;
        s.DevCounterInputMode = r.byteValue();
        if (s.DevCounterInputMode <= 7)
            t.b = titleLine(226) + labelledLine(312, LoadResString(177 + s.DevCounterInputMode));
        if (!r.read(0x560))
            return false;
        s.DevCounterOutputMode = r.byteValue();
        t.b += labelledLine(309, counterPairModeNumber(s.DevCounterPairKind, s.DevCounterOutputMode) +
                                     QStringLiteral(" ( ") + counterOutputName(s.DevCounterOutputMode) +
                                     QStringLiteral(" ) "));
        if (!r.read(0x54C))
            return false;
        t.b += labelledLine(314, listText(kCountingSpeeds, r.digitValue()));
        // The second counter's point is the device's own, not one left by an earlier run.
        if (!r.read(0x554))
            return false;
        s.DevCounterDecimalPoint = r.byteValue();
        InitCounterPairDisplay_R1();
        return true;
    }
    t.a = titleLine(231);
    if (!r.read(0x694))
        return false;
    s.DevTachoPairOutputMode = r.byteValue();
    t.a += labelledLine(309, QString::number(s.DevTachoPairOutputMode));
    if (!r.read(0x614))
        return false;
    t.b = titleLine(231) + labelledLine(318, listText(kAverages, r.digitValue()));
    if (!r.read(0x54C))
        return false;
    t.b += labelledLine(314, listText(kCountingSpeeds, r.digitValue()));
    if (!r.read(0x612))
        return false;
    s.DevTachoOutputMode = quint8(r.digitValue());
    t.b += labelledLine(309, QString::number(s.DevTachoOutputMode));
    if (!r.read(0x626, 2))
        return false;
    t.b += labelledLine(319, startupText(r.reply));
    InitTachometerDisplay_R1();
    return true;
}

// Input width, NPN / PNP, power saving and the mode summary, the same on both texts.
bool readCommon(Reader& r, QString& common) {
    if (!r.read(0x49A))
        return false;
    common = labelledLine(316, r.byteValue() == 0 ? QStringLiteral("1 ms") : QStringLiteral("20 ms"));
    if (!r.read(0x54E))
        return false;
    common += labelledLine(317, r.byteValue() == 0 ? QStringLiteral("NPN") : QStringLiteral("PNP"));
    if (!r.read(0x696, 2))
        return false;
    common += LoadResString(decimalAt(r.reply, 8, 4) == 0 ? 292 : 293) + kCrLf;
    QString summary;
    for (int address = 0x6F4; address <= 0x6F9; ++address) {
        if (!r.read(address))
            return false;
        summary += charsAt(r.reply, {11, 10});
    }
    common += QStringLiteral(" Menu : ") + summary;
    return true;
}

} // namespace

qint16 StartMonitoring_R1() {
    MonitorState& s = monitorState();
    if (!s.MonitoringActive)
        return 0;
    Reader r;
    if (!r.read(0x606))
        return 1;
    s.DeviceFunctionMode = r.byteValue();
    Texts t;
    if (s.DeviceFunctionMode == 0 && !readGroup0(r, t))
        return 1;
    if (s.DeviceFunctionMode == 1 && !readDualGroup(r, t))
        return 1;
    QString common;
    if (!readCommon(r, common))
        return 1;
    s.txtInformation_A = typeLine() + t.a + common;
    s.txtInformation_B = typeLine() + t.b + common;
    commState().SuppressMessages = true;
    s.Timer1_monitor = true;
    return 0;
}

} // namespace kelmora
