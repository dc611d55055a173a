// Program overhead per exchange over a pseudo-terminal, and the CPU time spent while waiting.
#include "Bench.h"
#include "link/General_Function.h"
#include "platform/Platform.h"

#include <QElapsedTimer>
#include <QTextStream>

namespace kelmora::bench {

namespace {

struct Run {
    double wallMs;
    double cpuMs;
};

template <typename F> Run measure(F&& f)
{
    QElapsedTimer wall;
    const double cpu0 = cpuMs();
    wall.start();
    f();
    return {static_cast<double>(wall.nsecsElapsed()) / 1e6, cpuMs() - cpu0};
}

bool openOn(const QString& path)
{
    qputenv("KELMORA_COM1", path.toLocal8Bit());
    return OpenCommPort() == 0;
}

} // namespace

int benchLink()
{
    constexpr int kExchanges = 2000;
    QProcess device;
    const QString path = startDevice(device, {"--type", "1"});
    if (path.isEmpty() || !openOn(path))
        return 1;
    qint32 slave = 1;
    QString reply;
    int failures = 0;
    const Run reads = measure([&] {
        for (int i = 0; i < kExchanges; ++i)
            failures += ReadHoldingRegisters(slave, 0x404, 1, reply, 0) != 0;
    });
    const Run writes = measure([&] {
        for (int i = 0; i < kExchanges; ++i)
            failures += WriteSingleRegister(slave, 0x4E0, i & 0xFFFF, 0) != 0;
    });
    CloseCommPort();
    stopDevice(device);
    // Wire time of one exchange at 9600 baud: 17 characters out, 15 (read) or 17 (write) back.
    const double wireRead = (17 + 15) * 10.0 / 9600 * 1000, wireWrite = (17 + 17) * 10.0 / 9600 * 1000;
    report("read round trips (pty, unpaced)", kExchanges / (reads.wallMs / 1000), "per s",
           QStringLiteral("%1 us each; wire time at 9600 baud %2 ms").arg(reads.wallMs * 1000 / kExchanges, 0, 'f', 1)
               .arg(wireRead, 0, 'f', 2));
    report("write round trips (pty, unpaced)", kExchanges / (writes.wallMs / 1000), "per s",
           QStringLiteral("%1 us each; wire time at 9600 baud %2 ms").arg(writes.wallMs * 1000 / kExchanges, 0, 'f', 1)
               .arg(wireWrite, 0, 'f', 2));
    report("program CPU per exchange", (reads.cpuMs + writes.cpuMs) * 1000 / (2 * kExchanges), "us");

    QProcess silent;
    const QString silentPath = startDevice(silent, {"--type", "1", "--no-reply"});
    if (silentPath.isEmpty() || !openOn(silentPath))
        return 1;
    commState().SuppressMessages = true;
    commState().CommTimeOut = 1000;
    const Run timeout = measure([&] { failures += ReadHoldingRegisters(slave, 0x404, 1, reply, 0) != 3; });
    CloseCommPort();
    stopDevice(silent);
    report("CPU during a 1000 ms reply time-out", timeout.cpuMs, "ms",
           QStringLiteral("wall %1 ms").arg(timeout.wallMs, 0, 'f', 1));

    const Run delay = measure([] { Delay(500); });
    report("CPU during Delay(500)", delay.cpuMs, "ms", QStringLiteral("wall %1 ms").arg(delay.wallMs, 0, 'f', 1));
    if (failures != 0) {
        QTextStream(stderr) << failures << " exchanges failed" << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace kelmora::bench
