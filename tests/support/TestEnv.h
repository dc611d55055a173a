#pragma once
#include "devsim/Device.h"
#include "support/FakeClock.h"
#include "support/FakeSerialLine.h"
#include "support/Scripted.h"
#include "support/ScriptedFileDialogs.h"

#include <QStringList>

namespace kelmora::test {

// Installs the scripted platform (clock, messages, status bar, an in-memory port wired to a
// simulated R1 device) and resets every shared state, on construction and again on destruction.
struct TestEnv {
    TestEnv();
    ~TestEnv();
    TestEnv(const TestEnv&) = delete;
    TestEnv& operator=(const TestEnv&) = delete;

    QStringList journal; // boxes and panel-4 texts in the order they happened
    FakeClock clock;
    ScriptedMessages messages{&journal};
    RecordingStatus status{&journal};
    ScriptedFileDialogs fileDialogs;
    devsim::Device device{1};
    FakeSerialLine serial{clock, &device};
};

// Resets every shared state of the program (settings, link, language) to its start-up value.
void resetProgramState();

} // namespace kelmora::test
