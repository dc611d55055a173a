/*
 * Opens a settings file into the matching editor: after an optional file dialog it reads the file
 * into the shared image, checks the four-digit version, picks a loader from the machine code in
 * bytes 4 and 5 and, for code "04", the mode digit at byte 31, and runs it. Any failing step goes
 * through refuseOpen, and a failed load also unloads the editor it touched. On success
 * showOpenedFile names the editor, sets the machine type, buttons and status, and records the file
 * as current and unchanged.
 */
#include "files/OpenSettingsFile.h"

#include "editor_r1/frmModeSetting_R1.h"
#include "editor_r23/frmModeSetting_R3.h"
#include "files/ImageEncoding.h"
#include "files/SaveFile_All.h"
#include "files/SaveSetting_R1.h"
#include "files/SaveSetting_R3.h"
#include "link/ErrorTable.h"
#include "link/General_Function.h"
#include "link/Hex.h"
#include "model/Family.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"

#include <array>

namespace kelmora {

namespace {

// String-table entries for status field 4 while opening, after a failure and after a successful
// open.
constexpr int kStrOpening = 247;
constexpr int kStrOpenFailed = 248;
constexpr int kStrOpened = 249;

} // namespace

namespace {

using Loader = quint16 (*)(const SettingsFileImage&, quint16);

// Wrappers that give each layout's loader the Loader signature the table needs.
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

// Rows are tried in order; for "04" modes 0 to 2 take the R2 loader and 3 to 8 the R3 loader, and
// a non-digit at byte 31 decodes as 0 and so selects the R2 loader.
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
    // Null for an unknown code; the caller then refuses the file.
    return nullptr;
}

// A code of 0 still marks the open as failed in the status bar but shows no message.
void refuseOpen(quint16 code) {
    commState().LastErrorCode = code;
    if (code)
        ShowErrorMessage(code);
    platform::status().setText(4, LoadResString(kStrOpenFailed));
}

// Bytes 0 to 3: Ok when they are the version, else the code that refuses the file.
quint16 checkVersion(const SettingsFileImage& image) {
    // Any non-hex character refuses the file before the version is compared, so "00G1" gives
    // OpenFailed rather than WrongVersion.
    for (int i = 0; i < 4; ++i) {
        if (hexDigit(QChar::fromLatin1(static_cast<char>(image[i]))) < 0)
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
    // Without that editor the caption goes to whichever editor is active, if there is one.
    if (editor)
        editor->setFileCaption(FileTitle(mdi.DialogFileName));
    else if (const auto setCaption = FileCaptionOfActiveEditor())
        setCaption(FileTitle(mdi.DialogFileName));
    mdi.MachineType = static_cast<qint16>(row.machineType);
    platform::status().setText(1, MachineTypeCaption(row.machineType));
    // Buttons 4, 7, 9, 10 and 11 show for every type; button 12 only for type 1.
    for (int button : {4, 7, 9, 10, 11})
        mdi.setButtonVisible(button, true);
    mdi.setButtonVisible(12, row.machineType == 1);
    // Only frmModeSetting_R3 is told which function modes the machine type offers.
    if (row.machineType != 1) {
        if (frmModeSetting_R3* editor = frmModeSetting_R3::instance())
            editor->offerFunctionModesOf(row.machineType);
    }
    platform::status().setText(4, LoadResString(kStrOpened));
    s.FileHasName = true;
    s.CurrentFile = mdi.DialogFileName;
    // A freshly opened file counts as unchanged until edited.
    mdi.SettingsChanged = false;
}

} // namespace

void OpenSettingsFile(MainWindowState& mdi) {
    // From the command line DialogFileName already holds the path, so no dialog is shown.
    if (!mdi.OpeningFromCommandLine) {
        platform::status().setText(4, LoadResString(kStrOpening));
        const FileDialogResult chosen = platform::fileDialogs().open(
            {QStringLiteral("Open"), SettingsFileFilter(), platform::openFolder(), mdi.DialogFileName});
        if (chosen.outcome != FileDialogOutcome::Chosen) {
            platform::status().setText(4, LoadResString(kStrOpenFailed));
            return;
        }
        mdi.DialogFileName = chosen.path;
    }

    auto& s = settingsFiles();
    // Each step returns 0 on success; a nonzero code stops the open and goes to refuseOpen.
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
    // Set before loading, from the row's machine type rather than the file's bytes 6 and 7.
    s.DeviceTypeId = deviceTypeWord(row->machineType);
    const quint16 loaded =
        row->loader ? row->loader(s.FileImage, ResultCode::OpenFailed) : ResultCode::OpenFailed;
    // Recorded on success too, which clears any earlier error code to 0.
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

} // namespace kelmora
