// The R2/R3/R4 editor window as a whole: the window object, load, activation, the close question,
// unload, locking, the menu bar and the commands that hand over to other parts of the program.
#include "editor_r23/frmModeSetting_R3.h"

#include "editor_r23/frmModeSetting_R3_Internal.h"
#include "link/ErrorTable.h"
#include "link/General_Function.h"
#include "model/Declare_All.h"
#include "model/Declare_R2.h"
#include "model/ResultCode.h"
#include "model/SettingsImage.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"

#include <memory>

namespace kelmora {

namespace {

// The menu bar in display order, with the captions' string ids and the shortcut keys.
using E = frmModeSetting_R3;
using M = R23Menu;
// Each row gives the item, its parent menu, its name, the string id of its caption (0 for rows
// whose caption is never loaded), its shortcut, its kind and its handler. Rows with no handler are
// the menu headings, the separators and mDefaultValue, which restoreDesignState hides. menuAt
// takes the enum value as an index, so each row must sit at its enum position.
constexpr std::array<EditorMenuRow<M>, 35> kMenus{{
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
    {M::mFuncModeSelect_0, M::mMode, "mFuncModeSelect_0", 195, "", MenuKind::Check,
     menuCommand<&E::mFuncModeSelect_0_Click>},
    {M::mFuncModeSelect_1, M::mMode, "mFuncModeSelect_1", 196, "", MenuKind::Check,
     menuCommand<&E::mFuncModeSelect_1_Click>},
    {M::mFuncModeSelect_2, M::mMode, "mFuncModeSelect_2", 197, "", MenuKind::Check,
     menuCommand<&E::mFuncModeSelect_2_Click>},
    {M::mFuncModeSelect_3, M::mMode, "mFuncModeSelect_3", 226, "", MenuKind::Check,
     menuCommand<&E::mFuncModeSelect_3_Click>},
    {M::mFuncModeSelect_4, M::mMode, "mFuncModeSelect_4", 227, "", MenuKind::Check,
     menuCommand<&E::mFuncModeSelect_4_Click>},
    {M::mFuncModeSelect_5, M::mMode, "mFuncModeSelect_5", 228, "", MenuKind::Check,
     menuCommand<&E::mFuncModeSelect_5_Click>},
    {M::mFuncModeSelect_6, M::mMode, "mFuncModeSelect_6", 229, "", MenuKind::Check,
     menuCommand<&E::mFuncModeSelect_6_Click>},
    {M::mFuncModeSelect_7, M::mMode, "mFuncModeSelect_7", 230, "", MenuKind::Check,
     menuCommand<&E::mFuncModeSelect_7_Click>},
    {M::mFuncModeSelect_8, M::mMode, "mFuncModeSelect_8", 231, "", MenuKind::Check,
     menuCommand<&E::mFuncModeSelect_8_Click>},
    {M::mTool, M::mTool, "mTool", 129, "", MenuKind::Menu, nullptr},
    {M::mUpload, M::mTool, "mUpload", 146, "F11", MenuKind::Item, menuCommand<&E::mUpload_Click>},
    {M::mDownload, M::mTool, "mDownload", 147, "F9", MenuKind::Item, menuCommand<&E::mDownload_Click>},
    {M::mToolSep1, M::mTool, "mToolSep1", 0, "", MenuKind::Separator, nullptr},
    {M::mCompare, M::mTool, "mCompare", 148, "F8", MenuKind::Item, menuCommand<&E::mCompare_Click>},
    {M::mToolSep2, M::mTool, "mToolSep2", 0, "", MenuKind::Separator, nullptr},
    {M::mDefaultValue, M::mTool, "mDefaultValue", 0, "", MenuKind::Item, nullptr},
    {M::mMonitor, M::mMonitor, "mMonitor", 130, "", MenuKind::Menu, nullptr},
    {M::mMonitoring, M::mMonitor, "mMonitoring", 149, "Ctrl+M", MenuKind::Item,
     menuCommand<&E::mMonitoring_Click>},
    {M::mSetting, M::mSetting, "mSetting", 131, "", MenuKind::Menu, nullptr},
    {M::mCommSetting, M::mSetting, "mCommSetting", 103, "Ctrl+U", MenuKind::Item,
     menuCommand<&E::mCommSetting_Click>},
    {M::mSettingSep1, M::mSetting, "mSettingSep1", 0, "", MenuKind::Separator, nullptr},
    {M::mKP, M::mSetting, "mKP", 151, "Ctrl+K", MenuKind::Check, menuCommand<&E::mKP_Click>},
    {M::mHelp, M::mHelp, "mHelp", 132, "", MenuKind::Menu, nullptr},
    {M::mKMHelp, M::mHelp, "mKMHelp", 153, "F1", MenuKind::Item, menuCommand<&E::mKMHelp_Click>},
    {M::mAbout, M::mHelp, "mAbout", 101, "", MenuKind::Item, menuCommand<&E::mAbout_Click>},
}};
// Checked at compile time: the build fails when menuRowsInOrder returns false for the table.
static_assert(menuRowsInOrder(kMenus));

// Menu captions both caption loaders set, in menu order.
constexpr std::array<M, 20> kSharedMenuCaptions{
    M::mFile,    M::mNew,         M::mOpenSetting, M::mClose,    M::mSaveSetting, M::mSaveAs,  M::mExit,
    M::mMode,    M::mTool,        M::mUpload,      M::mDownload, M::mCompare,     M::mMonitor, M::mMonitoring,
    M::mSetting, M::mCommSetting, M::mKP,          M::mHelp,     M::mKMHelp,      M::mAbout};

// Toolbar buttons that Form_Load makes visible and that editorButtons hands to the main window.
// Button 11 is also the key-protection button, whose image and pressed state Form_Load and
// mKP_Click keep in step with KeyProtection.
constexpr std::array<int, 5> kEditorButtons{4, 7, 9, 10, 11};
// Form_Load shows this button released with KP_OFF, and mKP_Click switches it with the flag.
constexpr int kKeyProtectionButton = 11;
// Form_Load hides this button, since mPowerSaving_Click does nothing for this editor.
constexpr int kPowerSavingButton = 12;

// Said when a command needs a function mode and none is chosen (a settings type this editor does
// not know was loaded): nothing is written or sent.
QString noFunctionModeText() {
    // Shown by refuseWithoutFunctionMode, which the Save, Download and Compare commands call
    // before doing any work.
    return QStringLiteral("No function mode is chosen. Choose one in the Function Selection menu first.");
}

} // namespace

namespace r23editor {
// The machine type is bits 8 to 15 of DeviceTypeId; for example 0x0312 gives 3. Form_Load acts
// only on 2, 3 and 4; any other value leaves both sides without defaults or captions.
int machineTypeOfEditor() {
    return (settingsFiles().DeviceTypeId >> 8) & 0xFF;
}
} // namespace r23editor

// ---- Window object ----------------------------------------------------------------------------

frmModeSetting_R3::frmModeSetting_R3(QObject* parent)
    : EditorModel(parent), r2Panels(static_cast<Panels_R2::Owner&>(*this)),
      r3Panels(static_cast<Panels_R3::Owner&>(*this)) {
    // The design state is set before the panels' changed signals are connected, so the connections
    // play no part in it.
    restoreDesignState();
    // Each side's changed signal is passed on through this model's notify, so the view needs only
    // this object's signal.
    connect(&r2Panels, &Panels_R2::changed, this, [this] { notify(); });
    connect(&r3Panels, &Panels_R3::changed, this, [this] { notify(); });
    becomeCurrent();
}

frmModeSetting_R3::~frmModeSetting_R3() = default;

void resetR23EditorWindow() {
    frmModeSetting_R3::resetMadeOnFirstUse();
}

// The window as designed: captions in their design language, no mode panel chosen.
void frmModeSetting_R3::restoreDesignState() {
    ChangeBatch batch(*this);
    loadMenus(kMenus);
    for (MenuEntry& item : menus_) {
        // Rows with caption id 0 keep the caption loadMenus gave them. The others show their text
        // in the design language until a caption loader replaces it.
        if (item.captionId > 0)
            item.caption = stringIn(item.captionId, kLangTraditionalChinese);
    }
    // With mDefaultValue and the separator before it hidden, the Tool menu ends at Compare.
    menuAt(static_cast<int>(M::mDefaultValue)).visible = false;
    menuAt(static_cast<int>(M::mToolSep2)).visible = false;
    labels_.clear();
    labels_.insert(QStringLiteral("txtCH_A"), R23Label{});
    caption_ = QStringLiteral("Unknown01.kmf");
    // Neither container is shown until a function mode or a load picks one side.
    picModeR2_ = picModeR3_ = false;
    imageCH_ = {QStringLiteral("IMAGE_CHA_B"), QStringLiteral("IMAGE_CHB_G")};
    optPicEnabled_ = {true, true};
    optPicChosen_ = 0;
    frontPicture_ = kImageOutputA;
    clearPictures();
    imageDownload_ = QStringLiteral("IMAGE_DOWNLOAD_E");
    imageDownloadBorder_ = false;
    cmdDownloadEnabled_ = true;
    // Marks the whole state as changed, so the view redraws everything.
    markDirty();
}

// ---- What the two sides ask of the window ------------------------------------------------------

void frmModeSetting_R3::markChanged() {
    // Form_Load clears this flag after the defaults are in place, and saveSettings clears it only
    // after a write that succeeds.
    mainWindow().SettingsChanged = true;
}

void frmModeSetting_R3::showR3Container() {
    picModeR2_ = false;
    // Shows the R3 container and always hides the R2 container, so only one side is shown at a
    // time.
    picModeR3_ = true;
    notify();
}

void frmModeSetting_R3::setTitle(const QString& title) {
    setLabelCaption(QStringLiteral("txtCH_A"), title);
}

void frmModeSetting_R3::setChannelB(bool enabled, const QString& bitmap) {
    // Index 1 is channel B. The R3 mode command passes the channelB flag of its mode row and the
    // matching tab bitmap.
    optPicEnabled_[1] = enabled;
    imageCH_[1] = bitmap;
    notify();
}

void frmModeSetting_R3::pictureRequested(int channel, const QString& file) {
    // Any channel other than kChannelB draws into picture A.
    loadPicture(channel == Panels_R3::kChannelB ? kImageOutputB : kImageOutputA, file);
}

void frmModeSetting_R3::selectChannelA() {
    // The chosen tab is set before the click handler runs, so the handler finds channel A already
    // chosen.
    optPicChosen_ = 0;
    optPic_Click(0);
}

// ---- Small state setters ----------------------------------------------------------------------

void frmModeSetting_R3::setLabelCaption(const QString& name, const QString& caption) {
    // operator[] adds a default label for a new name. A notify happens only when the caption
    // really changes, so setting the same caption twice sends one notification.
    R23Label& l = labels_[name];
    if (l.caption != caption) {
        l.caption = caption;
        notify();
    }
}

void frmModeSetting_R3::setMenuCaption(int mode, const QString& caption) {
    // A mode outside 0 to 8 is ignored, so no menu item outside the Function Selection items is
    // touched.
    if (mode >= 0 && mode < kFunctionModes)
        setMenuCaptionAt(static_cast<int>(modeMenuItem(mode)), caption);
}

void frmModeSetting_R3::offerFunctionModesOf(int machineType) {
    ChangeBatch batch(*this);
    for (int mode = 0; mode < kFunctionModes; ++mode) {
        // Type 4 offers all nine modes, type 2 offers modes 0 to 2 and type 3 offers modes 3 to 8.
        // Any other type hides all nine; for example, type 3 with mode 2 gives false.
        const bool offered =
            machineType == 4 || (machineType == 2 && mode < 3) || (machineType == 3 && mode >= 3);
        setMenuVisibleAt(static_cast<int>(modeMenuItem(mode)), offered);
    }
}

void frmModeSetting_R3::choose(DropDown& list, int index) {
    // A disabled list keeps its index, and its handler does not run.
    if (!list.enabled())
        return;
    ChangeBatch batch(*this);
    list.setIndex(index);
}

void frmModeSetting_R3::digitMouseUp(DigitLabelGroup& group, int cell, int button) {
    ChangeBatch batch(*this);
    // The group is first looked for among the R2 groups by address. Any group not found there,
    // whichever side owns it, goes to the R3 panels.
    for (const QString& name : Panels_R2::digitGroupNames()) {
        if (r2Panels.digitGroup(name) == &group) {
            r2Panels.lblMouseUp(group, cell, button);
            return;
        }
    }
    r3Panels.lblMouseUp(group, cell, button);
}

// ---- Captions ---------------------------------------------------------------------------------

void frmModeSetting_R3::LoadCaptions_Menus() {
    // Only the captions the two sides share are loaded here. LoadCaptions_R2 loads the items of
    // modes 0 to 2, and the R3 panels load the items of modes 3 to 8.
    for (M id : kSharedMenuCaptions) {
        MenuEntry& m = menuAt(static_cast<int>(id));
        m.caption = LoadResString(m.captionId);
    }
    notify();
}

void frmModeSetting_R3::LoadCaptions_R2() {
    ChangeBatch batch(*this);
    LoadCaptions_Menus();
    for (int mode = 0; mode < 3; ++mode) {
        MenuEntry& m = menuAt(static_cast<int>(modeMenuItem(mode)));
        m.caption = LoadResString(m.captionId);
    }
    // String 155 is the R2 title. For type 4, LoadCaptions_R3 runs afterwards, so the title the R3
    // side sets is the one that stays.
    setLabelCaption(QStringLiteral("txtCH_A"), LoadResString(155));
    r2Panels.LoadCaptions_R2();
}

void frmModeSetting_R3::LoadCaptions_R3() {
    ChangeBatch batch(*this);
    LoadCaptions_Menus();
    r3Panels.LoadCaptions_R3(); // the items of modes 3 to 8, the title and the R3 panels
}

// ---- Lifecycle --------------------------------------------------------------------------------

void frmModeSetting_R3::ArrangeChannelPictures() {
    // Resets only the bitmaps; whether channel B can be chosen (optPicEnabled_) is left as it was.
    imageDownload_ = QStringLiteral("IMAGE_DOWNLOAD_E");
    imageCH_ = {QStringLiteral("IMAGE_CHA_B"), QStringLiteral("IMAGE_CHB_G")};
    notify();
}

void frmModeSetting_R3::Form_Load() {
    ChangeBatch batch(*this);
    // The window and the R3 panels go back to their design state before the defaults of the
    // machine type are applied, so nothing from an earlier load remains.
    restoreDesignState();
    r3Panels.restoreDesignState();
    markLoaded();
    ArrangeChannelPictures();
    MainWindowState& mdi = mainWindow();
    switch (r23editor::machineTypeOfEditor()) {
    case 2:
        r2Panels.SetDefaults_R2();
        mdi.MachineType = 2;
        LoadCaptions_R2();
        break;
    case 3:
        r3Panels.ResetSettings_R3();
        mdi.MachineType = 3;
        LoadCaptions_R3();
        break;
    case 4:
        r2Panels.SetDefaults_R2();
        r3Panels.ResetSettings_R3();
        mdi.MachineType = 4;
        LoadCaptions_R2();
        LoadCaptions_R3();
        break;
    default:
        break;
    }
    // These are reset after the defaults, so loading defaults does not count as an unsaved change.
    // FuncMode -1 means no mode is chosen: refuseWithoutFunctionMode then refuses, and the first
    // mode command never equals the current mode.
    mdi.SettingsChanged = false;
    settingsFiles().FileHasName = false;
    r23().FuncMode_R23 = -1;
    shared().KeyProtection = 0;
    for (int button : kEditorButtons)
        mdi.setButtonVisible(button, true);
    mdi.setButtonVisible(kPowerSavingButton, false);
    mdi.setButtonPressed(kKeyProtectionButton, false);
    // The button matches the flag just cleared, whatever the last editor left on it.
    mdi.setButtonImage(kKeyProtectionButton, QStringLiteral("KP_OFF"));
}

void frmModeSetting_R3::setAllControlsEnabled(bool enabled) {
    ChangeBatch batch(*this);
    r2Panels.setAllControlsEnabled(enabled);
    r3Panels.setAllControlsEnabled(enabled);
    setAllMenusEnabled(enabled);
    // Every label in the map is set, including labels added after the design state, such as the
    // ones setLabelCaption creates.
    for (R23Label& l : labels_)
        l.enabled = enabled;
    optPicEnabled_ = {enabled, enabled};
    cmdDownloadEnabled_ = enabled;
    notify();
}

std::span<const int> frmModeSetting_R3::editorButtons() const {
    return kEditorButtons;
}

int frmModeSetting_R3::machineTypeShown() const {
    return r23editor::machineTypeOfEditor();
}

void frmModeSetting_R3::checkWiring(WiringCheck& check) const {
    // Each host is a required connection; a missing one is reported under the given name.
    check.need(save_ != nullptr, "frmModeSetting_R3.saveHost");
    check.need(transferHost() != nullptr, "frmModeSetting_R3.transferHost");
    check.need(monitorHost() != nullptr, "frmModeSetting_R3.monitorHost");
}

// ---- Save ------------------------------------------------------------------------------------

bool frmModeSetting_R3::refuseWithoutFunctionMode(const QString& title) {
    // Any negative FuncMode, such as the -1 Form_Load sets, counts as no mode chosen.
    if (r23().FuncMode_R23 >= 0)
        return false;
    platform::messages().show(title, noFunctionModeText(), MsgIcon::Exclamation, MsgButtons::Ok);
    return true;
}

// Save (always through the dialog when `alwaysAsk`, else to the current file when there is one).
// True when the settings were written.
bool frmModeSetting_R3::saveSettings(bool alwaysAsk) {
    if (refuseWithoutFunctionMode(QStringLiteral("Save")))
        return false;
    // The file image is built in the R2 or the R3 layout, chosen by the side the current mode
    // belongs to.
    const bool r2Layout = isR2Side(r23().FuncMode_R23);
    // With no save host, the result is SaveFailed, so the error message and failure text are shown
    // and nothing is written.
    const quint16 built = save_ ? save_->buildFileImage(r2Layout) : ResultCode::SaveFailed;
    commState().LastErrorCode = built;
    if (built != ResultCode::Ok) {
        ShowErrorMessage(built);
        platform::status().setText(4, LoadResString(253));
        return false;
    }
    SettingsFileState& files = settingsFiles();
    quint16 written = ResultCode::SaveFailed;
    // Save with a named file writes to that file. Save As, or a file with no name yet, goes
    // through the dialog. For example, FileHasName true with alwaysAsk false writes to
    // CurrentFile.
    const bool toCurrentFile = files.FileHasName && !alwaysAsk;
    if (toCurrentFile) {
        if (save_)
            written = save_->saveFileToPath(files.CurrentFile);
    } else if (save_) {
        written = save_->saveFileAs();
        // A cancelled dialog returns Ok with SaveCancelled set. The save then ends quietly: there
        // is no message, and SettingsChanged is left as it was.
        if (written == ResultCode::Ok && files.SaveCancelled)
            return false;
    }
    // String 252 reports success and 253 failure. The same text goes in the message box and in
    // status pane 4.
    const int text = written == ResultCode::Ok ? 252 : 253;
    platform::messages().show(QStringLiteral("Save"), LoadResString(text), MsgIcon::None, MsgButtons::Ok);
    if (written == ResultCode::Ok)
        mainWindow().SettingsChanged = false;
    platform::status().setText(4, LoadResString(text));
    return written == ResultCode::Ok;
}

// ---- Menu commands ----------------------------------------------------------------------------

void frmModeSetting_R3::mSaveSetting_Click() {
    saveSettings(false);
}

void frmModeSetting_R3::mSaveAs_Click() {
    saveSettings(true);
}

void frmModeSetting_R3::mDownload_Click() {
    if (refuseWithoutFunctionMode(QStringLiteral("Download")))
        return;
    startDownload(DownloadPart::All);
}

void frmModeSetting_R3::mCompare_Click() {
    if (refuseWithoutFunctionMode(QStringLiteral("Compare")))
        return;
    startCompare();
}

void frmModeSetting_R3::ImageDownload_Click() {
    ChangeBatch batch(*this);
    // When downloading is disabled, the code below only restores the released look.
    if (cmdDownloadEnabled_) {
        imageDownloadBorder_ = true;
        imageDownload_ = QStringLiteral("IMAGE_DOWNLOAD_D");
        emit changed(); // the pressed look stays for the whole job
        cmdDownload_All_A_Click();
    }
    // The released look comes back after the job, whether or not a download ran.
    imageDownload_ = QStringLiteral("IMAGE_DOWNLOAD_E");
    imageDownloadBorder_ = false;
    notify();
}

void frmModeSetting_R3::mKP_Click() {
    ChangeBatch batch(*this);
    quint8& kp = shared().KeyProtection;
    // The flag is toggled between 0 and 1; any other nonzero value also becomes 0.
    kp = kp != 0 ? 0 : 1;
    setMenuChecked(M::mKP, kp != 0);
    MainWindowState& mdi = mainWindow();
    mdi.setButtonImage(kKeyProtectionButton, kp != 0 ? QStringLiteral("KP_ON") : QStringLiteral("KP_OFF"));
    mdi.setButtonPressed(kKeyProtectionButton, kp != 0);
}

} // namespace kelmora
