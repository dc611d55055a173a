/*
 * Converts between values and the one-byte ASCII characters of the settings image: single digits
 * are written as the first character of their decimal or upper-case hex text and read back with
 * fallbacks, and text is copied byte for byte within bounds.
 */
#include "files/ImageEncoding.h"

#include "link/Hex.h"

#include <algorithm>

namespace kelmora {

quint8 EncodeDecimalDigit(int value) {
    // Only the first character is kept, so 12 encodes as '1' and -3 as '-'.
    return static_cast<quint8>(QString::number(value).at(0).toLatin1());
}

quint8 EncodeHexDigit(int value) {
    // Likewise 26 gives "1A" and so '1'.
    return static_cast<quint8>(QString::number(value, 16).toUpper().at(0).toLatin1());
}

int DecodeDecimalDigit(quint8 c) {
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

int DecodeHexDigit(quint8 c) {
    // A negative result for a non-hex byte is clamped to 0.
    return std::max(0, hexDigit(QChar::fromLatin1(static_cast<char>(c))));
}

int DecodeSelectorDigit(quint8 c) {
    return c >= '0' && c <= '2' ? c - '0' : -1;
}

int DecodeFlagDigit(quint8 c) {
    const int v = DecodeDecimalDigit(c);
    // A non-digit byte decodes to 0 first and so passes as a valid 0 flag.
    return v <= 1 ? v : -1;
}

void StartImage(SettingsFileImage& image, quint16 deviceTypeId) {
    // Bytes not written later stay '0', so unset digit fields read back as 0.
    image.fill('0');
    // Four upper-case hex digits each, so a device type of 0x0104 gives "0104" in bytes 4 to 7,
    // whose first two characters typeRowOf reads as the machine code.
    const QString header = QStringLiteral("%1%2")
                               .arg(kImageVersion, 4, 16, QLatin1Char('0'))
                               .arg(deviceTypeId, 4, 16, QLatin1Char('0'))
                               .toUpper();
    WriteImageText(image, 0, header);
}

bool WriteImageText(SettingsFileImage& image, int offset, const QString& text) {
    // Bounds and characters are checked before anything is written, so a failing call leaves the
    // image untouched.
    if (offset < 0 || offset + text.size() > kImageSize)
        return false;
    for (QChar c : text) {
        if (c.unicode() == 0 || c.unicode() > 0x7F)
            return false;
    }
    for (int i = 0; i < text.size(); ++i)
        image[offset + i] = static_cast<quint8>(text.at(i).unicode());
    return true;
}

QString ReadImageText(const SettingsFileImage& image, int offset, int count) {
    if (offset < 0 || count < 0 || offset + count > kImageSize)
        return {};
    // Bytes above 0x7F come back as Latin-1 characters rather than being refused as on writing.
    return QString::fromLatin1(reinterpret_cast<const char*>(image.data()) + offset, count);
}

} // namespace kelmora
