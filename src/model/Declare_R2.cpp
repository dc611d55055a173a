/*
 * Function-local statics hold the R2 settings and the editor's function mode, each with a reset to
 * its defaults.
 */
#include "model/Declare_R2.h"

namespace kelmora {

R2Settings& r2() {
    static R2Settings s;
    return s;
}

void resetR2Settings() {
    r2() = R2Settings{};
}

R23State& r23() {
    static R23State s;
    return s;
}

void resetR23State() {
    r23() = R23State{};
}

} // namespace kelmora
