/*
 * Numbers each default-constructed id from one shared counter; copies repeat the number.
 */
#include "console/runtime/GlobalWinId.h"

namespace {
int16_t gGlobalWinIdCounter = -2000;
}

CSysGlobalWinID::CSysGlobalWinID() : mId(gGlobalWinIdCounter++) {}
