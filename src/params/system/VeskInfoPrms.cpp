/*
 * Hands out references to two static records, built on first call.
 */
#include "params/system/VeskInfoPrms.h"

CVeskInfoPrms& GetVeskInfoPrms(int unit)
{
    static CVeskInfoPrms units[2];
    return units[unit == 1 ? 1 : 0];
}
