/*
 * Numbers objects as they are constructed, counting up from -2000 in one shared counter.
 */
#include "hmi/core/GlobalWinId.h"

namespace {
int16_t gGlobalWinIdCounter = -2000;
}

CSysGlobalWinID::CSysGlobalWinID() : mId(gGlobalWinIdCounter++) {}
