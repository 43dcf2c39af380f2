// The EQ graphs of a channel: they bind themselves to the EQ (and high-pass)
// parameters of a target channel, or of the selected channel, follow every
// change of channel or parameter with a delayed redraw, and the 8-band ones
// let the user drag a band's marker to change its frequency and gain.
#pragma once

#include "console/hmi/input/HMIMouse.h"
#include "console/widgets/graphs/LCDPaneEQGraph.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/ui/UICtrlLock.h"

// ---- parameter groups of one band

// Type, gain (0.1 dB) and frequency (Hz) of one EQ band; the sub-listeners
// report to the owner's OnSubChange.
class CPrmListenersEQ {
public:
    explicit CPrmListenersEQ(CPrmListener* owner);
    virtual ~CPrmListenersEQ() = default;
    CPrmListenersEQ(const CPrmListenersEQ&) = delete;
    CPrmListenersEQ& operator=(const CPrmListenersEQ&) = delete;

    // Copies the band parameters into the curve; true when they changed.
    virtual bool UpdateBand(CEQGraphBandCurve& band);
    // The calculator of the type parameter: 0 peaking, 1 low shelf, 2 high
    // shelf, 3 low-pass, 4 high-pass, anything else flat.
    virtual const CEQGraphCalc* GetCalc();
    // Binds to element `element` of the server's channel (null: unbound);
    // without `withType` the band has no type parameter and reads type 0.
    virtual void SetTarget(CTargetChServer* server, int element, bool withType);

    int GetType() { return mType.GetCachedValue(); }
    CPrmListener& GetGainListener() { return mGain; }
    CPrmListener& GetFreqListener() { return mFreq; }

protected:
    // The band parameters from the cached values, with `q`.
    CEQGraphBandPrm MakePrm(CQ15 q);

    CPrmListenerSub mType;
    CPrmListenerSub mGain;
    CPrmListenerSub mFreq;
};

// The same with Q (hundredths).
class CPrmListenersEQwQ : public CPrmListenersEQ {
public:
    explicit CPrmListenersEQwQ(CPrmListener* owner);
    bool UpdateBand(CEQGraphBandCurve& band) override;
    void SetTarget(CTargetChServer* server, int element, bool withType) override;

protected:
    CPrmListenerSub mQ;
};

// The high-pass filter: frequency and switch (Q 0.71, gain 0).
class CPrmListenersFLT {
public:
    explicit CPrmListenersFLT(CPrmListener* owner);
    virtual ~CPrmListenersFLT() = default;
    CPrmListenersFLT(const CPrmListenersFLT&) = delete;
    CPrmListenersFLT& operator=(const CPrmListenersFLT&) = delete;

    virtual bool UpdateBand(CEQGraphBandCurve& band);
    void SetTarget(CTargetChServer* server);
    bool IsOn() { return mSwitch.GetCachedValue() != 0; }

private:
    CPrmListenerSub mFreq;
    CPrmListenerSub mSwitch;
};

// ---- the channel EQ (high-pass filter and four bands)

class CLCDPaneEQGraphTargetCh : public CLCDPaneEQGraph, public CTargetChListener, public CPrmListener {
public:
    CLCDPaneEQGraphTargetCh(CDataStream& stream, CHMIPane* parent, CEQGraphRatioTable* table, CTargetChServer* server);
    CLCDPaneEQGraphTargetCh(CHMIPane* parent, const CHMIRect& rect, CEQGraphRatioTable* table, CTargetChServer* server);

    // Binds on the first draw.
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    void OnChange() override;
    void OnSubChange(CPrmListener* sub) override;
    void OnTargetChChanged() override;

    // Re-binds every parameter to the current channel and reads them into
    // the bands; true when anything that is drawn changed.
    bool BindAndUpdate();

private:
    CPrmListenersFLT mFlt;
    CPrmListenersEQwQ mEq[4];
    CPrmListenerSub mEqSwitch;
    const CEQGraphCalc* mBand0Calc;
    bool mBindOnDraw = true;
    bool mLastEqOn = false;
};

class CLCDPaneEQGraphSelCh : public CLCDPaneEQGraphTargetCh {
public:
    CLCDPaneEQGraphSelCh(CDataStream& stream, CHMIPane* parent, CEQGraphRatioTable* table);
};

// ---- eight bands with markers

class CLCDPaneEQGraph8TargetCh : public CLCDPaneEQGraph8,
                                 public CTargetChListener,
                                 public CPrmListener,
                                 public CHMIMouseTracker {
public:

    CLCDPaneEQGraph8TargetCh(CDataStream& stream, CHMIPane* parent, CEQGraphRatioTable* table, CTargetChServer* server);
    CLCDPaneEQGraph8TargetCh(CHMIPane* parent, const CHMIRect& rect, CEQGraphRatioTable* table,
                             CTargetChServer* server);

    // Binds on the first draw; the lock follows the graph's channel.
    void ReadRest(CDataStream& stream) override;
    // The curve, then (when shown) the eight markers.
    void DrawSelf(CHMIGraphPort& port) override;
    void OnChange() override;
    void OnSubChange(CPrmListener* sub) override;
    void OnTargetChChanged() override;
    bool BindAndUpdate();

    void SetMarkersShown(bool on) { mMarkersShown = on; }
    bool AreMarkersShown() const { return mMarkersShown; }
    // The marker rectangle of band 0-7 from its frequency and gain.
    CHMIRect GetMarkerRect(int band) const;

    // Mouse: a press picks the nearest marker within 10 pixels; a drag moves
    // its frequency and (unless it is a low- or high-pass) its gain.
    void OnTrackBegin() override;
    bool OnTrackMove(CHMIPoint point) override;
    void OnTrackRelease() override { mPicked = -1; }
    void BeginDrag(CHMIPoint press);
    int Drag(CHMIPoint point);
    int GetPickedBand() const { return mPicked; }
    CUICtrlLockSelCh& GetLock() { return mLock; }

private:
    void BindLock();

    CPrmListenersEQwQ mEq[kBands];
    CPrmListenerSub mEqSwitch;
    bool mBindOnDraw = true;
    bool mLastEqOn = false;
    bool mMarkersShown = false;
    int mHalf = 0;
    CHMIRect mMarkers[kBands];
    int mPicked = -1;
    CHMIPoint mDragOffset;
    CUICtrlLockSelCh mLock;
};

class CLCDPaneEQGraph8SelCh : public CLCDPaneEQGraph8TargetCh {
public:
    CLCDPaneEQGraph8SelCh(CDataStream& stream, CHMIPane* parent, CEQGraphRatioTable* table);
};
