/*
 * Reads a counter and tachometer device's configuration at a monitor start and turns it into
 * information texts and a display setup. It reads up to three register blocks into Reads, whose
 * accessors pick setting bytes or character groups and map them through fixed lists. LineRow
 * tables name the accessor behind each labelled line. StartMonitoring_R3 builds the common lines
 * first, then the function mode's own lines, and assembles texts A and B from them. A setting
 * without text ends the start with a data error and a closed port; a failed read only returns the
 * failure.
 */
#include "monitor/Monitor_R3.h"
#include "model/ResultCode.h"

#include "link/ErrorTable.h"
#include "link/General_Function.h"
#include "monitor/Display_R3.h"
#include "monitor/MonitorRead.h"
#include "monitor/MonitorState.h"
#include "monitor/MonitorText.h"
#include "monitor/StartRows.h"
#include "resources/StringTable.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace kelmora {

using namespace monitor;

namespace {

using List = std::vector<const char*>;

// Lists indexed by setting bytes; entry turns an index past a list's end into an empty optional,
// which ends the start.
const List kKeyProtect{"KP-1", "KP-2", "KP-3", "KP-4", "KP-5"};
const List kDecimalPoints{"----", "---.-", "--.--", "-.---"};
const List kInputModes{"UP", "DOWN", "UP/DOWN A", "UP/DOWN B", "UP/DOWN C"};
const List kDualInputModes{"ADD", "SUB"};
const List kOutputModes{"N", "F", "C", "R", "K-1", "P", "Q", "A", "K-2", "D", "L", "H"};
const List kTachoOutputModes{"HI_LO", "AREA", "HI_HI", "LO_LO"};
const List kCountingSpeeds{"30 Hz", "5K Hz"};
const List kTachoCountingSpeeds{"30 Hz", "10K Hz"};
const List kAverages{"OFF", "2", "4", "8"};

// The entry at the setting byte; nothing when the list has none (the start then fails).
MaybeText entry(const List& list, int value) {
    if (value < 0 || value >= int(list.size()))
        return std::nullopt;
    return QString::fromLatin1(list[size_t(value)]);
}

bool allDigits(const QString& text) {
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !text.isEmpty();
}

// Six characters: "Hold" for zero, else three digits, a point and three digits.
MaybeText outputTime(const QString& digits) {
    if (!allDigits(digits))
        return std::nullopt;
    // This comes after the digit check, so only a real zero reading such as "000000" gives Hold.
    if (digits.toInt() == 0)
        return QStringLiteral("Hold");
    // The first three digits, a point, then the rest: "012500" becomes "012.500".
    return digits.left(3) + QLatin1Char('.') + digits.mid(3);
}

// The replies of the three reads, 0x432 (4 registers), 0x6A0 (14) and the mode's own, and the value
// texts made from their characters.
struct Reads {
    // first holds read 1 at 0x432 (4 registers), second holds read 2 at 0x6A0 (14), and third
    // holds the mode's own read; third stays empty outside modes 7 and 8.
    QString first, second, third;
    // A setting byte of read 1 or read 2 by its device address.
    quint8 byte1(int address) const { return lowByte(first, (address - 0x432) / 2); }
    // Each register spans two addresses, so 0x6A6 is register (0x6A6 - 0x6A0) / 2 = 3 of the
    // reply.
    quint8 byte2(int address) const { return lowByte(second, (address - 0x6A0) / 2); }
    // The output mode byte, which addLines also uses to decide which conditional lines are shown.
    quint8 outputByte() const { return byte2(0x6A2); }

