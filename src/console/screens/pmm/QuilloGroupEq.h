// The miniature EQ curve of a personal-mixer group (a low shelf at 120 Hz, a
// peaking band at the group's mid frequency with Q 2.0 and a high shelf at
// 10 kHz, only the gains and the mid frequency being parameters), its cursor
// form on the group mix pages, and the stepper of the mid frequency.
#pragma once

#include <cstdint>

#include "console/widgets/graphs/LCDPaneEQGraph.h"
#include "console/widgets/values/UIValueStepperTable.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"

// The mix view (0) or the EQ view (1) of the group mix pages; shared by both
// pages, so the view survives page changes and closing.
extern int8_t QuilloGrpMixEqView;

// One band of a group's EQ: its gain listener (tenths of a dB, group
// parameter `gainPrm`) and the fixed or listened frequency and Q that turn it
// into band settings.
class CPrmListenersQuilloEQ {
public:
    CPrmListenersQuilloEQ(CPrmListener* owner, int gainPrm) : mGain(owner), mGainPrm(gainPrm) {}
    virtual ~CPrmListenersQuilloEQ() = default;
    CPrmListenersQuilloEQ(const CPrmListenersQuilloEQ&) = delete;
    CPrmListenersQuilloEQ& operator=(const CPrmListenersQuilloEQ&) = delete;

    // Gain / 10 dB, the frequency in Hz and Q / 100 into the curve (limited
    // to the band's ranges); true when that changed the curve.
    virtual bool CalcBand(CEQGraphBandCurve& curve);
    virtual int GetGain() { return mGain.GetCachedValue(); }
    virtual int GetFreq() = 0;
    virtual int GetQ() { return 0; }

    // Binds the band's parameters of group `group` on (port, unit) without
    // telling the owner.
    virtual void Bind(int port, int unit, int group);

    CPrmListener& GetGainListener() { return mGain; }

protected:
    static PrmId GroupPrm(int port, int unit, int group, int prm)
    {
        return QuilloPrmId::Make(QuilloPrmId::kMixGrp, unit, port, group, 0, prm);
    }

    CPrmListenerQuilloSub mGain;
    int mGainPrm;
};

// The low shelf at 120 Hz: gain from group parameter 2.
class CPrmListenersQuilloEQLow : public CPrmListenersQuilloEQ {
public:
    explicit CPrmListenersQuilloEQLow(CPrmListener* owner) : CPrmListenersQuilloEQ(owner, 2) {}
    int GetFreq() override { return 120; }
};

// The peaking band: gain from group parameter 3, frequency from 4, Q 2.0.
class CPrmListenersQuilloEQMid : public CPrmListenersQuilloEQ {
public:
    explicit CPrmListenersQuilloEQMid(CPrmListener* owner) : CPrmListenersQuilloEQ(owner, 3), mFreq(owner) {}
    int GetFreq() override { return mFreq.GetCachedValue(); }
    int GetQ() override { return 200; }
    void Bind(int port, int unit, int group) override;

private:
    CPrmListenerQuilloSub mFreq;
};

// The high shelf at 10 kHz: gain from group parameter 5.
class CPrmListenersQuilloEQHigh : public CPrmListenersQuilloEQ {
public:
    explicit CPrmListenersQuilloEQHigh(CPrmListener* owner) : CPrmListenersQuilloEQ(owner, 5) {}
    int GetFreq() override { return 10000; }
};

// The curve of group g of the selected unit.  Script fields: x, y, width,
// height, then the group number (one byte).  Its bands are rebuilt when a
// band parameter or the selected unit changes, and every redraw waits 20 ms,
// so a burst of changes costs one redraw after it.
class CLCDPaneEQGraphQuilloGrp : public CLCDPaneEQGraph, public CTargetQuilloListener, public CPrmListenerQuillo {
public:
    CLCDPaneEQGraphQuilloGrp(CDataStream& stream, CHMIPane* parent);
    using CHMIPane::Draw;

    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    void OnUnitChanged() override { Refresh(); }
    void OnChange() override { Refresh(); }
    void OnSubChange(CPrmListener*) override { Refresh(); }

    // Binds the four parameters of the group on the selected unit, gives the
    // five curves their calculators and the three bands their settings; true
    // when any band's curve changed.
    bool UpdateBands();

    int GetGroupNo() const { return mGroup; }
    CPrmListenersQuilloEQMid& GetMid() { return mMid; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int group)
    {
        CHMIPaneRect::WriteScript(w, position, size);
        w.U8(static_cast<uint8_t>(group));
    }

    // The axis of every group curve (sized by the first curve built).
    static CEQGraphRatioTable& RatioTable();

private:
    // Rebuilds now and redraws after the delay when a curve changed.
    void Refresh();

    CPrmListenersQuilloEQLow mLow;
    CPrmListenersQuilloEQMid mMid;
    CPrmListenersQuilloEQHigh mHigh;
    bool mDirty = false;
    uint8_t mGroup = 0;
};

// The curve as a cursor stop of a group mix page: focused, its group becomes
// the selected group; ENTER switches the page between its mix and EQ views.
// The focus frame is erased in colour 0.
class CLCDCrsEQGraphQuilloGrp : public CLCDPaneEQGraphQuilloGrp, public CLCDCursorFrame {
public:
    CLCDCrsEQGraphQuilloGrp(CDataStream& stream, CHMIPane* parent);
    using CHMIPane::Draw;
    using CHMIPane::GetId;

    void OnStateChanged() override;
    bool OnEnter() override;
    int GetEraseColor() const override { return 0; }

private:
    CPrmListenerVarChar mView;
};

// The mid-frequency stepper: table steps over 20 Hz .. 20 kHz, and with the
// fine key held 1 Hz steps up to 1 kHz, 10 Hz steps up to 10 kHz and 100 Hz
// steps above, each landing on a multiple of its step size.
class CUIValueStepperQuilloEqFreq : public CUIValueStepperTableValue<short> {
public:
    static constexpr int kTenHzFrom = 1000;
    static constexpr int kHundredHzFrom = 10000;

    CUIValueStepperQuilloEqFreq();
    void Step(CHMIControl& control, int delta, int extra) override;

    // The delta of a fine step of `delta` detents from value v (Hz).
    static int FineDelta(int v, int delta, int tenHzFrom);

private:
    int mTenHzFrom = kTenHzFrom;
};

extern CUIValueStepperQuilloEqFreq QuilloEqFreqStepper;
