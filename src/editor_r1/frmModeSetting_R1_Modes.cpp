// The seven function modes of R1 and the channel tabs. A mode command switches the panels, the
// titles and the selector bytes; it keeps every value of every panel (only the counter-pair modes
// put the second counter's speed and output back to their first entries).
#include "editor_r1/frmModeSetting_R1.h"

#include "editor_r1/frmModeSetting_R1_Internal.h"
#include "model/Declare_R1.h"
#include "resources/StringTable.h"

namespace kelmora {

struct frmModeSetting_R1::ModeRow {
    quint8 funcGroup;
    int channelBKind;    // -1: not written by the mode
    int dualKind;        // -1: not written
    int dualCounterKind; // -1: not written; else also the kind the second counter's lists are built for
    R1Panel panelA;
    R1Panel panelB;
    int titleA; // string ids of txtCH_A and txtCH_B
    int titleB;
    int firstCounterRows;  // -1 untouched, 0 hidden, 1 shown
    bool channelDownloads; // Download A and Download B
    bool tabB;
    const char* imageCHB;
    std::array<void (frmModeSetting_R1::*)(), 2> pictures; // loaded in this order
    const char* focus;
};

// Rows by function mode 0 to 6.
const frmModeSetting_R1::ModeRow& frmModeSetting_R1::modeRow(int mode) {
    using E = frmModeSetting_R1;
    using P = R1Panel;
    // clang-format off
    static const std::array<ModeRow, kModes> rows{{
        // group, B kind, dual kind, pair kind, panels, titles, first-counter rows, Download A/B, tab B,
        // ImageCH_B, pictures, focus
        {0, 0, -1, -1, P::picST_A, P::picSC_B, 155, 226, -1, true, true, "IMAGE_CHB_W",
         {&E::showTimerAPicture, &E::showCounterBPicture}, "cboCountModeA"},
        {0, 1, -1, -1, P::picST_A, P::picSF_B, 155, 187, -1, true, true, "IMAGE_CHB_W",
         {&E::showTimerAPicture, &E::showTachoBPicture}, "cboCountModeA"},
        {1, -1, 1, 0, P::picDC_A, P::picDC_B, 228, 226, 0, false, false, "IMAGE_CHB_G",
         {&E::showPairPicture, nullptr}, "cboOutputMode_C_Dual_0"},
        {1, -1, 1, 1, P::picDC_A, P::picDC_B, 229, 226, 0, false, false, "IMAGE_CHB_G",
         {&E::showPairPicture, nullptr}, "cboOutputMode_C_Dual_0"},
        {1, -1, 1, 2, P::picDC_A, P::picDC_B, 226, 226, 1, false, true, "IMAGE_CHB_W",
         {&E::showSecondCounterPicture, &E::showFirstCounterPicture}, "cboOutputMode_C_Dual_0"},
        {1, -1, 0, -1, P::picDT_A, P::picDT_B, 197, 197, -1, false, false, "IMAGE_CHB_G",
         {&E::showDualTimerPicture, nullptr}, "cboOutputMode_T_Dual_0"},
        {1, -1, 2, -1, P::picDF_A, P::picDF_B, 187, 187, -1, false, false, "IMAGE_CHB_G",
         {&E::showDualFreqPicture, nullptr}, "cboOutputModeA_Dual_F"},
    }};
    // clang-format on
    return rows[static_cast<std::size_t>(mode)];
}

namespace {

static_assert(static_cast<int>(R1Menu::mFuncModeSelect_6) - static_cast<int>(R1Menu::mFuncModeSelect_0) == 6);
R1Menu modeMenuItem(int mode) {
    return static_cast<R1Menu>(static_cast<int>(R1Menu::mFuncModeSelect_0) + mode);
}

} // namespace

void frmModeSetting_R1::mFuncModeSelect_0_Click() {
    runModeCommand(0);
}
void frmModeSetting_R1::mFuncModeSelect_1_Click() {
    runModeCommand(1);
}
void frmModeSetting_R1::mFuncModeSelect_2_Click() {
    runModeCommand(2);
}
void frmModeSetting_R1::mFuncModeSelect_3_Click() {
    runModeCommand(3);
}
void frmModeSetting_R1::mFuncModeSelect_4_Click() {
    runModeCommand(4);
}
void frmModeSetting_R1::mFuncModeSelect_5_Click() {
    runModeCommand(5);
}
void frmModeSetting_R1::mFuncModeSelect_6_Click() {
    runModeCommand(6);
}

bool frmModeSetting_R1::selectFunctionMode(int mode) {
    if (mode < 0 || mode >= kModes)
        return false;
    runModeCommand(mode);
    return true;
}

// The command serves no events while it runs: the window draws the new panels once, at the end of
// the batch, and a command waiting in the queue runs after this one, never inside it.
void frmModeSetting_R1::runModeCommand(int mode) {
    ChangeBatch batch(*this);
    ensureLoaded();
    applyFunctionMode(modeRow(mode), mode);
}

void frmModeSetting_R1::applyFunctionMode(const ModeRow& row, int mode) {
    R1Settings& s = r1();
    const bool counterPair = row.dualCounterKind >= 0;
    s.FuncGroup_R1 = row.funcGroup;
    for (int m = 0; m < kModes; ++m)
        setMenuChecked(modeMenuItem(m), m == mode);
    setChannelDownloadsEnabled(row.channelDownloads);
    for (int p = 0; p < kR1Panels; ++p) {
        const auto panel = static_cast<R1Panel>(p);
        setPanelVisible(panel, panel == row.panelA || panel == row.panelB);
    }
    if (counterPair) {
        const bool rows = row.firstCounterRows > 0;
        setLabelVisible(QStringLiteral("lblCountInputMode_C_Dual_0"), rows);
        cboCountInputMode_C_Dual_0.setVisible(rows);
        setLabelVisible(QStringLiteral("lblMaxFreq_C_Dual_0"), rows);
        cboMaxFreq_C_Dual_0.setVisible(rows);
    }
    setLabelCaption(QStringLiteral("txtCH_A"), LoadResString(row.titleA));
    setLabelCaption(QStringLiteral("txtCH_B"), LoadResString(row.titleB));
    if (row.channelBKind >= 0)
        s.ChannelBKind_R1 = static_cast<quint8>(row.channelBKind);
    if (row.dualKind >= 0)
        s.DualKind_R1 = static_cast<quint8>(row.dualKind);
    if (counterPair) {
        s.DualCounterKind_R1 = static_cast<quint8>(row.dualCounterKind);
        SetupDualCounterKind_R1(row.dualCounterKind);
    }
    for (const auto picture : row.pictures) {
        if (picture)
            (this->*picture)();
    }
    tab1Enabled_ = row.tabB;
    imageCHB_ = QString::fromLatin1(row.imageCHB);
    selectedTab_ = 0;
    optPic_Click(0);
    // A hidden window takes no focus.
    if (isVisible()) {
        focus_ = QString::fromLatin1(row.focus);
        ++focusSerial_;
    }
    notify();
}

void frmModeSetting_R1::optPic_Click(int index) {
    frontPicture_ = index == 0 ? kImage_Output_A : kImage_Output_B;
    notify();
}

void frmModeSetting_R1::optPic_Select(int index) {
    if ((index != 0 && index != 1) || !tabEnabled(index))
        return;
    ChangeBatch batch(*this);
    selectedTab_ = index;
    optPic_Click(index);
}

} // namespace kelmora
