/*
 * Uploads a device's settings into the upload image in settingsFiles(). After opening the port and
 * identifying the device, the header and the type text are written, and the type code picks the
 * R1, R2 or R3 reader. Each reader reads register rows from fixed tables into fixed image offsets.
 * Rows run in table order, and later rows and table choices depend on digits already placed in the
 * image, so the order of the rows is part of the layout. A failed row ends the upload;
 * MemoryAddressError is returned as itself, any other failure as UploadFailed, and UploadedTypeTag
 * is set only on success.
 */
#include "transfer/Upload.h"

#include "files/SaveFile_All.h"
#include "link/ErrorTable.h"
#include "link/General_Function.h"
#include "model/MainWindowState.h"
#include "transfer/Compilier_R1.h"
#include "transfer/DeviceIdentity.h"
#include "transfer/DeviceRead.h"
#include "transfer/TransferState.h"
#include "transfer/frmWriteProcess1.h"

#include <array>
#include <optional>
#include <span>

namespace kelmora {

namespace {

// How a row's register becomes image characters.
enum class Field {
    Digit,        // one register; the second hexadecimal digit of its low byte
    Format0,      // ReadValueText format 0 (times)
    Format1,      // format 1 (the timer-A set value in whole units)
    Format2,      // format 2 (R1 prescale values)
    ZeroFormat3,  // "0" and format 3 (R1 set values without a point)
    PointFormat3, // format 3 with the decimal point of the image byte `pointByte`
    Prescale_R3,  // format 1 without its first character
    Six,          // bytes a+2, a+1, a
    Four,         // "00" and bytes a+1, a
    Signed1,      // six digits, or "-" and five, by the sign register 0x6C6
    Signed2,      // the same by 0x6C8
};

// The counter's set value lies at 0x556 or 0x55A by the input mode in image byte `modeByte`.
constexpr int kByInputMode = -1;

// One row is one register read in one field format and put at an image offset; modeByte is used
// only with kByInputMode, and pointByte only with PointFormat3.
struct Row {
    int address;
    int offset; // first image byte
    Field field;
    int modeByte = 0;
    int pointByte = 0;
};

// This is the same image that LoadUploadedSettings_R23 later loads into the editor.
SettingsFileImage& image() {
    return settingsFiles().UploadImage;
}

void put(int offset, const QString& text) {
    // Characters that would fall past kImageSize are dropped; each character is stored as its
    // Latin-1 byte.
    for (qsizetype i = 0; i < text.size() && offset + i < kImageSize; ++i)
        image()[static_cast<std::size_t>(offset + i)] = static_cast<quint8>(text.at(i).toLatin1());
}

// An image character read as a decimal digit; anything else counts as 0.
int selector(int offset) {
    // For example, '3' gives 3 and ' ' gives 0. Since the image starts filled with '0', an offset
    // no row has written reads as 0.
    const quint8 c = image()[static_cast<std::size_t>(offset)];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Six display digits with the point of a decimal point position p: "0" and the six for p = 0.
std::optional<QString> withPoint(const QString& six, int p) {
    // With "123456", p = 2 gives "1234.56" and p = 0 gives "0123456"; both are seven characters,
    // and p above 3 fails.
    if (six.size() != 6 || p < 0 || p > 3)
        return std::nullopt;
    if (p == 0)
        return QStringLiteral("0") + six;
    return six.left(6 - p) + QLatin1Char('.') + six.right(p);
}

QString registerText(int address, int count) {
    QString reply;
    // A failed read gives an empty string, which every caller treats as a failure.
    return ReadDeviceRegisters(address, count, reply) == ResultCode::Ok ? reply : QString();
}

std::optional<QString> signedText(int address, int signRegister) {
    const QString value = registerText(address, 2);
    if (value.isEmpty())
        return std::nullopt;
    const QString sign = registerText(signRegister, 1);
    if (sign.isEmpty())
        return std::nullopt;
    // The value text's characters 7 to 10 hold bytes a+1 and a, and characters 13 and 14 hold byte
    // a+2. With a+2 = 12, a+1 = 34 and a = 56, a sign that DecimalValue reads as 0 gives "123456";
    // any other sign gives "-23456".
    if (DecimalValue(sign.mid(7, 4)) == 0)
        return value.mid(13, 2) + value.mid(7, 4);
    // The minus takes the place of the first digit of byte a+2.
    return QStringLiteral("-") + value.mid(14, 1) + value.mid(7, 4);
}

std::optional<QString> fieldText(const Row& row) {
    int address = row.address;
    // The register follows the input-mode digit already placed at modeByte; a mode that
    // CounterSetValueAddress_R1 has no address for fails the row.
    if (address == kByInputMode) {
        const auto a = CounterSetValueAddress_R1(selector(row.modeByte));
        if (!a)
            return std::nullopt;
        address = *a;
    }
    QString text;
    switch (row.field) {
    case Field::Digit: {
        const QString reply = registerText(address, 1);
        // An empty reply gives an empty text, which fails the row below.
        text = reply.mid(10, 1);
        break;
    }
    case Field::Format0:
        text = ReadValueText(address, 0);
        break;
    case Field::Format1:
        text = ReadValueText(address, 1);
        break;
    case Field::Format2:
        text = ReadValueText(address, 2);
        break;
    case Field::ZeroFormat3: {
        // The leading "0" makes seven characters, the same width as withPoint's output.
        const QString six = ReadValueText(address, 3);
        text = six.isEmpty() ? QString() : QStringLiteral("0") + six;
        break;
    }
    case Field::PointFormat3: {
        // The position is a whole number: a character that is no digit fails.
        const quint8 c = image()[static_cast<std::size_t>(row.pointByte)];
        if (c < '0' || c > '9')
            return std::nullopt;
        const QString six = ReadValueText(address, 3);
        if (six.isEmpty())
            return std::nullopt;
        // This case returns directly; an empty read fails above, and a position above 3 fails in
        // withPoint.
        return withPoint(six, c - '0');
    }
    case Field::Prescale_R3:
        // Dropping the leading "0" of format 1 leaves six digits; a failed read stays empty and
        // fails the row.
        text = ReadValueText(address, 1).mid(1);
        break;
    case Field::Six: {
        const QString reply = registerText(address, 2);
        text = reply.isEmpty() ? QString() : reply.mid(13, 2) + reply.mid(7, 4);
        break;
    }
    case Field::Four: {
        const QString reply = registerText(address, 1);
        // The "00" pad makes six characters, the same width as Six.
        text = reply.isEmpty() ? QString() : QStringLiteral("00") + reply.mid(7, 4);
        break;
    }
    case Field::Signed1:
        return signedText(address, 0x6C6);
    case Field::Signed2:
        return signedText(address, 0x6C8);
    }
    // Every field whose text comes out empty fails its row.
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Reads the rows in order into the image; false at the first one that fails.
bool readRows(std::span<const Row> rows) {
    // Rows put before a failing row stay in the image.
    for (const Row& row : rows) {
        const auto text = fieldText(row);
        if (!text)
            return false;
        put(row.offset, *text);
    }
    return true;
}

// ---- R1 ----------------------------------------------------------------------------------------

constexpr std::array<Row, 3> kR1Head{
    {{0x4FE, 8, Field::Digit}, {0x696, 9, Field::Digit}, {0x606, 21, Field::Digit}}};

// Set-value register of timer A by its range code.
constexpr std::array<int, 8> kTimerSetValueAddress{0x45C, 0x460, 0x466, 0x46C, 0x474, 0x47C, 0x486, 0x490};

// The last row puts the digit at offset 51 that readGroup0_R1 uses to choose the counter or
// tachometer table.
constexpr std::array<Row, 3> kR1TimerTail{
    {{0x498, 28, Field::Digit}, {0x494, 36, Field::Format0}, {0x610, 51, Field::Digit}}};

// The PointFormat3 row takes its address from the digit at 52 and its point from the digit at 53,
// both written by the first two rows of this table, so those rows must come first.
constexpr std::array<Row, 7> kR1Counter{{
    {0x55E, 52, Field::Digit},
    {0x554, 53, Field::Digit},
    {0x54C, 54, Field::Digit},
    {0x560, 55, Field::Digit},
    {0x550, 57, Field::Format2},
    {kByInputMode, 63, Field::PointFormat3, 52, 53},
    {0x562, 70, Field::Format0},
}};

// The set value here has a fixed address (modeByte 0 is not used); its point comes from offset 92,
// written by the second row.
constexpr std::array<Row, 7> kR1Tachometer{{
    {0x614, 91, Field::Digit},
    {0x554, 92, Field::Digit},
    {0x54C, 93, Field::Digit},
    {0x612, 94, Field::Digit},
    {0x550, 95, Field::Format2},
    {0x556, 101, Field::PointFormat3, 0, 92},
    {0x626, 108, Field::Format0},
}};

constexpr std::array<Row, 6> kR1TwoStageTimer{{
    {0x63A, 131, Field::Digit},
    {0x632, 132, Field::ZeroFormat3},
    {0x63E, 139, Field::Format0},
    {0x63C, 151, Field::Digit},
    {0x636, 152, Field::ZeroFormat3},
    {0x642, 159, Field::Format0},
}};

// The kByInputMode row chooses its address from offset 191, written by the fifth row of this
// table.
constexpr std::array<Row, 9> kR1CounterPair{{
    {0x670, 171, Field::Digit},
    {0x67A, 172, Field::Digit},
    {0x672, 173, Field::ZeroFormat3},
    {0x676, 180, Field::Format0},
    {0x55E, 191, Field::Digit},
    {0x54C, 192, Field::Digit},
    {0x560, 193, Field::Digit},
    {kByInputMode, 195, Field::ZeroFormat3, 191},
    {0x562, 202, Field::Format0},
}};

constexpr std::array<Row, 7> kR1TachometerPair{{
    {0x694, 221, Field::Digit},
    {0x690, 222, Field::ZeroFormat3},
    {0x614, 231, Field::Digit},
    {0x54C, 232, Field::Digit},
    {0x612, 233, Field::Digit},
    {0x556, 234, Field::ZeroFormat3},
    {0x626, 241, Field::Format0},
}};

// These are read only after a group's tables have succeeded.
constexpr std::array<Row, 2> kR1CommonInputs{{{0x49A, 251, Field::Digit}, {0x54E, 252, Field::Digit}}};

bool readTimerA_R1() {
    // The range code must be 0 to 7 and is stored as two digits: code / 2 at offset 25 and code %
    // 2 at 26. For example, code 5 puts '2' and '1' there and reads the set value from 0x47C in
    // format 1; codes 0 and 1 use format 0.
    const QString reply = registerText(0x45A, 1);
    const auto code = ReplyHexByte(reply, 10);
    if (!code || *code > 7)
        return false;
    put(25, QString::number(*code / 2));
    put(26, QString::number(*code % 2));
    const Row setValue{kTimerSetValueAddress[static_cast<std::size_t>(*code)], 29,
                       *code < 2 ? Field::Format0 : Field::Format1};
    return readRows(std::array<Row, 1>{setValue}) && readRows(kR1TimerTail);
}

bool readGroup0_R1() {
    if (!readTimerA_R1())
        return false;
    // The digit from 0x610 picks the table: 0 counter, 1 tachometer; any other value fails.
    switch (selector(51)) {
    case 0:
        return readRows(kR1Counter);
    case 1:
        return readRows(kR1Tachometer);
    default:
        return false;
    }
}

bool readGroup1_R1() {
    if (!readRows(std::array<Row, 1>{{{0x630, 130, Field::Digit}}}))
        return false;
    // The digit of 0x630 at offset 130 picks the table: 0 two-stage timer, 1 counter pair, 2
    // tachometer pair; any other value fails.
    switch (selector(130)) {
    case 0:
        return readRows(kR1TwoStageTimer);
    case 1:
        return readRows(kR1CounterPair);
    case 2:
        return readRows(kR1TachometerPair);
    default:
        return false;
    }
}

// ---- R2 and R3 ---------------------------------------------------------------------------------

constexpr std::array<Row, 5> kR2Head{{{0x438, 10, Field::Digit},
                                      {0x434, 11, Field::Digit},
                                      {0x436, 12, Field::Digit},
                                      {0x43C, 13, Field::Digit},
                                      {0x432, 31, Field::Digit}}};
// Offsets leave room for each field's width: Six at 35 fills 35 to 40, Six at 41 fills 41 to 46,
// then Four starts at 47.
constexpr std::array<Row, 6> kR2Timer{{{0x440, 32, Field::Digit},
                                       {0x442, 33, Field::Digit},
                                       {0x444, 34, Field::Digit},
                                       {0x44A, 35, Field::Six},
                                       {0x446, 41, Field::Six},
                                       {0x44E, 47, Field::Four}}};
constexpr std::array<Row, 6> kR2TwinTimer{{{0x460, 81, Field::Digit},
                                           {0x462, 82, Field::Digit},
                                           {0x464, 83, Field::Digit},
                                           {0x466, 84, Field::Digit},
                                           {0x468, 85, Field::Six},
                                           {0x46C, 91, Field::Six}}};
constexpr std::array<Row, 5> kR2TwoStageTimer{{{0x480, 121, Field::Digit},
                                               {0x482, 122, Field::Digit},
                                               {0x484, 123, Field::Digit},
                                               {0x486, 124, Field::Six},
                                               {0x48A, 130, Field::Six}}};

// Prescale_R3 puts six characters at offsets 13 to 18, before the digit at 19.
constexpr std::array<Row, 8> kR3Head{{{0x438, 10, Field::Digit},
                                      {0x6A6, 11, Field::Digit},
                                      {0x436, 12, Field::Digit},
                                      {0x6A8, 13, Field::Prescale_R3},
                                      {0x6A4, 19, Field::Digit},
                                      {0x434, 20, Field::Digit},
                                      {0x43C, 21, Field::Digit},
                                      {0x432, 31, Field::Digit}}};
// Offsets 34 and 35 are not read and keep their '0'.
constexpr std::array<Row, 4> kR3OneStage{{{0x6A0, 32, Field::Digit},
                                          {0x6A2, 33, Field::Digit},
                                          {0x6B4, 36, Field::Six},
                                          {0x6AC, 42, Field::Signed1}}};
constexpr std::array<Row, 6> kR3TwoStage{{{0x6A0, 81, Field::Digit},
                                          {0x6A2, 82, Field::Digit},
                                          {0x6B4, 85, Field::Six},
                                          {0x6B8, 91, Field::Six},
                                          {0x6AC, 97, Field::Signed1},
                                          {0x6B0, 103, Field::Signed2}}};
// The batch and dual tables share offsets and differ only in the first register, 0x6A0 here and
// 0x6BC in the dual table.
constexpr std::array<Row, 5> kR3Batch{{{0x6A0, 131, Field::Digit},
                                       {0x6A2, 132, Field::Digit},
                                       {0x6B4, 135, Field::Six},
                                       {0x6AC, 141, Field::Signed1},
                                       {0x6B0, 147, Field::Six}}};
constexpr std::array<Row, 5> kR3Dual{{{0x6BC, 131, Field::Digit},
                                      {0x6A2, 132, Field::Digit},
                                      {0x6B4, 135, Field::Six},
                                      {0x6AC, 141, Field::Signed1},
                                      {0x6B0, 147, Field::Six}}};
constexpr std::array<Row, 6> kR3Tachometer{{{0x6BE, 181, Field::Digit},
                                            {0x6C0, 183, Field::Digit},
                                            {0x6C2, 184, Field::Four},
                                            {0x6C4, 190, Field::Four},
                                            {0x6AC, 196, Field::Six},
                                            {0x6B0, 202, Field::Six}}};

} // namespace

// Worked case with byte a = 56, a+1 = 34, a+2 = 12, a+3 = 00. Format 0 gives "0012.56", format 1
// gives "0123456", format 2 gives "12.456", and format 3 gives "001256". Formats 0 and 3 do not
// use byte a+1, and a format outside 0 to 3 gives an empty string.
QString ReadValueText(int address, int format) {
    if (format < 0 || format > 3)
        return QString();
    const QString r = registerText(address, 2);
    if (r.isEmpty())
        return QString();
    // 1-based characters 8-11 hold bytes a+1, a; 12-15 hold a+3, a+2.
    switch (format) {
    case 0:
        return r.mid(11, 4) + QLatin1Char('.') + r.mid(9, 2);
    case 1:
        return QStringLiteral("0") + r.mid(13, 2) + r.mid(7, 4);
    case 2:
        return r.mid(13, 2) + QLatin1Char('.') + r.mid(8, 3);
    default:
        return r.mid(11, 4) + r.mid(9, 2);
    }
}

quint16 UploadSettings_R1() {
    if (!readRows(kR1Head))
        return kReportedFailure;
    bool ok = false;
    // The digit from 0x606 at offset 21 picks group 0 or 1; any other value leaves ok false.
    switch (selector(21)) {
    case 0:
        ok = readGroup0_R1();
        break;
    case 1:
        ok = readGroup1_R1();
        break;
    default:
        break;
    }
    // The common inputs are read only when the group was read in full.
    return ok && readRows(kR1CommonInputs) ? ResultCode::Ok : kReportedFailure;
}

quint16 UploadSettings_R2() {
    if (!readRows(kR2Head))
        return kReportedFailure;
    // The digit from 0x432 at offset 31, read last in the head, picks the timer table; values
    // above 2 fail.
    switch (selector(31)) {
    case 0:
        return readRows(kR2Timer) ? ResultCode::Ok : kReportedFailure;
    case 1:
        return readRows(kR2TwinTimer) ? ResultCode::Ok : kReportedFailure;
    case 2:
        return readRows(kR2TwoStageTimer) ? ResultCode::Ok : kReportedFailure;
    default:
        return kReportedFailure;
    }
}

quint16 UploadSettings_R3() {
    if (!readRows(kR3Head))
        return kReportedFailure;
    // Modes 3 and 5 share the one-stage table; values 0 to 2 and any above 8 fail.
    switch (selector(31)) {
    case 3:
    case 5:
        return readRows(kR3OneStage) ? ResultCode::Ok : kReportedFailure;
    case 4:
        return readRows(kR3TwoStage) ? ResultCode::Ok : kReportedFailure;
    case 6:
        return readRows(kR3Batch) ? ResultCode::Ok : kReportedFailure;
    case 7:
        return readRows(kR3Dual) ? ResultCode::Ok : kReportedFailure;
    case 8:
        return readRows(kR3Tachometer) ? ResultCode::Ok : kReportedFailure;
    default:
        return kReportedFailure;
    }
}

namespace {

struct TypeRow {
    const char* code;
    const char* tag;
};

// Only these four type codes are accepted; each maps to the editor tag stored on success.
constexpr std::array<TypeRow, 4> kTypes{{{"01", "R1"}, {"02", "R2"}, {"03", "R3"}, {"04", "R4"}}};

// The reader of a known type code; a type-04 device is read in the layout of its function mode.
quint16 readerFor(const QString& code, int functionMode) {
    // This is called only with a code from kTypes. "04" with a function mode below 3 reads as R2;
    // "03", and "04" with mode 3 or higher, read as R3.
    if (code == QLatin1String("01"))
        return UploadSettings_R1();
    if (code == QLatin1String("02") || (code == QLatin1String("04") && functionMode < 3))
        return UploadSettings_R2();
    return UploadSettings_R3();
}

} // namespace

quint16 UploadSettings() {
    MainWindowState& mdi = mainWindow();
    // The tag is cleared first, so any failed upload leaves it empty.
    mdi.UploadedTypeTag.clear();
    if (OpenCommPort() != ResultCode::Ok)
        return ResultCode::UploadFailed;
    // Filling with '0' before reading means offsets no row writes stay '0', and selectors on them
    // read 0.
    image().fill('0');
    JobStartProgressTimer();
    commState().SuppressMessages = false;

    IdentityOptions options;
    // The function mode is read for every type so that readerFor can choose a layout for type 04.
    options.functionModeRead = FunctionModeRead::EveryType;
    const IdentityResult id = CheckDeviceIdentity(options);
    // Only MemoryAddressError is shown here and returned as itself; other identity failures become
    // UploadFailed with no message from this function.
    if (id.code == ResultCode::MemoryAddressError) {
        mdi.UploadedTypeTag.clear();
        ShowErrorMessage(ResultCode::MemoryAddressError);
        return ResultCode::MemoryAddressError;
    }
    if (id.code != ResultCode::Ok)
        return ResultCode::UploadFailed;

    put(0, QStringLiteral("0100"));
    put(4, id.typeText);
    // The first two characters of the type text become the type code; for example, "03..." gives
    // "03".
    transfer().UploadedTypeCode = id.typeText.left(2);
    const QString& code = transfer().UploadedTypeCode;
    const TypeRow* type = nullptr;
    for (const TypeRow& row : kTypes) {
        if (code == QLatin1String(row.code))
            type = &row;
    }
    if (!type) {
        // No editor can show a device of an unknown type: say so instead of reporting success.
        ShowErrorMessage(ResultCode::UploadFailed);
        return ResultCode::UploadFailed;
    }
    // A reader's failure becomes UploadFailed with no message from this function.
    if (readerFor(code, id.functionMode) != ResultCode::Ok)
        return ResultCode::UploadFailed;
    // The tag is set last, only after every row has been read.
    mdi.UploadedTypeTag = QString::fromLatin1(type->tag);
    return ResultCode::Ok;
}

} // namespace kelmora
