#pragma once
// The main window's commands whose work lives above it: the program implements them and installs
// them once (frmMDI::setCommands); frmMDI lists them in its checkWiring.
namespace kelmora {

class MainWindowCommands {
public:
    virtual ~MainWindowCommands() = default;
    virtual void newSettings() = 0;    // New: machine-type dialog, then the editor
    virtual void openSettings() = 0;   // Open: a settings file into its editor
    virtual void uploadSettings() = 0; // Upload: a device's settings into an editor
    virtual void showHelp() = 0;
    virtual void closeAllHelp() = 0;
    virtual void showAbout() = 0;
    virtual void showCommSettings() = 0; // modal; returns when the dialog has closed
};

} // namespace kelmora
