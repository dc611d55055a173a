#pragma once
// The settings-file operations below the layouts: write and read a file, Save As, the log-file
// dialog and the file-name check. The layouts' builders save through these; Open, which calls their
// loaders, lies above them (files/OpenSettingsFile).
#include "model/MainWindowState.h"
#include "model/SettingsImage.h"

#include <QFileDevice>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace kelmora {

// ---- File input and output --------------------------------------------------------------------

// Puts the 256 bytes of `image` at file positions 0 to 255 of the file at `path`, making the file
// when it is missing; what an existing file holds after them stays as it was. A new file written
// and renamed over the old one first, so a failure leaves the old file whole. Where the new file
// cannot be made or renamed (a read-only, immutable or sticky shared folder) and the disk has room,
// and where what follows the image cannot be read to go into a new file, the existing file is
// written in place: never emptied, never made shorter, nothing past byte 255 touched, so a failure
// may leave only the image's bytes part new. Ok, or SaveFailed on any failure. On success:
// FileHasName, CurrentFile, and the active child window's caption becomes the path's file name.
quint16 SaveFileToPath(const QString& path, const SettingsFileImage& image);
// Fills FileImage from the first 256 bytes of the file at `path`; the positions a shorter file does
// not reach hold 255. Ok; FileMissing when no normal file of that name exists; OpenFailed when it
// cannot be read (then FileImage is left as it was).
quint16 ReadFileFromPath(const QString& path);

// Where the new file of a save failed, as the toolkit reports it on every platform.
enum class NewFileStep {
    Open,   // making it
    Write,  // writing and flushing it
    Commit, // putting it in the old one's place
};
// True when a save writes the existing file in place after its new file failed: the new file could
// not be made (OpenError) or put in place (RenameError), and the disk has room for an image
// (`bytesAvailable`, -1 when unknown). A write that fails is a full disk, never a refusal.
bool WritesInPlaceInstead(NewFileStep failedAt, QFileDevice::FileError error, qint64 bytesAvailable);

// The file name of a path, as the platform splits paths.
QString FileTitle(const QString& path);

// The caption setter of the editor a save or an open names: the active window when it is an editor,
// otherwise the loaded editor behind it (the program exits from the monitor window and the hidden
// editor saves). Empty when there is no editor to take it.
std::function<void(const QString&)> FileCaptionOfActiveEditor();

// The settings files' filter in the Open and Save As dialogs.
QString SettingsFileFilter();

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
