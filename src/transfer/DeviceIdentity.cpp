/*
 * Identifies the connected device through a chain of single-register reads. Two check registers
 * must hold kFamilyCheckValue in their low byte, and the type register gives the machine type.
 * Optional reads then take the function mode and the write permission. readStep asks options.stop
 * before each read and records a failing read in the IdentityResult; the check returns at the
 * first failure, so later fields keep their defaults.
 */
#include "transfer/DeviceIdentity.h"

#include "files/SaveFile_All.h"
#include "model/Family.h"
#include "transfer/DeviceRead.h"

namespace kelmora {

// Example: DeviceTypeId 0x0412 gives machine type 4.
int CurrentMachineType() {
    return settingsFiles().DeviceTypeId >> 8;
}

namespace {

// One register read; false ends the check with the read's code in `result`.
bool readStep(const IdentityOptions& options, int address, QString& reply, IdentityResult& result) {
    // An empty stop function is skipped. A stop leaves code at its default Ok, so callers must
    // look at `stopped`.
    if (options.stop && options.stop()) {
        result.stopped = true;
        return false;
    }
    const qint16 code = ReadDeviceRegisters(address, 1, reply);
    if (code != ResultCode::Ok) {
        result.code = code;
        result.failedRegister = address;
        return false;
    }
    return true;
}

bool checkNumber(const IdentityOptions& options, int address, IdentityResult& result) {
    QString reply;
    if (!readStep(options, address, reply, result))
        return false;
    // A reply too short for its low byte gives nullopt, which never equals the check value and so
    // counts as a mismatch.
    if (ReplyHexByte(reply, 10) != kFamilyCheckValue) {
        result.code = ResultCode::MemoryAddressError;
        return false;
    }
    return true;
}

} // namespace

IdentityResult CheckDeviceIdentity(const IdentityOptions& options) {
    IdentityResult result;
    if (!checkNumber(options, kCheckRegister1, result) || !checkNumber(options, kCheckRegister2, result))
        return result;

    QString reply;
    if (!readStep(options, kTypeRegister, reply, result))
        return result;
    // The reply characters 8 to 11 hold the register's four hex digits, and machineType is the
    // first pair of them. A reply too short for that pair gives 0.
    result.typeText = reply.mid(7, 4);
    result.machineType = ReplyHexByte(reply, 8).value_or(0);
    if (options.compareType && result.machineType != CurrentMachineType()) {
        result.code = ResultCode::WrongMachineType;
        return result;
    }

    // With Type4Only and any type but 4, the mode is not read and functionMode stays -1.
    const bool readMode =
        options.functionModeRead == FunctionModeRead::EveryType ||
        (options.functionModeRead == FunctionModeRead::Type4Only && result.machineType == 4);
    if (readMode) {
        if (!readStep(options, kFunctionModeRegister, reply, result))
            return result;
        result.functionMode = ReplyHexByte(reply, 10).value_or(0);
    }
    if (options.writePermission) {
        if (!readStep(options, kWritePermissionRegister, reply, result))
            return result;
        // Any value but 1, including an unreadable byte, counts as writing inhibited.
        if (ReplyHexByte(reply, 10) != 1) {
            result.code = ResultCode::WriteInhibited;
            return result;
        }
    }
    // Set here because readStep never writes the code on success.
    result.code = ResultCode::Ok;
    return result;
}

} // namespace kelmora
