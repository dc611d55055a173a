/*
 * Compares the settings in the editor with the registers of the connected device, one machine type
 * at a time. CompareSettings compiles the editor's values, opens the port, checks the device's
 * identity, dispatches on the two-character type code, and then shows either that both agree or
 * the first differing address. Every comparison shares one out-parameter, firstDifference. It is
 * set to each address just before that address is read, so a stop on a difference or a failed read
 * leaves it naming that register, and it is reset to 0 only when everything matched. A read
 * failure returns CompareFailed; a difference and a match both return Ok and are told apart by
 * firstDifference.
 */
#include "transfer/Compare_All.h"

#include "files/SaveSetting_R2.h"
#include "link/CompareMessages.h"
#include "link/ErrorTable.h"
#include "link/General_Function.h"
#include "model/Declare_R1.h"
#include "model/Declare_R2.h"
#include "model/Declare_R3.h"
#include "model/DigitLabelGroup.h"
#include "transfer/Compilier_R1.h"
#include "transfer/Compilier_R3.h"
#include "transfer/DeviceIdentity.h"
#include "transfer/DeviceRead.h"
#include "transfer/TransferState.h"
#include "transfer/frmWriteProcess1.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace kelmora {

namespace {

// Equal lets the caller go on to the next register; Different and Failed stop every caller at
// once, with firstDifference left at the register concerned.
enum class Outcome { Equal, Different, Failed };

// One compared byte; `firstDifference` names it before it is read.
Outcome compareByte(quint32& firstDifference, int address, quint8 expected) {
    // Set before the read, so a failed read reports this address just as a mismatch does.
    firstDifference = static_cast<quint32>(address);
    const auto b = ReadDeviceByte(address);
    if (!b)
        return Outcome::Failed;
    return *b == expected ? Outcome::Equal : Outcome::Different;
}

// The flagged bytes of an image, in ascending order; unflagged addresses are not read.
Outcome compareImage(quint32& firstDifference, const RegisterImage& image) {
    for (int a = image.first(); a <= image.last(); ++a) {
        if (!image.flag(a))
            continue;
        const Outcome o = compareByte(firstDifference, a, image.byte(a));
        if (o != Outcome::Equal)
            return o;
    }
    return Outcome::Equal;
}

// A selector register: its low byte's two hexadecimal digits read as a decimal number.
std::optional<quint8> readSelector(quint32& firstDifference, int address) {
    firstDifference = static_cast<quint32>(address);
    QString reply;
    if (ReadDeviceRegisters(address, 1, reply) != ResultCode::Ok)
        return std::nullopt;
    return static_cast<quint8>(DecimalValue(reply.mid(9, 2)));
}

using Image = RegisterImage R1Images::*;

// Compares the images of the editor's function mode, compiled before the port opened, in the order
// given.
Outcome compareCompiled(quint32& firstDifference, std::initializer_list<Image> images) {
    for (auto image : images) {
        // Each pointer to member picks one image of r1Images(); the first image that is not Equal
        // ends the walk.
        const Outcome o = compareImage(firstDifference, r1Images().*image);
        if (o != Outcome::Equal)
            return o;
    }
    return Outcome::Equal;
}

// Timer A comes first, then the channel B kind at 0x610. The device's kind is stored in
// DevChannelBKind even when it differs, and a different kind is reported at 0x610 without reading
// the channel B images. Kinds other than 0 and 1 have no images to compare.
Outcome compareGroup0(quint32& firstDifference) {
    const R1Settings& s = r1();
    Outcome o = compareCompiled(firstDifference, {&R1Images::TimerAImage_R1});
    if (o != Outcome::Equal)
        return o;
    const auto kind = readSelector(firstDifference, 0x610);
    if (!kind)
        return Outcome::Failed;
    transfer().DevChannelBKind = *kind;
    if (*kind != s.ChannelBKind_R1)
        return Outcome::Different;
    if (s.ChannelBKind_R1 == 0)
        return compareCompiled(firstDifference, {&R1Images::CounterBImage_R1});
    if (s.ChannelBKind_R1 == 1)
        return compareCompiled(firstDifference, {&R1Images::TachoB1Image_R1, &R1Images::TachoB2Image_R1});
    return Outcome::Equal;
}

// Same pattern for the dual kind at 0x630: kind 0 compares one image, kind 1 two and kind 2 three,
// and any other kind counts as Equal once the selector matched.
Outcome compareGroup1(quint32& firstDifference) {
    const R1Settings& s = r1();
    const auto kind = readSelector(firstDifference, 0x630);
    if (!kind)
        return Outcome::Failed;
    transfer().DevDualKind = *kind;
    if (*kind != s.DualKind_R1)
        return Outcome::Different;
    switch (s.DualKind_R1) {
    case 0:
        return compareCompiled(firstDifference, {&R1Images::TwoStageImage_R1});
    case 1:
        return compareCompiled(firstDifference,
                               {&R1Images::CounterPairImage_R1, &R1Images::CounterBImage_R1});
    case 2:
        return compareCompiled(firstDifference, {&R1Images::TachoPairImage_R1, &R1Images::TachoB1Image_R1,
                                                 &R1Images::TachoB2Image_R1});
    default:
        return Outcome::Equal;
    }
}

Outcome compareCommonInputs(quint32& firstDifference) {
    const R1Settings& s = r1();
    for (const auto& [address, expected] : {std::pair<int, quint8>{0x49A, s.InputSignalWidth_R1},
                                            {0x54E, s.InputMethod_R1},
                                            {0x696, s.PowerSaving_R1}}) {
        const Outcome o = compareByte(firstDifference, address, expected);
        if (o != Outcome::Equal)
            return o;
    }
    return Outcome::Equal;
}

} // namespace

