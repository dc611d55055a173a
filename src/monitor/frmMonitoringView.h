#pragma once
// The monitor window: two pictures of the device's display, the information texts, Start, Stop and
// Return, and the File and Option menus, all bound to frmMonitoring.
#include <QDialog>
#include <QList>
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
class QMdiArea;
class QMdiSubWindow;
class QMenuBar;

namespace kelmora {

class frmMonitoring;
class frmLogging;
class DisplayPicture;

class frmMonitoringView final : public QWidget {
    Q_OBJECT
public:
    // A child window in `area` whose menus take `menuBar` while it is the active one; without an
    // area, a window of its own with its own menu bar (screenshots, tests).
    frmMonitoringView(frmMonitoring& model, QMdiArea* area = nullptr, QMenuBar* menuBar = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void redraw();
    void loadedChanged(bool loaded);
    void activated(QMdiSubWindow* window);
    void swapMenus(bool ours);

    frmMonitoring& model_;
    QMdiArea* area_;
    QMenuBar* menuBar_;
    QMdiSubWindow* sub_ = nullptr;
    QList<QAction*> topMenus_, mainMenus_;
    bool menusSwapped_ = false;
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

// Puts the monitor into the program: the editors' Monitor command shows it, its window is built in
// the main window's work area the first time it shows, and Logging... shows its dialog over `parent`.
void InstallMonitorWindow(QMdiArea* area, QMenuBar* menuBar, QWidget* parent);
void ShowLoggingDialog(frmMonitoring& model, QWidget* parent);

} // namespace kelmora
