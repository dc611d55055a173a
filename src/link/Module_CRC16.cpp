/*
 * Computes the CRC-16 used by the RTU framing from two 256-entry lookup tables, keeping the table
 * and the running register in one shared state. InitCRC16Tables must run before ComputeCRC16,
 * because the tables start all zero.
 */
#include "link/Module_CRC16.h"

namespace kelmora {

Crc16State& crc16State() {
    static Crc16State s;
    return s;
}

void resetCrc16State() {
    crc16State() = Crc16State{};
}

void InitCRC16Tables() {
    auto& s = crc16State();
    for (int i = 0; i < 256; ++i) {
        // Entry i of the table-driven CRC for the reflected polynomial 0xA001.
        quint16 crc = static_cast<quint16>(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<quint16>((crc >> 1) ^ 0xA001) : static_cast<quint16>(crc >> 1);
        // Worked example: i = 1 gives 0xC0C1 after the eight shifts, so CRCHi[1] = 0xC1 (low byte)
        // and CRCLo[1] = 0xC0 (high byte).
        s.CRCHi[i] = crc & 0xFF;
        s.CRCLo[i] = crc >> 8;
    }
}

qint32 ComputeCRC16(QByteArrayView bytes) {
    auto& s = crc16State();
    s.CRCRegHi = 0xFF;
    s.CRCRegLo = 0xFF;
    // RegHi holds the low byte of the CRC register, which is the byte sent first. An empty input
    // returns 0xFFFF.
    for (const char c : bytes) {
        const int i = (static_cast<quint8>(c) ^ s.CRCRegHi) & 0xFF;
        s.CRCRegHi = s.CRCHi[i] ^ s.CRCRegLo;
        s.CRCRegLo = s.CRCLo[i];
    }
    return s.CRCRegHi * 256 + s.CRCRegLo;
}

} // namespace kelmora