// Returns 0 for a match and 1 for a mismatch or a failed read alike; compareSign tells the two
// apart through commState().LastErrorCode.
quint16 CompareRegisterByte(int address, quint8 expected) {
    const auto b = ReadDeviceByte(address);
    return b && *b == expected ? 0 : 1;
}

// The function mode at 0x606 decides everything else. A device in another mode is a difference
// reported at 0x606 and returned as Ok, and its mode is kept in DeviceFunctionMode.
quint16 CompareSettings_R1(quint32& firstDifference) {
    const R1Settings& s = r1();
    firstDifference = 0x606;
    const auto b = ReadDeviceByte(0x606);
    if (!b)
        return ResultCode::CompareFailed;
    transfer().DeviceFunctionMode = *b;
    if (*b != s.FuncGroup_R1)
        return ResultCode::Ok;

    Outcome o = Outcome::Equal;
    if (s.FuncGroup_R1 == 0)
        o = compareGroup0(firstDifference);
    else if (s.FuncGroup_R1 == 1)
        o = compareGroup1(firstDifference);
    // The three input bytes are compared for every function group, groups other than 0 and 1
    // included, but only after the group's own registers matched.
    if (o == Outcome::Equal)
        o = compareCommonInputs(firstDifference);
    switch (o) {
    case Outcome::Failed:
        return ResultCode::CompareFailed;
    case Outcome::Different:
        return ResultCode::Ok;
    case Outcome::Equal:
        firstDifference = 0;
        return ResultCode::Ok;
    }
    return ResultCode::CompareFailed;
}

quint16 CompareSignByte(quint8 signKind, quint8 expected) {
    return CompareRegisterByte(signKind == 1 ? 0x6C6 : 0x6C8, expected);
}

// ---- R2 and R3 ---------------------------------------------------------------------------------

