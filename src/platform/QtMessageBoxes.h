/*
 * Declares the Qt message box. show() runs a box under a parent widget that may be null and that
 * setParent() can change later, and the static prepare() sets up a box the same way without
 * running it.
 */
#pragma once
#include "platform/MessageBoxes.h"

class QMessageBox;
class QWidget;

namespace kelmora {

class QtMessageBoxes final : public MessageBoxes {
public:
    explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    MsgAnswer show(const QString& title, const QString& text, MsgIcon icon, MsgButtons buttons) override;

    // Sets up `box` as show() shows it.
    static void prepare(QMessageBox& box, const QString& title, const QString& text, MsgIcon icon,
                        MsgButtons buttons);

private:
    // May be null, and show() then builds a box without a parent.
    QWidget* parent_;
};

} // namespace kelmora
