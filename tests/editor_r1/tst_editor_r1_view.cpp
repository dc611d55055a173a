// The R1 editor's window with real widgets (offscreen): the user's clicks and choices reach the
// model's handlers and the widgets follow the model. With KELMORA_SCREENSHOT_DIR set it also saves
// a picture of the editor in every function mode and language.
#include "editor_r1/frmModeSetting_R1View.h"
#include "files/SaveFile_All.h"
#include "model/BoundWidgets.h"
#include "model/Declare_All.h"
#include "model/Declare_R1.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"
#include "shell/frmMDI.h"
#include "shell/frmMDIView.h"
#include "shell/frmMacTypeSel.h"
#include "shell/frmMacTypeSelView.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// Builds the whole editor for one test: the test environment, the main MDI model, the R1 editor
// model, the main window on that model, and the editor's view placed in the main window's area and
// menu bar. Members are built in declaration order, so main must stand before view, which uses its
// area and menu bar.
struct Window {
    TestEnv env;
    frmMDI mdi;
    frmModeSetting_R1 editor;
    frmMDIView main{mdi};
    frmModeSetting_R1View* view = new frmModeSetting_R1View(editor, main.area(), main.menuBar());

    // Loads the main form, shows both windows and puts the editor in function mode 0. It then
    // clears SettingsChanged, so each test sees only the changes it makes itself.
    Window() {
        mdi.MDIForm_Load();
        main.show();
        editor.Show();
        editor.mFuncModeSelect_0_Click();
        mdi.SettingsChanged = false;
    }
    // Returns the text a digit cell shows on screen, found by group name and cell index.
    QString cellText(const QString& group, int cell) const {
        return view->digitGroup(group)->cell(cell)->text();
    }
};

} // namespace

// QtTest runs each private slot as a test in declaration order and feeds a slot named with _data
// its rows first.
class TestEditorR1View : public QObject {
    Q_OBJECT
private slots:
    void clickOnADigit();
    void digitEditAsksBeforeClose_data();
    void digitEditAsksBeforeClose();
    void choiceInAList();
    void modesFromTheMenu();
    void checkMarksFollowTheModel();
    void menusAndToolbar();
    void channelTabs();
    void closeBoxAsksTheQuestion();
    void machineTypeDialog();
    void screenshots();
};

// A left click turns cell 3 of the counter value to "0" in both the model's caption and the
// widget, and it marks the settings as changed.
void TestEditorR1View::clickOnADigit() {
    Window w;
    DigitCell* cell = w.view->digitGroup(QStringLiteral("lblCounterSettingB"))->cell(3);
    QTest::mouseClick(cell, Qt::LeftButton);
    QCOMPARE(w.editor.lblCounterSettingB.caption(3), QStringLiteral("0"));
    QCOMPARE(cell->text(), QStringLiteral("0"));
    QVERIFY(w.mdi.SettingsChanged);
    // A shift+right click on the same cell gives "9", and a middle click then leaves the digit as
    // it was.
    QTest::mouseClick(cell, Qt::RightButton, Qt::ShiftModifier);
    QCOMPARE(cell->text(), QStringLiteral("9"));
    QTest::mouseClick(cell, Qt::MiddleButton);
    QCOMPARE(cell->text(), QStringLiteral("9"));

    // Greyed cells take no click: the output time in output mode 0, the point cell.
    DigitCell* greyed = w.view->digitGroup(QStringLiteral("lblHoldTimeA"))->cell(1);
    // Hold-time cell 1 is disabled in output mode 0, so the click must not reach the model and the
    // caption keeps "9".
    QVERIFY(!greyed->isEnabled());
    QTest::mouseClick(greyed, Qt::LeftButton);
    QCOMPARE(w.editor.lblHoldTimeA.caption(1), QStringLiteral("9"));
    // Cell 6 of the timer value is the decimal point, and a click on it leaves "." in place.
    QTest::mouseClick(w.view->digitGroup(QStringLiteral("lblTimerSettingA"))->cell(6), Qt::LeftButton);
    QCOMPARE(w.cellText(QStringLiteral("lblTimerSettingA"), 6), QStringLiteral("."));

    // The cells stand in display order: the point between the fourth and fifth digit.
    const DigitGroupWidget* timer = w.view->digitGroup(QStringLiteral("lblTimerSettingA"));
    // Index order is not screen order: cell 6 lies to the right of cell 3 and to the left of cell
    // 4.
    QVERIFY(timer->cell(3)->x() < timer->cell(6)->x());
    QVERIFY(timer->cell(6)->x() < timer->cell(4)->x());
}

