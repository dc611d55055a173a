// The R1 editor's texts in English, Traditional Chinese and Simplified Chinese: menu captions,
// label captions and the lists the string table fills, by their string numbers; the lists and
// captions that read the same in every language.
#include "EditorFixture.h"

#include "resources/StringTable.h"

using namespace kelmora;
using namespace kelmora::test;

namespace {

// Pairs a control name, spelled as the editor's lookup functions take it, with the string number
// whose text that control's caption must equal in the language under test.
struct Caption {
    const char* name;
    int id;
};

// Menu items and their strings.
const Caption kMenus[] = {
    {"mFile", 127},
    {"mNew", 133},
    {"mOpenSetting", 134},
    {"mClose", 135},
    {"mSaveSetting", 136},
    {"mSaveAs", 137},
    {"mExit", 138},
    {"mMode", 128},
    {"mFuncModeSelect_0", 139},
    {"mFuncModeSelect_1", 140},
    {"mFuncModeSelect_2", 141},
    {"mFuncModeSelect_3", 142},
    {"mFuncModeSelect_4", 143},
    {"mFuncModeSelect_5", 144},
    {"mFuncModeSelect_6", 145},
    {"mTool", 129},
    {"mUpload", 146},
    {"mDownloadMenu", 147},
    {"mDownload", 296},
    {"mDownload_A", 297},
    {"mDownload_B", 298},
    {"mCompare", 148},
    {"mMonitor", 130},
    {"mMonitoring", 149},
    {"mSetting", 131},
    {"mCommSetting", 103},
    {"mKP", 151},
    {"mPowerSaving", 152},
    {"mHelp", 132},
    {"mKMHelp", 153},
    {"mAbout", 101},
};

// Labels and their strings as the window loads (the channel titles change with the mode later).
const Caption kLabels[] = {
    {"txtCH_A", 155},
    {"txtCH_B", 171},
    {"lblOutputMode_DC_A", 158},
    {"lblSetValue_DC_A", 159},
    {"lblOutputTime_DC_A", 160},
    {"lblCountInputMode_C_Dual_0", 172},
    {"lblMaxFreq_C_Dual_0", 174},
    {"lblInputMode_DC_B", 172},
    {"lblCountSpeed_DC_B", 174},
    {"lblOutputMode_DC_B", 158},
    {"lblSetValue_DC_B", 159},
    {"lblOutputTime_DC_B", 160},
    {"lblTimeRange_ST_A", 156},
    {"lblCountDir_ST_A", 157},
    {"lblOutputMode_ST_A", 158},
    {"lblSetValue_ST_A", 159},
    {"lblOutputTime2_ST_A", 160},
    {"lblAvg_SF_B", 188},
    {"lblDotAdj_SF_B", 173},
    {"lblOutputMode_SF_B", 158},
    {"lblCountSpeed_SF_B", 174},
    {"lblMagnification2_SF_B", 176},
    {"lblStartupTime_B_F", 192},
    {"lblSetValue_B_F", 159},
    {"lblOutputMode_DT_A", 158},
    {"lblSetting_0", 159},
    {"lblOutputMode2_DT_A", 160},
    {"lblInputMode_SC_B", 172},
    {"lblDotAdj_SC_B", 173},
    {"lblCountSpeed_SC_B", 174},
    {"lblOutputMode_SC_B", 158},
    {"lblPrescale_SC_B", 176},
    {"lblOutputTime_SC_B", 160},
    {"lblSetValue_SC_B", 159},
    {"lblOutput_DF_A", 158},
    {"lblSetValue_DF_A", 159},
    {"lblOutputMode_DT_B", 158},
    {"lblSetValue_DT_B", 159},
    {"lblOutputTime_DT_B", 160},
    {"lblAvg_DF_B", 188},
    {"lblCouttSpeed_DF_B", 174},
    {"lblOutputMode_DF_B", 158},
    {"lblSetValue_DF_B", 159},
    {"lblStartupTime_DF_B", 192},
    {"lblInputWidth_R23", 185},
    {"lblInputMethod_R23", 186},
    {"lblPSCaution", 299},
};

// A drop-down name and the string numbers of its entries, in order. The expected list is built by
// looking each number up in the language under test, so the order here is the order the list must
// show.
struct ListStrings {
    const char* name;
    QList<int> ids;
};

// Lists whose entries come from the string table. Several lists share numbers (300 and 301 for
// both first output modes, 337 and 338 for the three tachometer outputs), so those lists must read
// the same. listsRightAfterTheCaptions also uses the number of ids as each list's expected entry
// count.
const ListStrings kTranslatedLists[] = {
    {"cboOutputMode_C_Dual_0", {300, 301}},
    {"cboCountInputMode_C_Dual_0", {178}},
    {"cboCountDirectionA", {161, 162}},
    {"cboOutputModeA", {163, 164, 165, 166, 167, 168, 169, 170}},
    {"cboOutputMode_T_Dual_0", {300, 301}},
    {"cboCountInputMode_C_Dual_1", {177, 178, 179, 180, 181, 182, 183, 184}},
    {"cboCountInputModeB", {177, 178, 179, 180, 181, 182, 183, 184}},
    {"cboOutputMode_T_Dual_1", {300, 301}},
    {"cboOutputModeB_F", {337, 338}},
    {"cboOutputModeA_Dual_F", {337, 338}},
    {"cboOutputModeB_Dual_F", {337, 338}},
};

// Entry lists shared by several controls below. They are compared whole and exactly, so the
// trailing blanks in kAverages ("2 ") and the spacing in kDots and kCounterOutputs are part of
// what is checked.
const QStringList kSpeeds{"30 Hz", "100 Hz", "1K Hz", "5K Hz"};
const QStringList kDots{"0 : - - - - - -", "1 : - - - - -.-", "2 : - - - -.- -", "3 : - - -.- - -"};
const QStringList kAverages{"OFF", "2 ", "4 ", "8 "};
const QStringList kCounterOutputs{"0 : N-1",  "1 : F-1",  "2 : C-1",  "3 : R-1", "4 : K-1",
                                  "5 : P-1",  "6 : N-2",  "7 : F-2",  "8 : C-2", "9 : R-2",
                                  "10 : K-2", "11 : P-2", "12 : Q-1", "13 : Q-2"};

// Lists whose entries are fixed text, the same in every language, so they are compared without the
// string table. cboMaxFreq_C_Dual_0 holds only the first speed after Load, unlike the four-speed
// lists.
const QList<QPair<const char*, QStringList>> kFixedLists{
    {"cboCountModeA", {"0.01 ~ 9999.99 Sec", "1 ~ 999999  Sec", "1 ~ 999999  Min", "1 ~ 999999  Hour"}},
    {"cboDotAdjB", kDots},
    {"cboDotAdjB_F", kDots},
    {"cboMaxFreqB", kSpeeds},
    {"cboMaxFreqB_F", kSpeeds},
    {"cboMaxFreqB_Dual_F", kSpeeds},
    {"cboMaxFreq_C_Dual_1", kSpeeds},
    {"cboMaxFreq_C_Dual_0", {"30 Hz"}},
    {"cboOutputModeB", kCounterOutputs},
    {"cboOutputMode_C_Dual_1", kCounterOutputs},
    {"cboSampleAvgB_F", kAverages},
    {"cboSampleAvgB_Dual_F", kAverages},
    {"cboSGWidth_All", {"1 ms", "20 ms"}},
    {"cboInputMethod_All", {"NPN", "PNP"}},
};

} // namespace

