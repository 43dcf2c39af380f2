// The recorder transports and the recorder units' connection state, as the
// system-parameter listeners reach them.
#pragma once

// stand-in: the transports of the control surface are not built yet; a
// transport only counts the refreshes and updates it is asked for.
class CTransportCtrl {
public:
    virtual ~CTransportCtrl() = default;
    virtual int GetState() { return 0; }
    virtual void Refresh() { ++mRefreshCount; }

    int mRefreshCount = 0;
};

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

// stand-in: the recorder parameter memory is not built yet; the manager
// keeps the connected flag of each of the four units and nothing else.
class CCorvanPrmInfoManager {
public:
    virtual ~CCorvanPrmInfoManager() = default;
    // Unit 0..3; other units are ignored.
    virtual void SetConnected(int unit, bool connected);
    bool IsConnected(int unit) const { return unit >= 0 && unit < 4 && mConnected[unit]; }

private:
    bool mConnected[4] = {};
};

// The global manager (null while none is installed).
extern CCorvanPrmInfoManager* gCorvanPrmInfoManager;