namespace {

quint16 finish(Outcome o, quint32& firstDifference) {
    switch (o) {
    case Outcome::Failed:
        return ResultCode::CompareFailed;
    case Outcome::Different:
        return ResultCode::Ok;
    case Outcome::Equal:
        firstDifference = 0;
        return ResultCode::Ok;
    }
    return ResultCode::CompareFailed;
}

// Every byte of first..last against the image, flags not consulted. `passOver` addresses may differ.
Outcome compareRange(quint32& firstDifference, const RegisterImage& image, int first, int last,
                     std::initializer_list<int> passOver = {}) {
    // A difference at a passOver address is skipped, but firstDifference moves on with the next
    // read, and a failed read there still stops the range. For example, passing over 0x6A0 and
    // 0x6A1 still requires 0x6A2 and 0x6A3 to match.
    for (int a = first; a <= last; ++a) {
        const Outcome o = compareByte(firstDifference, a, image.byte(a));
        if (o == Outcome::Failed)
            return o;
        if (o == Outcome::Different && std::find(passOver.begin(), passOver.end(), a) == passOver.end())
            return o;
    }
    return Outcome::Equal;
}

// The device's function mode against the editor's: Equal when they agree.
Outcome compareFunctionMode(quint32& firstDifference) {
    // Register 0x432 holds the device's function mode for R2 and R3; it is stored in
    // DeviceFunctionMode whatever the outcome.
    firstDifference = 0x432;
    const auto b = ReadDeviceByte(0x432);
    if (!b)
        return Outcome::Failed;
    transfer().DeviceFunctionMode = *b;
    return *b == r23().FuncMode_R23 ? Outcome::Equal : Outcome::Different;
}

using R23Compiler = bool (*)(const R23ValueSource&);

bool compileR23(R23Compiler compiler) {
    const auto values = R23Values();
    return values && compiler(*values);
}

Outcome compareR2(quint32& firstDifference) {
    Outcome o = compareFunctionMode(firstDifference);
    if (o != Outcome::Equal)
        return o;
    // The images are compiled only after the function modes agree, so a device in another mode is
    // reported as a difference at 0x432 before any compiling.
    if (!compileR23(&CompileSettings_R2))
        return Outcome::Failed;
    const R2Settings& s = r2();
    const RegisterImage& image = r23Images().SettingsImage_R2;
    switch (r23().FuncMode_R23) {
    case 0: {
        // The output time counts in output modes 0 to 5, the duty ratio only in mode 9.
        const int last = s.OutputMode_A_R2 == 9 ? 0x44F : 0x44D;
        // Output mode 9 compares 0x440–0x445 and 0x44A–0x44F. Output mode 3 compares 0x440–0x44D
        // without a gap. Output modes 6 to 8 compare 0x440–0x445 and 0x44A–0x44D.
        o = compareRange(firstDifference, image, 0x440, 0x445);
        if (o == Outcome::Equal && s.OutputMode_A_R2 < 6)
            o = compareRange(firstDifference, image, 0x446, 0x449);
        if (o == Outcome::Equal)
            o = compareRange(firstDifference, image, 0x44A, last);
        break;
    }
    case 1:
        o = compareRange(firstDifference, image, 0x460, 0x46F);
        break;
    case 2:
        o = compareRange(firstDifference, image, 0x480, 0x48D);
        break;
    default:
        break;
    }
    for (const auto& [address, expected] : {std::pair<int, quint8>{0x434, s.InputSignalWidth_R2},
                                            {0x436, s.InputMethod_R2},
                                            {0x438, s.KeyProtectLevel_R2}}) {
        if (o == Outcome::Equal)
            o = compareByte(firstDifference, address, expected);
    }
    return o;
}

// The sign the editor shows in cell 0 of a set value: 1 for "-".
quint8 expectedSign(const char* groupName) {
    const auto values = R23Values();
    const DigitLabelGroup* group = values ? values->group(QString::fromLatin1(groupName)) : nullptr;
    return group && group->caption(0) == QLatin1String("-") ? 1 : 0;
}

// A sign register: the difference is reported at the last value byte compared before it.
Outcome compareSign(quint8 kind, const char* groupName) {
    if (CompareSignByte(kind, expectedSign(groupName)) == 0)
        return Outcome::Equal;
    return commState().LastErrorCode != ResultCode::Ok ? Outcome::Failed : Outcome::Different;
}

// Modes 3 and 5 take their sign from the first setting, mode 4 from the first of its second
// settings, and every other mode from the first batch setting.
const char* firstSetValueGroup(int mode) {
    switch (mode) {
    case 3:
    case 5:
        return "lblCounterSetting_1st_R3";
    case 4:
        return "lblCounterSetting_2nd_1_R3";
    default:
        return "lblCounterSetting_batch_1_R3";
    }
}

Outcome compareCounterModes(quint32& firstDifference, int mode) {
    const RegisterImage& image = r23Images().CounterImage_R3;
    // The dual counter's device keeps an input mode of its own.
    Outcome o = mode == 7 ? compareRange(firstDifference, image, 0x6A0, 0x6A3, {0x6A0, 0x6A1})
                          : compareRange(firstDifference, image, 0x6A0, 0x6A3);
    // The order is 0x6A0–0x6A3, 0x6B4–0x6B7, 0x6AC–0x6AF and then the first sign; the mode's own
    // registers are compared only after all of these matched.
    if (o == Outcome::Equal)
        o = compareRange(firstDifference, image, 0x6B4, 0x6B7);
    if (o == Outcome::Equal)
        o = compareRange(firstDifference, image, 0x6AC, 0x6AF);
    if (o == Outcome::Equal)
        o = compareSign(1, firstSetValueGroup(mode));
    if (o != Outcome::Equal)
        return o;
    // Mode 4 adds a second setting and its sign, mode 6 the range 0x6B0–0x6B3, and mode 7 the two
    // bytes at 0x6BC; modes 3 and 5 need nothing more.
    switch (mode) {
    case 4:
        o = compareRange(firstDifference, image, 0x6B8, 0x6BB);
        if (o == Outcome::Equal)
            o = compareRange(firstDifference, image, 0x6B0, 0x6B3);
        if (o == Outcome::Equal)
            o = compareSign(2, "lblCounterSetting_2nd_2_R3");
        return o;
    case 6:
        return compareRange(firstDifference, image, 0x6B0, 0x6B3);
    case 7:
        return compareRange(firstDifference, image, 0x6BC, 0x6BD);
    default:
        return o;
    }
}

Outcome compareR3(quint32& firstDifference) {
    Outcome o = compareFunctionMode(firstDifference);
    if (o != Outcome::Equal)
        return o;
    if (!compileR23(&CompileSettings_R3))
        return Outcome::Failed;
    const R23Images& images = r23Images();
    // The system range 0x432–0x439 includes the function mode byte already checked. The counter
    // bytes follow in the listed order, 0x6A6 before 0x6A4, each only while everything before it
    // matched.
    o = compareRange(firstDifference, images.SystemImage_R3, 0x432, 0x439);
    for (const auto& [first, last] : {std::pair<int, int>{0x6A6, 0x6A6}, {0x6A4, 0x6A4}, {0x6A8, 0x6AB}}) {
        if (o == Outcome::Equal)
            o = compareRange(firstDifference, images.CounterImage_R3, first, last);
    }
    if (o != Outcome::Equal)
        return o;
    const int mode = r23().FuncMode_R23;
    // Mode 8 compares 0x6BE–0x6C5 and then 0x6AC–0x6B3, and modes 3 to 7 go through
    // compareCounterModes; any other mode ends after the common registers.
    if (mode == 8) {
        o = compareRange(firstDifference, images.CounterImage_R3, 0x6BE, 0x6C5);
        return o == Outcome::Equal ? compareRange(firstDifference, images.CounterImage_R3, 0x6AC, 0x6B3) : o;
    }
    return mode >= 3 && mode <= 7 ? compareCounterModes(firstDifference, mode) : Outcome::Equal;
}

} // namespace

