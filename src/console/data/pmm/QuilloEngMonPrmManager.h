// The engineer's monitor: a personal mixer on snake port 1 (system parameter
// 63) that follows the selected unit.  Online the console does it; this
// program only reports the selected unit in system parameter 62.  Offline
// the selected unit's settings are copied into the monitor unit, and every
// parameter of the settings copy is then kept equal on both units, in both
// directions.
#pragma once

#include <memory>
#include <vector>

#include "console/params/notify/PrmListenerKinds.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/data/pmm/VeskSplitDevInfo.h"

// The engineer's monitor is always a unit of snake port 1.
inline constexpr int kEngMonPort = 1;

class CQuilloEngMonPrmManager;

// One mirrored parameter: this listener on the monitor unit's value, its
// member on the selected unit's value.
class CPrmListenerQuilloEngMon : public CPrmListenerQuillo {
public:
    CPrmListenerQuilloEngMon(CQuilloEngMonPrmManager* manager, PrmId id, CPrmOffset* engMon, CPrmOffset* selected);
    // The monitor unit's value changed.
    void OnChange() override;
    // The selected unit's value changed.
    void OnSubChange(CPrmListener* sub) override;

    CPrmListenerQuillo& GetSelected() { return mSelected; }

private:
    CQuilloEngMonPrmManager* mManager;
    CPrmListenerQuillo mSelected;
};

class CQuilloEngMonPrmManager : public CTargetQuilloListener, public CPrmListenerSys {
public:
    CQuilloEngMonPrmManager();
    ~CQuilloEngMonPrmManager() override;

    // The selection changed (or system parameter 61 became non-zero).
    void OnUnitChanged() override;
    // System parameter 63 changed.
    void OnChange() override;
    // System parameter 52, 61 or 62 changed.
    void OnSubChange(CPrmListener* sub) override;

    // The console link is not online, a monitor unit is set and the selected
    // unit is a valid unit of port 1.
    bool IsMirroring() const;
    int GetPairCount() const { return static_cast<int>(mPairs.size()); }
    const CVeskSplitDevID& GetEngMonUnit() const { return mEngMonUnit; }
    const CVeskSplitDevID& GetSelectedUnit() const { return mSelectedUnit; }

private:
    friend class CPrmListenerQuilloEngMon;
    void CopySettings();
    // Moves an offset; the pairs re-read without mirroring what they read.
    void MoveOffset(CPrmOffset& offset, const CVeskSplitDevID& unit);

    CPrmOffset mEngMonOffset;
    CPrmOffset mSelectedOffset;
    CVeskSplitDevID mEngMonUnit;
    CVeskSplitDevID mSelectedUnit;
    std::vector<std::unique_ptr<CPrmListenerQuilloEngMon>> mPairs;
    CPrmListenerSys mMonitorOnly{this};  // 52
    CPrmListenerSys mFollow{this};       // 61
    CPrmListenerSys mReported{this};     // 62
    bool mMoving = false;
};
