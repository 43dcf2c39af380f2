// A channel strip of the panel: the strip picture (image 130) with pane id
// 3000 + the strip number, and the panes standing on it: the number box,
// the SEL, SOLO and MUTE keys and the fader.
#pragma once

#include <cstddef>

#include "host/draw/LImageData.h"
#include "host/ui/pane/LPane.h"
#include "host/ui/pane/LPaneControls.h"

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

// The number text of strip `strip` from the current strip handler: the
// channel's number (from 1) for CH, AUX, DCA and MTX, "C" for MAIN C, empty
// for MAIN, MUTE and no channel.
void GetPanelStripNumber(int strip, char* buffer, size_t size);
// The current strip handler has a channel on the strip.
bool HasPanelStripChannel(int strip);

// The strip's number box: pane id 4000 + strip, the number in white.
class CPanePanelChNumber : public LPane {
public:
    static constexpr int kPaneIdBase = 4000;
    CPanePanelChNumber(LDataStream& stream, LPane* parent);
    void OnDraw(LGraphPort* port) override;
};

// The strip's fader: a vertical slider (0-255) whose knob (image 131) is 22
// pixels long, control id 10000 + strip.  A drag hands the position to the
// panel fader table (PanelFaderMoved); a press off the knob does nothing; a Control-press sends the
// strip's fader home.
class CPanePanelFader : public LPaneSliderV {
public:
    static constexpr int kCtrlIdBase = 10000;
    static constexpr int kKnobImage = 131;
    static constexpr int kKnobLength = 22;

    CPanePanelFader(LDataStream& stream, LPane* parent);
    int GetKnobHeight() override { return kKnobLength; }
    void DrawKnob(LGraphPort* port, const LRect& knob, int value) override;
    void OnMouseDown(int flags, const LPoint& local) override;
    void OnMouseDrag(int flags, const LPoint& local) override;
    void OnValueChanged(int value) override;
    // The strip below is drawn again with the knob at its new place.
    void ShowValue() override;
    int GetStrip() const { return mStrip; }

private:
    LImageDataRef mKnob;
    int mStrip;
    bool mTracking = false;
};
