// The blocks of a LAYER VIEW strip: areas whose content follows the strip's
// channel (preamp by the kind of input patched to it, pan or balance by its
// link, the EQ thumbnail by its kind), the preamp gain dial and the EQ
// thumbnails.  Each block remembers its strip and sets the strip context
// back before it builds, so controls made on a later state change bind to
// the same strip.
#pragma once

#include <cstdint>

#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/graphs/LCDPaneEQGraphCh.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"

// The sub-display of a strip's dial: "<channel> <name>" and the value.
class CMeterLVSubDispDraw : public CLCDSubDispPrmDraw, private CTargetChListener {
public:
    // On the strip server of the strip context.
    CMeterLVSubDispDraw();
    CMeterLVSubDispDraw(const char* name, CUIValueFormatter* formatter);
    void DrawTitle(CHMIGraphPort& port) override;

protected:
    CTargetChServer* GetStrip() const { return GetServer(); }
};
CLCDSubDispPrmDraw* NewMeterLVSubDispDraw();

// A block of the strip: shown while the channel's sections meet its mask.
// Script: position, size, child script, draw script, section mask.
class CMeterLVPanePrmBlk : public CLCDPanePrmBlkChPrm {
public:
    CMeterLVPanePrmBlk(CDataStream& stream, CHMIPane* parent);
    void BuildChildren() override;

    int GetStripIndex() const { return mStripIndex; }

private:
    int mStripIndex;
};

// The preamp: script A, B or C for an input port of kind 1, 3 or 5,
// nothing for any other; follows a re-patch.  Its rebuild leaves the band
// y 24-41 (the phase switch) alone.
class CMeterLVPanePrmBlkIB : public CMeterLVPanePrmBlk {
public:
    using CMeterLVPanePrmBlk::CMeterLVPanePrmBlk;
    const CHMIScript* GetChildScript() const override;
    void EraseForRebuild() override;
    int GetBlockState() const override;
    void OnTargetPatchChanged() override { UpdateBlock(); }
};

// PAN for a channel with a pan, BALANCE for a linked output pair or MAIN.
class CMeterLVPanePrmBlkPan : public CMeterLVPanePrmBlk {
public:
    using CMeterLVPanePrmBlk::CMeterLVPanePrmBlk;
    const CHMIScript* GetChildScript() const override;
    int GetBlockState() const override;
    void OnTargetLinkChanged() override { UpdateBlock(); }
};

// The 16-strip layout's EQ: the child script for an input channel, the
// output script (one more reference after the mask) for the other kinds.
class CMeterLVPaneEqBlkBelvo : public CMeterLVPanePrmBlk {
public:
    CMeterLVPaneEqBlkBelvo(CDataStream& stream, CHMIPane* parent);
    const CHMIScript* GetChildScript() const override;
    int GetBlockState() const override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const CHMIScript* input,
                            uint32_t mask, const CHMIScript* output)
    {
        CLCDPanePrmBlkChPrm::WriteScript(w, position, size, input, nullptr, mask);
        w.Ref(output);
    }

private:
    const CHMIScript* mOutputScript;
};

// The preamp gain dial: "PREAMP SENS", 20 lower while the pad is on.
// Script: the dial's fields, then the pad's port parameter (int32).
class CMeterLVCrsPreampGain : public CLCDCrsDialSSR, public CMeterLVSubDispDraw {
public:
    CMeterLVCrsPreampGain(CDataStream& stream, CHMIPane* parent);
    void DrawValue(CHMIGraphPort& port, int value) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, int padPrm)
    {
        CLCDCrsDialSSR::WriteScript(w, position, control);
        w.I32(padPrm);
    }

private:
    int32_t mPadPrm;
};

// The EQ thumbnails (4 bands for a channel, 8 for a bus): a 17 x 13 curve
// in a one-pixel frame, on one shared ratio table.
class CMeterLVPaneEQGraph : public CLCDPaneEQGraphTargetCh {
public:
    CMeterLVPaneEQGraph(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
};
class CMeterLVPaneEQGraph8 : public CLCDPaneEQGraph8TargetCh {
public:
    CMeterLVPaneEQGraph8(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
};

// The blocks' sub-scripts.
const CHMIScript& MeterLVPreampPhaseScript();
const CHMIScript& MeterLVEq4Script();
const CHMIScript& MeterLVEq8Script();
