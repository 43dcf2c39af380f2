// The recorder transports, as the system-parameter listeners and the
// sub-display reach them.
#pragma once

#include "hmi/subdisp/TransportCtrl.h"

// stand-in: the transports of the control surface are not built yet; a
// transport only counts the refreshes and updates it is asked for.
class CUITransport : public CTransportCtrl {};

class CMidiTransport : public CTransportCtrl {
public:
    virtual void Update() { ++mUpdateCount; }

    int mUpdateCount = 0;
};

// The global UI transport.
CUITransport& GetUITransport();
// The recorder transport of kind 0, 2 or 3; null for other kinds and while
// none is installed.
CMidiTransport* GetTransportByKind(int kind);
// Installs (or, with null, removes) the transport of a kind 0, 2 or 3.
void SetTransportByKind(int kind, CMidiTransport* transport);
// Start-up: the sub-display's recorder layers find the transports here.
void InstallTransportLookup();