// Four rows cover both mouse buttons on a timer digit and on a counter digit.
void TestEditorR1View::digitEditAsksBeforeClose_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("cell");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("Timer set value, left") << "lblTimerSettingA" << 5 << Qt::LeftButton;
    QTest::newRow("Timer set value, right") << "lblTimerSettingA" << 5 << Qt::RightButton;
    QTest::newRow("counter set value, left") << "lblCounterSettingB" << 3 << Qt::LeftButton;
    QTest::newRow("counter set value, right") << "lblCounterSettingB" << 3 << Qt::RightButton;
}

// A digit changed with either button is an unsaved change: File > Close asks before it drops it.
void TestEditorR1View::digitEditAsksBeforeClose() {
    QFETCH(QString, group);
    QFETCH(int, cell);
    QFETCH(Qt::MouseButton, button);
    Window w;
    DigitCell* c = w.view->digitGroup(group)->cell(cell);
    const QString before = c->text();
    QTest::mouseClick(c, button);
    // Checks that the click really changed the digit, so the question asked on close comes from
    // that edit.
    QVERIFY(c->text() != before);
    // The queued Cancel answer stops the close, and exactly one save question must have been
    // shown.
    w.env.messages.answers = {MsgAnswer::Cancel};
    w.view->menuAction(QStringLiteral("mClose"))->trigger();
    QCOMPARE(w.env.messages.texts(),
             QStringList{QStringLiteral("The settings have changed, do you want to save them ?")});
    QVERIFY(w.editor.isLoaded());
}

void TestEditorR1View::choiceInAList() {
    Window w;
    DropDownBox* box = w.view->comboBox(QStringLiteral("cboOutputModeA"));
    box->setFocus();
    // Down moves the output-mode box from the first entry to the second. The handler stores 1 in
    // the model, enables the hold-time cells and asks for the picture matching that output mode;
    // only the file name is compared, not the folder.
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(r1().OutputMode_A_R1, quint8(1));
    QVERIFY(w.mdi.SettingsChanged);
    QVERIFY(w.view->digitGroup(QStringLiteral("lblHoldTimeA"))->cell(0)->isEnabled());
    QCOMPARE(w.editor.requestedPicture(kImage_Output_A).section(QLatin1Char('/'), -1),
             QStringLiteral("image_Ind_Timer_Out_1_0.jpg"));

    // The program's choice shows in the box without a second run of the handler from the box.
    w.mdi.SettingsChanged = false;
    // Count mode index 3, whose entry reads "1 ~ 999999  Hour", turns timer cell 6 from a point
    // into a greyed "0".
    w.editor.cboCountModeA.setIndex(3);
    QCOMPARE(w.view->comboBox(QStringLiteral("cboCountModeA"))->currentText(),
             QStringLiteral("1 ~ 999999  Hour"));
    QCOMPARE(w.cellText(QStringLiteral("lblTimerSettingA"), 6), QStringLiteral("0"));
    QVERIFY(!w.view->digitGroup(QStringLiteral("lblTimerSettingA"))->cell(6)->isEnabled());
}

void TestEditorR1View::modesFromTheMenu() {
    Window w;
    // Function mode 4 shows the DC panel of channel A and hides the ST panel. It shows the dual
    // max-frequency boxes, gives the second box a single entry, moves the mode check mark,
    // disables Download A and puts focus on the first dual output-mode box.
    w.view->menuAction(QStringLiteral("mFuncModeSelect_4"))->trigger();
    QCOMPARE(R1FunctionMode(r1()), 4);
    // isVisibleTo(view) tests visibility relative to the view, whether or not the top window is on
    // screen.
    QVERIFY(w.view->panel(R1Panel::picDC_A)->isVisibleTo(w.view));
    QVERIFY(!w.view->panel(R1Panel::picST_A)->isVisibleTo(w.view));
    QVERIFY(w.view->comboBox(QStringLiteral("cboMaxFreq_C_Dual_0"))->isVisibleTo(w.view));
    QCOMPARE(w.view->comboBox(QStringLiteral("cboMaxFreq_C_Dual_1"))->count(), 1);
    QVERIFY(w.view->menuAction(QStringLiteral("mFuncModeSelect_4"))->isChecked());
    QVERIFY(!w.view->menuAction(QStringLiteral("mFuncModeSelect_0"))->isChecked());
    QVERIFY(!w.view->menuAction(QStringLiteral("mDownload_A"))->isEnabled());
    QCOMPARE(w.main.focusWidget(), w.view->comboBox(QStringLiteral("cboOutputMode_C_Dual_0")));

    // In mode 2 the first dual box hides, the second offers four entries and the second channel
    // tab is disabled.
    w.view->menuAction(QStringLiteral("mFuncModeSelect_2"))->trigger();
    QVERIFY(!w.view->comboBox(QStringLiteral("cboMaxFreq_C_Dual_0"))->isVisibleTo(w.view));
    QCOMPARE(w.view->comboBox(QStringLiteral("cboMaxFreq_C_Dual_1"))->count(), 4);
    QVERIFY(!w.view->tab(1)->isEnabled());
}

