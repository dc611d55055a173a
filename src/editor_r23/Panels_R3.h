#pragma once
// The counter and tachometer side of the R2/R3/R4 editor: the common R3 panel and the panels of the
// 1-stage/total, 2-stage, batch/dual counters and the tachometer, with their drop-down handlers,
// digit groups and their mouse rules, the R3 defaults, the six R3 function-mode commands and the
// captions. Used by frmModeSetting_R3 in function modes 3 to 8 (machine types R3, R4).
//
// Everything a window shows is plain data here; the editor reaches what is not ours (the settings-
// changed flag, the menu check marks, the channel tabs, the focus) through its Owner.
#include "editor_r23/Controls_R23.h"
#include "model/ChangeBatch.h"
#include "model/DigitLabelGroup.h"
#include "model/DropDown.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace kelmora {

class Panels_R3 : public QObject, public ChangeBatching {
    Q_OBJECT
public:
    // The containers of the R3 side: the mode area's R3 container, its common panel, the four
    // function-mode panels and the batch value's row inside the batch/dual panel.
    enum class Panel {
        picMode_R3,
        picCommon_R3,
        picTimer_R3_1st_total,
        picTimer_R3_2nd,
        picTimer_R3_batch_dual,
        picTimer_R3_freq,
        picBatch
    };
    static constexpr int kPanels = 7;
    // Channels of the output-timing pictures.
    static constexpr int kChannelA = 0;
    static constexpr int kChannelB = 1;

    // What the R3 side asks of the editor window that holds it.
    class Owner {
    public:
        virtual void markChanged() = 0;                  // the settings differ from the saved ones
        virtual void showR3Container() = 0;              // picMode_R2 hidden, picMode_R3 shown
        virtual void checkMode(int mode) = 0;            // check mark on item `mode` only
        virtual void setTitle(const QString& title) = 0; // txtCH_A
        virtual void setModeItemCaption(int mode, const QString& caption) = 0; // items 3..8
        // optPic(1) enabled or not, and the bitmap of ImageCH_B
        virtual void setChannelB(bool enabled, const QString& bitmap) = 0;
        // a diagram asked for: channel, file relative to the program folder
        virtual void pictureRequested(int channel, const QString& file) = 0;
        virtual void selectChannelA() = 0;                 // optPic(0) chosen, optPic_Click(0)
        virtual void setFocus(const QString& control) = 0; // a drop-down by name

    protected:
        ~Owner() = default;
    };

    explicit Panels_R3(Owner& owner, QObject* parent = nullptr);

    // Drop-down lists (the settings byte each stores is named in Declare_R3.h)
    DropDown cboDotAdj_Comm_R3, cboInputMethod_Comm_R3, cboKP_Comm_R3, cboMaxFreq_Comm_R3, cboSGWidth_Comm_R3;
    DropDown cboCountInputMode_1st_R3, cboOutputMode_1st_R3;
    DropDown cboCountInputMode_2nd_R3, cboOutputMode_2nd_R3;
    DropDown cboCountInputMode_batch_R3, cboOutputMode_batch_R3;
    DropDown cboOutputMode_freq_R3, cboSampleAvg_freq_R3;

    // Digit groups
    DigitLabelGroup lblMagnification_Comm_R3;
    DigitLabelGroup lblCounterSetting_1st_R3, lblHoldCounter_1st_R3;
    DigitLabelGroup lblCounterSetting_2nd_1_R3, lblCounterSetting_2nd_2_R3;
    DigitLabelGroup lblHoldCounter_2nd_1_R3, lblHoldCounter_2nd_2_R3;
    DigitLabelGroup lblCounterSetting_batch_1_R3, lblCounterSetting_batch_2_R3, lblHoldCounter_batch_R3;
    DigitLabelGroup lblCounterSetting_freq_1_R3, lblCounterSetting_freq_2_R3;
    DigitLabelGroup lblAuto2ZeroTime_freq_R3, lblDelay2StartTime_freq_R3;

    // Drop-down handlers: each runs when its list's index is set, by the user or the program.
    void cboInputMethod_Comm_R3_Click();
    void cboKP_Comm_R3_Click();
    void cboMaxFreq_Comm_R3_Click();
    void cboSGWidth_Comm_R3_Click();
    void cboDotAdj_Comm_R3_Click();
    void cboCountInputMode_1st_R3_Click();
    void cboOutputMode_1st_R3_Click();
    void cboCountInputMode_2nd_R3_Click();
    void cboOutputMode_2nd_R3_Click();
    void cboCountInputMode_batch_R3_Click();
    void cboOutputMode_batch_R3_Click();
    void cboOutputMode_freq_R3_Click();
    void cboSampleAvg_freq_R3_Click();

    // A mouse button released over a cell of one of the groups above (1 left, 2 right; other
    // buttons change nothing). Disabled cells receive nothing. Each group applies its own rule:
    // plain digits, the sign cell of the counter set values, or never all zeros.
    void lblMouseUp(DigitLabelGroup& group, int cell, int button);
    // A user's choice in a list (a disabled list takes none).
    void choose(DropDown& list, int index);

