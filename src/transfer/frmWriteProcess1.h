#pragma once
// The job dialog as a presentation model: it runs one upload, download or compare, advances its
// progress bar from a timer while the job waits for the device, closes the port afterwards and
// reports the outcome. The window (frmWriteProcess1View) only shows this state.
#include <QObject>
#include <QString>
#include <QTimer>

namespace kelmora {

class UploadJudge;

class frmWriteProcess1 final : public QObject {
    Q_OBJECT
public:
    static constexpr int kProgressMax = 30;
    static constexpr int kDesignInterval = 300;

    explicit frmWriteProcess1(QObject* parent = nullptr);
    ~frmWriteProcess1() override;
    // The dialog of the job that is running, or nullptr.
    static frmWriteProcess1* instance();

    QString label() const { return label_; }
    int progress() const { return progress_; }
    int timerInterval() const { return timer_.interval(); }
    bool timerRunning() const { return timer_.isActive(); }
    bool isVisible() const { return visible_; }
    bool isUnloaded() const { return unloaded_; }
    bool jobRunning() const { return jobRunning_; }

    // Loading: the bar starts at 1.
    void Form_Load();
    // Runs the job that the main window's ProcessOperation (and DownloadPart) names, then closes
    // the port, unloads the dialog and reports the outcome.
    void Form_Activate();
    // The progress timer: 2 more while the bar is below its maximum minus 1.
    void Timer1_Timer();

    // What a job does to its dialog.
    void startProgressTimer();
    void progressStep();
    void hide();

    // The close box and Esc: refused while the job runs.
    bool mayClose() const { return !jobRunning_; }
    // An upload's judge (see UploadJudge); none: every finished upload counts.
    void setUploadJudge(UploadJudge* judge) { uploadJudge_ = judge; }

signals:
    void changed();
    void unloadRequested(); // the window closes

private:
    void setLabel(const QString& text);
    void setProgress(int value);
    void unload();

    QTimer timer_;
    QString label_;
    int progress_ = 0;
    bool visible_ = true;
    bool unloaded_ = false;
    bool jobRunning_ = false;
    UploadJudge* uploadJudge_ = nullptr;
};

// What the windows that start a job call once they have locked themselves and set the job code
// (and the download part): loads the job dialog, shows it modally (or runs it without a window
// when none is installed) and returns once it has unloaded. An upload is judged by `uploadJudge`.
void ShowJobDialog(UploadJudge* uploadJudge = nullptr);

// What the jobs tell their dialog; nothing happens when no dialog is up.
void JobStartProgressTimer();
void JobProgressStep();
void JobHideDialog();

} // namespace kelmora
