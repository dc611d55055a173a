#pragma once
// R1 devices: the fixed fields of the displays for a function mode, and the live values per tick.
#include <QtGlobal>

namespace kelmora {

void InitTimerDisplay_R1(qint16 timerCode);
void InitCounterDisplay_R1(qint16 kind, qint16 inputMode, qint16 decimalPoint);
void InitTwoStageTimerDisplay_R1();
void InitCounterPairDisplay_R1();
void InitTachometerDisplay_R1();

// One tick: Ok, or the code of the first read that failed.
qint16 RefreshDisplay_R1(qint32 slave);
qint16 ReadTimerValues_R1(qint32 slave);
qint16 ReadCounterValues_R1(qint32 slave, quint8 kind, quint8 decimalPoint);
qint16 ReadTwoStageTimerValues_R1(qint32 slave);
qint16 ReadCounterPairValues_R1(qint32 slave);
qint16 ReadTachometerValues_R1(qint32 slave);

} // namespace kelmora
