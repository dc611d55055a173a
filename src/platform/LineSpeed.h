#pragma once
// Line speeds outside the POSIX list (14400, 28800), set through the kernel's own termios where the
// system has one. A unit of its own: the kernel's header cannot share one with <termios.h>.

namespace kelmora {

// Sets both speeds of the open line `fd` to `baud`, keeping its other settings; false where the
// system cannot set that speed.
bool setAnyLineSpeed(int fd, int baud);

} // namespace kelmora
