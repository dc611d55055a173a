// The communication settings dialog's model: loading, key filters, and Apply, OK and Cancel.
#include "link/General_Function.h"
#include "link/frmCommSetup.h"
#include "resources/StringTable.h"
#include "support/TestEnv.h"

#include <QtTest>
#include <functional>

using namespace kelmora;
using namespace kelmora::test;

using Combo = frmCommSetup::Combo;
using Text = frmCommSetup::Text;
using Action = std::function<void(frmCommSetup&)>;
// Registers the std::function alias with Qt's meta-type system, which QTest::addColumn and QFETCH
// need before a data row can carry an Action.
Q_DECLARE_METATYPE(Action)

namespace {

// The scripted platform plus the dialog's own shared state, reset on both ends.
struct SetupEnv : TestEnv {
    // Resetting in the constructor clears dialog state left by anything run earlier, and the
    // destructor resets again so this test's stored IDs and found devices cannot reach the next
    // test; copying is deleted so each reset pair runs once.
    SetupEnv() { resetCommSetupState(); }
    ~SetupEnv() { resetCommSetupState(); }
    SetupEnv(const SetupEnv&) = delete;
    SetupEnv& operator=(const SetupEnv&) = delete;
};

// A dialog as the user finds it on opening.
struct LoadedDialog {
    // Form_Load runs in the constructor body, after f is built, so every test starts from the
    // filled lists and the enabling that opening produces.
    LoadedDialog() { f.Form_Load(); }
    frmCommSetup f;
};

} // namespace

// Each private slot is one QtTest case; a slot ending in _data supplies the rows for the slot of
// the same name, which then runs once per row.
class TestCommSetup : public QObject {
    Q_OBJECT
private slots:
    void loadShowsStartupValues();
    void loadShowsStoredValues();
    void captionsFollowLanguage();
    void keyFilters_data();
    void keyFilters();
    void pastedTextThroughFilters_data();
    void pastedTextThroughFilters();
    void applyChecks_data();
    void applyChecks();
    void refusedSlaveIDKeepsOnlyTheNewDelay();
    void successfulApplyStoresAndStaysOpen();
    void typedTextsOnTheNextOpening();
    void okAndCancel_data();
    void okAndCancel();
    void applyEnabling_data();
    void applyEnabling();
    void modeSelectionSwitchesGroups();
    void choosingBeyondAListFails();
};

void TestCommSetup::loadShowsStartupValues() {
    SetupEnv env;
    LoadedDialog d;
    const frmCommSetup& f = d.f;

    QCOMPARE(f.cboComPort.entries.size(), 16);
    QCOMPARE(f.cboComPort.entries.first(), QStringLiteral("COM1"));
    QCOMPARE(f.cboComPort.entries.last(), QStringLiteral("COM16"));
    // The ID menu lists 01 to FF, so entry i shows the hex of i + 1: entry 9 is 0A and the last,
    // 254, is FF.
    QCOMPARE(f.cboDeviceID_Menu.entries.size(), 255);
    QCOMPARE(f.cboDeviceID_Menu.entries.at(9), QStringLiteral("0A"));
    QCOMPARE(f.cboDeviceID_Menu.entries.last(), QStringLiteral("FF"));
    // Baud entry 4 is 14400; the 9600 startup value sits at index 3, which later tests read back
    // as the stored BaudIndex.
    QCOMPARE(f.cboBaudRate.entries.at(4), QStringLiteral("14400   Bps"));

    QCOMPARE(f.cboComPort.text, QStringLiteral("COM1"));
    QCOMPARE(f.cboBaudRate.text, QStringLiteral("9600     Bps"));
    QCOMPARE(f.cboParity.text, QStringLiteral("None"));
    QCOMPARE(f.cboDataBits.text, QStringLiteral("8 bits"));
    QCOMPARE(f.cboStopBits.text, QStringLiteral("1 bit"));
    QCOMPARE(f.txtTimeOut.text, QStringLiteral("1000"));
    QCOMPARE(f.txtCommDelayTime.text, QStringLiteral("0"));
    // Only the first protocol option can be chosen, because the second starts disabled.
    QVERIFY(f.optProtocal[0].value && !f.optProtocal[1].value);
    QVERIFY(!f.optProtocal[1].enabled);
    QVERIFY(f.OptModeSelect[0].value && !f.OptModeSelect[1].value);
    QCOMPARE(f.cboDeviceID_Menu.text, QStringLiteral("01"));
    QVERIFY(f.frameMenu.enabled && f.cboDeviceID_Menu.enabled);
    // Manual mode is the startup mode, so only the menu group is live; the automatic group, Search
    // and Stop stay disabled until OptModeSelect_Click(1).
    QVERIFY(!f.frameAuto.enabled && !f.cboAddress_Auto.enabled && !f.txtDeviceID_Auto.enabled);
    QVERIFY(!f.cmdSearch.enabled && !f.cmdStop.enabled);
    QVERIFY(f.cboAddress_Auto.entries.isEmpty());
    QVERIFY(f.txtDeviceID_Auto.text.isEmpty());
    // Loading does not count as a change: Apply starts disabled while OK and Cancel are ready.
    QVERIFY(!f.cmdApply.enabled);
    QVERIFY(f.cmdOK.enabled && f.cmdCancel.enabled);
    // Six digits for the time-out and delay, two for the found ID; the found-device list can only
    // be picked from, not typed into.
    QCOMPARE(f.txtTimeOut.maxLength, 6);
    QCOMPARE(f.txtCommDelayTime.maxLength, 6);
    QCOMPARE(f.txtDeviceID_Auto.maxLength, 2);
    QVERIFY(!f.cboAddress_Auto.editable);
}

