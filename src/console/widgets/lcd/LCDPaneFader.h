// LCD faders: a track and a knob bitmap whose place follows the held
// control's value (vertical: the top of the range at the top of the track),
// with a level line or pan fill beside the knob.  A drag that starts on the
// knob moves the value with the scale of the travel; a value change redraws
// only the track and the knob.
#pragma once

#include <cstdint>

#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDMouse.h"

class CLCDPaneFader : public CLCDPaneCtrlHolder, public CLCDMouseTracker {
public:
    static constexpr int kLineColor = 93;

    CLCDPaneFader(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* knob, const CHMIBitmap* track);

    // The base step, then the travel: the track's length less the knob.
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    void OnValueChanged(int position) override;
    virtual void OnLockChanged() { Redraw(); }

    // Where the knob's corner goes for a step value of the range.
    virtual CHMIPoint ValueToKnobPos(int value, const CHMIRange& range) = 0;
    // Global point: the track rectangle on the device.
    bool HitTest(CHMIPoint point) const override;
    // The track image at (0, 0), or the track rectangle in the background colour.
    virtual void DrawTrack(CHMIGraphPort& port);
    virtual void DrawUnderKnob(CHMIGraphPort& /*port*/, CHMIPoint /*knob*/) {}
    virtual void DrawKnob(CHMIGraphPort& port, CHMIPoint knob);
    // Track area and knob on the pane's port.
    virtual void Redraw();
    virtual void DrawKnobAtValue(CHMIGraphPort& port);
    virtual void DrawTrackArea(CHMIGraphPort& port) { DrawTrack(port); }
    // travel x (value - min) / (max - min), limited to 0 .. travel (0 for an empty range).
    static int ScaleToTravel(int value, const CHMIRange& range, int travel);

    const CHMIRect& GetTrackRect() const { return mTrackRect; }
    const CHMIRect& GetLineRect() const { return mLineRect; }
    int GetTravel() const { return mTravel; }
    int GetKnobSize() const { return mKnobSize; }
    CHMIPoint GetKnobPos();

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control)
    {
        CHMIPaneCtrlHolder::WriteScript(w, position, control);
    }

protected:
    CHMIRange StepRange();
    // A press away from the knob (or Shift on a control with a default) ends the tracking.
    void BeginDrag(bool vertical);
    bool Drag(CHMIPoint point, bool vertical);
    void SetGeometry(const CHMIRect& track, const CHMIRect& line);

    const CHMIBitmap* mKnob;
    const CHMIBitmap* mTrack;
    int32_t mKnobSize = 0;
    int32_t mHalfKnob = 0;
    CHMIRect mTrackRect;
    int32_t mTravel = 0;
    uint8_t mLineColor = kLineColor;
    CHMIRect mLineRect;
    int32_t mStart = 0;
};

// Vertical: a level line from under the knob to the line rectangle's bottom.
class CLCDPaneFaderV : public CLCDPaneFader {
public:
    CLCDPaneFaderV(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* knob, const CHMIBitmap* track);
    CHMIPoint ValueToKnobPos(int value, const CHMIRange& range) override;
    void DrawUnderKnob(CHMIGraphPort& port, CHMIPoint knob) override;
    void OnTrackBegin() override { BeginDrag(true); }
    bool OnTrackMove(CHMIPoint point) override { return Drag(point, true); }
};

// Horizontal: a level fill from the line's left edge to the knob's far edge.
class CLCDPaneFaderH : public CLCDPaneFader {
public:
    CLCDPaneFaderH(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* knob, const CHMIBitmap* track);
    CHMIPoint ValueToKnobPos(int value, const CHMIRange& range) override;
    void DrawUnderKnob(CHMIGraphPort& port, CHMIPoint knob) override;
    void OnTrackBegin() override { BeginDrag(false); }
    bool OnTrackMove(CHMIPoint point) override { return Drag(point, false); }
};

class CLCDPaneFaderVS : public CLCDPaneFaderV {
public:
    CLCDPaneFaderVS(CDataStream& stream, CHMIPane* parent);  // travel 63
};
class CLCDPaneFaderVM : public CLCDPaneFaderV {
public:
    CLCDPaneFaderVM(CDataStream& stream, CHMIPane* parent);  // travel 127
};
class CLCDPaneFaderVSS : public CLCDPaneFaderV {
public:
    CLCDPaneFaderVSS(CDataStream& stream, CHMIPane* parent);  // travel 31
};
class CLCDPaneFaderGEqVM : public CLCDPaneFaderV {
public:
    CLCDPaneFaderGEqVM(CDataStream& stream, CHMIPane* parent);  // travel 60, no line
};
class CLCDPaneFaderGEqVS : public CLCDPaneFaderV {
public:
    CLCDPaneFaderGEqVS(CDataStream& stream, CHMIPane* parent);  // travel 30, no line
};

// A fader with the focus frame.
template <class Pane>
class CLCDCrsFaderOf : public Pane, public CLCDCursorFrame {
public:
    CLCDCrsFaderOf(CDataStream& stream, CHMIPane* parent) : Pane(stream, parent), CLCDCursorFrame(this, this)
    {
        this->SetLinkedCursor(this);
    }
    using CHMIPane::Draw;
    using CHMIPane::GetId;
};
class CLCDCrsFaderVS : public CLCDCrsFaderOf<CLCDPaneFaderVS> {
public:
    using CLCDCrsFaderOf::CLCDCrsFaderOf;
};
class CLCDCrsFaderVM : public CLCDCrsFaderOf<CLCDPaneFaderVM> {
public:
    using CLCDCrsFaderOf::CLCDCrsFaderOf;
};

// Horizontal pan faders: the fill runs between the knob's left edge and the
// centre of the line rectangle.
class CLCDCrsFaderPanH : public CLCDPaneFaderH, public CLCDCursorFrame {
public:
    CLCDCrsFaderPanH(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* knob, const CHMIBitmap* track);
    void DrawUnderKnob(CHMIGraphPort& port, CHMIPoint knob) override;
    using CHMIPane::Draw;
    using CHMIPane::GetId;
};

// 160 x 19, travel 127; the track is drawn: "L", "R", the centre mark and the groove.
class CLCDCrsFaderPanHM : public CLCDCrsFaderPanH {
public:
    CLCDCrsFaderPanHM(CDataStream& stream, CHMIPane* parent);
    void DrawTrack(CHMIGraphPort& port) override;
};

// 54 x 14, travel 30; the second track image on a background of colour 71.
class CLCDCrsFaderPanHS : public CLCDCrsFaderPanH {
public:
    CLCDCrsFaderPanHS(CDataStream& stream, CHMIPane* parent);
    void DrawTrack(CHMIGraphPort& port) override;
};

// A graphic-EQ band's fader that shows its gain on the sub-display: the band
// text, "Hz ", "GAIN", and the value in tenths of a decibel.
class CLCDCrsFaderGEqVM : public CLCDPaneFaderGEqVM, public CLCDCursorFrame, public CLCDSubDispPrmDraw {
public:
    CLCDCrsFaderGEqVM(CDataStream& stream, CHMIPane* parent);
    void DrawTitle(CHMIGraphPort& port) override;
    // Keeps the band text and makes this drawer the cursor frame's drawer.
    void AttachPrmDraw(const char* band);
    const char* GetBandText() const { return mBand; }

    using CHMIPane::Draw;
    using CHMIPane::GetId;

private:
    const char* mBand = nullptr;
};
