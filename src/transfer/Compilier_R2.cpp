/*
 * Builds the single R2 settings image from r2(), the shared key protection and the six-cell digit
 * groups of an R23ValueSource. CompileSettings_R2 resets the image and fills it in address order,
 * writing settings bytes from the ByteRow tables and packing each named group as BCD. The first
 * group that is missing or holds a non-digit cell stops it with false, leaving later bytes
 * unwritten. The images live in one static R23Images that resetR23Images replaces with a
 * default-constructed one.
 */
#include "transfer/Compilier_R2.h"

#include "files/SaveSetting_R2.h"
#include "model/Declare_All.h"
#include "model/Declare_R2.h"
#include "model/DigitLabelGroup.h"

#include <array>

namespace kelmora {

R23Images& r23Images() {
    static R23Images images;
    return images;
}

void resetR23Images() {
    r23Images() = R23Images{};
}

namespace {

bool isDigit(const QString& caption) {
    // Exactly one character from '0' to '9'; an empty or longer caption is not a digit.
    return caption.size() == 1 && caption.at(0) >= QLatin1Char('0') && caption.at(0) <= QLatin1Char('9');
}

const DigitLabelGroup* groupOf(const R23ValueSource& values, const char* name) {
    return values.group(QString::fromLatin1(name));
}

bool encodeGroup(const R23ValueSource& values, const char* name, int address) {
    const DigitLabelGroup* group = groupOf(values, name);
    // A group the source does not have counts as a failed encoding.
    return group && EncodeCaptionValue(r23Images().SettingsImage_R2, address, *group);
}

// A settings byte of the image and where it goes.
struct ByteRow {
    int address;
    // Points at the R2Settings member whose value belongs at the address, so each table is read
    // from whatever r2() holds when it is written.
    quint8 R2Settings::*byte;
};

constexpr std::array<ByteRow, 3> kSystem{{
    {0x434, &R2Settings::InputSignalWidth_R2},
    {0x436, &R2Settings::InputMethod_R2},
    {0x438, &R2Settings::KeyProtectLevel_R2},
}};

constexpr std::array<ByteRow, 3> kTimer{{
    {0x440, &R2Settings::TimeRange_A_R2},
    {0x442, &R2Settings::TimeDirection_A_R2},
    {0x444, &R2Settings::OutputMode_A_R2},
}};

constexpr std::array<ByteRow, 4> kTwinTimer{{
    {0x460, &R2Settings::TimeRangeOff_B_R2},
    {0x462, &R2Settings::TimeRangeOn_B_R2},
    {0x464, &R2Settings::TimeDirection_B_R2},
    {0x466, &R2Settings::StartMode_B_R2},
}};

constexpr std::array<ByteRow, 3> kTwoStageTimer{{
    {0x480, &R2Settings::SettingMethod_C_R2},
    {0x482, &R2Settings::TimeRange_C_R2},
    {0x484, &R2Settings::OutputMode_C_R2},
}};

template <std::size_t N> void assignBytes(const std::array<ByteRow, N>& rows) {
    for (const ByteRow& row : rows)
        r23Images().SettingsImage_R2.assignWord(row.address, r2().*(row.byte));
}

} // namespace

std::optional<QString> CaptionText(const DigitLabelGroup& group, bool signCell) {
    QString text;
    for (int cell = 0; cell < 6; ++cell) {
        const QString caption = group.caption(cell);
        // A minus is accepted only in cell 0 and only when signCell is set; every other cell must
        // be a single digit, so a returned text always has six characters.
        const bool sign = signCell && cell == 0 && caption == QLatin1String("-");
        if (!isDigit(caption) && !sign)
            return std::nullopt;
        text += caption;
    }
    return text;
}

bool EncodeCaptionValue(RegisterImage& image, int address, const DigitLabelGroup& group) {
    const auto text = CaptionText(group);
    // Two zeros go in front of the six cells, so captions 0, 0, 1, 2, 3, 4 pack as the eight
    // digits 00001234.
    return text && PackBcd(image, address, QStringLiteral("00") + *text);
}

bool EncodeOutputTimeA_R2(const R23ValueSource& values) {
    return encodeGroup(values, "lblHoldTime_A_R2", 0x446);
}

bool EncodeSetValueA_R2(const R23ValueSource& values) {
    return encodeGroup(values, "lblTimerSetting_A_R2", 0x44A);
}

bool EncodeDutyRatioA_R2(const R23ValueSource& values) {
    // The ratio 0 to 100 in cells 3 to 5: the tens and ones as one BCD byte, the hundreds beside it.
    const DigitLabelGroup* group = groupOf(values, "lblDutyRatio_A_R2");
    if (!group)
        return false;
    const QString hundreds = group->caption(3);
    const QString tens = group->caption(4);
    const QString ones = group->caption(5);
    if (!isDigit(hundreds) || !isDigit(tens) || !isDigit(ones))
        return false;
    RegisterImage& image = r23Images().SettingsImage_R2;
    // For a ratio of 75 the cells read 0, 7, 5, so 0x44E gets 7 x 16 + 5 = 0x75 and 0x44F gets 0;
    // for 100, 0x44E gets 0 and 0x44F gets 1. Cells 0 to 2 are not read.
    image.assign(0x44E, static_cast<quint8>(tens.toInt() * 16 + ones.toInt()));
    image.assign(0x44F, static_cast<quint8>(hundreds.toInt()));
    return true;
}

bool EncodeOffSetValueB_R2(const R23ValueSource& values) {
    return encodeGroup(values, "lblSettingValueOFF_B_R2", 0x468);
}

bool EncodeOnSetValueB_R2(const R23ValueSource& values) {
    return encodeGroup(values, "lblSettingValueON_B_R2", 0x46C);
}

bool EncodeSetValue1C_R2(const R23ValueSource& values) {
    return encodeGroup(values, "lblSV1_C_R2", 0x486);
}

bool EncodeSetValue2C_R2(const R23ValueSource& values) {
    return encodeGroup(values, "lblSV2_C_R2", 0x48A);
}

bool CompileSettings_R2(const R23ValueSource& values) {
    RegisterImage& image = r23Images().SettingsImage_R2;
    image.reset();
    // The function mode comes from r23(), not from r2().
    image.assignWord(0x432, static_cast<quint8>(r23().FuncMode_R23));
    assignBytes(kSystem);
    image.assignWord(0x43C, shared().KeyProtection);
    assignBytes(kTimer);
    // The groups are encoded in address order after the bytes before them, and && stops at the
    // first failure, so the twin-timer and two-stage bytes are written only when every earlier
    // group encoded.
    if (!EncodeOutputTimeA_R2(values) || !EncodeDutyRatioA_R2(values) || !EncodeSetValueA_R2(values))
        return false;
    assignBytes(kTwinTimer);
    if (!EncodeOffSetValueB_R2(values) || !EncodeOnSetValueB_R2(values))
        return false;
    assignBytes(kTwoStageTimer);
    return EncodeSetValue1C_R2(values) && EncodeSetValue2C_R2(values);
}

} // namespace kelmora