void TestCommSetup::loadShowsStoredValues() {
    SetupEnv env;
    auto& s = commState();
    s.CommPort = 20; // no such entry: the field stays empty
    // A BaudIndex of -1 likewise leaves the baud field empty, while ParityIndex 2 picks Even.
    s.BaudIndex = -1;
    s.ParityIndex = 2;
    s.DeviceIDMode = 1;
    s.CommTimeOut = 250;
    s.CommDelayTime = 60000;
    // ManualIDIndex 254 is the last menu entry, FF, and is still loaded although DeviceIDMode 1
    // opens the window in automatic mode.
    commSetupState().ManualIDIndex = 254;
    commSetupState().FoundDevices = {"03 : Orsanti 2-S / 2-M / 2-L", "0A : Orsanti 3-S / 3-M / 3-L"};
    // With FoundDeviceIndex 1 the list shows the second found device, and the found-ID field takes
    // its leading ID, 0A.
    commSetupState().FoundDeviceIndex = 1;

    LoadedDialog d;
    const frmCommSetup& f = d.f;
    QCOMPARE(f.cboComPort.text, QString());
    QCOMPARE(f.cboComPort.index, -1);
    QCOMPARE(f.cboBaudRate.text, QString());
    QCOMPARE(f.cboParity.text, QStringLiteral("Even"));
    QCOMPARE(f.txtTimeOut.text, QStringLiteral("250"));
    QCOMPARE(f.txtCommDelayTime.text, QStringLiteral("60000"));
    QCOMPARE(f.cboDeviceID_Menu.text, QStringLiteral("FF"));
    QCOMPARE(f.cboAddress_Auto.entries, commSetupState().FoundDevices);
    QCOMPARE(f.cboAddress_Auto.index, 1);
    QCOMPARE(f.txtDeviceID_Auto.text, QStringLiteral("0A"));
    QVERIFY(f.OptModeSelect[1].value);
    // Stored mode 1 opens with the automatic group live and the menu group off, the reverse of the
    // startup layout.
    QVERIFY(f.frameAuto.enabled && f.cmdSearch.enabled && f.cboAddress_Auto.enabled);
    QVERIFY(!f.frameMenu.enabled && !f.cboDeviceID_Menu.enabled);
    QVERIFY(!f.cmdApply.enabled);
}

