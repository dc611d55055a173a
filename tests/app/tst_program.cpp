// The whole program as main() puts it together, driven as a user would: New, edit, Save As, a
// start with the saved file on the command line, Download and Upload against the simulated device.
#include "app/Program.h"
#include "editor_r1/frmModeSetting_R1.h"
#include "link/General_Function.h"
#include "model/Declare_All.h"
#include "model/Declare_R1.h"
#include "shell/NewCommand.h"
#include "shell/frmLogin.h"
#include "shell/frmMDIView.h"
#include "shell/frmMacTypeSel.h"
#include "support/TestEnv.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// New, answering the machine-type dialog with machine type `type`.
void newEditor(Program& program, int type) {
    newCommandHooks().showMachineTypeDialog = [type](frmMacTypeSel& dialog) {
        dialog.grpType_Click(type - 1);
        dialog.OKButton_Click();
    };
    program.model().Toolbar1_ButtonClick(QStringLiteral("New"));
}

QStringList menuTitles(const frmMDIView& window) {
    QStringList titles;
    for (QAction* a : window.menuBar()->actions()) {
        if (a->isVisible())
            titles << a->text();
    }
    return titles;
}

} // namespace

class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void startsWithItsMainWindow();
    void splashThenMainWindow();
    void newEditSaveAndReopenFromCommandLine();
    void downloadAndUploadFromTheEditor();
};

void TestProgram::startsWithItsMainWindow() {
    TestEnv env;
    Program program{QString()};
    program.showMainWindow();
    QVERIFY(program.window()->isVisible());
    QCOMPARE(program.window()->windowTitle(), QStringLiteral("Kelmora "));
    QCOMPARE(program.window()->text(2), QStringLiteral("COM1 , 9600 , N , 8 , 1"));
    QCOMPARE(program.window()->text(3), QStringLiteral("Device ID(Hex) : 01"));
    QCOMPARE(menuTitles(*program.window()),
             (QStringList{"File(&F)", "Communication(&C)", "Option(&O)", "Help(&H)"}));
    QVERIFY(!(program.window()->windowFlags() & Qt::WindowMaximizeButtonHint));
}

// As main() starts it: the main window is built while the splash is up, and shown only when the
// splash's 2 s are over and it has closed.
void TestProgram::splashThenMainWindow() {
    TestEnv env;
    Program program{QString()};
    QElapsedTimer shownFor;
    bool handedOver = false;
    bool splashGone = false;
    auto* splash = new frmLogin([&] {
        handedOver = true;
        program.showMainWindow();
    });
    connect(splash, &QObject::destroyed, this, [&] { splashGone = true; });
    splash->whileShown([&] { program.buildMainWindow(); });
    splash->setAttribute(Qt::WA_DeleteOnClose);
    shownFor.start();
    splash->show();
    QTRY_VERIFY(program.window() != nullptr);
    QVERIFY(!handedOver);
    QVERIFY(!program.window()->isVisible());
    // Transparent outside the rounded card: the corners are cut off, the middle is there.
    QVERIFY(!splash->mask().contains(QPoint(0, 0)));
    QVERIFY(!splash->mask().contains(QPoint(499, 374)));
    QVERIFY(splash->mask().contains(QPoint(250, 187)));
    QTRY_VERIFY_WITH_TIMEOUT(handedOver, 5000);
    QVERIFY(shownFor.elapsed() >= 1990);
    QVERIFY(program.window()->isVisible());
    QCOMPARE(program.window()->text(3), QStringLiteral("Device ID(Hex) : 01"));
    QTRY_VERIFY(splashGone);
}

void TestProgram::newEditSaveAndReopenFromCommandLine() {
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("line4.kmf"));
    QByteArray saved;
    {
        Program program{QString()};
        program.showMainWindow();
        newEditor(program, 1);
        frmModeSetting_R1* editor = frmModeSetting_R1::instance();
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(program.window()->text(1), QStringLiteral("Orsanti 1-S / 1-M / 1-L"));
        QVERIFY(program.model().button(program.model().buttonIndex(QStringLiteral("Save"))).visible);
        QVERIFY(editor->selectFunctionMode(3));
        editor->lblCounterSetting_C_Dual_0.mouseUp(5, 2); // 999999 -> 999998
        QVERIFY(program.model().SettingsChanged);
        env.fileDialogs.choose(path);
        editor->mSaveAs_Click();
        QVERIFY2(QFile::exists(path),
                 qPrintable(env.messages.shown.isEmpty() ? QString() : env.messages.shown.last().text));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        saved = f.readAll();
        QCOMPARE(saved.size(), 256);
        QVERIFY(!program.model().SettingsChanged);
        editor->unload();
    }
    resetR1Settings();

    Program program(path);
    program.showMainWindow();
    frmModeSetting_R1* editor = frmModeSetting_R1::instance();
    QVERIFY(editor);
    QVERIFY(env.fileDialogs.shown.size() == 1); // only the Save As: the command line opens directly
    QCOMPARE(R1FunctionMode(r1()), 3);
    QCOMPARE(editor->lblCounterSetting_C_Dual_0.digits(), QStringLiteral("999998"));
    QCOMPARE(editor->caption(), QStringLiteral("line4.kmf"));
    QVERIFY(!program.model().SettingsChanged);
    editor->unload();
}

void TestProgram::downloadAndUploadFromTheEditor() {
    TestEnv env;
    Program program{QString()};
    program.showMainWindow();
    newEditor(program, 1);
    frmModeSetting_R1* editor = frmModeSetting_R1::instance();
    QVERIFY(editor);
    editor->lblTimerSettingA.mouseUp(0, 2); // 9999.99 -> 8999.99
    editor->mDownload_Click();
    QCOMPARE(program.window()->text(4), QStringLiteral("The settings are written completely!"));
    QVERIFY(env.device.commandCount() == 1);
    QVERIFY(env.clock.elapsed() >= 12000); // the two waits around the device command
    QVERIFY(!IsCommPortOpen());

    editor->lblTimerSettingA.mouseUp(0, 1); // back to 9999.99 in the editor only
    env.messages.answers = {MsgAnswer::No}; // the editor's save question before it closes
    program.model().Toolbar1_ButtonClick(QStringLiteral("Upload"));
    QCOMPARE(env.messages.shown.last().text, QStringLiteral("The settings are read completely!"));
    editor = frmModeSetting_R1::instance();
    QVERIFY(editor);
    QCOMPARE(editor->lblTimerSettingA.digits(), QStringLiteral("899999"));
    QCOMPARE(editor->caption(), QStringLiteral("Unknown01.kmf"));
    QVERIFY(program.model().SettingsChanged);
    editor->unload();
}

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
