#pragma once
#include <QString>

namespace kelmora {

enum class MsgIcon { None, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// Every message box the program shows goes through this, so tests can answer them without blocking.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MsgAnswer show(const QString& title, const QString& text, MsgIcon icon, MsgButtons buttons) = 0;
};

} // namespace kelmora