void TestCommSetup::captionsFollowLanguage() {
    SetupEnv env;
    // The language is set before loading, so Form_Load looks captions up in that language; each
    // caption must equal the entry its string ID gives there.
    setStringLanguage(kLangSimplifiedChinese);
    LoadedDialog d;
    QCOMPARE(d.f.window.caption, stringIn(103, kLangSimplifiedChinese));
    QCOMPARE(d.f.cmdSearch.caption, stringIn(122, kLangSimplifiedChinese));
    QCOMPARE(d.f.FrameDelay.caption, stringIn(354, kLangSimplifiedChinese));
    // Fixed texts of the window stay as they are.
    QCOMPARE(d.f.optProtocal[0].caption, QStringLiteral("Ascii"));
    QCOMPARE(d.f.lblTimeOutUnit.caption, QStringLiteral("ms"));
    QCOMPARE(d.f.cboParity.text, QStringLiteral("None"));
}

void TestCommSetup::keyFilters_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("taken");

    // Each row holds a field, a key code and what the filter returns for it: the key itself, an
    // upper-cased letter, or 0 when the key is dropped.
    const struct {
        const char* field;
        int key;
        int taken;
    } rows[] = {
        {"id", '0', '0'},       {"id", '9', '9'},       {"id", 'A', 'A'},     {"id", 'F', 'F'},
        {"id", 'a', 'A'},       {"id", 'f', 'F'},       {"id", 'g', 0},       {"id", 'G', 0},
        {"id", ' ', 0},         {"id", '-', 0},         {"id", 8, 8},         {"id", 13, 0},
        {"time-out", '0', '0'}, {"time-out", '9', '9'}, {"time-out", 'a', 0}, {"time-out", 'A', 0},
        {"time-out", '.', 0},   {"time-out", '-', 0},   {"time-out", 8, 8},   {"delay", '5', '5'},
        {"delay", 'f', 0},      {"delay", ' ', 0},      {"delay", 8, 8},      {"delay", 0x4E00, 0},
    };
    // Row names join field and key code, e.g. "id 97" for 'a', which the ID filter turns into 'A';
    // backspace, 8, passes every filter while Enter, 13, is dropped by the ID filter.
    for (const auto& r : rows) {
        QTest::addRow("%s %d", r.field, r.key) << QString::fromLatin1(r.field) << r.key << r.taken;
    }
}

void TestCommSetup::keyFilters() {
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, taken);
    // The filters are taken as plain function pointers and called without a dialog, so they are
    // static; the ID filter takes hex digits and upper-cases a to f, the other two take decimal
    // digits only.
    const auto filter = field == "id"         ? &frmCommSetup::cboDeviceID_Menu_KeyPress
                        : field == "time-out" ? &frmCommSetup::txtTimeOut_KeyPress
                                              : &frmCommSetup::txtCommDelayTime_KeyPress;
    QCOMPARE(filter(key), taken);
}

void TestCommSetup::pastedTextThroughFilters_data() {
    QTest::addColumn<int>("field"); // -1 the manual ID, else a Text
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("taken"); // null: refused

    // A pasted text goes through the same per-key rules: "0ff" is taken upper-cased as "0FF", and
    // one refused character, such as the blank in "1 2", refuses the whole text.
    QTest::newRow("id lower case") << -1 << "0ff"
                                   << "0FF";
    QTest::newRow("id with a blank") << -1 << "1 2" << QString();
    QTest::newRow("time-out digits") << int(Text::TimeOut) << "00050"
                                     << "00050";
    QTest::newRow("time-out sign") << int(Text::TimeOut) << "-50" << QString();
    QTest::newRow("delay letters") << int(Text::CommDelayTime) << "12x" << QString();
    // The found-ID field has no filter, so even "zz" is taken unchanged.
    QTest::newRow("found id unfiltered") << int(Text::DeviceIDAuto) << "zz"
                                         << "zz";
}

void TestCommSetup::pastedTextThroughFilters() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, taken);
    // filterText is overloaded on Combo and Text; a negative row value picks the manual ID combo,
    // otherwise the int is cast back to the Text it was stored from.
    const std::optional<QString> got = field < 0 ? frmCommSetup::filterText(Combo::DeviceIDMenu, text)
                                                 : frmCommSetup::filterText(static_cast<Text>(field), text);
    // An empty optional means refused and must meet a null expected string; an accepted text must
    // also equal the expected one.
    QCOMPARE(got.has_value(), !taken.isNull());
    if (got)
        QCOMPARE(*got, taken);
}

