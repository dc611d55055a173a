/*
 * Builds and writes register images. Each image holds a value byte and a write flag for every byte
 * address in its block. Compilers fill an image through assign and PackBcd after turning editor
 * text into fixed-width digit strings. WriteImageRange then sends the flagged even addresses as
 * single-register writes of two bytes each, so the reset flag decides whether untouched addresses
 * are sent at all.
 */
#include "transfer/RegisterImage.h"

#include "link/General_Function.h"
#include "link/Hex.h"
#include "model/DigitLabelGroup.h"

namespace kelmora {

RegisterImage::RegisterImage(int first, int last, quint8 resetValue, bool resetFlag)
    : first_(first), last_(last), resetValue_(resetValue), resetFlag_(resetFlag),
      bytes_(static_cast<std::size_t>(last - first + 1)), flags_(static_cast<std::size_t>(last - first + 1)) {
    reset();
}

void RegisterImage::reset() {
    std::fill(bytes_.begin(), bytes_.end(), resetValue_);
    std::fill(flags_.begin(), flags_.end(), resetFlag_);
}

void RegisterImage::assign(int address, quint8 value) {
    if (!contains(address))
        return;
    bytes_[index(address)] = value;
    // The flag is set even when the stored value is unchanged, so the word is written anyway.
    flags_[index(address)] = true;
}

void RegisterImage::assignWord(int address, quint8 value) {
    assign(address, value);
    // The high byte 0 goes to address + 1; at the block's last address that second store falls
    // outside the block and is ignored.
    assign(address + 1, 0);
}

namespace {

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The fraction field of the fixed-point layout: hundredths or thousandths, right-aligned.
std::optional<QString> fractionField(const QString& f, qint16 decimals) {
    // Only hundredths and thousandths have a layout; any other count yields nothing.
    if (decimals != 2 && decimals != 3)
        return std::nullopt;
    // The fraction is cut or padded to the decimals, then right-aligned in four characters. With 2
    // decimals, "5" becomes "50", then "0050"; with 3, "1234" becomes "123", then "0123".
    QString digits = f.left(decimals);
    while (digits.size() < decimals)
        digits += QLatin1Char('0');
    return QString(4 - decimals, QLatin1Char('0')) + digits;
}

} // namespace

// For example, "  007a" gives "7", "abc" gives "0", and "  000" gives "0".
QString NumericDigits(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    while (i < text.size() && text.at(i) == QLatin1Char('0'))
        ++i;
    QString digits;
    while (i < text.size() && isDigit(text.at(i)))
        digits += text.at(i++);
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

std::optional<QString> PaddedValue(const QString& text, int width) {
    const QString digits = NumericDigits(text);
    // "123" at width 4 gives "0123"; "12345" at width 4 gives nothing.
    if (digits.size() > width)
        return std::nullopt;
    return QString(width - digits.size(), QLatin1Char('0')) + digits;
}

QString FormatValueDigits(quint8 mode, const QString& text, qint16 decimals) {
    // In the plain layout, "123" becomes "00000123", and a value longer than eight digits gives an
    // empty string.
    if (mode != 1)
        return PaddedValue(text, 8).value_or(QString());
    const QString t = text.trimmed();
    const qsizetype p = t.indexOf(QLatin1Char('.'));
    // Without a point the fraction is zero: "12" becomes "0012" followed by "0000".
    if (p < 0) {
        const auto integer = PaddedValue(t, 4);
        return integer ? *integer + QStringLiteral("0000") : QString();
    }
    const auto integer = PaddedValue(t.left(p), 4);
    QString f = t.mid(p + 1);
    // A trailing point such as "12." reads as fraction "0". A worked case: mode 1, "12.5" with 2
    // decimals gives "0012" and "0050", so "00120050".
    if (f.isEmpty())
        f = QStringLiteral("0");
    const auto fraction = fractionField(f, decimals);
    return integer && fraction ? *integer + *fraction : QString();
}

QString SplitLayout(const QString& sixDigits) {
    if (sixDigits.size() != 6)
        return QString();
    // For example, "123456" becomes "12340056"; any other length gives an empty string.
    return sixDigits.left(4) + QStringLiteral("00") + sixDigits.mid(4);
}

QString NormaliseCounterValue(const QString& text, int decimals) {
    if (decimals < 0 || decimals > 3)
        return QString();
    // With no decimals, "42" becomes "000042".
    if (decimals == 0)
        return PaddedValue(text, 6).value_or(QString());
    const qsizetype p = text.indexOf(QLatin1Char('.'));
    // With 2 decimals, "12.3" gives the integer part "0012" and the fraction "30", so "001230".
    const auto integer = PaddedValue(p < 0 ? text : text.left(p), 6 - decimals);
    if (!integer)
        return QString();
    QString fraction = p < 0 ? QString() : text.mid(p + 1, decimals);
    while (fraction.size() < decimals)
        fraction += QLatin1Char('0');
    return *integer + fraction;
}

bool PackBcd(RegisterImage& image, int address, const QString& eightDigits) {
    if (eightDigits.size() != 8)
        return false;
    quint8 bytes[4];
    for (int k = 0; k < 4; ++k) {
        // The pair c7c8 goes to the lowest address, c1c2 to the highest.
        const qsizetype pos = 6 - 2 * k;
        // For "12345678", the first pass reads "78" into the byte for address and the last reads
        // "12" into the byte for address + 3.
        const int high = hexDigit(eightDigits.at(pos));
        const int low = hexDigit(eightDigits.at(pos + 1));
        if (high < 0 || low < 0)
            return false;
        bytes[k] = static_cast<quint8>(high * 16 + low);
    }
    // All four pairs are checked before any byte is stored, so a bad pair leaves the image
    // untouched.
    for (int k = 0; k < 4; ++k)
        image.assign(address + k, bytes[k]);
    return true;
}

std::optional<QString> CompileValueText(const DigitLabelGroup& group, int decimals) {
    QString text;
    for (int cell = 0; cell < 6; ++cell) {
        const QString caption = group.caption(cell);
        // Each caption must be exactly one character, and that character a decimal digit.
        if (caption.size() != 1 || !isDigit(caption.at(0)))
            return std::nullopt;
        text += caption;
    }
    // With 2 decimals, cells "123456" read as "1234.56".
    if (decimals >= 1 && decimals <= 3)
        text.insert(6 - decimals, QLatin1Char('.'));
    return text;
}

qint16 WriteRegister(int address, quint16 value) {
    auto& s = commState();
    // The slave is DeviceID and the protocol comes from commState().
    qint32 slave = s.DeviceID;
    const qint16 result = WriteSingleRegister(slave, address, value, s.Protocol);
    s.LastErrorCode = result;
    return result;
}

qint16 WriteImageRange(const RegisterImage& image, int first, int last) {
    // Stepping by two from first reaches word starts only when first is even. Only the flag of the
    // even address is checked, and byte a + 1 is the high byte: bytes 0x05 at 0x432 and 0x00 at
    // 0x433 write 0x0005.
    for (int a = first; a <= last; a += 2) {
        if (!image.flag(a))
            continue;
        const qint16 result = WriteRegister(a, static_cast<quint16>(image.byte(a + 1) << 8 | image.byte(a)));
        if (result != ResultCode::Ok)
            return result;
    }
    return ResultCode::Ok;
}

} // namespace kelmora
