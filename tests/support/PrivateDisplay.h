// A display of the test's own: a fresh Xvfb server, so that GUI tests running
// side by side on the shared test display never see each other's windows.
// $DISPLAY names it while the object lives.
#pragma once

#include <string>

#include <sys/types.h>

namespace test {

class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // False when no server could be started ($DISPLAY is then unchanged).
    bool Ok() const { return mPid > 0; }

private:
    pid_t mPid = -1;
    std::string mOldDisplay;
    bool mHadDisplay = false;
};

// For tests that open the toolkit in their own process: a private display
// made on first use and kept until the process ends (the toolkit stays
// connected to it).  True when a display is usable, the private one or else
// the shared test display.
bool UseProcessDisplay();

}  // namespace test
