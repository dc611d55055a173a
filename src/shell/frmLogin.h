#pragma once
#include <QImage>
#include <QWidget>
#include <functional>

namespace kelmora {

// The start-up splash: a borderless picture, transparent outside its rounded card. It keeps the
// command line, waits 2000 ms while events are served, closes and hands over to the main window.
class frmLogin final : public QWidget {
    Q_OBJECT
public:
    explicit frmLogin(std::function<void()> showMainWindow, QWidget* parent = nullptr);
    static QImage picture(); // 500 x 375
    // Work done while the splash is up, once it is on screen (after its first paint); it does not
    // move the hand-over.
    void whileShown(std::function<void()> work) { whileShown_ = std::move(work); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QImage picture_;
    std::function<void()> showMainWindow_;
    std::function<void()> whileShown_;
    bool started_ = false;
};

} // namespace kelmora
