/*
 * Keeps one program-wide pointer to the main window's state and carries out the state's toolbar
 * and child bookkeeping. Constructing a MainWindowState registers it as what mainWindow() returns.
 * Destroying it clears the pointer only if the pointer still points at it. Before any is
 * constructed, mainWindow() makes and registers a state of its own whose commands abort. Toolbar
 * setters check the button number and emit changed() only when a value really changes.
 */
#include "model/MainWindowState.h"

#include <memory>

namespace kelmora {

namespace {

// A function-local static, so the pointer is null before any constructor runs; every read and
// write of the registered state goes through this reference.
MainWindowState*& current() {
    static MainWindowState* instance = nullptr;
    return instance;
}

// The state no window shows has no commands to hand over to: a child that reaches one runs
// without the main window, which only a test can do; it fails loudly rather than doing nothing.
class UnshownMainWindow final : public MainWindowState {
public:
    void mNew_Click() override { missing("mNew_Click"); }
    void mOpen_Click() override { missing("mOpen_Click"); }
    void mUpload_Click() override { missing("mUpload_Click"); }
    void mKMHelp_Click() override { missing("mKMHelp_Click"); }
    void mAbout_Click() override { missing("mAbout_Click"); }
    void mCommSetting_Click() override { missing("mCommSetting_Click"); }
    void mExit_Click() override { missing("mExit_Click"); }

private:
    // qFatal ends the program, so none of these commands returns.
    static void missing(const char* command) { qFatal("%s reached with no main window", command); }
};

std::unique_ptr<MainWindowState>& unshown() {
    static std::unique_ptr<MainWindowState> state;
    return state;
}

struct ButtonRow {
    const char* key;
    const char* image;
    int tooltipId;
    bool visible;
};

// Row i is button i + 1, the order button() and buttonIndex() rely on, so "Save" is button 4. Rows
// with an empty image are separators; the last two start hidden.
constexpr std::array<ButtonRow, MainWindowState::kToolButtons> kButtons{{
    {"split05", "", 0, true},
    {"New", "New", 133, true},
    {"Open", "Open", 134, true},
    {"Save", "Save", 136, true},
    {"split09", "", 0, true},
    {"Upload", "Upload", 146, true},
    {"Download", "Download", 147, true},
    {"split01", "", 0, true},
    {"MonitorStart", "MonitorStart", 149, true},
    {"split02", "", 0, true},
    {"KP", "KP_OFF", 151, false},
    {"PowerSaving", "PS_OFF", 152, false},
}};

// True only when the value changed, so the setters below emit changed() only on a real change;
// setting the same value twice emits once.
template <typename T> bool assign(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

MainWindowState::MainWindowState(QObject* parent) : QObject(parent) {
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const ButtonRow& r = kButtons[i];
        buttons_[i] =
            ToolButton{QString::fromLatin1(r.key), QString::fromLatin1(r.image), r.tooltipId, {}, r.visible};
    }
    // The newest state wins, even over the one mainWindow() made before it.
    current() = this;
}

MainWindowState::~MainWindowState() {
    // Another state may have been registered since; that one stays registered.
    if (current() == this)
        current() = nullptr;
}

MainWindowState& mainWindow() {
    if (current())
        return *current();
    if (!unshown())
        unshown() = std::make_unique<UnshownMainWindow>();
    // Registered, so later calls return it at once until a real state is constructed or
    // resetMainWindow runs.
    current() = unshown().get();
    return *current();
}

void resetMainWindow() {
    // Cleared before the reset, so current() never points at a destroyed state; a registered real
    // state is left alone.
    if (current() == unshown().get())
        current() = nullptr;
    unshown().reset();
}

void MainWindowState::addChild(ChildWindow* child) {
    if (child && !children_.contains(child))
        children_.append(child);
}

void MainWindowState::removeChild(ChildWindow* child) {
    children_.removeAll(child);
    if (active_ == child)
        active_ = nullptr;
}

void MainWindowState::setActiveChild(ChildWindow* child) {
    active_ = child;
}

const ToolButton& MainWindowState::button(int index) const {
    static const ToolButton none;
    // Numbered from 1: index 2 gives buttons_[1], "New"; 0 or 13 give a default button instead of
    // reading outside the array.
    return index >= 1 && index <= kToolButtons ? buttons_[index - 1] : none;
}

int MainWindowState::buttonIndex(const QString& key) const {
    for (int i = 0; i < kToolButtons; ++i) {
        if (buttons_[i].key == key)
            return i + 1;
    }
    return 0;
}

void MainWindowState::setButtonVisible(int index, bool visible) {
    if (index >= 1 && index <= kToolButtons && assign(buttons_[index - 1].visible, visible))
        emit changed();
}

void MainWindowState::setButtonEnabled(int index, bool enabled) {
    if (index >= 1 && index <= kToolButtons && assign(buttons_[index - 1].enabled, enabled))
        emit changed();
}

void MainWindowState::setButtonPressed(int index, bool pressed) {
    if (index >= 1 && index <= kToolButtons && assign(buttons_[index - 1].pressed, pressed))
        emit changed();
}

void MainWindowState::setButtonImage(int index, const QString& image) {
    if (index >= 1 && index <= kToolButtons && assign(buttons_[index - 1].image, image))
        emit changed();
}

void MainWindowState::setToolbarVisible(bool visible) {
    if (assign(toolbarVisible_, visible))
        emit changed();
}

void MainWindowState::setAllControlsEnabled(bool enabled) {
    // Unlike the other setters, this one emits even when nothing changed.
    controlsEnabled_ = enabled;
    emit changed();
}

QString MachineTypeCaption(int machineType) {
    // For example, 2 gives "Orsanti 2-S / 2-M / 2-L"; 0 or 5 give an empty string.
    if (machineType < 1 || machineType > 4)
        return QString();
    return QStringLiteral("Orsanti %1-S / %1-M / %1-L").arg(machineType);
}

} // namespace kelmora