quint16 CompareSettings_R2(quint32& firstDifference) {
    return finish(compareR2(firstDifference), firstDifference);
}

quint16 CompareSettings_R3(quint32& firstDifference) {
    return finish(compareR3(firstDifference), firstDifference);
}

namespace {

// The comparison of the device's type; the R2/R3/R4 ones come with their editor.
quint16 compareByType(const QString& typeCode, int deviceFunctionMode, quint32& firstDifference) {
    R23Jobs* jobs = transferHooks().r23Jobs;
    if (typeCode == QLatin1String("01"))
        return CompareSettings_R1(firstDifference);
    if (typeCode == QLatin1String("02"))
        return jobs ? jobs->CompareSettings_R2(firstDifference) : ResultCode::CompareFailed;
    if (typeCode == QLatin1String("03"))
        return jobs ? jobs->CompareSettings_R3(firstDifference) : ResultCode::CompareFailed;
    if (typeCode != QLatin1String("04") || !jobs)
        return ResultCode::CompareFailed;
    // Type 04 uses the function mode read during the identity check. A different mode is a
    // difference at 0x432; a matching mode below 3 is compared as R2, and one from 3 up as R3. The
    // result is also kept in LastErrorCode.
    firstDifference = 0x432;
    transfer().DeviceFunctionMode = static_cast<quint8>(deviceFunctionMode);
    if (deviceFunctionMode != jobs->FuncMode_R23())
        return ResultCode::Ok;
    const quint16 result = deviceFunctionMode < 3 ? jobs->CompareSettings_R2(firstDifference)
                                                  : jobs->CompareSettings_R3(firstDifference);
    commState().LastErrorCode = result;
    return result;
}

quint16 failCompare(int messageCode) {
    JobHideDialog();
    ShowErrorMessage(messageCode);
    return ResultCode::CompareFailed;
}

using Compiler = bool (*)(const R1ValueSource&);

// The compile routines of the editor's R1 function mode: the images its comparison reads.
std::vector<Compiler> r1Compilers(const R1Settings& s) {
    // Chooses by the same function group and kind branches as compareGroup0 and compareGroup1; any
    // other group or kind compiles nothing.
    if (s.FuncGroup_R1 == 0) {
        std::vector<Compiler> out{&CompileTimerA_R1};
        if (s.ChannelBKind_R1 == 0)
            out.push_back(&CompileCounterB_R1);
        else if (s.ChannelBKind_R1 == 1)
            out.push_back(&CompileTachometerB_R1);
        return out;
    }
    if (s.FuncGroup_R1 != 1)
        return {};
    switch (s.DualKind_R1) {
    case 0:
        return {&CompileTwoStageTimer_R1};
    case 1:
        return {&CompileCounterPairFirst_R1, &CompileCounterPairSecond_R1};
    case 2:
        return {&CompileTachometerPairA_R1, &CompileTachometerPairB_R1};
    default:
        return {};
    }
}

// Compiles the editor's settings as its comparison will: false when a value cannot be encoded.
// The R2/R3/R4 settings are compiled only once their editor has installed its comparisons.
bool editorSettingsCompile() {
    const int type = CurrentMachineType();
    if (type == 1) {
        const auto values = JobR1Values();
        for (Compiler compile : r1Compilers(r1())) {
            // A missing value source fails only when there is something to compile; an empty list
            // returns true.
            if (!values || !compile(*values))
                return false;
        }
        return true;
    }
    R23Jobs* jobs = transferHooks().r23Jobs;
    if (type < 2 || type > 4 || !jobs)
        return true;
    // Type 2 always compiles as R2 and type 3 as R3; type 4 goes by whether isR2Side places its
    // function mode on the R2 side.
    const bool r2Layout = type == 2 || (type == 4 && isR2Side(static_cast<qint16>(jobs->FuncMode_R23())));
    return compileR23(r2Layout ? &CompileSettings_R2 : &CompileSettings_R3);
}

} // namespace