    // The function-mode commands of modes 3 to 8. Choosing the current mode changes nothing.
    void mFuncModeSelect_3_Click() { FuncModeSelect_R3(3); }
    void mFuncModeSelect_4_Click() { FuncModeSelect_R3(4); }
    void mFuncModeSelect_5_Click() { FuncModeSelect_R3(5); }
    void mFuncModeSelect_6_Click() { FuncModeSelect_R3(6); }
    void mFuncModeSelect_7_Click() { FuncModeSelect_R3(7); }
    void mFuncModeSelect_8_Click() { FuncModeSelect_R3(8); }
    // Runs the command of mode 3..8; false (nothing done) for any other number.
    bool FuncModeSelect_R3(int mode);

    // Every R3 setting to its default: the four mode panels and the common panel, in this order.
    void SetDefaults_R3();
    void ResetSettings_R3() { SetDefaults_R3(); }
    void SetDefaults_R3_1st();
    void SetDefaults_R3_2nd();
    void SetDefaults_R3_Batch();
    void SetDefaults_R3_Freq();
    void SetDefaults_R3_Common();

    // The R3 captions from the string table: the panels' labels, the function-mode items 3 to 8
    // and the title. No list is touched: the R3 lists read the same in every language.
    void LoadCaptions_R3();

    // Loads the counter/tachometer diagram for function mode m, input mode i, output mode o into
    // channel B when c is not 0, else channel A. A missing file keeps the picture shown before.
    void ShowOutputPicture_R3(quint8 m, quint8 i, quint8 o, quint8 c);
    // The diagram's file, relative to the program folder.
    static QString outputPictureFile(quint8 m, quint8 i, quint8 o);

    // After a job unlocked every control: the states that follow from the settings put back (the
    // current mode's output handler, the tachometer's unreachable cells, channel B, the decimal
    // point's layout, the prescale's first cell). Stores no new value.
    void RefreshAfterJob();

    // The controls back to the window's design state (a window that loads anew).
    void restoreDesignState();
    // Every control on or off at once (the window's lock around a job).
    void setAllControlsEnabled(bool enabled);

    // ---- State shown by the window -------------------------------------------------------------
    bool panelVisible(Panel panel) const { return panels_[static_cast<int>(panel)]; }
    R23Label label(const QString& name) const { return labels_.value(name); }
    static QStringList labelNames();
    // The title the R3 side gives txtCH_A.
    QString title() const { return title_; }
    // The caption of function-mode item 3..8 (empty before the captions are loaded).
    QString funcModeItemCaption(int mode) const;
    // Channel B's option button and its tab's bitmap, as the last mode command left them.
    bool channelBEnabled() const { return channelBEnabled_; }
    QString imageCHB() const { return imageCHB_; }
    // Pictures by channel: the last file asked for, the file shown (empty while none could be
    // loaded) and the picture itself.
    QString requestedPicture(int channel) const { return requests_[channel & 1]; }
    QString shownPictureFile(int channel) const { return shownFiles_[channel & 1]; }
    const QImage& picture(int channel) const { return pictures_[channel & 1]; }
    // The control the last mode command gave the focus; the serial grows with every request.
    QString focusControl() const { return focus_; }
    int focusSerial() const { return focusSerial_; }

    // The rows of a panel, top to bottom: a caption label over its control (a list or a group).
    struct Row {
        const char* label;
        const char* control;
    };
    static QList<Row> panelRows(Panel panel);

    // Controls by name.
    DropDown* dropDown(const QString& name);
    DigitLabelGroup* digitGroup(const QString& name);
    static QStringList dropDownNames();
    static QStringList digitGroupNames();

signals:
    void changed();

private:
    enum class Rule { Plain, SignCell, NeverZero, HoldTime1 };
    struct GroupRow;
    static const QList<GroupRow>& groupRows();
    const GroupRow* rowOf(const DigitLabelGroup& group) const;
    void wire();
    void emitChanged() final { emit changed(); }
    void markChanged() { owner_.markChanged(); }
    void storeByte(quint8& byte, int value);
    void setPanelVisible(Panel panel, bool visible);
    void setLabelCaption(const QString& name, const QString& caption);
    void setLabelEnabled(const QString& name, bool enabled);
    void setLabelVisible(const QString& name, bool visible);
    void setTitle(const QString& title);

    // Handler steps
    void addSignedOutputs(DropDown& list);
    void removeSignedOutputs(DropDown& list);
    void useOutputTime(DigitLabelGroup& group, const QString& label);
    void zeroOutputTime(DigitLabelGroup& group, const QString& label);
    void clearSign(quint8 outputByte, DigitLabelGroup& group);
    void signCellStep(DigitLabelGroup& group, int button);
    void neverZeroStep(DigitLabelGroup& group, int cell, int button);

    // Mode command steps
    void runModeCommand(int mode);
    void applyFunctionMode(int mode);
    void setCountingSpeedFor(int mode);
    void rebuildBatchLists(int mode);

    std::array<bool, kPanels> panels_{};
    QHash<QString, R23Label> labels_;
    QString title_;
    std::array<QString, 6> modeItemCaptions_;
    bool channelBEnabled_ = false;
    QString imageCHB_;
    std::array<QString, 2> requests_;
    std::array<QString, 2> shownFiles_;
    std::array<QImage, 2> pictures_;
    QString focus_;
    int focusSerial_ = 0;

    bool modeCommandRunning_ = false;
    QList<int> pendingModes_;
    Owner& owner_;
};

} // namespace kelmora
