// The nine function modes, the channel tabs, the output-timing pictures and the refresh after a
// job. A change of function mode resets that machine type's settings to their defaults; choosing
// the current mode again changes nothing.
#include "editor_r23/frmModeSetting_R3.h"

#include "editor_r23/frmModeSetting_R3_Internal.h"
#include "model/Declare_R2.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"

namespace kelmora {

namespace {

// Per timer mode: the panel shown, its output byte (named in the diagram) and the list that takes
// the focus.
struct TimerModeRow {
    R2Panel panel;
    quint8 R2Settings::*outputByte;
    const char* focus;
};
const std::array<TimerModeRow, 3> kTimerModes{{
    {R2Panel::picTimer_R2_A, &R2Settings::OutputMode_A_R2, "cboTimerRange_A_R2"},
    {R2Panel::picTimer_R2_B, &R2Settings::StartMode_B_R2, "cboTimerRangeOFF_B_R2"},
    {R2Panel::picTimer_R2_C, &R2Settings::OutputMode_C_R2, "cboTimerRange_C_R2"},
}};

} // namespace

void frmModeSetting_R3::mFuncModeSelect_0_Click() {
    runModeCommand(0);
}
void frmModeSetting_R3::mFuncModeSelect_1_Click() {
    runModeCommand(1);
}
void frmModeSetting_R3::mFuncModeSelect_2_Click() {
    runModeCommand(2);
}
void frmModeSetting_R3::mFuncModeSelect_3_Click() {
    runModeCommand(3);
}
void frmModeSetting_R3::mFuncModeSelect_4_Click() {
    runModeCommand(4);
}
void frmModeSetting_R3::mFuncModeSelect_5_Click() {
    runModeCommand(5);
}
void frmModeSetting_R3::mFuncModeSelect_6_Click() {
    runModeCommand(6);
}
void frmModeSetting_R3::mFuncModeSelect_7_Click() {
    runModeCommand(7);
}
void frmModeSetting_R3::mFuncModeSelect_8_Click() {
    runModeCommand(8);
}

bool frmModeSetting_R3::selectFunctionMode(int mode) {
    if (mode < 0 || mode > 8)
        return false;
    runModeCommand(mode);
    return true;
}

// A command asked for while another runs (from the events a counter mode serves for its redraw)
// waits until the first has finished, so one mode's panels never end up under another's title.
void frmModeSetting_R3::runModeCommand(int mode) {
    if (modeCommandRunning_) {
        pendingModes_.append(mode);
        return;
    }
    ChangeBatch batch(*this);
    ensureLoaded();
    if (r23().FuncMode_R23 != mode) {
        modeCommandRunning_ = true;
        if (mode < 3)
            applyTimerMode(mode);
        else
            r3Panels.FuncModeSelect_R3(mode); // through the hooks: container, checks, title, tabs, focus
        modeCommandRunning_ = false;
    }
    if (!pendingModes_.isEmpty())
        runModeCommand(pendingModes_.takeFirst());
}

void frmModeSetting_R3::setModeChecks(int mode) {
    for (int m = 0; m <= 8; ++m)
        setMenuChecked(modeMenuItem(m), m == mode);
}

void frmModeSetting_R3::setFocusTo(const QString& control) {
    // A hidden window takes no focus.
    if (!isVisible())
        return;
    focus_ = control;
    ++focusSerial_;
    notify();
}

void frmModeSetting_R3::applyTimerMode(int mode) {
    const TimerModeRow& row = kTimerModes[static_cast<std::size_t>(mode)];
    picModeR2_ = true;
    picModeR3_ = false;
    setModeChecks(mode);
    r23().FuncMode_R23 = static_cast<qint16>(mode);
    r2Panels.SetDefaults_R2(); // its handlers act by the new mode
    setLabelCaption(QStringLiteral("txtCH_A"), LoadResString(198 + mode));
    for (const TimerModeRow& other : kTimerModes)
        r2Panels.setPanelVisible(other.panel, other.panel == row.panel);
    optPicEnabled_[1] = false;
    imageCH_[1] = QStringLiteral("IMAGE_CHB_G");
    optPicChosen_ = 0;
    optPic_Click(0);
    ShowTimerPicture_R2(QStringLiteral("image_%1_%2_0_0.jpg").arg(mode).arg(r2().*row.outputByte));
    setFocusTo(QString::fromLatin1(row.focus));
    notify();
}

// ---- Channel tabs -----------------------------------------------------------------------------

void frmModeSetting_R3::setChannelBAvailable(bool available) {
    optPicEnabled_[1] = available;
    imageCH_[1] = available ? QStringLiteral("IMAGE_CHB_W") : QStringLiteral("IMAGE_CHB_G");
    notify();
}

void frmModeSetting_R3::optPic_Click(int index) {
    if (index == 0) {
        frontPicture_ = kImageOutputA;
        imageCH_[0] = QStringLiteral("IMAGE_CHA_B");
    } else {
        frontPicture_ = kImageOutputB;
        imageCH_[1] = QStringLiteral("IMAGE_CHB_B");
    }
    notify();
}

void frmModeSetting_R3::ImageCH_A_Click() {
    if (!optPicEnabled_[0])
        return; // the window is locked
    ChangeBatch batch(*this);
    optPicChosen_ = 0;
    optPic_Click(0);
    imageCH_[0] = QStringLiteral("IMAGE_CHA_B");
    imageCH_[1] = optPicEnabled_[1] ? QStringLiteral("IMAGE_CHB_W") : QStringLiteral("IMAGE_CHB_G");
}

void frmModeSetting_R3::ImageCH_B_Click() {
    if (!optPicEnabled_[0])
        return; // the window is locked
    ChangeBatch batch(*this);
    if (optPicEnabled_[1]) {
        optPicChosen_ = 1;
        optPic_Click(1);
        imageCH_[1] = QStringLiteral("IMAGE_CHB_B");
        imageCH_[0] = QStringLiteral("IMAGE_CHA_W");
    } else {
        imageCH_[1] = QStringLiteral("IMAGE_CHB_G");
    }
    notify();
}

// ---- Pictures ---------------------------------------------------------------------------------

void frmModeSetting_R3::ShowTimerPicture_R2(const QString& file) {
    loadPicture(kImageOutputA, QStringLiteral("Picture/kxa/") + file);
}

// ---- The refresh after a job ------------------------------------------------------------------

void frmModeSetting_R3::RefreshModeSettingForm_R23(int kind) {
    if (kind < 1 || kind > 3)
        return;
    ChangeBatch batch(*this);
    const int mode = r23().FuncMode_R23;
    const bool timerSide = kind == 1 || (kind == 3 && mode < 3);
    if (timerSide) {
        if (mode == 0) {
            r2Panels.cboOutputMode_A_R2_Click();
            r2Panels.cboTimerRange_A_R2_Click();
        } else if (mode == 1 || mode == 2) {
            r2Panels.cboTimerRange_C_R2_Click();
        }
        setChannelBAvailable(false);
        return;
    }
    r3Panels.RefreshAfterJob(); // its handlers, cells and channel B
}

} // namespace kelmora
