// The gate's transfer curve: output against input, both -96..0 dB, in the
// shape of the channel's gate type (EXPANDER, GATE, DUCKING), for the gate
// popup (with a dotted grid and the axis numbers around it) and for every
// strip of the gate overview (a small graph with a centre cross).
#pragma once

#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/kit/channel/DynGraph.h"

enum : int {
    kGatePrmSw = 16,
    kGatePrmType = 17,
    kGatePrmKeyIn = 18,
    kGatePrmThreshold = 19,
    kGatePrmRange = 20,
    kGatePrmAttack = 21,
    kGatePrmRelease = 22,
    kGatePrmHold = 23,
    kGatePrmRatio = 25,
    kGatePrmKnee = 26,
    kGatePrmKeyInFltSw = 34,
    kGatePrmKeyInFltType = 35,
    kGatePrmKeyInFltFreq = 37,
    kGatePrmKeyInFltQ = 38,
};
enum : int { kGateTypeExpander = 0, kGateTypeGate = 1, kGateTypeDucking = 2 };

// Values: 0 type, 1 threshold (0.1 dB), 2 ratio index, 3 range (0.1 dB),
// 4 knee index.  The curve constants are fractions of the 96 dB axis.
class CChEditGraphPrmsGate : public CChEditGraphPrms {
public:
    enum : int { kType, kThreshold, kRatio, kRange, kKnee, kCount };

    CChEditGraphPrmsGate() : CChEditGraphPrms(mGateValues) {}

    void Compute() override;
    void DrawCurve(CHMIGraphPort& port) override;

    double GetThreshold() const { return mT; }
    double GetRange() const { return mR; }
    double GetSlope() const { return mS; }
    double GetKnee() const { return mK; }

private:
    void DrawGate(CHMIGraphPort& port);
    void DrawDucking(CHMIGraphPort& port);
    void DrawExpander(CHMIGraphPort& port);

    int32_t mGateValues[kCount] = {-1, 0, 0, 0, 0};
    double mT = 0, mR = 0, mS = 0, mK = 0;
};

// The curve of the gate of the server's channel: switch (colour 22 on, 6
// off), type, and threshold and range through the gate offsets, so that they
// follow the type; ratio and knee direct.
class CChEditPaneGraphGate : public CChEditPaneGraph {
public:
    CChEditPaneGraphGate(CDataStream& stream, CHMIPane* parent, CTargetChServer* server);

    void DrawGrid(CHMIGraphPort& port) override;
    bool UpdateParams() override;

protected:
    CChEditGraphPrmsGate mGate;
    CPrmListenerSub mType;
    CPrmListenerSub mThreshold;
    CPrmListenerSub mRatio;
    CPrmListenerSub mRange;
    CPrmListenerSub mKnee;
    bool mOn = false;
    bool mBound = false;
};

// The gate popup's curve: the selected channel.
class CChEditPaneGraphGateSelCh : public CChEditPaneGraphGate {
public:
    CChEditPaneGraphGateSelCh(CDataStream& stream, CHMIPane* parent);
};

// An overview strip's curve: the strip's channel (the build's current
// server); only a cross at the middle as grid.
class CGateOvPaneGateGraph : public CChEditPaneGraphGate {
public:
    CGateOvPaneGateGraph(CDataStream& stream, CHMIPane* parent);
    void DrawGrid(CHMIGraphPort& port) override;
};

// The popup's curve frame with the axis numbers around it (-96..0 dB,
// 20 pixels a 12 dB step).  Script: as the frame.
class CChEditPaneGateGraphFrm : public CLCDPaneFrameBlueQS {
public:
    using CLCDPaneFrameBlueQS::CLCDPaneFrameBlueQS;
    void DrawFrame(CHMIGraphPort& port) override;
};
