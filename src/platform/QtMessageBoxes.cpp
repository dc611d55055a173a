/*
 * Maps the program's message-box icons and button sets onto Qt's QMessageBox, and maps the pressed
 * button back to a MsgAnswer. show() builds a modal box on the stored parent, lets prepare() set
 * its title, text, icon and buttons, and then runs it with exec(). prepare() is static and does
 * not show the box.
 */
#include "platform/QtMessageBoxes.h"

#include <QMessageBox>

namespace kelmora {

void QtMessageBoxes::prepare(QMessageBox& box, const QString& title, const QString& text, MsgIcon icon,
                             MsgButtons buttons) {
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    // Exclamation uses Qt's Warning icon.
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
}

MsgAnswer QtMessageBoxes::show(const QString& title, const QString& text, MsgIcon icon, MsgButtons buttons) {
    QMessageBox box(parent_);
    prepare(box, title, text, icon, buttons);
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    // Ok, or any other result exec() returns, counts as Ok for Ok and OkCancel boxes and as Cancel
    // for YesNo and YesNoCancel boxes.
    default:
        return buttons == MsgButtons::OkCancel || buttons == MsgButtons::Ok ? MsgAnswer::Ok
                                                                            : MsgAnswer::Cancel;
    }
}

} // namespace kelmora
