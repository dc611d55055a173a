#pragma once
// The R1 settings bytes: one byte per drop-down choice, flag or function-mode selector, shared by
// the editor, the settings files and the transfer jobs. Numeric settings have no variable: they
// live only as the captions of the editor's digit groups.
#include <QtGlobal>

namespace kelmora {

struct R1Settings {
    // Function-mode selectors
    quint8 FuncGroup_R1 = 0;    // 0: modes 0 and 1; 1: modes 2 to 6
    quint8 ChannelBKind_R1 = 0; // group 0: 0 counter (mode 0), 1 tachometer (mode 1)
    quint8 DualKind_R1 = 0;     // group 1: 0 2-stage timer (5), 1 counter pair (2-4), 2 tachometer pair (6)
    quint8 DualCounterKind_R1 = 0; // counter pair: 0 total (2), 1 batch (3), 2 two counters (4)
    quint8 PowerSaving_R1 = 0;
    // Common inputs
    quint8 InputSignalWidth_R1 = 0;
    quint8 InputMethod_R1 = 0;
    // Single timer, channel A
    quint8 TimeRange_A_R1 = 0;
    quint8 TimeDirection_A_R1 = 0;
    quint8 OutputMode_A_R1 = 0;
    // 1-stage counter, channel B
    quint8 InputMode_B_R1 = 0;
    quint8 DecimalPoint_B_R1 = 0;
    quint8 CountingSpeed_B_R1 = 0;
    quint8 OutputMode_B_R1 = 0;
    // Tachometer, channel B
    quint8 Averaging_BF_R1 = 0;
    quint8 DecimalPoint_BF_R1 = 0;
    quint8 CountingSpeed_BF_R1 = 0;
    quint8 OutputMode_BF_R1 = 0;
    // 2-stage timer
    quint8 OutputMode_DT1_R1 = 0;
    quint8 OutputMode_DT2_R1 = 0;
    // Counter pair
    quint8 OutputMode_DC1_R1 = 0;
    quint8 InputMode_DC2_R1 = 0;
    quint8 CountingSpeed_DC2_R1 = 0;
    quint8 OutputMode_DC2_R1 = 0; // numbered as OutputMode_B_R1 (batch: 4, 10, 12 or 13)
    // Tachometer pair
    quint8 OutputMode_DF1_R1 = 0;
    quint8 Averaging_DF2_R1 = 0;
    quint8 CountingSpeed_DF2_R1 = 0;
    quint8 OutputMode_DF2_R1 = 0;
};

R1Settings& r1();
void resetR1Settings();

// The function mode 0..6 the selector bytes name.
int R1FunctionMode(const R1Settings& s);

} // namespace kelmora
