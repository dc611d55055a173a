#pragma once
// The job dialog's window: a label and a progress bar bound to frmWriteProcess1, shown modally.
#include <QDialog>

class QLabel;
class QProgressBar;

namespace kelmora {

class frmWriteProcess1;

class frmWriteProcess1View final : public QDialog {
    Q_OBJECT
public:
    frmWriteProcess1View(frmWriteProcess1& model, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override; // Esc

private:
    void redraw();

    frmWriteProcess1& model_;
    QLabel* label_;
    QProgressBar* bar_;
    bool activated_ = false;
};

// Shows every job dialog from now on as a modal window over `parent`.
void InstallJobDialogView(QWidget* parent);

} // namespace kelmora
