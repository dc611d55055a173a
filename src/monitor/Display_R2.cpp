/*
 * Fills the two work display records of an R2 device for three function modes: a timer (with a
 * second display when the output mode is 9), a twin timer and a two-stage timer. The Init
 * functions set separators and unit pictograms from a time-range code through kRangeLayouts. Each
 * per-tick reader first reads status register 0x4D2 into g_status, then reads the digit rows, KP
 * and lamps, and decides whether the unit pictogram blinks. RefreshDisplay_R2 dispatches on the
 * function mode, stores the result in LastErrorCode, draws when monitoring is active and logs the
 * upper row.
 */
#include "monitor/Display_R2.h"

#include "link/General_Function.h"
#include "monitor/Display_All.h"
#include "monitor/MonitorRead.h"
#include "monitor/MonitorState.h"

namespace kelmora {

using namespace monitor;

namespace {

// The separator codes of a range (colon-or-point cells 0 and 1, point cells 0 and 1) used for
// either row, and the unit pictogram code that becomes TimerMode.
struct RangeLayout {
    quint8 dpcol0, dpcol1, dp0, dp1;
    qint16 unit;
};

constexpr std::array<RangeLayout, 10> kRangeLayouts{{
    {0, 1, 0, 0, 4}, // hundredths of a second
    {0, 0, 0, 1, 4}, // tenths of a second
    {0, 0, 0, 0, 4}, // seconds
    {0, 2, 0, 0, 6}, // minutes and seconds
    {0, 0, 0, 1, 3}, // tenths of a minute
    {0, 0, 0, 0, 3}, // minutes
    {0, 2, 0, 0, 5}, // hours and minutes
    {0, 0, 0, 1, 2}, // tenths of an hour
    {0, 0, 0, 0, 2}, // hours
    {0, 0, 1, 0, 4}, // thousandths of a second
}};

// Clears all separators and fills both rows with the blank cell, for a display the mode does not
// use.
void blankDisplay(DisplayState& d) {
    d.DPColA = d.DPColB = d.DPA = d.DPB = {0, 0};
    d.CharA.fill(kBlankCell);
    d.CharB.fill(kBlankCell);
}

// Status bits kept from register 0x4D2 for the blinking unit.
struct StatusBits {
    bool bit0 = false, bit2 = false, bit4 = false;
};

// Shared between ticks: readStatus overwrites it at the start of each reader, and blinkRule and
// the output-mode-1 branch read it afterwards, so a reader must call readStatus before either.
StatusBits g_status;

qint16 readStatus() {
    QString reply;
    if (const qint16 r = readRegisters(0x4D2, 1, reply))
        return r;
    const quint8 b = lowByte(reply);
    g_status = {(b & 1) != 0, (b & 4) != 0, (b & 16) != 0};
    return ResultCode::Ok;
}

// The unit blinks while a minute or hour range counts.
quint8 blinkUnit(bool blinking, qint16 unit) {
    MonitorState& s = monitorState();
    if (!blinking)
        return quint8(unit);
    // The phase flips on every blinking call, so ticks alternate between 0 and the unit, e.g. unit
    // 3 gives 0, 3, 0, 3. The phase lives in MonitorState and is not reset when blinking stops, so
    // the next blink resumes from the same phase.
    s.UnitBlinkPhase = !s.UnitBlinkPhase;
    return s.UnitBlinkPhase ? 0 : quint8(unit);
}

// Range codes 4 to 8, tenths of a minute through hours.
bool minuteOrHourRange(int code) {
    return code >= 4 && code <= 8;
}

// Blinks only when status bit 0 is set and bits 2 and 4 are both clear.
quint8 blinkRule(int code, qint16 unit) {
    return blinkUnit(minuteOrHourRange(code) && g_status.bit0 && !g_status.bit2 && !g_status.bit4, unit);
}

qint16 readLowSix(int address, std::array<quint8, 6>& cells) {
    QString reply;
    if (const qint16 r = readRegisters(address, 2, reply))
        return r;
    decodeCells(cells, reply, kLowSixDigits);
    return ResultCode::Ok;
}

// KP and the lamps RST1, RST2, OUT1, OUT2 of display 1.
qint16 readKpAndLamps(DisplayState& d) {
    QString reply;
    if (const qint16 r = readRegisters(0x43C, 1, reply))
        return r;
    // The same reply is reused for all four reads, so each value is taken out before the next read
    // overwrites it.
    d.KP = lowByte(reply) & 1;
    if (const qint16 r = readRegisters(0x50A, 1, reply))
        return r;
    const quint8 outputs = lowByte(reply);
    if (const qint16 r = readRegisters(0x429, 1, reply))
        return r;
    const bool rst1 = lowByte(reply) & 8;
    if (const qint16 r = readRegisters(0x424, 1, reply))
        return r;
    const bool rst2 = lowByte(reply) & 1;
    const auto lamp = [](bool lit) { return QLatin1Char(lit ? '1' : '0'); };
    // Seven characters: RST1, 0, RST2, 0, OUT1 (outputs bit 3), 0, OUT2 (outputs bit 4). Example:
    // RST1 lit, RST2 dark and outputs 0x18 give "1000101".
    d.Week = QString(lamp(rst1)) + QLatin1Char('0') + lamp(rst2) + QLatin1Char('0') + lamp(outputs & 8) +
             QLatin1Char('0') + lamp(outputs & 16);
    return ResultCode::Ok;
}

} // namespace

bool ApplyRangeLayout(int code, DisplayState& d, bool upper, bool lower, qint16& unit) {
    // A code outside 0 to 9 changes neither the record nor unit. Callers ignore the result, so the
    // earlier unit pictogram then stays.
    if (code < 0 || code >= int(kRangeLayouts.size()))
        return false;
    const RangeLayout& l = kRangeLayouts[size_t(code)];
    // Upper and lower choose which rows take the layout. Example: code 3 sets colon-or-point cells
    // {0, 2}, points {0, 0} and unit 6.
    if (upper) {
        d.DPColA = {l.dpcol0, l.dpcol1};
        d.DPA = {l.dp0, l.dp1};
    }
    if (lower) {
        d.DPColB = {l.dpcol0, l.dpcol1};
        d.DPB = {l.dp0, l.dp1};
    }
    unit = l.unit;
    return true;
}

void InitTimerDisplay_R2(quint8 rangeCode, quint8 outputMode) {
    MonitorState& s = monitorState();
    DisplayState& d1 = s.WorkDisplay1;
    DisplayState& d2 = s.WorkDisplay2;
    d1.AU = 0;
    d1.RangeMode = 2;
    d1.TB = QStringLiteral("0");
    d1.CharSpB = QStringLiteral("99");
    d1.CountDir = 0;
    d1.OnOff = 2;
    d2.CountDir = 0;
    d2.OnOff = 2;
    // Output mode 9 uses both displays. Display 2 takes the full layout and UnitPictogram2.
    // Display 1 takes only the upper-row layout, with its lower separators cleared, and shares the
    // same unit.
    if (outputMode == 9) {
        d1.Group = 1;
        d2.Group = 2;
        d2.RangeMode = 2;
        ApplyRangeLayout(rangeCode, d2, true, true, s.UnitPictogram2);
        qint16 unused = 0;
        ApplyRangeLayout(rangeCode, d1, true, false, unused);
        d2.TimerMode = quint8(s.UnitPictogram2);
        d1.DPColB = d1.DPB = {0, 0};
        d1.TimerMode = d2.TimerMode;
        d2.AU = 0;
        d2.TB = QStringLiteral("0");
        d2.CharSpB = QStringLiteral("99");
        return;
    }
    // Any other output mode shows display 1 alone; display 2 is blanked with group 0.
    ApplyRangeLayout(rangeCode, d1, true, true, s.UnitPictogram1);
    d1.TimerMode = quint8(s.UnitPictogram1);
    d1.Group = 0;
    d2.Group = 0;
    d2.RangeMode = 0;
    d2.CountDir = 0;
    d2.TimerMode = 0;
    blankDisplay(d2);
    d2.AU = 0;
    d2.TB = QStringLiteral("0");
    d2.CharSpB = QStringLiteral("99");
}

void InitTwinTimerDisplay_R2() {
    MonitorState& s = monitorState();
    // Display 1's group, separators and unit are not set here; ReadTwinTimerValues_R2 sets them
    // each tick from the phase and group it reads.
    DisplayState& d1 = s.WorkDisplay1;
    DisplayState& d2 = s.WorkDisplay2;
    d1.AU = 0;
    d1.RangeMode = 2;
    d1.TB = QStringLiteral("0");
    d1.CharSpB = QStringLiteral("99");
    d1.CountDir = 0;
    d1.OnOff = 2;
    d2.OnOff = 2;
    d2.AU = 0;
    d2.Group = 0;
    d2.RangeMode = 0;
    d2.TB = QStringLiteral("0");
    d2.CharSpB = QStringLiteral("99");
    d2.CountDir = 0;
    d2.TimerMode = 0;
    d2.Week = QStringLiteral("0000000");
    blankDisplay(d2);
}

void InitTwoStageTimerDisplay_R2(quint8 rangeCode) {
    MonitorState& s = monitorState();
    DisplayState& d1 = s.WorkDisplay1;
    DisplayState& d2 = s.WorkDisplay2;
    d1.AU = 0;
    d1.TB = QStringLiteral("0");
    d1.CharSpB = QStringLiteral("99");
    d1.CountDir = 0;
    d1.OnOff = 2;
    d2.OnOff = 2;
    // Setting method 0 gives groups 0 and 1 with range mode 0 on display 2. Any other method gives
    // groups 1 and 2, both with range mode 2.
    if (s.DevSettingMethod_R2 == 0) {
        d1.Group = 0;
        d1.RangeMode = 2;
        d2.Group = 1;
        d2.RangeMode = 0;
    } else {
        d1.Group = 1;
        d1.RangeMode = 2;
        d2.Group = 2;
        d2.RangeMode = 2;
    }
    ApplyRangeLayout(rangeCode, d1, true, true, s.UnitPictogram1);
    d1.TimerMode = quint8(s.UnitPictogram1);
    // Display 2 copies display 1's separators, unit and direction, so both show the same range.
    d2.DPColA = d1.DPColA;
    d2.DPColB = d1.DPColB;
    d2.DPA = d1.DPA;
    d2.DPB = d1.DPB;
    d2.TimerMode = d1.TimerMode;
    d2.CountDir = d1.CountDir;
    d2.AU = 0;
    d2.TB = QStringLiteral("0");
    d2.CharSpB = QStringLiteral("99");
}

qint16 ReadTimerValues_R2(qint32) {
    MonitorState& s = monitorState();
    DisplayState& d1 = s.WorkDisplay1;
    DisplayState& d2 = s.WorkDisplay2;
    // Status is read first because blinkRule and the output-mode-1 branch use the g_status it
    // stores.
    if (const qint16 r = readStatus())
        return r;
    QString reply;
    if (s.DevOutputMode == 9) {
        if (const qint16 r = readRegisters(0x44E, 1, reply))
            return r;
        // Cells 0 to 2 of the lower row are blanked first. The copy that decodeCells fills starts
        // from that blanked row and is written back whole.
        d1.CharB[0] = d1.CharB[1] = d1.CharB[2] = kBlankCell;
        std::array<quint8, 6> ratio = d1.CharB;
        decodeCells(ratio, reply, {0, 0, 0, 9, 10, 11});
        d1.CharB = ratio;
        if (const qint16 r = readLowSix(0x44A, d2.CharB))
            return r;
        if (const qint16 r = readLowSix(0x502, d1.CharA))
            return r;
        // Both displays share the upper row from 0x502.
        d2.CharA = d1.CharA;
        // The blink result is computed once and copied, so both displays blink together and the
        // phase flips once per tick.
        d2.TimerMode = blinkRule(s.DevTimeRangeCode, s.UnitPictogram2);
        d1.TimerMode = d2.TimerMode;
    } else {
        if (const qint16 r = readLowSix(0x44A, d1.CharB))
            return r;
        if (const qint16 r = readLowSix(0x502, d1.CharA))
            return r;
        if (s.DevOutputMode == 1) {
            if (const qint16 r = readRegisters(0x4F0, 1, reply))
                return r;
            // The hex bytes at offsets 8 and 10 form a signed 16-bit value, and a byte that does
            // not parse makes it 0. Example: 0x00 and 0x05 give 5, which allows blinking; a high
            // byte of 0x80 or more gives a negative value, which does not.
            const auto hi = hexByte(reply, 8);
            const auto lo = hexByte(reply, 10);
            const qint16 v = hi && lo ? qint16(quint16(*hi << 8 | *lo)) : qint16{0};
            // Output mode 1 blinks when that value is above 0 and status bit 2 is clear, ignoring
            // bits 0 and 4.
            d1.TimerMode =
                blinkUnit(v > 0 && !g_status.bit2 && minuteOrHourRange(s.DevTimeRangeCode), s.UnitPictogram1);
        } else {
            d1.TimerMode = blinkRule(s.DevTimeRangeCode, s.UnitPictogram1);
        }
    }
    if (const qint16 r = readKpAndLamps(d1))
        return r;
    // Only output mode 9 shows display 2's lamps and KP; otherwise they are dark and 0.
    if (s.DevOutputMode == 9) {
        d2.Week = d1.Week;
        d2.KP = d1.KP;
    } else {
        d2.Week = QStringLiteral("0000000");
        d2.KP = 0;
    }
    return ResultCode::Ok;
}

qint16 ReadTwinTimerValues_R2(qint32) {
    MonitorState& s = monitorState();
    DisplayState& d1 = s.WorkDisplay1;
    if (const qint16 r = readStatus())
        return r;
    if (const qint16 r = readLowSix(0x502, d1.CharA))
        return r;
    if (const qint16 r = readLowSix(0x506, d1.CharB))
        return r;
    QString reply;
    if (const qint16 r = readRegisters(0x680, 1, reply))
        return r;
    // Two decimal digits at offset 10 give the phase: 0 picks the off range for the upper row, 1
    // the on range, and anything else code 0.
    const int phase = decimalAt(reply, 10, 2);
    const int upperCode = phase == 0 ? s.DevOffTimeRange_R2 : phase == 1 ? s.DevOnTimeRange_R2 : 0;
    if (const qint16 r = readRegisters(0x800, 1, reply))
        return r;
    const int g = decimalAt(reply, 10, 2);
    int lowerCode = 0;
    // Group 0 or 1 sets display 1's group and its lower-row range; any other value keeps the group
    // and uses range code 0 for the lower row.
    if (g == 0) {
        d1.Group = 1;
        lowerCode = s.DevOffTimeRange_R2;
    } else if (g == 1) {
        d1.Group = 2;
        lowerCode = s.DevOnTimeRange_R2;
    }
    ApplyRangeLayout(upperCode, d1, true, false, s.UnitPictogram1);
    qint16 unused = 0;
    ApplyRangeLayout(lowerCode, d1, false, true, unused);
    // Set before the lamp read, so display 1 keeps its unblinked unit if that read fails.
    d1.TimerMode = quint8(s.UnitPictogram1);
    if (const qint16 r = readKpAndLamps(d1))
        return r;
    s.WorkDisplay2.KP = 0;
    // The blink range follows the phase: phase 0 uses the off range and any other phase the on
    // range. This differs from the upper layout, which uses code 0 for phases above 1.
    d1.TimerMode = blinkRule(phase != 0 ? s.DevOnTimeRange_R2 : s.DevOffTimeRange_R2, s.UnitPictogram1);
    return ResultCode::Ok;
}

qint16 ReadTwoStageTimerValues_R2(qint32) {
    MonitorState& s = monitorState();
    DisplayState& d1 = s.WorkDisplay1;
    DisplayState& d2 = s.WorkDisplay2;
    if (const qint16 r = readStatus())
        return r;
    // Display 1's lower row comes from 0x486 and display 2's from 0x48A; both share the upper row
    // from 0x502.
    if (const qint16 r = readLowSix(0x486, d1.CharB))
        return r;
    if (const qint16 r = readLowSix(0x48A, d2.CharB))
        return r;
    if (const qint16 r = readLowSix(0x502, d1.CharA))
        return r;
    d2.CharA = d1.CharA;
    if (const qint16 r = readKpAndLamps(d1))
        return r;
    d2.KP = d1.KP;
    d2.Week = d1.Week;
    // Both displays take the same blink result, so the phase flips once per tick.
    d1.TimerMode = blinkRule(s.DevTimeRangeCode, s.UnitPictogram1);
    d2.TimerMode = d1.TimerMode;
    return ResultCode::Ok;
}

qint16 RefreshDisplay_R2(qint32 slave) {
    MonitorState& s = monitorState();
    qint16 r = ResultCode::Ok;
    switch (s.DeviceFunctionMode) {
    case 0:
        r = ReadTimerValues_R2(slave);
        break;
    case 1:
        r = ReadTwinTimerValues_R2(slave);
        break;
    case 2:
        r = ReadTwoStageTimerValues_R2(slave);
        break;
    default:
        break;
    }
    // Stored on success as well, so a good tick clears an earlier error code. A function mode
    // other than 0 to 2 reads nothing and counts as Ok.
    commState().LastErrorCode = r;
    if (r != ResultCode::Ok)
        return r;
    QString ignored;
    readRegisters(0x4D2, 1, ignored); // read once more; a failure here does not fail the tick
    if (s.MonitoringActive)
        CopyAndDrawDisplays();
    s.LogTexts[0] = UpperRowText(s.WorkDisplay1);
    // For R2 only display 1's upper row is logged.
    s.LogTexts[1].clear();
    return ResultCode::Ok;
}

} // namespace kelmora
