#pragma once
// The monitor's shared state: the four display records, the log row texts, the run state, the
// device configuration read at a start, and the logging settings. One accessor, resettable by tests.
#include "model/ResultCode.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

namespace kelmora {

// Everything one device display shows.
struct DisplayState {
    quint8 AU = 0;
    quint8 OnOff = 0;
    quint8 Group = 0;
    quint8 CountDir = 0;
    quint8 KP = 0;
    quint8 RangeMode = 0;
    quint8 TimerMode = 0;
    std::array<quint8, 6> CharA{};
    std::array<quint8, 6> CharB{};
    std::array<quint8, 2> DPColA{};
    std::array<quint8, 2> DPColB{};
    std::array<quint8, 2> DPA{};
    std::array<quint8, 2> DPB{};
    QString TB;
    QString CharSpB;
    QString Week;

    bool operator==(const DisplayState&) const = default;
};

inline constexpr quint8 kMinusCell = 98;
inline constexpr quint8 kBlankCell = 99;

// The image controls of one display set, in the order the drawing visits them.
enum DisplayImage : int {
    image_str_AU,
    image_str_OnOff,
    image_Group,
    image_CountDir,
    image_str_KP,
    image_str_RangeMode,
    image_TimerMode,
    image_DPCol_A0,
    image_DPCol_A1,
    image_DPCol_B0,
    image_DPCol_B1,
    image_DP_A0,
    image_DP_A1,
    image_DP_B0,
    image_DP_B1,
    image_char_A0,
    image_char_B0 = image_char_A0 + 6,
    image_T_B = image_char_B0 + 6,
    image_char_sp_B,
    image_week,
    kDisplayImages
};

using DisplaySetPictures = std::array<QString, kDisplayImages>; // picture names, lower case

struct MonitorState {
    // Display records: the work records the routines fill, the drawn records the window shows.
    DisplayState WorkDisplay1, WorkDisplay2, DrawnDisplay1, DrawnDisplay2;
    std::array<QString, 2> LogTexts;
    // The pictures on the two display sets (set 0 display 1, set 1 display 2).
    std::array<DisplaySetPictures, 2> pictures;

    // Run state.
    bool MonitoringActive = false;
    qint32 DeviceMachineType = 0;
    quint8 DeviceFunctionMode = 0;
    bool MonitorTickFailed = false;
    qint16 TickReadFailure = ResultCode::Ok; // the code of the tick's last failed read; Ok: none failed
    bool Timer1_monitor = false;             // the monitor tick is switched on
    QString txtInformation_A, txtInformation_B;

    // Device configuration read at a start.
    quint8 DevTimeRangeCode = 0, DevOutputMode = 0;
    quint8 DevChannelBKind = 0, DevCounterInputMode = 0, DevCounterOutputMode = 0;
    quint8 DevCounterDecimalPoint = 0, DevTachoDecimalPoint = 0, DevTachoOutputMode = 0;
    quint8 DevDualKind = 0, DevStage1OutputMode = 0, DevStage2OutputMode = 0;
    quint8 DevCounterPairKind = 0, DevCounterPairOutputMode = 0, DevTachoPairOutputMode = 0;
    quint8 DevTimeDirection_R2 = 0, DevOffTimeRange_R2 = 0, DevOnTimeRange_R2 = 0, DevSettingMethod_R2 = 0;
    quint8 DevDecimalPoint_R3 = 0;
    qint16 UnitPictogram1 = 0, UnitPictogram2 = 0;
    bool UnitBlinkPhase = false;

    // Logging settings (memory only; the main window puts the defaults back at start) and the log
    // timer's counts.
    qint32 LogRateSeconds = 1;
    qint32 LogRateMinutes = 0;
    bool LogErrors = false;
    quint8 LogDelimiterIndex = 0;
    QString LogDelimiter;
    qint32 LogSecondCount = 0;
    qint32 LogMinuteCount = 0;
};

MonitorState& monitorState();
void resetMonitorState();

// The monitor's news to whoever shows it.
class MonitorNews : public QObject {
    Q_OBJECT
signals:
    void displaysDrawn(); // the drawn pictures changed
};
MonitorNews& monitorNews();

// The clock of the log lines, for tests: empty, the local date and time.
struct MonitorHooks {
    std::function<QDateTime()> now; // local date and time of a log line
};

MonitorHooks& monitorHooks();
void resetMonitorHooks();

} // namespace kelmora
