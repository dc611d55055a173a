// The monitor end to end over a pseudo-terminal against the simulated device program, with the real
// port and clock: start, live values that move, stop.
#include "MonitorFixture.h"
#include "link/PortEvents.h"
#include "monitor/frmMonitoring.h"
#include "platform/Platform.h"
#include "support/ChildProcess.h"
#include "support/Patience.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// The program's services for a run over a real port: messages scripted, status panels recorded,
// COM1 mapped to `port`.
struct PtyMonitorEnv {
    explicit PtyMonitorEnv(const QString& port) {
        resetProgramState();
        resetMonitorState();
        resetMonitorHooks();
        qputenv("KELMORA_COM1", port.toLocal8Bit());
        platform::setMessages(&messages);
        platform::setStatus(&status);
    }
    ~PtyMonitorEnv() {
        platform::resetServices();
        resetProgramState();
        qunsetenv("KELMORA_COM1");
    }
    PtyMonitorEnv(const PtyMonitorEnv&) = delete;
    PtyMonitorEnv& operator=(const PtyMonitorEnv&) = delete;

    ScriptedMessages messages;
    RecordingStatus status;
};

} // namespace

class TestMonitorPty : public QObject {
    Q_OBJECT
private slots:
    void liveValues_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("type");
        QTest::newRow("R1 timer + counter") << QStringList{"--type", "1", "--mode", "0"} << 1;
        QTest::newRow("R1 2-stage timer") << QStringList{"--type", "1", "--mode", "5"} << 1;
        QTest::newRow("R1 tachometer pair") << QStringList{"--type", "1", "--mode", "6"} << 1;
        QTest::newRow("R2 twin timer") << QStringList{"--type", "2", "--set", "0x432=1"} << 2;
        QTest::newRow("R3 batch counter") << QStringList{"--type", "3", "--set", "0x432=6"} << 3;
        QTest::newRow("R4 tachometer") << QStringList{"--type", "4", "--mode", "8"} << 4;
    }
    void liveValues() {
        QFETCH(QStringList, args);
        QFETCH(int, type);
        ChildProcess device(QStringLiteral(DEVSIM_PROGRAM), args);
        const QString path = device.firstLine();
        QVERIFY(!path.isEmpty());
        {
            PtyMonitorEnv env(path);
            ScriptedMessages& messages = env.messages;
            frmMonitoring w;
            int editorShown = 0;
            TestMonitorHost host(w);
            host.onShowEditor = [&editorShown] { ++editorShown; };
            w.Show();
            w.ImageStart_Click();
            QCOMPARE(messages.texts(), QStringList());
            QVERIFY(monitorState().MonitoringActive);
            QCOMPARE(monitorState().DeviceMachineType, type);
            // A few ticks, each with a new value in the upper row of display 1.
            QSet<QString> seen;
            QTRY_VERIFY_WITH_TIMEOUT((seen.insert(monitorState().LogTexts[0]), seen.size() >= 4),
                                     kPatienceMs);
            QVERIFY(!monitorState().MonitorTickFailed);
            QCOMPARE(monitorState().DrawnDisplay1.CharA, monitorState().WorkDisplay1.CharA);
            w.ImageStop_Click();
            QVERIFY(!monitorState().MonitoringActive);
            QVERIFY(!IsCommPortOpen());
            QVERIFY(!w.monitorTimerOn());
            QTest::qWait(50); // no tick runs after Stop
            QVERIFY(!IsCommPortOpen());
            w.ImageReturn_Click();
            QCOMPARE(editorShown, 1);
            QCOMPARE(messages.texts(), QStringList());
        }
        QVERIFY(device.terminate());
    }

    // The device goes away during a run: the line hangs up and the port closes. The ticks that
    // follow fail at once on the closed port; panel 4 keeps the notice of the lost line through them,
    // and the values stay. A device back on the same path, then Stop and Start, bring values back.
    void lostLine() {
        const QStringList args{"--type", "2", "--set", "0x432=1"};
        auto device = std::make_unique<ChildProcess>(QStringLiteral(DEVSIM_PROGRAM), args);
        const QString first = device->firstLine();
        QVERIFY(!first.isEmpty());
        QTemporaryDir dir;
        const QString port = dir.filePath(QStringLiteral("port")); // the user's port: a link to the device
        QVERIFY(QFile::link(first, port));
        PtyMonitorEnv env(port);
        const auto events = ConnectPortEvents(); // as the program's main window does
        {
            frmMonitoring w;
            TestMonitorHost host(w);
            w.Show();
            w.ImageStart_Click();
            QVERIFY(monitorState().MonitoringActive);
            QTRY_VERIFY_WITH_TIMEOUT(!monitorState().LogTexts[0].isEmpty(), kPatienceMs);

            QVERIFY(device->terminate());
            const QString lost = QStringLiteral("Receive Error!");
            QTRY_VERIFY_WITH_TIMEOUT(env.status.panel4History.contains(lost) && !IsCommPortOpen(),
                                     kPatienceMs);
            const qsizetype from = env.status.panel4History.indexOf(lost);
            // Each failed tick writes panel 4 once: wait for a few of them.
            QTRY_VERIFY_WITH_TIMEOUT(env.status.panel4History.size() >= from + 6, kPatienceMs);
            const QStringList since = env.status.panel4History.mid(from);
            QCOMPARE(since, QStringList(since.size(), lost));
            QVERIFY(monitorState().MonitoringActive);
            QVERIFY(monitorState().MonitorTickFailed);
            QCOMPARE(monitorState().DrawnDisplay1.CharA, monitorState().WorkDisplay1.CharA);
            QCOMPARE(env.messages.texts(), QStringList());

            device = std::make_unique<ChildProcess>(QStringLiteral(DEVSIM_PROGRAM), args);
            const QString second = device->firstLine();
            QVERIFY(!second.isEmpty());
            QVERIFY(QFile::remove(port));
            QVERIFY(QFile::link(second, port));
            w.ImageStop_Click();
            QCOMPARE(env.status.text(4), QString());
            w.ImageStart_Click();
            QCOMPARE(env.messages.texts(), QStringList());
            QVERIFY(monitorState().MonitoringActive);
            QVERIFY(IsCommPortOpen());
            const QString before = monitorState().LogTexts[0];
            QTRY_VERIFY_WITH_TIMEOUT(monitorState().LogTexts[0] != before, kPatienceMs);
            QVERIFY(!monitorState().MonitorTickFailed);
            QCOMPARE(env.status.text(4), QStringLiteral("Read..."));
            w.ImageStop_Click();
        }
        QObject::disconnect(events);
        QVERIFY(device->terminate());
    }
};

QTEST_GUILESS_MAIN(TestMonitorPty)
#include "tst_monitor_pty.moc"
