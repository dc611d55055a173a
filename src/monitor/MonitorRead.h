#pragma once
// Device reads of the monitor and the decodings of their reply characters. Positions are 1-based
// reply characters (":" is character 1); a position beyond the reply is never read.
#include <QString>
#include <array>
#include <optional>

namespace kelmora::monitor {

// One read of `count` registers at `address` from the current slave; its code also goes into
// LastErrorCode.
qint16 readRegisters(int address, int count, QString& reply);

// The two hexadecimal characters at `pos` as a byte.
std::optional<int> hexByte(const QString& reply, int pos);
// The low byte of register k of a reply (characters 10+4k and 11+4k), 0 when unreadable.
quint8 lowByte(const QString& reply, int k = 0);
// The characters from `pos` (`n` of them, fewer at the end of the reply) read as a decimal number
// up to the first character that is not a digit.
int decimalAt(const QString& reply, int pos, int n);
// The characters at the given positions, taken unchanged (a position beyond the reply adds nothing).
QString charsAt(const QString& reply, std::initializer_list<int> positions);
// The characters at `whole`, a point, the characters at `fraction`.
QString pointedChars(const QString& reply, std::initializer_list<int> whole,
                     std::initializer_list<int> fraction);

// Each cell takes the digit at its reply position; a character that is not a decimal digit (or is
// missing) leaves the cell as it was.
void decodeCells(std::array<quint8, 6>& cells, const QString& reply, const std::array<int, 6>& positions);

// Reply positions of the row decodings.
inline constexpr std::array<int, 6> kDisplayDigits{12, 13, 14, 15, 10, 11};
inline constexpr std::array<int, 6> kLowSixDigits{14, 15, 8, 9, 10, 11};

} // namespace kelmora::monitor
