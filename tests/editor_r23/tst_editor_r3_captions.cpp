// The R3 side's captions in English, Traditional Chinese and Simplified Chinese: every caption
// label, the function-mode items 3 to 8 and the title, by their string numbers; the English texts
// as the program shows them.
#include "tst_editor_r3_fixture.h"

using namespace kelmora;
using namespace kelmora::test;

namespace {

// One expected label caption: the label's name, the string number its caption must come from in
// every language, and the exact English text. Several labels share a number, such as 172 for the
// three input-mode labels, and each is checked separately.
struct Caption {
    const char* name;
    int id;
    const char* english;
};

// Holds 27 entries. The test compares this count with Panels_R3::labelNames(), so a label added to
// the panels needs a row here before the test can pass.
const Caption kLabels[] = {
    {"lblInputMode_R3_1st", 172, "Input Mode :"},        {"lblOutputMode_R3_1st", 158, "Output Mode :"},
    {"lblOutputTime_R3_1st", 160, "Output Time :"},      {"lblSetValue_R3_1st", 159, "Set Value :"},
    {"lblOutputMode_R3_freq", 158, "Output Mode :"},     {"lblAvg_R3_freq", 188, "Average Processing :"},
    {"lblAutoZero_R3_freq", 240, "Auto-zero Time :"},    {"lblStartupTime_R3_freq", 192, "Startup Time :"},
    {"lblSetValue1_R3_freq", 238, "Set Value 1 :"},      {"lblSetValue2_R3_freq", 239, "Set Value 2 :"},
    {"lblInputMode_batch_R3", 172, "Input Mode :"},      {"lblOutputMode_batch_R3", 158, "Output Mode :"},
    {"lblOutputTime_batch_R3", 160, "Output Time :"},    {"lblSetValue1_batch_R3", 159, "Set Value :"},
    {"lblBatch", 241, "Set Value ( Batch ) :"},          {"lblInputMode_2nd_R3", 172, "Input Mode :"},
    {"lblOutputMode_2nd_R3", 158, "Output Mode :"},      {"lblOutputTime1_2nd_R3", 242, "Output Time 1 :"},
    {"lblSetValue1_2nd_R3", 238, "Set Value 1 :"},       {"lblOutputTime2_2nd_R3", 243, "Output Time 2 :"},
    {"lblSetValue2_2nd_R3", 239, "Set Value 2 :"},       {"lblCountSpeed_R3", 174, "Counting Speed :"},
    {"lblDotAdj_R3", 173, "Decimal Point Position :"},   {"lblPreScale_R3", 176, "Prescale Value :"},
    {"lblInputMethod_R3", 186, "NPN/PNP Input Mode :"},  {"lblKPLevel_R3", 206, "Key Protect Level :"},
    {"lblSGWidth_Comm_R3", 185, "Input Signal Width :"},
};

// Ties a function mode to two strings: the caption of its item in the mode list (itemId) and the
// title shown once that mode is selected (titleId).
struct ModeCaption {
    int mode;
    int itemId;
    const char* item;
    int titleId;
    const char* title;
};

// The item numbers 226 to 231 and the title numbers 232 to 237 rise in step with modes 3 to 8. For
// example, mode 5 takes item 228 and title 234.
const ModeCaption kModes[] = {
    {3, 226, "1-stage Counter", 232, "1-STAGE COUNTER"}, {4, 227, "2-stage Counter", 233, "2-STAGE COUNTER"},
    {5, 228, "Total counter", 234, "TOTAL COUNTER"},     {6, 229, "Batch counter", 235, "BATCH COUNTER"},
    {7, 230, "Dual Counter", 236, "DUAL COUNTER"},       {8, 231, "Tachometer", 237, "TACHOMETER"},
};

} // namespace

class TestEditorR3Captions : public QObject {
    Q_OBJECT
private slots:
    void captions_data();
    void captions();
    void listsReadTheSameInEveryLanguage();
};

// Each row runs captions() once, with the language code as its only column.
void TestEditorR3Captions::captions_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << kLangEnglish;
    QTest::newRow("Traditional Chinese") << kLangTraditionalChinese;
    QTest::newRow("Simplified Chinese") << kLangSimplifiedChinese;
}

// Checks the labels, the mode items and the title for one language.
void TestEditorR3Captions::captions() {
    QFETCH(int, language);
    // The fixture's constructor has already loaded captions once. Clearing modeItems before the
    // reload means the checks below see only what this language's load wrote through
    // setModeItemCaption.
    R3PanelsFixture f;
    // The language must be set before LoadCaptions_R3, which reads the strings in the current
    // language.
    setStringLanguage(language);
    QMap<int, QString>& items = f.modeItems;
    items.clear();
    f.panels.LoadCaptions_R3();
    // Only English is also checked against literal text. The Chinese rows are checked only against
    // stringIn for the same number.
    const bool english = language == kLangEnglish;

    QCOMPARE(Panels_R3::labelNames().size(), int(std::size(kLabels)));
    for (const Caption& c : kLabels) {
        const QString shown = f.panels.label(QString::fromLatin1(c.name)).caption;
        // Checking for an empty caption keeps a string missing on both sides from passing as
        // equal. The label name is the failure message, so a failure points at the row.
        QVERIFY2(!shown.isEmpty() && shown == stringIn(c.id, language), c.name);
        if (english)
            QCOMPARE(shown, QString::fromLatin1(c.english));
    }
    // Until a mode is chosen the title is the first item's caption.
    QCOMPARE(f.panels.title(), stringIn(226, language));
    // f.title is what the setTitle hook received, so the hook must match the panels' own title.
    QCOMPARE(f.title, f.panels.title());
    for (const ModeCaption& m : kModes) {
        // Both the panels' caption and the caption passed to the hook are checked for each mode.
        QCOMPARE(f.panels.funcModeItemCaption(m.mode), stringIn(m.itemId, language));
        QCOMPARE(items.value(m.mode), stringIn(m.itemId, language));
        if (english)
            QCOMPARE(items.value(m.mode), QString::fromLatin1(m.item));
        // The modes are selected in order 3 to 8. Each selection replaces the title, and the next
        // check expects that mode's titleId.
        f.panels.FuncModeSelect_R3(m.mode);
        QCOMPARE(f.panels.title(), stringIn(m.titleId, language));
        if (english)
            QCOMPARE(f.panels.title(), QString::fromLatin1(m.title));
    }
    // Restores the string language so that later tests read the default strings.
    resetStringLanguage();
}

// The R3 lists hold codes and units: the captions do not touch them.
void TestEditorR3Captions::listsReadTheSameInEveryLanguage() {
    // The lists are read as the fixture's constructor loaded them, before any language is set
    // here.
    R3PanelsFixture f;
    QStringList english;
    // Each list is joined into one string, so the comparison covers both the order of entries and
    // their text.
    for (const QString& name : Panels_R3::dropDownNames())
        english << f.panels.dropDown(name)->entries().join(QLatin1Char('|'));
    for (int language : {kLangTraditionalChinese, kLangSimplifiedChinese}) {
        setStringLanguage(language);
        // The captions are reloaded in this language on the same panels, and their lists must not
        // change.
        f.panels.LoadCaptions_R3();
        QStringList now;
        for (const QString& name : Panels_R3::dropDownNames())
            now << f.panels.dropDown(name)->entries().join(QLatin1Char('|'));
        QCOMPARE(now, english);
    }
    resetStringLanguage();
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestEditorR3Captions)
#include "tst_editor_r3_captions.moc"
