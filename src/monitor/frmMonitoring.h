#pragma once
// The monitor window as a presentation model: buttons, menus, texts and the pictures of both
// display sets as plain data; the commands, the tick and the log timer as methods. The window
// (frmMonitoringView) only shows this state.
#include "model/MainWindowState.h"
#include "model/MonitorHost.h"
#include "model/Wiring.h"
#include "monitor/MonitorState.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace kelmora {

struct PictureButton {
    bool enabled = true; // the command button beneath the picture
    QString image;
    bool border = false;
};

struct MonitorMenuItem {
    QString caption;
    bool enabled = true;
};

class frmMonitoring : public QObject, public ChildWindow {
    Q_OBJECT
public:
    explicit frmMonitoring(QObject* parent = nullptr);
    ~frmMonitoring() override;

    // The one monitor window of the program, made on first use.
    static frmMonitoring& window();

    static constexpr int kTag = 4;
    static constexpr int kTickMs = 5;
    static constexpr int kLogMs = 1000;

    // ---- Lifecycle -----------------------------------------------------------------------------
    bool isLoaded() const { return loaded_; }
    // Loads the window when needed and activates it (an editor's Monitor command).
    void Show();
    void Form_Load();
    void Form_Activate();
    // Closes the window: stops a run, ends logging, shows the editor again.
    void Unload();

    // ---- The main window's view of the monitor -------------------------------------------------
    int tag() const override { return kTag; }
    void unload() override { Unload(); }
    // The toolbar's settings commands are the editors'; while the monitor is active they do nothing.
    void mNew_Click() override {}
    void mOpenSetting_Click() override {}
    void mSaveSetting_Click() override {}
    void mUpload_Click() override {}
    void mDownload_Click() override {}
    void mMonitoring_Click() override {}
    void mKP_Click() override {}
    void mPowerSaving_Click() override {}
    // Nothing of the monitor's is lost at the program's end: no question.
    bool queryExit() override { return true; }

    // ---- Commands ------------------------------------------------------------------------------
    void cmdMonitorStart_Click();
    void cmdMonitorStop_Click();
    void cmdRetrun_Click();
    void ImageStart_Click();
    void ImageStop_Click();
    void ImageReturn_Click();
    void mReturn_Click() { cmdRetrun_Click(); }
    void mCommSetting_Click();
    void mLogging_Click();
    void mLogoff_Click();

    // ---- Timers --------------------------------------------------------------------------------
    void Timer1_monitor_Timer();
    void Timer1_log_Timer();
    bool monitorTimerOn() const { return monitorTimer_.isActive() || monitorState().Timer1_monitor; }
    bool logTimerOn() const { return logTimer_.isActive(); }
    int logTimerInterval() const { return logTimer_.interval(); }
    // True while a start or a tick waits for the device.
    bool exchangeUnderWay() const { return busy_; }

    // OK of the logging dialog: opens the chosen file and starts the log timer. False (message
    // shown, logging off) when the file cannot be opened.
    bool startLogging();
    // The path the log-file dialog left.
    QString CommonDialog1FileName;

    // ---- State shown ---------------------------------------------------------------------------
    QString caption;
    MonitorMenuItem mFile, mReturn, mSetting, mCommSetting, mLogging, mLogoff;
    PictureButton ImageStart, ImageStop, ImageReturn;
    static QString frameCaption(int set) {
        return set == 0 ? QStringLiteral(" Channel _ A ") : QStringLiteral(" Channel _ B ");
    }
    static QString lampNames() {
        return QStringLiteral("RST1            RST2           OUT1           OUT2");
    }

    // What the window needs of the parts above it, installed once by the program.
    void setHost(MonitorHost* host) { monitorHost_ = host; }
    MonitorHost* host() const { return monitorHost_; }
    void checkWiring(WiringCheck& check) const { check.need(monitorHost_ != nullptr, "frmMonitoring.host"); }

signals:
    void changed();
    void loadedChanged(bool loaded);

private:
    void setIdleButtons(bool border);
    void setRunningButtons();
    void stopLogging();
    void scheduleTick();
    void endExchange();
    void showTickOutcome();
    void watchLine();
    bool lineLost() const;
    static void releaseActivityText();

    bool loaded_ = false;
    QPointer<MainWindowState> host_; // the main window that lists the monitor among its children
    MonitorHost* monitorHost_ = nullptr;
    bool busy_ = false;
    bool unsuppressAfterExchange_ = false;
    int generation_ = 0; // one per start and per load: a start that returns late finds its window gone
    QMetaObject::Connection lineWatch_;
    bool lineHungUp_ = false; // the port reported its line lost since the start
    QTimer monitorTimer_;
    QTimer logTimer_;
};

// The logging dialog as a presentation model.
class frmLogging : public QObject {
    Q_OBJECT
public:
    explicit frmLogging(frmMonitoring& monitor, QObject* parent = nullptr);

    void Form_Load();
    // Digits and Backspace go in; false discards the key.
    static bool txtScanRate_KeyPress(QChar key);
    // False keeps the dialog open (the rate was refused).
    bool OKButton_Click();
    void CancelButton_Click() {}

    QString caption, frame1Caption, chkLogErrorCaption, frame3Caption, okCaption, cancelCaption;
    std::array<QString, 3> optDelimitersCaptions;
    QString txtScanRate;
    bool chkLogError = false;
    int optDelimiters = 0;

private:
    frmMonitoring& monitor_;
};

// The editor of the main window's machine type, shown again as it was, unless the program is
// exiting from the monitor.
void ShowEditorOfMachineType();

} // namespace kelmora
