/*
 * Opens an existing file write-only as a raw descriptor and hands it to a QFile, which closes it
 * when it closes.
 */
#include "platform/ExistingFile.h"

#include <QDir>
#include <fcntl.h>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace kelmora::platform {

namespace {

// -1 when it cannot be opened; the descriptor is not handed to child processes.
int openDescriptor(const QString& path) {
#ifdef Q_OS_WIN
    return ::_wopen(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                    _O_WRONLY | _O_BINARY | _O_NOINHERIT);
#else
    // No create or truncate flag: a missing file fails, and the file's length stays as it was.
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
#endif
}

void closeDescriptor(int fd) {
#ifdef Q_OS_WIN
    ::_close(fd);
#else
    ::close(fd);
#endif
}

} // namespace

bool openExistingForWriting(QFile& file, const QString& path) {
    const int fd = openDescriptor(path);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        // Until the QFile takes it, the descriptor belongs to nothing, so a refused open must
        // close it here.
        closeDescriptor(fd);
        return false;
    }
    return true;
}

} // namespace kelmora::platform
