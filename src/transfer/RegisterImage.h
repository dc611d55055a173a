#pragma once
// Register images (one value byte and one write flag per device byte address of a block), the
// value encodings that fill them, and the one rule by which a download writes an image.
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace kelmora {

class DigitLabelGroup;

class RegisterImage {
public:
    // A block of device byte addresses first..last (inclusive) with its reset state.
    RegisterImage(int first, int last, quint8 resetValue, bool resetFlag);

    int first() const { return first_; }
    int last() const { return last_; }
    bool contains(int address) const { return address >= first_ && address <= last_; }

    // Every byte back to the reset value, every flag to the reset flag.
    void reset();
    // Stores a byte and flags it. An address outside the block is ignored.
    void assign(int address, quint8 value);
    // Stores a settings byte and a 0 after it, both flagged.
    void assignWord(int address, quint8 value);

    quint8 byte(int address) const { return contains(address) ? bytes_[index(address)] : 0; }
    bool flag(int address) const { return contains(address) && flags_[index(address)]; }

private:
    std::size_t index(int address) const { return static_cast<std::size_t>(address - first_); }
    int first_;
    int last_;
    quint8 resetValue_;
    bool resetFlag_;
    std::vector<quint8> bytes_;
    std::vector<bool> flags_;
};

// The numeric value of a text as digits: leading blanks and zeros ignored, reading stops at the
// first character that is not a digit, an empty reading is "0".
QString NumericDigits(const QString& text);
// The numeric value of a text padded to `width` digits with leading zeros; nothing when it needs
// more digits than that.
std::optional<QString> PaddedValue(const QString& text, int width);

// Eight digits: the fixed-point layout when `mode` is 1 (integer part as four digits, then the
// fraction in hundredths (decimals 2) or thousandths (decimals 3), right-aligned); the plain layout
// (the value as eight digits) for any other mode. Empty when the integer part does not fit.
QString FormatValueDigits(quint8 mode, const QString& text, qint16 decimals);

// Six digits D1..D6 as D1 D2 D3 D4 0 0 D5 D6.
QString SplitLayout(const QString& sixDigits);

// The six digits of a counter or tachometer set value with `decimals` (0..3) digits behind the
// point: the integer part in 6 - decimals digits, the fraction cut or padded to `decimals`. Empty
// when the integer part does not fit or decimals is outside 0..3.
QString NormaliseCounterValue(const QString& text, int decimals);

// Stores eight characters c1..c8 as packed BCD at address..address+3 (the pair c7c8 at the lowest
// address) and flags the four bytes. False, nothing stored, when the text is not eight characters
// or a pair is not a two-digit hexadecimal number.
bool PackBcd(RegisterImage& image, int address, const QString& eightDigits);

// The text a compile reads from a digit group: cells 0 to 5 in cell order, with "." before the last
// `decimals` (1..3) of them; 0 adds no point. Nothing when a cell is not one decimal digit, so a
// caption that cannot be sent ends the compile instead of being read as some other number.
std::optional<QString> CompileValueText(const DigitLabelGroup& group, int decimals);

// Writes the flagged words of image over first..last (first even): for every even address a in
// ascending order whose flag is set, one function-06 write of byte[a+1] * 256 + byte[a]. Every code
// goes to LastErrorCode; returns Ok, or the first failed write's code (nothing is written after it).
qint16 WriteImageRange(const RegisterImage& image, int first, int last);

// One function-06 write at `address` with its code kept in LastErrorCode.
qint16 WriteRegister(int address, quint16 value);

} // namespace kelmora
