#pragma once
// The command line of kelmora-devsim, parsed apart from the program so tests can check it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "devsim/Device.h"

namespace devsim {

struct Options {
    int machineType = 1;
    int mode = 0;
    int slave = 1;
    int baud = 0; // 0: replies leave at once, unpaced
    quint8 checkValue = kelmora::kFamilyCheckValue;
    QString dumpFile;
    bool verbose = false;
    Faults faults;
    QList<std::pair<int, quint8>> preload; // address, byte

    // Sets the faults and preloads the memory of a device built from machineType, mode, slave, checkValue.
    void apply(Device& device) const;
};

// Parses argv-style arguments (program name first). On failure returns nothing and sets *error;
// for --help returns nothing with *error empty and *help set.
std::optional<Options> parseOptions(const QStringList& arguments, QString* error, QString* help);

// "0x1F" or "31"; a leading zero does not mean octal.
std::optional<long long> parseNumber(const QString& text, long long min, long long max);

} // namespace devsim
