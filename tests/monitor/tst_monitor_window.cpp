// The monitor window's run and logging on the scripted platform.
#include "MonitorFixture.h"
#include "editor_r1/frmModeSetting_R1.h"
#include "link/PortEvents.h"
#include "model/MainWindowState.h"
#include "monitor/Logging.h"
#include "monitor/frmMonitoring.h"
#include "support/LocaleEnvironment.h"
#include "support/Patience.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// The window as an editor's Monitor command leaves it, with the hooks noted.
struct Window {
    // The hooks record each toolbar request in order and count editor shows. They answer the
    // log-file chooser from logPath, logCancelled and logChoice, and run a fresh logging dialog
    // through onDialog. Show comes last, so every hook is already in place when loading calls it.
    explicit Window(MonitorEnv& m) : m(m) {
        host.onToolbar = [this](bool v) { toolbar << v; };
        host.onShowEditor = [this] { ++editorShown; };
        host.onChooseLogFile = [this](QString& path, bool& cancelled) {
            path = logPath;
            cancelled = logCancelled;
            return logChoice;
        };
        // The dialog is made and loaded for each request, so Form_Load reads the current rate;
        // without onDialog it is destroyed without OK.
        host.onLoggingDialog = [this] {
            frmLogging dialog(w);
            dialog.Form_Load();
            if (onDialog)
                onDialog(dialog);
        };
        w.Show();
    }
    // Unloading here ends every case with the window closed, also when a failed QVERIFY returns
    // early; host is still alive here because members are destroyed only after this body.
    ~Window() { w.Unload(); }
    // The resting state after load, Stop or a failed start: Start and Return usable, Stop not, no
    // run and no monitor timer.
    bool idle() const {
        return w.ImageStart.enabled && !w.ImageStop.enabled && w.ImageReturn.enabled &&
               !monitorState().MonitoringActive && !w.monitorTimerOn();
    }
    // The message box texts shown so far in the case, in order and cumulative across starts.
    QStringList boxes() const { return m.env.messages.texts(); }

    // The environment is borrowed and must outlive the window.
    MonitorEnv& m;
    frmMonitoring w;
    // Declared after w, so the window is constructed before the host binds to it.
    TestMonitorHost host{w};
    QList<bool> toolbar;
    int editorShown = 0;
    QString logPath;
    bool logCancelled = false;
    // What the chooser hook returns; 0 lets logging go on, and in logFileTrouble 16 brings the
    // file-name message.
    qint16 logChoice = 0;
    std::function<void(frmLogging&)> onDialog;
};

} // namespace

class TestMonitorWindow : public QObject {
    Q_OBJECT
private slots:
    // Loading alone hides the toolbar once and names the window and panel 1 "Monitor". It clears
    // panel 4 and both log texts, draws both sets dark, and leaves the window idle with Stop on
    // its disabled picture without a border.
    void loadShowsDarkDisplays() {
        MonitorEnv m;
        // Old texts in panel 4 and in the log rows, so the checks show that loading clears them.
        m.env.status.setText(4, QStringLiteral("old"));
        monitorState().LogTexts = {QStringLiteral("a"), QStringLiteral("b")};
        Window win(m);
        QCOMPARE(win.toolbar, QList<bool>{false});
        QCOMPARE(win.w.caption, QStringLiteral("Monitor"));
        QCOMPARE(m.env.status.text(1), QStringLiteral("Monitor"));
        QVERIFY(m.env.status.text(4).isEmpty());
        QCOMPARE(monitorState().LogTexts, (std::array<QString, 2>{}));
        QCOMPARE(monitorState().pictures[0][image_char_A0], QStringLiteral("image_99"));
        QCOMPARE(monitorState().pictures[1][image_str_OnOff], QStringLiteral("image_onoff_2"));
        QVERIFY(win.idle());
        QCOMPARE(win.w.ImageStop.image, QStringLiteral("IMAGE_STOP_D"));
        QVERIFY(!win.w.ImageStop.border);
        QVERIFY(win.w.mLogging.enabled);
        QVERIFY(!win.w.mLogoff.enabled);
    }

