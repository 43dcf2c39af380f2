// Window identifiers handed out to the console software's global message
// windows from one 16-bit counter, in construction order.
#pragma once

#include <cstdint>

// A global window id: -2000, -1999, ... in construction order.
class CSysGlobalWinID {
public:
    CSysGlobalWinID();
    virtual ~CSysGlobalWinID() = default;
    int16_t mId;
};
