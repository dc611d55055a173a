#pragma once
// The device identity check every transfer job and the monitor start make before their first
// settings read or write.
#include "model/ResultCode.h"

#include <QString>
#include <QtGlobal>
#include <functional>

namespace kelmora {

enum class FunctionModeRead { None, EveryType, Type4Only };

struct IdentityOptions {
    bool compareType = false; // device type must equal the editor's
    FunctionModeRead functionModeRead = FunctionModeRead::None;
    bool writePermission = false; // 0x43E must hold 1
    std::function<bool()> stop;   // asked before every read; true ends the check
};

struct IdentityResult {
    // Ok identified; MemoryAddressError check value missing; WrongMachineType another machine
    // type; WriteInhibited writing inhibited; otherwise the failed read's own code.
    qint16 code = ResultCode::Ok;
    bool stopped = false;
    int failedRegister = 0; // the register whose read failed (code is then that read's code)
    QString typeText;       // the type register's four hexadecimal characters, once read
    int machineType = 0;    // their first two as a number
    int functionMode = -1;  // low byte of 0x432 when it was read
};

inline constexpr int kCheckRegister1 = 0x400;
inline constexpr int kCheckRegister2 = 0x402;
inline constexpr int kTypeRegister = 0x404;
inline constexpr int kFunctionModeRegister = 0x432;
inline constexpr int kWritePermissionRegister = 0x43E;

// The machine type whose settings the editor holds: the high byte of DeviceTypeId.
int CurrentMachineType();

// Reads 0x400, 0x402, 0x404 and, as the options ask, 0x432 and 0x43E; the first failing step ends
// the check. Shows nothing and closes nothing itself (a failed read was reported by the link).
// Expects the port open and messages not suppressed.
IdentityResult CheckDeviceIdentity(const IdentityOptions& options);

} // namespace kelmora
