#include "files/SaveFile_All.h"

#include "link/General_Function.h"
#include "model/ResultCode.h"
#include "platform/ExistingFile.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <functional>
#include <optional>

namespace kelmora {

namespace {

const QString kLogFilter = QStringLiteral("log file(*.txt)|*.txt");
const QString kRefusedNameCharacters = QStringLiteral("\\/:*?<>|;{}[]~!@#%^()=+");

constexpr int kStrReplaceQuestion = 295;

// The active child window's caption setter; empty when there is no editor to take it.
std::function<void(const QString&)> captionOf(ChildWindow* child) {
    if (auto* target = dynamic_cast<FileCaptionTarget*>(child))
        return [target](const QString& caption) { target->setFileCaption(caption); };
    return {};
}

} // namespace

std::function<void(const QString&)> FileCaptionOfActiveEditor() {
    MainWindowState& mdi = mainWindow();
    if (auto caption = captionOf(mdi.activeChild()))
        return caption;
    for (ChildWindow* child : mdi.children()) {
        if (auto caption = captionOf(child))
            return caption;
    }
    return {};
}

QString SettingsFileFilter() {
    return QStringLiteral("kmf(*.kmf)|*.kmf");
}

// ---- File input and output ---------------------------------------------------------------------

QString FileTitle(const QString& path) {
    return QFileInfo(path).fileName();
}

bool WritesInPlaceInstead(NewFileStep failedAt, QFileDevice::FileError error, qint64 bytesAvailable) {
    // Only the toolkit's own report counts: its Windows engine says why through GetLastError and
    // leaves errno alone. A folder that refuses a new file by its mode, a flag or a share fails the
    // open; a sticky shared folder takes the new file and refuses the rename over another user's.
    // A disk too full to make the new file fails the open too: the room for an image tells it apart.
    const bool refused = (failedAt == NewFileStep::Open && error == QFileDevice::OpenError) ||
                         (failedAt == NewFileStep::Commit && error == QFileDevice::RenameError);
    return refused && bytesAvailable >= kImageSize;
}

namespace {

// What an existing file holds after its image, for the new file that replaces it; empty for a new
// file and one no longer than an image. Nothing when those bytes cannot be read (a file the user may
// write but not read): only a write in place, which leaves them where they are, keeps them then.
std::optional<QByteArray> bytesAfterImage(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || info.size() <= kImageSize)
        return QByteArray();
    QFile old(path);
    if (!old.open(QIODevice::ReadOnly) || !old.seek(kImageSize))
        return std::nullopt;
    QByteArray rest = old.readAll();
    if (old.error() != QFileDevice::NoError)
        return std::nullopt;
    return rest;
}

// The image and what followed it, every step checked: the bytes wait in the device's buffer until a
// flush, and a full disk shows only there.
bool writeImageAndRest(QFileDevice& file, const SettingsFileImage& image, const QByteArray& rest) {
    return file.write(reinterpret_cast<const char*>(image.data()), kImageSize) == kImageSize &&
           file.write(rest) == rest.size() && file.flush() && file.error() == QFileDevice::NoError;
}

struct NewFileResult {
    bool written = false;
    NewFileStep failedAt = NewFileStep::Open;
    QFileDevice::FileError error = QFileDevice::NoError;
};

// A new file, renamed over the old one: a failed write leaves the old file whole. The save file is
// never let write in place: its destructor removes what it wrote to, which is then its own new file
// and never the user's; a failed rename removes the new file too.
NewFileResult writeNewFile(const QString& path, const SettingsFileImage& image, const QByteArray& rest) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, NewFileStep::Open, file.error()};
    if (!writeImageAndRest(file, image, rest)) {
        const QFileDevice::FileError error = file.error();
        // commit() does not look at a failed flush and would put the short file in the old one's place.
        file.cancelWriting();
        return {false, NewFileStep::Write, error};
    }
    if (!file.commit())
        return {false, NewFileStep::Commit, file.error()};
    return {true};
}

// The image over the first 256 bytes of the existing file itself. The file is never emptied, and
// nothing past its image is touched: a failed write leaves it no shorter, with only the image's bytes
// part new, which beats refusing every save of a file the user may write. Nothing here makes or
// removes a file.
bool writeInPlace(const QString& path, const SettingsFileImage& image) {
    QFile file;
    if (!platform::openExistingForWriting(file, path))
        return false;
    const bool written = writeImageAndRest(file, image, QByteArray());
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

} // namespace

