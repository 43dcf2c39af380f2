// What the dynamics screens share: the ratio table and the ratio and knee
// texts, a curve calculator with its dirty flag and its mapping from curve
// fractions to pixels, and the graph pane that keeps the curve in a one-bit
// image and computes it again only after a value changed.  Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "console/hmi/control/UIValueFormatter.h"
#include "console/graph/HMIGraphPort.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/widgets/graphs/GraphLook.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/target/TargetCh.h"

// Ratio x 100 of ratio index 0..12; 0 (infinite) for any other index.
int GetRatioX100(int index);

// The curve calculator of one dynamics kind: the derived class owns the
// values; Compute derives the curve from them, DrawCurve draws it.
class CChEditGraphPrms {
public:
    explicit CChEditGraphPrms(int32_t* values) : mValues(values) {}
    virtual ~CChEditGraphPrms() = default;
    CChEditGraphPrms(const CChEditGraphPrms&) = delete;
    CChEditGraphPrms& operator=(const CChEditGraphPrms&) = delete;

    virtual void Compute() { mDirty = false; }
    virtual void DrawCurve(CHMIGraphPort& port) { (void)port; }

    // Stores value `index`; a different value makes the curve dirty.
    void SetValue(int index, int32_t value);
    int32_t GetValue(int index) const { return mValues[index]; }
    bool IsDirty() const { return mDirty; }

    // Curve fractions (0..1 across the port's bounds, y upwards) to a pixel.
    static CHMIPoint ToPoint(const CHMIGraphPort& port, double x, double y);

protected:
    int32_t* mValues;
    bool mDirty = true;
};

// Draws from the pen to `to` and leaves the pen there (the port's own line
// leaves it where it was for straight lines).
void DynLineTo(CHMIGraphPort& port, CHMIPoint to);

// Binds a listener to `prm` of the server's channel (through the server's
// offsets); an unchanged binding only rereads its value (no move while a
// notifier may walk its bucket).  No server: unbound, value 0.
void BindDynPrm(CPrmListener& listener, CTargetChServer* server, int prm);

// The popups' grid over a graph of `size`: seven dotted lines each way, one
// per eighth of the axis.
void DrawDynGrid(CHMIGraphPort& port, CHMIPoint size, int color);
// The overview strips' grid: a cross through (8, 8).
void DrawDynCross(CHMIGraphPort& port, CHMIPoint size, int color);
// The numbers around a popup's graph frame (nine levels, top level first):
// right-aligned at x -8 down the side, centred under the frame from the
// lowest level at x 0; 20 pixels apart.
void DrawDynAxisLabels(CHMIGraphPort& port, const char* const (&levels)[9], int frameHeight);

// A dynamics curve over a grid.  The curve lives in a one-bit image of the
// pane's size, computed and drawn again only while the calculator is dirty;
// set bits are copied in the curve colour over the grid.  Script: position,
// size; the calculator and the channel server come from the derived class.
class CChEditPaneGraph : public CHMIPaneRect, public CTargetChListener, public CPrmListener {
public:
    static constexpr int kOnColor = 22;

    CChEditPaneGraph(CDataStream& stream, CHMIPane* parent, CChEditGraphPrms* prms, CTargetChServer* server);

    void DrawSelf(CHMIGraphPort& port) override;
    virtual void DrawGrid(CHMIGraphPort& port) { (void)port; }
    // Redraws when UpdateParams asks for it.
    virtual void OnPrmChanged();
    void OnTargetChChanged() override { OnPrmChanged(); }
    // Binds the listeners to the channel, copies its values into the
    // calculator and picks the curve colour; true when a redraw is needed.
    virtual bool UpdateParams() { return false; }
    void OnChange() override { OnPrmChanged(); }
    void OnSubChange(CPrmListener* /*sub*/) override { OnPrmChanged(); }

    CHMIOffScreen1& GetCurveImage() { return *mCurve; }
    int GetCurveColor() const { return mCurveColor; }
    CChEditGraphPrms* GetPrms() const { return mPrms; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size)
    {
        CHMIPaneRect::WriteScript(w, position, size);
    }

protected:
    // After UpdateParams has stored the values: the curve colour (kOnColor
    // while `on`, else `offColor`), and whether the pane needs drawing (the
    // first time, a new on state or a changed curve).
    bool TakeOnState(bool on, int offColor);

    std::unique_ptr<CHMIOffScreen1> mCurve;
    CChEditGraphPrms* mPrms;
    uint8_t mCurveColor = kOnColor;
    uint8_t mBackColor = 0;
    bool mShownOn = false;
    bool mStateTaken = false;
};

// Ratio index as "1.12:1", "16.0:1" or "INF:1".
class CUIValueFrmtChEditRatio : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override { return SampleWidth(font, "99.9:1"); }
};

// Knee index: 0 "HARD", 1..9 "SOFT1".."SOFT9", else empty.
class CUIValueFrmtChEditKnee : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override { return SampleWidth(font, "SOFT9"); }
};

extern CUIValueFrmtChEditRatio gUIValueFrmtChEditRatio;
extern CUIValueFrmtChEditKnee gUIValueFrmtChEditKnee;
