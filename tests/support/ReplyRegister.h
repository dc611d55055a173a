#pragma once
#include "link/Hex.h"

#include <QString>

namespace kelmora::test {

// Register k of a good read reply (characters 8+4k to 11+4k); 0 past its end.
inline quint16 ReplyRegister(const QString& reply, int k) {
    const qsizetype pos = 7 + 4 * static_cast<qsizetype>(k);
    const auto hi = hexPair(reply, pos);
    const auto lo = hexPair(reply, pos + 2);
    return hi && lo ? static_cast<quint16>(*hi * 256 + *lo) : 0;
}

} // namespace kelmora::test
