// The device search of the communication settings dialog, and the port's line events.
#include "link/General_Function.h"
#include "link/PortEvents.h"
#include "link/frmCommSetup.h"
#include "support/TestEnv.h"

#include <QtTest>
#include <map>

using namespace kelmora;
using namespace kelmora::test;

using Combo = frmCommSetup::Combo;
using TypeAt = std::map<int, int>; // slave address -> machine type it reports
// Registers the map with Qt's meta-type system, which QTest::addColumn and QFETCH need before they
// can carry it as a data column.
Q_DECLARE_METATYPE(TypeAt)

namespace {

// The type names expected after "ID : " in a listed entry. Only types 2, 3 and 4 appear in these
// checks, and devices reporting types 1 or 5 are expected to be left off the list.
const QString kType2 = QStringLiteral("Orsanti 2-S / 2-M / 2-L");
const QString kType3 = QStringLiteral("Orsanti 3-S / 3-M / 3-L");
const QString kType4 = QStringLiteral("Orsanti 4-S / 4-M / 4-L");
// The text of the single box that a search listing nothing must show.
const QString kNothingFound =
    QStringLiteral("No modules can be found, please change the communication settings and try again.");

// Dialog state is kept in commSetupState(), outside any dialog object, so it is reset both on
// entry and on exit. Without that, found devices from one test would reach the next test's
// Form_Load. Copying is deleted so that the destructor's reset runs once.
struct SearchEnv : TestEnv {
    SearchEnv() { resetCommSetupState(); }
    ~SearchEnv() { resetCommSetupState(); }
    SearchEnv(const SearchEnv&) = delete;
    SearchEnv& operator=(const SearchEnv&) = delete;
};

// A loaded dialog switched to the automatic slave ID, ready to search.
struct SearchDialog {
    SearchDialog() {
        // Set before Form_Load so that the dialog loads in automatic slave-ID mode.
        commState().DeviceIDMode = 1;
        f.Form_Load();
        // Connected after Form_Load, so only changes made during the test are recorded. A value is
        // appended only when it differs from the last one, so repeated change signals with the
        // same text are counted once.
        QObject::connect(&f, &frmCommSetup::changed, [this] {
            if (shownIDs.isEmpty() || shownIDs.last() != f.txtDeviceID_Auto.text)
                shownIDs << f.txtDeviceID_Auto.text;
        });
    }
    // Runs `action` once the search starts probing `address`.
    void onProbe(int address, std::function<void()> action) {
        // Probed addresses appear in upper-case hex without padding: 10 gives "A" and 255 gives
        // "FF". The listed ID is padded instead, as in "07".
        const QString id = QString::number(address, 16).toUpper();
        // Each probe shows its address, so the action runs at the first change signal that carries
        // that text while a search is running. The mutable done flag limits it to one call, even
        // if the field shows the same text again later.
        QObject::connect(&f, &frmCommSetup::changed, [this, id, action, done = false]() mutable {
            if (!done && f.isSearching() && f.txtDeviceID_Auto.text == id) {
                done = true;
                action();
            }
        });
    }
    frmCommSetup f;
    QStringList shownIDs; // the found-ID field as it changed
};

// The reply of a device at `address` to the read of its identity register.
QByteArray identityReply(int address, int machineType) {
    // A function-03 reply from the given slave with byte count 2, whose register's first byte is
    // the machine type. devsim::asciiFrame then wraps it as an ASCII frame.
    const char bytes[] = {char(address), 0x03, 0x02, char(machineType), 0x0A};
    return devsim::asciiFrame(QByteArrayView(bytes, sizeof bytes));
}

// One scripted answer per address 1..255; silence where no device sits.
void scriptLine(FakeSerialLine& line, const TypeAt& devices, int replyDelayMs = 0) {
    // The search sends one request per address, in order from 1 to 255, and the fake line hands
    // out scripted answers in the order they were queued. The script for address n is therefore
    // the nth entry. An empty answer means silence, so that read waits out CommTimeOut.
    for (int address = 1; address <= 255; ++address) {
        const auto it = devices.find(address);
        line.script(it == devices.end() ? QByteArray() : identityReply(address, it->second), replyDelayMs);
    }
}

// The state every finished search must leave: the search flag cleared, Stop disabled, and Search
// plus all settings, mode and dialog buttons enabled again.
void verifyControlsRestored(const frmCommSetup& f) {
    QVERIFY(!f.isSearching());
    QVERIFY(!f.cmdStop.enabled);
    QVERIFY(f.cmdSearch.enabled);
    for (const ControlState* c : std::initializer_list<const ControlState*>{
             &f.cboComPort, &f.cboBaudRate, &f.cboParity, &f.cboDataBits, &f.cboStopBits, &f.txtTimeOut,
             &f.txtCommDelayTime, &f.OptModeSelect[0], &f.OptModeSelect[1], &f.optProtocal[0], &f.cmdOK,
             &f.cmdCancel, &f.cmdApply})
        QVERIFY(c->enabled);
    // The second protocol choice is expected to stay disabled after a search, unlike every control
    // checked above.
    QVERIFY(!f.optProtocal[1].enabled);
}

} // namespace

