// Help without windows: which file the Help command opens, the close at exit, the About texts, and the
// help pages themselves (every page reachable, every link resolving, nothing fetched from outside).
#include "platform/Platform.h"
#include "resources/StringTable.h"
#include "shell/About.h"
#include "shell/Help.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// A help viewer that opens nothing. It records each file passed to showContents and counts
// closeAll calls.
class RecordingHelp final : public HelpViewer {
public:
    void showContents(const QString& helpFilePath) override { shown << helpFilePath; }
    void closeAll() override { ++closeAllCalls; }
    QStringList shown;
    int closeAllCalls = 0;
};

// Help_E comes first because languagesHaveTheSamePages uses index 0 as the reference list.
const QStringList kHelpFolders{QStringLiteral("Help_E"), QStringLiteral("Help_B"), QStringLiteral("Help_C")};

// Joins the build-time source directory with a folder name, so these tests read the pages in the
// source tree.
QString helpSource(const QString& folder) {
    return QStringLiteral(KELMORA_HELP_SOURCE_DIR) + QLatin1Char('/') + folder;
}

// Returns an empty string both for a file that cannot be opened and for an empty one. Callers
// treat empty as a failure.
QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every href and src of a page, without fragments.
QStringList linksOf(const QString& html) {
    // Captures the value of double-quoted href and src attributes in any case, with spaces allowed
    // around the =. Single-quoted or unquoted values are not matched. The expression is static, so
    // it is compiled once.
    static const QRegularExpression re(QStringLiteral("(?:href|src)\\s*=\\s*\"([^\"]*)\""),
                                       QRegularExpression::CaseInsensitiveOption);
    QStringList links;
    for (const auto& m : re.globalMatch(html))
        links << m.captured(1);
    return links;
}

} // namespace

class TestShellHelp : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void helpFileByLanguage_data();
    void helpFileByLanguage();
    void contentsPage_data();
    void contentsPage();
    void helpCommandFollowsSystemLanguage_data();
    void helpCommandFollowsSystemLanguage();
    void exitClosesAllHelp();
    void defaultViewerIsBackAfterReset();
    void aboutTexts();
    void pagesOfEveryLanguage_data();
    void pagesOfEveryLanguage();
    void languagesHaveTheSamePages();
    void messagesPageListsEveryMessage_data();
    void messagesPageListsEveryMessage();
    void pagesStateWhatTheProgramDoes_data();
    void pagesStateWhatTheProgramDoes();

private:
    // Rebuilt in init and destroyed in cleanup, so each test starts with fresh services.
    std::unique_ptr<TestEnv> env_;
    // One viewer serves every test. Its address stays the one registered with the platform.
    RecordingHelp help_;
};

void TestShellHelp::init() {
    env_ = std::make_unique<TestEnv>();
    // Assigning a fresh object clears shown and closeAllCalls without changing the address that
    // setHelp receives next.
    help_ = RecordingHelp();
    platform::setHelp(&help_);
    // The program folder ShowProgramHelp builds its path from. This is why
    // helpCommandFollowsSystemLanguage expects paths under /opt/kelmora.
    qputenv("KELMORA_HOME", "/opt/kelmora");
}

void TestShellHelp::cleanup() {
    env_.reset(); // resets the services, help included
    // Undoes any system language set by a test, so the next test sees the real one.
    resetSystemLanguageIdForTest();
    qunsetenv("KELMORA_HOME");
}

// Only 1028 and 2052 get their own files. Every other ID falls back to Help_E, including 0 and the
// Hong Kong and Singapore Chinese IDs. The folder argument is joined in front, so "/p" gives
// "/p/Help_B.chm".
void TestShellHelp::helpFileByLanguage_data() {
    QTest::addColumn<int>("languageId");
    QTest::addColumn<QString>("file");
    QTest::newRow("Traditional Chinese 1028") << 1028 << "/p/Help_B.chm";
    QTest::newRow("Simplified Chinese 2052") << 2052 << "/p/Help_C.chm";
    QTest::newRow("English 1033") << 1033 << "/p/Help_E.chm";
    QTest::newRow("Chinese Hong Kong 3076") << 3076 << "/p/Help_E.chm";
    QTest::newRow("Chinese Singapore 4100") << 4100 << "/p/Help_E.chm";
    QTest::newRow("Japanese 1041") << 1041 << "/p/Help_E.chm";
    QTest::newRow("none 0") << 0 << "/p/Help_E.chm";
}

void TestShellHelp::helpFileByLanguage() {
    QFETCH(int, languageId);
    QFETCH(QString, file);
    QCOMPARE(HelpFileForLanguage(languageId, QStringLiteral("/p")), file);
}

