/*
 * Holds the six R1 download jobs and the register writers they use. Each job validates and
 * compiles the R1 settings into the R1 images before the port is opened. It then checks the device
 * identity and type and writes 0x4E0, the job's selector registers and images, the common input
 * bytes, the merged mode summary at 0x6F4..0x6F9 and 0x500. Last, the device takes the settings
 * over and the key protection is sent. DownloadJob rows hold what differs between jobs, and
 * runDownload runs the shared sequence.
 */
#include "transfer/Download_R1.h"

#include "files/Validate_R1.h"
#include "link/ErrorTable.h"
#include "link/General_Function.h"
#include "model/Declare_All.h"
#include "model/Declare_R1.h"
#include "transfer/Compilier_R1.h"
#include "transfer/DeviceIdentity.h"
#include "transfer/DeviceRead.h"
#include "transfer/frmWriteProcess1.h"

#include <initializer_list>
#include <span>

namespace kelmora {

namespace {

// One step of a writer: a selector register, or the flagged words of a whole image.
struct Step {
    // A non-null image selects the image branch in runSteps. The implicit constructor from
    // RegisterImage lets one braced list mix register writes and images.
    Step(int address, quint16 value) : address(address), value(value) {}
    Step(const RegisterImage& image) : image(&image) {}
    int address = 0;
    quint16 value = 0;
    const RegisterImage* image = nullptr;
};

// Steps run in list order, so each image follows the register writes listed before it. The first
// non-Ok code is returned and no later step is sent.
qint16 runSteps(std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
        const qint16 result = step.image
                                  ? WriteImageRange(*step.image, step.image->first(), step.image->last())
                                  : WriteRegister(step.address, step.value);
        if (result != ResultCode::Ok)
            return result;
    }
    return ResultCode::Ok;
}

} // namespace

qint16 WriteTimerAImage_R1() {
    return runSteps({{0x606, 0}, {r1Images().TimerAImage_R1}});
}

// Kind 0 writes 0x610 = 0 and the counter image. Any other kind writes 0x610 = 1 and both tacho
// images.
qint16 WriteChannelBImage_R1(quint8 functionGroup, qint16 channelBKind) {
    const R1Images& images = r1Images();
    if (channelBKind == 0)
        return runSteps({{0x606, functionGroup}, {0x610, 0}, {images.CounterBImage_R1}});
    return runSteps({{0x606, functionGroup}, {0x610, 1}, {images.TachoB1Image_R1}, {images.TachoB2Image_R1}});
}

qint16 WriteTwoStageTimerImage_R1() {
    return runSteps({{0x606, 1}, {r1Images().TwoStageImage_R1}});
}

// Order: 0x606 = 1, 0x630 = 1, the pair image, then 0x610 = 0 and the channel B counter image.
qint16 WriteCounterPairImage_R1() {
    const R1Images& images = r1Images();
    return runSteps(
        {{0x606, 1}, {0x630, 1}, {images.CounterPairImage_R1}, {0x610, 0}, {images.CounterBImage_R1}});
}

// Each stage runs only after the previous one returned Ok. The input signal width at 0x49A is
// written last here, and WriteCommonInputs_R1 writes it again afterwards.
qint16 WriteTachometerPairImage_R1() {
    qint16 result = runSteps({{0x630, 2}, {r1Images().TachoPairImage_R1}});
    if (result == ResultCode::Ok)
        result = WriteChannelBImage_R1(1, 1);
    if (result == ResultCode::Ok)
        result = runSteps({{0x49A, r1().InputSignalWidth_R1}});
    return result;
}

// Any failure becomes kReportedFailure rather than the write's own code.
quint16 WriteCommonInputs_R1() {
    const R1Settings& s = r1();
    return runSteps({{0x49A, s.InputSignalWidth_R1}, {0x54E, s.InputMethod_R1}, {0x696, s.PowerSaving_R1}}) ==
                   ResultCode::Ok
               ? ResultCode::Ok
               : kReportedFailure;
}

// ---- Mode summary --------------------------------------------------------------------------------

