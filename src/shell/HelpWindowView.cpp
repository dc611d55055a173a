/*
 * Shows help as local HTML pages. HelpWindowView turns a help file path into its contents page and
 * keeps one HelpWindow per page in a map, built on the first request and reused after. Each
 * HelpWindow is a toolbar over a QTextBrowser; Back and Forward follow the browser's history
 * signals, and the title follows the page. closeAll closes and destroys every window, and the
 * viewer's destructor calls it.
 */
#include "shell/HelpWindowView.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace kelmora {

HelpWindow::HelpWindow(const QString& contentsPage, const HelpNavCaptions& captions)
    : browser_(new QTextBrowser(this)), home_(QUrl::fromLocalFile(contentsPage)),
      fallbackTitle_(captions.title) {
    setObjectName(QStringLiteral("HelpWindow"));
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* contents = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), captions.contents);
    back_ = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), captions.back);
    forward_ = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), captions.forward);
    back_->setShortcut(QKeySequence::Back);
    forward_->setShortcut(QKeySequence::Forward);
    back_->setEnabled(false);
    forward_->setEnabled(false);

    // Links, external ones too, are loaded through setSource in this browser instead of going to
    // the desktop.
    browser_->setOpenExternalLinks(false);
    connect(contents, &QAction::triggered, browser_, &QTextBrowser::home);
    connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
    // Back and Forward start disabled and are enabled only while the history has a step that way.
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::updateTitle);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(browser_);
    resize(820, 620);

    browser_->setSource(home_);
    // Called directly as well, so the window has a title right after construction.
    updateTitle();
}

void HelpWindow::showContents() {
    // Moves only when another page is showing; on the contents page nothing reloads.
    if (browser_->source() != home_)
        browser_->setSource(home_);
    show();
    raise();
    activateWindow();
}

void HelpWindow::updateTitle() {
    const QString page = browser_->documentTitle();
    // A page without a title of its own, for example one lacking a title element, gets the caption
    // table's title.
    setWindowTitle(page.isEmpty() ? fallbackTitle_ : page);
}

HelpWindowView::~HelpWindowView() {
    closeAll();
}

void HelpWindowView::showContents(const QString& helpFilePath) {
    // Keyed by absolute path, so two spellings of the same file share one window.
    const QString page = QFileInfo(HelpContentsPage(helpFilePath)).absoluteFilePath();
    if (!QFileInfo(page).isFile())
        return; // like a viewer given a missing file: no window, no message of ours
    // operator[] inserts an empty pointer for a new page, filled below; a window the user closed
    // stays in the map and is shown again rather than rebuilt.
    auto& window = windows_[page];
    if (!window)
        window = std::make_unique<HelpWindow>(page, HelpNavCaptionsFor(helpFilePath));
    window->showContents();
}

void HelpWindowView::closeAll() {
    for (auto& [page, window] : windows_)
        window->close();
    windows_.clear();
}

QList<HelpWindow*> HelpWindowView::windows() const {
    // The pointers stay owned by the map and dangle after closeAll.
    QList<HelpWindow*> list;
    for (const auto& [page, window] : windows_)
        list << window.get();
    return list;
}

} // namespace kelmora
