#include "pmm/model/TargetQuillo.h"

bool CTargetQuilloServer::SetUnit(int unit)
{
    if (unit < 0 || unit > 127 || unit == mUnit)
        return false;
    mUnit = static_cast<int16_t>(unit);
    return true;
}

CTargetQuilloServer& GetTargetQuilloServer()
{
    static CTargetQuilloServer server;
    return server;
}
