/*
 * Fills the two work display records of an R1 device. The Init functions set the fixed fields of a
 * function mode, and the Read functions fetch each tick's digits, the KP and OnOff bits and the
 * lamps from device registers. RefreshDisplay_R1 picks the readers from the function mode and
 * kinds held in the monitor state, records a failing code in LastErrorCode, draws while monitoring
 * is active and stores the upper rows as log text. Each reader returns at its first failed read,
 * leaving the fields read before it updated and the rest as they were.
 */
#include "monitor/Display_R1.h"

#include "link/General_Function.h"
#include "monitor/Display_All.h"
#include "monitor/MonitorRead.h"
#include "monitor/MonitorState.h"

namespace kelmora {

using namespace monitor;

namespace {

// Fields every R1 mode shares; Group, TimerMode, CountDir and the separators are left to the
// caller.
void setCommonFields(DisplayState& d) {
    d.AU = 0;
    d.RangeMode = 2;
    d.TB = QStringLiteral("0");
    d.CharSpB = QStringLiteral("99");
}

// Zero in every separator cell, so only the cells a mode sets afterwards show a point or colon.
void clearSeparators(DisplayState& d) {
    d.DPColA = {0, 0};
    d.DPColB = {0, 0};
    d.DPA = {0, 0};
    d.DPB = {0, 0};
}

// Input modes 0, 1, 2 and 6 count up (CountDir 1 and the up registers); any other mode counts
// down.
bool countsUp(int inputMode) {
    return inputMode == 0 || inputMode == 1 || inputMode == 2 || inputMode == 6;
}

// The timer's present-value and set-value registers by time range code; codes 0 and 1 use the
// display-digit decoding, the others the low-six-digit decoding.
struct TimerRegisters {
    int present;
    int set;
};
constexpr std::array<TimerRegisters, 8> kTimerRegisters{{
    {0x4A0, 0x45C},
    {0x4A4, 0x460},
    {0x4AA, 0x466},
    {0x4B0, 0x46C},
    {0x4B8, 0x474},
    {0x4C0, 0x47C},
    {0x4CA, 0x486},
    {0x4D4, 0x490},
}};

// The counter window: the nine digits of the present-value block, six of them from position p on.
constexpr std::array<int, 9> kCounterSequence{16, 17, 18, 19, 14, 15, 9, 10, 11};

// Reads two registers and spreads their digits over the six cells by the given positions; cells is
// untouched when the read fails.
qint16 readRow(int address, std::array<quint8, 6>& cells, const std::array<int, 6>& positions) {
    QString reply;
    if (const qint16 r = readRegisters(address, 2, reply))
        return r;
    decodeCells(cells, reply, positions);
    return ResultCode::Ok;
}

// Sets target to 1 when the masked bit of the reply's low byte is set, else 0, e.g. low byte 0x03
// with bit 1 gives 1.
qint16 readStatusBit(int address, quint8 bit, quint8& target) {
    QString reply;
    if (const qint16 r = readRegisters(address, 1, reply))
        return r;
    target = (lowByte(reply) & bit) ? 1 : 0;
    return ResultCode::Ok;
}

// The lamp text from register 0x5DA: OUT1 by bit 4, OUT2 by bit 5, all else dark.
qint16 readLamps(QString& week) {
    QString reply;
    if (const qint16 r = readRegisters(0x5DA, 1, reply))
        return r;
    const quint8 b = lowByte(reply);
    // Example: b = 0x30 gives "0000101" and b = 0x10 gives "0000100"; bits other than 4 and 5 are
    // ignored.
    week = QStringLiteral("0000") + QLatin1Char((b & 0x10) ? '1' : '0') + QLatin1Char('0') +
           QLatin1Char((b & 0x20) ? '1' : '0');
    return ResultCode::Ok;
}

} // namespace

void InitTimerDisplay_R1(qint16 timerCode) {
    DisplayState& d = monitorState().WorkDisplay1;
    setCommonFields(d);
    d.Group = 1;
    // Codes 0 to 3 use TimerMode 4, codes 4 and 5 use 3, and codes 6 and 7 use 2. Codes 0 and 1
    // also light separator cell 1 of both rows. Any other code keeps the earlier TimerMode and
    // separators.
    switch (timerCode) {
    case 0:
    case 1:
        d.TimerMode = 4;
        clearSeparators(d);
        d.DPColA[1] = 1;
        d.DPColB[1] = 1;
        break;
    case 2:
    case 3:
        d.TimerMode = 4;
        clearSeparators(d);
        break;
    case 4:
    case 5:
        d.TimerMode = 3;
        clearSeparators(d);
        break;
    case 6:
    case 7:
        d.TimerMode = 2;
        clearSeparators(d);
        break;
    default:
        break;
    }
    // Even codes count up (1) and odd codes count down (2), e.g. code 5 gives 2; this holds for
    // codes outside 0 to 7 as well.
    d.CountDir = timerCode % 2 == 0 ? 1 : 2;
}

void InitCounterDisplay_R1(qint16 kind, qint16 inputMode, qint16 decimalPoint) {
    DisplayState& d = monitorState().WorkDisplay2;
    setCommonFields(d);
    d.Group = 2;
    d.TimerMode = 0;
    // A decimal point outside 0 to 4 leaves the separators as they were; 0 clears them all, and 1
    // to 4 each light one cell on both rows.
    if (decimalPoint >= 0 && decimalPoint <= 4) {
        clearSeparators(d);
        switch (decimalPoint) {
        case 1:
            d.DPA[1] = d.DPB[1] = 1;
            break;
        case 2:
            d.DPColA[1] = d.DPColB[1] = 1;
            break;
        case 3:
            d.DPA[0] = d.DPB[0] = 1;
            break;
        case 4:
            d.DPColA[0] = d.DPColB[0] = 1;
            break;
        default:
            break;
        }
    }
    // Kind 1 gets CountDir 0 whatever the input mode; any other kind follows countsUp, e.g. input
    // mode 3 gives 2.
    d.CountDir = kind == 1 ? 0 : countsUp(inputMode) ? 1 : 2;
}

void InitTwoStageTimerDisplay_R1() {
    MonitorState& s = monitorState();
    // Both displays get the same fields apart from Group: 1 for display 1, 2 for display 2.
    for (auto [d, group] : {std::pair{&s.WorkDisplay1, 1}, std::pair{&s.WorkDisplay2, 2}}) {
        setCommonFields(*d);
        d->Group = quint8(group);
        clearSeparators(*d);
        d->CountDir = 1;
        d->TimerMode = 4;
    }
}

void InitCounterPairDisplay_R1() {
    MonitorState& s = monitorState();
    setCommonFields(s.WorkDisplay1);
    s.WorkDisplay1.Group = 1;
    clearSeparators(s.WorkDisplay1);
    // Display 2 is set first because display 1 then copies its counting direction.
    InitCounterDisplay_R1(0, s.DevCounterInputMode, s.DevCounterDecimalPoint);
    s.WorkDisplay1.CountDir = s.WorkDisplay2.CountDir;
    s.WorkDisplay1.TimerMode = 0;
    s.WorkDisplay2.TimerMode = 0;
}

void InitTachometerDisplay_R1() {
    MonitorState& s = monitorState();
    setCommonFields(s.WorkDisplay1);
    s.WorkDisplay1.Group = 1;
    clearSeparators(s.WorkDisplay1);
    s.WorkDisplay1.CountDir = 0;
    // Kind 1 gives display 2 CountDir 0 and, with decimal point 0, no separators.
    InitCounterDisplay_R1(1, 0, 0);
    s.WorkDisplay1.TimerMode = 0;
    s.WorkDisplay2.TimerMode = 0;
}

qint16 ReadTimerValues_R1(qint32) {
    MonitorState& s = monitorState();
    DisplayState& d = s.WorkDisplay1;
    // A code outside the table names no register: the digits stay as they are.
    if (s.DevTimeRangeCode < kTimerRegisters.size()) {
        const TimerRegisters& regs = kTimerRegisters[s.DevTimeRangeCode];
        // Range codes 0 and 1 decode with the display-digit positions and codes 2 to 7 with the
        // low-six-digit positions; both rows use the same positions.
        const auto& positions = s.DevTimeRangeCode <= 1 ? kDisplayDigits : kLowSixDigits;
        // The present value goes to the upper row and the set value to the lower row.
        if (const qint16 r = readRow(regs.present, d.CharA, positions))
            return r;
        if (const qint16 r = readRow(regs.set, d.CharB, positions))
            return r;
    }
    if (const qint16 r = readStatusBit(0x4FE, 1, d.KP))
        return r;
    if (const qint16 r = readStatusBit(0x4E0, 1, d.OnOff))
        return r;
    if (const qint16 r = readLamps(d.Week))
        return r;
    // Display 2 shows the same lamps as display 1.
    s.WorkDisplay2.Week = d.Week;
    return ResultCode::Ok;
}

qint16 ReadCounterValues_R1(qint32, quint8 kind, quint8 decimalPoint) {
    MonitorState& s = monitorState();
    DisplayState& d = s.WorkDisplay2;
    const bool counter = kind == 0;
    const bool up = countsUp(s.DevCounterInputMode);
    QString reply;
    // Three registers: 0x61A for a tachometer (any kind other than 0), otherwise 0x5E0 when
    // counting up or 0x5E6 when counting down.
    if (const qint16 r = readRegisters(!counter ? 0x61A : up ? 0x5E0 : 0x5E6, 3, reply))
        return r;
    // The window starts at decimalPoint in kCounterSequence; above 3 it would run past the nine
    // digits, so the upper row keeps its cells. Example: decimal point 2 reads positions {18, 19,
    // 14, 15, 9, 10}.
    if (decimalPoint <= 3) {
        std::array<int, 6> positions{};
        for (size_t i = 0; i < 6; ++i)
            positions[i] = kCounterSequence[decimalPoint + i];
        decodeCells(d.CharA, reply, positions);
    }
    // The lower row comes from 0x556 for a tachometer or an up-counter, and from 0x55A for a
    // down-counter.
    if (const qint16 r = readRow(!counter || up ? 0x556 : 0x55A, d.CharB, kDisplayDigits))
        return r;
    // KP is copied from display 1, so display 1 must be read first in the same tick; OnOff is
    // always shown as 1 here.
    d.KP = s.WorkDisplay1.KP;
    d.OnOff = 1;
    return ResultCode::Ok;
}

qint16 ReadTwoStageTimerValues_R1(qint32) {
    MonitorState& s = monitorState();
    DisplayState& d1 = s.WorkDisplay1;
    DisplayState& d2 = s.WorkDisplay2;
    if (const qint16 r = readRow(0x648, d1.CharA, kDisplayDigits))
        return r;
    // Both displays share the upper row; each has its own lower row, 0x632 for display 1 and 0x636
    // for display 2.
    d2.CharA = d1.CharA;
    if (const qint16 r = readRow(0x632, d1.CharB, kDisplayDigits))
        return r;
    if (const qint16 r = readStatusBit(0x4FE, 1, d1.KP))
        return r;
    d2.KP = d1.KP;
    if (const qint16 r = readStatusBit(0x4E0, 1, d1.OnOff))
        return r;
    d2.OnOff = d1.OnOff;
    if (const qint16 r = readLamps(d1.Week))
        return r;
    d2.Week = d1.Week;
    // The lower row of display 2 is the last read, and its result is the function's result.
    return readRow(0x636, d2.CharB, kDisplayDigits);
}

namespace {

// The counter pair and the tachometer mode: display 1 from its own registers, display 2 through the
// channel-B reader.
qint16 readPairDisplay1(int present, int set) {
    MonitorState& s = monitorState();
    DisplayState& d1 = s.WorkDisplay1;
    if (const qint16 r = readRow(present, d1.CharA, kDisplayDigits))
        return r;
    if (const qint16 r = readRow(set, d1.CharB, kDisplayDigits))
        return r;
    if (const qint16 r = readStatusBit(0x4FE, 1, d1.KP))
        return r;
    s.WorkDisplay2.KP = d1.KP;
    // OnOff is fixed at 1 for these modes, not read.
    d1.OnOff = 1;
    if (const qint16 r = readLamps(d1.Week))
        return r;
    s.WorkDisplay2.Week = d1.Week;
    return ResultCode::Ok;
}

} // namespace

qint16 ReadCounterPairValues_R1(qint32 slave) {
    // Display 1 goes first because the channel-B reader copies its KP to display 2.
    if (const qint16 r = readPairDisplay1(0x680, 0x672))
        return r;
    // Kind 0, with the device's counter decimal point choosing the window.
    return ReadCounterValues_R1(slave, 0, monitorState().DevCounterDecimalPoint);
}

qint16 ReadTachometerValues_R1(qint32 slave) {
    if (const qint16 r = readPairDisplay1(0x61C, 0x690))
        return r;
    // Kind 1 with decimal point 0, which reads positions {16, 17, 18, 19, 14, 15}.
    return ReadCounterValues_R1(slave, 1, 0);
}

qint16 RefreshDisplay_R1(qint32 slave) {
    MonitorState& s = monitorState();
    // Only failures are stored in LastErrorCode; a successful tick leaves the last stored code in
    // place.
    const auto fail = [](qint16 r) {
        commState().LastErrorCode = r;
        return r;
    };
    if (s.DeviceFunctionMode == 0) {
        if (const qint16 r = ReadTimerValues_R1(slave))
            return fail(r);
        // Channel B kind 0 is a counter read with the counter decimal point; any other kind is a
        // tachometer read with the tacho decimal point.
        const bool counter = s.DevChannelBKind == 0;
        if (const qint16 r = ReadCounterValues_R1(
                slave, counter ? 0 : 1, counter ? s.DevCounterDecimalPoint : s.DevTachoDecimalPoint))
            return fail(r);
        // In mode 0 the second log text is display 2's upper row.
        s.LogTexts[1] = UpperRowText(s.WorkDisplay2);
    } else if (s.DeviceFunctionMode == 1) {
        // Dual kind 0 is the two-stage timer, 1 the counter pair and any other value the
        // tachometer; only the counter pair logs display 2.
        const qint16 r = s.DevDualKind == 0   ? ReadTwoStageTimerValues_R1(slave)
                         : s.DevDualKind == 1 ? ReadCounterPairValues_R1(slave)
                                              : ReadTachometerValues_R1(slave);
        if (r != ResultCode::Ok)
            return fail(r);
        s.LogTexts[1] = s.DevDualKind == 1 ? UpperRowText(s.WorkDisplay2) : QString();
    }
    // A function mode other than 0 and 1 reads nothing but still reaches here, drawing and logging
    // the records as they stand.
    if (s.MonitoringActive)
        CopyAndDrawDisplays();
    s.LogTexts[0] = UpperRowText(s.WorkDisplay1);
    return ResultCode::Ok;
}

} // namespace kelmora
