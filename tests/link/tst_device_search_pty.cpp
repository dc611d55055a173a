// The device search over a real pseudo-terminal: the real serial line, the real clock and kelmora-devsim.
#include "link/General_Function.h"
#include "link/PortEvents.h"
#include "link/frmCommSetup.h"
#include "platform/Platform.h"
#include "support/Patience.h"
#include "support/Scripted.h"
#include "support/TestEnv.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <csignal>
#include <sys/prctl.h>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// A kelmora-devsim child that dies with the test.
class Devsim {
public:
    ~Devsim() { kill(); }

    // Starts it; the terminal's path from its first line, empty on failure.
    QByteArray start(const QStringList& args) {
        process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        process_.setReadChannel(QProcess::StandardOutput);
        process_.start(QStringLiteral(KELMORA_DEVSIM_PATH), args);
        if (!process_.waitForStarted(kPatienceMs))
            return {};
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(kPatienceMs))
                return {};
        }
        return process_.readLine().trimmed();
    }

    void kill() {
        if (process_.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(process_.processId()), SIGKILL);
        process_.waitForFinished(kPatienceMs);
    }

private:
    QProcess process_;
};

// The program's own clock and port, with scripted boxes and recorded panels.
struct PtyEnv {
    PtyEnv() {
        resetProgramState();
        resetCommSetupState();
        platform::setClock(&clock);
        platform::setSerial(&line);
        platform::setMessages(&messages);
        platform::setStatus(&status);
    }
    ~PtyEnv() {
        line.close();
        platform::resetServices();
        resetProgramState();
        resetCommSetupState();
        qunsetenv("KELMORA_COM1");
    }
    PtyEnv(const PtyEnv&) = delete;
    PtyEnv& operator=(const PtyEnv&) = delete;

    QtClock clock;
    QtSerialLine line;
    ScriptedMessages messages;
    RecordingStatus status;
};

} // namespace

class TestDeviceSearchPty : public QObject {
    Q_OBJECT
private slots:
    void findsTheSimulatedDevice();
    void lineThatGoesAwayIsReported();
};

void TestDeviceSearchPty::findsTheSimulatedDevice() {
    Devsim devsim;
    const QByteArray path = devsim.start({"--type", "3", "--slave", "5"});
    QVERIFY2(!path.isEmpty(), "kelmora-devsim did not start");
    PtyEnv env;
    qputenv("KELMORA_COM1", path);
    commState().CommTimeOut =
        400; // generous: slaves 1 to 4 time out, slave 5 must answer in time on a loaded machine

    frmCommSetup f;
    f.Form_Load();
    f.OptModeSelect_Click(1);
    // The first listed device is all this test needs: stop there instead of probing all 255.
    QObject::connect(&f, &frmCommSetup::changed, [&f] {
        if (f.SearchRunning && !f.cboAddress_Auto.entries.isEmpty())
            f.cmdStop_Click();
    });

    f.cmdSearch_Click();

    QCOMPARE(f.cboAddress_Auto.entries, QStringList{"05 : Orsanti 3-S / 3-M / 3-L"});
    QCOMPARE(f.txtDeviceID_Auto.text, QStringLiteral("05"));
    QVERIFY(env.messages.shown.isEmpty());
    QCOMPARE(env.status.panel4History.count(QStringLiteral("Read...")), 5);
    QVERIFY(!env.line.isOpen());

    f.cmdOK_Click();
    QVERIFY(f.isUnloaded());
    QCOMPARE(commState().DeviceID, 5);
}

void TestDeviceSearchPty::lineThatGoesAwayIsReported() {
    Devsim devsim;
    const QByteArray path = devsim.start({"--type", "3", "--slave", "1"});
    QVERIFY2(!path.isEmpty(), "kelmora-devsim did not start");
    PtyEnv env;
    qputenv("KELMORA_COM1", path);
    const auto connection = ConnectPortEvents(env.line);
    QCOMPARE(OpenCommPort(), qint16(0));
    QSignalSpy closed(&env.line, &SerialLine::closed);

    devsim.kill();

    // The dead line is reported once and the port closed, rather than read in vain while it stays open.
    QVERIFY(closed.wait(kPatienceMs));
    QCOMPARE(env.status.panel4History, QStringList{"Receive Error!"});
    QVERIFY(!env.line.isOpen());
    QObject::disconnect(connection);
}

QTEST_GUILESS_MAIN(TestDeviceSearchPty)
#include "tst_device_search_pty.moc"
