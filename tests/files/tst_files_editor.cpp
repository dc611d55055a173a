// Settings files with the real R1 editor: its start-up values as images, Save and Save As with
// their messages, the close question's save, and a whole save-and-open cycle through the menus.
#include "FilesFixture.h"

#include "editor_r1/frmModeSetting_R1.h"
#include "link/General_Function.h"
#include "support/FakeMainWindow.h"

#include <QFileInfo>
#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

// Each slot ending in _data fills a table of named rows, and QtTest then runs the slot of the same
// name once for each row, with QFETCH reading that row's columns.
class TestEditorFiles : public QObject {
    Q_OBJECT
private slots:
    void defaultImages_data();
    void defaultImages();
    void saveAndOpenAgain_data();
    void saveAndOpenAgain();
    void keyProtectionFromAFile();
    void saveOutcomes_data();
    void saveOutcomes();
    void saveGoesToTheCurrentFile();
    void closeQuestionSaves_data();
    void closeQuestionSaves();
};

namespace {

// These are the texts the message boxes and status panel 4 are compared against. Both the success
// and the failure box must come with the title "Save" and no icon.
const QString kSaved = QStringLiteral("File is save completed!");
const QString kSaveFailed = QStringLiteral("Failed to save the file!");

// The main window with the R1 editor window object, wired as the program wires them.
struct EditorFiles : FilesEnv {
    // The fixture's caption child is taken out and the active child cleared, so the real editor is
    // the only window the main window can route to. Then the shell menus and the R1 file commands
    // are connected, as the program does it.
    EditorFiles() {
        mdi.removeChild(&child);
        mdi.setActiveChild(nullptr);
        commands.shellOpen();
        InstallR1FileCommands(editor);
    }
    // New's part: the editor shown in function mode `mode`, nothing unsaved.
    void openNew(int mode = 0) {
        // Showing the editor comes first, because the function-mode command must succeed on a
        // shown editor. QVERIFY returns from this helper on failure, not from the calling test.
        editor.Show();
        QVERIFY(editor.selectFunctionMode(mode));
        // The flag is cleared so that any later check of SettingsChanged sees only the test's own
        // edits.
        mdi.SettingsChanged = false;
    }
    QStringList boxes() const { return env.messages.texts(); }
    frmModeSetting_R1 editor;
    test::TestCommands commands{mdi};
};

// This is the image the last BuildFileImage_R1 call left in the shared file image, as text, so it
// can be compared against defaultImage or a saved file.
QByteArray fileImage() {
    return imageBytes(settingsFiles().FileImage);
}

} // namespace

void TestEditorFiles::defaultImages_data() {
    QTest::addColumn<int>("mode");
    // There are seven rows, for function modes 0 to 6.
    for (int mode = 0; mode <= 6; ++mode)
        QTest::addRow("mode %d", mode) << mode;
}

void TestEditorFiles::defaultImages() {
    QFETCH(int, mode);
    EditorFiles f;
    f.openNew(mode);
    // The real editor's start-up values must build without error (code 0) and give exactly the
    // image the fixture derives from the layout.
    QCOMPARE(BuildFileImage_R1(), 0);
    QCOMPARE(fileImage(), defaultImage(mode));
}

void TestEditorFiles::saveAndOpenAgain_data() {
    QTest::addColumn<int>("mode");
    for (int mode = 0; mode <= 6; ++mode)
        QTest::addRow("mode %d", mode) << mode;
}

