// The R2/R3/R4 editor's window with real widgets (offscreen): clicks and choices reach the model's
// handlers, the tabs follow the channel in front, and New opens the editor for each machine type.
// With KELMORA_SCREENSHOT_DIR set it also saves a picture of every function mode in every language.
#include "editor_r23/frmModeSetting_R3View.h"
#include "model/BoundWidgets.h"
#include "model/Declare_All.h"
#include "model/Declare_R2.h"
#include "model/Declare_R3.h"
#include "model/Family.h"
#include "model/SettingsImage.h"
#include "platform/Platform.h"
#include "resources/Bitmaps.h"
#include "resources/StringTable.h"
#include "shell/NewCommand.h"
#include "shell/frmMDI.h"
#include "shell/frmMDIView.h"
#include "support/FakeMainWindow.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolButton>
#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// Bundles one test's whole setup: the test environment, the MDI model, the editor model, the main
// window built on the MDI model, and the widget view of the editor placed in the main window's MDI
// area and menu bar. Members are built in this order, so main exists before the view that needs
// its area and menu bar.
struct Window {
    TestEnv env;
    frmMDI mdi;
    frmModeSetting_R3 editor;
    frmMDIView main{mdi};
    frmModeSetting_R3View* view = new frmModeSetting_R3View(editor, main.area(), main.menuBar());

