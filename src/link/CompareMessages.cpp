/*
 * Turns the device byte address where a compare found a difference into a setting name and shows
 * it. Each device family has its own table of inclusive address ranges, each mapped to one string
 * id or two. nameIn scans that table and builds the name. The show functions prefix string 291 to
 * the name and display it in an exclamation box titled Compare.
 */
#include "link/CompareMessages.h"

#include "platform/Platform.h"
#include "resources/StringTable.h"

#include <array>
#include <span>

namespace kelmora {

namespace {

// Inclusive address range -> one string id, or two joined by "/".
struct NameRow {
    // first and last are both inclusive, so a row with equal bounds names a single byte.
    qint32 first;
    qint32 last;
    int id;
    int secondId; // 0: none
};

constexpr std::array<NameRow, 32> kNames_R1{{
    {0x400, 0x403, 305, 0}, {0x404, 0x404, 294, 0}, {0x45A, 0x45A, 307, 308}, {0x45C, 0x493, 310, 0},
    {0x494, 0x497, 311, 0}, {0x498, 0x499, 309, 0}, {0x49A, 0x49B, 316, 0},   {0x54C, 0x54D, 314, 0},
    {0x54E, 0x54F, 317, 0}, {0x550, 0x553, 315, 0}, {0x554, 0x555, 313, 0},   {0x556, 0x55D, 310, 0},
    {0x55E, 0x55F, 312, 0}, {0x560, 0x561, 309, 0}, {0x562, 0x565, 311, 0},   {0x606, 0x607, 306, 0},
    {0x608, 0x608, 304, 0}, {0x610, 0x611, 306, 0}, {0x612, 0x613, 309, 0},   {0x614, 0x615, 318, 0},
    {0x626, 0x629, 319, 0}, {0x630, 0x631, 306, 0}, {0x632, 0x639, 310, 0},   {0x63A, 0x63D, 309, 0},
    {0x63E, 0x645, 311, 0}, {0x670, 0x671, 306, 0}, {0x672, 0x675, 310, 0},   {0x676, 0x679, 311, 0},
    {0x67A, 0x67B, 309, 0}, {0x690, 0x693, 310, 0}, {0x694, 0x695, 309, 0},   {0x696, 0x697, 152, 0},
}};

constexpr std::array<NameRow, 31> kNames_R23{{
    {0x432, 0x433, 306, 0}, {0x434, 0x435, 316, 0},   {0x436, 0x437, 317, 0}, {0x438, 0x439, 325, 0},
    {0x43C, 0x43D, 151, 0}, {0x440, 0x441, 307, 0},   {0x442, 0x443, 308, 0}, {0x444, 0x445, 309, 0},
    {0x446, 0x449, 311, 0}, {0x44A, 0x44D, 310, 327}, {0x44E, 0x44F, 326, 0}, {0x460, 0x463, 307, 0},
    {0x464, 0x465, 308, 0}, {0x466, 0x467, 320, 0},   {0x468, 0x46F, 310, 0}, {0x480, 0x481, 328, 0},
    {0x482, 0x483, 307, 0}, {0x484, 0x485, 309, 0},   {0x486, 0x48D, 310, 0}, {0x6A0, 0x6A1, 312, 0},
    {0x6A2, 0x6A3, 309, 0}, {0x6A4, 0x6A5, 314, 0},   {0x6A6, 0x6A7, 313, 0}, {0x6A8, 0x6AB, 315, 0},
    {0x6AC, 0x6B3, 310, 0}, {0x6B4, 0x6BB, 311, 0},   {0x6BC, 0x6BD, 312, 0}, {0x6BE, 0x6BF, 309, 0},
    {0x6C0, 0x6C1, 318, 0}, {0x6C2, 0x6C3, 333, 0},   {0x6C4, 0x6C5, 319, 0},
}};

// Rows are tried in order, and the first row whose range holds the address gives the name. A row
// with a second id joins both strings, so 0x45A in the R1 table yields string 307, then "/", then
// string 308.
QString nameIn(std::span<const NameRow> table, qint32 address) {
    for (const NameRow& row : table) {
        if (address < row.first || address > row.last)
            continue;
        QString name = LoadResString(row.id);
        if (row.secondId)
            name += QLatin1Char('/') + LoadResString(row.secondId);
        return name;
    }
    // An address that no row covers is shown as uppercase hex without padding, so 0x700 gives
    // "ADD:700  Unknow". A negative address is printed as its unsigned 32-bit value.
    return QStringLiteral("ADD:") + QString::number(static_cast<quint32>(address), 16).toUpper() +
           QStringLiteral("  Unknow");
}

void show(const QString& name) {
    platform::messages().show(QStringLiteral("Compare"), LoadResString(291) + name, MsgIcon::Exclamation,
                              MsgButtons::Ok);
}

} // namespace

QString CompareDifferenceName_R1(qint32 address) {
    return nameIn(kNames_R1, address);
}

QString CompareDifferenceName_R23(qint32 address) {
    return nameIn(kNames_R23, address);
}

void ShowCompareDifference_R1(qint32 address) {
    show(CompareDifferenceName_R1(address));
}

void ShowCompareDifference_R23(qint32 address) {
    show(CompareDifferenceName_R23(address));
}

} // namespace kelmora
