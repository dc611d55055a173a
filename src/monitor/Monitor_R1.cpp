#include "monitor/Monitor_R1.h"
#include "model/ResultCode.h"

#include "link/General_Function.h"
#include "monitor/Display_R1.h"
#include "monitor/MonitorRead.h"
#include "monitor/MonitorState.h"
#include "monitor/MonitorText.h"
#include "monitor/StartRows.h"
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

QString counterOutputName(int code) {
    return code >= 0 && code < int(kCounterOutputNames.size())
               ? QString::fromLatin1(kCounterOutputNames[size_t(code)])
               : QString();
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

QString functionLabel() {
    return LoadResString(306) + QStringLiteral(" : ");
}

// ---- Texts of the rows ------------------------------------------------------------------------

// The timer's title, range and direction after the function label; for a code beyond the table the
// label alone, so the next line's label follows on its line.
MaybeText timerText(const RowRead& r) {
    static constexpr std::array<const char*, 4> ranges{"0.01~9999.99 Sec", "1~999999 Sec", "1~999999 Min",
                                                       "1~999999 Hour"};
    if (r.value > 7)
        return functionLabel();
    return functionLabel() + titleLine(195) +
           labelledLine(307, QString::fromLatin1(ranges[size_t(r.value / 2)])) +
           labelledLine(308, LoadResString(161 + r.value % 2));
}

// The counter's title and input mode; nothing for a mode beyond the list.
QString counterLines(int inputMode) {
    return inputMode <= 7 ? titleLine(226) + labelledLine(312, LoadResString(177 + inputMode)) : QString();
}

MaybeText channelBCounterText(const RowRead& r) {
    return functionLabel() + counterLines(r.value);
}

MaybeText secondCounterText(const RowRead& r) {
    return counterLines(r.value);
}

// The output mode's number and name.
QString outputText(const QString& number, int code) {
    return number + QStringLiteral(" ( ") + counterOutputName(code) + QStringLiteral(" ) ");
}

MaybeText counterOutputText(const RowRead& r) {
    return outputText(QString::number(r.value), r.value);
}

MaybeText secondCounterOutputText(const RowRead& r) {
    return outputText(counterPairModeNumber(r.state.DevCounterPairKind, r.value), r.value);
}

MaybeText countingSpeedText(const RowRead& r) {
    return listText(kCountingSpeeds, r.value);
}

// The tachometer's title and average processing.
QString tachometerLines(int average) {
    return titleLine(231) + labelledLine(318, listText(kAverages, average));
}

MaybeText channelBTachometerText(const RowRead& r) {
    return functionLabel() + tachometerLines(r.value);
}

MaybeText secondTachometerText(const RowRead& r) {
    return tachometerLines(r.value);
}

// Byte 0x552, a point, the low digit of 0x551 and byte 0x550, as a number.
MaybeText prescaleText(const RowRead& r) {
    return shortestDecimal(pointedChars(r.reply, {14, 15}, {9, 10, 11}));
}

// Bytes 0x629 and 0x628, a point, byte 0x626, as a number.
MaybeText startupText(const RowRead& r) {
    return shortestDecimal(pointedChars(r.reply, {12, 13, 14, 15}, {10, 11}));
}

MaybeText counterPairTitle(const RowRead& r) {
    if (r.value == 0)
        return titleLine(228);
    if (r.value == 1)
        return titleLine(229);
    return titleLine(226) + labelledLine(312, LoadResString(178)) + labelledLine(314, QStringLiteral("30Hz"));
}

MaybeText inputWidthText(const RowRead& r) {
    return r.value == 0 ? QStringLiteral("1 ms") : QStringLiteral("20 ms");
}

// The whole register 0x696 as a decimal number.
MaybeText powerSavingText(const RowRead& r) {
    return LoadResString(decimalAt(r.reply, 8, 4) == 0 ? 292 : 293) + kCrLf;
}

// The mode summary: the low byte's two digits of each register, the low digit first.
MaybeText summaryText(const RowRead& r) {
    return charsAt(r.reply, {11, 10});
}

MaybeText summaryStartText(const RowRead& r) {
    return QStringLiteral(" Menu : ") + charsAt(r.reply, {11, 10});
}

// ---- The reads, in the device's order ---------------------------------------------------------
// A row: address, registers, decoding, the variable that keeps the value, the text it writes to,
// the caption of its line (0: the text stands alone) and the text.

using S = MonitorState;
using enum Value;
using enum To;

constexpr std::array<ReadRow, 1> kFunctionGroup{{{0x606, 1, Byte, &S::DeviceFunctionMode, A, 0, nullptr}}};

// Function group 0: the timer on channel A, then a counter or a tachometer on channel B.
constexpr std::array<ReadRow, 3> kTimerA{{
    {0x45A, 1, Digit, &S::DevTimeRangeCode, A, 0, timerText},
    {0x498, 1, Byte, &S::DevOutputMode, A, 309, numberText},
    {0x610, 1, Digit, &S::DevChannelBKind, A, 0, nullptr},
}};
constexpr std::array<ReadRow, 5> kCounterB{{
    {0x55E, 1, Byte, &S::DevCounterInputMode, B, 0, channelBCounterText},
    {0x560, 1, Byte, &S::DevCounterOutputMode, B, 309, counterOutputText},
    {0x554, 1, Byte, &S::DevCounterDecimalPoint, B, 313, numberText},
    {0x54C, 1, Digit, nullptr, B, 314, countingSpeedText},
    {0x550, 2, Byte, nullptr, B, 315, prescaleText},
}};
constexpr std::array<ReadRow, 6> kTachometerB{{
    {0x614, 1, Digit, nullptr, B, 0, channelBTachometerText},
    {0x554, 1, Byte, &S::DevTachoDecimalPoint, B, 313, numberText},
    {0x54C, 1, Digit, nullptr, B, 314, countingSpeedText},
    {0x612, 1, Digit, &S::DevTachoOutputMode, B, 309, numberText},
    {0x550, 2, Byte, nullptr, B, 315, prescaleText},
    {0x626, 2, Byte, nullptr, B, 319, startupText},
}};

// Function group 1: the dual kind, then the 2-stage timer, the counter pair or the tachometer pair.
constexpr std::array<ReadRow, 1> kDualKind{{{0x630, 1, Digit, &S::DevDualKind, A, 0, nullptr}}};
constexpr std::array<ReadRow, 2> kTwoStageTimer{{
    {0x63A, 1, Byte, &S::DevStage1OutputMode, A, 309, numberText},
    {0x63C, 1, Byte, &S::DevStage2OutputMode, B, 309, numberText},
}};
constexpr std::array<ReadRow, 6> kCounterPair{{
    {0x670, 1, Byte, &S::DevCounterPairKind, A, 0, counterPairTitle},
    {0x67A, 1, Byte, &S::DevCounterPairOutputMode, A, 309, numberText},
    {0x55E, 1, Byte, &S::DevCounterInputMode, B, 0, secondCounterText},
    {0x560, 1, Byte, &S::DevCounterOutputMode, B, 309, secondCounterOutputText},
    {0x54C, 1, Digit, nullptr, B, 314, countingSpeedText},
    // The second counter's point is the device's own, not one left by an earlier run.
    {0x554, 1, Byte, &S::DevCounterDecimalPoint, B, 0, nullptr},
}};
constexpr std::array<ReadRow, 5> kTachometerPair{{
    {0x694, 1, Byte, &S::DevTachoPairOutputMode, A, 309, numberText},
    {0x614, 1, Digit, nullptr, B, 0, secondTachometerText},
    {0x54C, 1, Digit, nullptr, B, 314, countingSpeedText},
    {0x612, 1, Digit, &S::DevTachoOutputMode, B, 309, numberText},
    {0x626, 2, Byte, nullptr, B, 319, startupText},
}};

// Input width, NPN / PNP, power saving and the mode summary, the same on both texts.
constexpr std::array<ReadRow, 9> kCommon{{
    {0x49A, 1, Byte, nullptr, Both, 316, inputWidthText},
    {0x54E, 1, Byte, nullptr, Both, 317, npnPnpRowText},
    {0x696, 2, Byte, nullptr, Both, 0, powerSavingText},
    {0x6F4, 1, Byte, nullptr, Both, 0, summaryStartText},
    {0x6F5, 1, Byte, nullptr, Both, 0, summaryText},
    {0x6F6, 1, Byte, nullptr, Both, 0, summaryText},
    {0x6F7, 1, Byte, nullptr, Both, 0, summaryText},
    {0x6F8, 1, Byte, nullptr, Both, 0, summaryText},
    {0x6F9, 1, Byte, nullptr, Both, 0, summaryText},
}};

bool readGroup0(StartTexts& t) {
    const MonitorState& s = monitorState();
    if (!readRows(kTimerA, t))
        return false;
    if (s.DevChannelBKind == 0 && !readRows(kCounterB, t))
        return false;
    if (s.DevChannelBKind == 1 && !readRows(kTachometerB, t))
        return false;
    InitTimerDisplay_R1(s.DevTimeRangeCode);
    if (s.DevChannelBKind == 0)
        InitCounterDisplay_R1(0, s.DevCounterInputMode, s.DevCounterDecimalPoint);
    else
        InitCounterDisplay_R1(1, 0, s.DevTachoDecimalPoint);
    return true;
}

bool readDualGroup(StartTexts& t) {
    const MonitorState& s = monitorState();
    if (!readRows(kDualKind, t))
        return false;
    if (s.DevDualKind == 0) {
        t.a = titleLine(197) + labelledLine(307, QStringLiteral("0 ~ 999999 Sec")) +
              labelledLine(308, LoadResString(161));
        t.b = t.a;
        if (!readRows(kTwoStageTimer, t))
            return false;
        InitTwoStageTimerDisplay_R1();
    } else if (s.DevDualKind == 1) {
        if (!readRows(kCounterPair, t))
            return false;
        InitCounterPairDisplay_R1();
    } else {
        t.a = titleLine(231);
        if (!readRows(kTachometerPair, t))
            return false;
        InitTachometerDisplay_R1();
    }
    return true;
}

} // namespace

qint16 StartMonitoring_R1() {
    MonitorState& s = monitorState();
    if (!s.MonitoringActive)
        return ResultCode::Ok;
    StartTexts t;
    if (!readRows(kFunctionGroup, t))
        return kReportedFailure;
    if (s.DeviceFunctionMode == 0 && !readGroup0(t))
        return kReportedFailure;
    if (s.DeviceFunctionMode == 1 && !readDualGroup(t))
        return kReportedFailure;
    if (!readRows(kCommon, t))
        return kReportedFailure;
    s.txtInformation_A = typeLine() + t.a;
    s.txtInformation_B = typeLine() + t.b;
    commState().SuppressMessages = true;
    s.Timer1_monitor = true;
    return ResultCode::Ok;
}

} // namespace kelmora
