#pragma once
// The 256-byte settings image (a settings file starts with one image; an upload fills one of the
// same layout), its character encodings, and the settings-file operations: read, write, Open,
// Save As, the log-file dialog and the file-name check.
#include "model/MainWindowState.h"
#include "model/SettingsImage.h"

#include <QString>
#include <QtGlobal>

namespace kelmora {

// ---- Encodings -------------------------------------------------------------------------------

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

// ---- File input and output --------------------------------------------------------------------

// Puts the 256 bytes of `image` at the start of the file at `path`; what an existing file holds
// after its first 256 bytes stays behind them. Atomic where the folder takes a new file: a failure
// leaves an existing file as it was. Where the folder refuses a new file for permission, an existing
// file is written in place, and a failure may leave it cut short (never removed). Ok, or SaveFailed
// on any failure (an existing file longer than 256 bytes that cannot be read too). On success:
// FileHasName, CurrentFile, and the active child window's caption becomes the path's file name.
quint16 SaveFileToPath(const QString& path, const SettingsFileImage& image);
// Fills FileImage from the first 256 bytes of the file at `path`; the positions a shorter file does
// not reach hold 255. Ok; FileMissing when no normal file of that name exists; OpenFailed when it
// cannot be read (then FileImage is left as it was).
quint16 ReadFileFromPath(const QString& path);

// The file name of a path, as the platform splits paths.
QString FileTitle(const QString& path);

// ---- Open ---------------------------------------------------------------------------------------

// The main window's Open: dialog (unless OpeningFromCommandLine, when DialogFileName already
// names the command-line file), read, header checks, loader, captions, toolbar. Expects no
// editor to be open.
void OpenSettingsFile(MainWindowState& mdi);

// ---- Save As, the log dialog, the name check ---------------------------------------------------

// "Sample" and "Log": under the program folder, or under the user's data folder when the program
// folder is read-only.
QString SampleFolder();
QString LogFolder();

// Save As dialog, name check, replace question, write. Ok (written, or cancelled: SaveCancelled),
// SaveFailed or BadFileName. The chosen path becomes the main window's dialog file name.
quint16 SaveFileAs(const SettingsFileImage& image);
// The log-file dialog: Ok (a name was chosen into `dialogFileName`, or cancelled: SaveCancelled),
// SaveFailed or BadFileName. Writes no file.
quint16 ChooseLogFile(QString& dialogFileName);

bool IsValidFileName(const QString& name);

} // namespace kelmora
