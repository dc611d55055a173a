// Upload, compare and download of an R1 device, and the downloads of R2 and R3 devices, against the
// simulated device pacing both directions at 9600 baud: each job's time beside the limit its
// exchanges set (their characters each way on the wire at 9600 baud, 10 bits each) plus the fixed
// waits of the download. The jobs run with the program's job dialog over a window, as a user's do,
// and the first run of each is reported beside the rest: the first job of a process pays for what
// the toolkit does once.
#include "Bench.h"
#include "editor_r23/frmModeSetting_R3.h"
#include "files/SaveFile_All.h"
#include "files/Validate_R1.h"
#include "link/General_Function.h"
#include "model/Declare_R1.h"
#include "model/DigitLabelGroup.h"
#include "model/Family.h"
#include "platform/Platform.h"
#include "shell/frmMDI.h"
#include "transfer/R23TransferCommands.h"
#include "transfer/TransferState.h"
#include "transfer/frmWriteProcess1.h"
#include "transfer/frmWriteProcess1View.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <vector>

namespace kelmora::bench {

namespace {

// The port of the program, counting the characters that cross it.
class CountingLine final : public SerialLine {
public:
    explicit CountingLine(SerialLine& inner) : inner_(inner) {
        connect(&inner_, &SerialLine::readyRead, this, &SerialLine::readyRead);
        connect(&inner_, &SerialLine::closed, this, &SerialLine::closed);
    }
    OpenResult open(const QString& path, const QString& settings) override {
        return inner_.open(path, settings);
    }
    void close() override { inner_.close(); }
    bool isOpen() const override { return inner_.isOpen(); }
    void clearBuffers() override { inner_.clearBuffers(); }
    bool write(const QByteArray& data) override {
        // The take-over command leaves inside the download's fixed wait: counted apart.
        (data.mid(3, 2) == "DD" ? commandSent : sent) += data.size();
        return inner_.write(data);
    }
    bool flush() override { return inner_.flush(); }
    qint64 bytesAvailable() override { return inner_.bytesAvailable(); }
    int readByte() override {
        const int b = inner_.readByte();
        received += b >= 0;
        return b;
    }
    QByteArray readLine() override {
        const QByteArray line = inner_.readLine();
        received += line.size();
        return line;
    }
    void holdReading(bool hold) override { inner_.holdReading(hold); }
    int characterMicros() const override { return inner_.characterMicros(); }
    qint64 sent = 0;        // requests
    qint64 received = 0;    // replies
    qint64 commandSent = 0; // the 0xDD command

private:
    SerialLine& inner_;
};

class QuietMessages final : public MessageBoxes {
public:
    MsgAnswer show(const QString&, const QString& text, MsgIcon, MsgButtons) override {
        shown << text;
        return MsgAnswer::Ok;
    }
    QStringList shown;
};

// Valid R1 values without an editor window.
class Values final : public R1ValueSource {
public:
    Values() {
        for (DigitLabelGroup& g : groups_)
            for (int cell = 0; cell < 6; ++cell)
                g.setCaption(cell, QString(QLatin1Char("000321"[cell])));
    }
    const DigitLabelGroup& value(R1Value which) const override {
        return groups_[static_cast<std::size_t>(which)];
    }

private:
    std::array<DigitLabelGroup, kR1ValueCount> groups_;
};

struct JobRun {
    double wallMs;
    double cpuMs;
    qint64 sent;
    qint64 received;
    qint64 commandSent;
    QString outcome;
};

JobRun runJob(frmMDI& mdi, CountingLine& line, QuietMessages& boxes, qint16 operation) {
    mdi.ProcessOperation = operation;
    line.sent = line.received = line.commandSent = 0;
    boxes.shown.clear();
    QElapsedTimer wall;
    const double cpu0 = cpuMs();
    wall.start();
    ShowJobDialog();
    return {static_cast<double>(wall.nsecsElapsed()) / 1e6,
            cpuMs() - cpu0,
            line.sent,
            line.received,
            line.commandSent,
            boxes.shown.isEmpty() ? QStringLiteral("(no box)") : boxes.shown.last()};
}

constexpr int kJobRounds = 4; // the first and three more

std::vector<JobRun> runJobs(frmMDI& mdi, CountingLine& line, QuietMessages& boxes, qint16 operation) {
    std::vector<JobRun> runs;
    for (int round = 0; round < kJobRounds; ++round)
        runs.push_back(runJob(mdi, line, boxes, operation));
    return runs;
}

// The job dialog over a window on show, as the program has its main window (whose first showing
// pays the window system's first costs) when a job starts; the events the dialog's installation
// posts are served, as the program serves them while its splash is up.
struct JobDialogOwner {
    JobDialogOwner() {
        window.resize(640, 480);
        window.show();
        InstallJobDialogView(&window);
        QElapsedTimer waited;
        waited.start();
        while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        platform::serveWaitingEvents();
    }
    QWidget window;
};

struct JobRow {
    const char* name;
    qint16 operation;
    double fixedWaitMs;
    const char* expected;
};

constexpr double kBaud = 9600;

// Reports the runs of one job against the wire time of their characters (the 0xDD command's left
// out: they leave inside the fixed wait); 1 when a run did not end as expected.
int reportJob(const JobRow& row, const std::vector<JobRun>& runs) {
    const double charMs = 10.0 / kBaud * 1000;
    const JobRun& first = runs.front();
    const double wireMs = (first.sent + first.received) * charMs;
    QList<double> wall, cpu, ratio, over;
    for (const JobRun& run : runs) {
        wall << run.wallMs;
        cpu << run.cpuMs;
        ratio << (run.wallMs - row.fixedWaitMs) / ((run.sent + run.received) * charMs);
        over << run.wallMs - row.fixedWaitMs - (run.sent + run.received) * charMs;
    }
    const QString name = QLatin1String(row.name);
    report(name, wall, "ms",
           QStringLiteral("wire %1 ms (%2 chars out, %3 back at 9600 baud%4) + fixed waits %5 ms; CPU %6 ms")
               .arg(wireMs, 0, 'f', 0)
               .arg(first.sent)
               .arg(first.received)
               .arg(first.commandSent ? QStringLiteral("; the %1 of the 0xDD command leave inside the wait")
                                            .arg(first.commandSent)
                                      : QString())
               .arg(row.fixedWaitMs, 0, 'f', 0)
               .arg(spread(cpu)));
    target(QStringLiteral("%1: time less fixed waits against wire time").arg(name), ratio, "x", 1.02);
    const QList<double> rest = over.mid(1);
    report(QStringLiteral("%1: first run above the wire time").arg(name), over.first(), "ms",
           QStringLiteral("the rest %1 ms: first %2 ms more")
               .arg(spread(rest))
               .arg(over.first() - median(rest), 0, 'f', 1));
    int failures = 0;
    for (const JobRun& run : runs) {
        if (run.outcome != QLatin1String(row.expected)) {
            QTextStream(stderr) << row.name << ": " << run.outcome << Qt::endl;
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

// The download of an R2 or R3 device with the editor's default settings of `mode`.
int benchDownloadR23(int machineType, int mode, qint16 part, const char* name) {
    QProcess device;
    const QString path = startDevice(device, {"--type", QString::number(machineType), "--baud", "9600"});
    if (path.isEmpty())
        return 1;
    qputenv("KELMORA_COM1", path.toLocal8Bit());
    CountingLine line(platform::serial());
    QuietMessages boxes;
    platform::setSerial(&line);
    platform::setMessages(&boxes);
    frmMDI mdi;
    JobDialogOwner dialog;
    settingsFiles().DeviceTypeId = deviceTypeWord(machineType);
    frmModeSetting_R3& editor = frmModeSetting_R3::window();
    editor.Show();
    editor.offerFunctionModesOf(machineType);
    int failures = editor.selectFunctionMode(mode) ? 0 : 1;
    InstallR23TransferJobs();
    transfer().DownloadPart = part;
    failures +=
        reportJob({name, 1, 12000, "The settings are written completely!"}, runJobs(mdi, line, boxes, 1));
    editor.unload();
    CloseCommPort();
    stopDevice(device);
    platform::setSerial(nullptr);
    platform::setMessages(nullptr);
    resetTransferHooks();
    qunsetenv("KELMORA_COM1");
    return failures;
}

} // namespace

int benchJobs() {
    QProcess device;
    const QString path = startDevice(device, {"--type", "1", "--baud", "9600"});
    if (path.isEmpty())
        return 1;
    qputenv("KELMORA_COM1", path.toLocal8Bit());

    CountingLine line(platform::serial());
    QuietMessages boxes;
    platform::setSerial(&line);
    platform::setMessages(&boxes);
    Values values;
    transferHooks().r1Values = &values;
    settingsFiles().DeviceTypeId = 0x010A;
    R1Settings& s = r1();
    s.TimeRange_A_R1 = 0;
    s.InputMode_B_R1 = 4;
    s.DecimalPoint_B_R1 = 2;
    s.OutputMode_B_R1 = 3;
    frmMDI mdi;
    JobDialogOwner dialog;
    transfer().DownloadPart = 0;

    const JobRow rows[] = {
        {"download, timer A + counter B", 1, 12000, "The settings are written completely!"},
        {"compare, timer A + counter B", 2, 0, "Compare completed ! The programs are the same."},
        {"upload, timer A + counter B", 0, 0, "The settings are read completely!"},
    };
    int failures = 0;
    for (const JobRow& row : rows)
        failures += reportJob(row, runJobs(mdi, line, boxes, row.operation));
    CloseCommPort();
    stopDevice(device);
    platform::setSerial(nullptr);
    platform::setMessages(nullptr);
    resetTransferHooks();
    qunsetenv("KELMORA_COM1");
    failures += benchDownloadR23(2, 0, 3, "download R2, Timer");
    failures += benchDownloadR23(3, 3, 4, "download R3, 1-stage Counter");
    return failures == 0 ? 0 : 1;
}

} // namespace kelmora::bench
