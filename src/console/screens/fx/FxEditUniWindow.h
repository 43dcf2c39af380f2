// FX EDIT: the popup in which the effect unit selected in the target-effect
// server is edited (its header strip, one page of its algorithm, F1-F7 for
// pages and commands, F8 CLOSE), its launcher, the cursor remembered for
// each unit, and the keys 388-391 that open it for FX 1-4 or close it.
#pragma once

#include "console/hmi/input/HMICursor.h"
#include "console/screens/fx/FxEditPages.h"
#include "console/screens/fx/rack/GeqFaderPopup.h"
#include "console/widgets/ui/UIWindowStatus.h"

// Follows the target unit: on a change the cursor goes to the memo of the
// new unit.  Keys it does not take go to the channel-key rule.
class CLCDWinPopupEditFx : public CLCDWinPopupGeqFader,
                           public CUIWindowStatusNotifier,
                           public CTargetFxListener,
                           public CUIEditFxPageListener {
public:
    CLCDWinPopupEditFx(CDataStream& stream, CHMIPane* parent);

    int GetBackColor() const override { return kFxEditBackColor; }
    bool OnKey(int key) override;
    // The selected effect's lock.
    CHMICtrlLock* GetGeqBandLock() override;
    // The focus is kept in the old unit's memo, then the new unit's memo is
    // the group's and its cursor (or the first one) takes the focus.
    void OnTargetFxChanged() override;
};

// The popup (for the selected effect); user buttons and the effect rack open it.
CLCDUniStatusWindow& FxEditUniWindow();
const CHMIScript& FxEditPopupScript();
// The remembered cursor of effect unit 0..3 (null for another unit).
CHMICrsMemo* FxEditCrsMemo(int unit);

// Keys 388-391: FX 1-4.
constexpr int kFxEditFirstKey = 388;
constexpr int kFxEditLastKey = 391;
// Closes the popup when it shows the key's unit; else selects that unit and
// opens the popup (or brings it forward).
bool ToggleFxEditForKey(int key);
// FxEditKeyHandler, the global handler of keys 388-391.
void CreateFxEditKeyHandler();
void DestroyFxEditKeyHandler();
