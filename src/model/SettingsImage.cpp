/*
 * One shared settings-file state, made on first call; the reset puts back every default.
 */
#include "model/SettingsImage.h"

namespace kelmora {

SettingsFileState& settingsFiles() {
    static SettingsFileState s;
    return s;
}

void resetSettingsFiles() {
    settingsFiles() = SettingsFileState{};
}

} // namespace kelmora