quint16 CompareSettings() {
    quint32 firstDifference = 0;
    // As in a download, a value that cannot be encoded stops the job before the port opens: there
    // is nothing sound to compare the device with, whatever function mode the device is in.
    if (!editorSettingsCompile())
        return failCompare(ResultCode::CompareFailed);
    if (OpenCommPort() != ResultCode::Ok)
        return ResultCode::CompareFailed;
    commState().SuppressMessages = false;
    JobStartProgressTimer();

    IdentityOptions options;
    options.compareType = true;
    options.functionModeRead = FunctionModeRead::Type4Only;
    const IdentityResult id = CheckDeviceIdentity(options);
    // These two identity failures get their own message. Any other failure shows the comparison
    // message only when it happened at the function mode register, and otherwise returns without
    // one.
    if (id.code == ResultCode::MemoryAddressError || id.code == ResultCode::WrongMachineType)
        return failCompare(id.code);
    if (id.code != ResultCode::Ok)
        return id.failedRegister == kFunctionModeRegister ? failCompare(ResultCode::CompareFailed)
                                                          : ResultCode::CompareFailed;

    // The first two characters of the identity text, such as 01 for R1, select both the comparison
    // and the way a difference is shown.
    const QString typeCode = id.typeText.left(2);
    if (compareByType(typeCode, id.functionMode, firstDifference) != ResultCode::Ok)
        return failCompare(ResultCode::CompareFailed);

    JobHideDialog();
    // A value of 0 means every compared register matched; otherwise R1 and the other types each
    // show the differing address in their own way.
    if (firstDifference == 0)
        ShowErrorMessage(ResultCode::CompareSame);
    else if (typeCode == QLatin1String("01"))
        ShowCompareDifference_R1(static_cast<qint32>(firstDifference));
    else
        ShowCompareDifference_R23(static_cast<qint32>(firstDifference));
    return ResultCode::Ok;
}

} // namespace kelmora
