#include "link/ErrorTable.h"

#include "platform/Platform.h"
#include "resources/StringTable.h"

#include <array>

namespace kelmora {

namespace {

constexpr auto E = MsgIcon::Exclamation;
constexpr auto N = MsgIcon::None;

constexpr std::array<ErrorRow, 32> kErrors{{
    {1, 266, "Error", E},    {2, 267, "Error", E},  {3, 268, "Error", E},  {4, 269, "Error", E},
    {5, 270, "Error", E},    {6, 275, "Error", E},  {7, 339, "Error", E},  {8, 275, "Error", E},
    {9, 274, "Error", E},    {10, 275, "Error", E}, {11, 276, "Error", E}, {12, 277, "Error", E},
    {13, 278, "Error", E},   {14, 261, "Error", E}, {15, 253, "Error", E}, {16, 280, "Error", E},
    {17, 281, "Error", E},   {18, 282, "Error", E}, {19, 283, "Error", E}, {20, 284, "Error", E},
    {21, 260, "Error", E},   {22, 285, "Error", E}, {23, 286, "Error", E}, {24, 287, "Error", E},
    {25, 288, "Compare", N}, {26, 289, "Error", N}, {27, 290, "Error", N}, {28, 340, "Error", N},
    {29, 341, "Error", N},   {30, 342, "Error", N}, {31, 343, "Error", N}, {32, 344, "Error", N},
}};

} // namespace

const ErrorRow* errorRow(int code) {
    return code >= 1 && code <= static_cast<int>(kErrors.size()) ? &kErrors[code - 1] : nullptr;
}

QString ErrorMessageText(int code) {
    const ErrorRow* row = errorRow(code);
    return row ? LoadResString(row->stringId) : QStringLiteral("UnKnow Error !");
}

void ShowErrorMessage(int code) {
    const ErrorRow* row = errorRow(code);
    if (!row) {
        platform::messages().show(QStringLiteral("Error"), ErrorMessageText(code), MsgIcon::Exclamation,
                                  MsgButtons::Ok);
        return;
    }
    platform::messages().show(QString::fromLatin1(row->title), ErrorMessageText(code), row->icon,
                              MsgButtons::Ok);
}

} // namespace kelmora
