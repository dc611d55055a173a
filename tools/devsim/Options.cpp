/*
 * Turns the simulator's command line into Options and hands its faults and preloaded bytes to a
 * Device. parseOptions stops on a parser error, a help request, a stray positional argument or a
 * missing --type, then reads each numeric option through parseNumber with its own range and
 * fallback. The --set pairs are checked last. apply is meant for a device already built from the
 * parsed type, mode, slave and check value.
 */
#include "devsim/Options.h"

#include <QCommandLineParser>

namespace devsim {

// The whole Faults struct is replaced, and preloads come after the constructor's bytes, so a --set
// at 0x400 overrides the check value.
void Options::apply(Device& device) const {
    device.faults() = faults;
    for (const auto& [address, value] : preload)
        device.setByte(address, value);
}

// Text is trimmed first; "0x1F" gives 31 and "017" gives 17. A bare "0x", non-digits or a value
// outside min..max give nothing.
std::optional<long long> parseNumber(const QString& text, long long min, long long max) {
    bool ok = false;
    const QString t = text.trimmed();
    const long long value =
        t.startsWith("0x", Qt::CaseInsensitive) ? t.mid(2).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<Options> parseOptions(const QStringList& arguments, QString* error, QString* help) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Simulated device: a Modbus ASCII slave on a pseudo-terminal. Prints the terminal's path first.");
    const QCommandLineOption helpOption = parser.addHelpOption();
    parser.addOptions({
        {"type", "Machine type 1 to 4 (required).", "N"},
        {"mode", "Machine type 4: mode byte at 0x432. Machine type 1: function mode 0 to 6.", "N"},
        {"slave", "Slave address 1 to 255 (default 1).", "ID"},
        {"baud", "Pace replies at this line speed (10 bits a character).", "B"},
        {"check-value", "Family check value in 0x400 and 0x402.", "V"},
        {"dump", "Write memory and exchange log to FILE on SIGTERM/SIGINT (the log is kept only then).",
         "FILE"},
        {"verbose", "Log every exchange on stderr."},
        {"no-reply", "Never answer."},
        {"late", "Answer MS milliseconds late.", "MS"},
        {"bad-lrc", "Answer with a wrong LRC."},
        {"garbage", "Send TEXT before the ':' of every reply.", "TEXT"},
        {"exception", "Answer every request with this exception code.", "CODE"},
        {"short-reply", "Read replies lack their last register (byte count kept)."},
        {"cut-after", "Send only the first N characters of every reply.", "N"},
        {"stop-after", "Answer N exchanges, then nothing.", "N"},
        {"noisy-write", "Answer the Nth write with a short line of noise (\"0000\" and a line feed).", "N"},
        {"set", "Preload a memory byte (repeatable; hex 0x.. or decimal).", "ADDR=BYTE"},
    });

    // Cleared up front so a --help return leaves it empty, which is how callers tell help from
    // failure.
    error->clear();
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    if (parser.isSet(helpOption)) {
        *help = parser.helpText();
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *error = "unexpected argument: " + parser.positionalArguments().constFirst();
        return std::nullopt;
    }
    if (!parser.isSet("type")) {
        *error = "--type is required";
        return std::nullopt;
    }

    // An absent option gives its fallback; the first one out of range is the error.
    QString bad;
    // Only the first bad option's message is kept, as in "--slave wants a number from 1 to 255"
    // for --slave 0. Later options still read, taking their fallback, but the result is dropped at
    // the check below.
    const auto number = [&](const QString& name, long long min, long long max, long long absent) {
        if (!parser.isSet(name))
            return absent;
        const auto value = parseNumber(parser.value(name), min, max);
        if (!value && bad.isEmpty())
            bad = QStringLiteral("--%1 wants a number from %2 to %3").arg(name).arg(min).arg(max);
        return value.value_or(absent);
    };

    Options o;
    // The fallback 1 is never used here, because a missing --type was already rejected above.
    o.machineType = int(number("type", 1, 4, 1));
    o.mode = int(number("mode", 0, 255, 0));
    o.slave = int(number("slave", 1, 255, 1));
    o.baud = int(number("baud", 1, 4000000, 0));
    o.checkValue = quint8(number("check-value", 0, 255, kelmora::kFamilyCheckValue));
    o.dumpFile = parser.value("dump");
    o.verbose = parser.isSet("verbose");

    Faults& f = o.faults;
    f.noReply = parser.isSet("no-reply");
    f.lateMs = int(number("late", 0, 3600000, 0));
    f.badLrc = parser.isSet("bad-lrc");
    f.garbage = parser.value("garbage").toLocal8Bit();
    f.exceptionCode = int(number("exception", 1, 255, 0));
    f.shortReply = parser.isSet("short-reply");
    // Zero is accepted and truncates every reply to nothing; -1 leaves cutting off.
    f.cutAfter = int(number("cut-after", 0, 1 << 20, -1));
    f.stopAfter = int(number("stop-after", 0, 1 << 30, -1));
    f.noisyWrite = int(number("noisy-write", 1, 1 << 30, 0));
    if (!bad.isEmpty()) {
        *error = bad;
        return std::nullopt;
    }

    for (const QString& item : parser.values("set")) {
        const qsizetype eq = item.indexOf('=');
        // eq > 0 rejects both "5" and "=5". "0x432=8" preloads byte 8 at address 1074.
        const auto address = eq > 0 ? parseNumber(item.left(eq), 0, 0xFFFF) : std::nullopt;
        const auto value = eq > 0 ? parseNumber(item.mid(eq + 1), 0, 0xFF) : std::nullopt;
        if (!address || !value) {
            *error = "--set wants ADDR=BYTE with ADDR 0 to 0xFFFF and BYTE 0 to 0xFF: " + item;
            return std::nullopt;
        }
        o.preload.append({int(*address), quint8(*value)});
    }
    return o;
}

} // namespace devsim
