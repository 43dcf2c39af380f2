/*
 * Asks the installed source afresh on each call, so no state is kept here.
 */
#include "console/params/system/OnlineState.h"

constinit Hook<COnlineStateSource*> gOnlineStateSource;

OnlineState GetOnlineState()
{
    return gOnlineStateSource ? gOnlineStateSource->GetState() : OnlineState::Offline;
}

bool IsConsoleOnline() { return GetOnlineState() == OnlineState::Online; }