void TestCommSetup::applyChecks_data() {
    QTest::addColumn<QString>("port"); // typed into the port field
    QTest::addColumn<QString>("timeOut");
    QTest::addColumn<QString>("delay");
    QTest::addColumn<QString>("id"); // typed into the manual ID field
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("storedPort");
    QTest::addColumn<int>("storedTimeOut");
    QTest::addColumn<int>("storedDelay");
    QTest::addColumn<int>("storedID");

    const QString timeOutError = "Time out setting error!";
    const QString delayError = "Communication Delay time error !";
    const QString idError = "Wrong Device ID !";
    // Refusals before the delay store nothing; a refused ID keeps the new delay.
    QTest::newRow("time-out 49") << "COM2"
                                 << "49"
                                 << "500"
                                 << "0A" << timeOutError << 1 << 1000 << 0 << 1;
    // The checks run port, time-out, delay, then ID, and only the first failure shows a message;
    // 50 is the lowest time-out taken, while 49 above is refused and stores nothing, leaving the
    // reset 1, 1000, 0 and 1.
    QTest::newRow("time-out 50") << "COM2"
                                 << "50"
                                 << "500"
                                 << "0A" << QString() << 2 << 50 << 500 << 10;
    QTest::newRow("time-out empty") << "COM2"
                                    << ""
                                    << "500"
                                    << "0A" << timeOutError << 1 << 1000 << 0 << 1;
    // The delay range ends at 60000 inclusive and 0 is accepted; an empty delay is refused like
    // 60001.
    QTest::newRow("delay 60000") << "COM2"
                                 << "300"
                                 << "60000"
                                 << "0A" << QString() << 2 << 300 << 60000 << 10;
    QTest::newRow("delay 60001") << "COM2"
                                 << "300"
                                 << "60001"
                                 << "0A" << delayError << 1 << 1000 << 0 << 1;
    QTest::newRow("delay empty") << "COM2"
                                 << "300"
                                 << ""
                                 << "0A" << delayError << 1 << 1000 << 0 << 1;
    QTest::newRow("delay 0") << "COM2"
                             << "300"
                             << "0"
                             << "0A" << QString() << 2 << 300 << 0 << 10;
    // IDs are read as hex from 01 to FF: 00 and 100, which is 256, are refused, while 0FF still
    // reads as 255; because the ID is checked after the delay, refused IDs keep the delay 500 but
    // leave port 1 and time-out 1000.
    QTest::newRow("id 00") << "COM2"
                           << "300"
                           << "500"
                           << "00" << idError << 1 << 1000 << 500 << 1;
    QTest::newRow("id FF") << "COM2"
                           << "300"
                           << "500"
                           << "FF" << QString() << 2 << 300 << 500 << 255;
    QTest::newRow("id 100") << "COM2"
                            << "300"
                            << "500"
                            << "100" << idError << 1 << 1000 << 500 << 1;
    QTest::newRow("id 0FF") << "COM2"
                            << "300"
                            << "500"
                            << "0FF" << QString() << 2 << 300 << 500 << 255;
    QTest::newRow("id empty") << "COM2"
                              << "300"
                              << "500"
                              << "" << idError << 1 << 1000 << 500 << 1;
    // With all three bad, only the time-out message appears, since the checks stop at the first
    // failure.
    QTest::newRow("all three bad") << "COM2"
                                   << "49"
                                   << "60001"
                                   << "00" << timeOutError << 1 << 1000 << 0 << 1;
    // An empty port is checked before everything else, so its message wins even over a bad
    // time-out, delay and ID.
    QTest::newRow("port empty") << ""
                                << "49"
                                << "60001"
                                << "00"
                                << "Communication settings error!" << 1 << 1000 << 0 << 1;
    // A typed port is read from the digits after COM, so COM20 stores 20 though the list ends at
    // COM16, and COMX with no digits stores 0.
    QTest::newRow("port COM20") << "COM20"
                                << "300"
                                << "500"
                                << "0A" << QString() << 20 << 300 << 500 << 10;
    QTest::newRow("port without a number") << "COMX"
                                           << "300"
                                           << "500"
                                           << "0A" << QString() << 0 << 300 << 500 << 10;
    // A number too large for the qint16 CommPort is refused with the same message as an empty
    // port.
    QTest::newRow("port too large to keep") << "COM99999"
                                            << "300"
                                            << "500"
                                            << "0A"
                                            << "Communication settings error!" << 1 << 1000 << 0 << 1;
}

