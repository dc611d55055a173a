#include "monitor/frmMonitoring.h"

#include "editor_r1/frmModeSetting_R1.h"
#include "editor_r23/frmModeSetting_R3.h"
#include "files/SaveFile_All.h"
#include "link/ErrorTable.h"
#include "link/General_Function.h"
#include "link/PortEvents.h"
#include "model/SettingsImage.h"
#include "monitor/Display_All.h"
#include "monitor/Logging.h"
#include "monitor/Monitor_All.h"
#include "platform/Platform.h"
#include "platform/SerialLine.h"
#include "resources/StringTable.h"

#include <QCoreApplication>
#include <QPointer>

namespace kelmora {

namespace {

QPointer<frmMonitoring> g_window;

} // namespace

void ShowEditorOfMachineType() {
    MainWindowState& mdi = mainWindow();
    if (mdi.ExitingFromMonitor)
        return;
    switch (mdi.MachineType) {
    case 1:
        frmModeSetting_R1::window().Show();
        break;
    case 2:
    case 3:
    case 4:
        frmModeSetting_R3::window().Show();
        break;
    default:
        break;
    }
}

frmMonitoring::frmMonitoring(QObject* parent) : QObject(parent) {
    // One tick at a time: the next is due only after the previous has ended, so a tick never falls
    // due while the previous one still waits for the device.
    monitorTimer_.setSingleShot(true);
    monitorTimer_.setInterval(kTickMs);
    monitorTimer_.setTimerType(Qt::PreciseTimer);
    connect(&monitorTimer_, &QTimer::timeout, this, &frmMonitoring::Timer1_monitor_Timer);
    logTimer_.setInterval(kLogMs);
    logTimer_.setTimerType(Qt::PreciseTimer);
    connect(&logTimer_, &QTimer::timeout, this, &frmMonitoring::Timer1_log_Timer);
    connect(&monitorNews(), &MonitorNews::displaysDrawn, this, &frmMonitoring::changed);
}

frmMonitoring::~frmMonitoring() {
    if (g_window == this)
        g_window = nullptr;
    if (host_)
        host_->removeChild(this);
}

frmMonitoring& frmMonitoring::window() {
    if (!g_window)
        g_window = new frmMonitoring(QCoreApplication::instance());
    return *g_window;
}

void frmMonitoring::Show() {
    if (!loaded_) {
        Form_Load();
        loaded_ = true;
        host_ = &mainWindow();
        host_->addChild(this); // the program's exit unloads it with the editors
        ++generation_;
        emit loadedChanged(true);
    }
    Form_Activate();
    emit changed();
}

void frmMonitoring::Form_Load() {
    caption = LoadResString(149);
    mFile = {LoadResString(127), true};
    mReturn = {LoadResString(244), true};
    mSetting = {LoadResString(131), true};
    mCommSetting = {LoadResString(103), true};
    mLogging = {LoadResString(353), true};
    mLogoff = {LoadResString(352), false};
    ClearDisplaySet(0);
    ClearDisplaySet(1);
    if (monitorHost_)
        monitorHost_->setToolbarVisible(false);
    platform::status().setText(4, QString());
    monitorState().LogTexts = {QString(), QString()};
    // The picture buttons with their idle pictures; after loading all three are borderless.
    ImageStart = {true, QStringLiteral("IMAGE_START_E"), false};
    ImageStop = {false, QStringLiteral("IMAGE_STOP_D"), false};
    ImageReturn = {true, QStringLiteral("IMAGE_RETURN_E"), false};
}

void frmMonitoring::Form_Activate() {
    platform::status().setText(1, QStringLiteral("Monitor"));
}

void frmMonitoring::setIdleButtons(bool border) {
    ImageStop = {false, QStringLiteral("IMAGE_STOP_D"), border};
    ImageStart = {true, QStringLiteral("IMAGE_START_E"), false};
    ImageReturn = {true, QStringLiteral("IMAGE_RETURN_E"), false};
    mReturn.enabled = true;
    mCommSetting.enabled = true;
}

void frmMonitoring::setRunningButtons() {
    ImageStop = {true, QStringLiteral("IMAGE_STOP_E"), false};
    ImageStart = {false, QStringLiteral("IMAGE_START_D"), true};
    ImageReturn = {false, QStringLiteral("IMAGE_RETURN_D"), true};
    mReturn.enabled = false;
    mCommSetting.enabled = false;
}

void frmMonitoring::cmdMonitorStart_Click() {
    // A start broken off by Stop may still be waiting for its read to end: no second exchange.
    if (busy_)
        return;
    MonitorState& s = monitorState();
    releaseActivityText();
    setRunningButtons();
    emit changed();
    s.Timer1_monitor = false;
    const int generation = generation_;
    busy_ = true;
    watchLine();
    const qint16 result = StartMonitoring();
    endExchange();
    commState().LastErrorCode = result;
    if (generation != generation_ || !loaded_) {
        // The window was closed meanwhile; its unload has ended the run.
        s.Timer1_monitor = false;
        return;
    }
    if (result == ResultCode::Ok && s.MonitoringActive) {
        scheduleTick();
        emit changed();
        return;
    }
    // Every failed start leaves the port closed, so the next Start can open it again.
    CloseCommPort();
    s.Timer1_monitor = false;
    setIdleButtons(true);
    s.MonitoringActive = false;
    commState().SuppressMessages = true;
    emit changed();
}

void frmMonitoring::cmdMonitorStop_Click() {
    MonitorState& s = monitorState();
    monitorTimer_.stop();
    s.Timer1_monitor = false;
    setIdleButtons(true);
    s.MonitoringActive = false;
    // A read that waits now fails on the closed port; that is the Stop, not a communication error.
    commState().SuppressMessages = true;
    CloseCommPort();
    releaseActivityText();
    platform::status().setText(4, QString());
    emit changed();
}

void frmMonitoring::cmdRetrun_Click() {
    Unload();
}

void frmMonitoring::ImageStart_Click() {
    if (ImageStart.enabled)
        cmdMonitorStart_Click();
}

void frmMonitoring::ImageStop_Click() {
    if (ImageStop.enabled)
        cmdMonitorStop_Click();
}

void frmMonitoring::ImageReturn_Click() {
    if (ImageReturn.enabled)
        cmdRetrun_Click();
}

void frmMonitoring::mCommSetting_Click() {
    if (!mCommSetting.enabled)
        return;
    mainWindow().mCommSetting_Click();
    UpdateCommStatusPanels();
}

void frmMonitoring::Unload() {
    if (!loaded_)
        return;
    MonitorState& s = monitorState();
    monitorTimer_.stop();
    s.Timer1_monitor = false;
    s.MonitoringActive = false;
    commState().SuppressMessages = true; // a read still waiting ends quietly
    CloseCommPort();
    releaseActivityText();
    stopLogging();
    loaded_ = false;
    ++generation_;
    if (host_)
        host_->removeChild(this);
    emit loadedChanged(false);
    if (monitorHost_)
        monitorHost_->showEditor();
    // A read that still waits must end as quietly as it would have: messages come back once it has.
    if (busy_)
        unsuppressAfterExchange_ = true;
    else
        commState().SuppressMessages = false;
    emit changed();
}

void frmMonitoring::endExchange() {
    busy_ = false;
    if (unsuppressAfterExchange_) {
        unsuppressAfterExchange_ = false;
        commState().SuppressMessages = false;
    }
}

void frmMonitoring::scheduleTick() {
    if (monitorState().Timer1_monitor && loaded_)
        monitorTimer_.start();
}

void frmMonitoring::Timer1_monitor_Timer() {
    MonitorState& s = monitorState();
    if (!s.Timer1_monitor || !loaded_)
        return;
    if (busy_ || commState().exchangeRunning) {
        scheduleTick();
        return;
    }
    const int generation = generation_;
    busy_ = true;
    MonitorTick();
    endExchange();
    if (generation == generation_) {
        showTickOutcome();
        scheduleTick();
    }
}

// A failed tick shows no message and leaves the last values on the displays; so that they do not
// pass for live ones, status panel 4 says why the ticks fail, and keeps saying it through the reads
// of the ticks that follow, until one succeeds. Once the line is lost the ticks fail at once on the
// closed port, and the panel keeps the notice of the lost line rather than their time-outs, until
// Stop and Start open the port again.
void frmMonitoring::showTickOutcome() {
    const MonitorState& s = monitorState();
    CommState& c = commState();
    if (!s.MonitoringActive)
        return; // stopped during the tick: the Stop has written the panel
    if (lineLost()) {
        c.holdActivityText = true;
        platform::status().setText(4, PortEventText(kLineLostEvent));
    } else if (s.MonitorTickFailed) {
        c.holdActivityText = true;
        platform::status().setText(
            4, ErrorMessageText(s.TickReadFailure != ResultCode::Ok ? s.TickReadFailure : c.LastErrorCode));
    } else if (c.holdActivityText) {
        releaseActivityText();
        platform::status().setText(4, QStringLiteral("Read...")); // what every read of a run shows
    }
}

// The line hangs up (the device went away, an adapter was pulled): the port reports it and closes
// on the next turn of the event loop, so a read may still begin in between. From the report on, the
// reads of the run leave its notice on show.
void frmMonitoring::watchLine() {
    disconnect(lineWatch_);
    lineHungUp_ = false;
    lineWatch_ = connect(&platform::serial(), &SerialLine::commEvent, this, [this](int code) {
        if (code != kLineLostEvent)
            return;
        lineHungUp_ = true;
        if (monitorState().Timer1_monitor)
            commState().holdActivityText = true;
    });
}

// Stop and the unload end the run before they close the port: a port closed while the run is on
// has lost its line, reported or not.
bool frmMonitoring::lineLost() const {
    return lineHungUp_ || !IsCommPortOpen();
}

void frmMonitoring::releaseActivityText() {
    commState().holdActivityText = false;
}

// ---- Logging -------------------------------------------------------------------------------------

void frmMonitoring::mLogging_Click() {
    if (!mLogging.enabled)
        return;
    QString path;
    bool cancelled = false;
    qint16 result = ResultCode::Ok;
    if (monitorHost_)
        result = monitorHost_->chooseLogFile(path, cancelled);
    else
        cancelled = true;
    commState().LastErrorCode = result;
    if (result != ResultCode::Ok) {
        ShowErrorMessage(result);
        return;
    }
    if (cancelled)
        return;
    CommonDialog1FileName = path;
    if (monitorHost_)
        monitorHost_->showLoggingDialog();
}

bool frmMonitoring::startLogging() {
    if (!OpenLogFile(CommonDialog1FileName)) {
        ShowErrorMessage(ResultCode::SaveFailed);
        return false;
    }
    MonitorState& s = monitorState();
    s.LogSecondCount = 0;
    s.LogMinuteCount = 0;
    logTimer_.start(kLogMs);
    mLogging.enabled = false;
    mLogoff.enabled = true;
    emit changed();
    return true;
}

void frmMonitoring::stopLogging() {
    if (!logTimer_.isActive())
        return;
    logTimer_.stop();
    platform::clock().sleep(100);
    CloseLogFile();
    mLogging.enabled = true;
    mLogoff.enabled = false;
}

void frmMonitoring::mLogoff_Click() {
    if (!mLogoff.enabled)
        return;
    stopLogging();
    emit changed();
}

void frmMonitoring::Timer1_log_Timer() {
    MonitorState& s = monitorState();
    if (!logTimer_.isActive())
        return;
    if (++s.LogSecondCount == 60) {
        ++s.LogMinuteCount;
        s.LogSecondCount = 0;
    }
    if (s.LogSecondCount != s.LogRateSeconds || s.LogMinuteCount != s.LogRateMinutes)
        return;
    s.LogSecondCount = 0;
    s.LogMinuteCount = 0;
    if (!s.MonitoringActive)
        return;
    const QDateTime now = monitorHooks().now ? monitorHooks().now() : QDateTime::currentDateTime();
    if (!WriteLogLine(LogLine(LogDateTimeText(now, SystemDateSeparator(), SystemTimeSeparator())))) {
        // A file that takes no more lines ends logging, rather than look as if it logs.
        stopLogging();
        emit changed();
        ShowErrorMessage(ResultCode::SaveFailed);
    }
}

// ---- The logging dialog --------------------------------------------------------------------------

frmLogging::frmLogging(frmMonitoring& monitor, QObject* parent) : QObject(parent), monitor_(monitor) {}

void frmLogging::Form_Load() {
    caption = LoadResString(349);
    frame1Caption = LoadResString(350);
    chkLogErrorCaption = LoadResString(351);
    frame3Caption = LoadResString(346);
    optDelimitersCaptions = {LoadResString(347), LoadResString(348), QStringLiteral("Tab")};
    okCaption = LoadResString(102);
    cancelCaption = LoadResString(125);
    const MonitorState& s = monitorState();
    txtScanRate = QString::number(60 * s.LogRateMinutes + s.LogRateSeconds);
    chkLogError = s.LogErrors;
    optDelimiters = s.LogDelimiterIndex;
}

bool frmLogging::txtScanRate_KeyPress(QChar key) {
    return (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QLatin1Char('\b');
}

bool frmLogging::OKButton_Click() {
    bool ok = false;
    const int rate = txtScanRate.trimmed().toInt(&ok);
    if (!ok || rate < 1 || rate > 3600) {
        QString title = QCoreApplication::applicationName();
        if (title.isEmpty())
            title = QStringLiteral("Kelmora");
        platform::messages().show(title, QStringLiteral("Please enter an integer between 1 and 3600."),
                                  MsgIcon::None, MsgButtons::Ok);
        return false;
    }
    MonitorState& s = monitorState();
    s.LogRateSeconds = rate % 60;
    s.LogRateMinutes = rate / 60;
    s.LogDelimiterIndex = quint8(optDelimiters);
    s.LogDelimiter = LogDelimiterFor(optDelimiters);
    s.LogErrors = chkLogError;
    monitor_.startLogging();
    return true;
}

} // namespace kelmora
