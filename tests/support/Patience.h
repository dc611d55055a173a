#pragma once

namespace kelmora::test {

// How long a test waits for something that must happen: a window-system event, a child program's
// output or end, a byte on a terminal, a tick of the program's own timers. Only a hang waits this
// long; a sanitized build on a busy machine may need many seconds where an idle one needs
// milliseconds. A wait meant to show that something does NOT happen keeps its own short span.
// The tests' CTest time-out (tests/CMakeLists.txt) leaves room for a whole run plus one such wait.
constexpr int kPatienceMs = 60000;

} // namespace kelmora::test
