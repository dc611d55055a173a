/*
 * Sets any line speed through the kernel's termios2 calls where Linux has them; on any other
 * system it only reports failure.
 */
#include "platform/LineSpeed.h"

#ifdef __linux__
#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <sys/ioctl.h>
#endif

namespace kelmora {

bool setAnyLineSpeed([[maybe_unused]] int fd, [[maybe_unused]] int baud) {
#if defined(__linux__) && defined(TCGETS2) && defined(BOTHER)
    termios2 t{};
    if (::ioctl(fd, TCGETS2, &t) != 0)
        return false;
    // BOTHER: the speed fields hold the rate itself.
    t.c_cflag &= ~static_cast<tcflag_t>(CBAUD);
    t.c_cflag |= BOTHER;
    t.c_ispeed = static_cast<speed_t>(baud);
    t.c_ospeed = static_cast<speed_t>(baud);
    return ::ioctl(fd, TCSETS2, &t) == 0;
#else
    return false;
#endif
}

} // namespace kelmora
