#pragma once
// Promises only the POSIX serial line keeps: a test of one skips it on the QSerialPort line (the
// Windows one, built here with KELMORA_QSERIALPORT_LINE), saying why.
#include <unistd.h>

namespace kelmora::test {

// Why the built line lets root open a port a second time through a link to it; nullptr when it
// refuses that open.
inline const char* secondOpenThroughLinkAllowed() {
#ifdef KELMORA_QSERIALPORT_LINE
    return ::geteuid() == 0 ? "Only the POSIX line keeps root out through a link: QSerialPort locks the port "
                              "by its name and root passes the exclusive mode (on Windows the system "
                              "itself refuses a second open)"
                            : nullptr;
#else
    return nullptr;
#endif
}

} // namespace kelmora::test
