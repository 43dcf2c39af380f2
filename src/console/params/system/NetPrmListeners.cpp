/*
 * Binds listeners to the network settings, per interface except for the device number. On a change
 * the enable listener switches the interface's manager on or off, while the group listeners, whose
 * members are bound here, refresh their caches.
 */
#include "console/params/system/NetPrmListeners.h"

#include "console/params/id/PrmNames.h"
#include "console/params/system/SysNetworkManager.h"

namespace {

constexpr int kAddressTypes = 3, kAddressBytes = 4;

}  // namespace

CSysNetworkManager* GetNetworkManager(int netInterface)
{
    if (netInterface == kNetInterfaceWLan)
        return gUSBHWLanManager;
    return netInterface == kNetInterfaceLan ? gTreviLanManager : nullptr;
}

CNetPrmEnable::CNetPrmEnable(int netInterface) : mInterface(netInterface)
{
    InitPrm(NetPrmId(kNetPrmEnable, netInterface));
}

void CNetPrmEnable::OnChange()
{
    CSysNetworkManager* manager = GetNetworkManager(mInterface);
    // Without a manager for the interface the change is dropped.
    if (!manager)
        return;
    if (GetCachedValue())
        manager->Enable();
    else
        manager->Disable();
}

CNetPrmStatus::CNetPrmStatus(int netInterface)
{
    InitPrm(NetPrmId(kNetPrmStatus, netInterface));
}

CNetPrmDHCP::CNetPrmDHCP(int netInterface)
{
    InitPrm(NetPrmId(kNetPrmDHCP, netInterface));
    // Type offset and byte number give the member: offset 1, byte 2 is member 6 of 12.
    for (int t = 0; t < kAddressTypes; ++t)
        for (int e = 0; e < kAddressBytes; ++e)
            mMembers[t * kAddressBytes + e].InitPrm(NetPrmId(kNetPrmAddress + t, netInterface, e));
}

CNetPrmAdHoc::CNetPrmAdHoc(int netInterface)
{
    InitPrm(NetPrmId(kNetPrmAdHoc, netInterface));
    // Has to follow InitPrm, which binds the setting whose cached value is kept.
    mMode = GetCachedValue();
    mMembers[0].InitPrm(NetPrmId(kNetPrmAdHocGroup, netInterface));
    // Member 0 is the group, so key character e is member 1 + e.
    for (int e = 0; e < kNetAdHocKeyLength; ++e)
        mMembers[1 + e].InitPrm(NetPrmId(kNetPrmAdHocKey, netInterface, e));
}

CNetPrmDevID::CNetPrmDevID()
{
    InitPrm(NetPrmId(kNetPrmDeviceNumber));
}
