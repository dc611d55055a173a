/*
 * The shared lifecycle and commands of an editor window. Show and Form_Unload add and remove the
 * editor as a child of the main window state, and Form_QueryUnload decides whether it may close.
 * Menu commands that leave the editor call UnloadWindow first and continue only when it closes.
 * Transfers and the monitor go through hosts that may be unset, in which case they do nothing. The
 * menu entries and up to two output pictures live in the model, and every change sends notify().
 */
#include "model/EditorModel.h"

#include "platform/Platform.h"
#include "resources/StringTable.h"

namespace kelmora {

EditorModel::EditorModel(QObject* parent) : QObject(parent), caption_(QStringLiteral("Unknown01.kmf")) {}

EditorModel::~EditorModel() {
    // A model destroyed while still a child takes itself off the main window's list.
    if (host_)
        host_->removeChild(this);
}

// ---- Lifecycle --------------------------------------------------------------------------------

void EditorModel::ensureLoaded() {
    if (!loaded_)
        Form_Load();
}

void EditorModel::Load() {
    ensureLoaded();
}

void EditorModel::Show() {
    // The batch collects every notice during Show into one.
    ChangeBatch batch(*this);
    ensureLoaded();
    MainWindowState& mdi = mainWindow();
    mdi.addChild(this);
    host_ = &mdi;
    visible_ = true;
    notify();
    // When a window listens, its activation runs Form_Activate. Without a listener, the model sets
    // itself as the active child and runs it directly.
    if (receivers(SIGNAL(showRequested())) > 0) {
        emit showRequested(); // the window activates itself, which runs Form_Activate
        return;
    }
    mdi.setActiveChild(this);
    Form_Activate();
}

void EditorModel::Hide() {
    // Hiding an already hidden editor sends no notice and no hide request.
    if (!visible_)
        return;
    visible_ = false;
    MainWindowState& mdi = mainWindow();
    // The main window's active child is cleared only if it is this editor.
    if (mdi.activeChild() == this)
        mdi.setActiveChild(nullptr);
    notify();
    emit hideRequested();
}

void EditorModel::Form_Activate() {
    mainWindow().setToolbarVisible(true);
    const QString caption = MachineTypeCaption(machineTypeShown());
    // An empty caption leaves status panel 1 as it was.
    if (!caption.isEmpty())
        platform::status().setText(1, caption);
}

bool EditorModel::Form_QueryUnload() {
    // Each query starts uncancelled, so the result of an earlier query does not carry over.
    UnloadCancelled = false;
    // Also when the program closes from the monitor window: unsaved edits are not dropped
    // without a word.
    if (!mainWindow().SettingsChanged)
        return false;
    const MsgAnswer answer = platform::messages().show(QStringLiteral("Save"), LoadResString(251),
                                                       MsgIcon::Question, MsgButtons::YesNoCancel);
    if (answer == MsgAnswer::No)
        return false;
    // Yes closes only when the settings were written. A failed save, like Cancel, keeps the window
    // open and sets UnloadCancelled.
    if (answer == MsgAnswer::Yes && saveBeforeClose())
        return false;
    UnloadCancelled = true;
    return true;
}

void EditorModel::Form_Unload() {
    // Status changes, button hiding, Hide and removal reach watchers as one notice.
    ChangeBatch batch(*this);
    platform::status().setText(1, QString());
    platform::status().setText(4, QString());
    MainWindowState& mdi = mainWindow();
    for (int button : editorButtons())
        mdi.setButtonVisible(button, false);
    // Hide runs while the editor is still a child, so it can clear the active child first.
    Hide();
    mdi.removeChild(this);
    host_ = nullptr;
    // With loaded_ false, the next ensureLoaded runs Form_Load again.
    loaded_ = false;
    notify();
}

bool EditorModel::UnloadWindow() {
    if (!loaded_) {
        // An editor that is not loaded counts as closed.
        UnloadCancelled = false;
        return true;
    }
    if (Form_QueryUnload())
        return false;
    Form_Unload();
    return true;
}

void EditorModel::unload() {
    if (loaded_)
        Form_Unload();
}

void EditorModel::setFileCaption(const QString& caption) {
    if (caption_ != caption) {
        caption_ = caption;
        notify();
    }
}

// ---- Menu commands that hand over to the main window ------------------------------------------

void EditorModel::mNew_Click() {
    // New, Open and Upload go ahead only once the editor has closed, whether it saved or not.
    if (UnloadWindow())
        mainWindow().mNew_Click();
}

void EditorModel::mOpenSetting_Click() {
    if (UnloadWindow())
        mainWindow().mOpen_Click();
}

void EditorModel::mUpload_Click() {
    if (UnloadWindow())
        mainWindow().mUpload_Click();
}

void EditorModel::mClose_Click() {
    UnloadWindow();
}

void EditorModel::mExit_Click() {
    mainWindow().mExit_Click();
}

void EditorModel::mCommSetting_Click() {
    mainWindow().mCommSetting_Click(); // the dialog, then status panels 2 and 3 rewritten
}

void EditorModel::mKMHelp_Click() {
    mainWindow().mKMHelp_Click();
}

void EditorModel::mAbout_Click() {
    mainWindow().mAbout_Click();
}

void EditorModel::cmdDownload_All_A_Click() {
    mDownload_Click();
}

void EditorModel::mMonitoring_Click() {
    Hide();
    // Without a monitor host, the editor is shown again at once.
    if (monitor_)
        monitor_->showMonitor();
    else
        Show(); // no monitor window yet: the editor comes back at once
}

void EditorModel::startDownload(DownloadPart part) {
    // With no transfer host installed, the command does nothing.
    if (transfer_)
        transfer_->download(part);
}

void EditorModel::startCompare() {
    if (transfer_)
        transfer_->compare();
}

// ---- Menu bar ---------------------------------------------------------------------------------

const EditorMenuItem* EditorModel::menuItem(const QString& name) const {
    for (const EditorMenuItem& m : menus_) {
        if (m.name == name)
            return &m;
    }
    return nullptr;
}

void EditorModel::runMenuCommand(int index) {
    // A null command makes the entry do nothing; otherwise the member function runs on this model.
    if (const MenuCommand command = menus_[index].command)
        (this->*command)();
}

void EditorModel::setMenuCheckedAt(int index, bool checked) {
    // Notices are sent only on a real change, which also holds for the next three setters.
    if (MenuEntry& m = menus_[index]; m.checked != checked) {
        m.checked = checked;
        notify();
    }
}

void EditorModel::setMenuEnabledAt(int index, bool enabled) {
    if (MenuEntry& m = menus_[index]; m.enabled != enabled) {
        m.enabled = enabled;
        notify();
    }
}

void EditorModel::setMenuVisibleAt(int index, bool visible) {
    if (MenuEntry& m = menus_[index]; m.visible != visible) {
        m.visible = visible;
        notify();
    }
}

void EditorModel::setMenuCaptionAt(int index, const QString& caption) {
    if (MenuEntry& m = menus_[index]; m.caption != caption) {
        m.caption = caption;
        notify();
    }
}

void EditorModel::setAllMenusEnabled(bool enabled) {
    // Every entry is set, and one notice is sent even when nothing changed.
    for (MenuEntry& m : menus_)
        m.enabled = enabled;
    notify();
}

// ---- Pictures ---------------------------------------------------------------------------------

namespace {
bool isOutputPicture(int image) {
    // Only images 0 and 1 are output pictures; any other index is ignored on load and reads as
    // empty.
    return image == 0 || image == 1;
}
} // namespace

void EditorModel::loadPicture(int image, const QString& relative) {
    if (!isOutputPicture(image))
        return;
    // The request is recorded even if loading fails, so a view can name the file it looked for.
    pictureRequests_[image] = relative;
    QImage picture;
    // The path is relative to the program folder. A failed load keeps the picture and file name
    // from before.
    if (picture.load(platform::programFolder() + QLatin1Char('/') + relative)) {
        pictures_[image] = picture;
        pictureFiles_[image] = relative;
    }
    notify();
}

void EditorModel::clearPictures() {
    // The three arrays are cleared without a notice.
    pictures_ = {};
    pictureFiles_ = {};
    pictureRequests_ = {};
}

const QImage& EditorModel::outputPicture(int image) const {
    // The static empty image lets an invalid index still return a reference.
    static const QImage none;
    return isOutputPicture(image) ? pictures_[image] : none;
}

QString EditorModel::outputPictureFile(int image) const {
    return isOutputPicture(image) ? pictureFiles_[image] : QString();
}

QString EditorModel::requestedPicture(int image) const {
    return isOutputPicture(image) ? pictureRequests_[image] : QString();
}

} // namespace kelmora
