#pragma once
#include <QImage>
#include <QWidget>

namespace kelmora {

// The start-up splash: a borderless picture, transparent outside its rounded card. It keeps the
// command line, waits 2000 ms while events are served, closes and hands over to the main window.
class frmLogin final : public QWidget {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);
    static QImage picture(); // 500 x 375

signals:
    // The splash is on screen (after its first paint), before its time is up: work done now does
    // not move the hand-over.
    void onScreen();
    // The splash's time is up and it has closed: the main window takes over. Nothing of the splash
    // is used from here on (closing frees it at the next event served).
    void timeUp();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QImage picture_;
    bool started_ = false;
    bool painted_ = false;
    bool timeIsUp_ = false;
};

} // namespace kelmora