// A check mark is the model's, also after a command that changed nothing (the current function
// mode chosen again, a toolbar button with no editor to act on).
void TestEditorR1View::checkMarksFollowTheModel() {
    Window w;
    QStringList checkable;
    // Collects every model menu item whose action is checkable, so the comparison below covers all
    // of them.
    for (const EditorMenuItem& m : w.editor.menuItems()) {
        if (QAction* a = w.view->menuAction(m.name); a && a->isCheckable())
            checkable << m.name;
    }
    QCOMPARE(checkable.size(), 9); // seven function modes, key protection and power saving
    // Compares each checkable action with the model's checked flag and warns with the name of the
    // first one that differs.
    const auto marksMatch = [&w, &checkable] {
        for (const QString& name : std::as_const(checkable)) {
            if (w.view->menuAction(name)->isChecked() != w.editor.menuItem(name)->checked) {
                qWarning() << name << "shows" << w.view->menuAction(name)->isChecked();
                return false;
            }
        }
        return true;
    };
    for (const QString& item : {QStringLiteral("mFuncModeSelect_0"), QStringLiteral("mFuncModeSelect_3"),
                                QStringLiteral("mKP"), QStringLiteral("mPowerSaving")}) {
        // Each command is triggered twice. The second run picks a mode that is already current or
        // switches a toggle back, and the marks must still match the model after each run.
        for (int again = 0; again < 2; ++again) {
            w.view->menuAction(item)->trigger();
            QVERIFY2(marksMatch(), qPrintable(item));
        }
    }
    // Choosing mode 3 a second time leaves its mark on.
    QVERIFY(w.view->menuAction(QStringLiteral("mFuncModeSelect_3"))->isChecked());

    // The key-protection button with no active editor: nothing to protect, no mark.
    w.mdi.setActiveChild(nullptr);
    w.main.toolAction(11)->trigger();
    QCOMPARE(shared().KeyProtection, quint8(0));
    QVERIFY(!w.main.toolAction(11)->isChecked());
}

void TestEditorR1View::menusAndToolbar() {
    Window w;
    const QList<QAction*> bar = w.main.menuBar()->actions();
    // While the editor is open, the menu bar holds its six menus, with its File menu first.
    QCOMPARE(bar.size(), 6); // the editor's six menus stand in for the main window's
    QCOMPARE(bar.first(), w.view->menuAction(QStringLiteral("mFile")));
    // Tool button 11 sets key protection and the mKP menu mark. Power saving, triggered from the
    // menu, checks tool button 12 and shows the caution label.
    w.main.toolAction(11)->trigger();
    QCOMPARE(shared().KeyProtection, quint8(1));
    QVERIFY(w.view->menuAction(QStringLiteral("mKP"))->isChecked());
    QVERIFY(w.main.toolAction(11)->isChecked());
    w.view->menuAction(QStringLiteral("mPowerSaving"))->trigger();
    QVERIFY(w.main.toolAction(12)->isChecked());
    QVERIFY(w.editor.label(QStringLiteral("lblPSCaution")).visible);

    // Answering No drops the changes and closes the editor. Its window hides, its menus leave the
    // menu bar and tool button 11 is hidden.
    w.env.messages.answers = {MsgAnswer::No};
    w.view->menuAction(QStringLiteral("mClose"))->trigger();
    QVERIFY(!w.editor.isLoaded());
    QVERIFY(!w.view->subWindow()->isVisible());
    QVERIFY(!w.main.menuBar()->actions().contains(w.view->menuAction(QStringLiteral("mFile"))));
    QVERIFY(!w.main.toolAction(11)->isVisible());
}

