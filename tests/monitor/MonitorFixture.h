#pragma once
// The monitor on the scripted platform: an in-process device of any type behind the test port,
// the monitor's state reset, machine-type captions as the program shows them.
#include "devsim/Device.h"
#include "link/General_Function.h"
#include "monitor/MonitorState.h"
#include "support/TestEnv.h"

#include <QStringList>
#include <initializer_list>
#include <memory>
#include <utility>

namespace kelmora::test {

struct MonitorEnv {
    explicit MonitorEnv(int type = 1, int mode = 0, quint8 checkValue = 0x5A) {
        resetMonitorState();
        resetMonitorHooks();
        monitorHooks().machineTypeCaption = [](int t) {
            return QStringLiteral("Orsanti %1-S / %1-M / %1-L").arg(t);
        };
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
