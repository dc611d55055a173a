// The function-mode commands of modes 3 to 8: the R3 container and the mode's panel shown, the
// lists that differ between modes adapted, the function mode set, every R3 setting back to its
// default, then the title, the channel tabs, the pictures and the focus.
//
// A command serves no waiting events in its middle: a click that waits runs after the command has
// finished, so it always meets one mode's panels, lists and defaults complete.
#include "editor_r23/Panels_R3.h"

#include "editor_r23/Panels_R3_Internal.h"
#include "model/Declare_R2.h"
#include "resources/StringTable.h"

namespace kelmora {

using namespace r3panels;

namespace {

struct ModeRow {
    Panels_R3::Panel panel;
    quint8 pictureA; // the diagram group's mode for channel A
    bool channelB;   // channel B can be chosen (and has its own diagram)
    const char* focus;
};

const ModeRow& modeRow(int mode) {
    using Pn = Panels_R3::Panel;
    // Rows by function mode 3 to 8. Total and batch counter show the 1-stage diagram on channel A.
    static const std::array<ModeRow, 6> rows{{
        {Pn::picTimer_R3_1st_total, 3, false, "cboCountInputMode_1st_R3"},
        {Pn::picTimer_R3_2nd, 4, false, "cboCountInputMode_2nd_R3"},
        {Pn::picTimer_R3_1st_total, 3, true, "cboCountInputMode_1st_R3"},
        {Pn::picTimer_R3_batch_dual, 3, true, "cboCountInputMode_batch_R3"},
        {Pn::picTimer_R3_batch_dual, 7, false, "cboCountInputMode_batch_R3"},
        {Pn::picTimer_R3_freq, 8, false, "cboOutputMode_freq_R3"},
    }};
    return rows[static_cast<std::size_t>(mode - 3)];
}

constexpr int kTitleBase = 229; // titles 232..237 for modes 3..8
constexpr int kTachometer = 8;

} // namespace

bool Panels_R3::FuncModeSelect_R3(int mode) {
    if (mode < 3 || mode > 8)
        return false;
    runModeCommand(mode);
    return true;
}

// A command asked for while another runs (from a hook into the window) waits until the first has
// finished.
void Panels_R3::runModeCommand(int mode) {
    if (modeCommandRunning_) {
        pendingModes_.append(mode);
        return;
    }
    ChangeBatch batch(*this);
    modeCommandRunning_ = true;
    applyFunctionMode(mode);
    modeCommandRunning_ = false;
    if (!pendingModes_.isEmpty())
        runModeCommand(pendingModes_.takeFirst());
}

void Panels_R3::applyFunctionMode(int mode) {
    qint16& funcMode = r23().FuncMode_R23;
    if (funcMode == mode)
        return; // the current mode again: nothing is reset
    const ModeRow& row = modeRow(mode);

    // Lists first, under the previous mode; the defaults below then run under the new one.
    setCountingSpeedFor(mode);
    if (mode == 6 || mode == 7)
        rebuildBatchLists(mode);
    setPanelVisible(Panel::picMode_R3, true);
    owner_.showR3Container();
    owner_.checkMode(mode);
    funcMode = static_cast<qint16>(mode);
    SetDefaults_R3();

    setTitle(LoadResString(kTitleBase + mode));
    if (mode == 6 || mode == 7) {
        setLabelVisible(QStringLiteral("lblBatch"), mode == 6);
        setPanelVisible(Panel::picBatch, mode == 6);
    }
    for (Panel p : {Panel::picTimer_R3_1st_total, Panel::picTimer_R3_2nd, Panel::picTimer_R3_batch_dual,
                    Panel::picTimer_R3_freq})
        setPanelVisible(p, p == row.panel);

    channelBEnabled_ = row.channelB;
    imageCHB_ = row.channelB ? QStringLiteral("IMAGE_CHB_W") : QStringLiteral("IMAGE_CHB_G");
    notify();
    owner_.setChannelB(channelBEnabled_, imageCHB_);
    ShowOutputPicture_R3(row.pictureA, 0, 0, 0);
    if (row.channelB)
        ShowOutputPicture_R3(static_cast<quint8>(mode), 0, 0, 1);
    owner_.selectChannelA();

    focus_ = QString::fromLatin1(row.focus);
    ++focusSerial_;
    owner_.setFocus(focus_);
}

// The second counting speed reads "10K Hz" for the tachometer and "5K Hz" for the counters; the
// signal width applies to the counters only.
void Panels_R3::setCountingSpeedFor(int mode) {
    const int previous = r23().FuncMode_R23;
    const bool tachometer = mode == kTachometer;
    if (!tachometer && previous != kTachometer && previous >= 3)
        return; // from one counter mode to another: nothing to adapt
    replaceEntry(cboMaxFreq_Comm_R3, 1, countingSpeeds(tachometer).at(1));
    setLabelVisible(QStringLiteral("lblSGWidth_Comm_R3"), !tachometer);
    cboSGWidth_Comm_R3.setVisible(!tachometer);
}

// Rebuilt on every entry into the batch or the dual counter. Choosing the first input runs its
// handler under the previous mode; the batch counter's output stays unchosen until the defaults.
void Panels_R3::rebuildBatchLists(int mode) {
    cboCountInputMode_batch_R3.setEntries(mode == 6 ? batchInputModes() : dualCalculations());
    cboCountInputMode_batch_R3.setIndex(0);
    cboOutputMode_batch_R3.setEntries(mode == 6 ? shortOutputs() : dualAddOutputs());
    if (mode == 7)
        cboOutputMode_batch_R3.setIndex(0);
}

void Panels_R3::RefreshAfterJob() {
    ChangeBatch batch(*this);
    const int mode = r23().FuncMode_R23;
    if (mode >= 3 && mode <= 8) {
        switch (mode) {
        case 3:
        case 5:
            cboOutputMode_1st_R3_Click();
            break;
        case 4:
            cboOutputMode_2nd_R3_Click();
            break;
        case 6:
        case 7:
            cboOutputMode_batch_R3_Click();
            break;
        default:
            for (DigitLabelGroup* g : {&lblAuto2ZeroTime_freq_R3, &lblDelay2StartTime_freq_R3}) {
                g->setEnabled(0, false);
                g->setEnabled(1, false);
            }
            break;
        }
        channelBEnabled_ = modeRow(mode).channelB;
        imageCHB_ = channelBEnabled_ ? QStringLiteral("IMAGE_CHB_W") : QStringLiteral("IMAGE_CHB_G");
        notify();
        owner_.setChannelB(channelBEnabled_, imageCHB_);
    }
    cboDotAdj_Comm_R3_Click();
    lblMagnification_Comm_R3.setEnabled(0, true);
}

} // namespace kelmora
