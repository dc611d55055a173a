#pragma once
// Device access for the transfer jobs: reads of registers, with the reply checked before any byte of
// it is used, and the command that makes the device take written settings over.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace kelmora {

// Reads `count` registers at `address` from the current slave with the current protocol and keeps
// the code in LastErrorCode. The transaction layer has checked the reply (frame, LRC, length, byte
// count) before it is returned.
qint16 ReadDeviceRegisters(int address, int count, QString& reply);

// The byte spelled by the two hexadecimal characters at 1-based position `pos` of a reply.
std::optional<int> ReplyHexByte(const QString& reply, int pos);

// A single device byte at `address` (odd addresses too): one register read, its low byte.
// Nothing when the read failed (the code is in LastErrorCode).
std::optional<quint8> ReadDeviceByte(int address);

// The decimal value of a text as the program reads numbers: leading blanks ignored, digits up to
// the first other character, 0 when there are none.
int DecimalValue(const QString& text);

// The end of every download: the device stores what was written during a 4 s pause, takes it over
// on the 0xDD command and needs 2 s more. A command that cannot be sent (the line went away during
// the pause) leaves the device on its old settings: the download fails with DownloadFailed, shown at once.
bool TakeOverWrittenSettings();

} // namespace kelmora
