// The communication settings window bound to its model (offscreen widgets).
#include "link/General_Function.h"
#include "link/frmCommSetupView.h"
#include "resources/StringTable.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

using Combo = frmCommSetup::Combo;

namespace {

// Same reset on both ends as the model tests, so found devices and IDs set here do not carry into
// the next test.
struct ViewEnv : TestEnv {
    ViewEnv() { resetCommSetupState(); }
    ~ViewEnv() { resetCommSetupState(); }
    ViewEnv(const ViewEnv&) = delete;
    ViewEnv& operator=(const ViewEnv&) = delete;
};

// A loaded model and its window, shown.
struct ShownDialog {
    // model is declared before view, so it is built first and loaded through loaded() before the
    // view is constructed on it; the view therefore starts from the filled model.
    ShownDialog() : view(loaded(model)) { view.show(); }
    static frmCommSetup& loaded(frmCommSetup& m) {
        m.Form_Load();
        return m;
    }
    // Looks a widget up by object name; a missing name stops the whole run with qFatal instead of
    // handing a null pointer to the checks.
    template <typename W> W* child(const char* name) const {
        W* w = view.findChild<W*>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    frmCommSetup model;
    frmCommSetupView view;
};

} // namespace

class TestCommSetupView : public QObject {
    Q_OBJECT
private slots:
    void userActionsReachTheModel();
    void viewFollowsTheModel();
    void closingDuringASearch_data();
    void closingDuringASearch();
    void commandRewritesPanelsAfterClosing();
    void captionsFitInEveryLanguage_data();
    void captionsFitInEveryLanguage();
};

void TestCommSetupView::userActionsReachTheModel() {
    ViewEnv env;
    ShownDialog d;
    auto* baud = d.child<QComboBox>("cboBaudRate");
    QVERIFY(!d.child<QPushButton>("cmdApply")->isEnabled());

    baud->setFocus();
    // The baud combo starts at index 3, 9600, so one Down key moves the model to index 4 and
    // enables Apply, as a pick in the model does.
    QTest::keyClick(baud, Qt::Key_Down);
    QCOMPARE(d.model.cboBaudRate.index, 4);
    QVERIFY(d.child<QPushButton>("cmdApply")->isEnabled());

    // Typed text goes through the field's key filter.
    auto* timeOut = d.child<QLineEdit>("txtTimeOut");
    timeOut->selectAll();
    // The time-out filter drops the x and the dot, leaving 250; of the next four digits only three
    // fit before the six-character limit.
    QTest::keyClicks(timeOut, "2x5.0");
    QCOMPARE(d.model.txtTimeOut.text, QStringLiteral("250"));
    QTest::keyClicks(timeOut, "9999");
    QCOMPARE(d.model.txtTimeOut.text, QStringLiteral("250999")); // six characters at most

    auto* id = d.child<QComboBox>("cboDeviceID_Menu");
    id->lineEdit()->selectAll();
    // The ID filter upper-cases f and drops g; typed text leaves the model index at -1 even though
    // 0F is in the list.
    QTest::keyClicks(id->lineEdit(), "0fg");
    QCOMPARE(d.model.cboDeviceID_Menu.text, QStringLiteral("0F"));
    QCOMPARE(d.model.cboDeviceID_Menu.index, -1);

    d.child<QRadioButton>("OptModeSelect_1")->click();
    QVERIFY(d.model.OptModeSelect[1].value);
    QVERIFY(d.child<QWidget>("frameAuto")->isEnabled());
    QVERIFY(!d.child<QWidget>("frameMenu")->isEnabled());

    // With automatic mode and nothing found, OK meets the empty found ID, shows one message and
    // keeps the window open.
    QTest::mouseClick(d.child<QPushButton>("cmdOK"), Qt::LeftButton);
    QCOMPARE(env.messages.shown.size(), 1); // the found ID is empty
    QVERIFY(d.view.isVisible());
}

void TestCommSetupView::viewFollowsTheModel() {
    ViewEnv env;
    commSetupState().FoundDevices = {"02 : Orsanti 3-S / 3-M / 3-L", "05 : Orsanti 4-S / 4-M / 4-L"};
    ShownDialog d;
    auto* port = d.child<QComboBox>("cboComPort");
    QCOMPARE(port->count(), 16);
    QCOMPARE(port->currentText(), QStringLiteral("COM1"));
    QCOMPARE(d.child<QComboBox>("cboAddress_Auto")->currentText(), d.model.cboAddress_Auto.entries.first());
    QCOMPARE(d.child<QLineEdit>("txtDeviceID_Auto")->text(), QStringLiteral("02"));
    QCOMPARE(d.child<QLineEdit>("txtTimeOut")->maxLength(), 6);
    QVERIFY(!d.child<QRadioButton>("optProtocal_1")->isEnabled());
    QVERIFY(d.child<QRadioButton>("optProtocal_0")->isChecked());
    QVERIFY(d.child<QRadioButton>("OptModeSelect_0")->isChecked());
    QCOMPARE(d.view.windowTitle(), QStringLiteral("Communication Settings"));

    // Changes made on the model reach the widgets: a typed port not in the list shows as text with
    // index -1, and picking found device 1 fills the found-ID field with 05.
    d.model.chooseEntry(Combo::Parity, 2);
    QCOMPARE(d.child<QComboBox>("cboParity")->currentText(), QStringLiteral("Even"));
    d.model.typeText(Combo::ComPort, QStringLiteral("COM20"));
    QCOMPARE(port->currentText(), QStringLiteral("COM20"));
    QCOMPARE(port->currentIndex(), -1);
    d.model.chooseEntry(Combo::AddressAuto, 1);
    QCOMPARE(d.child<QLineEdit>("txtDeviceID_Auto")->text(), QStringLiteral("05"));
    d.model.OptModeSelect_Click(1);
    QVERIFY(d.child<QRadioButton>("OptModeSelect_1")->isChecked());
    QVERIFY(d.child<QPushButton>("cmdSearch")->isEnabled());
    QVERIFY(!d.child<QPushButton>("cmdStop")->isEnabled());

    // Cancel on the model also hides the window.
    d.model.cmdCancel_Click();
    QVERIFY(!d.view.isVisible());
}

void TestCommSetupView::closingDuringASearch_data() {
    QTest::addColumn<bool>("escape"); // else the close box
    QTest::newRow("close box") << false;
    QTest::newRow("Esc") << true;
}

void TestCommSetupView::closingDuringASearch() {
    QFETCH(bool, escape);
    ViewEnv env;
    // A simulated device is set up and the time-out kept short for the search started below.
    env.device = devsim::Device(3, 0, 2);
    commState().CommTimeOut = 100;
    ShownDialog d;
    d.child<QRadioButton>("OptModeSelect_1")->click();
    bool visibleAfterClose = false;
    bool stopEnabledDuringSearch = false;
    // The handler acts once, on the first change that puts 3 in the found-ID field during the
    // search: it records whether Stop is enabled, then schedules the close 10 ahead on the test
    // clock.
    connect(&d.model, &frmCommSetup::changed, &d.view, [&, done = false]() mutable {
        if (done || d.model.txtDeviceID_Auto.text != QLatin1String("3"))
            return;
        done = true;
        stopEnabledDuringSearch = d.child<QPushButton>("cmdStop")->isEnabled();
        env.clock.schedule(10, [&] {
            if (escape)
                QTest::keyClick(&d.view, Qt::Key_Escape);
            else
                d.view.close();
            // Right after the close request the window must still be shown and the port open,
            // because the close is held back while the search runs.
            visibleAfterClose = d.view.isVisible() && env.serial.isOpen();
        });
    });

    QTest::mouseClick(d.child<QPushButton>("cmdSearch"), Qt::LeftButton);

    QVERIFY(stopEnabledDuringSearch);
    QVERIFY(visibleAfterClose);
    // When the search ends the port has seen exactly three writes, and the held-back close then
    // unloads the model, hides the window and closes the port.
    QCOMPARE(env.serial.written.size(), 3);
    QVERIFY(d.model.isUnloaded());
    QVERIFY(!d.view.isVisible());
    QVERIFY(!env.serial.isOpen());
}

void TestCommSetupView::commandRewritesPanelsAfterClosing() {
    ViewEnv env;
    QCOMPARE(OpenCommPort(), qint16(0));
    // ShowCommSetupDialog blocks in the dialog's modal loop, so the Cancel click is queued on a
    // zero timer and runs once that loop is up, on the active modal dialog.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    ShowCommSetupDialog(nullptr);
    // Even a Cancel rewrites panels 2 and 3 with the stored settings and ID, and closes the port
    // opened above.
    QCOMPARE(env.status.text(2), QStringLiteral("COM1 , 9600 , N , 8 , 1"));
    QCOMPARE(env.status.text(3), QStringLiteral("Device ID(Hex) : 01"));
    QVERIFY(!env.serial.isOpen());
}

void TestCommSetupView::captionsFitInEveryLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << kLangEnglish;
    QTest::newRow("Traditional Chinese") << kLangTraditionalChinese;
    QTest::newRow("Simplified Chinese") << kLangSimplifiedChinese;
}

