#pragma once
#include "platform/MessageBoxes.h"
#include "platform/StatusPanels.h"

#include <QList>
#include <QStringList>

namespace kelmora::test {

struct ShownMessage {
    QString title;
    QString text;
    MsgIcon icon;
    MsgButtons buttons;
};

// Records every box and answers from a script (the first button when the script is empty).
class ScriptedMessages final : public MessageBoxes {
public:
    explicit ScriptedMessages(QStringList* journal = nullptr) : journal_(journal) {}
    MsgAnswer show(const QString& title, const QString& text, MsgIcon icon, MsgButtons buttons) override;
    // The texts of every box shown, in order.
    QStringList texts() const;

    QList<ShownMessage> shown;
    QList<MsgAnswer> answers;

private:
    QStringList* journal_;
};

// Panels in memory, with the history of panel 4.
class RecordingStatus final : public StatusPanels {
public:
    explicit RecordingStatus(QStringList* journal = nullptr) : journal_(journal) {}
    void setText(int panel, const QString& text) override;
    QString text(int panel) const override;

    QStringList panel4History;

private:
    QString panels_[4];
    QStringList* journal_;
};

} // namespace kelmora::test