namespace {

enum class Half { High, Low };

// One nibble of the summary and the setting it takes.
struct NibbleRow {
    int byte;
    Half half;
    int (*value)(const R1Settings&);
};

// Example: range 2 with direction 1 gives 5. Any range above 3 gives 0.
int timerRangeCode(const R1Settings& s) {
    return s.TimeRange_A_R1 <= 3 ? 2 * s.TimeRange_A_R1 + s.TimeDirection_A_R1 : 0;
}

// The batch kind stores the second counter's output as 4, 10, 12 or 13; the summary wants 0 to 3.
int batchOutputCode(const R1Settings& s) {
    // A stored value missing from the table gives 0.
    constexpr std::array<std::pair<int, int>, 4> kCodes{{{4, 0}, {10, 1}, {12, 2}, {13, 3}}};
    for (const auto& [stored, code] : kCodes) {
        if (s.OutputMode_DC2_R1 == stored)
            return code;
    }
    return 0;
}

// Each table names summary byte 0 to 5, the half it fills and the setting it takes.
constexpr std::array<NibbleRow, 4> kTimerANibbles{{
    {0, Half::High, &timerRangeCode},
    {0, Half::Low, [](const R1Settings& s) -> int { return s.FuncGroup_R1; }},
    {1, Half::High, [](const R1Settings& s) -> int { return s.InputSignalWidth_R1; }},
    {1, Half::Low, [](const R1Settings& s) -> int { return s.OutputMode_A_R1; }},
}};

constexpr std::array<NibbleRow, 6> kCounterB{{
    {2, Half::High, [](const R1Settings& s) -> int { return s.InputMode_B_R1; }},
    {2, Half::Low, [](const R1Settings& s) -> int { return s.ChannelBKind_R1; }},
    {3, Half::High, [](const R1Settings& s) -> int { return s.CountingSpeed_B_R1; }},
    {3, Half::Low, [](const R1Settings& s) -> int { return s.OutputMode_B_R1; }},
    {4, Half::High, [](const R1Settings& s) -> int { return s.DecimalPoint_B_R1; }},
    {4, Half::Low, [](const R1Settings& s) -> int { return s.InputMethod_R1; }},
}};

constexpr std::array<NibbleRow, 5> kTachometerB{{
    {2, Half::Low, [](const R1Settings& s) -> int { return s.ChannelBKind_R1; }},
    {3, Half::High, [](const R1Settings& s) -> int { return s.CountingSpeed_BF_R1; }},
    {4, Half::High, [](const R1Settings& s) -> int { return s.DecimalPoint_BF_R1; }},
    {5, Half::High, [](const R1Settings& s) -> int { return s.Averaging_BF_R1; }},
    {5, Half::Low, [](const R1Settings& s) -> int { return s.OutputMode_BF_R1; }},
}};

constexpr std::array<NibbleRow, 2> kDualHead{{
    {0, Half::High, [](const R1Settings& s) -> int { return s.DualKind_R1; }},
    {0, Half::Low, [](const R1Settings&) -> int { return 1; }},
}};

constexpr std::array<NibbleRow, 2> kTwoStageTimer{{
    {1, Half::High, [](const R1Settings& s) -> int { return s.InputSignalWidth_R1; }},
    {1, Half::Low, [](const R1Settings& s) -> int { return 2 * s.OutputMode_DT2_R1 + s.OutputMode_DT1_R1; }},
}};

constexpr std::array<NibbleRow, 4> kCounterPair{{
    {2, Half::High, [](const R1Settings& s) -> int { return s.InputMode_DC2_R1; }},
    {2, Half::Low, [](const R1Settings& s) -> int { return s.DualCounterKind_R1; }},
    {4, Half::High, [](const R1Settings& s) -> int { return s.OutputMode_DC1_R1; }},
    {4, Half::Low, [](const R1Settings& s) -> int { return s.InputMethod_R1; }},
}};

constexpr std::array<NibbleRow, 2> kTotalCounter{{
    {3, Half::High, [](const R1Settings& s) -> int { return s.CountingSpeed_DC2_R1; }},
    {3, Half::Low, [](const R1Settings& s) -> int { return s.OutputMode_DC2_R1; }},
}};

constexpr std::array<NibbleRow, 2> kBatchCounter{{
    {3, Half::High, [](const R1Settings& s) -> int { return s.CountingSpeed_DC2_R1; }},
    {5, Half::Low, &batchOutputCode},
}};

constexpr std::array<NibbleRow, 1> kTwoCounters{{
    {3, Half::Low, [](const R1Settings& s) -> int { return s.OutputMode_DC2_R1; }},
}};

constexpr std::array<NibbleRow, 3> kTachometerPair{{
    {1, Half::Low, [](const R1Settings& s) -> int { return 2 * s.OutputMode_DF2_R1 + s.OutputMode_DF1_R1; }},
    {3, Half::High, [](const R1Settings& s) -> int { return s.CountingSpeed_DF2_R1; }},
    {5, Half::High, [](const R1Settings& s) -> int { return s.Averaging_DF2_R1; }},
}};

// Each value is masked to four bits and the other half of the byte is kept. Example: byte 0x3C
// with a High value of 0x15 becomes 0x5C. A later row for the same half overwrites an earlier one.
void apply(ModeSummary& bytes, std::span<const NibbleRow> rows, const R1Settings& s) {
    for (const NibbleRow& row : rows) {
        const int nibble = row.value(s) & 0x0F;
        quint8& b = bytes[static_cast<std::size_t>(row.byte)];
        b = row.half == Half::High ? static_cast<quint8>(nibble << 4 | (b & 0x0F))
                                   : static_cast<quint8>((b & 0xF0) | nibble);
    }
}

// DualKind 0 is the two-stage timer and 1 the counter pair; the default branch is reached only for
// 2, the tachometer pair. A DualCounterKind above 2 adds nothing beyond kCounterPair.
bool mergeGroup1(ModeSummary& bytes, const R1Settings& s) {
    if (s.DualKind_R1 > 2)
        return false;
    apply(bytes, kDualHead, s);
    switch (s.DualKind_R1) {
    case 0:
        apply(bytes, kTwoStageTimer, s);
        break;
    case 1:
        apply(bytes, kCounterPair, s);
        switch (s.DualCounterKind_R1) {
        case 0:
            apply(bytes, kTotalCounter, s);
            break;
        case 1:
            apply(bytes, kBatchCounter, s);
            break;
        case 2:
            apply(bytes, kTwoCounters, s);
            break;
        default:
            break;
        }
        break;
    default:
        apply(bytes, kTachometerPair, s);
        break;
    }
    return true;
}

} // namespace