void TestCommSetupView::captionsFitInEveryLanguage() {
    QFETCH(int, language);
    ViewEnv env;
    setStringLanguage(language);
    commSetupState().FoundDevices = {"07 : Orsanti 3-S / 3-M / 3-L"};
    // Mode 1 with one found device shows the automatic group filled, so its captions are measured
    // too.
    commState().DeviceIDMode = 1;
    ShownDialog d;
    const QImage shot = d.view.grab().toImage();
    QVERIFY(!shot.isNull());
    // The screenshot is written only when the environment variable names a folder, one file per
    // language number.
    const QByteArray folder = qgetenv("KELMORA_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        shot.save(QStringLiteral("%1/comm_setup_%2.png").arg(QString::fromLocal8Bit(folder)).arg(language));

    // Each label and button must be at least as wide as its size hint, so no caption is clipped in
    // this language; each group box needs its title width plus 16 pixels.
    for (const QLabel* label : d.view.findChildren<QLabel*>())
        QVERIFY2(label->width() >= label->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 %2 < %3")
                                .arg(label->objectName())
                                .arg(label->width())
                                .arg(label->sizeHint().width())));
    for (const QAbstractButton* button : d.view.findChildren<QAbstractButton*>())
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
    for (const QGroupBox* box : d.view.findChildren<QGroupBox*>()) {
        const int titleWidth = box->fontMetrics().horizontalAdvance(box->title());
        QVERIFY2(box->width() > titleWidth + 16, qPrintable(box->title()));
    }
}

QTEST_MAIN(TestCommSetupView)
#include "tst_comm_setup_view.moc"
