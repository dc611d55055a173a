#pragma once
// The R1 layout of the settings image: the builder (editor -> FileImage) and the loader
// (image -> editor), and the R1 editor's Save, Save As and the save of its close question.
#include "files/ImageEncoding.h"
#include "files/Validate_R1.h"

#include <QString>

namespace kelmora {

class frmModeSetting_R1;

// The R1 editor's drop-down lists, by name.
enum class R1Choice {
    cboSGWidth_All,
    cboInputMethod_All,
    cboCountModeA,
    cboCountDirectionA,
    cboOutputModeA,
    cboCountInputModeB,
    cboDotAdjB,
    cboMaxFreqB,
    cboOutputModeB,
    cboSampleAvgB_F,
    cboDotAdjB_F,
    cboMaxFreqB_F,
    cboOutputModeB_F,
    cboOutputMode_T_Dual_0,
    cboOutputMode_T_Dual_1,
    cboOutputMode_C_Dual_0,
    cboCountInputMode_C_Dual_1,
    cboMaxFreq_C_Dual_1,
    cboOutputMode_C_Dual_1,
    cboOutputModeA_Dual_F,
    cboSampleAvgB_Dual_F,
    cboMaxFreqB_Dual_F,
    cboOutputModeB_Dual_F,
};

// What the loader does to the R1 editor: only its commands, its drop-down choices (which run the
// handlers) and its digit captions. The builder only reads the captions (R1ValueSource).
class R1EditorAccess : public R1ValueSource {
public:
    virtual void showEditor() = 0;
    virtual bool selectFunctionMode(int mode) = 0; // runs mFuncModeSelect_<mode>_Click
    virtual void mKP_Click() = 0;
    virtual void mPowerSaving_Click() = 0;
    // Chooses an entry and runs the handler; false for an index past the end of the list.
    virtual bool setIndex(R1Choice which, int index) = 0;
    virtual void setCaption(R1Value which, int cell, const QString& text) = 0;
};

// The real editor behind R1EditorAccess.
class R1EditorModel final : public R1EditorAccess {
public:
    explicit R1EditorModel(frmModeSetting_R1& editor) : editor_(editor) {}
    const DigitLabelGroup& value(R1Value which) const override;
    void showEditor() override;
    bool selectFunctionMode(int mode) override;
    void mKP_Click() override;
    void mPowerSaving_Click() override;
    bool setIndex(R1Choice which, int index) override;
    void setCaption(R1Value which, int cell, const QString& text) override;

private:
    frmModeSetting_R1& editor_;
};

// A stand-in for the program's R1 editor window, for tests of the loader.
class R1EditorStandIn {
public:
    virtual ~R1EditorStandIn() = default;
    // The editor as the loader drives it; loads the editor first (start-up defaults) when it is
    // not loaded. nullptr: no editor.
    virtual R1EditorAccess* load() = 0;
    // Unloads the editor without its save question (a refused Open).
    virtual void unloadWithoutQuestion() = 0;
};

// How the loader reaches the R1 editor window: the program's (frmModeSetting_R1::window()), or a
// test's stand-in.
struct R1EditorHooks {
    R1EditorStandIn* standIn = nullptr;
};
R1EditorHooks& r1EditorHooks();
void resetR1EditorHooks();
// Runs unloadWithoutQuestion, or unloads the program's editor when it is loaded.
void UnloadR1EditorWithoutQuestion();

// Fills FileImage from the settings bytes and the given captions: Ok, a validation code, or SaveFailed.
quint16 BuildFileImage_R1(const R1ValueSource& values);
// The same from the loaded editor; 15 when none is loaded.
quint16 BuildFileImage_R1();

// True when the loader can apply every byte it reads of `image`: flags, selectors, list indexes
// within their lists, value cells holding what the editor can show.
bool IsLoadableImage_R1(const SettingsFileImage& image);
// Applies an image to the editor; Ok, or `errorCode` when the image is refused. A refused image
// changes nothing: it is checked whole before the editor is touched.
quint16 LoadFileImage_R1(const SettingsFileImage& image, quint16 errorCode, R1EditorAccess& editor);
// The same on the loaded editor, loading it first through r1EditorHooks(); `errorCode` when the
// image is refused (then no editor is loaded) or no editor can be loaded.
quint16 LoadFileImage_R1(const SettingsFileImage& image, quint16 errorCode);

// The R1 editor's Save (false) and Save As (true) commands.
void SaveR1Settings(bool saveAs);
// The Yes of the R1 editor's close question: saves as Save does; true when the editor may close.
bool SaveR1BeforeClose();
// Wires the editor's Save, Save As and close-question save to the three above.
void InstallR1FileCommands(frmModeSetting_R1& editor);

} // namespace kelmora
