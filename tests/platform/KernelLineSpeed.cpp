/*
 * Reads a descriptor's line speed through the kernel's TCGETS2 call. Where the system lacks Linux,
 * TCGETS2 or BOTHER, it just returns false and leaves out untouched.
 */
#include "KernelLineSpeed.h"

#ifdef __linux__
#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <sys/ioctl.h>
#endif

namespace kelmora::test {

bool readKernelLineSpeed([[maybe_unused]] int fd, [[maybe_unused]] KernelLineSpeed& out) {
#if defined(__linux__) && defined(TCGETS2) && defined(BOTHER)
    termios2 t{};
    if (::ioctl(fd, TCGETS2, &t) != 0)
        return false;
    out = {(t.c_cflag & CBAUD) == BOTHER, t.c_ispeed, t.c_ospeed};
    return true;
#else
    return false;
#endif
}

} // namespace kelmora::test
