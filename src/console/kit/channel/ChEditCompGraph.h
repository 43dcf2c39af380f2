// The compressor's and the output limiter's transfer curves: output against
// input, both -48..0 dB, from threshold, ratio, knee and gain (with the
// automatic make-up gain while auto gain is on); for the compressor popup,
// the overview strips (a small graph with a centre cross) and the output
// channels' COMPRESSOR / LIMITER popup, with the frames that number the
// axes, and the compressor's key-in filter graph.
#pragma once

#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/kit/channel/DynGraph.h"
#include "console/kit/channel/DynPopupParts.h"

enum : int {
    kCompPrmSw = 39,
    kCompPrmKeyIn = 41,
    kCompPrmThreshold = 42,
    kCompPrmRatio = 43,
    kCompPrmKnee = 44,
    kCompPrmAttack = 45,
    kCompPrmRelease = 46,
    kCompPrmGain = 47,
    kCompPrmAutoGain = 48,
    kCompPrmKeyInFltSw = 49,
    kCompPrmKeyInFltType = 50,
    kCompPrmKeyInFltFreq = 52,
    kCompPrmKeyInFltQ = 53,
};
// The output channels' dynamics: switch and type direct; threshold, knee,
// attack and release are references that the selected-channel server points
// at the limiter's own prms (type 0) or the compressor's (type 1).
enum : int {
    kLmtPrmSw = 61,
    kLmtPrmType = 62,
    kLmtRefThreshold = 64,
    kLmtRefKnee = 66,
    kLmtRefAttack = 67,
    kLmtRefRelease = 68,
};
enum : int { kLmtTypeLimiter = 0, kLmtTypeComp = 1 };

// The constants of one curve, as fractions of the 48 dB axis: T threshold,
// S slope above the knee, K half-width of the knee, G gain.
struct SCompCurve {
    double t = 0, s = 0, k = 0, g = 0;

    void Compute(int threshold, int ratio, int knee, int gain);
    // Make-up: the gain, raised by auto gain until 0 dB in comes out at -6 dB.
    double MakeUp(bool autoGain) const;
    // Draws the compressor curve (limiter: slope 0, no make-up) in the port.
    void Draw(CHMIGraphPort& port, bool autoGain, bool limiter) const;
};

// Values: threshold (0.1 dB), ratio index, knee (0..9), gain (0.1 dB), auto gain.
class CChEditGraphPrmsComp : public CChEditGraphPrms {
public:
    enum : int { kThreshold, kRatio, kKnee, kGain, kAutoGain, kCount };

    CChEditGraphPrmsComp() : CChEditGraphPrms(mCompValues) {}
    void Compute() override;
    void DrawCurve(CHMIGraphPort& port) override;
    const SCompCurve& GetCurve() const { return mCurve; }

private:
    int32_t mCompValues[kCount] = {0, 0, 0, 0, 0};
    SCompCurve mCurve;
};

// Values: type (0 limiter, 1 compressor, anything else no curve), then as
// the compressor.
class CChEditGraphPrmsLmt : public CChEditGraphPrms {
public:
    enum : int { kType, kThreshold, kRatio, kKnee, kGain, kAutoGain, kCount };

    CChEditGraphPrmsLmt() : CChEditGraphPrms(mLmtValues) {}
    void Compute() override;
    void DrawCurve(CHMIGraphPort& port) override;
    const SCompCurve& GetCurve() const { return mCurve; }

private:
    int32_t mLmtValues[kCount] = {-1, 0, 0, 0, 0, 0};
    SCompCurve mCurve;
};

// The compressor curve of the server's channel: switch (colour 22 on, 6
// off), threshold, ratio, knee, gain and auto gain.
class CChEditPaneGraphComp : public CChEditPaneGraph {
public:
    CChEditPaneGraphComp(CDataStream& stream, CHMIPane* parent, CTargetChServer* server);
    void DrawGrid(CHMIGraphPort& port) override;
    bool UpdateParams() override;

protected:
    CChEditGraphPrmsComp mComp;
    CPrmListenerSub mThreshold;
    CPrmListenerSub mRatio;
    CPrmListenerSub mKnee;
    CPrmListenerSub mGain;
    CPrmListenerSub mAutoGain;
};

// The compressor popup's curve: the selected channel.
class CChEditPaneGraphCompSelCh : public CChEditPaneGraphComp {
public:
    CChEditPaneGraphCompSelCh(CDataStream& stream, CHMIPane* parent);
};

// An overview strip's curve: the strip's channel (the build's current
// server); only a cross at the middle as grid.
class CCompOvPaneCompGraph : public CChEditPaneGraphComp {
public:
    CCompOvPaneCompGraph(CDataStream& stream, CHMIPane* parent);
    void DrawGrid(CHMIGraphPort& port) override;
};

// The selected output channel's curve: the limiter or the compressor by
// the dynamics type, coloured by the dynamics switch.
class CChEditPaneGraphLmt : public CChEditPaneGraph {
public:
    CChEditPaneGraphLmt(CDataStream& stream, CHMIPane* parent);
    void DrawGrid(CHMIGraphPort& port) override;
    bool UpdateParams() override;

private:
    CChEditGraphPrmsLmt mLmt;
    CPrmListenerSub mType;
    CPrmListenerSub mThreshold;
    CPrmListenerSub mKnee;
    CPrmListenerSub mRatio;
    CPrmListenerSub mGain;
    CPrmListenerSub mAutoGain;
};

// The popups' curve frames with the axis numbers around them (-48..0 dB,
// 20 pixels a 6 dB step).  Script: as the frame.
class CChEditPaneCompGraphFrm : public CLCDPaneFrameBlueS {
public:
    using CLCDPaneFrameBlueS::CLCDPaneFrameBlueS;
    void DrawFrame(CHMIGraphPort& port) override;
};
class CChEditPaneLmtGraphFrm : public CChEditPaneCompGraphFrm {
public:
    using CChEditPaneCompGraphFrm::CChEditPaneCompGraphFrm;
};

// The compressor's key-in filter graph (switch, type, frequency, Q).
class CCompPaneKeyInFltGraph : public CDynPaneKeyInFltGraph {
public:
    CCompPaneKeyInFltGraph(CDataStream& stream, CHMIPane* parent);
};
