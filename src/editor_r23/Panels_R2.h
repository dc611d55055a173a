#pragma once
// The timer side of the R2/R3/R4 editor: the common R2 panel and the panels of the Timer, the Twin
// Timer and the 2-stage Timer, with their drop-down handlers, digit groups, time-range layouts,
// defaults and captions. Used by frmModeSetting_R3 in function modes 0 to 2 (machine types R2, R4).
#include "editor_r23/Controls_R23.h"
#include "model/DigitLabelGroup.h"
#include "model/DropDown.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace kelmora {

// The three timer panels of the mode area.
enum class R2Panel { picTimer_R2_A, picTimer_R2_B, picTimer_R2_C };

class Panels_R2 : public QObject {
    Q_OBJECT
public:
    // What the timer side asks of the editor window that holds it.
    class Owner {
    public:
        virtual void markChanged() = 0;                     // the settings differ from the saved ones
        virtual void showPictureA(const QString& file) = 0; // a diagram of the timer folder for channel A

    protected:
        ~Owner() = default;
    };

    explicit Panels_R2(Owner& owner, QObject* parent = nullptr);

    // Drop-down lists (the settings byte each stores is named in Declare_R2.h)
    DropDown cboSGWidth_All_R2, cboInputMethod_All_R2, cboKP_All_R2;
    DropDown cboTimerRange_A_R2, cboTimerDirection_A_R2, cboOutputMode_A_R2;
    DropDown cboTimerRangeOFF_B_R2, cboTimerRangeON_B_R2, cboTimerDirection_B_R2, cboOutputMode_B_R2;
    DropDown cboSettingMode_C_R2, cboTimerRange_C_R2, cboOutputMode_C_R2;

    // Digit groups
    DigitLabelGroup lblTimerSetting_A_R2, lblHoldTime_A_R2, lblDutyRatio_A_R2;
    DigitLabelGroup lblSettingValueOFF_B_R2, lblSettingValueON_B_R2;
    DigitLabelGroup lblSV1_C_R2, lblSV2_C_R2;

    // Drop-down handlers: each runs when its list's index is set, by the user or the program.
    void cboSGWidth_All_R2_Click();
    void cboInputMethod_All_R2_Click();
    void cboKP_All_R2_Click();
    void cboTimerRange_A_R2_Click();
    void cboTimerDirection_A_R2_Click();
    void cboOutputMode_A_R2_Click();
    void cboTimerRangeOFF_B_R2_Click();
    void cboTimerRangeON_B_R2_Click();
    void cboTimerDirection_B_R2_Click();
    void cboOutputMode_B_R2_Click();
    void cboSettingMode_C_R2_Click();
    void cboTimerRange_C_R2_Click();
    void cboOutputMode_C_R2_Click();

    // A mouse button released over a cell of one of the groups above (1 left, 2 right, other
    // buttons change no digit). Disabled cells receive nothing.
    void lblMouseUp(DigitLabelGroup& group, int cell, int button);

    // Every R2 setting to its default: the three timer panels and the common panel, in this order.
    void SetDefaults_R2();
    void SetDefaults_R2_A();
    void SetDefaults_R2_B();
    void SetDefaults_R2_C();
    void SetDefaults_R2_Common();
    // The R2 panels' captions and the six lists whose entries are words, from the string table.
    void LoadCaptions_R2();

    // Panels and labels as the window shows them.
    bool panelVisible(R2Panel panel) const { return panels_[static_cast<int>(panel)]; }
    void setPanelVisible(R2Panel panel, bool visible);
    R23Label label(const QString& name) const { return labels_.value(name); }
    static QStringList labelNames();

    // Controls by name.
    DropDown* dropDown(const QString& name);
    DigitLabelGroup* digitGroup(const QString& name);
    static QStringList dropDownNames();
    static QStringList digitGroupNames();

    // Every control on or off at once (the window's lock around a job).
    void setAllControlsEnabled(bool enabled);

    // The ten time ranges every time-range list holds.
    static QStringList timeRangeEntries();

signals:
    void changed();

private:
    void wire();
    void notify();
    void markChanged() { owner_.markChanged(); }
    int funcMode() const;
    void storeByte(quint8& byte, const DropDown& list);
    void layOutForRange(DigitLabelGroup& group, int range);
    void clampAfterColon(DigitLabelGroup& group, int range);
    void showTimerPicture();
    void setLabelCaption(const QString& name, const QString& caption);
    void setLabelEnabled(const QString& name, bool enabled);
    void setValueRule(DigitLabelGroup& group, int cell, int button, int range);
    void holdTimeRule(int cell, int button);
    void dutyRatioRule(int cell, int button);
    void updateHundredsCell();

    std::array<bool, 3> panels_{};
    QHash<QString, R23Label> labels_;
    Owner& owner_;
};

} // namespace kelmora