    // The default type 4 is R4, which offers all nine function modes. Settings are reset before
    // the load, and DeviceTypeId is set before Show so that the load sees the wanted machine type.
    // R3 offers no mode below 3, so mode 3 is its first mode and 0 is the first for the others.
    // SettingsChanged is cleared last, so a later check that it is true proves a click set it.
    explicit Window(int machineType = 4) {
        resetR2Settings();
        resetR3Settings();
        resetR23State();
        mdi.MDIForm_Load();
        main.show();
        settingsFiles().DeviceTypeId = deviceTypeWord(machineType);
        editor.Show();
        editor.offerFunctionModesOf(machineType);
        editor.selectFunctionMode(machineType == 3 ? 3 : 0);
        mdi.SettingsChanged = false;
    }
    // Resets the shared settings again so that the next test in the same process does not inherit
    // this one's digits, modes or flags.
    ~Window() {
        resetR2Settings();
        resetR3Settings();
        resetR23State();
    }
    // Expects the named group to exist in the view. The index counts cells within that group.
    DigitCell* cell(const QString& group, int index) const { return view->digitGroup(group)->cell(index); }
    // Renders the tab's icon at the tab's icon size and compares it pixel for pixel with the named
    // bitmap. Both sides are converted to RGB32 first, so a difference in storage format alone
    // does not make them unequal; a difference in size still does.
    bool sameImage(QToolButton* tab, const QString& bitmap) const {
        return tab->icon().pixmap(tab->iconSize()).toImage().convertToFormat(QImage::Format_RGB32) ==
               LoadBitmap(bitmap).convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace

// QtTest runs these slots in declaration order, and each _data slot supplies the rows for the slot
// of the same name without the suffix.
class TestEditorR23View : public QObject {
    Q_OBJECT
private slots:
    void clickOnADigit();
    void digitEditAsksBeforeClose_data();
    void digitEditAsksBeforeClose();
    void checkMarksFollowTheModel();
    void choiceInAList();
    void tabImagesSwitch();
    void newOpensEachMachineType_data();
    void newOpensEachMachineType();
    void screenshots();
};

void TestEditorR23View::clickOnADigit() {
    Window w(2);
    DigitCell* c = w.cell(QStringLiteral("lblSV1_C_R2"), 4);
    // Mode 2's panel holds the _C groups, so lblSV1_C_R2 is in use and its cells take clicks.
    w.editor.mFuncModeSelect_2_Click();
    QTest::mouseClick(c, Qt::LeftButton);
    // The change is read from the model's caption as well as from the widget, which shows that the
    // click reached the handler and not just the display.
    QCOMPARE(w.editor.r2Panels.lblSV1_C_R2.caption(4), QStringLiteral("1"));
    QCOMPARE(c->text(), QStringLiteral("1"));
    QVERIFY(w.mdi.SettingsChanged);
    // Right clicks step down, wrapping around: 1 becomes 0, then 0 becomes 9.
    QTest::mouseClick(c, Qt::RightButton);
    QTest::mouseClick(c, Qt::RightButton);
    QCOMPARE(c->text(), QStringLiteral("9"));
    // A greyed cell takes no click: the duty ratio outside output mode Z.
    QTest::mouseClick(w.cell(QStringLiteral("lblDutyRatio_A_R2"), 5), Qt::LeftButton);
    // The caption is read from the model, so a click that reached no handler leaves it at "0".
    QCOMPARE(w.editor.r2Panels.lblDutyRatio_A_R2.caption(5), QStringLiteral("0"));
}

// Each row gives a machine type, a digit group and cell, and the mouse button to press. Both
// buttons are covered because both change a digit.
void TestEditorR23View::digitEditAsksBeforeClose_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("cell");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("R2 Timer set value, left") << 2 << "lblTimerSetting_A_R2" << 5 << Qt::LeftButton;
    QTest::newRow("R2 Timer set value, right") << 2 << "lblTimerSetting_A_R2" << 5 << Qt::RightButton;
    QTest::newRow("R2 output time, right") << 2 << "lblHoldTime_A_R2" << 5 << Qt::RightButton;
    QTest::newRow("R3 set value, left") << 3 << "lblCounterSetting_1st_R3" << 5 << Qt::LeftButton;
    QTest::newRow("R3 set value, right") << 3 << "lblCounterSetting_1st_R3" << 5 << Qt::RightButton;
}

// A digit changed with either button is an unsaved change: File > Close asks before it drops it.
void TestEditorR23View::digitEditAsksBeforeClose() {
    QFETCH(int, type);
    QFETCH(QString, group);
    QFETCH(int, cell);
    QFETCH(Qt::MouseButton, button);
    Window w(type);
    DigitCell* c = w.cell(group, cell);
    // Checks the cell is enabled first, so a failure below means the edit was not taken, not that
    // the cell was greyed.
    QVERIFY(c->isEnabled());
    const QString before = c->text();
    QTest::mouseClick(c, button);
    QVERIFY(c->text() != before);
    // Cancel is queued as the answer to the save question, so the close is refused and the editor
    // must stay loaded.
    w.env.messages.answers = {MsgAnswer::Cancel};
    // Goes through the view's QAction, so the menu-to-model wiring is tested as well as the
    // question.
    w.view->menuAction(QStringLiteral("mClose"))->trigger();
    QCOMPARE(w.env.messages.texts(),
             QStringList{QStringLiteral("The settings have changed, do you want to save them ?")});
    QVERIFY(w.editor.isLoaded());
}

// A menu item's check mark is the model's, also after a command that changed nothing (the
// current function mode chosen again).
void TestEditorR23View::checkMarksFollowTheModel() {
    Window w(4);
    QStringList checkable;
    // Collects only the model's items whose view action exists and is checkable.
    for (const MenuEntry& m : w.editor.menuItems()) {
        if (QAction* a = w.view->menuAction(m.name); a && a->isCheckable())
            checkable << m.name;
    }
    QCOMPARE(checkable.size(), 10); // nine function modes and key protection
    // Compares every checkable action with the model item of the same name. It logs the first
    // mismatch and stops there.
    const auto marksMatch = [&w, &checkable] {
        for (const QString& name : std::as_const(checkable)) {
            if (w.view->menuAction(name)->isChecked() != w.editor.menuItem(name)->checked) {
                qWarning() << name << "shows" << w.view->menuAction(name)->isChecked();
                return false;
            }
        }
        return true;
    };
    // Each command runs twice. QAction::trigger toggles a checkable action by itself, so choosing
    // the current mode again would leave a wrong mark unless the view takes the model's state
    // back. For mKP the second run toggles the flag off again.
    for (const QString& mode :
         {QStringLiteral("mFuncModeSelect_0"), QStringLiteral("mFuncModeSelect_5"), QStringLiteral("mKP")}) {
        for (int again = 0; again < 2; ++again) {
            w.view->menuAction(mode)->trigger();
            QVERIFY2(marksMatch(), qPrintable(mode));
        }
    }
    // After the loop, mode 5 is the last mode chosen, so only its item may be checked.
    QVERIFY(!w.view->menuAction(QStringLiteral("mFuncModeSelect_0"))->isChecked());
    QVERIFY(w.view->menuAction(QStringLiteral("mFuncModeSelect_5"))->isChecked());
}

void TestEditorR23View::choiceInAList() {
    Window w(2);
    DropDownBox* box = w.view->comboBox(QStringLiteral("cboTimerRange_A_R2"));
    box->setFocus();
    // The timer range list starts at index 0 after the load, so two Down keys move it to index 2,
    // which the model must store.
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(r2().TimeRange_A_R2, quint8(2));
    QVERIFY(w.mdi.SettingsChanged);
    // Whole seconds: the greyed "0" stands first.
    const DigitGroupWidget* g = w.view->digitGroup(QStringLiteral("lblTimerSetting_A_R2"));
    // After the range changes, cell 6 is disabled and placed to the left of cell 0.
    QVERIFY(!g->cell(6)->isEnabled());
    QVERIFY(g->cell(6)->x() < g->cell(0)->x());
    // The program's choice shows in the box.
    w.editor.r2Panels.cboOutputMode_A_R2.setIndex(9);
    QCOMPARE(w.view->comboBox(QStringLiteral("cboOutputMode_A_R2"))->currentText(),
             QStringLiteral("Z : ON/OFF-duty adjustable flicker"));
    QCOMPARE(w.view->label(QStringLiteral("lblSetValue_A_R2"))->text(), QStringLiteral("Cycle time :"));
}

void TestEditorR23View::tabImagesSwitch() {
    // R3 starts in mode 3, which has no channel B, so tab 1 shows the IMAGE_CHB_G image.
    Window w(3);
    QVERIFY(w.sameImage(w.view->tab(0), QStringLiteral("IMAGE_CHA_B")));
    QVERIFY(w.sameImage(w.view->tab(1), QStringLiteral("IMAGE_CHB_G")));
    // Mode 5 makes channel B available, and tab 1 switches to its _W image.
    w.view->menuAction(QStringLiteral("mFuncModeSelect_5"))->trigger();
    QVERIFY(w.sameImage(w.view->tab(1), QStringLiteral("IMAGE_CHB_W")));
    // Clicking a tab brings that channel's picture to the front, and the two tabs swap their _B
    // and _W images.
    QTest::mouseClick(w.view->tab(1), Qt::LeftButton);
    QCOMPARE(w.editor.frontPicture(), kImageOutputB);
    QVERIFY(w.sameImage(w.view->tab(1), QStringLiteral("IMAGE_CHB_B")));
    QVERIFY(w.sameImage(w.view->tab(0), QStringLiteral("IMAGE_CHA_W")));
    QTest::mouseClick(w.view->tab(0), Qt::LeftButton);
    QCOMPARE(w.editor.frontPicture(), kImageOutputA);
    QVERIFY(w.sameImage(w.view->tab(0), QStringLiteral("IMAGE_CHA_B")));
}

// Each row gives the dialog option, the mode expected after New, the text of status panel 1, and
// how many of the nine mode items are visible: 3 for R2, 6 for R3, 9 for R4.
void TestEditorR23View::newOpensEachMachineType_data() {
    QTest::addColumn<int>("option"); // of the machine-type dialog
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("panel1");
    QTest::addColumn<int>("items"); // function-mode items offered
    QTest::newRow("R2") << 1 << 0 << "Orsanti 2-S / 2-M / 2-L" << 3;
    QTest::newRow("R3") << 2 << 3 << "Orsanti 3-S / 3-M / 3-L" << 6;
    QTest::newRow("R4") << 3 << 0 << "Orsanti 4-S / 4-M / 4-L" << 9;
}

// The main window's New with the machine-type dialog answered: the editor in its first mode.
void TestEditorR23View::newOpensEachMachineType() {
    // Builds its own objects instead of Window, because New must open the shared editor returned
    // by frmModeSetting_R3::window() rather than one the test constructs.
    QFETCH(int, option);
    QFETCH(int, mode);
    QFETCH(QString, panel1);
    QFETCH(int, items);
    TestEnv env;
    resetR23State();
    frmMDI mdi;
    frmMDIView main{mdi};
    // The New command is wired before the main form loads, in that order.
    test::TestCommands commands(mdi);
    commands.shellNew();
    mdi.MDIForm_Load();
    main.show();
    frmModeSetting_R3& editor = frmModeSetting_R3::window();
    auto* view = new frmModeSetting_R3View(editor, main.area(), main.menuBar());
    NewWithMachineType(mdi, option + 1);

    QVERIFY(editor.isVisible());
    QCOMPARE(r23().FuncMode_R23, qint16(mode));
    QCOMPARE(mdi.MachineType, qint16(option + 1));
    QCOMPARE(env.status.text(1), panel1);
    QCOMPARE(env.status.text(4), QStringLiteral("File is opened completed!"));
    QVERIFY(!mdi.SettingsChanged);
    QCOMPARE(main.area()->activeSubWindow(), view->subWindow());
    QCOMPARE(view->subWindow()->windowTitle(), QStringLiteral("Unknown01.kmf"));
    int shownItems = 0;
    // Counts the visible items among mFuncModeSelect_0 to mFuncModeSelect_8.
    for (int m = 0; m <= 8; ++m)
        shownItems += view->menuAction(QStringLiteral("mFuncModeSelect_%1").arg(m))->isVisible() ? 1 : 0;
    QCOMPARE(shownItems, items);
    QVERIFY(view->menuAction(QStringLiteral("mFuncModeSelect_%1").arg(mode))->isChecked());
    editor.unload();
    delete view->subWindow(); // the window goes before the editor object it shows
    // Restores the New command hooks and the shared editor window, so that later tests start
    // without this test's editor.
    resetNewCommandHooks();
    resetR23EditorWindow();
}

void TestEditorR23View::screenshots() {
    const QString folder = qEnvironmentVariable("KELMORA_SCREENSHOT_DIR");
    // Screenshots are written only when a folder is given. Otherwise the test is skipped, not
    // failed.
    if (folder.isEmpty())
        QSKIP("KELMORA_SCREENSHOT_DIR not set");
    const QList<QPair<int, const char*>> languages{
        {kLangEnglish, "en"}, {kLangTraditionalChinese, "tc"}, {kLangSimplifiedChinese, "sc"}};
    for (const auto& [language, tag] : languages) {
        // The default type is R4, so every mode from 0 to 8 can be selected.
        Window w;
        platform::setStatus(&w.main); // the status bar as the program shows it
        setStringLanguage(language);
        // The editor is unloaded and the main form and editor are loaded again after the language
        // switch, so that the load runs with the new language.
        w.editor.unload();
        w.mdi.MDIForm_Load();
        w.editor.Show();
        for (int mode = 0; mode <= 8; ++mode) {
            w.editor.selectFunctionMode(mode);
            if (mode == 0)
                w.editor.r2Panels.cboOutputMode_A_R2.setIndex(9); // the duty ratio in use
            if (mode == 6)
                w.editor.ImageCH_B_Click();
            // Lets pending events run before the window is grabbed.
            QTest::qWait(50);
            const QString file =
                QStringLiteral("%1/editor_r23_%2_mode%3.png").arg(folder, QString::fromLatin1(tag)).arg(mode);
            QVERIFY(w.main.grab().save(file));
        }
        platform::setStatus(&w.env.status);
    }
}

QTEST_MAIN(TestEditorR23View)
#include "tst_editor_r23_view.moc"