    MaybeText inputWidth() const {
        return byte1(0x434) == 0 ? QStringLiteral("20 ms") : QStringLiteral("1 ms");
    }
    MaybeText npnPnp() const { return npnPnpText(byte1(0x436)); }
    MaybeText keyProtect() const { return entry(kKeyProtect, byte1(0x438)); }
    MaybeText inputMode() const { return entry(kInputModes, byte2(0x6A0)); }
    MaybeText outputMode() const { return entry(kOutputModes, outputByte()); }
    MaybeText countingSpeed() const { return entry(kCountingSpeeds, byte2(0x6A4)); }
    MaybeText decimalPoint() const { return entry(kDecimalPoints, byte2(0x6A6)); }
    MaybeText prescale() const { return pointedChars(second, {31, 24}, {25, 26, 27}); }
    MaybeText outputTime1() const { return outputTime(charsAt(second, {54, 55, 48, 49, 50, 51})); }
    MaybeText outputTime2() const { return outputTime(charsAt(second, {62, 63, 56, 57, 58, 59})); }
    // Read 3 of mode 7: byte 0x6BC; of mode 8: bytes 0x6BE to 0x6C5.
    MaybeText dualInputMode() const { return entry(kDualInputModes, lowByte(third, 0)); }
    MaybeText tachoOutputMode() const { return entry(kTachoOutputModes, lowByte(third, 0)); }
    MaybeText tachoCountingSpeed() const { return entry(kTachoCountingSpeeds, byte2(0x6A4)); }
    MaybeText average() const { return entry(kAverages, lowByte(third, 1)); }
    MaybeText autoZeroTime() const { return pointedChars(third, {16, 17}, {18, 19}); }
    MaybeText startupTime() const { return pointedChars(third, {20, 21}, {22, 23}); }
};

// ---- The lines of the texts, in order ---------------------------------------------------------

// When a line is shown, by the output mode byte.
enum class When { Always, TimedOutput /* 2 to 8 */, UpToEight };

// One labelled line: the caption string id, the Reads accessor that gives its value, and when the
// line is shown.
struct LineRow {
    int caption;
    MaybeText (Reads::*value)() const;
    When when = When::Always;
};

constexpr std::array<LineRow, 5> kCommonLines{{
    {316, &Reads::inputWidth},
    {313, &Reads::decimalPoint},
    {315, &Reads::prescale},
    {317, &Reads::npnPnp},
    {325, &Reads::keyProtect},
}};
// Modes 3, 5 and 6.
constexpr std::array<LineRow, 4> kCounterLines{{
    {312, &Reads::inputMode},
    {309, &Reads::outputMode},
    {311, &Reads::outputTime1, When::TimedOutput},
    {314, &Reads::countingSpeed},
}};
// Mode 4, text A and text B.
constexpr std::array<LineRow, 4> kTwoStageLinesA{{
    {312, &Reads::inputMode},
    {309, &Reads::outputMode},
    {335, &Reads::outputTime1, When::UpToEight},
    {314, &Reads::countingSpeed},
}};
constexpr std::array<LineRow, 4> kTwoStageLinesB{{
    {312, &Reads::inputMode},
    {309, &Reads::outputMode},
    {336, &Reads::outputTime2, When::TimedOutput},
    {314, &Reads::countingSpeed},
}};
// Mode 7, with read 3 at 0x6BC.
constexpr std::array<LineRow, 4> kDualCounterLines{{
    {312, &Reads::dualInputMode},
    {309, &Reads::outputMode},
    {314, &Reads::countingSpeed},
    {311, &Reads::outputTime1, When::TimedOutput},
}};
// Mode 8, with read 3 at 0x6BE.
constexpr std::array<LineRow, 9> kTachometerLines{{
    {309, &Reads::tachoOutputMode},
    {314, &Reads::tachoCountingSpeed},
    {313, &Reads::decimalPoint},
    {315, &Reads::prescale},
    {318, &Reads::average},
    {333, &Reads::autoZeroTime},
    {319, &Reads::startupTime},
    {317, &Reads::npnPnp},
    {325, &Reads::keyProtect},
}};

// Appends the rows' lines; false at the first shown line whose setting has no text.
bool addLines(std::span<const LineRow> rows, const Reads& r, QString& to) {
    // The output byte of read 2 is tested for every table, including the tachometer's, whose rows
    // are all Always.
    const int mode = r.outputByte();
    for (const LineRow& row : rows) {
        // For example, an output byte of 1 hides TimedOutput lines but shows UpToEight ones, and 9
        // hides both.
        if ((row.when == When::TimedOutput && (mode < 2 || mode > 8)) ||
            (row.when == When::UpToEight && mode > 8))
            continue;
        const MaybeText value = (r.*row.value)();
        // Lines already appended stay in `to`; the callers then fail without writing the state's
        // texts.
        if (!value)
            return false;
        to += labelledLine(row.caption, *value);
    }
    return true;
}

// A setting the lists have no text for: the device is not one this program can show.
qint16 settingWithoutText() {
    // Unlike a failed read, which only returns, this path shows DataError and closes the port
    // itself.
    ShowErrorMessage(ResultCode::DataError);
    CloseCommPort();
    return kReportedFailure;
}

QString functionLine(int id) {
    return labelledLine(306, LoadResString(id));
}

} // namespace

