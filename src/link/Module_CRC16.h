#pragma once
#include <QByteArrayView>
#include <array>

namespace kelmora {

// CRC-16 of the RTU framing: the two lookup tables and the running register bytes.
struct Crc16State {
    std::array<quint16, 256> CRCHi{};
    std::array<quint16, 256> CRCLo{};
    quint16 CRCRegHi = 0xFF;
    quint16 CRCRegLo = 0xFF;
};

Crc16State& crc16State();
void resetCrc16State();

// Fills CRCHi and CRCLo with the published table values.
void InitCRC16Tables();
// The CRC byte sent first times 256 plus the byte sent second (the CRC register with its bytes swapped).
qint32 ComputeCRC16(QByteArrayView bytes);

} // namespace kelmora
