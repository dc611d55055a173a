/*
 * Fills the R1 register images from the settings bytes of r1() and the value texts of an
 * R1ValueSource. Each Compile routine resets its images and turns the needed value groups into
 * text with the right number of decimals. It hands that text to the Encode routines, which pack it
 * as BCD at fixed addresses, and writes the settings bytes only after that; it returns false at
 * the first value that does not encode. The channel-B counter and the second counter of a counter
 * pair both fill CounterBImage_R1, so compiling one discards the other, and the tachometer
 * routines fill TachoB1Image_R1 and TachoB2Image_R1 together.
 */
#include "transfer/Compilier_R1.h"

#include "editor_r1/frmModeSetting_R1.h"
#include "files/Validate_R1.h"
#include "model/Declare_R1.h"
#include "transfer/TransferState.h"

#include <array>

namespace kelmora {

// The hook's source is used without being owned: the empty deleter leaves its lifetime to whoever
// set the hook. Without a hook, a new R1EditorValues is built over the loaded editor.
std::shared_ptr<const R1ValueSource> JobR1Values() {
    if (const R1ValueSource* values = transferHooks().r1Values)
        return std::shared_ptr<const R1ValueSource>(values, [](const R1ValueSource*) {});
    if (const frmModeSetting_R1* editor = frmModeSetting_R1::instance())
        return std::make_shared<R1EditorValues>(*editor);
    return nullptr;
}

namespace {

// Where timer A's set value goes for each range code (2 x time range + direction), and the bytes
// before it that are written as zeros.
struct RangeCodeRow {
    int setValue;
    int zeroFirst; // 0: none
    int zeroLast;
};

// Indexed by the range code 0 to 7. For example, time range 2 counting in direction 1 gives code
// 5, so the set value goes to 0x47C and 0x478 to 0x47B are zeroed; codes 0 and 1 zero nothing.
constexpr std::array<RangeCodeRow, 8> kRangeCodes{{
    {0x45C, 0, 0},
    {0x460, 0, 0},
    {0x466, 0x464, 0x465},
    {0x46C, 0x46A, 0x46B},
    {0x474, 0x470, 0x473},
    {0x47C, 0x478, 0x47B},
    {0x486, 0x480, 0x485},
    {0x490, 0x48A, 0x48F},
}};

// The value as six digits in the split layout.
bool packSplit(RegisterImage& image, int address, const QString& sixDigitText) {
    // Fails without writing when the text cannot be padded to six digits; otherwise SplitLayout
    // rearranges the six digits before packing.
    const auto six = PaddedValue(sixDigitText, 6);
    return six && PackBcd(image, address, SplitLayout(*six));
}

bool packFixedPoint(RegisterImage& image, int address, const QString& text, qint16 decimals) {
    return PackBcd(image, address, FormatValueDigits(1, text, decimals));
}

// Target 0 selects the channel-B counter image; any other target, 2 included, selects the
// tachometer's second image.
RegisterImage& counterOrTachoB2(int target) {
    return target == 0 ? r1Images().CounterBImage_R1 : r1Images().TachoB2Image_R1;
}

// A digit group's value text, with "." before its last `decimals` digits.
std::optional<QString> text(const R1ValueSource& values, R1Value which, int decimals = 0) {
    // An empty optional makes every compile routine below stop and return false before encoding
    // anything.
    return CompileValueText(values.value(which), decimals);
}

} // namespace

bool EncodeTimerSetValueA_R1(const QString& text) {
    const R1Settings& s = r1();
    RegisterImage& image = r1Images().TimerAImage_R1;
    // The code is computed before the range check but used as an index only after it, so
    // kRangeCodes is never read beyond its eight rows.
    const int code = 2 * s.TimeRange_A_R1 + s.TimeDirection_A_R1;
    if (s.TimeRange_A_R1 > 3 || s.TimeDirection_A_R1 > 1)
        return false;
    // The first argument of FormatValueDigits is 1 only for codes 0 and 1, that is time range 0;
    // an empty result means the text did not format, and nothing has been written yet.
    const QString digits = FormatValueDigits(code < 2 ? 1 : 0, text, 2);
    const RangeCodeRow& row = kRangeCodes[static_cast<std::size_t>(code)];
    if (digits.isEmpty())
        return false;
    // The range code is stored at 0x45A before the set value is packed, so a failing PackBcd
    // leaves the image partly written; the false returned then marks the image as not to be sent.
    image.assignWord(0x45A, static_cast<quint8>(code));
    // The condition tests zeroFirst on every pass, so rows whose zeroFirst is 0 skip the loop
    // entirely.
    for (int a = row.zeroFirst; row.zeroFirst && a <= row.zeroLast; ++a)
        image.assign(a, 0);
    return PackBcd(image, row.setValue, digits);
}

bool EncodeOutputTimeA_R1(const QString& text) {
    return packFixedPoint(r1Images().TimerAImage_R1, 0x494, text, 2);
}

// Modes 0, 1, 2 and 6 share 0x556 and modes 3, 4, 5 and 7 share 0x55A; any other value, negative
// ones included, yields no address.
std::optional<int> CounterSetValueAddress_R1(int inputMode) {
    switch (inputMode) {
    case 0:
    case 1:
    case 2:
    case 6:
        return 0x556;
    case 3:
    case 4:
    case 5:
    case 7:
        return 0x55A;
    default:
        return std::nullopt;
    }
}

bool EncodeCounterSetValue_R1(int target, int decimalPoint, const QString& text) {
    // The decimal point decides how the text is normalised to six digits; an empty result is the
    // only failure before packing.
    const QString six = NormaliseCounterValue(text, decimalPoint);
    if (six.isEmpty())
        return false;
    const QString digits = SplitLayout(six);
    // The tachometer always uses 0x556 whatever its input mode; the two counters look the address
    // up from their own input mode setting.
    if (target == 1)
        return PackBcd(r1Images().TachoB2Image_R1, 0x556, digits);
    const int inputMode = target == 0 ? r1().InputMode_B_R1 : r1().InputMode_DC2_R1;
    const auto address = CounterSetValueAddress_R1(inputMode);
    // An input mode without an address is not treated as a failure: nothing is written and true is
    // returned.
    return !address || PackBcd(r1Images().CounterBImage_R1, *address, digits);
}

bool EncodeTimeValueB_R1(int target, const QString& text) {
    // Any target other than 0 goes to the tachometer's first image at 0x626, so the second counter
    // of a pair passes 0 to reach the counter image.
    if (target == 0)
        return packFixedPoint(r1Images().CounterBImage_R1, 0x562, text, 2);
    return packFixedPoint(r1Images().TachoB1Image_R1, 0x626, text, 2);
}

bool EncodePrescale_R1(int target, const QString& text) {
    // Only the prescale text is trimmed before packing, and it always carries three decimals.
    return packFixedPoint(counterOrTachoB2(target), 0x550, text.trimmed(), 3);
}

bool EncodeTwoStageSetValues_R1(const QString& stage1, const QString& stage2) {
    RegisterImage& image = r1Images().TwoStageImage_R1;
    // The second stage is not packed when the first fails, because && stops at the first false.
    return packSplit(image, 0x632, stage1) && packSplit(image, 0x636, stage2);
}

bool EncodeTwoStageOutputTimes_R1(const QString& stage1, const QString& stage2) {
    RegisterImage& image = r1Images().TwoStageImage_R1;
    return packFixedPoint(image, 0x63E, stage1, 2) && packFixedPoint(image, 0x642, stage2, 2);
}

bool EncodeCounterPairSetValue_R1(const QString& text) {
    return packSplit(r1Images().CounterPairImage_R1, 0x672, text);
}

bool EncodeCounterPairOutputTime_R1(const QString& text) {
    return packFixedPoint(r1Images().CounterPairImage_R1, 0x676, text, 2);
}

bool EncodeTachometerPairSetValueA_R1(const QString& text) {
    return packSplit(r1Images().TachoPairImage_R1, 0x690, text);
}

bool CompileTimerA_R1(const R1ValueSource& values) {
    const R1Settings& s = r1();
    RegisterImage& image = r1Images().TimerAImage_R1;
    image.reset();
    // Time range 0 reads the set value with two decimals, every other range with none.
    const auto setValue = text(values, R1Value::lblTimerSettingA, s.TimeRange_A_R1 == 0 ? 2 : 0);
    const auto outputTime = text(values, R1Value::lblHoldTimeA, 2);
    // The texts are all fetched before any encoder runs, and the output mode byte is written only
    // when both encoders succeed.
    if (!setValue || !outputTime || !EncodeTimerSetValueA_R1(*setValue) || !EncodeOutputTimeA_R1(*outputTime))
        return false;
    image.assignWord(0x498, s.OutputMode_A_R1);
    return true;
}

bool CompileCounterB_R1(const R1ValueSource& values) {
    const R1Settings& s = r1();
    RegisterImage& image = r1Images().CounterBImage_R1;
    image.reset();
    // The set value's decimals follow the decimal point setting, which is passed on again to
    // normalise the value.
    const auto setValue = text(values, R1Value::lblCounterSettingB, s.DecimalPoint_B_R1);
    const auto outputTime = text(values, R1Value::lblHoldCounterB, 2);
    const auto prescale = text(values, R1Value::lblMagnificationB, 3);
    if (!setValue || !outputTime || !prescale ||
        !EncodeCounterSetValue_R1(0, s.DecimalPoint_B_R1, *setValue) ||
        !EncodeTimeValueB_R1(0, *outputTime) || !EncodePrescale_R1(0, *prescale))
        return false;
    // The settings bytes go in after the values; the set value's address was already chosen from
    // InputMode_B_R1 in r1(), not from this image.
    image.assignWord(0x54C, s.CountingSpeed_B_R1);
    image.assignWord(0x554, s.DecimalPoint_B_R1);
    image.assignWord(0x55E, s.InputMode_B_R1);
    image.assignWord(0x560, s.OutputMode_B_R1);
    return true;
}

bool CompileTachometerB_R1(const R1ValueSource& values) {
    const R1Settings& s = r1();
    RegisterImage& b1 = r1Images().TachoB1Image_R1;
    RegisterImage& b2 = r1Images().TachoB2Image_R1;
    // The set value, prescale and settings go into the second image, while the startup time,
    // output mode and averaging go into the first.
    b1.reset();
    b2.reset();
    const auto setValue = text(values, R1Value::lblCounterSettingB_F, s.DecimalPoint_BF_R1);
    const auto startupTime = text(values, R1Value::lblHoldCounterB_F, 2);
    const auto prescale = text(values, R1Value::lblMagnificationB_F, 3);
    if (!setValue || !startupTime || !prescale ||
        !EncodeCounterSetValue_R1(1, s.DecimalPoint_BF_R1, *setValue) ||
        !EncodeTimeValueB_R1(1, *startupTime) || !EncodePrescale_R1(1, *prescale))
        return false;
    b2.assignWord(0x54C, s.CountingSpeed_BF_R1);
    b2.assignWord(0x554, s.DecimalPoint_BF_R1);
    // The counter's input and output modes share these addresses: a tachometer clears them.
    b2.assignWord(0x55E, 0);
    b2.assignWord(0x560, 0);
    b1.assignWord(0x612, s.OutputMode_BF_R1);
    b1.assignWord(0x614, s.Averaging_BF_R1);
    return true;
}

bool CompileTwoStageTimer_R1(const R1ValueSource& values) {
    const R1Settings& s = r1();
    RegisterImage& image = r1Images().TwoStageImage_R1;
    image.reset();
    const auto set1 = text(values, R1Value::lblTimerSetting_T_Dual_0);
    const auto set2 = text(values, R1Value::lblTimerSetting_T_Dual_1);
    const auto time1 = text(values, R1Value::lblHoldTime_T_Dual_0, 2);
    const auto time2 = text(values, R1Value::lblHoldTime_T_Dual_1, 2);
    if (!set1 || !set2 || !time1 || !time2 || !EncodeTwoStageSetValues_R1(*set1, *set2) ||
        !EncodeTwoStageOutputTimes_R1(*time1, *time2))
        return false;
    image.assignWord(0x630, s.DualKind_R1);
    image.assignWord(0x63A, s.OutputMode_DT1_R1);
    image.assignWord(0x63C, s.OutputMode_DT2_R1);
    return true;
}

bool CompileCounterPairFirst_R1(const R1ValueSource& values) {
    const R1Settings& s = r1();
    RegisterImage& image = r1Images().CounterPairImage_R1;
    image.reset();
    const auto setValue = text(values, R1Value::lblCounterSetting_C_Dual_0);
    const auto outputTime = text(values, R1Value::lblHoldCounter_C_Dual_0, 2);
    if (!setValue || !outputTime || !EncodeCounterPairSetValue_R1(*setValue) ||
        !EncodeCounterPairOutputTime_R1(*outputTime))
        return false;
    image.assignWord(0x670, s.DualCounterKind_R1);
    image.assignWord(0x67A, s.OutputMode_DC1_R1);
    return true;
}

bool CompileCounterPairSecond_R1(const R1ValueSource& values) {
    const R1Settings& s = r1();
    RegisterImage& image = r1Images().CounterBImage_R1;
    // Resetting CounterBImage_R1 discards whatever CompileCounterB_R1 put into it, since both
    // routines fill this image.
    image.reset();
    const auto setValue = text(values, R1Value::lblCounterSetting_C_Dual_1);
    // The set value is encoded as target 2, so its address comes from InputMode_DC2_R1, while the
    // output time and prescale use target 0 because they land in the same counter image.
    const auto outputTime = text(values, R1Value::lblHoldCounter_C_Dual_1, 2);
    // The second counter has no prescale and no decimals of its own: prescale 1, point 0.
    if (!setValue || !outputTime || !EncodeCounterSetValue_R1(2, 0, *setValue) ||
        !EncodeTimeValueB_R1(0, *outputTime) || !EncodePrescale_R1(0, QStringLiteral("1")))
        return false;
    image.assignWord(0x54C, s.CountingSpeed_DC2_R1);
    // Decimal point 0 matches the point used when the set value was encoded.
    image.assignWord(0x554, 0);
    image.assignWord(0x55E, s.InputMode_DC2_R1);
    image.assignWord(0x560, s.OutputMode_DC2_R1);
    return true;
}

bool CompileTachometerPairA_R1(const R1ValueSource& values) {
    RegisterImage& image = r1Images().TachoPairImage_R1;
    image.reset();
    const auto setValue = text(values, R1Value::lblCounterSettingA_Dual_F);
    // Only the set value is encoded; apart from it the image holds just the output mode byte at
    // 0x694.
    if (!setValue || !EncodeTachometerPairSetValueA_R1(*setValue))
        return false;
    image.assignWord(0x694, r1().OutputMode_DF1_R1);
    return true;
}

bool CompileTachometerPairB_R1(const R1ValueSource& values) {
    const R1Settings& s = r1();
    RegisterImage& b1 = r1Images().TachoB1Image_R1;
    RegisterImage& b2 = r1Images().TachoB2Image_R1;
    b1.reset();
    b2.reset();
    const auto setValue = text(values, R1Value::lblCounterSettingB_Dual_F);
    const auto startupTime = text(values, R1Value::lblHoldCounterB_Dual_F, 2);
    // The set value is encoded with decimal point 0 and the startup time goes into the first
    // image; there is no prescale text, so prescale 1 is written byte by byte below.
    if (!setValue || !startupTime || !EncodeCounterSetValue_R1(1, 0, *setValue) ||
        !EncodeTimeValueB_R1(1, *startupTime))
        return false;
    // Prescale 1 in the fixed-point layout.
    for (const auto& [address, value] :
         std::array<std::pair<int, quint8>, 4>{{{0x550, 0}, {0x551, 0}, {0x552, 1}, {0x553, 0}}})
        b2.assign(address, value);
    // As for the single tachometer, the decimal point is 0 and the counter's input and output mode
    // bytes are cleared.
    b2.assignWord(0x54C, s.CountingSpeed_DF2_R1);
    b2.assignWord(0x554, 0);
    b2.assignWord(0x55E, 0);
    b2.assignWord(0x560, 0);
    b1.assignWord(0x612, s.OutputMode_DF2_R1);
    b1.assignWord(0x614, s.Averaging_DF2_R1);
    return true;
}

} // namespace kelmora
