#pragma once
#include <QtGlobal>

namespace kelmora {

// The one-byte value every device of the family holds in the low bytes of registers 0x400 and 0x402.
inline constexpr quint8 kFamilyCheckValue = 0x5A;

// The device type word: machine type in the high byte, 0x0A in the low byte.
constexpr quint16 deviceTypeWord(int machineType) {
    return static_cast<quint16>((machineType & 0xFF) << 8 | 0x0A);
}

} // namespace kelmora
