/*
 * Keeps the recorder transports by kind and the units' connected flags, ignoring indexes out of
 * range.
 */
#include "surface/RecorderTransport_standin.h"

namespace {
// Indexed directly by kind; slot 1 stays null because both accessors refuse it. The pointers are
// not owned.
CMidiTransport* gTransports[4] = {};
}

CCorvanPrmInfoManager* gCorvanPrmInfoManager = nullptr;

CUITransport& GetUITransport()
{
    static CUITransport transport;
    return transport;
}

CMidiTransport* GetTransportByKind(int kind)
{
    return kind == 0 || kind == 2 || kind == 3 ? gTransports[kind] : nullptr;
}

void SetTransportByKind(int kind, CMidiTransport* transport)
{
    if (kind == 0 || kind == 2 || kind == 3)
        gTransports[kind] = transport;
}

void CCorvanPrmInfoManager::SetConnected(int unit, bool connected)
{
    if (unit >= 0 && unit < 4)
        mConnected[unit] = connected;
}
