#pragma once

namespace kelmora {

// A window whose controls can all be switched on or off at once (menus included).
class Lockable {
public:
    virtual ~Lockable() = default;
    virtual void setAllControlsEnabled(bool enabled) = 0;
};

// Locks a window and toolbar buttons 1 to 12 of the main window around a job.
void DisableAllControls(Lockable& window);
// Enables every control of the window and every toolbar button, whatever they were before.
void EnableAllControls(Lockable& window);

} // namespace kelmora
