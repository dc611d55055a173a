#pragma once
// The settings editor of machine types R2, R3 and R4 as a presentation model: every control's
// state as plain data, the handlers and commands as methods. The timer panels live in Panels_R2,
// the counter and tachometer panels in the R3 panels; this class holds the window around them
// (load, activation, function modes, channel tabs and pictures, menus, closing, commands).
// The window (frmModeSetting_R3View) only shows this state.
#include "editor_r23/Controls_R23.h"
#include "editor_r23/Panels_R2.h"
#include "editor_r23/Panels_R3.h"
#include "model/EditorModel.h"
#include "model/SingleWindow.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <array>

namespace kelmora {

// The two stacked output-timing pictures.
inline constexpr int kImageOutputA = 0;
inline constexpr int kImageOutputB = 1;

// The items of the editor's menu bar, in the order of its menu table.
enum class R23Menu {
    mFile,
    mNew,
    mOpenSetting,
    mClose,
    mFileSep1,
    mSaveSetting,
    mSaveAs,
    mFileSep2,
    mExit,
    mMode,
    mFuncModeSelect_0,
    mFuncModeSelect_1,
    mFuncModeSelect_2,
    mFuncModeSelect_3,
    mFuncModeSelect_4,
    mFuncModeSelect_5,
    mFuncModeSelect_6,
    mFuncModeSelect_7,
    mFuncModeSelect_8,
    mTool,
    mUpload,
    mDownload,
    mToolSep1,
    mCompare,
    mToolSep2,
    mDefaultValue,
    mMonitor,
    mMonitoring,
    mSetting,
    mCommSetting,
    mSettingSep1,
    mKP,
    mHelp,
    mKMHelp,
    mAbout
};

class frmModeSetting_R3 : public EditorModel,
                          public SingleWindow<frmModeSetting_R3>,
                          private Panels_R2::Owner,
                          private Panels_R3::Owner {
    Q_OBJECT
public:
    explicit frmModeSetting_R3(QObject* parent = nullptr);
    ~frmModeSetting_R3() override;

    Panels_R2 r2Panels; // the timer side (function modes 0 to 2)
    Panels_R3 r3Panels; // the counter and tachometer side (function modes 3 to 8)

    // A user's choice in a list of either side (a disabled list takes none).
    void choose(DropDown& list, int index);
    // A mouse button released over a cell of a digit group of either side (1 left, 2 right).
    void digitMouseUp(DigitLabelGroup& group, int cell, int button);

    // ---- Function modes ------------------------------------------------------------------------
    void mFuncModeSelect_0_Click();
    void mFuncModeSelect_1_Click();
    void mFuncModeSelect_2_Click();
    void mFuncModeSelect_3_Click();
    void mFuncModeSelect_4_Click();
    void mFuncModeSelect_5_Click();
    void mFuncModeSelect_6_Click();
    void mFuncModeSelect_7_Click();
    void mFuncModeSelect_8_Click();
    // Runs the command of function mode 0..8; false for any other number.
    bool selectFunctionMode(int mode);
    // Hides the function-mode items that the machine type (2, 3 or 4) does not have.
    void offerFunctionModesOf(int machineType);

    // ---- Channel tabs and pictures -------------------------------------------------------------
    void optPic_Click(int index);
    void ImageCH_A_Click();
    void ImageCH_B_Click();
    // A timer diagram into Image_Output_A.
    void ShowTimerPicture_R2(const QString& file);

    QString ImageCH_A() const { return imageCH_[0]; }
    QString ImageCH_B() const { return imageCH_[1]; }
    bool optPicEnabled(int index) const { return index == 0 ? optPicEnabled_[0] : optPicEnabled_[1]; }
    int optPicChosen() const { return optPicChosen_; }
    void setChannelBAvailable(bool available); // option 1's enabled state and its tab bitmap
    int frontPicture() const { return frontPicture_; }
    QString ImageDownload() const { return imageDownload_; }
    bool imageDownloadBorder() const { return imageDownloadBorder_; }
    bool cmdDownloadEnabled() const { return cmdDownloadEnabled_; }

    // ---- Window lifecycle (the rest is EditorModel's) -------------------------------------------
    void Form_Load() override;
    void ArrangeChannelPictures();
    static constexpr int kTag = 2;

    // ---- Menu commands (those handed to the main window are EditorModel's) ----------------------
    void mSaveSetting_Click() override;
    void mSaveAs_Click();
    void mDownload_Click() override;
    void mCompare_Click();
    void mKP_Click() override;
    // The R2/R3/R4 devices have no power saving: the toolbar hides its button for this editor.
    void mPowerSaving_Click() override {}
    void ImageDownload_Click();

    // The file steps of Save and Save As are the settings files' work; the editor runs the save
    // sequences itself (messages, status texts, flags) and refuses Save, Save As, Download and
    // Compare while no function mode is chosen.
    void setSaveHost(R23SaveHost& host) { save_ = &host; }
    void checkWiring(WiringCheck& check) const override;

    // Save, or Save As when `alwaysAsk` or there is no file yet: true when the settings were written.
    bool saveSettings(bool alwaysAsk);
    // Run by Form_Load only; public so their results can be checked on their own.
    void LoadCaptions_R2();
    void LoadCaptions_R3();

    // The refresh after a job: 1 the timer side, 2 the counter side, 3 by the function mode.
    void RefreshModeSettingForm_R23(int kind);

    // ---- The main window's view of the editor --------------------------------------------------
    int tag() const override { return kTag; }
    void setAllControlsEnabled(bool enabled) override;

    // ---- State shown by the window -------------------------------------------------------------
    using EditorModel::menuItem;
    const MenuEntry* menuItem(R23Menu id) const { return &menuAt(static_cast<int>(id)); }
    R23Label label(const QString& name) const { return labels_.value(name); }
    bool picMode_R2() const { return picModeR2_; }
    bool picMode_R3() const { return picModeR3_; }
    QString focusControl() const { return focus_; }
    int focusSerial() const { return focusSerial_; }

private:
    // What the two sides ask of the window.
    void markChanged() override;
    void showPictureA(const QString& file) override { ShowTimerPicture_R2(file); }
    void showR3Container() override;
    void checkMode(int mode) override { setModeChecks(mode); }
    void setTitle(const QString& title) override;
    void setModeItemCaption(int mode, const QString& caption) override { setMenuCaption(mode, caption); }
    void setChannelB(bool enabled, const QString& bitmap) override;
    void pictureRequested(int channel, const QString& file) override;
    void selectChannelA() override;
    void setFocus(const QString& control) override { setFocusTo(control); }

    std::span<const int> editorButtons() const override;
    int machineTypeShown() const override;
    bool saveBeforeClose() override { return saveSettings(false); }
    void restoreDesignState();
    void runModeCommand(int mode);
    void applyTimerMode(int mode);
    void setModeChecks(int mode);
    void setLabelCaption(const QString& name, const QString& caption);
    void setMenuCaption(int mode, const QString& caption);
    void setMenuChecked(R23Menu id, bool checked) { setMenuCheckedAt(static_cast<int>(id), checked); }
    static constexpr int kFunctionModes = 9;
    // The Function Selection item of mode 0..8.
    static R23Menu modeMenuItem(int mode) {
        return static_cast<R23Menu>(static_cast<int>(R23Menu::mFuncModeSelect_0) + mode);
    }
    void setFocusTo(const QString& control);
    bool refuseWithoutFunctionMode(const QString& title);
    void LoadCaptions_Menus();

    QHash<QString, R23Label> labels_;
    bool picModeR2_ = false;
    bool picModeR3_ = false;
    std::array<QString, 2> imageCH_;
    std::array<bool, 2> optPicEnabled_{true, true};
    int optPicChosen_ = 0;
    int frontPicture_ = kImageOutputA;
    QString imageDownload_;
    bool imageDownloadBorder_ = false;
    bool cmdDownloadEnabled_ = true;
    QString focus_;
    int focusSerial_ = 0;

    R23SaveHost* save_ = nullptr;
    bool modeCommandRunning_ = false;
    QList<int> pendingModes_;
};

// Drops the window object made by window() (tests).
void resetR23EditorWindow();

} // namespace kelmora
