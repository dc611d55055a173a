/*
 * Vets the slave address before an editor's Download or Compare. Only DeviceID values 0 to 255
 * pass; any other value puts a refusal text in status panel 4 and shows WrongDeviceId.
 */
#include "transfer/EditorJobCommands.h"

#include "link/ErrorTable.h"
#include "link/General_Function.h"
#include "model/ResultCode.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"

namespace kelmora {

namespace {
constexpr int kStrBadDeviceId = 255;
} // namespace

bool deviceIdAccepted() {
    const qint32 id = commState().DeviceID;
    if (id >= 0 && id <= 255)
        return true;
    platform::status().setText(4, LoadResString(kStrBadDeviceId));
    ShowErrorMessage(ResultCode::WrongDeviceId);
    return false;
}

} // namespace kelmora
