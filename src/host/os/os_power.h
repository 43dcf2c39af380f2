// System sleep and wake, from the login manager over the system bus.  While
// watching, a delay inhibitor is held so that the callback runs before the
// machine sleeps; it is released once the callback returned.  Without a system
// bus or login manager there are simply no events.
#pragma once

#include <functional>

namespace os {

enum class PowerEvent { WillSleep, HasPoweredOn };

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
