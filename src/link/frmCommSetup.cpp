/*
 * Holds the state of the communication setup dialog as plain control data and runs the handlers
 * the view triggers, emitting changed once per outermost handler through Batch. Form_Load fills
 * the controls from commState and commSetupState. ApplyCommSettings validates the fields and
 * writes them back to commState. A search opens the port with the settings already applied and
 * probes slave addresses 1 to 255, listing the devices whose machine type is 2 to 4. unload closes
 * the port and refreshes the status panels, but while a search runs it only stops the search and
 * closes once the search ends.
 */
#include "link/frmCommSetup.h"

#include "link/ErrorTable.h"
#include "link/General_Function.h"
#include "link/Hex.h"
#include "model/MainWindowState.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"

#include <limits>
#include <utility>

namespace kelmora {

namespace {

// Besides the digits, digitKey lets through only this key code.
constexpr int kBackspace = 8;
// The device-ID menu lists 1 to this value, the search probes up to it, and Apply refuses anything
// above it.
constexpr int kMaxSlaveID = 255;
// The search reads this one register from each address, and the reply gives the machine type.
constexpr qint32 kIdentityRegister = 0x404;
// The smallest time-out in ms that Apply accepts; the largest delay follows on the next line.
constexpr qint32 kMinTimeOut = 50;
constexpr qint32 kMaxDelay = 60000;

// A search lists the machine types 2 to 4, under the names the machine-type dialog gives them.
bool listedType(int machineType) {
    return machineType >= 2 && machineType <= 4;
}

QString hexID(qint32 id) {
    // The hex digits are zero-padded to at least two, so 10 gives "0A" and 255 gives "FF".
    return QStringLiteral("%1").arg(id, 2, 16, QLatin1Char('0')).toUpper();
}

// The number in the digits at the start of `text` (after blanks), in base 10 or 16; 0 when there are
// none. It stops growing once past any value the dialog accepts, so long texts cannot overflow.
qint64 leadingNumber(const QString& text, int base) {
    const QString t = text.trimmed();
    qint64 value = 0;
    for (QChar c : t) {
        // The base-10 case also goes through hexDigit and stops at the first letter. For example,
        // "12ab" in base 10 gives 12, while "1A5" in base 16 gives 421.
        const int d = hexDigit(c);
        if (d < 0 || d >= base)
            break;
        // Clamping at the qint32 maximum makes "99999999999" give 2147483647 instead of wrapping.
        value = std::min<qint64>(value * base + d, std::numeric_limits<qint32>::max());
    }
    return value;
}

// The port number in a port text: the signed decimal number after "COM"; 0 when there is none;
// nothing when it does not fit the stored setting.
std::optional<qint16> portNumber(const QString& portText) {
    // The first three characters are skipped whatever they are, so "COM12" gives 12, "COM-3" gives
    // -3, and "COM" or "COMx" gives 0.
    QString t = portText.mid(3).trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    qint64 value = 0;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
        // The bound of 32768 lets "-32768" reach the sign step; a positive 32768 is then caught by
        // the range check below, and "COM40000" stops here.
        if (value > std::numeric_limits<qint16>::max() + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(value);
}

int digitKey(int KeyAscii) {
    // Returns the key unchanged when accepted and 0 when rejected.
    return (KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == kBackspace ? KeyAscii : 0;
}

// Feeds each character through a key filter as if it were typed. One rejected character rejects
// the whole text, and a filter that rewrites a key rewrites the text, so "1a" through the menu
// filter gives "1A" and "1g" gives nothing.
std::optional<QString> filterEach(const QString& text, int (*filter)(int)) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const int k = filter(c.unicode());
        if (k == 0)
            return std::nullopt;
        out += QChar(static_cast<char16_t>(k));
    }
    return out;
}

} // namespace

// One instance shared by every opening of the dialog, so the manual ID index and the search
// results survive unload and reappear at the next Form_Load.
CommSetupState& commSetupState() {
    static CommSetupState s;
    return s;
}

void resetCommSetupState() {
    commSetupState() = CommSetupState{};
}

// Groups the changes of one handler into one change signal, however handlers nest.
class frmCommSetup::Batch {
public:
    // Only the outermost destructor emits. For example, Form_Load calling chooseEntry, which calls
    // cboComPort_Click, nests three deep yet emits changed only once.
    explicit Batch(frmCommSetup& f) : f_(f) { ++f_.batchDepth_; }
    ~Batch() {
        if (--f_.batchDepth_ == 0)
            emit f_.changed();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    frmCommSetup& f_;
};

// The entry order matches the stored indexes: BaudIndex 3 is the fourth baud entry, 9600, and
// parity, data-bit and stop-bit indexes follow their lists the same way.
frmCommSetup::frmCommSetup(QObject* parent) : QObject(parent) {
    // The fixed entries and texts of the window; the same in every language.
    cboBaudRate.entries = {
        QStringLiteral("1200     Bps"), QStringLiteral("2400     Bps"), QStringLiteral("4800     Bps"),
        QStringLiteral("9600     Bps"), QStringLiteral("14400   Bps"),  QStringLiteral("19200   Bps"),
        QStringLiteral("28800   Bps"),  QStringLiteral("38400   Bps"),  QStringLiteral("57600   Bps")};
    cboParity.entries = {QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even")};
    cboDataBits.entries = {QStringLiteral("7 bits"), QStringLiteral("8 bits")};
    cboStopBits.entries = {QStringLiteral("1 bit"), QStringLiteral("2 bits")};
    cboAddress_Auto.editable = false;
    txtTimeOut.maxLength = 6;
    txtCommDelayTime.maxLength = 6;
    txtDeviceID_Auto.maxLength = 2;
    optProtocal[0].caption = QStringLiteral("Ascii");
    optProtocal[1].caption = QStringLiteral("RTU");
    optProtocal[1].enabled = false; // only Modbus ASCII is spoken
    lblTimeOutUnit.caption = QStringLiteral("ms");
    lblDelayUnit.caption = QStringLiteral("ms");
    // Stop is enabled only while a search runs.
    cmdStop.enabled = false;
}

ComboState& frmCommSetup::combo(Combo which) {
    // Forwards to the const overload so that a single switch maps enum values to controls.
    return const_cast<ComboState&>(std::as_const(*this).combo(which));
}

const ComboState& frmCommSetup::combo(Combo which) const {
    switch (which) {
    case Combo::ComPort:
        return cboComPort;
    case Combo::BaudRate:
        return cboBaudRate;
    case Combo::Parity:
        return cboParity;
    case Combo::DataBits:
        return cboDataBits;
    case Combo::StopBits:
        return cboStopBits;
    case Combo::DeviceIDMenu:
        return cboDeviceID_Menu;
    case Combo::AddressAuto:
        break;
    }
    // AddressAuto, and any value outside the enum, resolve to cboAddress_Auto.
    return cboAddress_Auto;
}

TextState& frmCommSetup::text(Text which) {
    return const_cast<TextState&>(std::as_const(*this).text(which));
}

const TextState& frmCommSetup::text(Text which) const {
    switch (which) {
    case Text::TimeOut:
        return txtTimeOut;
    case Text::CommDelayTime:
        return txtCommDelayTime;
    case Text::DeviceIDAuto:
        break;
    }
    return txtDeviceID_Auto;
}

bool frmCommSetup::chooseEntry(Combo which, int index) {
    ComboState& c = combo(which);
    // Index -1 clears the selection and text; an index outside the list returns false with no
    // change, handler or signal. For example, a stored CommPort of 0 selects -1 and leaves the
    // port field empty, which Apply then refuses.
    if (index < -1 || index >= c.entries.size())
        return false;
    Batch batch(*this);
    c.index = index;
    c.text = index >= 0 ? c.entries.at(index) : QString();
    // The click handler runs even when the same index is chosen again, so reselecting an entry
    // still enables Apply.
    runClickHandler(which);
    return true;
}

void frmCommSetup::typeText(Combo which, const QString& typed) {
    ComboState& c = combo(which);
    if (!c.editable)
        return;
    Batch batch(*this);
    // Typing drops the selection but keeps the text, and runs no click handler, so typing alone
    // does not enable Apply.
    c.index = -1;
    c.text = typed;
}

void frmCommSetup::setText(Text which, const QString& typed) {
    TextState& t = text(which);
    // Text longer than maxLength is cut, e.g. "1234567" in the time-out field becomes "123456".
    // Unchanged text returns with no signal and no change handler.
    const QString value = t.maxLength > 0 ? typed.left(t.maxLength) : typed;
    if (value == t.text)
        return;
    Batch batch(*this);
    t.text = value;
    // Only the time-out and delay fields have change handlers; a new device-ID text emits changed
    // without enabling Apply.
    if (which == Text::TimeOut)
        txtTimeOut_Change();
    else if (which == Text::CommDelayTime)
        txtCommDelayTime_Change();
}

void frmCommSetup::runClickHandler(Combo which) {
    switch (which) {
    case Combo::ComPort:
        cboComPort_Click();
        break;
    case Combo::BaudRate:
        cboBaudRate_Click();
        break;
    case Combo::Parity:
        cboParity_Click();
        break;
    case Combo::DataBits:
        cboDataBits_Click();
        break;
    case Combo::StopBits:
        cboStopBits_Click();
        break;
    case Combo::DeviceIDMenu:
        cboDeviceID_Menu_Click();
        break;
    case Combo::AddressAuto:
        cboAddress_Auto_Click();
        break;
    }
}

int frmCommSetup::cboDeviceID_Menu_KeyPress(int KeyAscii) {
    // Lower-case a to f become upper case, e.g. 'b' (98) gives 'B' (66); digits and backspace
    // pass, and every other key returns 0.
    if (KeyAscii >= 'a' && KeyAscii <= 'f')
        return KeyAscii - 'a' + 'A';
    if (KeyAscii >= 'A' && KeyAscii <= 'F')
        return KeyAscii;
    return digitKey(KeyAscii);
}

int frmCommSetup::txtTimeOut_KeyPress(int KeyAscii) {
    return digitKey(KeyAscii);
}

int frmCommSetup::txtCommDelayTime_KeyPress(int KeyAscii) {
    return digitKey(KeyAscii);
}

std::optional<QString> frmCommSetup::filterText(Combo which, const QString& text) {
    // Only the device-ID menu filters its text; every other combo accepts it as given.
    if (which == Combo::DeviceIDMenu)
        return filterEach(text, &cboDeviceID_Menu_KeyPress);
    return text;
}

std::optional<QString> frmCommSetup::filterText(Text which, const QString& text) {
    switch (which) {
    case Text::TimeOut:
        return filterEach(text, &txtTimeOut_KeyPress);
    case Text::CommDelayTime:
        return filterEach(text, &txtCommDelayTime_KeyPress);
    // The automatic device-ID field is not filtered.
    case Text::DeviceIDAuto:
        break;
    }
    return text;
}

void frmCommSetup::LoadCaptions_CommSetup() {
    // Pairs each control with its string ID in the resource table; both device-ID labels share
    // 119.
    const std::pair<ControlState*, int> captions[] = {
        {&window, 103},           {&framePCCommSetting, 104},
        {&frameComPort, 105},     {&frameCommSetting, 106},
        {&lblBaudRate, 107},      {&lblDataBit, 108},
        {&lblParity, 109},        {&lblStopBit, 110},
        {&frameTimeOut, 111},     {&FrameDelay, 354},
        {&frameProtocol, 345},    {&frameDeviceIDSetting, 113},
        {&frameModeSelect, 114},  {&OptModeSelect[0], 116},
        {&OptModeSelect[1], 117}, {&frameManual, 118},
        {&lblDeviceID_menu, 119}, {&framuAuto, 120},
        {&lblDeviceID_Auto, 119}, {&cmdSearch, 122},
        {&cmdStop, 123},          {&cmdOK, 102},
        {&cmdApply, 124},         {&cmdCancel, 125},
    };
    for (const auto& [control, id] : captions)
        control->caption = LoadResString(id);
}

void frmCommSetup::Form_Load() {
    // One batch for the whole load, so the view gets a single changed signal after all fields are
    // set.
    Batch batch(*this);
    const CommState& s = commState();
    const CommSetupState& shared = commSetupState();
    LoadCaptions_CommSetup();

    cboComPort.entries.clear();
    // Entries are COM1 to COM16, so stored port 1 selects index 0 and a port above 16 selects
    // nothing.
    for (int port = 1; port <= 16; ++port)
        cboComPort.entries << QStringLiteral("COM%1").arg(port);
    cboDeviceID_Menu.entries.clear();
    cboDeviceID_Menu.index = -1;
    // Entries "01" to "FF" sit at index id - 1, the same mapping Apply uses for ManualIDIndex.
    for (int id = 1; id <= kMaxSlaveID; ++id)
        cboDeviceID_Menu.entries << hexID(id);

    // setText runs the change handlers, which enable Apply.
    setText(Text::TimeOut, QString::number(s.CommTimeOut));
    setText(Text::CommDelayTime, QString::number(s.CommDelayTime));

    // Each selection that does not fit its list is skipped and leaves the field as it was.
    chooseEntry(Combo::ComPort, s.CommPort - 1);
    chooseEntry(Combo::BaudRate, s.BaudIndex);
    chooseEntry(Combo::Parity, s.ParityIndex);
    chooseEntry(Combo::DataBits, s.DataBitsIndex);
    chooseEntry(Combo::StopBits, s.StopBitsIndex);
    // A stored protocol outside 0 to 1 sets neither option, and ProtocolChoice keeps whatever it
    // held.
    if (s.Protocol >= 0 && s.Protocol <= 1)
        optProtocal_Click(s.Protocol);
    chooseEntry(Combo::DeviceIDMenu, shared.ManualIDIndex);

    // Results of an earlier search reappear, and selecting one copies its ID into the automatic
    // field through cboAddress_Auto_Click.
    cboAddress_Auto.entries = shared.FoundDevices;
    chooseEntry(Combo::AddressAuto, shared.FoundDeviceIndex);

    if (s.DeviceIDMode >= 0 && s.DeviceIDMode <= 1)
        OptModeSelect_Click(s.DeviceIDMode);

    // Last: the selections above ran handlers that enable Apply.
    cmdApply.enabled = false;
}

void frmCommSetup::cboComPort_Click() {
    Batch batch(*this);
    cmdApply.enabled = true;
}

void frmCommSetup::cboBaudRate_Click() {
    Batch batch(*this);
    cmdApply.enabled = true;
}

void frmCommSetup::cboParity_Click() {
    Batch batch(*this);
    cmdApply.enabled = true;
}

void frmCommSetup::cboDataBits_Click() {
    Batch batch(*this);
    cmdApply.enabled = true;
}

void frmCommSetup::cboStopBits_Click() {
    Batch batch(*this);
    cmdApply.enabled = true;
}

void frmCommSetup::cboDeviceID_Menu_Click() {
    Batch batch(*this);
    cmdApply.enabled = true;
}

void frmCommSetup::cboAddress_Auto_Click() {
    // With no entries the automatic ID text is kept. Otherwise an entry "1F : name" gives "1F".
    if (cboAddress_Auto.entries.isEmpty())
        return;
    Batch batch(*this);
    txtDeviceID_Auto.text = cboAddress_Auto.text.left(2);
}

void frmCommSetup::txtTimeOut_Change() {
    Batch batch(*this);
    cmdApply.enabled = true;
}

void frmCommSetup::txtCommDelayTime_Change() {
    Batch batch(*this);
    cmdApply.enabled = true;
}

void frmCommSetup::selectOption(std::array<OptionState, 2>& pair, int index) {
    // Exactly one option is set for 0 or 1; any other index clears both, which is why the callers
    // check the range first.
    for (int i = 0; i < 2; ++i)
        pair[i].value = i == index;
}

void frmCommSetup::optProtocal_Click(int Index) {
    if (Index < 0 || Index > 1)
        return;
    Batch batch(*this);
    selectOption(optProtocal, Index);
    ProtocolChoice = static_cast<qint16>(Index);
    cmdApply.enabled = true;
}

void frmCommSetup::OptModeSelect_Click(int Index) {
    if (Index < 0 || Index > 1)
        return;
    Batch batch(*this);
    selectOption(OptModeSelect, Index);
    cmdApply.enabled = true;
    // Index 1 enables the search controls and disables the menu; index 0 does the reverse.
    const bool automatic = Index == 1;
    frameAuto.enabled = automatic;
    txtDeviceID_Auto.enabled = automatic;
    cboAddress_Auto.enabled = automatic;
    cmdSearch.enabled = automatic;
    frameMenu.enabled = !automatic;
    cboDeviceID_Menu.enabled = !automatic;
}

qint16 frmCommSetup::ApplyCommSettings() {
    Batch batch(*this);
    CommState& s = commState();
    CommSetupState& shared = commSetupState();
    // Returns 0 when stored, or 1 after showing the error. The checks run in order: combo texts,
    // port, time-out, delay, ID. A refusal before the delay stores nothing.
    const auto refuse = [](int code) -> qint16 {
        ShowErrorMessage(code);
        return 1;
    };

    for (const ComboState* field : {&cboComPort, &cboBaudRate, &cboParity, &cboDataBits, &cboStopBits}) {
        // An empty text here comes, for example, from a stored index that did not fit its list at
        // load.
        if (field->text.isEmpty())
            return refuse(ResultCode::CommSettingsError);
    }
    const std::optional<qint16> port = portNumber(cboComPort.text);
    if (!port)
        return refuse(ResultCode::CommSettingsError);

    if (txtTimeOut.text.isEmpty())
        return refuse(ResultCode::TimeOutSettingError);
    // Digits after the first non-digit are ignored, so "120ms" gives 120; "49" is refused and
    // "0050" is accepted.
    const qint64 timeOut = leadingNumber(txtTimeOut.text, 10);
    if (timeOut < kMinTimeOut)
        return refuse(ResultCode::TimeOutSettingError);

    if (txtCommDelayTime.text.isEmpty())
        return refuse(ResultCode::CommDelayTimeError);
    const qint64 delay = leadingNumber(txtCommDelayTime.text, 10);
    // leadingNumber is never negative, so any text without leading digits gives a delay of 0,
    // which passes.
    if (delay > kMaxDelay)
        return refuse(ResultCode::CommDelayTimeError);
    // Stored before the slave ID is examined: a refused ID leaves the new delay in force.
    s.CommDelayTime = static_cast<qint32>(delay);

    // When neither option is set, the automatic field is used.
    const bool manual = OptModeSelect[0].value;
    const QString idText = manual ? cboDeviceID_Menu.text : txtDeviceID_Auto.text;
    if (idText.isEmpty())
        return refuse(ResultCode::WrongDeviceId);
    // The ID is read as hexadecimal: "1F" gives 31 and "FF" gives 255, while "0" or "100" (256) is
    // refused.
    const qint64 id = leadingNumber(idText, 16);
    if (id < 1 || id > kMaxSlaveID)
        return refuse(ResultCode::WrongDeviceId);
    if (manual) {
        s.DeviceIDMode = 0;
        // For example, ID 0x1F is stored as index 30, the position of "1F" in the menu.
        shared.ManualIDIndex = static_cast<qint16>(id - 1);
    } else {
        s.DeviceIDMode = 1;
        // Stores -1 when no found device is selected.
        shared.FoundDeviceIndex = static_cast<qint16>(cboAddress_Auto.index);
    }

    s.CommPort = *port;
    s.ParityIndex = static_cast<qint16>(cboParity.index);
    s.DataBitsIndex = static_cast<qint16>(cboDataBits.index);
    s.BaudIndex = cboBaudRate.index;
    s.CommTimeOut = static_cast<qint32>(timeOut);
    s.StopBitsIndex = static_cast<qint16>(cboStopBits.index);
    s.DeviceID = static_cast<qint32>(id);
    s.Protocol = ProtocolChoice;
    // Must follow the index assignments above, because BuildCommSettingText reads them from
    // commState.
    s.CommSettingText = BuildCommSettingText();
    UpdateCommStatusPanels();
    cmdApply.enabled = false;
    return 0;
}

void frmCommSetup::cmdApply_Click() {
    Batch batch(*this);
    ApplyCommSettings();
}

void frmCommSetup::cmdOK_Click() {
    Batch batch(*this);
    // A refused apply leaves the dialog open with its error shown.
    if (ApplyCommSettings() == 0)
        unload();
}

void frmCommSetup::cmdCancel_Click() {
    Batch batch(*this);
    unload();
}

void frmCommSetup::setSettingControlsEnabled(bool on) {
    // The search, Stop and device-ID controls are not in this list, and neither is the RTU option,
    // which stays disabled. Re-enabling turns Apply on whatever its state was before.
    for (ControlState* c : std::initializer_list<ControlState*>{
             &cboComPort, &cboBaudRate, &cboDataBits, &cboParity, &cboStopBits, &txtTimeOut,
             &txtCommDelayTime, &OptModeSelect[0], &OptModeSelect[1], &optProtocal[0], &cmdOK, &cmdCancel,
             &cmdApply})
        c->enabled = on;
}

void frmCommSetup::EnableSettingControls() {
    setSettingControlsEnabled(true);
}

void frmCommSetup::DisableSettingControls() {
    setSettingControlsEnabled(false);
}

void frmCommSetup::cmdSearch_Click() {
    // Guards against a second click served during the probes' event loop, and against searching in
    // a dialog already unloaded.
    if (searching_ || unloaded_)
        return;
    // No batch here: the view must follow every step while events are served during the probes.
    searching_ = true;
    DisableSettingControls();
    SearchRunning = true;
    cmdStop.enabled = true;
    cmdSearch.enabled = false;
    cboAddress_Auto.entries.clear();
    cboAddress_Auto.index = -1;
    cboAddress_Auto.text.clear();
    // A single signal so the view shows the cleared list before probing starts.
    emit changed();

    // The applied settings, not what the dialog shows and has not applied yet.
    if (OpenCommPort() == ResultCode::Ok) {
        // Set only once the port has opened, so the probes below run with messages suppressed.
        commState().SuppressMessages = true;
        probeAddresses();
    }
    endSearch();
}

void frmCommSetup::probeAddresses() {
    // Ends after address 255, or at the next check after Stop has cleared SearchRunning.
    for (qint32 address = 1; SearchRunning && address <= kMaxSlaveID; ++address) {
        // Shows the probed address without padding, e.g. 10 as "A".
        txtDeviceID_Auto.text = QString::number(address, 16).toUpper();
        emit changed();
        // A Stop served here, or during the read, ends the search after this address.
        platform::serveWaitingEvents();

        QString reply;
        // A separate copy, because ReadHoldingRegisters takes the slave by reference and must not
        // move the loop counter.
        qint32 slave = address;
        const qint16 result = ReadHoldingRegisters(slave, kIdentityRegister, 1, reply, commState().Protocol);
        commState().LastErrorCode = result;
        if (result == ResultCode::Ok) {
            bool ok = false;
            // In the ASCII reply ":" plus address, function and byte count take seven characters,
            // so characters 7 and 8 are the high byte of the register value.
            const int machineType = reply.mid(7, 2).toInt(&ok, 16);
            if (ok)
                listDevice(address, machineType);
        }
        // Checked only at the last address, so a search stopped earlier shows no message.
        if (address == kMaxSlaveID && cboAddress_Auto.entries.isEmpty()) {
            // Every address probed and none listed: no probed address may stay behind as a found ID.
            txtDeviceID_Auto.text.clear();
            emit changed();
            platform::messages().show(QStringLiteral("Search"), LoadResString(245), MsgIcon::Exclamation,
                                      MsgButtons::Ok);
            break;
        }
    }
}

void frmCommSetup::listDevice(qint32 address, int machineType) {
    if (!listedType(machineType))
        return;
    // The entry starts with the two-digit hex ID, e.g. "0A : caption"; cboAddress_Auto_Click and
    // endSearch take those two characters.
    cboAddress_Auto.entries << hexID(address) + QStringLiteral(" : ") + MachineTypeCaption(machineType);
    // The first device found is selected; later ones are appended without changing the selection.
    if (cboAddress_Auto.entries.size() == 1) {
        chooseEntry(Combo::AddressAuto, 0);
        commSetupState().FoundDeviceIndex = 0;
    }
    emit changed();
}

void frmCommSetup::endSearch() {
    // An empty search keeps the stored list from before. Otherwise the selected entry's ID
    // replaces whatever Stop cleared.
    if (!cboAddress_Auto.entries.isEmpty()) {
        commSetupState().FoundDevices = cboAddress_Auto.entries;
        txtDeviceID_Auto.text = cboAddress_Auto.text.left(2);
    }
    cmdStop.enabled = false;
    cmdSearch.enabled = true;
    EnableSettingControls();
    // Closes the port whether or not the search was the one that opened it.
    if (IsCommPortOpen())
        CloseCommPort();
    searching_ = false;
    emit changed();
    // Carries out a close that unload requested during the search.
    if (closeAfterSearch_)
        unload();
}

void frmCommSetup::cmdStop_Click() {
    Batch batch(*this);
    // The probe loop sees this at its next check, after the current read has returned.
    SearchRunning = false;
    txtDeviceID_Auto.text.clear();
}

bool frmCommSetup::Form_QueryUnload() {
    Batch batch(*this);
    unload();
    // Returns false while a search runs, since the close is then deferred until endSearch.
    return unloaded_;
}

void frmCommSetup::unload() {
    Batch batch(*this);
    if (searching_) {
        // Never under a running search: stop it, and close once it has ended.
        closeAfterSearch_ = true;
        cmdStop_Click();
        return;
    }
    // A second unload does nothing, so the port is closed and the panels refreshed once.
    if (unloaded_)
        return;
    unloaded_ = true;
    // The port goes with the dialog; the command that showed it then rewrites panels 2 and 3.
    CloseCommPort();
    UpdateCommStatusPanels();
}

} // namespace kelmora
