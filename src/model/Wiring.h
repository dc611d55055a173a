#pragma once
// The connections a lower part needs from a higher one: a host interface installed, a command
// filled in. Each part that needs some lists them here; app/Program asks every part at start-up,
// and a test of the real program fails on any that is missing, so an unset connection can never
// turn a menu item or a job step into one that silently does nothing.
#include <QString>
#include <QStringList>

namespace kelmora {

class WiringCheck {
public:
    // `what` names the connection, e.g. "frmMDI.commands.showHelp".
    void need(bool installed, const char* what) {
        if (!installed)
            missing_ << QString::fromLatin1(what);
    }
    const QStringList& missing() const { return missing_; }

private:
    QStringList missing_;
};

} // namespace kelmora