class TestDeviceSearch : public QObject {
    Q_OBJECT
private slots:
    void findsTheDeviceOnTheLine();
    void outcomes_data();
    void outcomes();
    void stopEndsAfterTheReadInProgress();
    void stopWithNothingListed();
    void closingDuringASearchWaitsForItsEnd();
    void portThatDoesNotOpen();
    void searchesWithTheAppliedSettings();
    void nextOpeningChoosesTheFirstFound_data();
    void nextOpeningChoosesTheFirstFound();
    void portEvents_data();
    void portEvents();
};

void TestDeviceSearch::findsTheDeviceOnTheLine() {
    SearchEnv env;
    // Going by the checks below, this device answers at address 07 and reports type 3.
    env.device = devsim::Device(3, 0, 7);
    // A short timeout keeps the 254 silent addresses quick to probe.
    commState().CommTimeOut = 50;
    SearchDialog d;
    bool lockedWhileProbing = false;
    // Taken while address 5 is being probed: the port is open, the settings and dialog buttons are
    // locked, and only Stop and the address list stay usable.
    d.onProbe(5, [&] {
        const frmCommSetup& f = d.f;
        lockedWhileProbing = !f.cmdOK.enabled && !f.cmdCancel.enabled && !f.cmdApply.enabled &&
                             !f.cboBaudRate.enabled && !f.OptModeSelect[0].enabled && !f.cmdSearch.enabled &&
                             f.cmdStop.enabled && f.cboAddress_Auto.enabled && env.serial.isOpen();
    });

    // cmdSearch_Click returns only after the search has ended, so the checks below see its final
    // state.
    d.f.cmdSearch_Click();

    const QString entry = "07 : " + kType3;
    QCOMPARE(d.f.cboAddress_Auto.entries, QStringList{entry});
    QCOMPARE(d.f.cboAddress_Auto.index, 0);
    QCOMPARE(d.f.txtDeviceID_Auto.text, QStringLiteral("07"));
    QCOMPARE(commSetupState().FoundDevices, QStringList{entry});
    QCOMPARE(commSetupState().FoundDeviceIndex, qint16(0));
    QVERIFY(lockedWhileProbing);
    // The field shows each probed address, the found ID when it is listed, and the found ID at the end.
    QCOMPARE(d.shownIDs.mid(0, 9), (QStringList{"", "1", "2", "3", "4", "5", "6", "7", "07"}));
    QCOMPARE(d.shownIDs.mid(d.shownIDs.size() - 2), (QStringList{"FF", "07"}));

    // One request per address from 1 to 255, with no retries for the silent ones.
    QCOMPARE(env.serial.written.size(), 255);
    // A read of one register at 0x404 from slave 1. The LRC F3 is 0x100 minus the byte sum
    // 01+03+04+04+00+01 = 0x0D.
    QCOMPARE(env.serial.written.first(), QByteArray(":010304040001F3\r\n"));
    QVERIFY(env.serial.written.last().startsWith(":FF030404"));
    QVERIFY(env.messages.shown.isEmpty());
    QVERIFY(commState().SuppressMessages); // left set for the next job to decide
    QVERIFY(!env.serial.isOpen());
    verifyControlsRestored(d.f);
    // Only Apply or OK takes the found ID.
    QCOMPARE(commState().DeviceID, 1);
}

