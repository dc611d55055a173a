// The R1 editor window as a whole: the window object, its design state, load, activation, the close
// question, unload, locking, and the controls by name.
#include "editor_r1/frmModeSetting_R1.h"

#include "editor_r1/frmModeSetting_R1_Internal.h"
#include "model/Declare_All.h"
#include "model/Declare_R1.h"
#include "model/SettingsImage.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"

#include <memory>

namespace kelmora {

namespace {

// One drop-down by name: the name dropDown() matches, the member it points at, and the handler
// wireControls attaches. restoreDesignState, wireControls, dropDown, dropDownNames and
// setAllControlsEnabled all walk this table, so a list left out of it is never reset, wired,
// locked or found by name.
struct DropDownRow {
    const char* name;
    DropDown frmModeSetting_R1::*list;
    // A row with nullptr still gets onChanged wiring but no onClick, so setting its index only
    // notifies the window.
    void (frmModeSetting_R1::*handler)(); // nullptr: a list without a handler
};

using E = frmModeSetting_R1;
// The size, 25, must equal the number of rows. Otherwise the trailing rows are zero-initialised,
// and the loops would dereference their null name and member pointer.
const std::array<DropDownRow, 25> kDropDowns{{
    {"cboSGWidth_All", &E::cboSGWidth_All, &E::cboSGWidth_All_Click},
    {"cboInputMethod_All", &E::cboInputMethod_All, &E::cboInputMethod_All_Click},
    {"cboCountModeA", &E::cboCountModeA, &E::cboCountModeA_Click},
    {"cboCountDirectionA", &E::cboCountDirectionA, &E::cboCountDirectionA_Click},
    {"cboOutputModeA", &E::cboOutputModeA, &E::cboOutputModeA_Click},
    {"cboCountInputModeB", &E::cboCountInputModeB, &E::cboCountInputModeB_Click},
    {"cboDotAdjB", &E::cboDotAdjB, &E::cboDotAdjB_Click},
    {"cboMaxFreqB", &E::cboMaxFreqB, &E::cboMaxFreqB_Click},
    {"cboOutputModeB", &E::cboOutputModeB, &E::cboOutputModeB_Click},
    {"cboSampleAvgB_F", &E::cboSampleAvgB_F, &E::cboSampleAvgB_F_Click},
    {"cboDotAdjB_F", &E::cboDotAdjB_F, &E::cboDotAdjB_F_Click},
    {"cboMaxFreqB_F", &E::cboMaxFreqB_F, &E::cboMaxFreqB_F_Click},
    {"cboOutputModeB_F", &E::cboOutputModeB_F, &E::cboOutputModeB_F_Click},
    {"cboOutputMode_T_Dual_0", &E::cboOutputMode_T_Dual_0, &E::cboOutputMode_T_Dual_0_Click},
    {"cboOutputMode_T_Dual_1", &E::cboOutputMode_T_Dual_1, &E::cboOutputMode_T_Dual_1_Click},
    {"cboCountInputMode_C_Dual_0", &E::cboCountInputMode_C_Dual_0, nullptr},
    {"cboMaxFreq_C_Dual_0", &E::cboMaxFreq_C_Dual_0, nullptr},
    {"cboOutputMode_C_Dual_0", &E::cboOutputMode_C_Dual_0, &E::cboOutputMode_C_Dual_0_Click},
    {"cboCountInputMode_C_Dual_1", &E::cboCountInputMode_C_Dual_1, &E::cboCountInputMode_C_Dual_1_Click},
    {"cboMaxFreq_C_Dual_1", &E::cboMaxFreq_C_Dual_1, &E::cboMaxFreq_C_Dual_1_Click},
    {"cboOutputMode_C_Dual_1", &E::cboOutputMode_C_Dual_1, &E::cboOutputMode_C_Dual_1_Click},
    {"cboOutputModeA_Dual_F", &E::cboOutputModeA_Dual_F, &E::cboOutputModeA_Dual_F_Click},
    {"cboSampleAvgB_Dual_F", &E::cboSampleAvgB_Dual_F, &E::cboSampleAvgB_Dual_F_Click},
    {"cboMaxFreqB_Dual_F", &E::cboMaxFreqB_Dual_F, &E::cboMaxFreqB_Dual_F_Click},
    {"cboOutputModeB_Dual_F", &E::cboOutputModeB_Dual_F, &E::cboOutputModeB_Dual_F_Click},
}};

// Design state of a digit group: its caption texts in cell order, the point cell's place, which
// cells are greyed, and whether the point is drawn bold.
struct GroupRow {
    // The name digitGroup() matches.
    const char* name;
    DigitLabelGroup frmModeSetting_R1::*group;
    // digits must hold at least six characters; restoreDesignState reads exactly six, one per
    // cell.
    const char* digits; // cells 0 to 5
    // "." where the group shows decimals. "0" where the leading-zero layout greys the point cell,
    // which pairs with pointEnabled false.
    const char* point;  // cell 6
    r1editor::Order order;
    bool pointEnabled;
    bool firstDigitEnabled; // cell 0; the prescale values keep it greyed
    bool pointBold;
};

using namespace r1editor;
// Counterpart of kDropDowns for digit groups. For example, lblMagnificationB starts as 001000 with
// an enabled "." in three-decimal order and cell 0 greyed. Counter settings such as
// lblCounterSettingB start as 999999 behind a greyed "0" in leading-zero order.
const std::array<GroupRow, 19> kGroups{{
    {"lblTimerSettingA", &E::lblTimerSettingA, "999999", ".", kTwoDecimals, true, true, true},
    {"lblHoldTimeA", &E::lblHoldTimeA, "999999", ".", kTwoDecimals, true, true, true},
    {"lblCounterSettingB", &E::lblCounterSettingB, "999999", "0", kLeadingZero, false, true, false},
    {"lblMagnificationB", &E::lblMagnificationB, "001000", ".", kThreeDecimals, true, false, true},
    {"lblHoldCounterB", &E::lblHoldCounterB, "999999", ".", kTwoDecimals, true, true, true},
    {"lblCounterSettingB_F", &E::lblCounterSettingB_F, "999999", "0", kLeadingZero, false, true, false},
    {"lblMagnificationB_F", &E::lblMagnificationB_F, "001000", ".", kThreeDecimals, true, false, true},
    {"lblHoldCounterB_F", &E::lblHoldCounterB_F, "000000", ".", kTwoDecimals, true, true, true},
    {"lblTimerSetting_T_Dual_0", &E::lblTimerSetting_T_Dual_0, "999999", "0", kLeadingZero, false, true,
     false},
    {"lblHoldTime_T_Dual_0", &E::lblHoldTime_T_Dual_0, "999999", ".", kTwoDecimals, true, true, true},
    {"lblTimerSetting_T_Dual_1", &E::lblTimerSetting_T_Dual_1, "999999", "0", kLeadingZero, false, true,
     false},
    {"lblHoldTime_T_Dual_1", &E::lblHoldTime_T_Dual_1, "999999", ".", kTwoDecimals, true, true, true},
    {"lblCounterSetting_C_Dual_0", &E::lblCounterSetting_C_Dual_0, "999999", "0", kLeadingZero, false, true,
     false},
    {"lblHoldCounter_C_Dual_0", &E::lblHoldCounter_C_Dual_0, "999999", ".", kTwoDecimals, true, true, true},
    {"lblCounterSetting_C_Dual_1", &E::lblCounterSetting_C_Dual_1, "999999", "0", kLeadingZero, false, true,
     false},
    {"lblHoldCounter_C_Dual_1", &E::lblHoldCounter_C_Dual_1, "999999", ".", kTwoDecimals, true, true, true},
    {"lblCounterSettingA_Dual_F", &E::lblCounterSettingA_Dual_F, "999999", "0", kLeadingZero, false, true,
     false},
    {"lblCounterSettingB_Dual_F", &E::lblCounterSettingB_Dual_F, "999999", "0", kLeadingZero, false, true,
     false},
    {"lblHoldCounterB_Dual_F", &E::lblHoldCounterB_Dual_F, "000000", ".", kTwoDecimals, true, true, true},
}};

// The lists whose entries are the window's own and read the same in every language.
QStringList timeRanges() {
    return {QStringLiteral("0.01 ~ 9999.99 Sec"), QStringLiteral("1 ~ 999999  Sec"),
            QStringLiteral("1 ~ 999999  Min"), QStringLiteral("1 ~ 999999  Hour")};
}
// cboMaxFreq_C_Dual_0 offers only the first of countingSpeeds' four entries.
QStringList slowestSpeed() {
    return {QStringLiteral("30 Hz")};
}
QStringList signalWidths() {
    return {QStringLiteral("1 ms"), QStringLiteral("20 ms")};
}
QStringList inputMethods() {
    return {QStringLiteral("NPN"), QStringLiteral("PNP")};
}

// Pairs a list with the function that gives its design-time entries. Lists absent here keep
// whatever a default DropDown holds after the reset.
struct DesignListRow {
    DropDown frmModeSetting_R1::*list;
    QStringList (*entries)();
};
// Several lists share one entry source; each call of the function builds a new QStringList for
// setEntries.
const std::array<DesignListRow, 14> kDesignLists{{
    {&E::cboCountModeA, timeRanges},
    {&E::cboDotAdjB, decimalPointEntries},
    {&E::cboDotAdjB_F, decimalPointEntries},
    {&E::cboMaxFreqB, countingSpeeds},
    {&E::cboMaxFreqB_F, countingSpeeds},
    {&E::cboMaxFreqB_Dual_F, countingSpeeds},
    {&E::cboMaxFreq_C_Dual_1, countingSpeeds},
    {&E::cboMaxFreq_C_Dual_0, slowestSpeed},
    {&E::cboOutputModeB, counterOutputModes},
    {&E::cboOutputMode_C_Dual_1, counterOutputModes},
    {&E::cboSampleAvgB_F, averagingEntries},
    {&E::cboSampleAvgB_Dual_F, averagingEntries},
    {&E::cboSGWidth_All, signalWidths},
    {&E::cboInputMethod_All, inputMethods},
}};

// The menu bar in display order, with the captions' string ids and the shortcut keys.
using M = R1Menu;
// Each row holds the menu id, its parent (a top-level menu names itself), the object name, the
// caption's string id (0 for separators), the shortcut, the kind and the command. loadMenus builds
// the bar from these rows in this order. For example, mDownload_A sits under mDownloadMenu, which
// sits under mTool.
constexpr std::array<EditorMenuRow<M>, 38> kMenus{{
    {M::mFile, M::mFile, "mFile", 127, "", MenuKind::Menu, nullptr},
    {M::mNew, M::mFile, "mNew", 133, "Ctrl+N", MenuKind::Item, menuCommand<&E::mNew_Click>},
    {M::mOpenSetting, M::mFile, "mOpenSetting", 134, "Ctrl+O", MenuKind::Item,
     menuCommand<&E::mOpenSetting_Click>},
    {M::mClose, M::mFile, "mClose", 135, "", MenuKind::Item, menuCommand<&E::mClose_Click>},
    {M::mFileSep1, M::mFile, "mFileSep1", 0, "", MenuKind::Separator, nullptr},
    {M::mSaveSetting, M::mFile, "mSaveSetting", 136, "Ctrl+S", MenuKind::Item,
     menuCommand<&E::mSaveSetting_Click>},
    {M::mSaveAs, M::mFile, "mSaveAs", 137, "Ctrl+A", MenuKind::Item, menuCommand<&E::mSaveAs_Click>},
    {M::mFileSep2, M::mFile, "mFileSep2", 0, "", MenuKind::Separator, nullptr},
    {M::mExit, M::mFile, "mExit", 138, "", MenuKind::Item, menuCommand<&E::mExit_Click>},
    {M::mMode, M::mMode, "mMode", 128, "", MenuKind::Menu, nullptr},
    {M::mFuncModeSelect_0, M::mMode, "mFuncModeSelect_0", 139, "", MenuKind::Check,
     menuCommand<&E::mFuncModeSelect_0_Click>},
    {M::mFuncModeSelect_1, M::mMode, "mFuncModeSelect_1", 140, "", MenuKind::Check,
     menuCommand<&E::mFuncModeSelect_1_Click>},
    {M::mFuncModeSelect_2, M::mMode, "mFuncModeSelect_2", 141, "", MenuKind::Check,
     menuCommand<&E::mFuncModeSelect_2_Click>},
    {M::mFuncModeSelect_3, M::mMode, "mFuncModeSelect_3", 142, "", MenuKind::Check,
     menuCommand<&E::mFuncModeSelect_3_Click>},
    {M::mFuncModeSelect_4, M::mMode, "mFuncModeSelect_4", 143, "", MenuKind::Check,
     menuCommand<&E::mFuncModeSelect_4_Click>},
    {M::mFuncModeSelect_5, M::mMode, "mFuncModeSelect_5", 144, "", MenuKind::Check,
     menuCommand<&E::mFuncModeSelect_5_Click>},
    {M::mFuncModeSelect_6, M::mMode, "mFuncModeSelect_6", 145, "", MenuKind::Check,
     menuCommand<&E::mFuncModeSelect_6_Click>},
    {M::mTool, M::mTool, "mTool", 129, "", MenuKind::Menu, nullptr},
    {M::mUpload, M::mTool, "mUpload", 146, "F11", MenuKind::Item, menuCommand<&E::mUpload_Click>},
    {M::mToolSep1, M::mTool, "mToolSep1", 0, "", MenuKind::Separator, nullptr},
    {M::mDownloadMenu, M::mTool, "mDownloadMenu", 147, "", MenuKind::Menu, nullptr},
    {M::mDownload, M::mDownloadMenu, "mDownload", 296, "F9", MenuKind::Item,
     menuCommand<&E::mDownload_Click>},
    {M::mDownloadSep, M::mDownloadMenu, "mDownloadSep", 0, "", MenuKind::Separator, nullptr},
    {M::mDownload_A, M::mDownloadMenu, "mDownload_A", 297, "F6", MenuKind::Item,
     menuCommand<&E::mDownload_A_Click>},
    {M::mDownload_B, M::mDownloadMenu, "mDownload_B", 298, "F7", MenuKind::Item,
     menuCommand<&E::mDownload_B_Click>},
    {M::mToolSep2, M::mTool, "mToolSep2", 0, "", MenuKind::Separator, nullptr},
    {M::mCompare, M::mTool, "mCompare", 148, "F8", MenuKind::Item, menuCommand<&E::mCompare_Click>},
    {M::mMonitor, M::mMonitor, "mMonitor", 130, "", MenuKind::Menu, nullptr},
    {M::mMonitoring, M::mMonitor, "mMonitoring", 149, "Ctrl+M", MenuKind::Item,
     menuCommand<&E::mMonitoring_Click>},
    {M::mSetting, M::mSetting, "mSetting", 131, "", MenuKind::Menu, nullptr},
    {M::mCommSetting, M::mSetting, "mCommSetting", 103, "Ctrl+U", MenuKind::Item,
     menuCommand<&E::mCommSetting_Click>},
    {M::mSettingSep1, M::mSetting, "mSettingSep1", 0, "", MenuKind::Separator, nullptr},
    {M::mKP, M::mSetting, "mKP", 151, "Ctrl+K", MenuKind::Check, menuCommand<&E::mKP_Click>},
    {M::mSettingSep2, M::mSetting, "mSettingSep2", 0, "", MenuKind::Separator, nullptr},
    {M::mPowerSaving, M::mSetting, "mPowerSaving", 152, "Ctrl+H", MenuKind::Check,
     menuCommand<&E::mPowerSaving_Click>},
    {M::mHelp, M::mHelp, "mHelp", 132, "", MenuKind::Menu, nullptr},
    {M::mKMHelp, M::mHelp, "mKMHelp", 153, "F1", MenuKind::Item, menuCommand<&E::mKMHelp_Click>},
    {M::mAbout, M::mHelp, "mAbout", 101, "", MenuKind::Item, menuCommand<&E::mAbout_Click>},
}};
// Compilation fails unless menuRowsInOrder accepts the table, so any reordered or inserted row
// must still pass its check.
static_assert(menuRowsInOrder(kMenus));

// Captions that keep their design text in every language.
struct FixedLabelRow {
    const char* name;
    const char* caption;
};
// restoreDesignState loads these into labels_ as visible, with these texts in every language.
const std::array<FixedLabelRow, 5> kFixedLabels{{
    {"Frame9", " Channel _ A"},
    {"Frame4", " Channel _ B "},
    {"Label1", "Common"},
    {"Command1", "..."},
    {"cmdShowInputPic_B", "..."},
}};

// The main-window buttons this editor shows on load and reports through editorButtons(). Two of
// them, 11 and 12, are also its toggle buttons below.
constexpr std::array<int, 6> kEditorButtons{4, 7, 9, 10, 11, 12};
constexpr int kKeyProtectionButton = 11;
constexpr int kPowerSavingButton = 12;

} // namespace

// ---- Window object ----------------------------------------------------------------------------

frmModeSetting_R1::frmModeSetting_R1(QObject* parent) : EditorModel(parent) {
    // Builds the design state first, then calls becomeCurrent. Form_Load restores the same state
    // again before each load.
    restoreDesignState();
    becomeCurrent();
}

frmModeSetting_R1::~frmModeSetting_R1() = default;

void resetR1EditorWindow() {
    frmModeSetting_R1::resetMadeOnFirstUse();
}

void frmModeSetting_R1::restoreDesignState() {
    ChangeBatch batch(*this);
    for (const GroupRow& row : kGroups) {
        DigitLabelGroup& g = this->*row.group;
        // The default-constructed group replaces all of the old group's state. wireControls at the
        // end attaches the callbacks again.
        g = DigitLabelGroup{};
        // Example: "999999" gives each of cells 0 to 5 the caption "9"; cell 6 then takes the
        // point text.
        for (int cell = 0; cell < 6; ++cell)
            g.setCaption(cell, QString(QLatin1Char(row.digits[cell])));
        g.setCaption(6, QString::fromLatin1(row.point));
        g.setOrder(row.order);
        g.setEnabled(6, row.pointEnabled);
        g.setEnabled(0, row.firstDigitEnabled);
        g.setPointBold(row.pointBold);
    }
    // Lists are reset the same way, and then the design lists get their entries.
    for (const DropDownRow& row : kDropDowns)
        this->*row.list = DropDown{};
    for (const DesignListRow& row : kDesignLists)
        (this->*row.list).setEntries(row.entries());
    // The first counter's fixed rows are hidden until the mode of two 1-stage counters.
    cboCountInputMode_C_Dual_0.setVisible(false);
    cboMaxFreq_C_Dual_0.setVisible(false);

    loadMenus(kMenus);
    // Mode 0 starts as the checked mode item; the other mode items keep the state loadMenus gave
    // them.
    menuAt(static_cast<int>(M::mFuncModeSelect_0)).checked = true;
    // labels_ is rebuilt from scratch. The fixed captions are shown; the caution label and the
    // first dual counter's two labels are present but hidden and empty.
    labels_.clear();
    for (const FixedLabelRow& row : kFixedLabels)
        labels_.insert(QString::fromLatin1(row.name), {QString::fromLatin1(row.caption), true});
    labels_.insert(QStringLiteral("lblPSCaution"), {QString(), false});
    labels_.insert(QStringLiteral("lblCountInputMode_C_Dual_0"), {QString(), false});
    labels_.insert(QStringLiteral("lblMaxFreq_C_Dual_0"), {QString(), false});

    // Only picST_A and picSC_B start visible.
    panels_.fill(false);
    panels_[static_cast<int>(R1Panel::picST_A)] = true;
    panels_[static_cast<int>(R1Panel::picSC_B)] = true;
    clearPictures();
    frontPicture_ = kImage_Output_A;
    selectedTab_ = 0;
    tab0Enabled_ = tab1Enabled_ = true;
    imageCHB_ = QStringLiteral("IMAGE_CHB_W");
    downloadButtonEnabled_ = true;
    // The caption every reset editor starts with, before any file is named.
    caption_ = QStringLiteral("Unknown01.kmf");
    // Callbacks go on after every design value is in, so the resets above do not raise
    // SettingsChanged through onCaptionChange. markDirty is then called once for the whole reset.
    wireControls();
    markDirty();
}

// Every list runs its handler when its index is set; every caption change marks the settings
// changed; every change of a control is a change of the window.
void frmModeSetting_R1::wireControls() {
    for (const DropDownRow& row : kDropDowns) {
        DropDown& list = this->*row.list;
        // onChanged only notifies the window; the list's own handler runs separately through
        // onClick.
        list.onChanged = [this] { notify(); };
        if (row.handler) {
            // The member pointer is captured by value, and each click runs the handler inside its
            // own ChangeBatch.
            const auto handler = row.handler;
            list.onClick = [this, handler] {
                ChangeBatch batch(*this);
                (this->*handler)();
            };
        }
    }
    for (const GroupRow& row : kGroups) {
        DigitLabelGroup& g = this->*row.group;
        // Any caption change in any group sets the main window's SettingsChanged flag; the cell
        // index is ignored.
        g.onCaptionChange = [](int) { mainWindow().SettingsChanged = true; };
        g.onChanged = [this] { notify(); };
    }
}

// Linear search by exact name over kDropDowns; an unknown name gives nullptr.
DropDown* frmModeSetting_R1::dropDown(const QString& name) {
    for (const DropDownRow& row : kDropDowns) {
        if (name == QLatin1String(row.name))
            return &(this->*row.list);
    }
    return nullptr;
}

// Same lookup over kGroups; an unknown name gives nullptr.
DigitLabelGroup* frmModeSetting_R1::digitGroup(const QString& name) {
    for (const GroupRow& row : kGroups) {
        if (name == QLatin1String(row.name))
            return &(this->*row.group);
    }
    return nullptr;
}

// Names come in table order, so they follow kDropDowns and kGroups row for row.
QStringList frmModeSetting_R1::dropDownNames() {
    QStringList names;
    for (const DropDownRow& row : kDropDowns)
        names << QString::fromLatin1(row.name);
    return names;
}

QStringList frmModeSetting_R1::digitGroupNames() {
    QStringList names;
    for (const GroupRow& row : kGroups)
        names << QString::fromLatin1(row.name);
    return names;
}

void frmModeSetting_R1::lblMouseUp(DigitLabelGroup& group, int index, int button) {
    ChangeBatch batch(*this);
    group.mouseUp(index, button);
}

// A disabled list ignores the choice entirely: the index does not change, so neither onChanged nor
// the handler runs.
void frmModeSetting_R1::choose(DropDown& list, int index) {
    if (!list.enabled())
        return;
    ChangeBatch batch(*this);
    list.setIndex(index);
}

// ---- Small state setters ----------------------------------------------------------------------

void frmModeSetting_R1::storeByte(quint8& byte, int value) {
    if (value < 0)
        return; // no entry chosen: nothing to store
    // SettingsChanged is raised only when the value differs. Example: byte 3 with value 3 stores 3
    // without marking. Value 300 differs, so it marks and stores 44 after the narrowing cast.
    if (value != byte)
        mainWindow().SettingsChanged = true;
    byte = static_cast<quint8>(value);
}

void frmModeSetting_R1::setPanelVisible(R1Panel panel, bool visible) {
    // This and the two label setters notify only on a real change, so repeating a value stays
    // quiet.
    bool& v = panels_[static_cast<int>(panel)];
    if (v != visible) {
        v = visible;
        notify();
    }
}

void frmModeSetting_R1::setLabelCaption(const QString& name, const QString& caption) {
    // operator[] adds a default label for an unknown name before comparing, so a new name creates
    // an entry.
    EditorLabel& l = labels_[name];
    if (l.caption != caption) {
        l.caption = caption;
        notify();
    }
}

void frmModeSetting_R1::setLabelVisible(const QString& name, bool visible) {
    EditorLabel& l = labels_[name];
    if (l.visible != visible) {
        l.visible = visible;
        notify();
    }
}

// Toggles the two per-channel download items together; the combined mDownload item is left as it
// is.
void frmModeSetting_R1::setChannelDownloadsEnabled(bool enabled) {
    setMenuEnabled(M::mDownload_A, enabled);
    setMenuEnabled(M::mDownload_B, enabled);
}

// ---- Lifecycle --------------------------------------------------------------------------------

void frmModeSetting_R1::Form_Load() {
    ChangeBatch batch(*this);
    // Each load starts from the design state again, then marks the window loaded before captions
    // and resets run.
    restoreDesignState();
    markLoaded();
    R1Settings& s = r1();
    LoadCaptions_R1();
    // Channel B's kind is cleared before the reset helpers run.
    s.ChannelBKind_R1 = 0;
    ResetCommonOptions_R1();
    ResetDualCounter_R1();
    ResetDualTacho_R1();
    ResetDualTimer_R1();
    ResetTimerA_R1();
    ResetCounterB_R1();
    // Key protection lives in shared() and power saving in r1(); both start off.
    shared().KeyProtection = 0;
    s.PowerSaving_R1 = 0;
    MainWindowState& mdi = mainWindow();
    // Cleared after the resets, so the values they set do not count as unsaved edits. The settings
    // also become untitled.
    mdi.SettingsChanged = false;
    settingsFiles().FileHasName = false;
    mdi.MachineType = 1;
    // Shows each of this editor's buttons, then releases both toggle buttons.
    for (int button : kEditorButtons)
        mdi.setButtonVisible(button, true);
    mdi.setButtonPressed(kKeyProtectionButton, false);
    mdi.setButtonPressed(kPowerSavingButton, false);
    // The button matches the byte just cleared, whatever the last editor left on it.
    mdi.setButtonImage(kKeyProtectionButton, QStringLiteral("KP_OFF"));
}

// Locks or unlocks everything the user can change: every table list, every digit cell, every menu,
// both tabs and the download button. It ends with one notify.
void frmModeSetting_R1::setAllControlsEnabled(bool enabled) {
    ChangeBatch batch(*this);
    for (const DropDownRow& row : kDropDowns)
        (this->*row.list).setEnabled(enabled);
    for (const GroupRow& row : kGroups)
        (this->*row.group).setAllEnabled(enabled);
    setAllMenusEnabled(enabled);
    tab0Enabled_ = tab1Enabled_ = enabled;
    downloadButtonEnabled_ = enabled;
    notify();
}

// ---- Menu commands that hand over or need no file or device -----------------------------------

void frmModeSetting_R1::mSaveSetting_Click() {
    // Without a save host, Save and Save As do nothing. checkWiring reports that host as missing
    // at start-up.
    if (save_)
        save_->saveSettings(false);
}
void frmModeSetting_R1::mSaveAs_Click() {
    if (save_)
        save_->saveSettings(true);
}
// Each download command passes the part to send: All, channel A or channel B.
void frmModeSetting_R1::mDownload_Click() {
    startDownload(DownloadPart::All);
}
void frmModeSetting_R1::mDownload_A_Click() {
    startDownload(DownloadPart::A);
}
void frmModeSetting_R1::mDownload_B_Click() {
    startDownload(DownloadPart::B);
}
void frmModeSetting_R1::mCompare_Click() {
    startCompare();
}

// Each unset host is reported under its own name; Program::missingWiring collects these before the
// main window is shown.
void frmModeSetting_R1::checkWiring(WiringCheck& check) const {
    check.need(save_ != nullptr, "frmModeSetting_R1.saveHost");
    check.need(transferHost() != nullptr, "frmModeSetting_R1.transferHost");
    check.need(monitorHost() != nullptr, "frmModeSetting_R1.monitorHost");
}

// The span views the static table, so it stays valid for the program's lifetime.
std::span<const int> frmModeSetting_R1::editorButtons() const {
    return kEditorButtons;
}

// Without a save host, the user sees string 253 and the close is refused by returning false.
bool frmModeSetting_R1::saveBeforeClose() {
    if (save_)
        return save_->saveBeforeClose();
    platform::messages().show(QStringLiteral("Save"), LoadResString(253), MsgIcon::None, MsgButtons::Ok);
    return false;
}

// ---- Shared helpers of the editor -------------------------------------------------------------

namespace r1editor {

// Writes the same caption into cells 0 to 5 and leaves the point cell alone.
void fillDigits(DigitLabelGroup& group, const QString& digit) {
    for (int cell = 0; cell < 6; ++cell)
        group.setCaption(cell, digit);
}

// The leading-zero layout: the point cell shows a greyed "0", as in the kLeadingZero design rows.
void layOutLeadingZero(DigitLabelGroup& group) {
    group.setCaption(6, QStringLiteral("0"));
    group.setEnabled(6, false);
    group.setOrder(kLeadingZero);
}

// The decimal layout: an enabled "." in the given order.
void layOutPoint(DigitLabelGroup& group, const Order& order) {
    group.setCaption(6, QStringLiteral("."));
    group.setEnabled(6, true);
    group.setOrder(order);
}

QStringList countingSpeeds() {
    return {QStringLiteral("30 Hz"), QStringLiteral("100 Hz"), QStringLiteral("1K Hz"),
            QStringLiteral("5K Hz")};
}

// An entry's position equals the output number that counterOutputUsesTime takes; for example,
// position 3 is "3 : R-1".
QStringList counterOutputModes() {
    static const char* const kModes[] = {"0 : N-1",  "1 : F-1",  "2 : C-1",  "3 : R-1", "4 : K-1",
                                         "5 : P-1",  "6 : N-2",  "7 : F-2",  "8 : C-2", "9 : R-2",
                                         "10 : K-2", "11 : P-2", "12 : Q-1", "13 : Q-2"};
    QStringList entries;
    for (const char* mode : kModes)
        entries << QString::fromLatin1(mode);
    return entries;
}

// Only four modes; batchOutputNumber maps a position here to that mode's number in
// counterOutputModes.
QStringList batchOutputModes() {
    return {QStringLiteral("0 : K-1"), QStringLiteral("1 : K-2"), QStringLiteral("2 : Q-1"),
            QStringLiteral("3 : Q-2")};
}

QStringList decimalPointEntries() {
    return {QStringLiteral("0 : - - - - - -"), QStringLiteral("1 : - - - - -.-"),
            QStringLiteral("2 : - - - -.- -"), QStringLiteral("3 : - - -.- - -")};
}

QStringList averagingEntries() {
    return {QStringLiteral("OFF"), QStringLiteral("2 "), QStringLiteral("4 "), QStringLiteral("8 ")};
}

// True for output numbers 3 to 5 and 9 to 13; anything outside 0 to 13 gives false. Example: 4
// gives true, 6 gives false.
bool counterOutputUsesTime(int outputNumber) {
    static constexpr std::array<bool, 14> kUsesTime{false, false, false, true, true, true, false,
                                                    false, false, true,  true, true, true, true};
    return outputNumber >= 0 && outputNumber < 14 && kUsesTime[outputNumber];
}

// Positions 0 to 3 give 4, 10, 12 and 13, the numbers of K-1, K-2, Q-1 and Q-2 in
// counterOutputModes. Each of these counts as using time. Any other position gives -1.
int batchOutputNumber(int position) {
    static constexpr std::array<int, 4> kNumbers{4, 10, 12, 13};
    return position >= 0 && position < 4 ? kNumbers[position] : -1;
}

// Input modes 0 to 7 fold onto picture groups 0, 1, 3 and 4. For example, 2 gives 0, 6 gives 1 and
// 7 gives 4; an out-of-range mode falls back to group 0.
int inputModePictureGroup(int inputMode) {
    static constexpr std::array<int, 8> kGroupOf{0, 1, 0, 3, 4, 3, 1, 4};
    return inputMode >= 0 && inputMode < 8 ? kGroupOf[inputMode] : 0;
}

} // namespace r1editor
} // namespace kelmora
