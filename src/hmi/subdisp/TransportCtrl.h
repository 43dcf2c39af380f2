// Transports as the sub-display's recorder layers see them.  The panel's
// transports (the UI transport and the recorder units' transports,
// surface/recorder) derive from CTransportCtrl, and the panel installs the
// lookup through which the layers find them.
#pragma once

// stand-in: the transports of the control surface are not built yet; a
// transport is always stopped and only counts the refreshes it is asked for.
class CTransportCtrl {
public:
    virtual ~CTransportCtrl() = default;
    // 0..4; the layers ignore higher values.
    virtual int GetState() { return 0; }
    virtual void Refresh() { ++mRefreshCount; }

    int mRefreshCount = 0;
};

// The UI transport for kind -1, the recorder transport of kind 0, 2 or 3,
// else null.
using TransportLookup = CTransportCtrl* (*)(int kind);
// Installed by the panel at start-up; null: the layers find no transport.
extern TransportLookup gTransportLookup;
constexpr int kUITransportKind = -1;
