#pragma once
// The refresh of an editor after a job: re-runs the drop-down handlers that derive enabled states,
// layouts and pictures from the current settings, and disables again the cells that stay disabled.
#include <QtGlobal>

namespace kelmora {

// Kind 0 the R1 editor; 1 the R2/R3/R4 editor in a timer mode; 2 the same in a counter or
// tachometer mode; 3 the editor of machine type R4 by its function mode (kinds 1 to 3 run on the
// loaded R2/R3/R4 editor, or through the installed R2/R3/R4 jobs).
// Any other kind does nothing.
void RefreshModeSettingForm(qint16 kind);

} // namespace kelmora
