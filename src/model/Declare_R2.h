#pragma once
// The R2 settings bytes (one byte per drop-down choice, the index of the chosen entry) and the
// function mode of the R2/R3/R4 editor. They outlive the editor's window; the numeric settings do
// not: they live only as the captions of the editor's digit groups.
#include <QtGlobal>

namespace kelmora {

struct R2Settings {
    // Common to the timer modes
    quint8 InputSignalWidth_R2 = 0;
    quint8 InputMethod_R2 = 0;
    quint8 KeyProtectLevel_R2 = 0;
    // Timer (function mode 0)
    quint8 TimeRange_A_R2 = 0;
    quint8 TimeDirection_A_R2 = 0;
    quint8 OutputMode_A_R2 = 0;
    // Twin Timer (function mode 1)
    quint8 TimeRangeOff_B_R2 = 0;
    quint8 TimeRangeOn_B_R2 = 0;
    quint8 TimeDirection_B_R2 = 0;
    quint8 StartMode_B_R2 = 0;
    // 2-stage Timer (function mode 2)
    quint8 SettingMethod_C_R2 = 0;
    quint8 TimeRange_C_R2 = 0;
    quint8 OutputMode_C_R2 = 0;
};

R2Settings& r2();
void resetR2Settings();

// The function mode of the R2/R3/R4 editor: 0..2 the timer modes (R2 block), 3..8 the counter and
// tachometer modes (R3 block); -1 from the editor's load until a mode is chosen.
struct R23State {
    qint16 FuncMode_R23 = -1;
};

R23State& r23();
void resetR23State();

// Readers that choose between the two layouts: below 3 (-1 included) is the R2 side.
inline bool isR2Side(qint16 funcMode) {
    return funcMode < 3;
}

} // namespace kelmora
