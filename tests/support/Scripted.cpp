#include "support/Scripted.h"

namespace kelmora::test {

MsgAnswer ScriptedMessages::show(const QString& title, const QString& text, MsgIcon icon,
                                 MsgButtons buttons) {
    shown.append({title, text, icon, buttons});
    if (journal_)
        journal_->append(QStringLiteral("box:") + text);
    // Queued answers are used up in order, one per box.
    if (!answers.isEmpty())
        return answers.takeFirst();
    // With no answer queued, Ok and OkCancel boxes get Ok, and every other set of buttons gets
    // Yes.
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
        return MsgAnswer::Ok;
    default:
        return MsgAnswer::Yes;
    }
}

QStringList ScriptedMessages::texts() const {
    QStringList out;
    for (const ShownMessage& m : shown)
        out << m.text;
    return out;
}

void RecordingStatus::setText(int panel, const QString& text) {
    // Panels 1 to 4 map to slots 0 to 3; any other number is ignored.
    if (panel < 1 || panel > 4)
        return;
    panels_[panel - 1] = text;
    // Only panel 4 keeps a history and reaches the journal.
    if (panel == 4) {
        panel4History.append(text);
        if (journal_)
            journal_->append(QStringLiteral("panel4:") + text);
    }
}

QString RecordingStatus::text(int panel) const {
    return panel >= 1 && panel <= 4 ? panels_[panel - 1] : QString();
}

} // namespace kelmora::test
