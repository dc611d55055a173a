#pragma once
// The monitor on the scripted platform: an in-process device of any type behind the test port,
// the monitor's state reset, machine-type captions as the program shows them.
#include "devsim/Device.h"
#include "link/General_Function.h"
#include "model/MonitorHost.h"
#include "monitor/MonitorState.h"
#include "monitor/frmMonitoring.h"
#include "support/TestEnv.h"

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace kelmora::test {

struct MonitorEnv {
    explicit MonitorEnv(int type = 1, int mode = 0, quint8 checkValue = 0x5A) {
        resetMonitorState();
        resetMonitorHooks();
        useDevice(type, mode, checkValue);
    }
    ~MonitorEnv() {
        CloseCommPort();
        env.serial.setDevice(&env.device);
        resetMonitorState();
        resetMonitorHooks();
    }
    void useDevice(int type, int mode = 0, quint8 checkValue = 0x5A) {
        device = std::make_unique<devsim::Device>(type, mode, 1, checkValue);
        if (type == 2 || type == 3)
            device->setByte(0x432, quint8(mode)); // their function mode, as a download leaves it
        env.serial.setDevice(device.get());
    }
    // Bytes from `address` on, in ascending order.
    void bytes(int address, std::initializer_list<int> values) {
        for (int v : values)
            device->setByte(address++, quint8(v));
    }
    // Requests the device has answered so far.
    int exchanges() const { return int(device->log().size()); }

    TestEnv env;
    std::unique_ptr<devsim::Device> device;
};

// The monitor's host as a test sets it, installed for this object's lifetime: each member runs
// what the test put in; an empty one does what the program's host does (the log-file dialog
// counts as cancelled, no logging dialog).
struct TestMonitorHost final : MonitorHost {
    explicit TestMonitorHost(frmMonitoring& monitor) : monitor(monitor) { monitor.setHost(this); }
    ~TestMonitorHost() override { monitor.setHost(nullptr); }
    TestMonitorHost(const TestMonitorHost&) = delete;
    TestMonitorHost& operator=(const TestMonitorHost&) = delete;

    void setToolbarVisible(bool visible) override {
        if (onToolbar)
            onToolbar(visible);
        else
            mainWindow().setToolbarVisible(visible);
    }
    void showEditor() override {
        if (onShowEditor)
            onShowEditor();
        else
            ShowEditorOfMachineType();
    }
    qint16 chooseLogFile(QString& path, bool& cancelled) override {
        if (onChooseLogFile)
            return onChooseLogFile(path, cancelled);
        cancelled = true;
        return 0;
    }
    void showLoggingDialog() override {
        if (onLoggingDialog)
            onLoggingDialog();
    }

    frmMonitoring& monitor;
    std::function<void(bool)> onToolbar;
    std::function<void()> onShowEditor;
    std::function<qint16(QString& path, bool& cancelled)> onChooseLogFile;
    std::function<void()> onLoggingDialog;
};

// Six cells from a text of digits, "-" for a minus and "_" for a blank.
inline std::array<quint8, 6> cells(const char* six) {
    std::array<quint8, 6> c{};
    for (size_t i = 0; i < 6; ++i)
        c[i] = six[i] == '-' ? kMinusCell : six[i] == '_' ? kBlankCell : quint8(six[i] - '0');
    return c;
}

inline QString crlf(QStringList lines) {
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace kelmora::test
