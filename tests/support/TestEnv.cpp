#include "support/TestEnv.h"

#include "link/General_Function.h"
#include "link/Module_CRC16.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"

namespace kelmora::test {

void resetProgramState()
{
    resetCommState();
    resetCrc16State();
    setStringLanguage(kLangEnglish);
}

TestEnv::TestEnv()
{
    resetProgramState();
    platform::setClock(&clock);
    platform::setMessages(&messages);
    platform::setStatus(&status);
    platform::setSerial(&serial);
}

TestEnv::~TestEnv()
{
    platform::resetServices();
    resetProgramState();
}

} // namespace kelmora::test
