// The selected personal mixer.
#pragma once

#include <cstdint>

// stand-in: the personal-mixer target server is not built yet; it keeps the
// selected port and unit and the last device-control reply, and has no
// listeners.
class CTargetQuilloServer {
public:
    // A unit outside 0..127 or equal to the selected one changes nothing.
    bool SetUnit(int unit);
    // A unit's device-control reply (its indicator): port, unit and value
    // are kept as the last reply.
    void OnDevCtrlReply(int port, int unit, int value);

    struct Reply {
        int port = -1, unit = -1, value = 0;
    };
    Reply mLastReply;

    uint8_t mPort = 0;
    int16_t mUnit = 0;
};
CTargetQuilloServer& GetTargetQuilloServer();
