#pragma once
// An existing file opened for writing over its bytes where they lie. The toolkit's own write-only
// open empties a file, and its other opens need read access or write at the end: this one neither
// makes, empties nor reads the file.
#include <QFile>
#include <QString>

namespace kelmora::platform {

// Opens `file` (not yet open) on the existing file at `path`, write-only, at position 0; the file's
// length stays as it is. False when there is no such file or it may not be written.
bool openExistingForWriting(QFile& file, const QString& path);

} // namespace kelmora::platform
