#pragma once
// A test's own service for a scope: the one it replaced goes back however the scope is left (a failed
// check returns at once), so nothing is left pointing at an object that is gone.
#include "platform/Platform.h"

namespace kelmora::test {

template <typename Service, Service& (*get)(), void (*set)(Service*)> class ScopedService {
public:
    explicit ScopedService(Service& service) : previous_(&get()) { set(&service); }
    ~ScopedService() { set(previous_); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    Service* previous_;
};

using ScopedSerial = ScopedService<SerialLine, platform::serial, platform::setSerial>;

} // namespace kelmora::test
