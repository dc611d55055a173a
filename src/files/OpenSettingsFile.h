#pragma once
// The main window's Open: it reads a settings file and hands its image to the loader of its layout.
#include "model/MainWindowState.h"

namespace kelmora {

// The main window's Open: dialog (unless OpeningFromCommandLine, when DialogFileName already
// names the command-line file), read, header checks, loader, captions, toolbar. Expects no
// editor to be open.
void OpenSettingsFile(MainWindowState& mdi);

} // namespace kelmora