// Group 1 ignores `part`. In group 0, part 0 merges both timer A and channel B, 1 merges only
// timer A and 2 only channel B. Any other part leaves the bytes unchanged but still returns true.
// A ChannelBKind other than 0 or 1 merges no channel B nibbles.
bool MergeModeSummary_R1(ModeSummary& bytes, const R1Settings& s, qint16 part) {
    if (s.FuncGroup_R1 == 1)
        return mergeGroup1(bytes, s);
    if (s.FuncGroup_R1 != 0)
        return false;
    if (part == 0 || part == 1)
        apply(bytes, kTimerANibbles, s);
    if (part == 0 || part == 2) {
        if (s.ChannelBKind_R1 == 0)
            apply(bytes, kCounterB, s);
        else if (s.ChannelBKind_R1 == 1)
            apply(bytes, kTachometerB, s);
    }
    return true;
}

// The summary is read from the device, merged and written back, so nibbles this job does not set
// keep their device values. The six bytes are read one at a time, and a failed read returns its
// code. The merged bytes go back as three registers with the even byte low: bytes 0x21 and 0x43
// give 0x4321 at 0x6F4.
quint16 WriteModeSummary_R1(qint16 part) {
    ModeSummary bytes{};
    for (int i = 0; i < 6; ++i) {
        const auto b = ReadDeviceByte(0x6F4 + i);
        if (!b)
            return static_cast<quint16>(commState().LastErrorCode);
        bytes[static_cast<std::size_t>(i)] = *b;
    }
    if (!MergeModeSummary_R1(bytes, r1(), part))
        return kReportedFailure;
    for (int i = 0; i < 6; i += 2) {
        const qint16 result = WriteRegister(0x6F4 + i, static_cast<quint16>(bytes[i + 1] << 8 | bytes[i]));
        if (result != ResultCode::Ok)
            return static_cast<quint16>(result);
    }
    return ResultCode::Ok;
}