void TestEditorR1View::channelTabs() {
    Window w;
    // Clicking the second tab selects it in the model and brings the channel B output picture to
    // the front. Function mode 5 disables that tab and returns the front picture to channel A.
    QTest::mouseClick(w.view->tab(1), Qt::LeftButton);
    QCOMPARE(w.editor.selectedTab(), 1);
    QCOMPARE(w.editor.frontPicture(), kImage_Output_B);
    w.editor.mFuncModeSelect_5_Click();
    QVERIFY(!w.view->tab(1)->isEnabled());
    QCOMPARE(w.editor.frontPicture(), kImage_Output_A);
}

void TestEditorR1View::closeBoxAsksTheQuestion() {
    Window w;
    // Setting the box from the program is a change, so the window's close box asks the save
    // question.
    w.editor.cboMaxFreqB.setIndex(1);
    w.env.messages.answers = {MsgAnswer::Cancel};
    // With Cancel the close is refused, close() returns false and the window stays visible.
    QVERIFY(!w.view->subWindow()->close());
    QCOMPARE(w.env.messages.shown.size(), 1);
    QVERIFY(w.view->subWindow()->isVisible());
    w.env.messages.answers = {MsgAnswer::No};
    w.view->subWindow()->close();
    QVERIFY(!w.editor.isLoaded());
    QVERIFY(!w.view->subWindow()->isVisible());
    // The window object stays for the next New.
    w.editor.Show();
    QVERIFY(w.view->subWindow()->isVisible());
    QCOMPARE(w.main.area()->activeSubWindow(), w.view->subWindow());
}

void TestEditorR1View::machineTypeDialog() {
    // The dialog test builds its own environment without the editor. Form_Load must run before the
    // view is built on the model.
    TestEnv env;
    frmMacTypeSel model;
    model.Form_Load();
    frmMacTypeSelView dialog(model);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select a machine type "));
    QCOMPARE(dialog.okButton()->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
    // Option 1 starts checked and is placed above option 0.
    QVERIFY(dialog.option(1)->isChecked());
    QVERIFY(dialog.option(1)->y() < dialog.option(0)->y()); // R1 stands last
    QTest::mouseClick(dialog.option(0), Qt::LeftButton);
    QCOMPARE(model.selectedIndex(), 0);
    // OK records the chosen machine type in the shared state and the settings files, then hides
    // the dialog.
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QVERIFY(shared().MachineTypeChosen);
    QCOMPARE(settingsFiles().DeviceTypeId, quint16(0x010A));
    QVERIFY(!dialog.isVisible());
}

void TestEditorR1View::screenshots() {
    // Without the variable set, the test is skipped and saves no files.
    const QString folder = qEnvironmentVariable("KELMORA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("KELMORA_SCREENSHOT_DIR not set");
    const QList<QPair<int, const char*>> languages{
        {kLangEnglish, "en"}, {kLangTraditionalChinese, "tc"}, {kLangSimplifiedChinese, "sc"}};
    // A fresh window for each language. After the language switch, the editor is closed and the
    // main form and editor are loaded again, so they are rebuilt in the new language.
    for (const auto& [language, tag] : languages) {
        Window w;
        platform::setStatus(&w.main); // the status bar as the program shows it
        setStringLanguage(language);
        w.editor.mClose_Click();
        w.mdi.MDIForm_Load();
        w.editor.Show();
        // Mode indexes 0 to 6 cover all seven function modes; for example, mode 3 in English is
        // saved as editor_en_mode3.png in the folder.
        for (int mode = 0; mode < 7; ++mode) {
            w.editor.selectFunctionMode(mode);
            if (mode == 0)
                w.editor.mPowerSaving_Click(); // the note shows too
            // The short wait lets pending events and repaints run before the window is grabbed.
            QTest::qWait(50);
            const QString file =
                QStringLiteral("%1/editor_%2_mode%3.png").arg(folder, QString::fromLatin1(tag)).arg(mode);
            QVERIFY(w.main.grab().save(file));
        }
        // Points the status back at the environment before w, and with it w.main, is destroyed at
        // the end of the loop pass.
        platform::setStatus(&w.env.status);
    }
}

// QTEST_MAIN supplies main() and runs the slots. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestEditorR1View)
#include "tst_editor_r1_view.moc"
