// The string table: every id in three languages, the texts the program's own code relies on, and
// the language choice from the system locale.
#include "resources/StringTable.h"

#include <QLocale>
#include <QtTest>

using namespace kelmora;

class TestStringTable : public QObject {
    Q_OBJECT
private slots:
    void everyIdInEveryLanguage();
    void englishKeptExactly_data();
    void englishKeptExactly();
    void languageFollowsLocale_data();
    void languageFollowsLocale();
    void unknownIdIsEmpty();
};

void TestStringTable::everyIdInEveryLanguage() {
    const QList<int> ids = stringIds();
    // Ids must run from 101 to 354, with at least 230 present, so gaps are allowed. Every id needs
    // a non-empty text in all three languages, and a failure prints the id.
    QVERIFY(ids.size() >= 230);
    QCOMPARE(ids.first(), 101);
    QCOMPARE(ids.last(), 354);
    for (const int id : ids) {
        QVERIFY2(!stringIn(id, kLangEnglish).isEmpty(), qPrintable(QString::number(id)));
        QVERIFY2(!stringIn(id, kLangTraditionalChinese).isEmpty(), qPrintable(QString::number(id)));
        QVERIFY2(!stringIn(id, kLangSimplifiedChinese).isEmpty(), qPrintable(QString::number(id)));
    }
}

void TestStringTable::englishKeptExactly_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("english");
    // Compared exactly, including doubled and trailing blanks and the stored spelling, since the
    // program's code relies on these texts as they are.
    QTest::newRow("trailing blank") << 269 << "Memory address error ! ";
    QTest::newRow("double blank") << 278
                                  << "The set value of Timer_1 must be more than  the set value of Timer_0.";
    QTest::newRow("misspelt") << 280 << "Invaild file name!";
    QTest::newRow("misspelt 2") << 282 << "Falied to open the file.";
    QTest::newRow("exit question") << 246 << "Are you sure to exit  ?";
    QTest::newRow("ellipsis") << 256 << QString::fromUtf8("Write\u2026");
    QTest::newRow("menu") << 127 << "File(&F)";
}

void TestStringTable::englishKeptExactly() {
    QFETCH(int, id);
    QFETCH(QString, english);
    QCOMPARE(stringIn(id, kLangEnglish), english);
}

void TestStringTable::languageFollowsLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("language");
    QTest::newRow("Taiwan") << "zh_TW" << kLangTraditionalChinese;
    QTest::newRow("Hong Kong") << "zh_HK" << kLangTraditionalChinese;
    QTest::newRow("China") << "zh_CN" << kLangSimplifiedChinese;
    QTest::newRow("Singapore") << "zh_SG" << kLangSimplifiedChinese;
    QTest::newRow("US") << "en_US" << kLangEnglish;
    // de_DE shows a non-Chinese locale falling back to English.
    QTest::newRow("Germany") << "de_DE" << kLangEnglish;
}

void TestStringTable::languageFollowsLocale() {
    QFETCH(QString, locale);
    QFETCH(int, language);
    QCOMPARE(stringLanguageForLocale(QLocale(locale)), language);
}

void TestStringTable::unknownIdIsEmpty() {
    // 100 lies before the first id and 112 returns empty, so ids in the gaps also load as empty.
    QCOMPARE(LoadResString(100), QString());
    QCOMPARE(LoadResString(112), QString());
    setStringLanguage(kLangSimplifiedChinese);
    // LoadResString follows the chosen language. resetStringLanguage afterwards keeps that choice
    // from reaching other tests.
    QVERIFY(LoadResString(266) != stringIn(266, kLangEnglish));
    resetStringLanguage();
}

QTEST_GUILESS_MAIN(TestStringTable)
#include "tst_string_table.moc"
