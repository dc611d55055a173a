// The help window and the About box, offscreen: .chm names open their folder's contents page, windows are
// reused per file and all close at exit; the About box shows its texts in a fixed box over its owner.
#include "platform/Platform.h"
#include "resources/StringTable.h"
#include "shell/About.h"
#include "shell/Help.h"
#include "shell/HelpWindowView.h"
#include "shell/frmAbout.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// Writes the text as UTF-8, replacing any earlier content. The file closes when f goes out of
// scope.
void writeFile(const QString& path, const QString& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// A help folder of two pages: the contents and one page it links to.
void makeHelpFolder(const QString& folder, const QString& title) {
    // The contents page takes the given title, so a test can tell which folder a window shows.
    // two.html is always titled "Two".
    QVERIFY(QDir().mkpath(folder));
    writeFile(
        folder + QStringLiteral("/index.html"),
        QStringLiteral("<html><head><title>%1</title></head><body><a href=\"two.html\">two</a></body></html>")
            .arg(title));
    writeFile(folder + QStringLiteral("/two.html"),
              QStringLiteral("<html><head><title>Two</title></head><body>second page</body></html>"));
}

QAction* toolAction(HelpWindow* w, int index) {
    // Uses the window's first toolbar. navigation reads index 0 as contents, 1 as back and 2 as
    // forward.
    return w->findChild<QToolBar*>()->actions().at(index);
}

QList<QWidget*> visibleHelpWindows() {
    // Scans every top-level widget in the application, not just those a view holds. So any help
    // window left showing is counted.
    QList<QWidget*> list;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<HelpWindow*>(w) && w->isVisible())
            list << w;
    return list;
}

// Screenshots for a person to look at, only when asked for.
void shoot(QWidget* w, const QString& name) {
    // Does nothing unless KELMORA_SHOTS names a folder. Otherwise it saves name.png there.
    const QByteArray dir = qgetenv("KELMORA_SHOTS");
    if (!dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class TestShellHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void chmNameOpensFolderContents();
    void sameFileReusesItsWindowAtContents();
    void navigation();
    void missingFileShowsNothing();
    void closeAllClosesEveryWindow();
    void helpCommandAndExitThroughThePlatform();
    void shippedPagesOpenFromProgramFolder_data();
    void shippedPagesOpenFromProgramFolder();
    void aboutBox_data();
    void aboutBox();
    void aboutBoxCentredOnOwnerAndClosedByOk();

private:
    std::unique_ptr<TestEnv> env_;
    // A fresh temporary folder per test, deleted with its files in cleanup.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestShellHelpWindow::init() {
    env_ = std::make_unique<TestEnv>();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Only Help_E and Help_B are created. missingFileShowsNothing relies on there being no Help_C.
    makeHelpFolder(dir_->filePath(QStringLiteral("Help_E")), QStringLiteral("English help"));
    makeHelpFolder(dir_->filePath(QStringLiteral("Help_B")), QStringLiteral("繁體說明"));
}

void TestShellHelpWindow::cleanup() {
    env_.reset();
    dir_.reset();
    resetSystemLanguageIdForTest();
    qunsetenv("KELMORA_HOME");
}

void TestShellHelpWindow::chmNameOpensFolderContents() {
    HelpWindowView view;
    // No Help_E.chm file exists. The view opens Help_E/index.html, and the window title comes from
    // that page's title element.
    view.showContents(dir_->filePath(QStringLiteral("Help_E.chm")));
    QCOMPARE(view.windows().size(), 1);
    HelpWindow* w = view.windows().first();
    QVERIFY(w->isVisible());
    QVERIFY(!w->parentWidget()); // belongs to no window of the program
    QCOMPARE(w->browser()->source(),
             QUrl::fromLocalFile(dir_->filePath(QStringLiteral("Help_E/index.html"))));
    QCOMPARE(w->windowTitle(), QStringLiteral("English help"));
}

void TestShellHelpWindow::sameFileReusesItsWindowAtContents() {
    HelpWindowView view;
    const QString file = dir_->filePath(QStringLiteral("Help_E.chm"));
    view.showContents(file);
    HelpWindow* w = view.windows().first();
    w->browser()->setSource(QUrl::fromLocalFile(dir_->filePath(QStringLiteral("Help_E/two.html"))));
    // Closing hides the window. The next showContents for the same file returns the same single
    // window, visible and back at its contents page.
    w->close(); // the user closes it; the Help command brings it back at the contents

    view.showContents(file);
    QCOMPARE(view.windows(), QList<HelpWindow*>{w});
    QVERIFY(w->isVisible());
    QCOMPARE(w->browser()->source(), w->contentsUrl());
}

void TestShellHelpWindow::navigation() {
    HelpWindowView view;
    view.showContents(dir_->filePath(QStringLiteral("Help_B.chm")));
    HelpWindow* w = view.windows().first();
    QAction* contents = toolAction(w, 0);
    QAction* back = toolAction(w, 1);
    QAction* forward = toolAction(w, 2);
    // The Help_B file name gives the Traditional caption. Back and forward start disabled on the
    // first page.
    QCOMPARE(contents->text(), QStringLiteral("目錄")); // captions in the help file's language
    QVERIFY(!back->isEnabled());
    QVERIFY(!forward->isEnabled());

    const QUrl two = QUrl::fromLocalFile(dir_->filePath(QStringLiteral("Help_B/two.html")));
    // Following a page sets the title from its title element and enables back. Back then returns
    // to the contents and enables forward.
    w->browser()->setSource(two);
    QCOMPARE(w->windowTitle(), QStringLiteral("Two"));
    QVERIFY(back->isEnabled());
    back->trigger();
    QCOMPARE(w->browser()->source(), w->contentsUrl());
    QVERIFY(forward->isEnabled());
    forward->trigger();
    QCOMPARE(w->browser()->source(), two);
    contents->trigger();
    QCOMPARE(w->browser()->source(), w->contentsUrl());
}

void TestShellHelpWindow::missingFileShowsNothing() {
    HelpWindowView view;
    // A .chm whose folder does not exist opens nothing. Neither does a bare folder path, which is
    // not a page, and neither case shows a message.
    view.showContents(dir_->filePath(QStringLiteral("Help_C.chm")));
    view.showContents(dir_->filePath(QStringLiteral("Help_E")));
    QVERIFY(view.windows().isEmpty());
    QVERIFY(visibleHelpWindows().isEmpty());
    QVERIFY(env_->messages.shown.isEmpty());
}

void TestShellHelpWindow::closeAllClosesEveryWindow() {
    HelpWindowView view;
    view.showContents(dir_->filePath(QStringLiteral("Help_E.chm")));
    view.showContents(dir_->filePath(QStringLiteral("Help_B.chm")));
    QCOMPARE(visibleHelpWindows().size(), 2);
    // closeAll empties the view's list as well as hiding the windows.
    view.closeAll();
    QVERIFY(view.windows().isEmpty());
    QVERIFY(visibleHelpWindows().isEmpty());
    view.showContents(dir_->filePath(QStringLiteral("Help_E.chm"))); // still usable afterwards
    QCOMPARE(visibleHelpWindows().size(), 1);
}

void TestShellHelpWindow::helpCommandAndExitThroughThePlatform() {
    HelpWindowView view;
    platform::setHelp(&view);
    // The program folder is the temporary folder and the system language is Traditional. So
    // ShowProgramHelp opens Help_B there, even with English captions.
    qputenv("KELMORA_HOME", dir_->path().toLocal8Bit());
    setSystemLanguageIdForTest(kLangTraditionalChinese);
    setStringLanguage(kLangEnglish);

    ShowProgramHelp();
    QCOMPARE(visibleHelpWindows().size(), 1);
    QCOMPARE(view.windows().first()->windowTitle(), QStringLiteral("繁體說明"));
    CloseProgramHelp();
    QVERIFY(visibleHelpWindows().isEmpty());
}

void TestShellHelpWindow::shippedPagesOpenFromProgramFolder_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("shot");
    QTest::newRow("English") << kLangEnglish << "help_en";
    QTest::newRow("Traditional Chinese") << kLangTraditionalChinese << "help_zh_tw";
    QTest::newRow("Simplified Chinese") << kLangSimplifiedChinese << "help_zh_cn";
}

