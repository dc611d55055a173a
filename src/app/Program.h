#pragma once
// The whole program put together: the main window's model and window, the editor, the settings
// files, the transfer jobs and the dialogs that reach them. main() adds the real message boxes,
// file dialogs and help viewer; tests add scripted ones.
#include "model/MainWindowCommands.h"
#include "shell/frmMDI.h"

#include <QStringList>

#include <memory>

namespace kelmora {

class frmMDIView;

class Program final : private MainWindowCommands {
public:
    explicit Program(const QString& commandLine);
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Builds the main window without showing it (nothing when built already).
    void buildMainWindow();
    // Builds the main window if need be, shows it, then loads it (captions, panels, the command-line
    // file).
    void showMainWindow();

    frmMDI& model() { return model_; }
    frmMDIView* window() const { return window_.get(); }

    // The connections every part needs from a higher one that are not made (see model/Wiring.h);
    // empty once the main window is built.
    QStringList missingWiring() const;

private:
    // The main window's commands.
    void newSettings() override;
    void openSettings() override;
    void uploadSettings() override;
    void showHelp() override;
    void closeAllHelp() override;
    void showAbout() override;
    void showCommSettings() override;

    frmMDI model_;
    std::unique_ptr<frmMDIView> window_;
};

} // namespace kelmora