// Checks captions and list entries by language, exact spellings with their blanks, the list state
// right after the captions are loaded, and the menu tree with its shortcuts.
class TestEditorR1Captions : public QObject {
    Q_OBJECT
private slots:
    void captionsByLanguage_data();
    void captionsByLanguage();
    void exactTexts_data();
    void exactTexts();
    void listsRightAfterTheCaptions();
    void menuStructure();
};

// One row per supported language, so every caption check runs three times.
void TestEditorR1Captions::captionsByLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << kLangEnglish;
    QTest::newRow("Traditional Chinese") << kLangTraditionalChinese;
    QTest::newRow("Simplified Chinese") << kLangSimplifiedChinese;
}

// The language is set before Load, and each expected text comes from stringIn with that same
// language. A caption left in another language, or one that is empty, therefore fails.
void TestEditorR1Captions::captionsByLanguage() {
    QFETCH(int, language);
    EditorFixture f;
    setStringLanguage(language);
    f.editor.Load();
    for (const Caption& m : kMenus) {
        const EditorMenuItem* item = f.editor.menuItem(QString::fromLatin1(m.name));
        // A missing item is reported by name here, before the following lines dereference the
        // pointer.
        QVERIFY2(item, m.name);
        // Guards against a pass where both the caption and the table text are empty.
        QVERIFY2(!item->caption.isEmpty(), m.name);
        QCOMPARE(item->caption, stringIn(m.id, language));
    }
    for (const Caption& l : kLabels) {
        const QString text = f.editor.label(QString::fromLatin1(l.name)).caption;
        QVERIFY2(!text.isEmpty(), l.name);
        QCOMPARE(text, stringIn(l.id, language));
    }
    // Each expected list is built in the order of the ids, so a list filled in another order fails
    // even when it holds the same texts.
    for (const ListStrings& list : kTranslatedLists) {
        QStringList expected;
        for (int id : list.ids)
            expected << stringIn(id, language);
        // dropDown returns a pointer that is used without a null check. A mistyped name in
        // kTranslatedLists crashes the test instead of failing it.
        QCOMPARE(f.editor.dropDown(QString::fromLatin1(list.name))->entries(), expected);
    }
    // Structured bindings unpack each name and its fixed entry list.
    for (const auto& [name, entries] : kFixedLists)
        QCOMPARE(f.editor.dropDown(QString::fromLatin1(name))->entries(), entries);
    // These frame, label and button captions read the same in every language. The leading and
    // trailing blanks are part of the expected text.
    QCOMPARE(f.editor.label(QStringLiteral("Frame9")).caption, QStringLiteral(" Channel _ A"));
    QCOMPARE(f.editor.label(QStringLiteral("Frame4")).caption, QStringLiteral(" Channel _ B "));
    QCOMPARE(f.editor.label(QStringLiteral("Label1")).caption, QStringLiteral("Common"));
    QCOMPARE(f.editor.label(QStringLiteral("Command1")).caption, QStringLiteral("..."));
    QCOMPARE(f.editor.label(QStringLiteral("cmdShowInputPic_B")).caption, QStringLiteral("..."));
}

