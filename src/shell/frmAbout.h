#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace kelmora {

// The About box: emblem, product name, version and OK. Fixed size, centred on its owner.
class frmAbout final : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner = nullptr);

    QLabel* lblVersion() const { return lblVersion_; }
    QPushButton* cmdOK() const { return cmdOK_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdOK_Click();

    QLabel* lblVersion_;
    QPushButton* cmdOK_;
};

// Shows the About box modally over `owner`.
void ShowAbout(QWidget* owner);

// The emblem of the About box, painted at `side` logical pixels.
QPixmap PaintAboutEmblem(int side, qreal devicePixelRatio = 1.0);

} // namespace kelmora
