/*
 * Gives each test a fresh program. resetProgramState returns every module's global state to its
 * start, with English strings. TestEnv calls it and then points the platform services at its own
 * fake clock, boxes, status, serial line and file dialogs. Its destructor takes those services
 * back and resets the state again for the next test.
 */
#include "support/TestEnv.h"

#include "editor_r1/frmModeSetting_R1.h"
#include "files/SaveFile_All.h"
#include "files/SaveSetting_R1.h"
#include "link/General_Function.h"
#include "link/Module_CRC16.h"
#include "link/frmCommSetup.h"
#include "model/Declare_All.h"
#include "model/Declare_R1.h"
#include "model/MainWindowState.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"
#include "shell/NewCommand.h"
#include "transfer/Compilier_R1.h"
#include "transfer/TransferState.h"

namespace kelmora::test {

void resetProgramState() {
    resetCommState();
    resetCommSetupState();
    resetCrc16State();
    resetSharedState();
    resetR1Settings();
    resetTransferState();
    resetTransferHooks();
    resetR1Images();
    resetSettingsFiles();
    resetR1EditorHooks();
    resetR1EditorWindow();
    resetMainWindow();
    resetNewCommandHooks();
    setStringLanguage(kLangEnglish);
    resetSystemLanguageIdForTest();
}

TestEnv::TestEnv() {
    resetProgramState();
    // The members exist before this body runs, so the services point at objects that are ready.
    platform::setClock(&clock);
    platform::setMessages(&messages);
    platform::setStatus(&status);
    platform::setSerial(&serial);
    platform::setFileDialogs(&fileDialogs);
}

TestEnv::~TestEnv() {
    // The services are reset in the body, before the members they point at are destroyed.
    platform::resetServices();
    resetProgramState();
}

} // namespace kelmora::test