void TestCommSetup::applyChecks() {
    QFETCH(QString, port);
    QFETCH(QString, timeOut);
    QFETCH(QString, delay);
    QFETCH(QString, id);
    QFETCH(QString, message);
    QFETCH(int, storedPort);
    QFETCH(int, storedTimeOut);
    QFETCH(int, storedDelay);
    QFETCH(int, storedID);
    const QString idError = "Wrong Device ID !";

    SetupEnv env;
    LoadedDialog d;
    d.f.typeText(Combo::ComPort, port);
    d.f.setText(Text::TimeOut, timeOut);
    d.f.setText(Text::CommDelayTime, delay);
    d.f.typeText(Combo::DeviceIDMenu, id);

    // ApplyCommSettings returns 0 when the settings are stored and 1 when they are refused.
    QCOMPARE(d.f.ApplyCommSettings(), qint16(message.isNull() ? 0 : 1));
    QCOMPARE(env.messages.texts(), message.isNull() ? QStringList() : QStringList{message});
    if (!message.isNull()) {
        QCOMPARE(env.messages.shown.first().title, QStringLiteral("Error"));
        // Every refusal shows its message under the title Error; only the ID error also carries
        // the exclamation icon.
        QCOMPARE(env.messages.shown.first().icon, message == idError ? MsgIcon::Exclamation : MsgIcon::None);
    }
    const auto& s = commState();
    QCOMPARE(int(s.CommPort), storedPort);
    QCOMPARE(s.CommTimeOut, storedTimeOut);
    QCOMPARE(s.CommDelayTime, storedDelay);
    QCOMPARE(s.DeviceID, storedID);
    // The manual ID index is stored as the ID minus one, e.g. 10 (0A) gives index 9 and the reset
    // ID 1 gives 0.
    QCOMPARE(commSetupState().ManualIDIndex, qint16(storedID - 1));
    // The fields keep what the user entered, whatever the outcome.
    QCOMPARE(d.f.txtTimeOut.text, timeOut);
    QCOMPARE(d.f.cboDeviceID_Menu.text, id);
    // Whether Apply stores or refuses, the dialog stays loaded.
    QVERIFY(!d.f.isUnloaded());
}

void TestCommSetup::refusedSlaveIDKeepsOnlyTheNewDelay() {
    SetupEnv env;
    LoadedDialog d;
    // Port index 3, baud 5 and parity 1 are picked, but none of them is stored, because the ID
    // check fails.
    d.f.chooseEntry(Combo::ComPort, 3);
    d.f.chooseEntry(Combo::BaudRate, 5);
    d.f.chooseEntry(Combo::Parity, 1);
    d.f.setText(Text::TimeOut, QStringLiteral("200"));
    d.f.setText(Text::CommDelayTime, QStringLiteral("700"));
    d.f.OptModeSelect_Click(1); // automatic, with nothing found: the found ID is empty

    // OK runs the same checks as Apply and closes only when they pass, so the refused ID keeps the
    // dialog open.
    d.f.cmdOK_Click();
    QCOMPARE(env.messages.texts(), QStringList{"Wrong Device ID !"});
    QVERIFY(!d.f.isUnloaded());
    const auto& s = commState();
    // Of all the edits only the delay is kept, since it is stored before the ID is checked; port
    // 1, BaudIndex 3, parity 0, time-out 1000, ID 1, manual mode and the old setting text all
    // remain.
    QCOMPARE(s.CommDelayTime, 700);
    QCOMPARE(s.CommPort, qint16(1));
    QCOMPARE(s.BaudIndex, 3);
    QCOMPARE(s.ParityIndex, qint16(0));
    QCOMPARE(s.CommTimeOut, 1000);
    QCOMPARE(s.DeviceID, 1);
    QCOMPARE(s.DeviceIDMode, qint16(0));
    QCOMPARE(s.CommSettingText, QStringLiteral("9600 , N , 8 , 1"));
    QVERIFY(env.status.text(2).isEmpty()); // panels are refreshed only by a stored Apply
    // The refusal leaves Apply enabled and the baud combo on the picked entry 5, so the user can
    // correct the ID and try again.
    QVERIFY(d.f.cmdApply.enabled);
    QCOMPARE(d.f.cboBaudRate.index, 5);
}

