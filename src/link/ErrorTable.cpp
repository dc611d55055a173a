/*
 * Maps the program-wide result codes 1 to 32 to a message string id, a box title and an icon, and
 * shows the matching message. The table is indexed directly by the code minus one. A compile-time
 * check keeps each row's code equal to its position, so the indexing stays correct when rows are
 * edited.
 */
#include "link/ErrorTable.h"

#include "platform/Platform.h"
#include "resources/StringTable.h"

#include <array>

namespace kelmora {

namespace {

// Short names for the table: codes up to and including CompareFailed use the exclamation icon, and
// the rest use none.
constexpr auto E = MsgIcon::Exclamation;
constexpr auto N = MsgIcon::None;

using R = ResultCode;

// Row n holds code n + 1.
constexpr std::array<ErrorRow, 32> kErrors{{
    {R::CommError, 266, "Error", E},
    {R::PortAlreadyOpen, 267, "Error", E},
    {R::TimeOut, 268, "Error", E},
    {R::MemoryAddressError, 269, "Error", E},
    {R::WriteFailed, 270, "Error", E},
    {R::WrongTimerValue, 275, "Error", E},
    {R::OutputTimeError, 339, "Error", E},
    {R::WrongCounterValue, 275, "Error", E},
    {R::WrongPrescale, 274, "Error", E},
    {R::WrongTachoValue, 275, "Error", E},
    {R::WrongStartupTime, 276, "Error", E},
    {R::NoResponse, 277, "Error", E},
    {R::Timer1BelowTimer0, 278, "Error", E},
    {R::DownloadFailed, 261, "Error", E},
    {R::SaveFailed, 253, "Error", E},
    {R::BadFileName, 280, "Error", E},
    {R::FileMissing, 281, "Error", E},
    {R::OpenFailed, 282, "Error", E},
    {R::WrongVersion, 283, "Error", E},
    {R::WrongMachineType, 284, "Error", E},
    {R::UploadFailed, 260, "Error", E},
    {R::WrongDeviceId, 285, "Error", E},
    {R::DataError, 286, "Error", E},
    {R::CompareFailed, 287, "Error", E},
    {R::CompareSame, 288, "Compare", N},
    {R::CommSettingsError, 289, "Error", N},
    {R::TimeOutSettingError, 290, "Error", N},
    {R::IllegalFunction, 340, "Error", N},
    {R::IllegalDataAddress, 341, "Error", N},
    {R::WriteInhibited, 342, "Error", N},
    {R::CommDelayTimeError, 343, "Error", N},
    {R::ScanTimeError, 344, "Error", N},
}};

// Walks the rows at compile time. A row out of place makes the static_assert below fail the build.
constexpr bool rowsInCodeOrder() {
    for (std::size_t i = 0; i < kErrors.size(); ++i) {
        if (kErrors[i].code != static_cast<int>(i) + 1)
            return false;
    }
    return true;
}
static_assert(rowsInCodeOrder(), "errorRow() finds a code by its place in the table");

} // namespace

const ErrorRow* errorRow(int code) {
    // Code 0, negative codes and any code above 32 get nullptr; code 1 reads row 0.
    return code >= 1 && code <= static_cast<int>(kErrors.size()) ? &kErrors[code - 1] : nullptr;
}

QString ErrorMessageText(int code) {
    const ErrorRow* row = errorRow(code);
    return row ? LoadResString(row->stringId) : QStringLiteral("UnKnow Error !");
}

void ShowErrorMessage(int code) {
    const ErrorRow* row = errorRow(code);
    // An unknown code still shows a box, titled Error, with the exclamation icon and the text
    // "UnKnow Error !".
    if (!row) {
        platform::messages().show(QStringLiteral("Error"), ErrorMessageText(code), MsgIcon::Exclamation,
                                  MsgButtons::Ok);
        return;
    }
    platform::messages().show(QString::fromLatin1(row->title), ErrorMessageText(code), row->icon,
                              MsgButtons::Ok);
}

} // namespace kelmora
