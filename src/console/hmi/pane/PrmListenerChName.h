// Channel-name listeners: the six-character name of a channel that the
// listener targets itself, and a parameter whose value is a channel number
// shown by that channel's name.
#pragma once

#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/TargetCh.h"
#include "console/params/target/CenterBus.h"

class CHMIGraphPort;
class CHMIPane;

class CPrmListenerChName : public CPrmListenerName, public CTargetCh, public CUICenterBusListener {
public:
    explicit CPrmListenerChName(CHMIPane* pane = nullptr);

    // SelectQuiet; on a change binds to the new name (without OnChange) and
    // updates the centre-bus membership without redraw.  True when changed.
    bool SetTargetCh(int kind, int index);
    bool SelectQuiet(int kind, int index) override { return SetTargetCh(kind, index); }
    // Select: rebinds with an update, then the membership with redraw.
    void OnTargetChanged() override;
    void UpdateCenterBusMembership(bool redraw);
    void OnCenterBusChanged() override { UpdateCenterBusMembership(true); }
    // The cache holds the colour glyph; true when the text or the glyph changed.
    bool RefreshCache() override;

    // Drawing (each keeps the port's state).
    void DrawChName(CHMIGraphPort& port, const CHMIRect& rect, int colour);
    void DrawNumber(CHMIGraphPort& port, int colour);
    void DrawName(CHMIGraphPort& port, int colour);

    using CTargetCh::GetPrmId;
    using CPrmListener::GetPrmId;
    using CTargetCh::DrawChName;

    bool mShown = true;
    bool mFixed = false;

private:
    PrmId NameId() const { return IsNone() ? kNoPrmId : CTargetCh::GetPrmId(mIndex, 0, 0); }
};

// A parameter whose value is a channel number, shown by the channel's name.
class CPrmListenerChNumber : public CPrmListener {
public:
    explicit CPrmListenerChNumber(CHMIPane* pane = nullptr);

    bool RefreshCache() override;
    // Points the name at the value's channel, then redraws.
    void OnChange() override;
    // The kind of channel a value names; CH in the base.
    virtual int GetTargetKind(int /*value*/) { return kTargetChCh; }
    // The channel a value names: the value as the index of that kind in the
    // base; a class whose values number channels otherwise maps them here.
    virtual CTargetCh GetChannelOfValue(int value) { return CTargetCh(GetTargetKind(value), value); }

    CPrmListenerChName& GetName() { return mName; }

private:
    CPrmListenerChName mName;
};
