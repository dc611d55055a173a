/*
 * Function-local statics give one instance each of the state, the news object and the hooks. The
 * resets assign default values in place, so references held elsewhere stay valid.
 */
#include "monitor/MonitorState.h"

namespace kelmora {

MonitorState& monitorState() {
    static MonitorState s;
    return s;
}

void resetMonitorState() {
    monitorState() = MonitorState{};
}

MonitorNews& monitorNews() {
    static MonitorNews news;
    return news;
}

MonitorHooks& monitorHooks() {
    static MonitorHooks h;
    return h;
}

void resetMonitorHooks() {
    monitorHooks() = MonitorHooks{};
}

} // namespace kelmora
