#pragma once
// The 256-byte settings image (a settings file starts with one image; an upload fills one of the
// same layout) and the state of the editor's settings file, shared by the editors, the file
// operations and the transfer jobs.

#include <QString>
#include <QtGlobal>
#include <array>

namespace kelmora {

inline constexpr int kImageSize = 256;
using SettingsFileImage = std::array<quint8, kImageSize>;

inline constexpr quint16 kImageVersion = 0x100; // "0100" in bytes 0 to 3

struct SettingsFileState {
    SettingsFileImage FileImage{};   // what the builders fill and the file operations move
    SettingsFileImage UploadImage{}; // what the upload job fills
    bool FileHasName = false;        // the editor's settings belong to CurrentFile
    bool SaveCancelled = false;      // the last Save As / log dialog was cancelled
    quint16 DeviceTypeId = 0;        // machine type of the editor's settings, as a type word
    // The file last opened or successfully saved. Kept apart from the dialog's file name, so a
    // Save never writes to a name the user declined or the name check refused.
    QString CurrentFile;
};

SettingsFileState& settingsFiles();
void resetSettingsFiles();

} // namespace kelmora
