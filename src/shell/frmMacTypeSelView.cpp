/*
 * Builds a modal, fixed-size dialog over an frmMacTypeSel model. Radio buttons in one exclusive
 * group send their option index to grpType_Click, and OK and Cancel go straight to the model.
 * Every changed signal rewrites the title, the button texts and the checked option from the model.
 */
#include "shell/frmMacTypeSelView.h"

#include "shell/frmMacTypeSel.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelmora {

frmMacTypeSelView::frmMacTypeSelView(frmMacTypeSel& model, QWidget* parent)
    : QDialog(parent), model_(model), ok_(new QPushButton(this)), cancel_(new QPushButton(this)) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    auto* frame = new QGroupBox(this);
    auto* list = new QVBoxLayout(frame);
    list->setContentsMargins(16, 12, 16, 12);
    list->setSpacing(10);
    auto* group = new QButtonGroup(this);
    // Buttons are laid out in display order but stored and given group ids by option index, so R1,
    // shown last, is options_[0] with id 0.
    for (int index : frmMacTypeSel::kDisplayOrder) {
        auto* option = new QRadioButton(frmMacTypeSel::optionCaption(index), frame);
        options_[static_cast<std::size_t>(index)] = option;
        group->addButton(option, index);
        list->addWidget(option);
    }
    connect(group, &QButtonGroup::idClicked, &model_, &frmMacTypeSel::grpType_Click);
    connect(ok_, &QPushButton::clicked, &model_, &frmMacTypeSel::OKButton_Click);
    connect(cancel_, &QPushButton::clicked, &model_, &frmMacTypeSel::CancelButton_Click);
    connect(&model_, &frmMacTypeSel::changed, this, &frmMacTypeSelView::refresh);
    // The close box closes without a choice: the model has none until OK.
    connect(&model_, &frmMacTypeSel::closeRequested, this, &QDialog::accept);
    ok_->setDefault(true);
    ok_->setMinimumWidth(88);
    cancel_->setMinimumWidth(88);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(14);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    refresh();
}

void frmMacTypeSelView::refresh() {
    setWindowTitle(model_.caption);
    ok_->setText(model_.okCaption);
    cancel_->setText(model_.cancelCaption);
    // Checking one button of the exclusive group unchecks the one checked before.
    if (QRadioButton* selected = option(model_.selectedIndex()))
        selected->setChecked(true);
}

} // namespace kelmora
