/*
 * Keeps the recorder transports in a table by kind, without owning them, and lets the
 * sub-display's lookup reach these and the UI transport.
 */
#include "surface/recorder/Transport.h"

namespace {
// Slot 1 stays null, as both accessors refuse kind 1.
CMidiTransport* gTransports[4] = {};
}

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

void InstallTransportLookup()
{
    gTransportLookup = [](int kind) -> CTransportCtrl* {
        if (kind == kUITransportKind)
            return &GetUITransport();
        return GetTransportByKind(kind);
    };
}
