// The enhancer/de-esser block of the CH STRIP x2 pages: the knobs of one
// strip's enhancer or of its de-esser, as that strip's SEL parameter says.
#pragma once

#include <cstdint>

#include "console/hmi/script/HMIScript.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/target/FxTarget.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"

// Strip B's parameters lie this far above strip A's (the delay-time
// parameters excepted).
constexpr int kChStripSideB = 51;
// Strip A's SEL: 0 the enhancer, 1 the de-esser.
constexpr int kChStripEnhSel = 18;

// The block's knob rows, relative to the block: the enhancer's SENS, FREQ and
// MIX, the de-esser's FREQ and THRE, of strip A (parameters 19-22) or strip B
// (70-73).  The last knob's right neighbour is the popup's id 1000.
const CHMIScript& ChStripEnhancerBlockA();
const CHMIScript& ChStripEnhancerBlockB();
const CHMIScript& ChStripDeEsserBlockA();
const CHMIScript& ChStripDeEsserBlockB();

// Fields: those of the block (int16 x, y, width, height, no child script, no
// draw script), then the byte channel (0 strip A, 1 strip B).  The block is
// the listener of its strip's SEL (18 or 69) and owns the listener of the
// unit's link switch; while LINK is on, strip B shows strip A's knobs.  It
// follows the edited unit too, so that after a unit change it shows the new
// unit's choice.
class CLCDPanePrmBlkFxChStripEnh : public CLCDPanePrmBlk, public CPrmListener, public CTargetFxListener {
public:
    enum : int {
        kStateEmpty = 0,
        kStateEnhancerA = 1,
        kStateEnhancerB = 2,
        kStateDeEsserA = 3,
        kStateDeEsserB = 4,
    };

    CLCDPanePrmBlkFxChStripEnh(CDataStream& stream, CHMIPane* parent);

    // The channel byte, both listeners bound, then the state and children.
    void ReadRest(CDataStream& stream) override;
    const CHMIScript* GetChildScript() const override;
    // SEL 0: the enhancer, 1: the de-esser (of strip A under LINK), else none.
    int GetBlockState() const override;
    // The state again; the children are rebuilt only when it changed.
    void RefreshState() { UpdateBlock(); }
    // The SEL listener on the strip's SEL as the link now maps it, then the state.
    void RebindSelector();

    // SEL changed.
    void OnChange() override { RefreshState(); }
    // The link switch changed.
    void OnSubChange(CPrmListener* sub) override;
    // Another unit: both listeners on it.
    void OnTargetFxChanged() override;

    int GetChannel() const { return mChannel; }
    PrmId GetLinkPrmId() const { return mLink.GetPrmId(); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int channel)
    {
        CLCDPanePrmBlk::WriteScript(w, position, size, nullptr, nullptr);
        w.U8(static_cast<uint8_t>(channel));
    }

private:
    void BindLink();
    void BindSelector();

    CPrmListener mLink{static_cast<CPrmListener*>(this)};
    uint8_t mChannel = 0;
};
