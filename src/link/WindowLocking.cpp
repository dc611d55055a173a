#include "link/WindowLocking.h"

#include "shell/frmMDI.h"

namespace kelmora {

void DisableAllControls(Lockable& window)
{
    frmMDI& mdi = frmMDI::instance();
    for (int i = 1; i <= frmMDI::kToolButtons; ++i)
        mdi.setButtonEnabled(i, false);
    window.setAllControlsEnabled(false);
}

void EnableAllControls(Lockable& window)
{
    window.setAllControlsEnabled(true);
    frmMDI& mdi = frmMDI::instance();
    for (int i = 1; i <= frmMDI::kToolButtons; ++i)
        mdi.setButtonEnabled(i, true);
}

} // namespace kelmora
