#pragma once
// The R3 layout of the settings image (the counter and tachometer modes 3 to 8 of the R2/R3/R4
// editor): builder and loader.
#include "files/SaveSetting_R2.h"

namespace kelmora {

// Fills FileImage from the R3 settings bytes and the given captions: Ok, or SaveFailed.
quint16 BuildFileImage_R3(const R23ValueSource& values);
// The same from R23Values(); 15 when there are none.
quint16 BuildFileImage_R3();

// True when the loader reads nothing out of range before it reaches the lists: the function mode,
// the key-protection flag and the value cells (decimal digits; "-" only in cell 0 of the counter set
// values that may be negative; the prescale cells digits only, so that each stays one character);
// and when the two leading cells of the auto-zero and startup times are "0", as the editor keeps them.
bool IsLoadableImage_R3(const SettingsFileImage& image);
// Applies an image to the editor in the order the layout fixes: Ok, or `errorCode` when the image
// is refused (checked whole first: then the editor is not touched).
quint16 LoadFileImage_R3(const SettingsFileImage& image, quint16 errorCode, R23EditorAccess& editor);
// The same on the program's editor; a refusal on the way unloads it again.
quint16 LoadFileImage_R3(const SettingsFileImage& image, quint16 errorCode);

// The R2/R3/R4 editor's file commands: the builder of a layout, the write to the current file,
// Save As.
void InstallR23FileCommands(frmModeSetting_R3& editor);

} // namespace kelmora
