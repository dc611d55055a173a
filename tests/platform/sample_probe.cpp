// Prints the Sample folder the program would save in, then whether a settings file can be saved there.
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kelmora"));
    const QString folder = kelmora::platform::sampleFolder();
    QFile file(QDir(folder).filePath(QStringLiteral("probe.kmf")));
    const bool saved = QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) && file.write("x") == 1;
    std::printf("%s\n%s\n", qPrintable(folder), saved ? "saved" : "failed");
    return 0;
}
