// A channel strip of the panel: the strip picture (image 130) with pane id
// 3000 + the strip number.
#pragma once

#include "platform/pane/LPane.h"

// stand-in: the strip's number box, SEL, SOLO and MUTE keys and fader are
// not built; the strip shows its picture only.
class CPanePanelChStrip : public LPaneImage {
public:
    static constexpr int kImage = 130;
    static constexpr int kPaneIdBase = 3000;

    // After the pane's rectangle: the strip number (signed 8 bits), which
    // becomes the building context value, so that the panes built after it
    // carry the strip number.
    CPanePanelChStrip(LDataStream& stream, LPane* parent);
    int GetStrip() const { return mStrip; }

private:
    int mStrip;
};

// The main strip (at the right end).
class CPanePanelChStripMain : public CPanePanelChStrip {
public:
    using CPanePanelChStrip::CPanePanelChStrip;
};
