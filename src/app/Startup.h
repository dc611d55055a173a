#pragma once
// The program's run from its start: the splash, the main window built while the splash is up and
// shown once it has closed, the command-line file opened, then the event loop until the program
// ends. main() runs it with the real dialogs; tests run it with scripted ones.
#include <QString>
#include <functional>

class QWidget;

namespace kelmora {

class Program;

struct StartupHooks {
    // The main window before it shows (its dialogs take it as their parent), and nullptr before
    // it goes.
    std::function<void(QWidget* mainWindow)> mainWindow;
    // The main window is shown and loaded: the command-line file is open or refused.
    std::function<void(Program& program)> handedOver;
};

// Returns the event loop's exit code.
int RunProgram(const QString& commandLine, const StartupHooks& hooks = {});

} // namespace kelmora
