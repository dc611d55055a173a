#pragma once
// A line's speed as the kernel's own termios (termios2) holds it, for the speeds outside the POSIX
// list that the C library's termios cannot show. Its own unit: the kernel's header cannot share one
// with <termios.h>.

namespace kelmora::test {

struct KernelLineSpeed {
    bool other = false; // the speed field says "any speed" (BOTHER): the rates below are the speeds
    unsigned input = 0;
    unsigned output = 0;
};

// False when the call fails (not a terminal, or no termios2 on this system).
bool readKernelLineSpeed(int fd, KernelLineSpeed& out);

} // namespace kelmora::test
