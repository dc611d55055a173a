/*
 * Fills the two R3 register images from the R3 settings bytes and the editor's digit groups.
 * CompileSettings_R3 resets both images, writes the function mode and the kSystem bytes into
 * SystemImage_R3, writes counting speed, decimal point and magnification into CounterImage_R3,
 * then finds the current function mode in kModes and lets compileMode add that mode's words and
 * digit groups. Six-digit values go through EncodeLabelValue_R3 as BCD with an optional sign
 * register; time groups go through EncodeFourDigitWord_R3 as one word. A group the value source
 * lacks, or one that cannot be encoded, makes the compile return false with the images only partly
 * built.
 */
#include "transfer/Compilier_R3.h"

#include "files/SaveSetting_R2.h"
#include "model/Declare_All.h"
#include "model/Declare_R2.h"
#include "model/Declare_R3.h"
#include "model/DigitLabelGroup.h"

#include <array>

namespace kelmora {

namespace {

using S = R3Settings;

// A signed value writes its sign here: signKind 1 uses 0x6C6 and signKind 2 uses 0x6C8, with 1 for
// a negative value and 0 otherwise.
constexpr int kSignRegister1 = 0x6C6;
constexpr int kSignRegister2 = 0x6C8;
// The input mode a device in the dual counter and the tachometer is given.
constexpr quint8 kFixedInputMode = 3;

// What one function mode puts into the counter block. nullptr: the field stays 0.
struct ModeRow {
    // Matched against r23().FuncMode_R23; each mode from 3 to 8 has exactly one row.
    int mode;
    quint8 S::*input; // nullptr: kFixedInputMode
    quint8 S::*output;
    // setValue1 is encoded at 0x6AC with sign kind 1 and setValue2 at 0x6B0 with sign kind 2.
    // outputTime1 goes to 0x6B4 and outputTime2 to 0x6B8, both unsigned.
    const char* setValue1;
    const char* setValue2;
    const char* outputTime1;
    const char* outputTime2;
};

// Modes 3 and 5 write the same first-counter bytes and groups. Mode 7 takes the batch output byte
// but no input byte, so 0x6A0 gets kFixedInputMode. Mode 8 writes neither word from its row and
// adds its own words in compileMode.
constexpr std::array<ModeRow, 6> kModes{{
    {3, &S::InputMode_1st_R3, &S::OutputMode_1st_R3, "lblCounterSetting_1st_R3", nullptr,
     "lblHoldCounter_1st_R3", nullptr},
    {4, &S::InputMode_2nd_R3, &S::OutputMode_2nd_R3, "lblCounterSetting_2nd_1_R3",
     "lblCounterSetting_2nd_2_R3", "lblHoldCounter_2nd_1_R3", "lblHoldCounter_2nd_2_R3"},
    {5, &S::InputMode_1st_R3, &S::OutputMode_1st_R3, "lblCounterSetting_1st_R3", nullptr,
     "lblHoldCounter_1st_R3", nullptr},
    {6, &S::InputMode_Batch_R3, &S::OutputMode_Batch_R3, "lblCounterSetting_batch_1_R3",
     "lblCounterSetting_batch_2_R3", "lblHoldCounter_batch_R3", nullptr},
    {7, nullptr, &S::OutputMode_Batch_R3, "lblCounterSetting_batch_1_R3", nullptr, "lblHoldCounter_batch_R3",
     nullptr},
    {8, nullptr, nullptr, "lblCounterSetting_freq_1_R3", "lblCounterSetting_freq_2_R3", nullptr, nullptr},
}};

// These must match the mode numbers in kModes; compileMode adds extra words for these two rows
// only.
constexpr int kDualCounter = 7;
constexpr int kTachometer = 8;

struct SystemRow {
    int address;
    quint8 S::*byte;
};

// Copied in order after the function mode at 0x432; the shared key protection follows at 0x43C.
constexpr std::array<SystemRow, 3> kSystem{{
    {0x434, &S::InputSignalWidth_R3},
    {0x436, &S::InputMethod_R3},
    {0x438, &S::KeyProtectLevel_R3},
}};

// Only a one-character caption from '0' to '9' passes; an empty caption, a blank or "-" fails.
bool isDigit(const QString& caption) {
    return caption.size() == 1 && caption.at(0) >= QLatin1Char('0') && caption.at(0) <= QLatin1Char('9');
}

// Group `name` of `values` encoded at `address` (nullptr name: nothing to encode).
bool encodeNamed(const R23ValueSource& values, const char* name, int address, quint8 signKind) {
    if (!name)
        return true;
    // A name the value source does not know gives nullptr, and that fails the compile.
    const DigitLabelGroup* group = values.group(QString::fromLatin1(name));
    return group && EncodeLabelValue_R3(address, *group, signKind);
}

bool encodeWord(const R23ValueSource& values, const char* name, int address) {
    const DigitLabelGroup* group = values.group(QString::fromLatin1(name));
    return group && EncodeFourDigitWord_R3(address, *group);
}

// The input word is always written, either from the row's setting or as kFixedInputMode. The
// output word is written only when the row names one. The four groups follow in address order, and
// the first failure stops the rest. Example, mode 4: both set values are signed through 0x6C6 and
// 0x6C8, and both hold times are written.
bool compileMode(const ModeRow& row, const R23ValueSource& values) {
    const S& s = r3();
    RegisterImage& image = r23Images().CounterImage_R3;
    image.assignWord(0x6A0, row.input ? s.*(row.input) : kFixedInputMode);
    if (row.output)
        image.assignWord(0x6A2, s.*(row.output));
    if (!encodeNamed(values, row.setValue1, 0x6AC, 1) || !encodeNamed(values, row.setValue2, 0x6B0, 2) ||
        !encodeNamed(values, row.outputTime1, 0x6B4, 0) || !encodeNamed(values, row.outputTime2, 0x6B8, 0))
        return false;
    // Mode 7 has no input byte of its own at 0x6A0, so the batch input byte is placed here.
    if (row.mode == kDualCounter)
        image.assignWord(0x6BC, s.InputMode_Batch_R3); // the calculation: 0 ADD, 1 SUB
    // The tachometer's result rests on its two time words; && skips the second word when the first
    // fails.
    if (row.mode == kTachometer) {
        image.assignWord(0x6BE, s.OutputMode_Freq_R3);
        image.assignWord(0x6C0, s.Averaging_Freq_R3);
        return encodeWord(values, "lblAuto2ZeroTime_freq_R3", 0x6C2) &&
               encodeWord(values, "lblDelay2StartTime_freq_R3", 0x6C4);
    }
    return true;
}

} // namespace

// A sign is accepted only for kinds 1 and 2; for kind 0, CaptionText already rejects "-". Example:
// cells "-12345" with kind 1 become "012345" and are packed as "00012345" at address..address+3,
// and 0x6C6 gets 1.
bool EncodeLabelValue_R3(int address, const DigitLabelGroup& group, quint8 signKind) {
    const bool signed_ = signKind == 1 || signKind == 2;
    auto text = CaptionText(group, signed_);
    if (!text)
        return false;
    quint8 sign = 0;
    if (text->startsWith(QLatin1Char('-'))) {
        sign = 1;
        (*text)[0] = QLatin1Char('0');
    }
    RegisterImage& image = r23Images().CounterImage_R3;
    // Prefixing "00" gives the eight BCD digits that fill the value's four bytes.
    if (!PackBcd(image, address, QStringLiteral("00") + *text))
        return false;
    // The sign register gets 0 for a positive value as well, so every signed value writes its
    // register.
    if (signed_) {
        const int signRegister = signKind == 1 ? kSignRegister1 : kSignRegister2;
        image.assignWord(signRegister, sign);
    }
    return true;
}

// Cells 0 and 1 are not read. Example: cells "001230" give d = {1,2,3,0}, so address gets 0x30 and
// address+1 gets 0x12. A non-digit cell returns false before either byte is written.
bool EncodeFourDigitWord_R3(int address, const DigitLabelGroup& group) {
    std::array<int, 4> d{};
    for (int i = 0; i < 4; ++i) {
        const QString caption = group.caption(2 + i);
        if (!isDigit(caption))
            return false;
        d[static_cast<std::size_t>(i)] = caption.toInt();
    }
    RegisterImage& image = r23Images().CounterImage_R3;
    image.assign(address, static_cast<quint8>(d[2] * 16 + d[3]));
    image.assign(address + 1, static_cast<quint8>(d[0] * 16 + d[1]));
    return true;
}

bool CompileSettings_R3(const R23ValueSource& values) {
    R23Images& images = r23Images();
    // Both images are reset first, so fields written for another mode in an earlier compile do not
    // remain.
    images.SystemImage_R3.reset();
    images.CounterImage_R3.reset();
    const S& s = r3();
    // The same FuncMode_R23 value selects the kModes row below.
    images.SystemImage_R3.assignWord(0x432, static_cast<quint8>(r23().FuncMode_R23));
    for (const SystemRow& row : kSystem)
        images.SystemImage_R3.assignWord(row.address, s.*(row.byte));
    images.SystemImage_R3.assignWord(0x43C, shared().KeyProtection);

    images.CounterImage_R3.assignWord(0x6A4, s.CountingSpeed_R3);
    images.CounterImage_R3.assignWord(0x6A6, s.DecimalPoint_R3);
    // Magnification is written for every mode, unsigned, before any mode field.
    if (!encodeNamed(values, "lblMagnification_Comm_R3", 0x6A8, 0))
        return false;
    for (const ModeRow& row : kModes) {
        if (row.mode == r23().FuncMode_R23)
            return compileMode(row, values);
    }
    return true; // no counter fields for a mode outside 3 to 8
}

} // namespace kelmora