void TestDeviceSearch::outcomes_data() {
    QTest::addColumn<TypeAt>("devices");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("foundID");
    QTest::addColumn<bool>("nothingFound");

    // Of the types 2, 1, 5 and 4 at 0x03, 0x09, 0x7F and 0xC8, only 2 and 4 are listed, in address
    // order. The first listed, 03, becomes the found ID, and address 200 shows as "C8".
    QTest::newRow("listed types in order, type 1 left out")
        << TypeAt{{3, 2}, {9, 1}, {0x7F, 5}, {200, 4}} << QStringList{"03 : " + kType2, "C8 : " + kType4}
        << "03" << false;
    QTest::newRow("listed at the last address")
        << TypeAt{{255, 3}} << QStringList{"FF : " + kType3} << "FF" << false;
    // When no listable type answers, all 255 addresses are still probed and the search ends with
    // the nothing-found box and an empty ID field.
    QTest::newRow("only a type 1") << TypeAt{{5, 1}} << QStringList{} << "" << true;
    QTest::newRow("an unlisted type at the last address") << TypeAt{{255, 1}} << QStringList{} << "" << true;
    QTest::newRow("silent line") << TypeAt{} << QStringList{} << "" << true;
}

void TestDeviceSearch::outcomes() {
    QFETCH(TypeAt, devices);
    QFETCH(QStringList, listed);
    QFETCH(QString, foundID);
    QFETCH(bool, nothingFound);

    SearchEnv env;
    commState().CommTimeOut = 50;
    // A list from an earlier search, used to show whether this search replaces it.
    const QStringList earlier{"0C : " + kType4};
    commSetupState().FoundDevices = earlier;
    scriptLine(env.serial, devices);
    SearchDialog d;

    d.f.cmdSearch_Click();

    // Every row probes all 255 addresses; a device at the last address does not cut the search
    // short.
    QCOMPARE(env.serial.written.size(), 255);
    QCOMPARE(d.f.cboAddress_Auto.entries, listed);
    QCOMPARE(d.f.txtDeviceID_Auto.text, foundID);
    // A search that lists nothing leaves the previous results for the next opening.
    QCOMPARE(commSetupState().FoundDevices, listed.isEmpty() ? earlier : listed);
    // Only the nothing-found case shows a box: titled Search, with an exclamation icon and a
    // single OK button.
    if (nothingFound) {
        QCOMPARE(env.messages.shown.size(), 1);
        const ShownMessage& box = env.messages.shown.first();
        QCOMPARE(box.title, QStringLiteral("Search"));
        QCOMPARE(box.text, kNothingFound);
        QCOMPARE(box.icon, MsgIcon::Exclamation);
        QCOMPARE(box.buttons, MsgButtons::Ok);
    } else {
        QVERIFY(env.messages.shown.isEmpty());
    }
    QVERIFY(!env.serial.isOpen());
    verifyControlsRestored(d.f);
}

void TestDeviceSearch::stopEndsAfterTheReadInProgress() {
    SearchEnv env;
    commState().CommTimeOut = 100;
    // Every reply takes 30 ms: Stop comes during the read of address 4, whose device still answers.
    scriptLine(env.serial, {{2, 3}, {4, 4}, {6, 2}}, 30);
    SearchDialog d;
    QString fieldAfterStop = "unset";
    d.onProbe(4, [&] {
        // Stop fires 10 ms into the probe of address 4. That device's reply arrives 20 ms later,
        // inside the 100 ms timeout, so it is still listed, while address 6 is never asked.
        env.clock.schedule(10, [&] {
            d.f.cmdStop_Click();
            fieldAfterStop = d.f.txtDeviceID_Auto.text;
        });
    });

    d.f.cmdSearch_Click();

    // Stop empties the found-ID field at once. The first found ID is filled in only when the
    // search winds down.
    QCOMPARE(fieldAfterStop, QString());
    // Requests go only to addresses 1 through 4.
    QCOMPARE(env.serial.written.size(), 4);
    const QStringList listed{"02 : " + kType3, "04 : " + kType4};
    QCOMPARE(d.f.cboAddress_Auto.entries, listed);
    QCOMPARE(commSetupState().FoundDevices, listed);
    QCOMPARE(d.f.txtDeviceID_Auto.text, QStringLiteral("02"));
    QVERIFY(env.messages.shown.isEmpty());
    QVERIFY(!env.serial.isOpen());
    verifyControlsRestored(d.f);
}

void TestDeviceSearch::stopWithNothingListed() {
    SearchEnv env;
    commState().CommTimeOut = 100;
    const QStringList earlier{"0C : " + kType4};
    commSetupState().FoundDevices = earlier;
    // No device sits on the line, so every probe stays silent.
    env.serial.setDevice(nullptr);
    SearchDialog d;
    // Stop comes 20 ms into the 100 ms wait for address 3, so exactly three requests go out.
    d.onProbe(3, [&] { env.clock.schedule(20, [&] { d.f.cmdStop_Click(); }); });

    d.f.cmdSearch_Click();

    QCOMPARE(env.serial.written.size(), 3);
    QVERIFY(d.f.cboAddress_Auto.entries.isEmpty());
    QVERIFY(d.f.txtDeviceID_Auto.text.isEmpty());
    QCOMPARE(commSetupState().FoundDevices, earlier);
    // Stopping with nothing listed shows no nothing-found box, unlike a silent search that runs to
    // the end, and keeps the earlier list.
    QVERIFY(env.messages.shown.isEmpty());
    verifyControlsRestored(d.f);
}

