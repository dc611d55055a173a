// A download over a real pseudo-terminal against the simulated device program, which answers one
// write with a short line of noise: the noise must not pass for the device's confirmation.
#include "files/Validate_R1.h"
#include "link/General_Function.h"
#include "model/DigitLabelGroup.h"
#include "model/SettingsImage.h"
#include "platform/Platform.h"
#include "support/ChildProcess.h"
#include "support/Scripted.h"
#include "support/TestEnv.h"
#include "transfer/Download_R1.h"
#include "transfer/TransferState.h"

#include <QTemporaryDir>
#include <QtTest>
#include <array>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// Valid R1 values without an editor: every digit group reads 0 0 0 3 2 1.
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

// A request line of the device's log in short form: "R400", "W4E0", "DD".
QString shortForm(const QByteArray& logLine) {
    const QByteArray request = logLine.left(logLine.indexOf(" => "));
    const QByteArray function = request.mid(3, 2);
    if (function == "03")
        return "R" + QString::fromLatin1(request.mid(6, 3));
    if (function == "06")
        return "W" + QString::fromLatin1(request.mid(6, 3));
    return QString::fromLatin1(function);
}

} // namespace

class TestDownloadPty : public QObject {
    Q_OBJECT
private slots:
    void noiseInPlaceOfAWriteEchoStopsTheDownload();
};

void TestDownloadPty::noiseInPlaceOfAWriteEchoStopsTheDownload() {
    QTemporaryDir dir;
    const QString dump = dir.filePath(QStringLiteral("dump"));
    // The third write is answered with "0000" and a line feed.
    ChildProcess device(QStringLiteral(DEVSIM_PROGRAM),
                        {"--type", "1", "--noisy-write", "3", "--dump", dump});
    const QString path = device.firstLine();
    QVERIFY2(!path.isEmpty(), qPrintable(device.errorOutput()));
    resetProgramState();
    qputenv("KELMORA_COM1", path.toLocal8Bit());
    ScriptedMessages messages;
    RecordingStatus status;
    platform::setMessages(&messages);
    platform::setStatus(&status);
    Values values;
    transferHooks().r1Values = &values;
    settingsFiles().DeviceTypeId = 0x010A;

    const quint16 result = DownloadTimerA_R1();
    const int lastError = commState().LastErrorCode;
    const bool portOpen = IsCommPortOpen();
    CloseCommPort();
    platform::resetServices();
    resetProgramState();
    qunsetenv("KELMORA_COM1");

    QCOMPARE(result, quint16(1));
    QCOMPARE(lastError, 12);
    QCOMPARE(messages.texts(), QStringList{"Failed to response !"});
    QCOMPARE(status.text(4), QStringLiteral("Write Error"));
    QVERIFY(!portOpen);

    // What reached the device: the identity reads and three writes, the last answered with the
    // noise; nothing after it (no take-over, no command).
    QVERIFY(device.terminate());
    QFile file(dump);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n').mid(4096);
    QStringList received;
    for (const QByteArray& line : lines) {
        if (!line.isEmpty())
            received << shortForm(line);
    }
    QCOMPARE(received, (QStringList{"R400", "R402", "R404", "W4E0", "W606", "W45A"}));
    QVERIFY2(lines[5].endsWith(" => 0000\\n"), lines[5].constData());
}

QTEST_GUILESS_MAIN(TestDownloadPty)
#include "tst_download_pty.moc"
