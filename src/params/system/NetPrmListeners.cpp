/*
 * Binds listeners to the network prms of one interface, with ids built by NetId from type,
 * interface and element. The enable listener forwards its value to that interface's manager, while
 * the others only set up their bindings here.
 */
#include "params/system/NetPrmListeners.h"

#include "params/system/SysNetworkManager.h"

namespace {

constexpr int kNetEnable = 0, kNetDHCP = 1, kNetAddress = 2, kNetAdHoc = 5, kNetAdHocGroup = 7, kNetAdHocText = 9;
constexpr int kNetStatus = 11, kNetDevice = 10;
constexpr int kAddressTypes = 3, kAddressBytes = 4, kAdHocTextLength = 5;

constexpr PrmId NetId(int type, int netInterface, int element = 0)
{
    return ScenePrmId::Make(kPrmBlockNet, netInterface, element, type);
}

}  // namespace

CSysNetworkManager* GetNetworkManager(int netInterface)
{
    return netInterface == 0 ? gUSBHWLanManager : netInterface == 1 ? gTreviLanManager : nullptr;
}

CNetPrmEnable::CNetPrmEnable(int netInterface) : mInterface(netInterface)
{
    InitPrm(NetId(kNetEnable, netInterface));
}

void CNetPrmEnable::OnChange()
{
    // Looked up on every change, so a manager made after this listener is still found; until then
    // changes are ignored.
    CSysNetworkManager* manager = GetNetworkManager(mInterface);
    if (!manager)
        return;
    if (GetCachedValue())
        manager->Enable();
    else
        manager->Disable();
}

CNetPrmStatus::CNetPrmStatus(int netInterface)
{
    InitPrm(NetId(kNetStatus, netInterface));
}

CNetPrmDHCP::CNetPrmDHCP(int netInterface)
{
    InitPrm(NetId(kNetDHCP, netInterface));
    // Members lie type by type, four bytes each: type 3, element 2 has t = 1 and lands at index 6.
    for (int t = 0; t < kAddressTypes; ++t)
        for (int e = 0; e < kAddressBytes; ++e)
            mMembers[t * kAddressBytes + e].InitPrm(NetId(kNetAddress + t, netInterface, e));
}

CNetPrmAdHoc::CNetPrmAdHoc(int netInterface)
{
    InitPrm(NetId(kNetAdHoc, netInterface));
    mMode = GetCachedValue();
    // Index 0 holds the group, indexes 1 to 5 the text elements.
    mMembers[0].InitPrm(NetId(kNetAdHocGroup, netInterface));
    for (int e = 0; e < kAdHocTextLength; ++e)
        mMembers[1 + e].InitPrm(NetId(kNetAdHocText, netInterface, e));
}

CNetPrmDevID::CNetPrmDevID()
{
    InitPrm(NetId(kNetDevice, 0));
}
