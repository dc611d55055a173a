#pragma once
// The six R1 download jobs, their image writers, the common inputs and the mode summary.
#include <QtGlobal>
#include <array>

namespace kelmora {

struct R1Settings;

// The jobs run by the job dialog: Ok when the settings were written and taken over;
// MemoryAddressError when the device lacks the family's check value; kReportedFailure on every other
// failure. A value that fails validation or cannot be encoded ends the job before the port is opened.
quint16 DownloadTimerA_R1();           // Download A
quint16 DownloadChannelB_R1();         // Download B
quint16 DownloadTimerAndChannelB_R1(); // Download All, function modes 0 and 1
quint16 DownloadTwoStageTimer_R1();    // Download All, function mode 5
quint16 DownloadCounterPair_R1();      // Download All, function modes 2 to 4
quint16 DownloadTachometerPair_R1();   // Download All, function mode 6

// Image writers: Ok, or the first failed write's code (nothing is written after it).
qint16 WriteTimerAImage_R1();
qint16 WriteChannelBImage_R1(quint8 functionGroup, qint16 channelBKind);
qint16 WriteTwoStageTimerImage_R1();
qint16 WriteCounterPairImage_R1();
qint16 WriteTachometerPairImage_R1();

// Input signal width (0x49A), NPN/PNP input mode (0x54E), power saving (0x696): Ok, or kReportedFailure
// when a write failed.
quint16 WriteCommonInputs_R1();

// Read, merge and write back the six summary bytes at 0x6F4 to 0x6F9; `part` 0 the whole device,
// 1 channel A, 2 channel B. Ok; the failed read's or write's code; kReportedFailure for a function group or
// dual kind the summary has no layout for (nothing is written then).
quint16 WriteModeSummary_R1(qint16 part);

// The merge on its own: the bytes as read, the settings and the part; nothing for a function group
// or dual kind without a layout.
using ModeSummary = std::array<quint8, 6>;
bool MergeModeSummary_R1(ModeSummary& bytes, const R1Settings& s, qint16 part);

} // namespace kelmora
