#pragma once
// The R1 settings editor as a presentation model: every control's state as plain data, the
// handlers and commands as methods. The window (frmModeSetting_R1View) only shows this state.
//
// The members below are the contract that the settings files, the transfer jobs and the editor
// refresh rely on; the editor adds what else it needs.
#include "link/WindowLocking.h"
#include "model/DigitLabelGroup.h"
#include "model/DropDown.h"
#include "model/EditorModel.h"
#include "model/SingleWindow.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <array>

namespace kelmora {

// The nine panels; two of them are shown at a time, by the function mode.
enum class R1Panel { picST_A, picDC_A, picDT_A, picDF_A, picSC_B, picSF_B, picDC_B, picDT_B, picDF_B };
inline constexpr int kR1Panels = 9;

// The two stacked output-timing pictures.
inline constexpr int kImage_Output_A = 0;
inline constexpr int kImage_Output_B = 1;

// A caption label of the window.
struct EditorLabel {
    QString caption;
    bool visible = true;
};

// The items of the editor's menu bar, in the order of its menu table.
enum class R1Menu {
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
    mTool,
    mUpload,
    mToolSep1,
    mDownloadMenu,
    mDownload,
    mDownloadSep,
    mDownload_A,
    mDownload_B,
    mToolSep2,
    mCompare,
    mMonitor,
    mMonitoring,
    mSetting,
    mCommSetting,
    mSettingSep1,
    mKP,
    mSettingSep2,
    mPowerSaving,
    mHelp,
    mKMHelp,
    mAbout
};

class frmModeSetting_R1 : public EditorModel, public SingleWindow<frmModeSetting_R1> {
    Q_OBJECT
public:
    // A window object in its design state; it becomes the R1 editor window of the program.
    explicit frmModeSetting_R1(QObject* parent = nullptr);
    ~frmModeSetting_R1() override;

    // Digit groups
    DigitLabelGroup lblTimerSettingA, lblHoldTimeA;
    DigitLabelGroup lblCounterSettingB, lblMagnificationB, lblHoldCounterB;
    DigitLabelGroup lblCounterSettingB_F, lblMagnificationB_F, lblHoldCounterB_F;
    DigitLabelGroup lblTimerSetting_T_Dual_0, lblHoldTime_T_Dual_0, lblTimerSetting_T_Dual_1,
        lblHoldTime_T_Dual_1;
    DigitLabelGroup lblCounterSetting_C_Dual_0, lblHoldCounter_C_Dual_0, lblCounterSetting_C_Dual_1,
        lblHoldCounter_C_Dual_1;
    DigitLabelGroup lblCounterSettingA_Dual_F, lblCounterSettingB_Dual_F, lblHoldCounterB_Dual_F;

    // Drop-down lists
    DropDown cboSGWidth_All, cboInputMethod_All;
    DropDown cboCountModeA, cboCountDirectionA, cboOutputModeA;
    DropDown cboCountInputModeB, cboDotAdjB, cboMaxFreqB, cboOutputModeB;
    DropDown cboSampleAvgB_F, cboDotAdjB_F, cboMaxFreqB_F, cboOutputModeB_F;
    DropDown cboOutputMode_T_Dual_0, cboOutputMode_T_Dual_1;
    DropDown cboCountInputMode_C_Dual_0, cboMaxFreq_C_Dual_0, cboOutputMode_C_Dual_0;
    DropDown cboCountInputMode_C_Dual_1, cboMaxFreq_C_Dual_1, cboOutputMode_C_Dual_1;
    DropDown cboOutputModeA_Dual_F, cboSampleAvgB_Dual_F, cboMaxFreqB_Dual_F, cboOutputModeB_Dual_F;

    // Drop-down handlers (each runs when its list index is set, by the user or the program)
    void cboSGWidth_All_Click();
    void cboInputMethod_All_Click();
    void cboCountModeA_Click();
    void cboCountDirectionA_Click();
    void cboOutputModeA_Click();
    void cboCountInputModeB_Click();
    void cboDotAdjB_Click();
    void cboMaxFreqB_Click();
    void cboOutputModeB_Click();
    void cboSampleAvgB_F_Click();
    void cboDotAdjB_F_Click();
    void cboMaxFreqB_F_Click();
    void cboOutputModeB_F_Click();
    void cboOutputMode_T_Dual_0_Click();
    void cboOutputMode_T_Dual_1_Click();
    void cboOutputMode_C_Dual_0_Click();
    void cboCountInputMode_C_Dual_1_Click();
    void cboMaxFreq_C_Dual_1_Click();
    void cboOutputMode_C_Dual_1_Click();
    void cboOutputModeA_Dual_F_Click();
    void cboSampleAvgB_Dual_F_Click();
    void cboMaxFreqB_Dual_F_Click();
    void cboOutputModeB_Dual_F_Click();