void TestEditorFiles::saveAndOpenAgain() {
    QFETCH(int, mode);
    EditorFiles f;
    f.openNew(mode);
    frmModeSetting_R1& e = f.editor;
    // The user's edits: the last entry of every list of the mode, a digit up in every group.
    for (const QString& name : frmModeSetting_R1::dropDownNames()) {
        // Only lists that are visible, enabled and hold more than one entry are changed. Choosing
        // the last entry of a one-entry list would change nothing.
        DropDown* list = e.dropDown(name);
        if (list->visible() && list->enabled() && list->count() > 1)
            e.choose(*list, list->count() - 1);
    }
    for (const QString& name : frmModeSetting_R1::digitGroupNames())
        e.lblMouseUp(*e.digitGroup(name), 4, 1);
    // Key protection is toggled in every mode. Power saving is toggled only in modes 0 and 1.
    e.mKP_Click();
    if (mode <= 1)
        e.mPowerSaving_Click();
    // The image is built before the save, so `saved` holds the bytes that Save As must write
    // unchanged to the file.
    QCOMPARE(BuildFileImage_R1(), 0);
    const QByteArray saved = fileImage();

    const QString path = f.programFile(QStringLiteral("Sample/cycle.kmf"));
    f.dialogs.choose(path);
    e.mSaveAs_Click();
    QCOMPARE(FilesEnv::readFile(path), saved);
    // The caption shows only the file name, without its folder.
    QCOMPARE(e.caption(), QStringLiteral("cycle.kmf"));

    // Open closes the editor and loads the file into a fresh one.
    f.dialogs.choose(path);
    e.mOpenSetting_Click();
    // A non-null instance shows an editor exists again after Open closed the old one.
    QVERIFY(frmModeSetting_R1::instance());
    QCOMPARE(R1FunctionMode(r1()), mode);
    QCOMPARE(e.caption(), QStringLiteral("cycle.kmf"));
    QCOMPARE(f.env.status.text(4), QStringLiteral("File is opened completed!"));
    // A freshly opened file counts as unsaved-free, even though every field differs from its
    // default.
    QVERIFY(!f.mdi.SettingsChanged);
    QCOMPARE(BuildFileImage_R1(), 0);
    // Rebuilding from the loaded editor must reproduce the saved bytes, so nothing is lost on the
    // way through the file.
    QCOMPARE(fileImage(), saved);
}

void TestEditorFiles::keyProtectionFromAFile() {
    EditorFiles f;
    QByteArray bytes = defaultImage(0);
    // Byte 8 is the key-protection flag. Changing it from '0' to '1' must switch the shared flag,
    // the editor's menu check and toolbar button 11 on together.
    bytes[8] = '1';
    f.dialogs.choose(f.writeFile(QStringLiteral("kp.kmf"), bytes));
    f.mdi.mOpen_Click();
    QCOMPARE(shared().KeyProtection, 1);
    QVERIFY(f.editor.menuItem(QStringLiteral("mKP"))->checked);
    QVERIFY(f.mdi.button(11).pressed);
    QCOMPARE(f.mdi.button(11).image, QStringLiteral("KP_ON"));
    // Opening from the main window must also make the editor the active child.
    QCOMPARE(f.mdi.activeChild(), &f.editor);
}

void TestEditorFiles::saveOutcomes_data() {
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<bool>("named");    // the settings came from a file
    QTest::addColumn<QString>("typed"); // Save As dialog: the name chosen; empty: cancel
    QTest::addColumn<bool>("badValue"); // a set value the validation refuses
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("panel4"); // "-": unchanged
    QTest::addColumn<bool>("changed");   // SettingsChanged afterwards
    QTest::addColumn<bool>("dialog");

    const QString kFailed = kSaveFailed;
    // The set value is refused before any file is written: only the validation box is shown, panel
    // 4 still reports the failure, and the settings stay unsaved.
    QTest::newRow("value refused") << false << true << QString() << true << QStringList{"Wrong set value !"}
                                   << kFailed << true << false;
    QTest::newRow("named file") << false << true << QString() << false << QStringList{kSaved} << kSaved
                                << false << false;
    // Save with no file behind the settings asks for a name. With no name scripted the dialog is
    // cancelled: no box, panel 4 unchanged, still unsaved.
    QTest::newRow("no file, dialog cancelled")
        << false << false << QString() << false << QStringList() << "-" << true << true;
    QTest::newRow("no file, saved") << false << false << "new.kmf" << false << QStringList{kSaved} << kSaved
                                    << false << true;
    QTest::newRow("save as, named file")
        << true << true << "other.kmf" << false << QStringList{kSaved} << kSaved << false << true;
    // A name with parentheses, and a path under a folder that does not exist, both end in the
    // failure box and leave the settings unsaved.
    QTest::newRow("save as, name refused")
        << true << true << "my(1).kmf" << false << QStringList{kFailed} << kFailed << true << true;
    QTest::newRow("save as, no folder")
        << true << false << "no/such/x.kmf" << false << QStringList{kFailed} << kFailed << true << true;
}

