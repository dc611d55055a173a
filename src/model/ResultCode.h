#pragma once
// The program-wide result codes: what the link, the validators, the settings files, the transfer
// jobs and the monitor return, keep in LastErrorCode and show through the error table. 0 is
// success and is never shown.
#include <QtGlobal>

namespace kelmora {

// Named quint16 constants in a struct: a reader sees ResultCode::NoResponse, while the code is the
// very quint16 that routines return and that LastErrorCode, the messages and the logs take, so the
// signatures and the numbers stay as they are, with no cast at any use (an enum would want one in
// every conditional that mixes it with a stored code).
struct ResultCode {
    using Code = quint16;
    static constexpr Code Ok = 0;
    static constexpr Code CommError = 1;            // "Communication error!"
    static constexpr Code PortAlreadyOpen = 2;      // "COM port has been opened."
    static constexpr Code TimeOut = 3;              // "Time out !"
    static constexpr Code MemoryAddressError = 4;   // "Memory address error ! " (identity check value)
    static constexpr Code WriteFailed = 5;          // "Failed to write !"
    static constexpr Code WrongTimerValue = 6;      // "Wrong set value !" (a timer set value)
    static constexpr Code OutputTimeError = 7;      // "Output time error !"
    static constexpr Code WrongCounterValue = 8;    // "Wrong set value !" (a counter set value)
    static constexpr Code WrongPrescale = 9;        // "Wrong prescale value !"
    static constexpr Code WrongTachoValue = 10;     // "Wrong set value !" (a tachometer set value)
    static constexpr Code WrongStartupTime = 11;    // "Wrong startup time !"
    static constexpr Code NoResponse = 12;          // "Failed to response !" (bad LRC, malformed reply)
    static constexpr Code Timer1BelowTimer0 = 13;   // "The set value of Timer_1 must be more than ..."
    static constexpr Code DownloadFailed = 14;      // "Failed to download the settings!"
    static constexpr Code SaveFailed = 15;          // "Failed to save the file!"
    static constexpr Code BadFileName = 16;         // "Invaild file name!"
    static constexpr Code FileMissing = 17;         // "The file doesn't exist!"
    static constexpr Code OpenFailed = 18;          // "Falied to open the file."
    static constexpr Code WrongVersion = 19;        // "Wrong version !"
    static constexpr Code WrongMachineType = 20;    // "Wrong machine type !"
    static constexpr Code UploadFailed = 21;        // "Failed to upload the settings!"
    static constexpr Code WrongDeviceId = 22;       // "Wrong Device ID !"
    static constexpr Code DataError = 23;           // "Data error !" (exception reply other than 01, 02)
    static constexpr Code CompareFailed = 24;       // "Failed to compare!"
    static constexpr Code CompareSame = 25;         // "Compare completed ! The programs are the same."
    static constexpr Code CommSettingsError = 26;   // "Communication settings error!"
    static constexpr Code TimeOutSettingError = 27; // "Time out setting error!"
    static constexpr Code IllegalFunction = 28;     // "ILLEGAL FUNCTION!" (exception reply 01)
    static constexpr Code IllegalDataAddress = 29;  // "ILLEGAL DATA ADDRESS!" (exception reply 02)
    static constexpr Code WriteInhibited = 30;      // "Communication writing inhibit !"
    static constexpr Code CommDelayTimeError = 31;  // "Communication Delay time error !"
    static constexpr Code ScanTimeError = 32;       // "Scan time error !"
};

// What a transfer job, the monitor's start or tick, or one of their steps returns when it has failed
// and the failure's own code has already been shown or kept (LastErrorCode, the tick's failure).
// Not a code of the table, though it shares its number with CommError.
inline constexpr quint16 kReportedFailure = 1;

} // namespace kelmora
