// System sleep and wake, from the login manager over the system bus.  While
// watching, a delay inhibitor is held so that the callback runs before the
// machine sleeps; it is released once the callback returned.  Without a system
// bus or login manager there are simply no events.
#pragma once

#include <functional>

namespace os {

enum class PowerEvent { WillSleep, HasPoweredOn };

// The login manager's bus name, object path and interface.
inline constexpr const char* kLoginBusName = "org.freedesktop.login1";
inline constexpr const char* kLoginObjectPath = "/org/freedesktop/login1";
inline constexpr const char* kLoginManagerInterface = "org.freedesktop.login1.Manager";

class PowerWatcher {
public:
    // `onEvent` runs on the main run loop.
    explicit PowerWatcher(std::function<void(PowerEvent)> onEvent);
    ~PowerWatcher();
    PowerWatcher(const PowerWatcher&) = delete;
    PowerWatcher& operator=(const PowerWatcher&) = delete;

private:
    struct Impl;
    Impl* mImpl;
};

}  // namespace os
