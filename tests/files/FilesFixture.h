#pragma once
// Shared pieces of the settings-file tests: a scripted program folder, a child window that takes
// the file's caption, and a stand-in R1 editor that records what the loader does to it.
#include "files/SaveFile_All.h"
#include "files/SaveSetting_R1.h"
#include "model/Declare_All.h"
#include "model/Declare_R1.h"
#include "model/DigitLabelGroup.h"
#include "shell/frmMDI.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TestEnv.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <map>

namespace kelmora::test {

// A child window of the given tag whose toolbar commands do nothing.
class IdleChild : public ChildWindow {
public:
    explicit IdleChild(int tag) : tag_(tag) {}
    int tag() const override { return tag_; }
    void mNew_Click() override {}
    void mOpenSetting_Click() override {}
    void mSaveSetting_Click() override {}
    void mUpload_Click() override {}
    void mDownload_Click() override {}
    void mMonitoring_Click() override {}
    void mKP_Click() override {}
    void mPowerSaving_Click() override {}
    bool queryExit() override { return true; }
    void unload() override {}

private:
    int tag_;
};

// The active editor as the main window sees it; records its caption.
class CaptionChild final : public IdleChild, public FileCaptionTarget {
public:
    CaptionChild() : IdleChild(1) {}
    void setFileCaption(const QString& caption) override { captions << caption; }
    QStringList captions;
};

// The scripted platform, a program folder of its own, a main window with an active child.
struct FilesEnv {
    FilesEnv();
    ~FilesEnv();

    QString programFile(const QString& relative) const { return home.filePath(relative); }
    // Writes `bytes` to a file under the program folder and returns its path.
    QString writeFile(const QString& relative, const QByteArray& bytes) const;
    static QByteArray readFile(const QString& path);

    TestEnv env;
    ScriptedFileDialogs& dialogs = env.fileDialogs;
    QTemporaryDir home;
    frmMDI mdi;
    CaptionChild child;
};

// A stand-in for the R1 editor: digit groups and settings bytes behave as the editor's handlers
// store them, and every call is recorded in order.
class RecordingR1Editor final : public R1EditorAccess {
public:
    RecordingR1Editor();
    const DigitLabelGroup& value(R1Value which) const override { return groups.at(static_cast<int>(which)); }
    void showEditor() override {
        calls << "show";
        if (onShow)
            onShow();
    }
    bool selectFunctionMode(int mode) override;
    void mKP_Click() override;
    void mPowerSaving_Click() override;
    bool setIndex(R1Choice which, int index) override;
    void setCaption(R1Value which, int cell, const QString& text) override;

    // The group's captions from cell 0 to 6, e.g. "9999990".
    QString cells(R1Value which) const;
    void setCells(R1Value which, const QString& cells);
    // The editor's start-up values and layouts.
    void setDefaults();

    std::array<DigitLabelGroup, kR1ValueCount> groups;
    std::map<R1Choice, int> lists;   // entries per list
    std::map<R1Choice, int> indexes; // chosen entries
    QStringList calls;
    std::function<void()> onShow; // the window becomes the active child
};

// The 256 bytes of an image as text, for readable comparisons.
QByteArray imageBytes(const SettingsFileImage& image);
SettingsFileImage imageFrom(const QByteArray& bytes);

// An image of "0" with the header and `fields` (offset -> text) written in.
QByteArray expectedImage(const std::map<int, QByteArray>& fields);

// The expected image of the editor's start-up values in function mode `mode`, from the layout.
QByteArray defaultImage(int mode);

} // namespace kelmora::test
