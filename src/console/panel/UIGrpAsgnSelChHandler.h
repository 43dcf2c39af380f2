// The SEL keys while a DCA or mute group assignment popup is open: a strip's
// SEL key toggles its channel's membership of the group being edited, and
// the SEL lamps blink on the members.  The popup offers the handler as its
// window's select handler and names each channel's assignment parameter.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "console/hmi/control/HMIControl.h"
#include "console/runtime/Periodical.h"
#include "console/hmi/window/PanelHandlers.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/target/TargetCh.h"
#include "console/panel/UIPanelLayer.h"

class CHMIWindow;

class CUIGrpAsgnSelChHandler : public CTargetChListener,
                               public CUIPanelChSelHandler,
                               public CUIPanelLayerListener,
                               public CPrmListener,
                               public CHMIPeriodical {
public:
    // The assignment parameter of a channel for the edited group; false when
    // the channel has none.
    using AssignFunction = std::function<bool(const CTargetCh& channel, PrmId& prm)>;

    // Follows the popup's server of the edited group; no channel has an
    // assignment until the popup sets its function.
    explicit CUIGrpAsgnSelChHandler(CTargetChServer* group);

    void SetAssignFunction(AssignFunction function) { mAssign = std::move(function); }
    // A lock asked before every change (null: none).
    void SetAssignLock(CHMICtrlLock* lock) { mLock = lock; }

    // Reads every channel's assignment into the member cache; true when any
    // changed.
    bool RefreshAll();
    // The cached membership of a channel (false for kinds without a cache).
    bool IsMember(const CTargetCh& channel) const;

    // SEL lamp of a strip: blinking on a member, off otherwise.
    void UpdateLed(int strip) override;
    // Toggles the strip's channel's membership (unless the lock refuses).
    void OnPress(int strip) override;
    void RefreshLeds(int strip) override;

    // The edited group changed.
    void OnTargetChChanged() override;
    void OnLayerChanged() override { ScheduleLamps(); }
    // Every flush of the notifier reads the assignments again; a change
    // schedules the lamps.
    bool RefreshCache() override { return RefreshAll(); }
    void OnChange() override { ScheduleLamps(); }
    // The lamps 10 ms after the last burst of changes began.
    void ScheduleLamps();
    void OnPeriodical() override;

protected:
    // The strip's channel, or null.
    static CUIPanelChStrip* StripOf(int strip);
    // Sets a strip's SEL lamp while this handler is current.
    void SetSelLed(int strip, int state);
    uint8_t* CacheOf(int kind, int& count);

    AssignFunction mAssign;
    CHMICtrlLock* mLock = nullptr;
    uint8_t mCh[32] = {};
    uint8_t mAux[8] = {};
    uint8_t mMain[2] = {};
    uint8_t mMtx[4] = {};
    uint8_t mMainC[1] = {};
};

// The DCA assignment popup's handler: the edited DCA's own strip is lit
// steadily and its SEL key closes the popup.
class CUIDcaGrpAsgnSelChHandler : public CUIGrpAsgnSelChHandler {
public:
    CUIDcaGrpAsgnSelChHandler(CTargetChServer* group, CHMIWindow* popup)
        : CUIGrpAsgnSelChHandler(group), mPopup(popup)
    {
    }
    void UpdateLed(int strip) override;
    void OnPress(int strip) override;

private:
    bool IsEditedDca(int strip) const;

    CHMIWindow* mPopup;
};
