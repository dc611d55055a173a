/*
 * A function-local static holds the shared state, and the reset assigns fresh defaults over it.
 */
#include "model/Declare_All.h"

namespace kelmora {

SharedState& shared() {
    static SharedState s;
    return s;
}

void resetSharedState() {
    shared() = SharedState{};
}

} // namespace kelmora
