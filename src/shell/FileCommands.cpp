/*
 * Wires Open: the main window's openSettings command opens a settings file for that same window.
 */
#include "shell/FileCommands.h"

#include "files/SaveFile_All.h"
#include "shell/frmMDI.h"

namespace kelmora {

void InstallFileCommands(frmMDI& mdi) {
    mdi.commands.openSettings = [&mdi] { OpenSettingsFile(mdi); };
}

} // namespace kelmora
