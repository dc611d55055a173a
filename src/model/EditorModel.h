#pragma once
// What both settings editors do the same way, whichever machine type they edit: the window's load
// and unload, its activation, the close question, the caption that follows the settings file, the
// menu bar's state, the change notices, and the menu commands that hand over to the main window.
// Each editor adds its panels, its rules and its own commands.
#include "model/ChangeBatch.h"
#include "model/EditorHosts.h"
#include "model/MainWindowState.h"
#include "model/MenuEntry.h"
#include "model/Wiring.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <cstddef>
#include <span>

namespace kelmora {

class EditorModel;
// A menu command of an editor (a member of the editor's class, seen as one of EditorModel).
using MenuCommand = void (EditorModel::*)();
template <auto Command> inline constexpr MenuCommand menuCommand = static_cast<MenuCommand>(Command);

enum class MenuKind { Menu, Item, Check, Separator };

// One item of an editor's menu bar with the command it runs (none: a menu, a separator, or an item
// that does nothing).
struct EditorMenuItem : MenuEntry {
    MenuCommand command = nullptr;
};

// One row of an editor's menu table. `Id` is the editor's enum of its menu items in table order,
// so every lookup and every command is checked by the compiler; the name is the item's object name.
template <typename Id> struct EditorMenuRow {
    Id id;
    Id parent; // the menu it belongs to; the item itself for a menu of the menu bar
    const char* name;
    int captionId; // string id of the caption; 0: none
    const char* shortcut;
    MenuKind kind;
    MenuCommand command;
};

// True when each row stands at the place of its id and belongs to a menu: the enum and the table
// cannot drift apart.
template <typename Id, std::size_t N>
constexpr bool menuRowsInOrder(const std::array<EditorMenuRow<Id>, N>& rows) {
    if (!menuIdsInOrder(rows))
        return false;
    for (const EditorMenuRow<Id>& row : rows) {
        if (static_cast<std::size_t>(row.parent) >= N ||
            rows[static_cast<std::size_t>(row.parent)].kind != MenuKind::Menu)
            return false;
    }
    return true;
}

class EditorModel : public QObject,
                    public ChangeBatching,
                    public ChildWindow,
                    public Lockable,
                    public FileCaptionTarget {
    Q_OBJECT
public:
    ~EditorModel() override;

    // ---- Window lifecycle ----------------------------------------------------------------------
    bool isLoaded() const { return loaded_; }
    bool isVisible() const { return visible_; }
    // Loads the window unless it is loaded (Form_Load runs to its end).
    void Load();
    // Loads the window when needed and shows it as the active child of the main window.
    void Show();
    // Hides a loaded window; it keeps all its state.
    void Hide();
    // Closes the window: the close question first, which may cancel. True when it closed.
    bool UnloadWindow();

    virtual void Form_Load() = 0;
    void Form_Activate();
    // The close question; true cancels the close. Sets UnloadCancelled.
    bool Form_QueryUnload();
    void Form_Unload();

    // Set by the close question when the close was cancelled; kept while the window object exists.
    bool UnloadCancelled = false;
    // The window's title; "Unknown01.kmf" until a file gives it a name.
    QString caption() const { return caption_; }
    void setFileCaption(const QString& caption) override;

    // ---- Menu commands both editors have -------------------------------------------------------
    void mNew_Click() override;
    void mOpenSetting_Click() override;
    void mUpload_Click() override;
    void mClose_Click();
    void mExit_Click();
    void mCommSetting_Click();
    void mKMHelp_Click();
    void mAbout_Click();
    // The picture button "Download": the same as the menu's whole-device download.
    void cmdDownload_All_A_Click();
    // The editor gives way to the monitor window (and comes back at once while there is none).
    void mMonitoring_Click() override;

    // ---- The parts above that do an editor's work ----------------------------------------------
    void setTransferHost(EditorTransferHost& host) { transfer_ = &host; }
    void setMonitorHost(EditorMonitorHost& host) { monitor_ = &host; }
    // Names each of those connections the editor lacks.
    virtual void checkWiring(WiringCheck& check) const = 0;

    // ---- The main window's view of the editor --------------------------------------------------
    bool queryExit() override { return !Form_QueryUnload(); }
    void unload() override;

    // ---- The menu bar --------------------------------------------------------------------------
    const QList<EditorMenuItem>& menuItems() const { return menus_; }
    // By object name: the window's check marks follow it, and tests read items by name; the editors
    // look their items up by id.
    const EditorMenuItem* menuItem(const QString& name) const;
    // Runs the command of the item at `index` in the table, if it has one.
    void runMenuCommand(int index);

    // ---- The output-timing pictures, 0 for channel A and 1 for channel B ------------------------
    const QImage& outputPicture(int image) const;
    // The file shown (relative to the program folder); empty while none could be loaded.
    QString outputPictureFile(int image) const;
    // The last file asked for, whether or not it could be loaded.
    QString requestedPicture(int image) const;

signals:
    void changed();
    void showRequested(); // the window shows itself and becomes the active child
    void hideRequested();

protected:
    explicit EditorModel(QObject* parent);

    void emitChanged() final { emit changed(); }
    void ensureLoaded();
    // Form_Load's mark that the window is loaded from here on.
    void markLoaded() { loaded_ = true; }

    // The toolbar buttons the editor shows while loaded (1 to 12).
    virtual std::span<const int> editorButtons() const = 0;
    // The machine type whose name the status bar shows while the editor is active; none when 0.
    virtual int machineTypeShown() const = 0;
    // The close question's Yes: saves the settings; true when they were written.
    virtual bool saveBeforeClose() = 0;

    // The transfer jobs; nothing runs while none is installed.
    void startDownload(DownloadPart part);
    void startCompare();
    EditorTransferHost* transferHost() const { return transfer_; }
    EditorMonitorHost* monitorHost() const { return monitor_; }

    // The menu bar as its table lays it out: no caption, nothing checked, everything shown.
    template <typename Id, std::size_t N> void loadMenus(const std::array<EditorMenuRow<Id>, N>& rows) {
        menus_.clear();
        for (const EditorMenuRow<Id>& row : rows) {
            EditorMenuItem item;
            fillMenuEntry(item, rows, row);
            item.separator = row.kind == MenuKind::Separator;
            item.checkable = row.kind == MenuKind::Check;
            item.command = row.command;
            menus_.append(item);
        }
    }
    // Items by their place in the table (an editor's id).
    EditorMenuItem& menuAt(int index) { return menus_[index]; }
    const EditorMenuItem& menuAt(int index) const { return menus_[index]; }
    void setMenuCheckedAt(int index, bool checked);
    void setMenuEnabledAt(int index, bool enabled);
    void setMenuVisibleAt(int index, bool visible);
    void setMenuCaptionAt(int index, const QString& caption);
    // Every menu item on or off (the window is locked while a job runs).
    void setAllMenusEnabled(bool enabled);

    // Shows the picture file `relative` (to the program folder) for `image`; a missing or unreadable
    // file leaves the picture that was shown.
    void loadPicture(int image, const QString& relative);
    void clearPictures();

    QString caption_;
    QList<EditorMenuItem> menus_;

private:
    bool loaded_ = false;
    bool visible_ = false;
    // The main window the editor is a child of while shown: a main window that is gone before the
    // editor (the program's end) is not touched again.
    QPointer<MainWindowState> host_;
    EditorTransferHost* transfer_ = nullptr;
    EditorMonitorHost* monitor_ = nullptr;
    std::array<QImage, 2> pictures_;
    std::array<QString, 2> pictureFiles_;
    std::array<QString, 2> pictureRequests_;
};

} // namespace kelmora
