#pragma once
// The monitor window: two pictures of the device's display, the information texts, Start, Stop and
// Return, and the File and Option menus, all bound to frmMonitoring.
#include <QDialog>
#include <QWidget>
#include <array>

class QLabel;
class QPlainTextEdit;
class QAction;
class QLineEdit;
class QCheckBox;
class QRadioButton;
class QGroupBox;
class QPushButton;

namespace kelmora {

class frmMonitoring;
class frmLogging;
class DisplayPicture;

class frmMonitoringView final : public QWidget {
    Q_OBJECT
public:
    explicit frmMonitoringView(frmMonitoring& model, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void redraw();

    frmMonitoring& model_;
    std::array<DisplayPicture*, 2> displays_{};
    std::array<QPlainTextEdit*, 2> info_{};
    std::array<QGroupBox*, 2> frames_{};
    QLabel* start_;
    QLabel* stop_;
    QLabel* return_;
    QAction* mReturn_;
    QAction* mCommSetting_;
    QAction* mLogging_;
    QAction* mLogoff_;
    class QMenu* mFile_;
    class QMenu* mSetting_;
};

// The logging dialog, modal.
class frmLoggingView final : public QDialog {
    Q_OBJECT
public:
    explicit frmLoggingView(frmLogging& model, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ok();

    frmLogging& model_;
    QLineEdit* rate_;
    QCheckBox* errors_;
    std::array<QRadioButton*, 3> delimiters_{};
};

// The monitor window and its logging dialog as the program shows them, over `parent`.
frmMonitoringView* MakeMonitorView(frmMonitoring& model, QWidget* parent);
void ShowLoggingDialog(frmMonitoring& model, QWidget* parent);

} // namespace kelmora