void TestCommSetup::successfulApplyStoresAndStaysOpen() {
    SetupEnv env;
    LoadedDialog d;
    // Index 11 is COM12, baud 5 is 19200, parity 2 is E, data bits 0 is 7, stop bits 1 is 2 and ID
    // entry 9 is 0A; these appear in status panels 2 and 3 below.
    d.f.chooseEntry(Combo::ComPort, 11);
    d.f.chooseEntry(Combo::BaudRate, 5);
    d.f.chooseEntry(Combo::Parity, 2);
    d.f.chooseEntry(Combo::DataBits, 0);
    d.f.chooseEntry(Combo::StopBits, 1);
    d.f.chooseEntry(Combo::DeviceIDMenu, 9);
    QVERIFY(d.f.cmdApply.enabled);

    d.f.cmdApply_Click();
    QVERIFY(env.messages.shown.isEmpty());
    QVERIFY(!d.f.isUnloaded());
    // A stored Apply disables Apply until the next change and rewrites panel 2 with port and
    // settings, and panel 3 with the ID in hex.
    QVERIFY(!d.f.cmdApply.enabled);
    QCOMPARE(env.status.text(2), QStringLiteral("COM12 , 19200 , E , 7 , 2"));
    QCOMPARE(env.status.text(3), QStringLiteral("Device ID(Hex) : 0A"));
    QCOMPARE(commState().Protocol, qint16(0));
    QCOMPARE(commState().DeviceIDMode, qint16(0));
    QCOMPARE(commSetupState().ManualIDIndex, qint16(9));

    // Cancel after Apply keeps what Apply stored, and drops later changes.
    d.f.chooseEntry(Combo::BaudRate, 0);
    d.f.cmdCancel_Click();
    QVERIFY(d.f.isUnloaded());
    // BaudIndex stays 5 and the setting text stays at 19200 after Cancel, so the baud pick made
    // after Apply was dropped.
    QCOMPARE(commState().BaudIndex, 5);
    QCOMPARE(commState().CommSettingText, QStringLiteral("19200 , E , 7 , 2"));
}

void TestCommSetup::typedTextsOnTheNextOpening() {
    SetupEnv env;
    {
        // Typed texts bypass the lists: COM20 stores port 20, 4800 matches no baud entry and
        // stores BaudIndex -1, which leaves the baud part of the setting text empty, and 0FF
        // stores ID 255.
        LoadedDialog d;
        d.f.typeText(Combo::ComPort, QStringLiteral("COM20"));
        d.f.typeText(Combo::BaudRate, QStringLiteral("4800"));
        d.f.typeText(Combo::DeviceIDMenu, QStringLiteral("0FF"));
        d.f.cmdOK_Click();
        QVERIFY(d.f.isUnloaded());
    }
    QCOMPARE(commState().CommPort, qint16(20));
    QCOMPARE(commState().BaudIndex, -1);
    QCOMPARE(commState().DeviceID, 255);
    QCOMPARE(commState().CommSettingText, QStringLiteral(" , N , 8 , 1"));

    // Reopening cannot show port 20 or the unmatched baud, so both fields come up empty, while ID
    // 255 shows as entry 254, FF.
    LoadedDialog again;
    QVERIFY(again.f.cboComPort.text.isEmpty());
    QVERIFY(again.f.cboBaudRate.text.isEmpty());
    QCOMPARE(again.f.cboDeviceID_Menu.text, QStringLiteral("FF"));
    QCOMPARE(again.f.cboDeviceID_Menu.index, 254);
    // The empty port field is refused with the settings error, keeping the dialog open.
    again.f.cmdOK_Click();
    QCOMPARE(env.messages.texts(), QStringList{"Communication settings error!"});
    QVERIFY(!again.f.isUnloaded());

    // Picking entry 2 gives COM3 and stores port 3; OK then closes with the baud field still
    // holding typed text.
    again.f.chooseEntry(Combo::ComPort, 2);
    again.f.typeText(Combo::BaudRate, QStringLiteral("9600"));
    again.f.cmdOK_Click();
    QVERIFY(again.f.isUnloaded());
    QCOMPARE(commState().CommPort, qint16(3));
}

