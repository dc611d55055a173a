#pragma once
// The R2/R3/R4 editor's window object on the scripted platform, every shared state reset, and
// save hooks that record what they were asked to do.
#include "editor_r23/frmModeSetting_R3.h"
#include "model/Declare_All.h"
#include "model/Declare_R2.h"
#include "model/Declare_R3.h"
#include "model/Family.h"
#include "model/MainWindowState.h"
#include "model/SettingsImage.h"
#include "support/TestEnv.h"

#include <QtTest>

namespace kelmora::test {

struct R23Fixture {
    TestEnv env;
    frmModeSetting_R3 editor;
    // What the file steps were asked: "build R2", "build R3", "write <path>", "save as".
    QStringList fileCalls;
    quint16 buildResult = 0;
    quint16 writeResult = 0;
    bool saveAsCancels = false;

    struct RecordingSaves final : R23SaveHost {
        R23Fixture& f;
        explicit RecordingSaves(R23Fixture& fixture) : f(fixture) {}
        quint16 buildFileImage(bool r2Layout) override {
            f.fileCalls << (r2Layout ? QStringLiteral("build R2") : QStringLiteral("build R3"));
            return f.buildResult;
        }
        quint16 saveFileToPath(const QString& path) override {
            f.fileCalls << QStringLiteral("write ") + path;
            return f.writeResult;
        }
        quint16 saveFileAs() override {
            f.fileCalls << QStringLiteral("save as");
            settingsFiles().SaveCancelled = f.saveAsCancels;
            return f.writeResult;
        }
    } saves{*this};

    // Transfer jobs that run the test's own steps.
    template <typename Download, typename Compare> struct Jobs final : EditorTransferHost {
        Jobs(Download d, Compare c) : download_(d), compare_(c) {}
        void download(DownloadPart) override { download_(); }
        void compare() override { compare_(); }
        Download download_;
        Compare compare_;
    };

    R23Fixture() {
        resetR2Settings();
        resetR3Settings();
        resetR23State();
        editor.setSaveHost(saves);
    }
    ~R23Fixture() {
        resetR2Settings();
        resetR3Settings();
        resetR23State();
    }

    // New's part of the editor for machine type 2, 3 or 4: shown, the other type's items hidden,
    // the first function mode, then no unsaved changes.
    void openNew(int machineType) {
        settingsFiles().DeviceTypeId = deviceTypeWord(machineType);
        editor.Show();
        editor.offerFunctionModesOf(machineType);
        editor.selectFunctionMode(machineType == 3 ? 3 : 0);
        mainWindow().SettingsChanged = false;
    }

    Panels_R2& p() { return editor.r2Panels; }
    static bool changed() { return mainWindow().SettingsChanged; }
    // File names only: where they are looked for is the same for all.
    QString pictureA() const { return editor.requestedPicture(kImageOutputA).section(QLatin1Char('/'), -2); }
    QString pictureB() const { return editor.requestedPicture(kImageOutputB).section(QLatin1Char('/'), -2); }
};

// The digits of a group as they stand from left to right, the point cell included.
inline QString shown(const DigitLabelGroup& g) {
    return g.displayText();
}

// Writes six digit captions (as a settings loader does).
inline void writeDigits(DigitLabelGroup& g, const QString& digits) {
    for (int cell = 0; cell < 6; ++cell)
        g.setCaption(cell, digits.mid(cell, 1));
}

} // namespace kelmora::test
