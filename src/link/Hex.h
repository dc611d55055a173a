#pragma once
// Hexadecimal digits as the Modbus ASCII framing writes and reads them.
#include <QString>
#include <optional>

namespace kelmora {

// Two upper-case hexadecimal digits of the low byte.
inline QString hex2(int byte) {
    return QStringLiteral("%1").arg(byte & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

// Four upper-case hexadecimal digits, high byte first.
inline QString hex4(int word) {
    return hex2(word >> 8) + hex2(word);
}

// The value of one hexadecimal digit (either case), or -1.
inline int hexDigit(QChar c) {
    const char ch = c.toLatin1();
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

// The byte spelt by the two characters at 0-based `pos`, or nothing (out of range, not hexadecimal).
inline std::optional<int> hexPair(const QString& s, qsizetype pos) {
    if (pos < 0 || pos + 1 >= s.size())
        return std::nullopt;
    const int hi = hexDigit(s.at(pos));
    const int lo = hexDigit(s.at(pos + 1));
    if (hi < 0 || lo < 0)
        return std::nullopt;
    return hi * 16 + lo;
}

} // namespace kelmora
