#pragma once
// Promises the two serial lines keep in different ways: the POSIX one, and the QSerialPort one (the
// Windows one, built here with KELMORA_QSERIALPORT_LINE).
#include <unistd.h>

namespace kelmora::test {

// Whether this user passes what keeps a second open of a port through a link to it out, so that a
// test of that must run as another user. The POSIX line locks the open file itself, which holds
// against root too. QSerialPort locks a file named after the path's last part, which a link does not
// share: there only the port's exclusive mode keeps the second open out, and root passes that mode
// (on Windows the system itself refuses a second open).
inline bool passesExclusiveOpenThroughLink() {
#ifdef KELMORA_QSERIALPORT_LINE
    return ::geteuid() == 0;
#else
    return false;
#endif
}

} // namespace kelmora::test
