#pragma once
// Program-wide shared state that is not owned by one window.
#include <QString>

namespace kelmora {

struct SharedState {
    QString CommandLine; // the program's command-line text, unchanged
    bool MachineTypeChosen = false;
    bool MonitoringActive = false;
    quint8 KeyProtection = 0; // key protection of every machine type: 0 off, 1 on
    // Logging defaults
    int LogRateSeconds = 1;
    int LogRateMinutes = 0;
    bool LogErrors = false;
    int LogDelimiterIndex = 0; // 0 fixed width, 1 comma, 2 tab
};

SharedState& shared();
void resetSharedState();

} // namespace kelmora