void TestEditorFiles::saveOutcomes() {
    QFETCH(bool, saveAs);
    QFETCH(bool, named);
    QFETCH(QString, typed);
    QFETCH(bool, badValue);
    QFETCH(QStringList, boxes);
    QFETCH(QString, panel4);
    QFETCH(bool, changed);
    QFETCH(bool, dialog);
    EditorFiles f;
    // current.kmf is written in every row, so the before/after comparison at the end works even
    // when the settings never came from it.
    const QString current = f.writeFile(QStringLiteral("Sample/current.kmf"), defaultImage(5));
    if (named) {
        f.dialogs.choose(current);
        f.mdi.mOpen_Click();
    } else {
        f.openNew(5);
    }
    f.editor.lblMouseUp(f.editor.lblTimerSetting_T_Dual_0, 5, 2); // an edit: stage 1 one down
    // Six cells of "0" form a value the validation refuses. Cell 6 is left as the edit made it.
    if (badValue) {
        for (int cell = 0; cell < 6; ++cell)
            f.editor.lblTimerSetting_T_Dual_0.setCaption(cell, QStringLiteral("0"));
    }
    // The edit must have marked the settings changed, otherwise the `changed` column could not
    // tell a successful save apart.
    QVERIFY(f.mdi.SettingsChanged);
    f.env.messages.shown.clear();
    // Panel 4 is seeded with "before" so the "-" rows can prove the save never wrote to it.
    f.env.status.setText(4, QStringLiteral("before"));
    // An empty `typed` scripts no choice, so the Save As dialog is cancelled.
    if (!typed.isEmpty())
        f.dialogs.choose(f.programFile(QStringLiteral("Sample/") + typed));
    const QByteArray before = FilesEnv::readFile(current);

    if (saveAs)
        f.editor.mSaveAs_Click();
    else
        f.editor.mSaveSetting_Click();

    QCOMPARE(f.boxes(), boxes);
    for (const ShownMessage& m : f.env.messages.shown) {
        if (m.text == kSaved || m.text == kSaveFailed) {
            QCOMPARE(m.title, QStringLiteral("Save"));
            QCOMPARE(m.icon, MsgIcon::None);
        }
    }
    QCOMPARE(f.env.status.text(4), panel4 == "-" ? QStringLiteral("before") : panel4);
    QCOMPARE(f.mdi.SettingsChanged, changed);
    // Open's dialog counts once when the settings came from a file, and the Save As dialog once
    // when the row expects it.
    QCOMPARE(f.dialogs.shown.size(), (named ? 1 : 0) + (dialog ? 1 : 0));
    // Only a plain Save of a named file with valid values writes current.kmf. Save As always
    // writes to the name typed.
    const bool wroteCurrent = named && !saveAs && !badValue;
    QCOMPARE(FilesEnv::readFile(current) != before, wroteCurrent);
    if (wroteCurrent || boxes == QStringList{kSaved})
        QCOMPARE(imageBytes(settingsFiles().FileImage).mid(132, 7), QByteArray("0999998"));
}

