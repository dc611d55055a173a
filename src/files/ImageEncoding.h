#pragma once
// The settings image's character encodings: one digit a byte, and text one character a byte. The
// layouts' builders and loaders write and read the image through these, and so do the header checks.
#include "model/SettingsImage.h"

#include <QString>
#include <QtGlobal>

namespace kelmora {

// The first character of the value's decimal text ("0".."9" for 0..9).
quint8 EncodeDecimalDigit(int value);
// The first character of the value's upper-case hexadecimal text ("0".."9", "A".."F" for 0..15).
quint8 EncodeHexDigit(int value);
// "0".."9" give 0..9, anything else 0.
int DecodeDecimalDigit(quint8 c);
// "0".."9", "A".."F", "a".."f" give 0..15, anything else 0.
int DecodeHexDigit(quint8 c);
// "0", "1", "2" give 0, 1, 2; anything else -1 (out of range).
int DecodeSelectorDigit(quint8 c);
// Decoded as a decimal digit; 0 and 1 are accepted, "2".."9" give -1 (out of range).
int DecodeFlagDigit(quint8 c);

// Fills the image with "0" and writes the version and the device type word into bytes 0 to 7.
void StartImage(SettingsFileImage& image, quint16 deviceTypeId);
// Writes `text` one character per byte from `offset`; false when a character is not one byte of
// ASCII or the text would run past the image's end (nothing is written then).
bool WriteImageText(SettingsFileImage& image, int offset, const QString& text);
// `count` bytes from `offset` as text (Latin-1); empty when the range leaves the image.
QString ReadImageText(const SettingsFileImage& image, int offset, int count);

} // namespace kelmora
