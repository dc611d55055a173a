// The monitor end to end over a pseudo-terminal against the simulated device program, with the real
// port and clock: start, live values that move, stop.
#include "MonitorFixture.h"
#include "monitor/frmMonitoring.h"
#include "platform/Platform.h"
#include "support/ChildProcess.h"

#include <QSet>
#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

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
        resetProgramState();
        resetMonitorState();
        resetMonitorHooks();
        qputenv("KELMORA_COM1", path.toLocal8Bit());
        ScriptedMessages messages;
        RecordingStatus status;
        platform::setMessages(&messages);
        platform::setStatus(&status);
        {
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
            QTRY_VERIFY_WITH_TIMEOUT((seen.insert(monitorState().LogTexts[0]), seen.size() >= 4), 15000);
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
        platform::resetServices();
        resetProgramState();
        qunsetenv("KELMORA_COM1");
        QVERIFY(device.terminate());
    }
};

QTEST_GUILESS_MAIN(TestMonitorPty)
#include "tst_monitor_pty.moc"