    // Closing shows the editor of the main window's machine type again, unless the program is exiting;
    // while loaded the monitor is one of the main window's children, so the exit unloads it.
    void closingShowsTheEditor_data() {
        QTest::addColumn<bool>("exiting");
        QTest::newRow("Return") << false;
        QTest::newRow("program exit") << true;
    }
    void closingShowsTheEditor() {
        QFETCH(bool, exiting);
        MonitorEnv m;
        // The main window is reset before and after, so its machine type, exit flag and children
        // do not reach other cases.
        resetMainWindow();
        MainWindowState& mdi = mainWindow();
        mdi.MachineType = 1;
        {
            frmMonitoring w;
            TestMonitorHost host(w);
            w.Show();
            QVERIFY(!mdi.toolbarVisible());
            // Once shown, the window is among the main window's children and the toolbar is
            // hidden.
            QVERIFY(mdi.children().contains(&w));
            mdi.ExitingFromMonitor = exiting;
            // On exit the window is unloaded directly rather than through Return; either path
            // removes it from the children.
            if (exiting)
                w.unload();
            else
                w.ImageReturn_Click();
            QVERIFY(!mdi.children().contains(&w));
            // The editor for machine type 1 comes back only when the program is not exiting.
            QCOMPARE(frmModeSetting_R1::window().isVisible(), !exiting);
        }
        resetMainWindow();
    }

    void startTickStop() {
        MonitorEnv m(1, 0);
        Window win(m);
        // Start opens the port and turns the monitor timer on. It greys Start with a border,
        // switches Stop to its enabled picture, and disables the communication and return items
        // until Stop.
        win.w.ImageStart_Click();
        QVERIFY(monitorState().MonitoringActive);
        QVERIFY(win.w.monitorTimerOn());
        QVERIFY(!win.w.ImageStart.enabled && win.w.ImageStart.border);
        QCOMPARE(win.w.ImageStop.image, QStringLiteral("IMAGE_STOP_E"));
        QVERIFY(!win.w.mCommSetting.enabled && !win.w.mReturn.enabled);
        // One tick reads the live value 12345 into the upper row as "000123", and its last cell
        // draws as image_3.
        m.device->updateLive(12345);
        win.w.Timer1_monitor_Timer();
        QCOMPARE(monitorState().DrawnDisplay1.CharA, cells("000123")); // 123 tenths of a second
        QCOMPARE(monitorState().pictures[0][image_char_A0 + 5], QStringLiteral("image_3"));
        win.w.ImageReturn_Click(); // disabled while running
        // Still loaded: Return did nothing during the run.
        QVERIFY(win.w.isLoaded());
        // Stop returns to idle with the port closed, panel 4 empty and no message, while the last
        // drawn values remain.
        win.w.ImageStop_Click();
        QVERIFY(win.idle());
        QVERIFY(win.w.ImageStop.border);
        QVERIFY(!IsCommPortOpen());
        QVERIFY(m.env.status.text(4).isEmpty());
        QVERIFY(win.boxes().isEmpty());
        QCOMPARE(monitorState().DrawnDisplay1.CharA, cells("000123")); // the last values stay
        // Return unloads the window, shows the editor once and leaves messages no longer
        // suppressed.
        win.w.ImageReturn_Click();
        QVERIFY(!win.w.isLoaded());
        QCOMPARE(win.editorShown, 1);
        QVERIFY(!commState().SuppressMessages);
    }

