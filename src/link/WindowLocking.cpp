/*
 * Locks or unlocks a window together with the main window's toolbar buttons. Unlocking runs in the
 * reverse order of locking.
 */
#include "link/WindowLocking.h"

namespace kelmora {

void DisableAllControls(Lockable& window) {
    MainWindowState& mdi = mainWindow();
    for (int i = 1; i <= MainWindowState::kToolButtons; ++i)
        mdi.setButtonEnabled(i, false);
    window.setAllControlsEnabled(false);
}

void EnableAllControls(Lockable& window) {
    window.setAllControlsEnabled(true);
    MainWindowState& mdi = mainWindow();
    for (int i = 1; i <= MainWindowState::kToolButtons; ++i)
        mdi.setButtonEnabled(i, true);
}

} // namespace kelmora
