// The select handler with which a popup lets the panel's SEL keys choose a
// channel for one of its parameters.  The popup turns the parameter's value
// into the channel whose SEL lamp marks it (ValueToCh) and a pressed SEL key
// into a new value (AssignCh); the assigner keeps the lamps in step with the
// value and hands it the pressed strip's channel.
#pragma once

#include "console/hmi/window/PanelHandlers.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/target/TargetCh.h"

// An assigner's parameter listener: the owner of the listeners of the
// parameters its lamps show, so that each change of a value refreshes them.
class CPrmListenerChSelAsgn : public CPrmListener {
public:
    explicit CPrmListenerChSelAsgn(CUIPanelChSelHandler* assigner) : mAssigner(assigner) {}
    void OnChange() override { mAssigner->RefreshLeds(-1); }

private:
    CUIPanelChSelHandler* mAssigner;
};

class CUIPanelChSelAssigner : public CUIPanelChSelHandler {
public:
    static constexpr int kAssignedLamp = 2;  // blinking

    CUIPanelChSelAssigner() = default;
    CUIPanelChSelAssigner(const CUIPanelChSelAssigner&) = delete;
    CUIPanelChSelAssigner& operator=(const CUIPanelChSelAssigner&) = delete;

    // Becoming the panel's select handler: the assigned channel from the value.
    void Activate() override { RefreshAssigned(); }
    // Lamp 2 on the strip that stands for the assigned channel, else off.
    void UpdateLed(int strip) override;
    // The strip's channel (or the main strip's substitute) and whether it is
    // the assigned one go to AssignCh; a strip without channel does nothing.
    void OnPress(int strip) override;
    // The assigned channel from the value, then the lamps.
    void RefreshLeds(int strip) override;

    // The channel whose lamp marks `value` (no target: none lit).
    virtual CTargetCh ValueToCh(int value) = 0;
    // A pressed SEL key; `same` when it is the assigned channel.
    virtual void AssignCh(const CTargetCh& pressed, bool same) { (void)pressed, (void)same; }

    // The popup's listener of the parameter; it makes AsgnListener() its owner.
    void SetOwnerListener(CPrmListener* listener) { mOwnerListener = listener; }
    CPrmListener* GetOwnerListener() const { return mOwnerListener; }
    CPrmListenerChSelAsgn* AsgnListener() { return &mAsgnListener; }
    const CTargetCh& GetAssigned() const { return mAssigned; }
    bool IsCurrent() const { return gCurPanelChSelHandler == this; }

private:
    void RefreshAssigned();

    CPrmListenerChSelAsgn mAsgnListener{this};
    CPrmListener* mOwnerListener = nullptr;
    CTargetCh mAssigned;
};
