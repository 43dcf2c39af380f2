// Transports as the sub-display's recorder layers see them.  The panel's
// transports (the UI transport and the recorder units' transports,
// panel/recorder) derive from CTransportCtrl, and the panel installs the
// lookup through which the layers find them.
#pragma once

#include "host/core/Hook.h"

// States: 0 stop, 1 pause, 2 play, 3 record standby, 4 record.
class CTransportCtrl {
public:
    virtual ~CTransportCtrl() = default;
    // 0..4; the layers ignore higher values.
    virtual int GetState() = 0;
    // The time code as hours x 3600 + minutes x 60 + seconds.
    virtual int GetSeconds() = 0;
    // Up to length - 1 characters of the transport's title; false when it
    // has none.
    virtual bool GetTitle(char* buffer, int length) = 0;
    // Brings the state up to date (a recorder unit's transport reads its
    // unit's status) and answers it; the UI transport does nothing.
    virtual int Refresh() = 0;
};

// The UI transport for kind -1, the recorder transport of kind 0, 2 or 3,
// else null.
using TransportLookup = CTransportCtrl* (*)(int kind);
// Installed by the panel at start-up; null: the layers find no transport.
extern Hook<TransportLookup> gTransportLookup;
constexpr int kUITransportKind = -1;