void TestDeviceSearch::closingDuringASearchWaitsForItsEnd() {
    SearchEnv env;
    env.device = devsim::Device(4, 0, 2);
    commState().CommTimeOut = 100;
    SearchDialog d;
    bool closedAtOnce = true;
    bool portOpenAfterClose = false;
    d.onProbe(3, [&] {
        env.clock.schedule(20, [&] {
            // Query unload during a search refuses the close by returning false, and the port is
            // still open right after. The search stops after the current read, and the dialog
            // unloads once it has ended.
            closedAtOnce = d.f.Form_QueryUnload();
            portOpenAfterClose = env.serial.isOpen();
        });
    });

    d.f.cmdSearch_Click();

    QVERIFY(!closedAtOnce);
    QVERIFY(portOpenAfterClose);
    QCOMPARE(env.serial.written.size(), 3); // it acted as Stop
    QCOMPARE(d.f.cboAddress_Auto.entries, QStringList{"02 : " + kType4});
    QVERIFY(d.f.isUnloaded()); // and closed once the search had ended
    QVERIFY(!env.serial.isOpen());
}

void TestDeviceSearch::portThatDoesNotOpen() {
    SearchEnv env;
    // The open fails, so no request is sent and the search ends at once.
    env.serial.failOpen = true;
    commSetupState().FoundDevices = {"0C : " + kType4};
    SearchDialog d;
    // Apply starts disabled on a freshly loaded dialog.
    QVERIFY(!d.f.cmdApply.enabled);

    d.f.cmdSearch_Click();

    // A single box with the same text the error table gives for code 1.
    QCOMPARE(env.messages.texts(), QStringList{"Communication error!"});
    QVERIFY(env.serial.written.isEmpty());
    QVERIFY(d.f.cboAddress_Auto.entries.isEmpty());
    // Unlike a search that probed the line, a failed open leaves message suppression off.
    QVERIFY(!commState().SuppressMessages);
    // The earlier results survive, but the address list is not filled from them.
    QCOMPARE(commSetupState().FoundDevices, QStringList{"0C : " + kType4});
    verifyControlsRestored(d.f); // Apply included, though nothing changed
}

void TestDeviceSearch::searchesWithTheAppliedSettings() {
    SearchEnv env;
    commState().CommTimeOut = 50;
    SearchDialog d;
    // By the index mapping that BuildCommSettingText follows, choices 5 and 2 mean 19200 and even
    // parity. The port still opens with the stored 9600,n,8,1 because these choices were never
    // applied.
    d.f.chooseEntry(Combo::BaudRate, 5);
    d.f.chooseEntry(Combo::Parity, 2);
    // Stop during the first probe, so one request is enough to record the settings the port opened
    // with.
    d.onProbe(1, [&] { d.f.cmdStop_Click(); });

    d.f.cmdSearch_Click();

    QCOMPARE(env.serial.openedSettings, QStringLiteral("9600,n,8,1"));
    QCOMPARE(env.serial.written.size(), 1);
}

// A search chooses the first device it lists, also for the next opening of the dialog when it is left
// with Cancel: an entry chosen before it would pick another device there, or none in a shorter list.
void TestDeviceSearch::nextOpeningChoosesTheFirstFound_data() {
    QTest::addColumn<TypeAt>("devices"); // what the second search finds
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("firstID");
    QTest::addColumn<int>("firstAddress");

    QTest::newRow("fewer devices") << TypeAt{{0x0B, 2}} << QStringList{"0B : " + kType2} << "0B" << 0x0B;
    QTest::newRow("other devices") << TypeAt{{0x21, 4}, {0x22, 3}, {0x23, 3}, {0x24, 2}}
                                   << QStringList{"21 : " + kType4, "22 : " + kType3, "23 : " + kType3,
                                                  "24 : " + kType2}
                                   << "21" << 0x21;
}

