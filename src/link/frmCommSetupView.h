#pragma once
// The communication settings dialog on screen: widgets bound to frmCommSetup, layout only.
#include "link/frmCommSetup.h"

#include <QDialog>
#include <array>

class QBoxLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kelmora {

// Widgets carry the model's control names as object names.
class frmCommSetupView final : public QDialog {
    Q_OBJECT
public:
    // The model must be loaded (Form_Load) and outlive the view.
    explicit frmCommSetupView(frmCommSetup& model, QWidget* parent = nullptr);

    // Esc: closing goes through the model, which may hold it back until a search has ended.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    using Combo = frmCommSetup::Combo;
    using Text = frmCommSetup::Text;

    void createControls();
    void buildLayout();
    void fitScreen(QWidget* body, QBoxLayout* timing);
    void bindControls();
    void refresh();

    QComboBox* makeCombo(Combo which, const char* name);
    QLineEdit* makeLineEdit(Text which, const char* name);

    frmCommSetup& model_;
    std::array<QComboBox*, 7> combos_{};
    std::array<QLineEdit*, 3> texts_{};
    std::array<QRadioButton*, 2> optProtocal_{};
    std::array<QRadioButton*, 2> optModeSelect_{};
    QGroupBox *framePCCommSetting_, *frameComPort_, *frameCommSetting_, *frameTimeOut_, *frameDelay_,
        *frameProtocol_, *frameDeviceIDSetting_, *frameModeSelect_, *frameManual_, *framuAuto_;
    QWidget *frameMenu_, *frameAuto_;
    QLabel *lblBaudRate_, *lblDataBit_, *lblParity_, *lblStopBit_, *lblDeviceID_menu_, *lblDeviceID_Auto_,
        *lblTimeOutUnit_, *lblDelayUnit_;
    QPushButton *cmdSearch_, *cmdStop_, *cmdOK_, *cmdApply_, *cmdCancel_;
};

// The Communication Settings command: shows the dialog modally with the stored settings; once it has
// closed (and closed the port with it), rewrites status panels 2 and 3.
void ShowCommSetupDialog(QWidget* parent);

} // namespace kelmora
