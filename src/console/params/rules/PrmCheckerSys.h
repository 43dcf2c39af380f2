// The four checkers of the system parameter stores.
#pragma once

#include "console/params/store/SysPrmRW.h"

class CPrmCheckerSysValidValue : public CSysPrmChecker {
public:
    using CSysPrmChecker::CSysPrmChecker;
    bool Check(PrmId id, int value) override;
};

// System parameter 42 locks the MAIN mutes off.
class CPrmCheckerSysMainMute : public CSysPrmChecker {
public:
    using CSysPrmChecker::CSysPrmChecker;
    bool Check(PrmId id, int value) override;
    bool CheckSystemRecord(uint8_t* record) override;
};

class CPrmCheckerSysCenterBus : public CSysPrmChecker {
public:
    using CSysPrmChecker::CSysPrmChecker;
};

// System parameter 0 (sampling rate) re-synchronises the output delays.
class CPrmCheckerSysDelayUnit : public CSysPrmChecker {
public:
    using CSysPrmChecker::CSysPrmChecker;
    bool Check(PrmId id, int value) override;
    bool CheckSystemRecord(uint8_t* record) override;
};

// Start-up installs it in gSysCheckerFactory for every system store built
// afterwards.
CSysPrmChecker* MakeSysRuleChecker(CPrmSysPrmRW* store, int position);