// The build lays the help folders beside the executable, as an installation does.
void TestShellHelpWindow::shippedPagesOpenFromProgramFolder() {
    QFETCH(int, language);
    QFETCH(QString, shot);
    HelpWindowView view;
    // Opens the real pages beside the executable. More than 200 characters shows a page with
    // content rather than an empty document.
    view.showContents(HelpFileForLanguage(language, QCoreApplication::applicationDirPath()));
    QCOMPARE(view.windows().size(), 1);
    HelpWindow* w = view.windows().first();
    QVERIFY(!w->windowTitle().isEmpty());
    QVERIFY(w->browser()->document()->characterCount() > 200);
    shoot(w, shot);
    // errors.html is resolved against the contents URL, so it opens from the same folder.
    w->browser()->setSource(w->contentsUrl().resolved(QUrl(QStringLiteral("errors.html"))));
    QVERIFY(w->browser()->source().toLocalFile().endsWith(QLatin1String("/errors.html")));
    shoot(w, shot + QStringLiteral("_errors"));
}

void TestShellHelpWindow::aboutBox_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << kLangEnglish;
    QTest::newRow("Traditional Chinese") << kLangTraditionalChinese;
    QTest::newRow("Simplified Chinese") << kLangSimplifiedChinese;
}

void TestShellHelpWindow::aboutBox() {
    QFETCH(int, language);
    setStringLanguage(language);
    frmAbout box;
    // Title and OK text come from string-table entries 101 and 102 in the chosen language. The
    // version text is the same in every language.
    QCOMPARE(box.windowTitle(), stringIn(101, language));
    QCOMPARE(box.cmdOK()->text(), stringIn(102, language));
    QCOMPARE(box.lblVersion()->text(), QStringLiteral("Version : 1 . 0 . 4"));
    QCOMPARE(box.findChild<QLabel*>(QStringLiteral("lblProduct"))->text(), AboutProductText());
    QVERIFY(box.cmdOK()->isDefault());
    box.show();
    // Checked after show(): equal minimum and maximum sizes mean the box cannot be resized.
    QCOMPARE(box.minimumSize(), box.maximumSize()); // fixed: cannot be resized
    shoot(&box, QStringLiteral("about_%1").arg(language));
    box.close();
}

void TestShellHelpWindow::aboutBoxCentredOnOwnerAndClosedByOk() {
    QWidget owner;
    owner.setGeometry(200, 150, 900, 700);
    owner.show();
    frmAbout box(&owner);
    box.show();
    // The box's frame centre must be within 2 pixels of the owner's, counting x and y together. An
    // offset of (1,-1) passes and (2,1) fails.
    const QPoint offset = box.frameGeometry().center() - owner.frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    // A click on OK must hide the box and leave it accepted.
    QTest::mouseClick(box.cmdOK(), Qt::LeftButton);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Accepted));
}

// This test creates widgets, so it needs a full application, unlike the other two files.
QTEST_MAIN(TestShellHelpWindow)
#include "tst_shell_helpwindow.moc"
