#pragma once
// The machine-type dialog on screen: four options, OK and Cancel, drawn from frmMacTypeSel.
#include <QDialog>
#include <array>

class QRadioButton;
class QPushButton;

namespace kelmora {

class frmMacTypeSel;

class frmMacTypeSelView final : public QDialog {
    Q_OBJECT
public:
    explicit frmMacTypeSelView(frmMacTypeSel& model, QWidget* parent = nullptr);
    QRadioButton* option(int index) const { return options_[static_cast<std::size_t>(index)]; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void refresh();

    frmMacTypeSel& model_;
    std::array<QRadioButton*, 4> options_{};
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace kelmora