quint16 SaveFileToPath(const QString& path, const SettingsFileImage& image) {
    // The caption goes to the saving editor; without one there is nothing to save for.
    const auto setCaption = FileCaptionOfActiveEditor();
    if (!setCaption || path.isEmpty() || QFileInfo(path).isDir())
        return ResultCode::SaveFailed;
    bool written = false;
    if (const std::optional<QByteArray> rest = bytesAfterImage(path)) {
        const NewFileResult result = writeNewFile(path, image, *rest);
        written = result.written ||
                  (WritesInPlaceInstead(result.failedAt, result.error,
                                        QStorageInfo(QFileInfo(path).absolutePath()).bytesAvailable()) &&
                   writeInPlace(path, image));
    } else {
        written = writeInPlace(path, image);
    }
    if (!written)
        return ResultCode::SaveFailed;
    auto& s = settingsFiles();
    s.FileHasName = true;
    s.CurrentFile = path;
    setCaption(FileTitle(path));
    return ResultCode::Ok;
}

quint16 ReadFileFromPath(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile() || info.isHidden())
        return ResultCode::FileMissing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ResultCode::OpenFailed;
    // The positions a short file does not reach read as 255: no field's character, so the header
    // checks and the loader refuse a file that lacks what they read, and take one that lacks nothing.
    SettingsFileImage image;
    image.fill(0xFF);
    if (file.read(reinterpret_cast<char*>(image.data()), kImageSize) < 0)
        return ResultCode::OpenFailed;
    settingsFiles().FileImage = image;
    return ResultCode::Ok;
}

// ---- Save As, the log dialog, the name check ---------------------------------------------------

QString SampleFolder() {
    return platform::sampleFolder();
}

QString LogFolder() {
    return platform::logFolder();
}

namespace {

struct SaveDialog {
    QString folder;
    QString filter;
    QString fileName;
};

// Folder, dialog, name check and replace question. Ok with `path` set: go ahead; Ok with
// SaveCancelled: stop; SaveFailed or BadFileName: refused.
quint16 chooseSavePath(const SaveDialog& d, QString& path) {
    auto& s = settingsFiles();
    if (!QDir().mkpath(d.folder))
        return ResultCode::SaveFailed;
    const FileDialogResult chosen =
        platform::fileDialogs().save({QStringLiteral("Save As"), d.filter, d.folder, d.fileName});
    if (chosen.outcome == FileDialogOutcome::Cancelled) {
        s.SaveCancelled = true;
        return ResultCode::Ok;
    }
    if (chosen.outcome == FileDialogOutcome::InvalidName)
        return ResultCode::BadFileName;
    path = chosen.path;
    // The name checked is the file title without its last four characters, whatever they are.
    const QString title = FileTitle(path);
    if (title.size() < 4)
        return ResultCode::SaveFailed;
    if (!IsValidFileName(title.left(title.size() - 4)))
        return ResultCode::BadFileName;
    s.SaveCancelled = false;
    if (QFileInfo(path).isFile()) {
        const MsgAnswer answer =
            platform::messages().show(QStringLiteral("Save"), LoadResString(kStrReplaceQuestion),
                                      MsgIcon::Question, MsgButtons::OkCancel);
        if (answer != MsgAnswer::Ok) {
            s.SaveCancelled = true;
            return ResultCode::Ok;
        }
    }
    return ResultCode::Ok;
}

} // namespace

quint16 SaveFileAs(const SettingsFileImage& image) {
    MainWindowState& mdi = mainWindow();
    QString path;
    quint16 result = chooseSavePath({SampleFolder(), SettingsFileFilter(), mdi.DialogFileName}, path);
    // The dialog keeps the name it was given, accepted or not.
    if (!path.isEmpty())
        mdi.DialogFileName = path;
    if (result == ResultCode::Ok && !settingsFiles().SaveCancelled && !path.isEmpty()) {
        result = SaveFileToPath(path, image);
        commState().LastErrorCode = result;
    }
    return result;
}

quint16 ChooseLogFile(QString& dialogFileName) {
    dialogFileName = QStringLiteral("logfile");
    QString path;
    const quint16 result = chooseSavePath({LogFolder(), kLogFilter, dialogFileName}, path);
    if (!path.isEmpty())
        dialogFileName = path;
    return result;
}

bool IsValidFileName(const QString& name) {
    // Only blanks are trimmed; other white space counts as part of the name.
    qsizetype first = 0;
    qsizetype last = name.size() - 1;
    while (first <= last && name.at(first) == QLatin1Char(' '))
        ++first;
    while (last >= first && name.at(last) == QLatin1Char(' '))
        --last;
    if (first > last)
        return false;
    if (name.at(first) == QLatin1Char('.') || name.at(last) == QLatin1Char('.'))
        return false;
    for (QChar c : name) {
        if (kRefusedNameCharacters.contains(c))
            return false;
    }
    return true;
}

} // namespace kelmora