// A name ending in .chm, in any case, becomes the folder of the same name with index.html, keeping
// the case. So "/p/HELP_C.CHM" gives "/p/HELP_C/index.html", and any other name comes back
// unchanged.
void TestShellHelp::contentsPage_data() {
    QTest::addColumn<QString>("helpFile");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("firstCaption");
    QTest::newRow("English") << "/p/Help_E.chm"
                             << "/p/Help_E/index.html"
                             << "Contents";
    QTest::newRow("Traditional") << "/p/Help_B.chm"
                                 << "/p/Help_B/index.html"
                                 << "目錄";
    QTest::newRow("Simplified") << "/p/Help_C.chm"
                                << "/p/Help_C/index.html"
                                << "目录";
    // Captions follow the file name and not the folder. _C in upper case still gives Simplified
    // captions, while Help.chm and "/p/Help_B/start.html" both get English ones.
    QTest::newRow("upper-case name") << "/p/HELP_C.CHM"
                                     << "/p/HELP_C/index.html"
                                     << "目录";
    QTest::newRow("the exit's file") << "/p/Help.chm"
                                     << "/p/Help/index.html"
                                     << "Contents";
    QTest::newRow("a page as it is") << "/p/Help_B/start.html"
                                     << "/p/Help_B/start.html"
                                     << "Contents";
}

void TestShellHelp::contentsPage() {
    QFETCH(QString, helpFile);
    QFETCH(QString, page);
    QFETCH(QString, firstCaption);
    QCOMPARE(HelpContentsPage(helpFile), page);
    QCOMPARE(HelpNavCaptionsFor(helpFile).contents, firstCaption);
}

// The file follows the system language and not the caption language. For example, system 1028 with
// English captions still opens Help_B.chm under KELMORA_HOME.
void TestShellHelp::helpCommandFollowsSystemLanguage_data() {
    QTest::addColumn<int>("systemLanguage");
    QTest::addColumn<int>("captionLanguage");
    QTest::addColumn<QString>("file");
    QTest::newRow("system 1028, captions English") << 1028 << 1033 << "/opt/kelmora/Help_B.chm";
    QTest::newRow("system 2052, captions Traditional") << 2052 << 1028 << "/opt/kelmora/Help_C.chm";
    QTest::newRow("system 1033, captions Simplified") << 1033 << 2052 << "/opt/kelmora/Help_E.chm";
    QTest::newRow("system 3076, captions Traditional") << 3076 << 1028 << "/opt/kelmora/Help_E.chm";
}

void TestShellHelp::helpCommandFollowsSystemLanguage() {
    QFETCH(int, systemLanguage);
    QFETCH(int, captionLanguage);
    QFETCH(QString, file);
    setSystemLanguageIdForTest(systemLanguage);
    setStringLanguage(captionLanguage);
    ShowProgramHelp();
    QCOMPARE(help_.shown, QStringList{file});
    // Showing help never closes help windows.
    QCOMPARE(help_.closeAllCalls, 0);
}

// CloseProgramHelp is the call made at exit. It leaves the recorded file alone and calls closeAll
// exactly once.
void TestShellHelp::exitClosesAllHelp() {
    ShowProgramHelp();
    CloseProgramHelp();
    QCOMPARE(help_.shown.size(), 1);
    QCOMPARE(help_.closeAllCalls, 1);
}

void TestShellHelp::defaultViewerIsBackAfterReset() {
    // After the reset the platform no longer points at help_, so neither call below reaches it.
    platform::resetServices();
    ShowProgramHelp();
    CloseProgramHelp();
    QVERIFY(help_.shown.isEmpty());
    QCOMPARE(help_.closeAllCalls, 0);
}

void TestShellHelp::aboutTexts() {
    // The expected texts put a space between every character or number, and both must match
    // exactly.
    QCOMPARE(AboutVersionText(), QStringLiteral("Version : 1 . 0 . 4"));
    QCOMPARE(AboutProductText(), QStringLiteral("K e l m o r a"));
}

void TestShellHelp::pagesOfEveryLanguage_data() {
    QTest::addColumn<QString>("folder");
    // One row per folder, named after it.
    for (const auto& f : kHelpFolders)
        QTest::newRow(qPrintable(f)) << f;
}

