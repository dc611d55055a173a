#pragma once
// The R3 settings bytes (counter and tachometer; R4 in its counter and tachometer modes): one byte
// per drop-down choice, shared by the editor, the settings files and the transfer jobs. Each holds
// the index of the chosen entry, except OutputMode_Batch_R3 in the dual counter's subtraction, which
// holds the index plus 8 so that every counter output byte keeps one numbering. Numeric settings have
// no variable: they live only as the captions of the editor's digit groups.
#include <QtGlobal>

namespace kelmora {

struct R3Settings {
    // Common settings
    quint8 DecimalPoint_R3 = 0; // decimals 0 to 3 of the set values
    quint8 InputMethod_R3 = 0;
    quint8 KeyProtectLevel_R3 = 0;
    quint8 CountingSpeed_R3 = 0;
    quint8 InputSignalWidth_R3 = 0;
    // 1-stage and total counter
    quint8 InputMode_1st_R3 = 0;
    quint8 OutputMode_1st_R3 = 0;
    // 2-stage counter
    quint8 InputMode_2nd_R3 = 0;
    quint8 OutputMode_2nd_R3 = 0;
    // Batch and dual counter (the dual counter's input is the calculation: 0 ADD, 1 SUB)
    quint8 InputMode_Batch_R3 = 0;
    quint8 OutputMode_Batch_R3 = 0;
    // Tachometer
    quint8 OutputMode_Freq_R3 = 0;
    quint8 Averaging_Freq_R3 = 0;
};

R3Settings& r3();
void resetR3Settings();

} // namespace kelmora
