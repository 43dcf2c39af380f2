// A login manager of the test's own on a private message bus: a dbus-daemon
// started for the object's life, named as the system bus ($DBUS_SYSTEM_BUS_ADDRESS)
// while the object lives, where a second connection owns "org.freedesktop.login1",
// answers Inhibit with a pipe whose far end shows whether the inhibitor is
// still held, and sends PrepareForSleep when the test asks.  Its replies run
// on the main run loop: pump it (os::RunLoopRunUntil) while waiting.
#pragma once

#include <string>
#include <vector>

namespace test {

class FakeLoginManager {
public:
    struct Inhibit {
        std::string what, who, why, mode;
    };

    FakeLoginManager();
    ~FakeLoginManager();
    FakeLoginManager(const FakeLoginManager&) = delete;
    FakeLoginManager& operator=(const FakeLoginManager&) = delete;

    // False when the bus could not be started (the reason is in Error()).
    bool Ok() const { return mImpl != nullptr && mError.empty(); }
    const std::string& Error() const { return mError; }

    // Every Inhibit call so far, in order.
    const std::vector<Inhibit>& InhibitCalls() const;
    // How many of the inhibitors handed out are still held open by a client.
    int HeldInhibitors() const;
    // Broadcasts PrepareForSleep(sleeping) as the manager.
    bool PrepareForSleep(bool sleeping);

private:
    struct Impl;
    Impl* mImpl = nullptr;
    std::string mError;
    std::string mOldAddress;
    bool mHadAddress = false;
};

}  // namespace test
