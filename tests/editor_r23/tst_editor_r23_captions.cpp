// The captions of the R2/R3/R4 editor's window and timer panels in the three languages: every
// label, menu and refilled list shows the string of its id.
#include "R23Fixture.h"

#include "resources/StringTable.h"

using namespace kelmora;
using namespace kelmora::test;

// One test checks the English texts as written; the other checks each label, menu and list against
// the string table in each language.
class TestEditorR23Captions : public QObject {
    Q_OBJECT
private slots:
    void englishTexts();
    void everyLanguage_data();
    void everyLanguage();
};

namespace {

// name is the control to look up, id is its string table entry, and english is the expected
// English text. Several labels share one id, such as 157 and 158.
struct Caption {
    const char* name;
    int id;
    const char* english;
};

// The timer panels' labels.
const Caption kLabels[] = {
    {"lblTimerDir_A_R2", 157, "Time Mode :"},
    {"lblOutputMode_A_R2", 158, "Output Mode :"},
    {"lblTimerRange_A_R2", 156, "Time Range :"},
    {"lblSetValue_A_R2", 159, "Set Value :"},
    {"lblOutputMode2_A_R2", 160, "Output Time :"},
    {"lblRatio_A_R2", 207, "ON Duty Ratio :"},
    {"lblSettingMode_C_R2", 209, "Setting Method :"},
    {"lblOutputMode_C_R2", 158, "Output Mode :"},
    {"lblTimerRange_C_R2", 156, "Time Range :"},
    {"lblSetValue1_C_R2", 210, "Set Value ( SV1 ) :"},
    {"lblSetValue2_C_R2", 211, "Forecast Set Value ( SV2 ) :"},
    {"lblTimerDir_B_R2", 157, "Time Mode :"},
    {"lblOutputMode_B_R2", 201, "ON/OFF Start Mode :"},
    {"lblTimerRange1_B_R2", 202, "OFF Time Range :"},
    {"lblSetValue1_B_R2", 203, "OFF Set Value :"},
    {"lblTimerRange2_B_R2", 204, "ON Time Range :"},
    {"lblSetValue2_B_R2", 205, "ON Set Value :"},
    {"lblInputWidth_R2", 185, "Input Signal Width :"},
    {"lblInputMethod_R2", 186, "NPN/PNP Input Mode :"},
    {"lblKeyProtect_R2", 206, "Key Protect Level :"},
};

// The menu bar.
const Caption kMenus[] = {
    {"mFile", 127, "File(&F)"},
    {"mNew", 133, "New(&N)"},
    {"mOpenSetting", 134, "Open(&O)"},
    {"mClose", 135, "Close(&C)"},
    {"mSaveSetting", 136, "Save(&S)"},
    {"mSaveAs", 137, "Save As(&A)"},
    {"mExit", 138, "Exit(&X)"},
    {"mMode", 128, "Function Selection(&A)"},
    {"mFuncModeSelect_0", 195, "Timer"},
    {"mFuncModeSelect_1", 196, "Twin Timer"},
    {"mFuncModeSelect_2", 197, "2-stage Timer"},
    {"mFuncModeSelect_3", 226, "1-stage Counter"},
    {"mFuncModeSelect_4", 227, "2-stage Counter"},
    {"mFuncModeSelect_5", 228, "Total counter"},
    {"mFuncModeSelect_6", 229, "Batch counter"},
    {"mFuncModeSelect_7", 230, "Dual Counter"},
    {"mFuncModeSelect_8", 231, "Tachometer"},
    {"mTool", 129, "Communication(&C)"},
    {"mUpload", 146, "Upload ( Device --> PC )"},
    {"mDownload", 147, "Download ( PC --> Device )"},
    {"mCompare", 148, "Compare ( PC <--> Device )"},
    {"mMonitor", 130, "Monitor(&M)"},
    {"mMonitoring", 149, "Monitor"},
    {"mSetting", 131, "Option(&O)"},
    {"mCommSetting", 103, "Communication Settings"},
    {"mKP", 151, "Key Protection"},
    {"mHelp", 132, "Help(&H)"},
    {"mKMHelp", 153, "Kelmora Help"},
    {"mAbout", 101, "About me"},
};

// The refilled lists: first id and count.
struct ListRow {
    // A refilled list's entries come from consecutive ids. For example, cboOutputMode_A_R2 with
    // first id 216 and count 10 uses ids 216 to 225.
    const char* name;
    int firstId;
    int count;
};
const ListRow kLists[] = {
    {"cboTimerDirection_A_R2", 161, 2}, {"cboOutputMode_A_R2", 216, 10},    {"cboSettingMode_C_R2", 212, 2},
    {"cboOutputMode_C_R2", 302, 2},     {"cboTimerDirection_B_R2", 161, 2}, {"cboOutputMode_B_R2", 214, 2},
};

} // namespace

