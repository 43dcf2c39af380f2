// The temporary user store: a scratch user account that the user screens
// edit before it is stored, over a record of its own.
#pragma once

#include <cstdint>

#include "console/params/id/PrmLayout.h"
#include "console/params/store/UserPrm.h"

class CPrmNotifier;

class CTmpUsrPrmRW : public CUsrPrmRW {
public:
    CTmpUsrPrmRW() : CUsrPrmRW(mOwnRecord) {}

    // The temporary-user notifier.
    virtual CPrmNotifier* GetNotifier();

private:
    uint8_t mOwnRecord[kUserRecordSize] = {};
};

// Built with the notifiers; null outside CreatePrmNotifiers .. DestroyPrmNotifiers.
extern CTmpUsrPrmRW* gTmpUsrPrmRW;
