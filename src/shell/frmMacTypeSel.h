#pragma once
// The machine-type dialog's decisions: the four machine types with their captions, which one is
// chosen, and what OK and Cancel report. The dialog window (frmMacTypeSelView) only shows this.
#include "model/MainWindowState.h"

#include <QObject>
#include <QString>
#include <array>

namespace kelmora {

class frmMacTypeSel final : public QObject {
    Q_OBJECT
public:
    static constexpr int kOptions = 4;
    // The options from top to bottom: R2, R3, R4, R1.
    static constexpr std::array<int, kOptions> kDisplayOrder{1, 2, 3, 0};

    explicit frmMacTypeSel(QObject* parent = nullptr) : QObject(parent) {}

    // Captions from the string table; option 1 (R2) chosen; nothing chosen for the program yet.
    void Form_Load();
    void grpType_Click(int index);
    // Reports the chosen type (DeviceTypeId) and closes.
    void OKButton_Click();
    void CancelButton_Click();

    int selectedIndex() const { return selected_; }
    // The caption of option 0..3 (option n is machine type n + 1).
    static QString optionCaption(int index) { return MachineTypeCaption(index + 1); }

    QString caption;       // "Select a machine type "
    QString okCaption;     // "OK"
    QString cancelCaption; // "Cancel"

signals:
    void changed();
    void closeRequested();

private:
    int selected_ = 1;
};

} // namespace kelmora