qint16 StartMonitoring_R3() {
    MonitorState& s = monitorState();
    if (!s.MonitoringActive)
        return ResultCode::Ok;
    Reads r;
    if (readRegisters(0x432, 4, r.first) != ResultCode::Ok)
        return kReportedFailure;
    s.DeviceFunctionMode = r.byte1(0x432);
    if (readRegisters(0x6A0, 14, r.second) != ResultCode::Ok)
        return kReportedFailure;
    // Kept once its text exists, even when a later common line has none.
    if (r.decimalPoint())
        s.DevDecimalPoint_R3 = r.byte2(0x6A6);
    // The common lines are built once and appended after each mode's own lines; a setting without
    // text here fails the start before any mode branch.
    QString common;
    if (!addLines(kCommonLines, r, common))
        return settingWithoutText();

    const int mode = s.DeviceFunctionMode;
    StartTexts t;
    // The third argument of InitDisplay_R3 is the output byte, except in mode 8, where read 3's
    // average byte replaces it.
    qint16 setting = r.outputByte();
    if (mode == 3 || mode == 5 || mode == 6) {
        t.a = functionLine(226);
        if (!addLines(kCounterLines, r, t.a))
            return settingWithoutText();
        t.a += common;
    } else if (mode == 4) {
        t.a = functionLine(227);
        // Both texts start with the same function line; A shows the first output time and B the
        // second, each under its own condition.
        t.b = functionLine(227);
        if (!addLines(kTwoStageLinesA, r, t.a) || !addLines(kTwoStageLinesB, r, t.b))
            return settingWithoutText();
        t.a += common;
        t.b += common;
    } else if (mode == 7) {
        if (readRegisters(0x6BC, 1, r.third) != ResultCode::Ok)
            return kReportedFailure;
        t.a = functionLine(230);
        if (!addLines(kDualCounterLines, r, t.a))
            return settingWithoutText();
        t.a += common;
        t.b = t.a;
    } else if (mode == 8) {
        // Mode 8 reads four registers from 0x6BE, holding the output mode in byte 0, the average
        // in byte 1, and the auto-zero and startup times.
        if (readRegisters(0x6BE, 4, r.third) != ResultCode::Ok)
            return kReportedFailure;
        setting = lowByte(r.third, 1);
        t.a = functionLine(231);
        // The tachometer table has its own decimal point, prescale, NPN/PNP and key protect lines,
        // so common is not appended and the input width line is absent.
        if (!addLines(kTachometerLines, r, t.a))
            return settingWithoutText();
        t.b = t.a;
    } else {
        // Any other mode shows only the common lines and leaves text B as it was.
        t.a = common;
    }

    // Mode 3 clears text B; modes 5 and 6 give it a fixed function line with strings 228 and 229;
    // unlisted modes leave it untouched.
    switch (mode) {
    case 3:
        s.txtInformation_B.clear();
        break;
    case 4:
    case 7:
    case 8:
        s.txtInformation_B = typeLine() + t.b;
        break;
    case 5:
        s.txtInformation_B = typeLine() + LoadResString(306) + QStringLiteral(" : ") + LoadResString(228);
        break;
    case 6:
        s.txtInformation_B = typeLine() + LoadResString(306) + QStringLiteral(" : ") + LoadResString(229);
        break;
    default:
        break;
    }
    s.txtInformation_A = typeLine() + t.a;
    // The decimal point line passed with the common lines, so DevDecimalPoint_R3 holds this run's
    // byte.
    InitDisplay_R3(qint16(mode), s.DevDecimalPoint_R3, setting);
    commState().SuppressMessages = true;
    s.Timer1_monitor = true;
    return ResultCode::Ok;
}

} // namespace kelmora
