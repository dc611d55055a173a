#pragma once
// The terminal settings the POSIX line asks of its port, apart from the port itself.
#include "platform/SerialLine.h"

#include <termios.h>

namespace kelmora {

// Turns `t` (the port's settings as they were) into those of `line`: raw bytes, its data bits,
// parity (checked on input) and stop bits, no flow control, a read that returns at once with
// whatever is there, and both speeds. False, and the speeds left as they were, for a speed without
// a standard code (14400, 28800): that one is set on the open port (LineSpeed.h).
bool makeLineTermios(termios& t, const LineSettings& line);

} // namespace kelmora
