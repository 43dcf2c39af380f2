// The centre of the channel display for the output channels: AUX (TO MAIN
// with its MAIN switch and pan, MTX SENDS, DELAY), MAIN and MAIN C (MTX
// SENDS, DELAY) and MTX (the levels each aux bus and the main bus send to
// the selected matrix, DELAY), each with the EQ block.  The delay panes
// (switch, time line, value box titled by the delay unit, dial) are also
// used by the monitor screens.  Main thread only.
#pragma once

#include <cstdint>

#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/values/UIValueStepperDlyTime.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/kit/channel/ChDispDelayPanes.h"
#include "console/screens/channel/ChDispPanMain.h"
#include "console/screens/channel/ChDispSends.h"

// The FROM AUX and FROM MAIN frames: rows 42 apart in two columns.
class CChDispPaneMtxFromFrm : public CChDispPaneSendsFrm {
public:
    using CChDispPaneSendsFrm::CChDispPaneSendsFrm;
    void DrawSelf(CHMIGraphPort& port) override;
    CHMIPoint GetClientOffset() const override { return CHMIPoint(3, 17); }
    int GetBackColor() const override { return 64; }
};

// One source of the selected matrix: the source channel's level to it.
// Script: position, source kind and index (one byte each).
class CChDispPaneMtxFromHolder : public CHMIPane, public CTargetChListener {
public:
    static constexpr int kPaneId = 5002;

    CChDispPaneMtxFromHolder(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    int GetBackColor() const override { return 68; }
    // Another matrix: the bar's indicators follow.
    void OnTargetChChanged() override;

    CTargetChServer& GetSource() { return mSource; }
    CLCDCrsVBarSendH* GetSendBar() const { return mSendBar; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int kind, int index)
    {
        w.Point(position).U8(static_cast<uint8_t>(kind)).U8(static_cast<uint8_t>(index));
    }

protected:
    // The send switch and send point of the source to the selected matrix.
    void BindSendBar();

    CTargetChServer mSource;
    CLCDCrsVBarSendH* mSendBar = nullptr;
};
class CChDispPaneFromAuxHolder : public CChDispPaneMtxFromHolder {
public:
    using CChDispPaneMtxFromHolder::CChDispPaneMtxFromHolder;
    const CHMIScript* GetChildScript() const override;
};
// Also names the source in the sub-display title ("MAIN L/R", "MAIN C").
class CChDispPaneFromMainHolder : public CChDispPaneMtxFromHolder {
public:
    using CChDispPaneMtxFromHolder::CChDispPaneMtxFromHolder;
    void ReadRest(CDataStream& stream) override;
    const CHMIScript* GetChildScript() const override;
};

// The source's send level to the selected matrix (element = the matrix);
// locked by the source channel's rights.
class CChDispCtrlPrmMtxFrom : public CUICtrlPrmTargetCh, public CTargetChListener {
public:
    CChDispCtrlPrmMtxFrom(CDataStream& stream, CHMICtrlHolder* holder);
    int GetDefaultSelector() const override;
    void BindParam(PrmId prm, int selector) override;
    void RebindPrm();
    // The holder's source channel (the pane may not know its holder while
    // the control is made).
    void SetSource(CTargetChServer* source);
    void OnTargetChChanged() override { RebindPrm(); }
    void OnTargetLinkChanged() override { RebindPrm(); }

private:
    static CTargetChServer* FindSource(CHMICtrlHolder* holder);

    CTargetChServer mOwnSource;
    CUICtrlLockTargetCh mLock;
    PrmId mBasePrm = 0;
};

// The FROM MAIN row's background: "L/R" (or C) and the source's name; never
// highlighted.
class CChDispPaneFromMainBG : public CChEditPaneMtxSendsBG {
public:
    CChDispPaneFromMainBG(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    int GetSelectedBus() const override { return -1; }

private:
    int mSourceKind = kTargetChMain;
};

// The MAIN switch of an AUX: prm 75 while the LCR mode is on, 95 while off.
class CChDispPanePrmBlkOutLCR : public CChDispPanePrmBlkMainLCR {
public:
    using CChDispPanePrmBlkMainLCR::CChDispPanePrmBlkMainLCR;
    const CHMIScript* GetChildScript() const override;
};

// The output layouts (state 2 AUX, 3 MAIN and MAIN C, 4 MTX) and their
// common background.
const CHMIScript* ChDispOutputCentreScript(int state);
const uint8_t* ChDispOutputCentreDraw();