// Exact texts that the table-driven test cannot pin down, because both sides come from the table
// there. Here the expected text is written out, blanks and punctuation included.
void TestEditorR1Captions::exactTexts_data() {
    QTest::addColumn<int>("language");
    // A plain name is a menu item. "label:name" is a label. "list:name:index" is one entry of a
    // drop-down.
    QTest::addColumn<QString>("menu"); // or a label, or a list as "list:name:index"
    QTest::addColumn<QString>("text");
    QTest::newRow("trailing blank") << kLangEnglish << "mFuncModeSelect_6"
                                    << "Tachometer ";
    QTest::newRow("doubled blanks") << kLangEnglish << "mDownload_A"
                                    << "Download  A ( Timer ) ";
    QTest::newRow("B") << kLangEnglish << "mDownload_B"
                       << "Download  B ( Counter / Tachometer ) ";
    QTest::newRow("caution")
        << kLangEnglish << "label:lblPSCaution"
        << "p.s  If you select the Power Saving, all values and settings will be remained when power off.";
    QTest::newRow("key protection, TC") << kLangTraditionalChinese << "mKP"
                                        << "按鍵保護ON/OFF";
    QTest::newRow("key protection, SC") << kLangSimplifiedChinese << "mKP"
                                        << "按键保护";
    QTest::newRow("2-stage, TC") << kLangTraditionalChinese << "mFuncModeSelect_5"
                                 << "雙預置計時器";
    QTest::newRow("upload, SC") << kLangSimplifiedChinese << "mUpload"
                                << "读取 ( Device --> PC )";
    QTest::newRow("help, TC") << kLangTraditionalChinese << "mKMHelp"
                              << "Kelmora 說明";
    QTest::newRow("set value spaced, TC") << kLangTraditionalChinese << "label:lblSetValue_ST_A"
                                          << "設 定 值 :";
    QTest::newRow("title spaced, SC") << kLangSimplifiedChinese << "label:txtCH_A"
                                      << "计  时  器";
    QTest::newRow("time mode up, TC") << kLangTraditionalChinese << "list:cboCountDirectionA:0"
                                      << "流逝時間(Up)";
    QTest::newRow("relay off, SC") << kLangSimplifiedChinese << "list:cboOutputModeB_Dual_F:1"
                                   << "1 : 达设定值OFF";
    QTest::newRow("caution, SC") << kLangSimplifiedChinese << "label:lblPSCaution"
                                 << "注 : 有断电保持时，会保持断电前的所有量测值与输出状态。";
}

