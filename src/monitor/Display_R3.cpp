/*
 * Fills the two work display records for the counter and tachometer modes 3 to 8. InitDisplay_R3
 * sets each mode's fixed fields, such as group, range mode and decimal points. Each tick,
 * RefreshDisplay_R3 runs readMode's sequence for the mode, which reads set values, present values
 * and status lamps into WorkDisplay1 and WorkDisplay2 through readRegisters. The step function
 * writes each routine's result to LastErrorCode, and the sequence stops at its first failure.
 * After a successful sequence the row texts for the log are rebuilt, and the displays are copied
 * and drawn while MonitoringActive is set.
 */
#include "monitor/Display_R3.h"

#include "link/General_Function.h"
#include "monitor/Display_All.h"
#include "monitor/MonitorRead.h"
#include "monitor/MonitorState.h"

namespace kelmora {

using namespace monitor;

namespace {

// The point of a row by the decimal point position.
void setPoint(DisplayState& d, int p, bool upper, bool lower) {
    // Position 1 lights the second point cell, 2 the second colon cell and 3 the first point cell;
    // any other value, 0 included, leaves the row unlit.
    const auto apply = [p](std::array<quint8, 2>& dpcol, std::array<quint8, 2>& dp) {
        if (p == 1)
            dp[1] = 1;
        else if (p == 2)
            dpcol[1] = 1;
        else if (p == 3)
            dp[0] = 1;
    };
    if (upper)
        apply(d.DPColA, d.DPA);
    if (lower)
        apply(d.DPColB, d.DPB);
}

// Needed before setPoint, which only ever sets cells to 1 and never clears them.
void clearPoints(DisplayState& d) {
    d.DPColA = d.DPColB = d.DPA = d.DPB = {0, 0};
}

// A signed value: digits at `positions`, and cell 0 a minus sign when the sign characters read as a
// number other than 0. Cells 2 to 5 first, then cell 0, then cell 1.
void decodeSigned(std::array<quint8, 6>& cells, const QString& digits, const std::array<int, 6>& positions,
                  const QString& signReply, int signPos) {
    // Cells 0 and 1 get position 0 here, so decodeCells skips them. Reading 4 sign characters from
    // signPos decides whether cell 0 becomes kMinusCell or takes its digit.
    decodeCells(cells, digits, {0, 0, positions[2], positions[3], positions[4], positions[5]});
    if (decimalAt(signReply, signPos, 4) != 0)
        cells[0] = kMinusCell;
    else
        decodeCells(cells, digits, {positions[0], 0, 0, 0, 0, 0});
    decodeCells(cells, digits, {0, positions[1], 0, 0, 0, 0});
}

// A register takes 4 reply characters from character 8. The first value thus takes cells 0 and 1
// from register 1 (characters 14 and 15) and cells 2 to 5 from register 0 (characters 8 to 11).
// The second value is the same layout 12 characters later, in registers 3 and 4.
constexpr std::array<int, 6> kFirstValue{14, 15, 8, 9, 10, 11};
constexpr std::array<int, 6> kSecondValue{26, 27, 20, 21, 22, 23};

} // namespace

// Display 2's Group and RangeMode are set only in modes 3 to 8; any other mode leaves their
// earlier values in place.
void InitDisplay_R3(qint16 mode, qint16 p, qint16 setting) {
    MonitorState& s = monitorState();
    DisplayState& d1 = s.WorkDisplay1;
    DisplayState& d2 = s.WorkDisplay2;
    d1.AU = 0;
    d1.OnOff = 2;
    d1.Group = 0;
    d1.CountDir = 0;
    d1.RangeMode = 2;
    d1.TimerMode = 0;
    d1.TB = QStringLiteral("0");
    d1.CharSpB = QStringLiteral("99");
    clearPoints(d1);
    setPoint(d1, p, true, true);
    if (mode == 4 || (mode == 8 && setting < 2))
        d1.Group = 1;
    d2.AU = 0;
    d2.TB = QStringLiteral("0");
    d2.CountDir = 0;
    d2.OnOff = 2;
    d2.CharSpB = QStringLiteral("99");
    d2.TimerMode = 0;
    clearPoints(d2);
    switch (mode) {
    case 3:
        d2.Group = 0;
        d2.RangeMode = 0;
        // Mode 3 blanks both rows of display 2. Its tick sequence never writes them, so they stay
        // blank.
        d2.CharA.fill(kBlankCell);
        d2.CharB.fill(kBlankCell);
        break;
    case 4:
    case 8:
        d2.Group = 2;
        d2.RangeMode = 2;
        setPoint(d2, p, true, true);
        break;
    case 5:
        // In mode 5 only display 2's upper row gets a point. The lower row is blanked again on
        // every tick.
        d2.TB = QStringLiteral("1");
        d2.Group = 0;
        d2.RangeMode = 0;
        setPoint(d2, p, true, false);
        break;
    case 6:
        d2.CharSpB = QStringLiteral("B");
        d2.Group = 0;
        d2.RangeMode = 0;
        break;
    case 7:
        d2.Group = 4;
        d2.RangeMode = 0;
        setPoint(d2, p, true, true);
        break;
    default:
        break;
    }
}

// Stage 1 fills display 1's lower row from 0x6AC, with its sign at 0x6C6. Any other stage fills
// display 2's lower row from 0x6B0 and 0x6C8. The sign is taken from the first register of its own
// reply (position 8). The cells change only once both reads succeed.
qint16 ReadSetValue_R3(qint32, quint8 stage) {
    MonitorState& s = monitorState();
    const bool first = stage == 1;
    QString digits, sign;
    if (readRegisters(first ? 0x6AC : 0x6B0, 2, digits) != ResultCode::Ok)
        return kReportedFailure;
    if (readRegisters(first ? 0x6C6 : 0x6C8, 1, sign) != ResultCode::Ok)
        return kReportedFailure;
    decodeSigned(first ? s.WorkDisplay1.CharB : s.WorkDisplay2.CharB, digits, kFirstValue, sign, 8);
    return ResultCode::Ok;
}

// A single 6-register read holds both values; the signs are in register 2 (position 16) and
// register 5 (position 28). Flag 0 leaves display 2 alone, flag 1 copies display 1's upper row
// into it, and flag 2 decodes the second value into it.
qint16 ReadPresentValue_R3(qint32, quint8 flag) {
    MonitorState& s = monitorState();
    QString reply;
    if (readRegisters(0x924, 6, reply) != ResultCode::Ok)
        return kReportedFailure;
    decodeSigned(s.WorkDisplay1.CharA, reply, kFirstValue, reply, 16);
    if (flag == 1)
        s.WorkDisplay2.CharA = s.WorkDisplay1.CharA;
    else if (flag == 2)
        decodeSigned(s.WorkDisplay2.CharA, reply, kSecondValue, reply, 28);
    return ResultCode::Ok;
}

qint16 ReadSecondPresentValue_R3(qint32) {
    MonitorState& s = monitorState();
    QString reply;
    if (readRegisters(0x930, 6, reply) != ResultCode::Ok)
        return kReportedFailure;
    decodeSigned(s.WorkDisplay2.CharA, reply, kFirstValue, reply, 16);
    decodeSigned(s.WorkDisplay2.CharB, reply, kSecondValue, reply, 28);
    return ResultCode::Ok;
}

// The lamp string has 7 characters; the even positions are always '0'. For example, resets=1 and
// outputs=8 give "0010100". Flag 0 gives display 2 KP 0 and all lamps off. If a later read fails,
// KP has already been written.
qint16 ReadStatusLamps_R3(qint32, quint8 flag) {
    MonitorState& s = monitorState();
    QString reply;
    if (readRegisters(0x43C, 1, reply) != ResultCode::Ok)
        return kReportedFailure;
    s.WorkDisplay1.KP = lowByte(reply) & 1;
    s.WorkDisplay2.KP = flag != 0 ? s.WorkDisplay1.KP : 0;
    if (readRegisters(0x50A, 1, reply) != ResultCode::Ok)
        return kReportedFailure;
    const quint8 outputs = lowByte(reply);
    if (readRegisters(0x50C, 1, reply) != ResultCode::Ok)
        return kReportedFailure;
    const quint8 resets = lowByte(reply);
    const auto lamp = [](bool lit) { return QLatin1Char(lit ? '1' : '0'); };
    // The reset lamps are lit while their input bit is clear.
    s.WorkDisplay1.Week = QString(lamp(!(resets & 1))) + QLatin1Char('0') + lamp(!(resets & 2)) +
                          QLatin1Char('0') + lamp(outputs & 8) + QLatin1Char('0') + lamp(outputs & 16);
    s.WorkDisplay2.Week = flag != 0 ? s.WorkDisplay1.Week : QStringLiteral("0000000");
    return ResultCode::Ok;
}

namespace {

// One step of a mode's sequence; its result goes into LastErrorCode.
bool step(qint16 result) {
    // Also written on Ok. After a failure it holds kReportedFailure, while the read's own code
    // stays in TickReadFailure.
    commState().LastErrorCode = result;
    return result == ResultCode::Ok;
}

// Every mode first reads stage 1's set value. The || chains stop at the first step that fails.
qint16 readMode(qint32 slave, int mode) {
    MonitorState& s = monitorState();
    if (!step(ReadSetValue_R3(slave, 1)))
        return kReportedFailure;
    switch (mode) {
    case 3:
        if (!step(ReadPresentValue_R3(slave, 0)) || !step(ReadStatusLamps_R3(slave, 0)))
            return kReportedFailure;
        break;
    case 4:
    case 8:
        if (!step(ReadPresentValue_R3(slave, 1)) || !step(ReadStatusLamps_R3(slave, 1)) ||
            !step(ReadSetValue_R3(slave, 2)))
            return kReportedFailure;
        break;
    case 5:
        if (!step(ReadPresentValue_R3(slave, 2)) || !step(ReadStatusLamps_R3(slave, 1)))
            return kReportedFailure;
        // Nothing reads display 2's lower row in mode 5, so it is blanked here.
        s.WorkDisplay2.CharB.fill(kBlankCell);
        break;
    case 6:
        if (!step(ReadPresentValue_R3(slave, 2)) || !step(ReadStatusLamps_R3(slave, 1)) ||
            !step(ReadSetValue_R3(slave, 2)))
            return kReportedFailure;
        break;
    case 7:
        if (!step(ReadPresentValue_R3(slave, 0)) || !step(ReadStatusLamps_R3(slave, 1)) ||
            !step(ReadSecondPresentValue_R3(slave)))
            return kReportedFailure;
        break;
    default:
        break;
    }
    return ResultCode::Ok;
}

} // namespace

qint16 RefreshDisplay_R3(qint32 slave) {
    MonitorState& s = monitorState();
    const int mode = s.DeviceFunctionMode;
    // Outside modes 3 to 8 nothing is read and the tick counts as successful.
    if (mode < 3 || mode > 8)
        return ResultCode::Ok;
    if (!step(readMode(slave, mode)))
        return kReportedFailure;
    // LogLine appends the second text only when it is non-empty, so clearing it leaves a one-text
    // log line.
    if (mode == 5 || mode == 6)
        s.LogTexts[1] = UpperRowText(s.WorkDisplay2);
    else
        s.LogTexts[1].clear();
    QString ignored;
    // A failure here still writes LastErrorCode and TickReadFailure through readRegisters.
    readRegisters(0x4D2, 1, ignored); // read once more; a failure here does not fail the tick
    if (s.MonitoringActive)
        CopyAndDrawDisplays();
    // An early failure return skips this, so the log keeps the previous tick's text.
    s.LogTexts[0] = UpperRowText(s.WorkDisplay1);
    return ResultCode::Ok;
}

} // namespace kelmora