// Machine type 4 here, so an R4 editor fills both the timer and the counter captions.
void TestEditorR23Captions::englishTexts() {
    R23Fixture f;
    setStringLanguage(kLangEnglish);
    settingsFiles().DeviceTypeId = deviceTypeWord(4);
    f.editor.Show();
    for (const Caption& c : kLabels)
        QCOMPARE(f.p().label(QLatin1String(c.name)).caption, QString::fromLatin1(c.english));
    for (const Caption& c : kMenus)
        QCOMPARE(f.editor.menuItem(QLatin1String(c.name))->caption, QString::fromLatin1(c.english));
    // R4 loads the timer captions first, so the counter side's title is the one left.
    QCOMPARE(f.editor.label(QStringLiteral("txtCH_A")).caption, QStringLiteral("1-stage Counter"));
    QCOMPARE(f.p().cboOutputMode_A_R2.entries().last(), QStringLiteral("Z : ON/OFF-duty adjustable flicker"));
    QCOMPARE(f.p().cboOutputMode_C_R2.entries(), QStringList({"A : Power ON Delay", "F-1 : Cumulative"}));
    QCOMPARE(f.p().cboOutputMode_B_R2.entries(), QStringList({"Flicker OFF start", "Flicker ON start"}));
    QCOMPARE(f.p().cboSGWidth_All_R2.entries(), QStringList({"20 ms", "  1 ms"}));
    QCOMPARE(f.editor.menuItem(QStringLiteral("mKP"))->shortcut, QStringLiteral("Ctrl+K"));
    QCOMPARE(f.editor.menuItem(QStringLiteral("mUpload"))->shortcut, QStringLiteral("F11"));
    // The default-value menu item exists but is kept hidden.
    QVERIFY(!f.editor.menuItem(QStringLiteral("mDefaultValue"))->visible);
}

// Each row runs the same caption checks in one string table language.
void TestEditorR23Captions::everyLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << kLangEnglish;
    QTest::newRow("Traditional Chinese") << kLangTraditionalChinese;
    QTest::newRow("Simplified Chinese") << kLangSimplifiedChinese;
}

void TestEditorR23Captions::everyLanguage() {
    QFETCH(int, language);
    R23Fixture f;
    setStringLanguage(language);
    // Machine type 2 gives an R2 editor, so only the timer items get the language's captions.
    settingsFiles().DeviceTypeId = deviceTypeWord(2);
    f.editor.Show();
    for (const Caption& c : kLabels)
        QCOMPARE(f.p().label(QLatin1String(c.name)).caption, stringIn(c.id, language));
    for (const Caption& c : kMenus) {
        // Function mode items 3 to 8 have ids from 226 up, so this skips exactly the counter
        // modes.
        if (QByteArray(c.name).startsWith("mFuncModeSelect_") && c.id >= 226)
            continue; // an R2 editor keeps the counter items' design captions (and hides them)
        QCOMPARE(f.editor.menuItem(QLatin1String(c.name))->caption, stringIn(c.id, language));
    }
    // In the first function mode the channel A title is string 155. The 2-stage Timer switches it
    // to string 200.
    QCOMPARE(f.editor.label(QStringLiteral("txtCH_A")).caption, stringIn(155, language));
    for (const ListRow& row : kLists) {
        const DropDown* list = f.p().dropDown(QLatin1String(row.name));
        // Each refilled list holds exactly count entries, each matching its id in the current
        // language.
        QCOMPARE(list->count(), row.count);
        for (int i = 0; i < row.count; ++i)
            QCOMPARE(list->entries().at(i), stringIn(row.firstId + i, language));
    }
    f.editor.mFuncModeSelect_2_Click();
    QCOMPARE(f.editor.label(QStringLiteral("txtCH_A")).caption, stringIn(200, language));
    // Puts the string language back so later tests do not start in this row's language.
    resetStringLanguage();
}

QTEST_GUILESS_MAIN(TestEditorR23Captions)
#include "tst_editor_r23_captions.moc"