void TestDeviceSearch::nextOpeningChoosesTheFirstFound() {
    QFETCH(TypeAt, devices);
    QFETCH(QStringList, listed);
    QFETCH(QString, firstID);
    QFETCH(int, firstAddress);

    SearchEnv env;
    commState().CommTimeOut = 50;
    // Both scripts are queued up front. The first search consumes the first 255 answers and finds
    // devices at 2, 4 and 6; the second search consumes the rest.
    scriptLine(env.serial, {{2, 3}, {4, 4}, {6, 2}});
    scriptLine(env.serial, devices);
    {
        // The third device found is chosen and taken.
        SearchDialog first;
        first.f.cmdSearch_Click();
        // Index 2 is the third entry, "06". OK stores 6 as the device ID and 2 as the found index.
        QVERIFY(first.f.chooseEntry(Combo::AddressAuto, 2));
        first.f.cmdOK_Click();
        QVERIFY(first.f.isUnloaded());
        QCOMPARE(commState().DeviceID, 6);
        QCOMPARE(commSetupState().FoundDeviceIndex, qint16(2));
    }
    {
        SearchDialog second;
        // The stored index reopens the dialog on the entry chosen before.
        QCOMPARE(second.f.txtDeviceID_Auto.text, QStringLiteral("06"));
        second.f.cmdSearch_Click();
        QCOMPARE(second.f.cboAddress_Auto.entries, listed);
        // Cancel still leaves the second search's list, and its reset index of 0, in place for the
        // next opening.
        second.f.cmdCancel_Click();
        QVERIFY(second.f.isUnloaded());
    }
    // Each of the two searches probed all 255 addresses.
    QCOMPARE(env.serial.written.size(), 2 * 255);

    SearchDialog third;
    QCOMPARE(third.f.cboAddress_Auto.entries, listed);
    QCOMPARE(third.f.cboAddress_Auto.index, 0);
    // With the index reset to 0, the field shows the first listed ID rather than "06".
    QCOMPARE(third.f.txtDeviceID_Auto.text, firstID);
    third.f.cmdOK_Click();
    QVERIFY(env.messages.shown.isEmpty());
    QVERIFY(third.f.isUnloaded());
    QCOMPARE(commState().DeviceID, firstAddress);
    QCOMPARE(commSetupState().FoundDeviceIndex, qint16(0));
}

void TestDeviceSearch::portEvents_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text"); // null: the panel keeps what it had

    // Each listed code puts its text into status panel 4. Rows with a null text expect the
    // "Read..." left there by the read made before the event.
    QTest::newRow("break") << 1001 << "Receive Error";
    QTest::newRow("CTS time-out") << 1002 << "Timeout";
    QTest::newRow("DSR time-out") << 1003 << "Timeout";
    QTest::newRow("framing") << 1004 << "Frameing Error";
    QTest::newRow("1005 is no event") << 1005 << QString();
    QTest::newRow("overrun") << 1006 << "Data lost";
    QTest::newRow("CD time-out") << 1007 << "Timeout";
    QTest::newRow("receive buffer overflow") << 1008 << "Receive buffer overflow";
    QTest::newRow("parity") << 1009 << "Parity Error";
    QTest::newRow("transmit buffer full") << 1010 << "Transmit buffer full";
    QTest::newRow("control block") << 1011 << "Receive Error!";
    QTest::newRow("data received") << 2 << QString();
    QTest::newRow("beyond the table") << 1012 << QString();
}

void TestDeviceSearch::portEvents() {
    QFETCH(int, code);
    QFETCH(QString, text);

    TestEnv env;
    // The connection is returned so the test can undo it at the end.
    const auto connection = ConnectPortEvents(env.serial);
    QVERIFY(connection);
    QCOMPARE(OpenCommPort(), qint16(0));
    QString reply;
    qint32 slave = 1;
    // A read comes first, so panel 4 holds "Read..." before the event arrives.
    QCOMPARE(ReadHoldingRegisters(slave, 0x404, 1, reply, 0), qint16(0));

    // Emitted by hand, as the line would emit it, right after the read.
    emit env.serial.commEvent(code);
    QCOMPARE(env.status.text(4), text.isNull() ? QStringLiteral("Read...") : text);

    // The next transaction's own text replaces it.
    QCOMPARE(ReadHoldingRegisters(slave, 0x404, 1, reply, 0), qint16(0));
    QCOMPARE(env.status.text(4), QStringLiteral("Read..."));
    QObject::disconnect(connection);
}

QTEST_GUILESS_MAIN(TestDeviceSearch)
#include "tst_device_search.moc"
