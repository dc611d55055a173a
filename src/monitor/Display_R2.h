#pragma once
// Devices in the timer layout (R2, and R4 in modes 0 to 2): the fixed display fields of each mode,
// the range layout, and the live values per tick.
#include <QtGlobal>

namespace kelmora {

struct DisplayState;

// The separators of a row and the unit pictogram of a time range code; false for a code outside
// the table (nothing changes then).
bool ApplyRangeLayout(int code, DisplayState& d, bool upper, bool lower, qint16& unit);

void InitTimerDisplay_R2(quint8 rangeCode, quint8 outputMode);
void InitTwinTimerDisplay_R2();
void InitTwoStageTimerDisplay_R2(quint8 rangeCode);

qint16 RefreshDisplay_R2(qint32 slave);
qint16 ReadTimerValues_R2(qint32 slave);
qint16 ReadTwinTimerValues_R2(qint32 slave);
qint16 ReadTwoStageTimerValues_R2(qint32 slave);

} // namespace kelmora