void TestCommSetup::okAndCancel_data() {
    // Each row is a command run on a dialog whose time-out was edited to 75, whether it closes the
    // dialog, and the time-out stored afterwards.
    QTest::addColumn<Action>("command");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("storedTimeOut");

    const auto ok = [](frmCommSetup& f) { f.cmdOK_Click(); };
    QTest::newRow("OK stores and closes") << Action(ok) << true << 75;
    QTest::newRow("Cancel closes and stores nothing")
        << Action([](frmCommSetup& f) { f.cmdCancel_Click(); }) << true << 1000;
    // With no search running, the close box closes without storing, like Cancel.
    QTest::newRow("close box outside a search closes")
        << Action([](frmCommSetup& f) { f.Form_QueryUnload(); }) << true << 1000;
    QTest::newRow("Apply stores and stays")
        << Action([](frmCommSetup& f) { f.cmdApply_Click(); }) << false << 75;
}

void TestCommSetup::okAndCancel() {
    QFETCH(Action, command);
    QFETCH(bool, closes);
    QFETCH(int, storedTimeOut);

    SetupEnv env;
    LoadedDialog d;
    d.f.setText(Text::TimeOut, QStringLiteral("75"));
    // The port is opened first so each row can check which commands close it.
    QCOMPARE(OpenCommPort(), qint16(0));
    command(d.f);
    QCOMPARE(d.f.isUnloaded(), closes);
    QCOMPARE(commState().CommTimeOut, storedTimeOut);
    // The port goes with the dialog. Panels 2 and 3 are rewritten by Apply at once, and by every closing.
    QCOMPARE(env.serial.isOpen(), !closes);
    // Panel 2 shows the startup settings in every row, because only the time-out changed and it is
    // not part of that text.
    QCOMPARE(env.status.text(2), QStringLiteral("COM1 , 9600 , N , 8 , 1"));
}

void TestCommSetup::applyEnabling_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("enables");

    // Picking from a list enables Apply even when it re-picks the current value, as baud index 3
    // does, while typing into a list's text does not.
    QTest::newRow("pick a port") << Action([](frmCommSetup& f) { f.chooseEntry(Combo::ComPort, 1); }) << true;
    QTest::newRow("pick the same baud rate")
        << Action([](frmCommSetup& f) { f.chooseEntry(Combo::BaudRate, 3); }) << true;
    QTest::newRow("pick stop bits") << Action([](frmCommSetup& f) { f.chooseEntry(Combo::StopBits, 1); })
                                    << true;
    QTest::newRow("pick a manual ID")
        << Action([](frmCommSetup& f) { f.chooseEntry(Combo::DeviceIDMenu, 4); }) << true;
    QTest::newRow("type a port") << Action([](frmCommSetup& f) { f.typeText(Combo::ComPort, "COM3"); })
                                 << false;
    QTest::newRow("type a manual ID")
        << Action([](frmCommSetup& f) { f.typeText(Combo::DeviceIDMenu, "1"); }) << false;
    QTest::newRow("type a time-out") << Action([](frmCommSetup& f) { f.setText(Text::TimeOut, "100"); })
                                     << true;
    QTest::newRow("type a delay") << Action([](frmCommSetup& f) { f.setText(Text::CommDelayTime, "1"); })
                                  << true;
    // Changes on the found-device side, typed or picked, leave Apply disabled; clicking an option
    // enables it, even Ascii, which is already selected.
    QTest::newRow("type the found ID")
        << Action([](frmCommSetup& f) { f.setText(Text::DeviceIDAuto, "05"); }) << false;
    QTest::newRow("pick a found device")
        << Action([](frmCommSetup& f) { f.chooseEntry(Combo::AddressAuto, 1); }) << false;
    QTest::newRow("click Ascii") << Action([](frmCommSetup& f) { f.optProtocal_Click(0); }) << true;
    QTest::newRow("click Automatic") << Action([](frmCommSetup& f) { f.OptModeSelect_Click(1); }) << true;
}

