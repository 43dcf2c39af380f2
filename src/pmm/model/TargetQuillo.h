// The selected personal mixer.
#pragma once

#include <cstdint>

// stand-in: the personal-mixer target server is not built yet; it keeps the
// selected port and unit and has no listeners.
class CTargetQuilloServer {
public:
    // A unit outside 0..127 or equal to the selected one changes nothing.
    bool SetUnit(int unit);

    uint8_t mPort = 0;
    int16_t mUnit = 0;
};
CTargetQuilloServer& GetTargetQuilloServer();
