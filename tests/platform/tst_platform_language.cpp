// The system's language identifier from its locale, and what follows from it: the help file goes by the
// identifier exactly, the captions by the table the resource loader falls back to.
#include "platform/Platform.h"
#include "resources/StringTable.h"
#include "shell/Help.h"

#include <QLocale>
#include <QtTest>

using namespace kelmora;

class TestPlatformLanguage : public QObject {
    Q_OBJECT
private slots:
    void identifierOfLocale_data();
    void identifierOfLocale();
    void captionsFollowFallback();
};

void TestPlatformLanguage::identifierOfLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("identifier");
    QTest::addColumn<QString>("helpFile");
    QTest::addColumn<int>("captions");
    QTest::newRow("Taiwan") << "zh_TW" << 1028 << "Help_B.chm" << 1028;
    QTest::newRow("Hong Kong") << "zh_HK" << 3076 << "Help_E.chm" << 1028;
    QTest::newRow("Macao") << "zh_MO" << 5124 << "Help_E.chm" << 1028;
    QTest::newRow("China") << "zh_CN" << 2052 << "Help_C.chm" << 2052;
    QTest::newRow("Singapore") << "zh_SG" << 4100 << "Help_E.chm" << 2052;
    QTest::newRow("United States") << "en_US" << 1033 << "Help_E.chm" << 1033;
    QTest::newRow("Germany") << "de_DE" << 1031 << "Help_E.chm" << 1033;
    QTest::newRow("C locale") << "C" << 1033 << "Help_E.chm" << 1033;
}

void TestPlatformLanguage::identifierOfLocale() {
    QFETCH(QString, locale);
    QFETCH(int, identifier);
    QFETCH(QString, helpFile);
    QFETCH(int, captions);
    const int id = platform::languageIdForLocale(QLocale(locale));
    QCOMPARE(id, identifier);
    QCOMPARE(HelpFileForLanguage(id, QStringLiteral("/p")), QStringLiteral("/p/") + helpFile);
    QCOMPARE(platform::resourceLanguage(id), captions);
    QCOMPARE(stringLanguageForLocale(QLocale(locale)), captions);
}

void TestPlatformLanguage::captionsFollowFallback() {
    // A Hong Kong system reads the Traditional captions, a Singapore one the Simplified ones.
    const QString title = QStringLiteral("Kelmora Help");
    setStringLanguage(3076);
    QCOMPARE(LoadResString(153), stringIn(153, 1028));
    QVERIFY(LoadResString(153) != title);
    setStringLanguage(4100);
    QCOMPARE(LoadResString(153), stringIn(153, 2052));
    setStringLanguage(1031);
    QCOMPARE(LoadResString(153), title);
    resetStringLanguage();
}

QTEST_GUILESS_MAIN(TestPlatformLanguage)
#include "tst_platform_language.moc"
