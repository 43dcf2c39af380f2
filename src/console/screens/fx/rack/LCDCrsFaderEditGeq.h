// The fader cursor of one graphic-EQ band on the GEQ editors' band rows: its
// knob has a picture of its own while the band lies on the panel faders, and
// the band that just took the focus reaches the sub-display within one
// 100 ms tick.  The band is the id of the cursor's control.
#pragma once

#include "console/params/system/ModelInfo.h"
#include "console/panel/UIPanelGeqFader.h"
#include "console/runtime/Periodical.h"
#include "console/widgets/lcd/LCDPaneFader.h"

class CLCDCrsFaderEditGeq : public CLCDCrsFaderGEqVM,
                            public CUIGeqOnFaderListener,
                            public CModelInfoListener,
                            public CHMIPeriodical {
public:
    static constexpr int kFocusTickMs = 100;

    CLCDCrsFaderEditGeq(CDataStream& stream, CHMIPane* parent);

    int GetBackColor() const override { return 0; }
    // True while the cursor's band sits on the panel faders.
    virtual bool IsBandOnFader() { return false; }
    // The on-fader knob while the band is on the faders, else the normal one.
    void DrawKnob(CHMIGraphPort& port, CHMIPoint knob) override;
    // Marks the focus: the next tick shows the band on the sub-display.
    void OnStateChanged() override;
    void OnPeriodical() override;
    void OnGeqOnFaderChanged() override { Draw(); }
    void OnModelInfoChanged() override { Draw(); }

    bool IsFocusMarked() const { return mFocusMarked; }

    using CLCDCrsFaderGEqVM::Draw;

private:
    bool mFocusMarked = false;
};
