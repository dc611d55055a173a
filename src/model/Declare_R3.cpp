/*
 * A function-local static holds the R3 settings, and the reset restores their defaults.
 */
#include "model/Declare_R3.h"

namespace kelmora {

R3Settings& r3() {
    static R3Settings s;
    return s;
}

void resetR3Settings() {
    r3() = R3Settings{};
}

} // namespace kelmora
