#pragma once
#include "model/ResultCode.h"
#include "platform/MessageBoxes.h"

#include <QString>

namespace kelmora {

struct ErrorRow {
    int code;
    int stringId;
    const char* title;
    MsgIcon icon;
};

// The row of a code from 1 to 32; nullptr for any other code.
const ErrorRow* errorRow(int code);

// The message text of a program-wide result code.
QString ErrorMessageText(int code);

// Shows the message of a program-wide result code in a box with an OK button.
void ShowErrorMessage(int code);

} // namespace kelmora
