#pragma once
// The communication settings dialog as plain data: every control's state, its handlers, the checks
// of Apply and the device search. The window only mirrors this and forwards what the user does.
#include <QObject>
#include <QStringList>
#include <array>
#include <optional>

namespace kelmora {

// What the dialog keeps between its openings; memory only.
struct CommSetupState {
    qint16 ManualIDIndex = 0;    // the hand-entered slave ID minus 1
    qint16 FoundDeviceIndex = 0; // chosen entry of the search list, -1 for none
    QStringList FoundDevices;    // entries of the last search that listed a device
};

CommSetupState& commSetupState();
void resetCommSetupState();

struct ControlState {
    QString caption;
    bool enabled = true;
    bool visible = true;
};

// A drop-down: `index` is the chosen entry (-1 for none); `text` is what the field shows, an
// entry's text or, in an editable one, whatever was typed.
struct ComboState : ControlState {
    QStringList entries;
    int index = -1;
    QString text;
    bool editable = true;
};

struct TextState : ControlState {
    QString text;
    int maxLength = 0; // 0: no limit
};

struct OptionState : ControlState {
    bool value = false;
};

class frmCommSetup final : public QObject {
    Q_OBJECT
public:
    enum class Combo { ComPort, BaudRate, Parity, DataBits, StopBits, DeviceIDMenu, AddressAuto };
    enum class Text { TimeOut, CommDelayTime, DeviceIDAuto };

    explicit frmCommSetup(QObject* parent = nullptr);

    ComboState& combo(Combo which);
    const ComboState& combo(Combo which) const;
    TextState& text(Text which);
    const TextState& text(Text which) const;

    // What the user (or the program) does to the controls.
    // Chooses entry `index` (-1 empties the field) and runs the drop-down's handler; false, and
    // nothing happens, for an index beyond the list.
    bool chooseEntry(Combo which, int index);
    // Text typed into an editable drop-down: no entry is chosen and no handler runs.
    void typeText(Combo which, const QString& text);
    // Text typed into a text field (cut to its maximum length); runs the field's change handler.
    void setText(Text which, const QString& text);

    // Key filters: the character code to take in place of `KeyAscii`, 0 to swallow it.
    static int cboDeviceID_Menu_KeyPress(int KeyAscii);
    static int txtTimeOut_KeyPress(int KeyAscii);
    static int txtCommDelayTime_KeyPress(int KeyAscii);
    // A field's key filter over every character of a text that reaches it (typed or pasted): the
    // text as the field takes it, or nothing when a character would be swallowed.
    static std::optional<QString> filterText(Combo which, const QString& text);
    static std::optional<QString> filterText(Text which, const QString& text);

    void Form_Load();
    void cboComPort_Click();
    void cboBaudRate_Click();
    void cboParity_Click();
    void cboDataBits_Click();
    void cboStopBits_Click();
    void cboDeviceID_Menu_Click();
    void cboAddress_Auto_Click();
    void txtTimeOut_Change();
    void txtCommDelayTime_Change();
    void optProtocal_Click(int Index);
    void OptModeSelect_Click(int Index);
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    // Probes slave addresses 1 to 255; serves events while it runs, so Stop is heard between probes.
    void cmdSearch_Click();
    void cmdStop_Click();

    // The window's close box or Esc. During a search this stops it and the dialog closes once the
    // search has ended; the answer is whether the window may close now. Closing closes the port and
    // rewrites status panels 2 and 3.
    bool Form_QueryUnload();
    bool isUnloaded() const { return unloaded_; }
    bool isSearching() const { return searching_; }

    // 0 stored, 1 refused (the message has been shown).
    qint16 ApplyCommSettings();

    // Controls.
    ControlState window;
    ControlState framePCCommSetting, frameComPort, frameCommSetting, frameTimeOut, FrameDelay, frameProtocol;
    ControlState frameDeviceIDSetting, frameModeSelect, frameManual, frameMenu, framuAuto, frameAuto;
    ControlState lblBaudRate, lblDataBit, lblParity, lblStopBit, lblDeviceID_menu, lblDeviceID_Auto;
    ControlState lblTimeOutUnit, lblDelayUnit;
    ComboState cboComPort, cboBaudRate, cboParity, cboDataBits, cboStopBits, cboDeviceID_Menu,
        cboAddress_Auto;
    TextState txtTimeOut, txtCommDelayTime, txtDeviceID_Auto;
    std::array<OptionState, 2> optProtocal, OptModeSelect;
    ControlState cmdSearch, cmdStop, cmdOK, cmdApply, cmdCancel;

    // True from the start of a search until Stop.
    bool SearchRunning = false;
    // The protocol option last clicked.
    qint16 ProtocolChoice = 0;

signals:
    void changed();

private:
    class Batch;
    void LoadCaptions_CommSetup();
    void EnableSettingControls();
    void DisableSettingControls();
    void setSettingControlsEnabled(bool on);
    void runClickHandler(Combo which);
    void selectOption(std::array<OptionState, 2>& pair, int index);
    void probeAddresses();
    void listDevice(qint32 address, int machineType);
    void endSearch();
    void unload();

    int batchDepth_ = 0;
    bool searching_ = false;
    bool closeAfterSearch_ = false;
    bool unloaded_ = false;
};

} // namespace kelmora
