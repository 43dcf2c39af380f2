/*
 * Holds the recorder globals' starting values and stores the connected flag of units 0 to 3.
 */
#include "surface/recorder/CorvanPrm.h"

CPrmRW* gCorvanPrmRW = &GetNullPrmRW();
CPrmNotifier* gCorvanPrmNotifier = nullptr;
CCorvanPrmInfoManager* gCorvanPrmInfoManager = nullptr;

void CCorvanPrmInfoManager::SetConnected(int unit, bool connected)
{
    if (unit >= 0 && unit < 4)
        mConnected[unit] = connected;
}
