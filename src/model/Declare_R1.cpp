/*
 * A function-local static holds the R1 settings, and R1FunctionMode maps the selector bytes to a
 * mode.
 */
#include "model/Declare_R1.h"

namespace kelmora {

R1Settings& r1() {
    static R1Settings s;
    return s;
}

void resetR1Settings() {
    r1() = R1Settings{};
}

int R1FunctionMode(const R1Settings& s) {
    if (s.FuncGroup_R1 == 0)
        return s.ChannelBKind_R1 == 0 ? 0 : 1;
    // In group 1, a dual kind other than 0 or 2 falls through to the counter pair's kind, and any
    // counter kind above 1 gives mode 4.
    switch (s.DualKind_R1) {
    case 0:
        return 5;
    case 2:
        return 6;
    default:
        break;
    }
    switch (s.DualCounterKind_R1) {
    case 0:
        return 2;
    case 1:
        return 3;
    default:
        return 4;
    }
}

} // namespace kelmora