void TestCommSetup::applyEnabling() {
    QFETCH(Action, action);
    QFETCH(bool, enables);

    SetupEnv env;
    // Two found devices are listed so that index 1 of the found list is a valid pick.
    commSetupState().FoundDevices = {"02 : Orsanti 3-S / 3-M / 3-L", "05 : Orsanti 4-S / 4-M / 4-L"};
    LoadedDialog d;
    QVERIFY(!d.f.cmdApply.enabled);
    action(d.f);
    QCOMPARE(d.f.cmdApply.enabled, enables);
}

void TestCommSetup::modeSelectionSwitchesGroups() {
    SetupEnv env;
    commSetupState().FoundDevices = {"02 : Orsanti 3-S / 3-M / 3-L", "05 : Orsanti 4-S / 4-M / 4-L"};
    LoadedDialog d;
    frmCommSetup& f = d.f;
    // At loading the found-ID field shows the first device's leading ID, 02, although manual mode
    // is selected.
    QCOMPARE(f.txtDeviceID_Auto.text, QStringLiteral("02"));

    // Switching to automatic enables the found group and Search, while Stop stays disabled until a
    // search runs.
    f.OptModeSelect_Click(1);
    QVERIFY(f.frameAuto.enabled && f.txtDeviceID_Auto.enabled && f.cboAddress_Auto.enabled &&
            f.cmdSearch.enabled);
    QVERIFY(!f.frameMenu.enabled && !f.cboDeviceID_Menu.enabled);
    QVERIFY(!f.cmdStop.enabled);

    // A picked device's ID goes into the found-ID field, and OK takes it.
    f.cmdApply_Click();
    // Apply runs first so the check below shows that picking a found device does not enable Apply
    // again.
    f.chooseEntry(Combo::AddressAuto, 1);
    QCOMPARE(f.txtDeviceID_Auto.text, QStringLiteral("05"));
    QVERIFY(!f.cmdApply.enabled);
    f.cmdOK_Click();
    QVERIFY(f.isUnloaded());
    // OK stores the found ID 05 as 5, together with automatic mode and the picked list index,
    // which the next opening restores.
    QCOMPARE(commState().DeviceID, 5);
    QCOMPARE(commState().DeviceIDMode, qint16(1));
    QCOMPARE(commSetupState().FoundDeviceIndex, qint16(1));

    LoadedDialog again;
    QVERIFY(again.f.OptModeSelect[1].value);
    QCOMPARE(again.f.cboAddress_Auto.index, 1);
    // Clicking manual mode reverses the switch: the found group and Search go off and the menu
    // comes back.
    again.f.OptModeSelect_Click(0);
    QVERIFY(!again.f.frameAuto.enabled && !again.f.cmdSearch.enabled);
    QVERIFY(again.f.frameMenu.enabled && again.f.cboDeviceID_Menu.enabled);
}

void TestCommSetup::choosingBeyondAListFails() {
    SetupEnv env;
    LoadedDialog d;
    // chooseEntry returns false for an index past the end of a list, or for any index of the empty
    // found list, and then changes neither the text nor Apply.
    QVERIFY(!d.f.chooseEntry(Combo::Parity, 3));
    QVERIFY(!d.f.chooseEntry(Combo::AddressAuto, 0)); // nothing found yet
    QCOMPARE(d.f.cboParity.text, QStringLiteral("None"));
    QVERIFY(!d.f.cmdApply.enabled);
    // Index -1 is accepted and clears the field's text, as a stored value that matches no entry
    // does at loading.
    QVERIFY(d.f.chooseEntry(Combo::Parity, -1));
    QVERIFY(d.f.cboParity.text.isEmpty());
}

QTEST_GUILESS_MAIN(TestCommSetup)
#include "tst_comm_setup.moc"