// Every page is reachable from the contents page, links only to files of its own folder (or to
// anchors), and loads nothing from elsewhere.
void TestShellHelp::pagesOfEveryLanguage() {
    QFETCH(QString, folder);
    const QDir dir(helpSource(folder));
    QVERIFY2(dir.exists(QStringLiteral("index.html")), qPrintable(dir.path()));

    // reached is both the queue and the visited set. The index walks it while new targets are
    // appended, so the loop ends once no page adds an unseen file. For example, if index.html
    // links start.html and style.css, both are appended; start.html is read later and style.css is
    // skipped below.
    QStringList reached{QStringLiteral("index.html")};
    for (qsizetype i = 0; i < reached.size(); ++i) {
        if (!reached[i].endsWith(QLatin1String(".html")))
            continue; // a stylesheet: linked, nothing to follow
        const QString html = readAll(dir.filePath(reached[i]));
        QVERIFY2(!html.isEmpty(), qPrintable(reached[i]));
        // No page may hold a script element, and every page needs a title element.
        QVERIFY2(!html.contains(QLatin1String("<script"), Qt::CaseInsensitive), qPrintable(reached[i]));
        QVERIFY2(html.contains(QLatin1String("<title>")), qPrintable(reached[i]));
        for (const QString& link : linksOf(html)) {
            // The fragment is cut off. A bare "#anchor" leaves an empty target and is skipped.
            const QString target = link.section(QLatin1Char('#'), 0, 0);
            if (target.isEmpty())
                continue;
            const QString where = reached[i] + QStringLiteral(" -> ") + link;
            // Rejects any target with ':' (a scheme such as http:), an absolute path or "..". So
            // only relative names inside the folder pass.
            QVERIFY2(!target.contains(QLatin1Char(':')) && !target.startsWith(QLatin1Char('/')) &&
                         !target.contains(QLatin1String("..")),
                     qPrintable(where));
            QVERIFY2(dir.exists(target), qPrintable(where));
            if (!reached.contains(target))
                reached << target;
        }
    }
    // Only top-level files are listed. Each one must have been reached, so a page no link leads to
    // fails with its name.
    const QStringList files = dir.entryList(QDir::Files);
    for (const QString& f : files)
        QVERIFY2(reached.contains(f), qPrintable(f + QStringLiteral(" is not linked from the contents")));
}

void TestShellHelp::languagesHaveTheSamePages() {
    // QDir lists sorted by name by default, so equal lists mean equal file names. The size check
    // stops a near-empty English folder from passing trivially.
    const QStringList english = QDir(helpSource(kHelpFolders[0])).entryList(QDir::Files);
    QVERIFY(english.size() > 3);
    for (const auto& f : kHelpFolders)
        QCOMPARE(QDir(helpSource(f)).entryList(QDir::Files), english);
}

// Each folder is paired with the language whose string table its error page quotes.
void TestShellHelp::messagesPageListsEveryMessage_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("language");
    QTest::newRow("Help_E") << "Help_E" << kLangEnglish;
    QTest::newRow("Help_B") << "Help_B" << kLangTraditionalChinese;
    QTest::newRow("Help_C") << "Help_C" << kLangSimplifiedChinese;
}

// The error page quotes the messages as the program shows them in the page's language.
void TestShellHelp::messagesPageListsEveryMessage() {
    QFETCH(QString, folder);
    QFETCH(int, language);
    // every message of the error table that something raises, and the empty search
    static const int ids[] = {266, 267, 268, 269, 270, 275, 339, 274, 276, 277, 278, 261, 253, 280, 281,
                              282, 283, 284, 260, 285, 286, 287, 288, 289, 290, 340, 341, 342, 343, 245};
    // simplified() collapses runs of whitespace, and the message is simplified the same way. Line
    // breaks in the HTML therefore do not affect matching.
    const QString page = readAll(helpSource(folder) + QStringLiteral("/errors.html")).simplified();
    QVERIFY(!page.isEmpty());
    for (int id : ids) {
        const QString text = stringIn(id, language).simplified();
        // A message may appear HTML-escaped or as it is, so text with & or < can be written either
        // way in the page.
        QVERIFY2(page.contains(text.toHtmlEscaped()) || page.contains(text),
                 qPrintable(QStringLiteral("%1: %2").arg(id).arg(text)));
    }
}

