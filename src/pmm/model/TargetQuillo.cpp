/*
 * Holds the selected unit and the last device-control reply in one shared server; SetUnit returns
 * true only when the selection changed.
 */
#include "pmm/model/TargetQuillo.h"

bool CTargetQuilloServer::SetUnit(int unit)
{
    if (unit < 0 || unit > 127 || unit == mUnit)
        return false;
    mUnit = static_cast<int16_t>(unit);
    return true;
}

void CTargetQuilloServer::OnDevCtrlReply(int port, int unit, int value)
{
    mLastReply = {port, unit, value};
}

CTargetQuilloServer& GetTargetQuilloServer()
{
    static CTargetQuilloServer server;
    return server;
}