void TestEditorFiles::saveGoesToTheCurrentFile() {
    // A name the user refused or the check refused is never where Save writes.
    EditorFiles f;
    const QString current = f.writeFile(QStringLiteral("Sample/current.kmf"), defaultImage(0));
    const QString declined = f.writeFile(QStringLiteral("Sample/declined.kmf"), "keep");
    f.dialogs.choose(current);
    f.mdi.mOpen_Click();

    f.dialogs.choose(declined);
    f.env.messages.answers = {MsgAnswer::Cancel};
    // With Cancel answered to the replace question, declined.kmf is never written and must not
    // become the current file.
    f.editor.mSaveAs_Click(); // replace declined
    f.dialogs.choose(f.programFile(QStringLiteral("Sample/bad(1).kmf")));
    f.editor.mSaveAs_Click(); // name refused
    // The refused name is still recorded as the dialog's last file name. The checks below show
    // that Save ignores it.
    QCOMPARE(f.mdi.DialogFileName, f.programFile(QStringLiteral("Sample/bad(1).kmf")));

    f.editor.lblMouseUp(f.editor.lblTimerSettingA, 5, 2);
    const int dialogs = f.dialogs.shown.size();
    f.editor.mSaveSetting_Click();
    // A Save after the refused Save As opens no dialog, because the settings still belong to
    // current.kmf.
    QCOMPARE(f.dialogs.shown.size(), dialogs);
    QCOMPARE(FilesEnv::readFile(declined), QByteArray("keep"));
    QVERIFY(!QFileInfo::exists(f.programFile(QStringLiteral("Sample/bad(1).kmf"))));
    QCOMPARE(FilesEnv::readFile(current).mid(29, 7), QByteArray("9999.98"));
    QCOMPARE(f.editor.caption(), QStringLiteral("current.kmf"));
}

void TestEditorFiles::closeQuestionSaves_data() {
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("typed"); // empty: cancel the dialog
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QStringList>("boxes");

    const QString question = QStringLiteral("The settings have changed, do you want to save them ?");
    // With Yes to the question, a named file is saved in place and the editor closes. An unnamed
    // one goes through Save As, and closes only if that save succeeds.
    QTest::newRow("named file") << true << QString() << true << QStringList{question, kSaved};
    QTest::newRow("save as") << false << "closing.kmf" << true << QStringList{question, kSaved};
    QTest::newRow("save as cancelled") << false << QString() << false << QStringList{question};
    // A name containing '|' is refused. The failure box follows the question and the editor stays
    // open.
    QTest::newRow("save as refused") << false << "a|b.kmf" << false << QStringList{question, kSaveFailed};
}

void TestEditorFiles::closeQuestionSaves() {
    QFETCH(bool, named);
    QFETCH(QString, typed);
    QFETCH(bool, closed);
    QFETCH(QStringList, boxes);
    EditorFiles f;
    if (named) {
        f.dialogs.choose(f.writeFile(QStringLiteral("Sample/named.kmf"), defaultImage(0)));
        f.mdi.mOpen_Click();
    } else {
        f.openNew();
    }
    // An edit is needed so that closing asks the question at all.
    f.editor.lblMouseUp(f.editor.lblTimerSettingA, 0, 2);
    f.env.messages.shown.clear();
    f.env.status.setText(4, QStringLiteral("before"));
    if (!typed.isEmpty())
        f.dialogs.choose(f.programFile(QStringLiteral("Sample/") + typed));
    // The only scripted answer is Yes, to the close question. The replace question never comes,
    // because the typed names do not exist yet.
    f.env.messages.answers = {MsgAnswer::Yes};

    f.editor.mClose_Click();

    QCOMPARE(f.boxes(), boxes);
    // A closed editor leaves no instance and does not set UnloadCancelled. A close that stays open
    // sets it.
    QCOMPARE(frmModeSetting_R1::instance() == nullptr, closed);
    QCOMPARE(f.editor.UnloadCancelled, !closed);
    // The close question's save writes nothing to the status bar and keeps the flag.
    if (!closed) {
        QCOMPARE(f.env.status.text(4), QStringLiteral("before"));
        QVERIFY(f.mdi.SettingsChanged);
    }
}

// The tests run with a core application and no GUI, so the dialogs and message boxes come from the
// scripted environment.
QTEST_GUILESS_MAIN(TestEditorFiles)
#include "tst_files_editor.moc"
