// The state of the link to a console, as the console software asks for it.
// The console link's online manager is the source; it installs itself at
// start-up.  Without a source the console is offline.
#pragma once

#include <cstdint>
#include "host/core/Hook.h"


enum class OnlineState : int32_t {
    Offline = 0,
    Online = 1,             // connected and synchronised
    ConnectRequested = 2,
    WaitingForIdentity = 3,
    Synchronising = 4,
    Stopping = 5,           // closes the link on the next tick
    LinkLost = 6,           // the console's MIDI device vanished
};

class COnlineStateSource {
public:
    virtual ~COnlineStateSource() = default;
    virtual OnlineState GetState() const = 0;
};

// The installed source; null while there is none.
extern Hook<COnlineStateSource*> gOnlineStateSource;

OnlineState GetOnlineState();
// True in state Online only.
bool IsConsoleOnline();
