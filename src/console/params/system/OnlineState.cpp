#include "console/params/system/OnlineState.h"

COnlineStateSource* gOnlineStateSource = nullptr;

OnlineState GetOnlineState()
{
    return gOnlineStateSource ? gOnlineStateSource->GetState() : OnlineState::Offline;
}

bool IsConsoleOnline() { return GetOnlineState() == OnlineState::Online; }
