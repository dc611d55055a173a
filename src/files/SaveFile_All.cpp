#include "files/SaveFile_All.h"

#include "editor_r1/frmModeSetting_R1.h"
#include "editor_r23/frmModeSetting_R3.h"
#include "files/SaveSetting_R1.h"
#include "files/SaveSetting_R3.h"
#include "link/ErrorTable.h"
#include "link/General_Function.h"
#include "model/Family.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <functional>
#include <optional>

namespace kelmora {

namespace {

const QString kSettingsFilter = QStringLiteral("kmf(*.kmf)|*.kmf");
const QString kLogFilter = QStringLiteral("log file(*.txt)|*.txt");
const QString kRefusedNameCharacters = QStringLiteral("\\/:*?<>|;{}[]~!@#%^()=+");

constexpr int kStrOpening = 247;
constexpr int kStrOpenFailed = 248;
constexpr int kStrOpened = 249;
constexpr int kStrReplaceQuestion = 295;

bool isHexDigit(quint8 c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The active child window's caption setter; empty when there is no editor to take it.
std::function<void(const QString&)> captionOf(ChildWindow* child) {
    if (auto* target = dynamic_cast<FileCaptionTarget*>(child))
        return [target](const QString& caption) { target->setFileCaption(caption); };
    return {};
}

// The editor whose settings are saved: the active window when it is an editor, otherwise the
// loaded editor behind it (the program exits from the monitor window and the hidden editor saves).
std::function<void(const QString&)> activeCaption() {
    MainWindowState& mdi = mainWindow();
    if (auto caption = captionOf(mdi.activeChild()))
        return caption;
    for (ChildWindow* child : mdi.children()) {
        if (auto caption = captionOf(child))
            return caption;
    }
    return {};
}

} // namespace

// ---- Encodings ---------------------------------------------------------------------------------

quint8 EncodeDecimalDigit(int value) {
    return static_cast<quint8>(QString::number(value).at(0).toLatin1());
}

quint8 EncodeHexDigit(int value) {
    return static_cast<quint8>(QString::number(value, 16).toUpper().at(0).toLatin1());
}

int DecodeDecimalDigit(quint8 c) {
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

int DecodeHexDigit(quint8 c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

int DecodeSelectorDigit(quint8 c) {
    return c >= '0' && c <= '2' ? c - '0' : -1;
}

int DecodeFlagDigit(quint8 c) {
    const int v = DecodeDecimalDigit(c);
    return v <= 1 ? v : -1;
}

void StartImage(SettingsFileImage& image, quint16 deviceTypeId) {
    image.fill('0');
    const QString header = QStringLiteral("%1%2")
                               .arg(kImageVersion, 4, 16, QLatin1Char('0'))
                               .arg(deviceTypeId, 4, 16, QLatin1Char('0'))
                               .toUpper();
    WriteImageText(image, 0, header);
}

bool WriteImageText(SettingsFileImage& image, int offset, const QString& text) {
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
    return QString::fromLatin1(reinterpret_cast<const char*>(image.data()) + offset, count);
}

// ---- File input and output ---------------------------------------------------------------------

QString FileTitle(const QString& path) {
    return QFileInfo(path).fileName();
}

namespace {

// What an existing file holds after its image, kept by a save; empty for a new file. Nothing when
// the old file has bytes after its image that cannot be read: a save then would lose them. A file
// that cannot be read but is no longer than an image has nothing to lose.
std::optional<QByteArray> bytesAfterImage(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return QByteArray();
    QFile old(path);
    if (!old.open(QIODevice::ReadOnly))
        return info.size() <= kImageSize ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
    if (old.size() <= kImageSize)
        return QByteArray();
    if (!old.seek(kImageSize))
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

enum class Written { Yes, No, NewFileRefused };

// A new file, renamed over the old one: a failed write leaves the old file whole. NewFileRefused
// when the folder refuses the new file for permission: by its mode (EACCES), or by a flag, a share or
// a security module (EPERM). A file the disk has no room for is no such refusal. The save file is
// never let write in place: its destructor removes what it wrote to, which is then its own new file
// and never the user's.
Written writeNewFile(const QString& path, const SettingsFileImage& image, const QByteArray& rest) {
    QSaveFile file(path);
    // Where the toolkit does not say why through errno, the refusal reads as any other failure.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int why = errno;
        return file.error() == QFileDevice::OpenError && (why == EACCES || why == EPERM)
                   ? Written::NewFileRefused
                   : Written::No;
    }
    if (!writeImageAndRest(file, image, rest)) {
        // commit() does not look at a failed flush and would put the short file in the old one's place.
        file.cancelWriting();
        return Written::No;
    }
    return file.commit() ? Written::Yes : Written::No;
}

// The existing file itself, emptied and written again: a failed write leaves it cut short, which
// beats refusing every save of a file the user may write. Nothing here makes or removes a file.
bool writeInPlace(const QString& path, const SettingsFileImage& image, const QByteArray& rest) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly))
        return false;
    if (!writeImageAndRest(file, image, rest))
        return false;
    file.close();
    return file.error() == QFileDevice::NoError;
}

} // namespace

quint16 SaveFileToPath(const QString& path, const SettingsFileImage& image) {
    // The caption goes to the saving editor; without one there is nothing to save for.
    const auto setCaption = activeCaption();
    if (!setCaption || path.isEmpty() || QFileInfo(path).isDir())
        return ResultCode::SaveFailed;
    const std::optional<QByteArray> rest = bytesAfterImage(path);
    if (!rest)
        return ResultCode::SaveFailed;
    Written written = writeNewFile(path, image, *rest);
    if (written == Written::NewFileRefused)
        written = writeInPlace(path, image, *rest) ? Written::Yes : Written::No;
    if (written != Written::Yes)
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

// ---- Open --------------------------------------------------------------------------------------

namespace {

using Loader = quint16 (*)(const SettingsFileImage&, quint16);

quint16 loadR1(const SettingsFileImage& image, quint16 code) {
    return LoadFileImage_R1(image, code);
}

quint16 loadR2(const SettingsFileImage& image, quint16 code) {
    return LoadFileImage_R2(image, code);
}

quint16 loadR3(const SettingsFileImage& image, quint16 code) {
    return LoadFileImage_R3(image, code);
}

// The loader of each machine type; type "04" by its function-mode digit.
struct TypeRow {
    const char* code; // bytes 4 and 5
    int machineType;
    int firstMode; // byte 31 range for type "04"; -1: any
    int lastMode;
    Loader loader;
};

constexpr std::array<TypeRow, 5> kTypes{{
    {"01", 1, -1, -1, &loadR1},
    {"02", 2, -1, -1, &loadR2},
    {"03", 3, -1, -1, &loadR3},
    {"04", 4, 0, 2, &loadR2},
    {"04", 4, 3, 8, &loadR3},
}};

const TypeRow* typeRowOf(const SettingsFileImage& image) {
    const QString code = ReadImageText(image, 4, 2);
    const int mode = DecodeDecimalDigit(image[31]);
    for (const TypeRow& row : kTypes) {
        if (code == QLatin1String(row.code) &&
            (row.firstMode < 0 || (mode >= row.firstMode && mode <= row.lastMode)))
            return &row;
    }
    return nullptr;
}

void refuseOpen(quint16 code) {
    commState().LastErrorCode = code;
    if (code)
        ShowErrorMessage(code);
    platform::status().setText(4, LoadResString(kStrOpenFailed));
}

// Bytes 0 to 3: Ok when they are the version, else the code that refuses the file.
quint16 checkVersion(const SettingsFileImage& image) {
    for (int i = 0; i < 4; ++i) {
        if (!isHexDigit(image[i]))
            return ResultCode::OpenFailed;
    }
    return ReadImageText(image, 0, 4).toUInt(nullptr, 16) == kImageVersion ? ResultCode::Ok
                                                                           : ResultCode::WrongVersion;
}

void showOpenedFile(MainWindowState& mdi, const TypeRow& row) {
    auto& s = settingsFiles();
    // The editor the loader filled is named even before its window is activated.
    EditorModel* editor = row.machineType == 1 ? static_cast<EditorModel*>(frmModeSetting_R1::instance())
                                               : frmModeSetting_R3::instance();
    if (editor)
        editor->setFileCaption(FileTitle(mdi.DialogFileName));
    else if (const auto setCaption = activeCaption())
        setCaption(FileTitle(mdi.DialogFileName));
    mdi.MachineType = static_cast<qint16>(row.machineType);
    platform::status().setText(1, MachineTypeCaption(row.machineType));
    for (int button : {4, 7, 9, 10, 11})
        mdi.setButtonVisible(button, true);
    mdi.setButtonVisible(12, row.machineType == 1);
    if (row.machineType != 1) {
        if (frmModeSetting_R3* editor = frmModeSetting_R3::instance())
            editor->offerFunctionModesOf(row.machineType);
    }
    platform::status().setText(4, LoadResString(kStrOpened));
    s.FileHasName = true;
    s.CurrentFile = mdi.DialogFileName;
    mdi.SettingsChanged = false;
}

} // namespace

void OpenSettingsFile(MainWindowState& mdi) {
    if (!mdi.OpeningFromCommandLine) {
        platform::status().setText(4, LoadResString(kStrOpening));
        const FileDialogResult chosen = platform::fileDialogs().open(
            {QStringLiteral("Open"), kSettingsFilter, platform::openFolder(), mdi.DialogFileName});
        if (chosen.outcome != FileDialogOutcome::Chosen) {
            platform::status().setText(4, LoadResString(kStrOpenFailed));
            return;
        }
        mdi.DialogFileName = chosen.path;
    }

    auto& s = settingsFiles();
    if (const quint16 read = ReadFileFromPath(mdi.DialogFileName)) {
        refuseOpen(read);
        return;
    }
    if (const quint16 version = checkVersion(s.FileImage)) {
        refuseOpen(version);
        return;
    }
    const TypeRow* row = typeRowOf(s.FileImage);
    if (!row) {
        refuseOpen(ResultCode::OpenFailed);
        return;
    }
    s.DeviceTypeId = deviceTypeWord(row->machineType);
    const quint16 loaded =
        row->loader ? row->loader(s.FileImage, ResultCode::OpenFailed) : ResultCode::OpenFailed;
    commState().LastErrorCode = loaded;
    if (loaded) {
        refuseOpen(loaded);
        // No half-loaded editor stays behind, and there is nothing in it worth a save question.
        if (row->machineType == 1)
            UnloadR1EditorWithoutQuestion();
        else
            UnloadR23EditorWithoutQuestion();
        return;
    }
    showOpenedFile(mdi, *row);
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
    quint16 result = chooseSavePath({SampleFolder(), kSettingsFilter, mdi.DialogFileName}, path);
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
