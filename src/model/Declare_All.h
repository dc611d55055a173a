#pragma once
// Program-wide shared state that is not owned by one window.
#include <QString>

namespace kelmora {

struct SharedState {
    QString CommandLine; // the program's command-line text, unchanged
    bool MachineTypeChosen = false;
    quint8 KeyProtection = 0; // key protection of every machine type: 0 off, 1 on
};

SharedState& shared();
void resetSharedState();

} // namespace kelmora
