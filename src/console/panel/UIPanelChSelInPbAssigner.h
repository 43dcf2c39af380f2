// The SEL keys while a destination select popup is open: the popup's output
// (an effect's or the recorder's return, a source number of the input
// patchbay) is patched to an input channel or taken from it with that
// channel's SEL key, and the SEL lamps of the channels patched from it
// blink.  The popup offers the assigner as its window's select handler.
// Main thread only.
#pragma once

#include "console/panel/UIPanelChSelAssigner.h"

class CUIPanelChSelInPbAssigner : public CUIPanelChSelHandler {
public:
    CUIPanelChSelInPbAssigner();
    CUIPanelChSelInPbAssigner(const CUIPanelChSelInPbAssigner&) = delete;
    CUIPanelChSelInPbAssigner& operator=(const CUIPanelChSelInPbAssigner&) = delete;

    // SEL lamp of a strip: blinking while the strip shows an input channel
    // patched from the output, else off.
    void UpdateLed(int strip) override;
    // The strip's channel (none: nothing) goes to AssignTarget.
    void OnPress(int strip) override;
    void RefreshLeds(int strip) override;

    // An input channel is patched from the output, or unpatched when it is
    // patched from it already; nothing while the input-patchbay lock refuses
    // (after its notice) or for a channel of another kind.
    virtual void AssignTarget(const CTargetCh& channel, bool same);

    // The output's source number (-1: none); the lamps follow.
    void SetDestination(int value);
    int GetDestination() const { return mValue; }
    // Input channel `channel`'s patch source (-1 without a scene).
    static int ChannelSource(int channel);

private:
    // Hears every channel's patch source and refreshes the lamps.
    CPrmListenerChSelAsgn mSelAsgn{this};
    int mValue = -1;
};