// ---- The jobs ----------------------------------------------------------------------------------

namespace {

using Validator = quint16 (*)(const R1ValueSource&);
using Compiler = bool (*)(const R1ValueSource&);
using Writer = qint16 (*)();

// Kind 0 compiles the counter; any other kind compiles the tachometer, matching the branch in
// WriteChannelBImage_R1.
bool compileChannelB(const R1ValueSource& values) {
    return r1().ChannelBKind_R1 == 0 ? CompileCounterB_R1(values) : CompileTachometerB_R1(values);
}

// Channel B alone writes function group 0 to 0x606.
qint16 writeChannelB() {
    return WriteChannelBImage_R1(0, r1().ChannelBKind_R1);
}

// Where the one progress step of writeSettings falls.
enum class Progress { AfterFirstWriter, AfterCommonInputs };

// What sets one job apart from another; the sequence itself is the same for all six.
struct DownloadJob {
    std::array<Validator, 2> validators; // the second runs only when the first passed
    std::array<Compiler, 2> compilers;
    std::array<Writer, 2> writers;
    // Passed to MergeModeSummary_R1: 0 merges both channels, 1 timer A only, 2 channel B only.
    qint16 summaryPart;
    Progress progress;
    bool stepAfterTakeOver; // a second progress step after 0x500
};

// Captureless lambdas convert to plain function pointers, so they can stand in the constexpr job
// rows.
constexpr Validator kTimerAValidator = [](const R1ValueSource& v) { return ValidateTimerA_R1(v); };
constexpr Validator kChannelBValidator = [](const R1ValueSource& v) { return ValidateChannelB_R1(v); };

constexpr DownloadJob kTimerAJob{{kTimerAValidator, nullptr},     {&CompileTimerA_R1, nullptr},
                                 {&WriteTimerAImage_R1, nullptr}, 1,
                                 Progress::AfterFirstWriter,      false};
constexpr DownloadJob kChannelBJob{{kChannelBValidator, nullptr}, {&compileChannelB, nullptr},
                                   {&writeChannelB, nullptr},     2,
                                   Progress::AfterFirstWriter,    false};
// Both channels are validated, compiled and written. The job takes one progress step after timer A
// and another after 0x500.
constexpr DownloadJob kTimerAndChannelBJob{{kTimerAValidator, kChannelBValidator},
                                           {&CompileTimerA_R1, &compileChannelB},
                                           {&WriteTimerAImage_R1, &writeChannelB},
                                           0,
                                           Progress::AfterFirstWriter,
                                           true};
constexpr DownloadJob kTwoStageTimerJob{
    {[](const R1ValueSource& v) { return ValidateTwoStageTimer_R1(v); }, nullptr},
    {&CompileTwoStageTimer_R1, nullptr},
    {&WriteTwoStageTimerImage_R1, nullptr},
    0,
    Progress::AfterCommonInputs,
    false};
// Two compilers feed the images, and one writer sends them all.
constexpr DownloadJob kCounterPairJob{
    {[](const R1ValueSource& v) { return ValidateCounterPair_R1(v); }, nullptr},
    {&CompileCounterPairFirst_R1, &CompileCounterPairSecond_R1},
    {&WriteCounterPairImage_R1, nullptr},
    0,
    Progress::AfterFirstWriter,
    false};
constexpr DownloadJob kTachometerPairJob{
    {[](const R1ValueSource& v) { return ValidateTachometerPair_R1(v); }, nullptr},
    {&CompileTachometerPairA_R1, &CompileTachometerPairB_R1},
    {&WriteTachometerPairImage_R1, nullptr},
    0,
    Progress::AfterFirstWriter,
    false};

// The values are checked and compiled before the port is opened: a download never sends part of
// an image, and an invalid or unencodable value leaves the device untouched.
quint16 prepare(const DownloadJob& job) {
    // When there are no values, validation is skipped and `compiled` stays false, so
    // DownloadFailed is shown.
    const auto values = JobR1Values();
    for (Validator validate : job.validators) {
        if (!validate || !values)
            continue;
        // A nonzero code is the validator's error; it is kept in LastErrorCode and shown.
        if (const quint16 code = validate(*values)) {
            commState().LastErrorCode = code;
            ShowErrorMessage(code);
            return kReportedFailure;
        }
    }
    bool compiled = values != nullptr;
    // Once a compiler fails, the later ones are skipped.
    for (Compiler compile : job.compilers) {
        if (compiled && compile)
            compiled = compile(*values);
    }
    if (!compiled) {
        commState().LastErrorCode = ResultCode::DownloadFailed;
        ShowErrorMessage(ResultCode::DownloadFailed);
        return kReportedFailure;
    }
    return ResultCode::Ok;
}

// Only a wrong machine type closes the port here. MemoryAddressError is returned as its own code;
// other failures return kReportedFailure.
quint16 identify() {
    IdentityOptions options;
    options.compareType = true;
    const IdentityResult id = CheckDeviceIdentity(options);
    switch (id.code) {
    case ResultCode::Ok:
        return ResultCode::Ok;
    case ResultCode::MemoryAddressError:
        ShowErrorMessage(ResultCode::MemoryAddressError);
        return ResultCode::MemoryAddressError;
    case ResultCode::WrongMachineType:
        CloseCommPort();
        ShowErrorMessage(ResultCode::WrongMachineType);
        return kReportedFailure;
    default:
        return kReportedFailure; // the read's own message has been shown
    }
}

// Writing 0 to 0x4E0 comes first and 1 to 0x500 comes last; every step between needs the previous
// one to succeed. A null writer is skipped.
quint16 writeSettings(const DownloadJob& job) {
    if (WriteRegister(0x4E0, 0) != ResultCode::Ok)
        return kReportedFailure;
    for (std::size_t i = 0; i < job.writers.size(); ++i) {
        if (job.writers[i] && job.writers[i]() != ResultCode::Ok)
            return kReportedFailure;
        if (i == 0 && job.progress == Progress::AfterFirstWriter)
            JobProgressStep();
    }
    if (WriteCommonInputs_R1() != ResultCode::Ok)
        return kReportedFailure;
    if (job.progress == Progress::AfterCommonInputs)
        JobProgressStep();
    if (WriteModeSummary_R1(job.summaryPart) != ResultCode::Ok)
        return kReportedFailure;
    if (WriteRegister(0x500, 1) != ResultCode::Ok)
        return kReportedFailure;
    if (job.stepAfterTakeOver)
        JobProgressStep();
    return ResultCode::Ok;
}

quint16 runDownload(const DownloadJob& job) {
    if (prepare(job) != ResultCode::Ok)
        return kReportedFailure;
    if (OpenCommPort() != ResultCode::Ok)
        return kReportedFailure;
    auto& s = commState();
    s.SuppressMessages = false;
    // Ok is zero here, so any other code from identify is returned as it stands.
    if (const quint16 result = identify())
        return result;
    if (writeSettings(job) != ResultCode::Ok)
        return kReportedFailure;
    // The progress timer starts before the take-over pause in TakeOverWrittenSettings.
    JobStartProgressTimer();
    if (!TakeOverWrittenSettings())
        return kReportedFailure; // the key protection stays unsent
    // The key protection at 0x4FE is written only after the device has taken the settings over.
    return WriteRegister(0x4FE, shared().KeyProtection) == ResultCode::Ok ? ResultCode::Ok : kReportedFailure;
}

} // namespace

quint16 DownloadTimerA_R1() {
    return runDownload(kTimerAJob);
}
quint16 DownloadChannelB_R1() {
    return runDownload(kChannelBJob);
}
quint16 DownloadTimerAndChannelB_R1() {
    return runDownload(kTimerAndChannelBJob);
}
quint16 DownloadTwoStageTimer_R1() {
    return runDownload(kTwoStageTimerJob);
}
quint16 DownloadCounterPair_R1() {
    return runDownload(kCounterPairJob);
}
quint16 DownloadTachometerPair_R1() {
    return runDownload(kTachometerPairJob);
}

} // namespace kelmora
