// The parametric EQ graphs of the effect, GEQ and rack screens: the summed
// response of up to eight bands as a filled curve over a dB grid, with a
// marker per band on the large and medium panes, which also let the user
// drag a marker to change the band's frequency and gain.  The panes read no
// parameters themselves: a derived class of the screen fills each band's
// record (GetBand) and stores a changed one (SetBand).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/input/HMIMouse.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/widgets/graphs/EQGraphCalc.h"
#include "console/widgets/graphs/GraphLook.h"
#include "console/widgets/lcd/LCDDelayPaneDraw.h"

// One band as the screens see it.  Types: 0 peaking, 1 low shelf, 2 high
// shelf, 3 first-order low-pass, 4 first-order high-pass, 5 second-order
// low-pass, 6 second-order high-pass, 7 band-pass, 8 band-reject, 9 and above
// no filter.
struct SPEQBandRecord {
    CEQGraphBandPrm prm;
    bool active = false;
    int type = 0;
};

// The calculator type of a record type (anything outside 0..8 is flat).
int PEQTypeToCalcType(int type);

// The shared frequency axes: 18.4 Hz - 22.2 kHz (large and medium panes) and
// 20 Hz - 20 kHz (small pane).  Each pane sets its table's count to its width.
CEQGraphRatioTable& PEQGraphRatioTableWide();
CEQGraphRatioTable& PEQGraphRatioTable20k();

class CLCDPanePEQGraph : public CHMIPane {
public:
    static constexpr int kMaxBands = 8;

    // The script gives x and y; the size is the class's.
    CLCDPanePEQGraph(CDataStream& stream, CHMIPane* parent, CHMIPoint size, CEQGraphRatioTable& table);
    // Made by code at `position` of the parent.
    CLCDPanePEQGraph(CHMIPane* parent, CHMIPoint position, CHMIPoint size, CEQGraphRatioTable& table);

    // Half height and pixels per dB (and the grid's positions).
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    void Invalidate() override { mDelay.Request(); }

    virtual void DrawGrid(CHMIGraphPort& /*port*/) {}
    virtual void DrawCurve();
    virtual void GetBand(int band, SPEQBandRecord& record) = 0;
    virtual void SetBand(int /*band*/, const SPEQBandRecord& /*record*/) {}

    // Reads every band's record; true when a curve needs drawing again.
    bool UpdateBands();
    // UpdateBands, and a delayed redraw when something changed.
    void UpdateAndRedraw();

    CHMIOffScreen1& GetCurveImage() { return *mImage; }
    CEQGraphBandCurve& GetBandCurve(int band) { return mBands[band].curve; }
    bool IsBandActive(int band) const { return mBands[band].active; }
    int GetHalf() const { return mHalf; }
    double GetScale() const { return mScale; }
    const CLCDDelayPaneDraw& GetDelay() const { return mDelay; }
    // Pixels for |db| at the pane's scale, rounded.
    int PixelsOf(CQ15 db) const;

protected:
    virtual void Layout();

    struct Band {
        CEQGraphBandCurve curve;
        bool active = false;
    };
    Band mBands[kMaxBands];
    CEQGraphRatioTable& mTable;
    std::unique_ptr<CHMIOffScreen1> mImage;
    CLCDDelayPaneDraw mDelay;
    CHMIPoint mImagePos;
    uint8_t mCurveColor = kGraphCurveColor;
    uint8_t mSecondColor = kGraphOffColor;
    uint8_t mBackColor = kGraphBackColor;
    int mHalf = 0;
    double mScale = 0;
    bool mRedrawNeeded = true;
    bool mReadBandsOnDraw = true;
    std::vector<int> mColumnRows;
};

// 269 x 39 over 20 Hz - 20 kHz: 3 horizontal and 8 vertical grid lines.
class CLCDPanePEQGraphS : public CLCDPanePEQGraph {
public:
    static constexpr CHMIPoint kSize = CHMIPoint(269, 39);
    static constexpr int kVLines = 8;

    CLCDPanePEQGraphS(CDataStream& stream, CHMIPane* parent);
    CLCDPanePEQGraphS(CHMIPane* parent, CHMIPoint position);

    void DrawGrid(CHMIGraphPort& port) override;
    const int* GetVLines() const { return mVLines; }

protected:
    void Layout() override;

private:
    int mVLines[kVLines] = {};
};

// 617 x 161 over 18.4 Hz - 22.2 kHz: 9 horizontal and 10 vertical grid
// lines and the band markers, which the mouse drags.
class CLCDPanePEQGraphL : public CLCDPanePEQGraph, public CHMIMouseTracker {
public:
    static constexpr CHMIPoint kSize = CHMIPoint(617, 161);
    static constexpr int kVLines = 10;

    CLCDPanePEQGraphL(CDataStream& stream, CHMIPane* parent);
    CLCDPanePEQGraphL(CHMIPane* parent, CHMIPoint position);

    void DrawCurve() override;
    void DrawGrid(CHMIGraphPort& port) override;
    virtual void DrawHLines(CHMIGraphPort& port);

    // The marker rectangle of band 0-7 from its frequency and gain.
    CHMIRect GetMarkerRect(int band) const;
    const int* GetVLines() const { return mVLines; }

    // Mouse: a press picks the nearest marker within 10 pixels; a drag sets
    // its frequency and gain through GetBand and SetBand.
    void OnTrackBegin() override { BeginDrag(gHMIMouse.startLocal); }
    bool OnTrackMove(CHMIPoint point) override { return Drag(point) != 0; }
    void OnTrackRelease() override { mPicked = -1; }
    void BeginDrag(CHMIPoint press);
    int Drag(CHMIPoint point);
    int GetPickedBand() const { return mPicked; }
    // The lock a drag asks first (null: none; not owned).
    void SetLock(CHMICtrlLock* lock) { mLock = lock; }

protected:
    CLCDPanePEQGraphL(CDataStream& stream, CHMIPane* parent, CHMIPoint size);
    CLCDPanePEQGraphL(CHMIPane* parent, CHMIPoint position, CHMIPoint size);
    void Layout() override;

    int mPicked = -1;
    CHMIPoint mDragOffset;
    CHMIRect mMarkers[kMaxBands];
    int mVLines[kVLines] = {};
    CHMICtrlLock* mLock = nullptr;
};

// 617 x 41: 5 horizontal lines, otherwise as the large pane.
class CLCDPanePEQGraphM : public CLCDPanePEQGraphL {
public:
    static constexpr CHMIPoint kSize = CHMIPoint(617, 41);

    CLCDPanePEQGraphM(CDataStream& stream, CHMIPane* parent);
    CLCDPanePEQGraphM(CHMIPane* parent, CHMIPoint position);

    void DrawHLines(CHMIGraphPort& port) override;
};

// The axis labels (5 x 9 font, in the port's colours): frequencies of the
// 617- and 269-pixel axes, decibels of the 161- and 41-pixel axes.
const uint8_t* PEQGraphFreqLabelsL();
const uint8_t* PEQGraphDBLabelsL();
const uint8_t* PEQGraphDBLabelsM();
const uint8_t* PEQGraphFreqLabelsS();
