#pragma once
#include "platform/HelpViewer.h"
#include "shell/Help.h"

#include <QUrl>
#include <QWidget>
#include <map>
#include <memory>

class QAction;
class QTextBrowser;

namespace kelmora {

// One help file's window: its pages in a browser, with Contents, Back and Forward.
class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    HelpWindow(const QString& contentsPage, const HelpNavCaptions& captions);

    // Back to the contents page, shown and in front.
    void showContents();
    QTextBrowser* browser() const { return browser_; }
    QUrl contentsUrl() const { return home_; }

private:
    void updateTitle();

    QTextBrowser* browser_;
    QAction* back_;
    QAction* forward_;
    QUrl home_;
    QString fallbackTitle_;
};

// The help viewer of the program: one window per help file, owned by no other window, all closed by
// closeAll() (the program calls it at exit) or when the viewer goes.
class HelpWindowView final : public HelpViewer {
public:
    HelpWindowView() = default;
    ~HelpWindowView() override;
    HelpWindowView(const HelpWindowView&) = delete;
    HelpWindowView& operator=(const HelpWindowView&) = delete;

    void showContents(const QString& helpFilePath) override;
    void closeAll() override;

    // The windows opened so far, shown or closed by the user (tests).
    QList<HelpWindow*> windows() const;

private:
    std::map<QString, std::unique_ptr<HelpWindow>> windows_; // by contents page
};

} // namespace kelmora