void TestShellHelp::pagesStateWhatTheProgramDoes_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("saysNot");
    // An empty saysNot means the row forbids no phrase.
    const QString noOld;
    // Where the file dialogs open: the program folder's folder when it can be written, else the user's.
    for (const auto& f : kHelpFolders) {
        // Rows built in the loop are named from the folder through addRow's format string, for
        // example "Help_E lost line".
        QTest::addRow("%s save in the user folder", qPrintable(f))
            << f << "files.html"
            << "<code>~/.local/share/Kelmora/Sample</code>" << noOld;
        QTest::addRow("%s log in the user folder", qPrintable(f))
            << f << "monitor.html"
            << "<code>~/.local/share/Kelmora/Log</code>" << noOld;
        QTest::addRow("%s lost line", qPrintable(f)) << f << "monitor.html"
                                                     << "Receive Error!" << noOld;
    }
    // The exact sentence on where the open dialog starts, matched against the raw HTML, so the
    // <code> tags are part of it.
    QTest::newRow("Help_E open")
        << "Help_E"
        << "files.html"
        << "in your own <code>Sample</code> folder, the one Save As saves in (see "
           "below), once it exists; before that in the folder <code>Sample</code> of "
           "the program folder"
        << noOld;
    QTest::newRow("Help_B open")
        << "Help_B"
        << "files.html"
        << "會在您自己的 <code>Sample</code> 資料夾（即「另存新檔」存檔的資料夾，見下文）"
           "存在後，於該資料夾顯示檔案對話方塊；在此之前則在程式資料夾的 <code>Sample</code>"
        << noOld;
    QTest::newRow("Help_C open")
        << "Help_C"
        << "files.html"
        << "在您自己的 <code>Sample</code> 文件夹（即“另存为”保存文件的文件夹，见下文）"
           "存在后，在该文件夹中显示文件对话框；在此之前则在程序文件夹的 <code>Sample</code>"
        << noOld;
    // A failed reading of a run: its own text in panel 4, the values kept.
    QTest::newRow("Help_E failed reading")
        << "Help_E"
        << "monitor.html"
        << "the displays keep the last values, status panel 4 shows why the reading failed"
        << "a reading that fails is not reported";
    QTest::newRow("Help_B failed reading") << "Help_B"
                                           << "monitor.html"
                                           << "畫面保留最後的數值，狀態列第 4 欄顯示讀取失敗的原因"
                                           << "讀取失敗不會回報";
    QTest::newRow("Help_C failed reading") << "Help_C"
                                           << "monitor.html"
                                           << "画面保留最后的数值，状态栏第 4 栏显示读取失败的原因"
                                           << "读取失败不会报告";
    QTest::newRow("Help_E lost line kept")
        << "Help_E"
        << "monitor.html"
        << "status panel 4 keeps showing \"Receive Error!\" while the port is closed" << noOld;
    QTest::newRow("Help_B lost line kept")
        << "Help_B"
        << "monitor.html"
        << "在串列埠關閉期間於狀態列第 4 欄持續顯示「Receive Error!」" << noOld;
    QTest::newRow("Help_C lost line kept")
        << "Help_C"
        << "monitor.html"
        << "在串口关闭期间在状态栏第 4 栏持续显示“Receive Error!”" << noOld;
    QTest::newRow("Help_E Stop then Start") << "Help_E"
                                            << "monitor.html"
                                            << "press Stop, then Start: the port is opened again" << noOld;
    QTest::newRow("Help_B Stop then Start") << "Help_B"
                                            << "monitor.html"
                                            << "請按 Stop 再按 Start，程式會重新開啟串列埠" << noOld;
    QTest::newRow("Help_C Stop then Start") << "Help_C"
                                            << "monitor.html"
                                            << "请按 Stop 再按 Start，程序会重新打开串口" << noOld;
    // "Data error !" at the monitor's start: an R3 setting without a text.
    QTest::newRow("Help_E R3 setting without text")
        << "Help_E"
        << "errors.html"
        << "at the start of the monitor, a setting of an R3 device" << noOld;
    QTest::newRow("Help_B R3 setting without text")
        << "Help_B"
        << "errors.html"
        << "在監控開始時，R3 裝置的某項設定值是程式沒有對應文字的值" << noOld;
    QTest::newRow("Help_C R3 setting without text")
        << "Help_C"
        << "errors.html"
        << "在监控开始时，R3 设备的某项设置值是程序没有对应文字的值" << noOld;
}

// The pages name the rules the program follows, in each language.
void TestShellHelp::pagesStateWhatTheProgramDoes() {
    QFETCH(QString, folder);
    QFETCH(QString, page);
    QFETCH(QString, says);
    QFETCH(QString, saysNot);
    // The comparison runs on the raw HTML after whitespace is collapsed. Expected phrases must
    // therefore use single spaces and include any markup between their words.
    const QString text = readAll(helpSource(folder) + QLatin1Char('/') + page).simplified();
    QVERIFY(!text.isEmpty());
    QVERIFY2(text.contains(says), qPrintable(says));
    // The absence check runs only when the row names a phrase.
    if (!saysNot.isEmpty())
        QVERIFY2(!text.contains(saysNot), qPrintable(saysNot));
}

// Reads files and records calls only, so no widgets are needed.
QTEST_GUILESS_MAIN(TestShellHelp)
#include "tst_shell_help.moc"
