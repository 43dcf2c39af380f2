// Where the parameter stores send what the console must hear.  The console
// link installs its transmitter at start-up; while none is installed the
// stores send nothing (offline, and in tests that do not look).
#pragma once

#include <cstdint>

#include "host/core/Hook.h"
#include "console/params/id/PrmId.h"

class CPrmTransmitter {
public:
    virtual ~CPrmTransmitter() = default;

    // One parameter value as one data-set message, at once; no reply awaited.
    virtual void SendParam(PrmId id, int32_t value) = 0;
    // Library command 64: the current scene was replaced (origin 1 = it came
    // from the console, which then hears nothing).
    virtual void AnnounceCurrentScene(int origin) = 0;
    // Library commands 66 and 68: an effect or GEQ unit was reloaded.
    virtual void AnnounceFxUnit(int unit, int origin) = 0;
    virtual void AnnounceGeqUnit(int unit, int origin) = 0;
};

// The installed transmitter; null while there is none.
extern Hook<CPrmTransmitter*> gPrmTransmitter;
