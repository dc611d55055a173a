#pragma once
// Devices in the counter and tachometer layout (R3, and R4 in modes 3 to 8).
#include <QtGlobal>

namespace kelmora {

void InitDisplay_R3(qint16 mode, qint16 decimalPoint, qint16 setting);

qint16 RefreshDisplay_R3(qint32 slave);
qint16 ReadSetValue_R3(qint32 slave, quint8 stage);
qint16 ReadPresentValue_R3(qint32 slave, quint8 flag);
qint16 ReadSecondPresentValue_R3(qint32 slave);
qint16 ReadStatusLamps_R3(qint32 slave, quint8 flag);

} // namespace kelmora
