// kelmora-devsim: a simulated device on a pseudo-terminal. The terminal's path
// is the first line of output; SIGTERM or SIGINT ends it, writing the dump
// first when asked to.
#include <QSaveFile>
#include <QStringList>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "devsim/Options.h"
#include "devsim/PtyServer.h"

namespace {

int stopPipe[2] = {-1, -1};

// Only write() here: the serving loop polls the other end.
extern "C" void onStopSignal(int) {
    const int saved = errno;
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(stopPipe[1], &c, 1);
    errno = saved;
}

bool installStopHandlers() {
    if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

bool writeDump(const QString& path, const QByteArray& dump) {
    QSaveFile file(path); // whole or not at all: a reader never sees half a dump
    return file.open(QIODevice::WriteOnly) && file.write(dump) == dump.size() && file.commit();
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    QString help;
    const std::optional<devsim::Options> options = devsim::parseOptions(arguments, &error, &help);
    if (!options) {
        if (error.isEmpty())
            return std::fputs(qPrintable(help), stdout) < 0 ? 1 : 0;
        // Messages to stderr are the last word: a failure to write one has nowhere to be told.
        (void)std::fprintf(stderr, "kelmora-devsim: %s\n", qPrintable(error));
        return 2;
    }

    if (!installStopHandlers()) {
        std::perror("kelmora-devsim: signals");
        return 1;
    }
    devsim::Device device(options->machineType, options->mode, options->slave, options->checkValue);
    options->apply(device);
    // The monitor needs values that move: counters count, the tachometer swings, outputs switch.
    const auto started = std::chrono::steady_clock::now();
    device.setLiveClock([started] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                     started)
            .count();
    });
    device.setKeepLog(!options->dumpFile.isEmpty() || options->verbose);
    devsim::PtyServer server(device, options->baud, options->verbose);
    if (!server.open(&error)) {
        (void)std::fprintf(stderr, "kelmora-devsim: %s\n", qPrintable(error));
        return 1;
    }
    // The caller waits for this line to find the terminal: without it the device is of no use.
    if (std::printf("%s\n", server.slavePath().constData()) < 0 || std::fflush(stdout) != 0) {
        std::perror("kelmora-devsim: stdout");
        return 1;
    }

    const int result = server.run(stopPipe[0]);
    if (!options->dumpFile.isEmpty() && !writeDump(options->dumpFile, device.dump())) {
        (void)std::fprintf(stderr, "kelmora-devsim: cannot write %s\n", qPrintable(options->dumpFile));
        return 1;
    }
    return result;
}