    // Each row names a start that must fail and the one message it shows. opens counts how often
    // the port was opened: 0 when the device ID lies outside 0 to 255, and 1 when the failure
    // comes from the device's replies.
    void failedStarts_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("check");
        QTest::addColumn<int>("slave");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("opens");
        QTest::newRow("wrong check value") << 1 << 0 << 0x33 << 1 << "Memory address error ! " << 1;
        QTest::newRow("machine type 5") << 5 << 0 << 0x5A << 1 << "Wrong machine type !" << 1;
        QTest::newRow("machine type 0") << 0 << 0 << 0x5A << 1 << "Wrong machine type !" << 1;
        QTest::newRow("R4 in mode 9") << 4 << 9 << 0x5A << 1 << "Wrong machine type !" << 1;
        // With the byte at 0x6A6 set to 4 below, an R3 start gives the data error.
        QTest::newRow("R3 point position 4") << 3 << 3 << 0x5A << 1 << "Data error !" << 1;
        QTest::newRow("slave 256") << 1 << 0 << 0x5A << 256 << "Wrong Device ID !" << 0;
        QTest::newRow("slave -1") << 1 << 0 << 0x5A << -1 << "Wrong Device ID !" << 0;
    }
    // Every failed start shows its message once, ends idle with the port closed, and the next Start
    // against a good device runs.
    void failedStarts() {
        QFETCH(int, type);
        QFETCH(int, mode);
        QFETCH(int, check);
        QFETCH(int, slave);
        QFETCH(QString, message);
        QFETCH(int, opens);
        MonitorEnv m(type, mode, quint8(check));
        if (type == 3)
            m.bytes(0x6A6, {4});
        // The device ID under test, set before the window loads.
        commState().DeviceID = slave;
        Window win(m);
        win.w.ImageStart_Click();
        QCOMPARE(win.boxes(), QStringList{message});
        QVERIFY(win.idle());
        QVERIFY(!IsCommPortOpen());
        // A failed start leaves messages suppressed; startTickStop shows that a normal Return
        // clears this.
        QVERIFY(commState().SuppressMessages);
        QCOMPARE(m.env.serial.openCount, opens);
        // A rejected device ID also writes its message to panel 4.
        if (slave > 255 || slave < 0)
            QCOMPARE(m.env.status.text(4), message);

        // The same window then starts against a good R2 device with ID 1; no new message appears
        // and the run goes on with its timer.
        commState().DeviceID = 1;
        m.useDevice(2, 0);
        win.w.ImageStart_Click();
        QCOMPARE(win.boxes().size(), 1);
        QVERIFY(monitorState().MonitoringActive);
        QVERIFY(win.w.monitorTimerOn());
    }

    // The Start command with an R4 in mode 2 reads type 4 and mode 2. The information text starts
    // with its type line and names the 2-stage timer.
    void r4StartsByItsMode() {
        MonitorEnv m(4, 2);
        Window win(m);
        win.w.cmdMonitorStart_Click();
        QCOMPARE(monitorState().DeviceMachineType, 4);
        QCOMPARE(monitorState().DeviceFunctionMode, quint8(2));
        QVERIFY(monitorState().txtInformation_A.contains("2-stage Timer"));
        QVERIFY(monitorState().txtInformation_A.startsWith("Type :   : Orsanti 4-S / 4-M / 4-L\r\n"));
    }

    // Stop while the start waits for a reply: no message, idle, port closed; the late reply is lost.
    void stopDuringStart() {
        MonitorEnv m(1, 0);
        // The reply comes 300 ms late, so the Stop scheduled at 100 on the scripted clock runs
        // while the start still waits.
        m.device->faults().lateMs = 300;
        Window win(m);
        m.env.clock.schedule(100, [&win] { win.w.ImageStop_Click(); });
        win.w.ImageStart_Click();
        QVERIFY(win.boxes().isEmpty());
        QVERIFY(win.idle());
        QVERIFY(!IsCommPortOpen());
        // No read error is written for the abandoned reply.
        QVERIFY(!m.env.status.panel4History.contains(QStringLiteral("Read Error")));
        // Once replies are prompt again the window starts normally, so the stopped start left
        // nothing behind.
        m.device->faults().lateMs = 0;
        win.w.ImageStart_Click();
        QVERIFY(monitorState().MonitoringActive);
    }

    // Stop and closing the window during a tick; a start cannot begin while the tick still waits.
    void stopAndCloseDuringTick() {
        MonitorEnv m(3, 3);
        Window win(m);
        win.w.ImageStart_Click();
        // The delay is set after Start, so only the tick's exchange waits.
        m.device->faults().lateMs = 300;
        bool startRefused = false;
        // At 100 the tick's read is still waiting; Stop ends the run, and the Start that follows
        // is refused and leaves the run inactive.
        m.env.clock.schedule(100, [&] {
            QVERIFY(win.w.exchangeUnderWay());
            win.w.ImageStop_Click();
            win.w.ImageStart_Click(); // the interrupted read is still on the stack
            startRefused = !monitorState().MonitoringActive;
        });
        win.w.Timer1_monitor_Timer();
        QVERIFY(startRefused);
        // The interrupted tick is not counted as failed and shows no message.
        QVERIFY(!monitorState().MonitorTickFailed);
        QVERIFY(win.boxes().isEmpty());
        QVERIFY(win.idle());

        // A second run, this time unloaded during the waiting tick: the window unloads, the port
        // closes, the editor shows once, no message appears and messages are not left suppressed.
        m.device->faults().lateMs = 0;
        win.w.ImageStart_Click();
        m.device->faults().lateMs = 300;
        m.env.clock.schedule(100, [&win] { win.w.Unload(); });
        win.w.Timer1_monitor_Timer();
        QVERIFY(!win.w.isLoaded());
        QVERIFY(!IsCommPortOpen());
        QCOMPARE(win.editorShown, 1);
        QCOMPARE(win.boxes(), QStringList());
        QVERIFY(!commState().SuppressMessages);
    }

    // Each fault has the panel-4 text the failing ticks leave: no reply gives the timeout text, a
    // bad LRC the response failure, and exception 02 the illegal data address.
    void deviceVanishes_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("panel4"); // while the ticks fail
        QTest::newRow("R1, no answer") << 1 << 0 << "no reply"
                                       << "Time out !";
        QTest::newRow("R2, wrong LRC") << 2 << 0 << "bad LRC"
                                       << "Failed to response !";
        QTest::newRow("R3, no answer") << 3 << 3 << "no reply"
                                       << "Time out !";
        QTest::newRow("R4 tachometer, exception 02") << 4 << 8 << "exception 02"
                                                     << "ILLEGAL DATA ADDRESS!";
    }
    // The device stops answering mid-run: ticks fail without a message, the run goes on and the
    // last values stay, but status panel 4 says why, through the reads of every failing tick, until
    // a tick succeeds again.
    void deviceVanishes() {
        QFETCH(int, type);
        QFETCH(int, mode);
        QFETCH(QString, fault);
        QFETCH(QString, panel4);
        MonitorEnv m(type, mode);
        Window win(m);
        // Sets only the fault named by the row; false clears all three.
        const auto breakDevice = [&m, &fault](bool broken) {
            devsim::Faults& f = m.device->faults();
            f.noReply = broken && fault == QLatin1String("no reply");
            f.badLrc = broken && fault == QLatin1String("bad LRC");
            f.exceptionCode = broken && fault == QLatin1String("exception 02") ? 2 : 0;
        };
        win.w.ImageStart_Click();
        m.device->updateLive(4321);
        win.w.Timer1_monitor_Timer();
        QVERIFY(!monitorState().MonitorTickFailed);
        QCOMPARE(m.env.status.text(4), QStringLiteral("Read..."));
        // The pictures of the last good tick, to show that failing ticks redraw nothing.
        const auto shown = monitorState().pictures;

        breakDevice(true);
        for (int tick = 0; tick < 2; ++tick) {
            // The history length before this tick. From the second failing tick on, every panel-4
            // write of the tick is the failure text; the first tick also carries the change from
            // "Read...".
            const qsizetype from = m.env.status.panel4History.size();
            win.w.Timer1_monitor_Timer();
            QVERIFY(monitorState().MonitorTickFailed);
            QCOMPARE(m.env.status.text(4), panel4);
            if (tick > 0) // a failing tick's reads leave the failure on show
                QCOMPARE(m.env.status.panel4History.mid(from), QStringList{panel4});
        }
        // The run goes on: timer on, port open, no message, Stop still usable.
        QVERIFY(win.w.monitorTimerOn());
        QVERIFY(IsCommPortOpen());
        QVERIFY(win.boxes().isEmpty());
        QVERIFY(win.w.ImageStop.enabled);
        QCOMPARE(monitorState().pictures, shown);

        // One good tick brings back "Read..." and clears the failure flag.
        breakDevice(false);
        win.w.Timer1_monitor_Timer();
        QVERIFY(!monitorState().MonitorTickFailed);
        QCOMPARE(m.env.status.text(4), QStringLiteral("Read..."));

        // Stopped while the ticks fail: the next run's reads show themselves again.
        breakDevice(true);
        // Stop after a failing tick empties panel 4, and the next Start writes "Read..." again
        // among its reads.
        win.w.Timer1_monitor_Timer();
        win.w.ImageStop_Click();
        QVERIFY(m.env.status.text(4).isEmpty());
        breakDevice(false);
        const qsizetype from = m.env.status.panel4History.size();
        win.w.ImageStart_Click();
        QVERIFY(monitorState().MonitoringActive);
        QVERIFY(m.env.status.panel4History.mid(from).contains(QStringLiteral("Read...")));
        QVERIFY(win.boxes().isEmpty());
    }

    // Every line error except the lost line is replaced by "Read..." at the next tick.
    void lineEventsDuringARun_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("panel4"); // through the ticks that follow the event
        QTest::newRow("1001 break") << 1001 << "Read...";
        QTest::newRow("1004 framing error") << 1004 << "Read...";
        QTest::newRow("1006 overrun") << 1006 << "Read...";
        QTest::newRow("1008 buffer overflow") << 1008 << "Read...";
        QTest::newRow("1009 parity error") << 1009 << "Read...";
        QTest::newRow("1011 line lost") << 1011 << "Receive Error!";
    }
    // An error on the line mid-run shows until the next read; only the lost line keeps its notice
    // through the ticks that follow, even those whose reads still get through before the port closes.
    void lineEventsDuringARun() {
        QFETCH(int, code);
        QFETCH(QString, panel4);
        MonitorEnv m(1, 0);
        // Port events reach the status panels only through this connection; it is dropped at the
        // end so later cases do not receive it.
        const auto events = ConnectPortEvents(m.env.serial); // as the program's main window does
        Window win(m);
        win.w.ImageStart_Click();
        m.device->updateLive(1111);
        win.w.Timer1_monitor_Timer();
        QCOMPARE(m.env.status.text(4), QStringLiteral("Read..."));

        // The event alone changes panel 4 at once, before any tick.
        emit m.env.serial.commEvent(code);
        QVERIFY(m.env.status.text(4) != QStringLiteral("Read..."));
        for (int live : {2222, 3333}) {
            const QString before = monitorState().LogTexts[0];
            m.device->updateLive(live);
            win.w.Timer1_monitor_Timer();
            QCOMPARE(m.env.status.text(4), panel4);
            QVERIFY(!monitorState().MonitorTickFailed);
            // Each tick still reads a new value, so panel 4 shows the notice and not a failed
            // read.
            QVERIFY2(monitorState().LogTexts[0] != before, qPrintable(before));
        }
        QVERIFY(win.boxes().isEmpty());
        QObject::disconnect(events);
    }

    // Accepted rates are split into minutes and seconds: 61 gives 1 and 1, 3600 gives 60 and 0. A
    // refused rate (0, 3601, empty, too long) leaves the reset values 0 and 1 and shows the range
    // message.
    void loggingDialogChecks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("seconds");
        QTest::newRow("0") << "0" << false << 0 << 1;
        QTest::newRow("1") << "1" << true << 0 << 1;
        QTest::newRow("61") << "61" << true << 1 << 1;
        QTest::newRow("3600") << "3600" << true << 60 << 0;
        QTest::newRow("3601") << "3601" << false << 0 << 1;
        QTest::newRow("empty") << "" << false << 0 << 1;
        QTest::newRow("too long") << "99999999999" << false << 0 << 1;
    }
    void loggingDialogChecks() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, minutes);
        QFETCH(int, seconds);
        MonitorEnv m;
        QTemporaryDir dir;
        Window win(m);
        frmLogging dialog(win.w);
        dialog.Form_Load();
        // A fresh dialog offers a rate of 1, the caption Logging and Tab as the third delimiter.
        QCOMPARE(dialog.txtScanRate, QStringLiteral("1"));
        QCOMPARE(dialog.caption, QStringLiteral("Logging"));
        QCOMPARE(dialog.optDelimitersCaptions[2], QStringLiteral("Tab"));
        // A real file in the temporary folder, so an accepted rate can open it and turn the log
        // timer on.
        win.w.CommonDialog1FileName = dir.filePath("log.txt");
        dialog.txtScanRate = text;
        QCOMPARE(dialog.OKButton_Click(), accepted);
        QCOMPARE(win.boxes(),
                 accepted ? QStringList()
                          : QStringList{QStringLiteral("Please enter an integer between 1 and 3600.")});
        QCOMPARE(monitorState().LogRateMinutes, minutes);
        QCOMPARE(monitorState().LogRateSeconds, seconds);
        QCOMPARE(win.w.logTimerOn(), accepted);
        // The accepted text is what the next dialog loads.
        if (accepted) {
            frmLogging again(win.w);
            again.Form_Load();
            QCOMPARE(again.txtScanRate, text);
        }
    }

    // The rate box filter is called without a dialog: digits and Backspace pass, other characters
    // are dropped.
    void keyFilter() {
        QVERIFY(frmLogging::txtScanRate_KeyPress(QLatin1Char('0')));
        QVERIFY(frmLogging::txtScanRate_KeyPress(QLatin1Char('9')));
        QVERIFY(frmLogging::txtScanRate_KeyPress(QLatin1Char('\b')));
        QVERIFY(!frmLogging::txtScanRate_KeyPress(QLatin1Char('-')));
        QVERIFY(!frmLogging::txtScanRate_KeyPress(QLatin1Char('a')));
    }

    // Formats as locales have them: day periods before the hour, quoted words, direction marks.
    void separatorsOfFormats_data() {
        // The time separator is the mark after the hour field, and the date separator the first
        // mark between fields; quoted text, day periods and direction marks are skipped. With no
        // such mark (an empty format, no hour, blanks only, or fields run together) the result
        // falls back to ":" for time and "/" for date.
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("time"); // a time format, else a date format
        QTest::addColumn<QString>("separator");
        QTest::newRow("HH:mm:ss") << "HH:mm:ss" << true << ":";
        QTest::newRow("h:mm AP") << "h:mm AP" << true << ":";
        QTest::newRow("APh:mm") << "APh:mm" << true << ":";
        QTest::newRow("Bh:mm") << "Bh:mm" << true << ":";
        QTest::newRow("AP h:mm") << "AP h:mm" << true << ":";
        QTest::newRow("AP h.mm") << "AP h.mm" << true << ".";
        QTest::newRow("H.mm") << "H.mm" << true << ".";
        QTest::newRow("HH.mm") << "HH.mm" << true << ".";
        QTest::newRow("quoted word between") << "HH 'h' mm" << true << ":";
        QTest::newRow("quoted point between") << "HH'.'mm" << true << ":";
        // The quoted "h:" is not the hour field, so the separator comes from HH.mm.
        QTest::newRow("quoted hour letter first") << "'h:' HH.mm" << true << ".";
        QTest::newRow("quoted text after") << "H:mm 'ч'." << true << ":";
        QTest::newRow("words between") << QString::fromUtf8("ཆུ་ཚོད་ h སྐར་མ་ mm AP") << true << ":";
        QTest::newRow("narrow blank only") << QStringLiteral("HH\u202Fmm") << true << ":";
        QTest::newRow("no separator, time") << "HHmmss" << true << ":";
        QTest::newRow("no hour") << "mm.ss" << true << ":";
        QTest::newRow("empty time") << "" << true << ":";

        QTest::newRow("M/d/yy") << "M/d/yy" << false << "/";
        QTest::newRow("right-to-left marks") << QStringLiteral("d\u200F/M\u200F/yyyy") << false << "/";
        QTest::newRow("mark before the first field") << QStringLiteral("\u200Fd.M.yyyy") << false << ".";
        QTest::newRow("yyyy-MM-dd") << "yyyy-MM-dd" << false << "-";
        QTest::newRow("dd.MM.yy") << "dd.MM.yy" << false << ".";
        QTest::newRow("point and blank") << "yy. M. d." << false << ".";
        QTest::newRow("quoted text after, date") << "d.MM.yy 'г'." << false << ".";
        QTest::newRow("a blank only") << "d MMM yyyy" << false << "/";
        QTest::newRow("no separator, date") << "yyyyMMdd" << false << "/";
        QTest::newRow("empty date") << "" << false << "/";
    }
    void separatorsOfFormats() {
        QFETCH(QString, format);
        QFETCH(bool, time);
        QFETCH(QString, separator);
        QCOMPARE(QString(time ? TimeSeparatorOf(format) : DateSeparatorOf(format)), separator);
    }

    // Delimiter 0 is fixed width, 1 comma and 2 tab. The second row is added only when its text is
    // not empty, and a failed tick writes "Error!" in place of the rows only when errors are
    // logged.
    void logLines_data() {
        QTest::addColumn<int>("delimiter");
        QTest::addColumn<bool>("logErrors");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("line");
        // Fixed width puts five blanks before the row text, which brings its own leading blank.
        QTest::newRow("fixed width") << 0 << false << false << ""
                                     << "3/4/2026 09:05:07      1234.56";
        QTest::newRow("comma, two rows") << 1 << false << false << "-00012"
                                         << "3/4/2026 09:05:07, 1234.56,-00012";
        QTest::newRow("tab") << 2 << false << false << ""
                             << "3/4/2026 09:05:07\t 1234.56";
        QTest::newRow("error logged") << 1 << true << true << "-00012"
                                      << "3/4/2026 09:05:07,Error!";
        QTest::newRow("error not logged") << 1 << false << true << ""
                                          << "3/4/2026 09:05:07, 1234.56";
        QTest::newRow("errors on, tick fine") << 1 << true << false << ""
                                              << "3/4/2026 09:05:07, 1234.56";
    }
    void logLines() {
        QFETCH(int, delimiter);
        QFETCH(bool, logErrors);
        QFETCH(bool, failed);
        QFETCH(QString, second);
        QFETCH(QString, line);
        resetMonitorState();
        MonitorState& s = monitorState();
        // The log settings are set on the state directly, without the dialog.
        s.LogDelimiter = LogDelimiterFor(delimiter);
        s.LogErrors = logErrors;
        s.MonitorTickFailed = failed;
        s.LogTexts = {QStringLiteral(" 1234.56"), second};
        // Month comes before day, both without padding; hour, minute and second take two digits
        // each, joined by the separators passed in.
        const QString when =
            LogDateTimeText(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)), QLatin1Char('/'), QLatin1Char(':'));
        QCOMPARE(LogLine(when), line);
        QCOMPARE(LogDateTimeText(QDateTime(QDate(2026, 12, 14), QTime(23, 0, 59)), QLatin1Char('.'),
                                 QLatin1Char('.')),
                 QStringLiteral("12.14.2026 23.00.59"));
    }

    // Rate 61: a line at the 61st log tick, only while a run is active; Log off closes the file.
    void logPeriodAndFile() {
        MonitorEnv m(1, 0);
        QTemporaryDir dir;
        Window win(m);
        // The fixed clock gives every line the same time stamp.
        monitorHooks().now = [] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); };
        win.logPath = dir.filePath("log.txt");
        // Rate 61, comma delimiter, errors logged.
        win.onDialog = [](frmLogging& d) {
            d.txtScanRate = QStringLiteral("61");
            d.optDelimiters = 1;
            d.chkLogError = true;
            QVERIFY(d.OKButton_Click());
        };
        win.w.mLogging_Click();
        QVERIFY(win.w.logTimerOn());
        // Rate 61 runs a one-second log timer, with a line due every 61st tick.
        QCOMPARE(win.w.logTimerInterval(), 1000);
        QVERIFY(!win.w.mLogging.enabled && win.w.mLogoff.enabled);
        // The 61 ticks before Start complete a period without a run, so no line is written and
        // counting begins again.
        for (int i = 0; i < 61; ++i)
            win.w.Timer1_log_Timer(); // no run: the period passes without a line
        win.w.ImageStart_Click();
        for (int i = 0; i < 60; ++i)
            win.w.Timer1_log_Timer();
        QFile file(win.logPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray());
        win.w.Timer1_log_Timer(); // before any tick: an empty row text
        // A failing tick, then another full period: that line carries "Error!" because errors are
        // logged.
        m.device->faults().noReply = true;
        win.w.Timer1_monitor_Timer();
        for (int i = 0; i < 61; ++i)
            win.w.Timer1_log_Timer();
        win.w.mLogoff_Click();
        // Log off stops the timer, swaps the menu items back and closes the file, so both lines
        // can be read.
        QVERIFY(!win.w.logTimerOn() && win.w.mLogging.enabled && !win.w.mLogoff.enabled);
        QVERIFY(!IsLogFileOpen());
        QCOMPARE(file.readAll(), QByteArray("1/2/2026 03:04:05,\r\n1/2/2026 03:04:05,Error!\r\n"));
        QVERIFY(m.env.clock.sleeps.contains(100));
    }

    void logFileTrouble() {
        MonitorEnv m;
        Window win(m);
        // The dialog's own failures: their message, no dialog.
        int dialogs = 0;
        // Counts dialogs, to show that neither failure below opens one.
        win.onDialog = [&dialogs](frmLogging&) { ++dialogs; };
        // A chooser result of 16 shows the file-name message; cancelling shows nothing and opens
        // no dialog.
        win.logChoice = 16;
        win.w.mLogging_Click();
        QCOMPARE(win.boxes(), QStringList{QStringLiteral("Invaild file name!")});
        win.logChoice = 0;
        win.logCancelled = true;
        win.w.mLogging_Click();
        QCOMPARE(dialogs, 0);
        // A file that cannot be opened: the message, logging stays off.
        win.logCancelled = false;
        // The folder does not exist, so the file cannot be opened.
        win.logPath = QStringLiteral("/nonexistent-folder/log.txt");
        win.onDialog = [](frmLogging& d) { d.OKButton_Click(); };
        win.w.mLogging_Click();
        QCOMPARE(win.boxes().last(), QStringLiteral("Failed to save the file!"));
        QVERIFY(!win.w.logTimerOn());
        QVERIFY(win.w.mLogging.enabled);
    }

    // A disk that takes no more bytes (a probe with a file-size limit): the line that does not fit is
    // not left half written, the failure has its message and logging ends.
    void logOnAFullDisk_data() {
        // The probe is a separate program that logs into path while the file may grow by extra
        // bytes after its first line; it prints the message texts, then whether logging is still
        // on.
        QTest::addColumn<int>("extra"); // bytes the file may grow by after its first line; -1: no limit
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("logging");
        QTest::newRow("no room") << 0 << 1 << QStringList{QStringLiteral("Failed to save the file!")}
                                 << "off";
        QTest::newRow("room for part of a line")
            << 10 << 1 << QStringList{QStringLiteral("Failed to save the file!")} << "off";
        QTest::newRow("room enough") << -1 << 2 << QStringList() << "on";
    }

    void logOnAFullDisk() {
        QFETCH(int, extra);
        QFETCH(int, lines);
        QFETCH(QStringList, boxes);
        QFETCH(QString, logging);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("logfile"));
        QProcess probe;
        probe.start(QStringLiteral(LOG_PROBE), {path, QString::number(extra)});
        QVERIFY(probe.waitForFinished(kPatienceMs));
        QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0,
                 qPrintable(QString::fromLocal8Bit(probe.readAllStandardError())));
        QCOMPARE(QString::fromLocal8Bit(probe.readAllStandardOutput())
                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 boxes + QStringList{logging});

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        // The file always ends with CRLF, so a line that did not fit left no partial text.
        QVERIFY2(content.endsWith("\r\n"), content.constData());
        const QStringList written =
            QString::fromLocal8Bit(content).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // No room and room for part of a line both keep only the first line; no limit keeps two.
        QCOMPARE(written.size(), lines);
        for (const QString& line : written) {
            // Every line is the same fixed-time line with five blanks after the time stamp.
            QVERIFY(line.startsWith(QStringLiteral("1/2/2026 03:04:05     ")));
            QCOMPARE(line, written.first());
        }
    }

    // The log line's separators are the system's, as the environment of a starting program sets its
    // locale (read once a process, hence a probe per locale): LC_ALL before LC_TIME before LANG. The
    // probe's run logs through the monitor window's ticks at 1/2/2026 03:04:05.
    void logLineUnderSystemLocales_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("dateTime");
        const QString slashColon = QStringLiteral("1/2/2026 03:04:05");
        QTest::newRow("en_US") << QStringList{"LANG=en_US.UTF-8"} << slashColon;
        QTest::newRow("zh_TW") << QStringList{"LANG=zh_TW.UTF-8"} << slashColon;
        QTest::newRow("zh_HK") << QStringList{"LANG=zh_HK.UTF-8"} << slashColon;
        QTest::newRow("zh_CN") << QStringList{"LANG=zh_CN.UTF-8"} << slashColon;
        QTest::newRow("zh_SG") << QStringList{"LC_TIME=zh_SG.UTF-8"} << slashColon;
        QTest::newRow("ko_KR") << QStringList{"LANG=ko_KR.UTF-8"} << "1.2.2026 03:04:05";
        QTest::newRow("ja_JP") << QStringList{"LANG=ja_JP.UTF-8"} << slashColon;
        QTest::newRow("ar_EG") << QStringList{"LANG=ar_EG.UTF-8"} << slashColon;
        QTest::newRow("fi_FI") << QStringList{"LANG=fi_FI.UTF-8"} << "1.2.2026 03.04.05";
        QTest::newRow("da_DK") << QStringList{"LANG=da_DK.UTF-8"} << "1.2.2026 03.04.05";
        QTest::newRow("sv_SE") << QStringList{"LANG=sv_SE.UTF-8"} << "1-2-2026 03:04:05";
        QTest::newRow("de_DE") << QStringList{"LANG=de_DE.UTF-8"} << "1.2.2026 03:04:05";
        QTest::newRow("bg_BG") << QStringList{"LANG=bg_BG.UTF-8"} << "1.2.2026 03:04:05";
        QTest::newRow("fr_CA") << QStringList{"LANG=fr_CA.UTF-8"} << "1-2-2026 03:04:05";
        QTest::newRow("as_IN") << QStringList{"LC_TIME=as_IN.UTF-8"} << "1-2-2026 03.04.05";
        QTest::newRow("LC_TIME before LANG")
            << QStringList{"LANG=en_US.UTF-8", "LC_TIME=fi_FI.UTF-8"} << "1.2.2026 03.04.05";
        QTest::newRow("LC_ALL before LC_TIME")
            << QStringList{"LC_ALL=zh_TW.UTF-8", "LC_TIME=fi_FI.UTF-8"} << slashColon;
        QTest::newRow("C") << QStringList{"LC_ALL=C.UTF-8"} << slashColon;
    }
    void logLineUnderSystemLocales() {
        QFETCH(QStringList, environment);
        QFETCH(QString, dateTime);
        // The probe's environment carries the locale variables of the row.
        const QProcessEnvironment env = environmentWithLocale(environment);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("logfile"));
        QProcess probe;
        probe.setProcessEnvironment(env);
        // -1 sets no file size limit.
        probe.start(QStringLiteral(LOG_PROBE), {path, QStringLiteral("-1")});
        QVERIFY(probe.waitForFinished(kPatienceMs));
        QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0,
                 qPrintable(QString::fromLocal8Bit(probe.readAllStandardError())));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString line = QString::fromUtf8(file.readLine());
        // Only the date and time separators differ between these locales; order and padding stay
        // the same.
        QVERIFY2(line.startsWith(dateTime + QStringLiteral("     ")), qPrintable(line));
    }

    // Closing the window ends logging and closes the file.
    void unloadEndsLogging() {
        MonitorEnv m;
        QTemporaryDir dir;
        Window win(m);
        win.logPath = dir.filePath("log.txt");
        // OK at the default rate opens the log file.
        win.onDialog = [](frmLogging& d) { d.OKButton_Click(); };
        win.w.mLogging_Click();
        QVERIFY(IsLogFileOpen());
        // Unload ends logging: the file closes and the log timer stops.
        win.w.Unload();
        QVERIFY(!IsLogFileOpen());
        QVERIFY(!win.w.logTimerOn());
    }
};

// Runs under a core application without a GUI.
QTEST_GUILESS_MAIN(TestMonitorWindow)
#include "tst_monitor_window.moc"
