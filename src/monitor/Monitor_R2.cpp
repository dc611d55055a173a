/*
 * Reads a timer-layout device's configuration at a monitor start and turns it into information
 * texts and a display setup. StartMonitoring_R2 reads the function mode first, then that mode's
 * ReadRow tables, then the common table, all through readRows. readRows keeps values in
 * MonitorState and appends labelled lines to text A. The kept mode and output mode choose the
 * further reads, the display initialiser, and whether text B copies text A, is cleared or is left
 * alone.
 */
#include "monitor/Monitor_R2.h"
#include "model/ResultCode.h"

#include "link/General_Function.h"
#include "monitor/Display_R2.h"
#include "monitor/MonitorRead.h"
#include "monitor/MonitorState.h"
#include "monitor/MonitorText.h"
#include "monitor/StartRows.h"
#include "resources/StringTable.h"

#include <array>

namespace kelmora {

using namespace monitor;

namespace {

// Indexed by the time range code kept from 0x440; a code of 10 or more gives no range line.
constexpr std::array<const char*, 10> kTimerRanges{
    "0.01 s ~ 9999.99 s",        "0.1 s ~ 99999.9 s",     "1 s ~ 999999 s",
    "0 min 1 s ~ 9999 min 59 s", "0.1 min ~ 99999.9 min", "1 min ~ 999999 min",
    "0 h 1 min ~ 9999 h 59 min", "0.1 h ~ 99999.9 h",     "1 h ~ 999999 h",
    "0.001 s ~ 999.999 s"};
// The same codes as kTimerRanges, with some entries spelled differently, for the twin and 2-stage
// timers.
constexpr std::array<const char*, 10> kTwinRanges{
    "0.01 s ~ 9999.99 s",         "0.1 s ~ 99999.9 s",     "1 ~ 999999 s",
    "0 min 01 s ~ 9999 min 59 s", "0.1 min ~ 99999.9 min", "1 min ~ 999999 min",
    "0 h 01 min ~ 9999 h 59 min", "0.1 h ~ 99999.9 h",     "1 h ~ 999999 h",
    "0.001 s ~ 999.999 s"};

// A range text; no line for a code outside the table.
MaybeText rangeText(const std::array<const char*, 10>& texts, int code) {
    // A code past the end gives an empty optional, so readRows adds no line at all, neither
    // caption nor value.
    if (code >= int(texts.size()))
        return std::nullopt;
    return QString::fromLatin1(texts[size_t(code)]);
}

// A resource string from a list of `count` strings, or the bare number for a value beyond it.
QString listString(int firstId, int count, int value) {
    // For example listString(161, 2, 1) gives string 162, while a value of 5 gives the text "5".
    return value < count ? LoadResString(firstId + value) : QString::number(value);
}

// ---- Texts of the rows ------------------------------------------------------------------------

MaybeText timerRangeText(const RowRead& r) {
    return rangeText(kTimerRanges, r.value);
}

MaybeText twinRangeText(const RowRead& r) {
    return rangeText(kTwinRanges, r.value);
}

MaybeText timeModeText(const RowRead& r) {
    return listString(161, 2, r.value);
}

MaybeText timerOutputModeText(const RowRead& r) {
    return listString(216, 10, r.value);
}

// Bytes 0x448, 0x447, 0x446: "Hold" for zero, else four digits, a point, two digits and " s".
MaybeText outputTimeText(const RowRead& r) {
    // The eight characters from position 7 of the reply; toLongLong reads them in decimal, so a
    // text that does not parse is formatted rather than shown as Hold.
    const QString s = r.reply.mid(7, 8);
    bool ok = false;
    const qlonglong n = s.toLongLong(&ok);
    if (ok && n == 0)
        return QStringLiteral("Hold");
    // Characters 6-7 come first, then 0-1, a point and 2-3: "12340056" becomes "5612.34 s".
    return s.mid(6, 2) + s.mid(0, 2) + QLatin1Char('.') + s.mid(2, 2) + QStringLiteral(" s");
}

MaybeText startModeText(const RowRead& r) {
    return listString(214, 2, r.value);
}

MaybeText settingMethodText(const RowRead& r) {
    return listString(212, 2, r.value);
}

MaybeText twoStageOutputText(const RowRead& r) {
    // Output setting 0 shows string 302; any other value shows string 303.
    return LoadResString(r.value == 0 ? 302 : 303);
}

MaybeText inputWidthText(const RowRead& r) {
    return r.value == 0 ? QStringLiteral("20 ms") : QStringLiteral("1 ms");
}

MaybeText keyProtectText(const RowRead& r) {
    // Values 0 to 4 show KP-1 to KP-5 (2 gives KP-3); a larger value shows as its bare number.
    return r.value <= 4 ? QStringLiteral("KP-%1").arg(r.value + 1) : QString::number(r.value);
}

// ---- The reads, in the device's order ---------------------------------------------------------
// A row: address, registers, decoding, the variable that keeps the value, the text it writes to,
// the caption of its line (0: the text stands alone) and the text.

using S = MonitorState;
using enum Value;

using enum To;

constexpr std::array<ReadRow, 1> kFunctionMode{{{0x432, 1, Byte, &S::DeviceFunctionMode, A, 0, nullptr}}};

// Range code and output mode are kept for InitTimerDisplay_R2, and for choosing the output-time
// read and text B.
constexpr std::array<ReadRow, 3> kTimer{{
    {0x440, 1, Byte, &S::DevTimeRangeCode, A, 307, timerRangeText},
    {0x442, 1, Byte, &S::DevTimeDirection_R2, A, 308, timeModeText},
    {0x444, 1, Byte, &S::DevOutputMode, A, 309, timerOutputModeText},
}};
// Output modes 0 to 5 only; no Stop test before this read.
constexpr std::array<ReadRow, 1> kTimerOutputTime{
    {{0x446, 2, Byte, nullptr, A, 311, outputTimeText, StopTest::None}}};

constexpr std::array<ReadRow, 4> kTwinTimer{{
    {0x460, 1, Byte, &S::DevOffTimeRange_R2, A, 321, twinRangeText},
    {0x462, 1, Byte, &S::DevOnTimeRange_R2, A, 323, twinRangeText},
    {0x464, 1, Byte, &S::DevTimeDirection_R2, A, 308, timeModeText},
    {0x466, 1, Byte, &S::DevOutputMode, A, 320, startModeText},
}};

// The range code is kept for InitTwoStageTimerDisplay_R2; the output row at 0x484 keeps nothing.
constexpr std::array<ReadRow, 3> kTwoStageTimer{{
    {0x480, 1, Byte, &S::DevSettingMethod_R2, A, 328, settingMethodText},
    {0x482, 1, Byte, &S::DevTimeRangeCode, A, 307, twinRangeText},
    {0x484, 1, Byte, nullptr, A, 309, twoStageOutputText},
}};

// Input width, NPN / PNP and key protect level, in every mode.
constexpr std::array<ReadRow, 3> kCommon{{
    {0x434, 1, Byte, nullptr, A, 316, inputWidthText},
    {0x436, 1, Byte, nullptr, A, 317, npnPnpRowText},
    {0x438, 1, Digit, nullptr, A, 325, keyProtectText},
}};

} // namespace

qint16 StartMonitoring_R2() {
    MonitorState& s = monitorState();
    // When the run is already stopped, nothing is read and Ok is returned without touching the
    // texts.
    if (!s.MonitoringActive)
        return ResultCode::Ok;
    StartTexts t;
    if (!readRows(kFunctionMode, t))
        return kReportedFailure;
    switch (s.DeviceFunctionMode) {
    case 0:
        // The function line heads text A; every row here writes to A only, so t.b stays empty.
        t.a = labelledLine(306, LoadResString(195));
        if (!readRows(kTimer, t))
            return kReportedFailure;
        // Output modes above 5 have no output time; that row skips readRows' Stop test.
        if (s.DevOutputMode <= 5 && !readRows(kTimerOutputTime, t))
            return kReportedFailure;
        InitTimerDisplay_R2(s.DevTimeRangeCode, s.DevOutputMode);
        break;
    case 1:
        t.a = labelledLine(306, LoadResString(196));
        if (!readRows(kTwinTimer, t))
            return kReportedFailure;
        InitTwinTimerDisplay_R2();
        break;
    case 2:
        t.a = labelledLine(306, LoadResString(197));
        if (!readRows(kTwoStageTimer, t))
            return kReportedFailure;
        InitTwoStageTimerDisplay_R2(s.DevTimeRangeCode);
        break;
    // An unknown mode reads only the common rows and sets up no display.
    default:
        break;
    }
    if (!readRows(kCommon, t))
        return kReportedFailure;

    const int mode = s.DeviceFunctionMode;
    // Text B repeats text A in mode 0 with output mode 9 and in mode 2, is cleared in the other
    // mode 0 and 1 cases, and keeps its earlier content for any other mode.
    if ((mode == 0 && s.DevOutputMode == 9) || mode == 2)
        s.txtInformation_B = typeLine() + t.a;
    else if (mode == 0 || mode == 1)
        s.txtInformation_B.clear();
    s.txtInformation_A = typeLine() + t.a;
    commState().SuppressMessages = true;
    s.Timer1_monitor = true;
    return ResultCode::Ok;
}

} // namespace kelmora
