#pragma once

#include "model/MainWindowState.h"

namespace kelmora {

// Locks a window and toolbar buttons 1 to 12 of the main window around a job.
void DisableAllControls(Lockable& window);
// Enables every control of the window and every toolbar button, whatever they were before.
void EnableAllControls(Lockable& window);

} // namespace kelmora