    // Function-mode commands 0 to 6
    void mFuncModeSelect_0_Click();
    void mFuncModeSelect_1_Click();
    void mFuncModeSelect_2_Click();
    void mFuncModeSelect_3_Click();
    void mFuncModeSelect_4_Click();
    void mFuncModeSelect_5_Click();
    void mFuncModeSelect_6_Click();
    // Runs the command of function mode 0..6; false for any other number.
    bool selectFunctionMode(int mode);
    // The second counter's lists for counter-pair kind 0, 1 or 2 (run by modes 2 to 4).
    void SetupDualCounterKind_R1(int kind);

    // Channel tabs: 0 brings Image_Output_A to the front, any other index Image_Output_B.
    void optPic_Click(int index);
    // A click on a tab: selects it (an enabled tab only) and runs optPic_Click.
    void optPic_Select(int index);

    // Flags: each toggles its byte and shows it
    void mKP_Click() override;
    void mPowerSaving_Click() override;

    // Download A and B of the menu: only function modes 0 and 1 download one channel (a channel
    // download in a dual mode would turn the device back to function group 0).
    void setChannelDownloadsEnabled(bool enabled);

    // ---- Window lifecycle (the rest is EditorModel's) -------------------------------------------
    void Form_Load() override;
    void Form_Resize() {}
    static constexpr int kTag = 1;

    // Run by Form_Load only; public so their results can be checked on their own.
    void LoadCaptions_R1();
    void ResetCommonOptions_R1();
    void ResetDualCounter_R1();
    void ResetDualTacho_R1();
    void ResetDualTimer_R1();
    void ResetTimerA_R1();
    void ResetCounterB_R1();

    // ---- Menu commands (those handed to the main window are EditorModel's) ----------------------
    void mSaveSetting_Click() override;
    void mSaveAs_Click();
    void mDownload_Click() override;
    void mDownload_A_Click();
    void mDownload_B_Click();
    void mCompare_Click();

    // Save and Save As are the settings files' work.
    void setSaveHost(R1SaveHost& host) { save_ = &host; }
    void checkWiring(WiringCheck& check) const override;

    // ---- The main window's view of the editor --------------------------------------------------
    int tag() const override { return kTag; }
    // Every control of the window on or off at once, menus and digit cells included.
    void setAllControlsEnabled(bool enabled) override;

    // ---- State shown by the window -------------------------------------------------------------
    using EditorModel::menuItem;
    const MenuEntry* menuItem(R1Menu id) const { return &menuAt(static_cast<int>(id)); }
    EditorLabel label(const QString& name) const { return labels_.value(name); }
    bool panelVisible(R1Panel panel) const { return panels_[static_cast<int>(panel)]; }

    int frontPicture() const { return frontPicture_; }
    int selectedTab() const { return selectedTab_; }
    bool tabEnabled(int index) const { return index == 0 ? tab0Enabled_ : tab1Enabled_; }
    QString ImageCH_B() const { return imageCHB_; }
    bool downloadButtonEnabled() const { return downloadButtonEnabled_; }

    // The control the last mode command gave the focus; the serial grows with every request.
    QString focusControl() const { return focus_; }
    int focusSerial() const { return focusSerial_; }

    // Controls by name, for the window and for code that works through every control.
    DropDown* dropDown(const QString& name);
    DigitLabelGroup* digitGroup(const QString& name);
    static QStringList dropDownNames();
    static QStringList digitGroupNames();

    // A mouse button released over a cell of a group (1 left, 2 right, 4 middle).
    void lblMouseUp(DigitLabelGroup& group, int index, int button);
    // A user's choice in a list.
    void choose(DropDown& list, int index);

private:
    struct ModeRow;
    static constexpr int kModes = 7;
    static const ModeRow& modeRow(int mode);
    void restoreDesignState();
    void wireControls();
    std::span<const int> editorButtons() const override;
    int machineTypeShown() const override { return 1; }
    bool saveBeforeClose() override;
    void runModeCommand(int mode);
    void applyFunctionMode(const ModeRow& row, int mode);
    void storeByte(quint8& byte, int value);
    void setPanelVisible(R1Panel panel, bool visible);
    void setLabelCaption(const QString& name, const QString& caption);
    void setLabelVisible(const QString& name, bool visible);
    void setToolbarForFlags();
    void setMenuChecked(R1Menu id, bool checked) { setMenuCheckedAt(static_cast<int>(id), checked); }
    void setMenuEnabled(R1Menu id, bool enabled) { setMenuEnabledAt(static_cast<int>(id), enabled); }

    // Pictures
    void loadPicture(int image, const QString& folder, const QString& file);
    void showTimerAPicture();
    void showCounterBPicture();
    void showTachoBPicture();
    void showDualTimerPicture();
    void showPairPicture();
    void showFirstCounterPicture();
    void showSecondCounterPicture();
    void showDualFreqPicture();

    QHash<QString, EditorLabel> labels_;
    std::array<bool, kR1Panels> panels_{};
    int frontPicture_ = kImage_Output_A;
    int selectedTab_ = 0;
    bool tab0Enabled_ = true;
    bool tab1Enabled_ = true;
    QString imageCHB_;
    bool downloadButtonEnabled_ = true;
    QString focus_;
    int focusSerial_ = 0;

    R1SaveHost* save_ = nullptr;
};

// Drops the window object made by window() (tests).
void resetR1EditorWindow();

} // namespace kelmora