// Runs once per row. The row's language is set before Load, the same as in captionsByLanguage.
void TestEditorR1Captions::exactTexts() {
    QFETCH(int, language);
    QFETCH(QString, menu);
    QFETCH(QString, text);
    EditorFixture f;
    setStringLanguage(language);
    f.editor.Load();
    // A plain menu name has no colon, so parts holds one element and the menu branch is taken. For
    // "list:cboCountDirectionA:0", parts is {"list", "cboCountDirectionA", "0"}.
    const QStringList parts = menu.split(QLatin1Char(':'));
    // Labels are looked up by the name that follows "label:".
    if (parts[0] == QLatin1String("label"))
        QCOMPARE(f.editor.label(parts[1]).caption, text);
    else if (parts[0] == QLatin1String("list"))
        QCOMPARE(f.editor.dropDown(parts[1])->entries().value(parts[2].toInt()), text);
    else
        QCOMPARE(f.editor.menuItem(menu)->caption, text);
}

// LoadCaptions_R1 is called on its own, without Load. Two bytes are set to non-zero values first,
// so a refill that wrote its first entry back into them would show.
void TestEditorR1Captions::listsRightAfterTheCaptions() {
    EditorFixture f;
    r1().OutputMode_A_R1 = 5;
    r1().InputMode_DC2_R1 = 7;
    f.editor.LoadCaptions_R1();
    // After a refill, each translated list has exactly as many entries as it has ids, and none of
    // them is selected (index -1).
    for (const ListStrings& list : kTranslatedLists) {
        const DropDown* d = f.editor.dropDown(QString::fromLatin1(list.name));
        QCOMPARE(d->count(), list.ids.size());
        QVERIFY2(d->index() == -1, list.name);
    }
    // Only a single input mode is offered for the first counter, and with no language set it is
    // read in English.
    QCOMPARE(f.editor.cboCountInputMode_C_Dual_0.entries(), QStringList{"1 : Individual (Up)"});
    // Refilling runs no handler: the bytes and the changed flag stay.
    QCOMPARE(r1().OutputMode_A_R1, quint8(5));
    QCOMPARE(r1().InputMode_DC2_R1, quint8(7));
    QVERIFY(!f.mdi.SettingsChanged);
}

// Checks the menu tree as Load builds it and the shortcut of every item.
void TestEditorR1Captions::menuStructure() {
    EditorFixture f;
    f.editor.Load();
    // Returns the children of a parent in the order of menuItems(). An item whose captionId is 0
    // is shown as "-" (a separator). Top-level items have an empty parent.
    auto itemsOf = [&](const QString& parent) {
        QStringList names;
        for (const EditorMenuItem& m : f.editor.menuItems()) {
            if (m.parent == parent)
                names << (m.captionId ? m.name : QStringLiteral("-"));
        }
        return names;
    };
    // The Mode and Monitor submenus are not checked here, only the top-level order and the other
    // submenus.
    QCOMPARE(itemsOf(QString()), (QStringList{"mFile", "mMode", "mTool", "mMonitor", "mSetting", "mHelp"}));
    QCOMPARE(itemsOf("mFile"),
             (QStringList{"mNew", "mOpenSetting", "mClose", "-", "mSaveSetting", "mSaveAs", "-", "mExit"}));
    QCOMPARE(itemsOf("mTool"), (QStringList{"mUpload", "-", "mDownloadMenu", "-", "mCompare"}));
    QCOMPARE(itemsOf("mDownloadMenu"), (QStringList{"mDownload", "-", "mDownload_A", "mDownload_B"}));
    QCOMPARE(itemsOf("mSetting"), (QStringList{"mCommSetting", "-", "mKP", "-", "mPowerSaving"}));
    QCOMPARE(itemsOf("mHelp"), (QStringList{"mKMHelp", "mAbout"}));
    // The expected shortcuts. Every item not listed here, separators included, must have an empty
    // shortcut, because QHash::value returns an empty QString for a missing key.
    const QHash<QString, QString> shortcuts{
        {"mNew", "Ctrl+N"},         {"mOpenSetting", "Ctrl+O"}, {"mSaveSetting", "Ctrl+S"},
        {"mSaveAs", "Ctrl+A"},      {"mUpload", "F11"},         {"mDownload", "F9"},
        {"mDownload_A", "F6"},      {"mDownload_B", "F7"},      {"mCompare", "F8"},
        {"mMonitoring", "Ctrl+M"},  {"mCommSetting", "Ctrl+U"}, {"mKP", "Ctrl+K"},
        {"mPowerSaving", "Ctrl+H"}, {"mKMHelp", "F1"},
    };
    for (const EditorMenuItem& m : f.editor.menuItems())
        QCOMPARE(m.shortcut, shortcuts.value(m.name));
}

QTEST_GUILESS_MAIN(TestEditorR1Captions)
#include "tst_editor_r1_captions.moc"
