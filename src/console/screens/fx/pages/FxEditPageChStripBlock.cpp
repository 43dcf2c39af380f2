/*
 * Swaps the knobs of one channel strip between an enhancer set and a de-esser set. The pane
 * listens to the strip's selector itself and to the unit's link through mLink; GetBlockState
 * combines the two cached values into a state, and GetChildScript gives the knob script for it.
 * Both caches must therefore be filled before the state is refreshed.
 */
#include "console/screens/fx/pages/FxEditPageChStripBlock.h"

#include "console/hmi/script/HMIPaneStream.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/fx/pages/FxPageElements.h"

namespace {


// The SENS, FREQ, MIX and THRE parameters of strip A.
constexpr int kChStripEnhFreq = 19;
// Strip B's number is found by adding kChStripSideB, as the builders do with side.
constexpr int kChStripEnhSens = 20;
constexpr int kChStripEnhMix = 21;
constexpr int kChStripDeEssThre = 22;

// The knob positions in the block.
constexpr int kChStripBlockKnobY = 15;
constexpr CHMIPoint kChStripBlockKnob1 = HMIPt(16, kChStripBlockKnobY);
constexpr CHMIPoint kChStripBlockKnob2 = HMIPt(76, kChStripBlockKnobY);
constexpr CHMIPoint kChStripBlockKnob3 = HMIPt(136, kChStripBlockKnobY);

CHMIScript BuildChStripEnhancer(int side)
{
    CHMIScriptBuilder b;
    FxPageKnob(b, {.at = kChStripBlockKnob1, .n = side + kChStripEnhSens});
    FxPageKnob(b, {.at = kChStripBlockKnob2, .n = side + kChStripEnhFreq});
    FxPageKnob(b, {.at = kChStripBlockKnob3, .n = side + kChStripEnhMix, .links = {.right = kFxCrsToPopup}});
    return b.Build();
}

CHMIScript BuildChStripDeEsser(int side)
{
    CHMIScriptBuilder b;
    // FREQ is the same parameter as in the enhancer and keeps its middle place; the first place
    // stays empty.
    FxPageKnob(b, {.at = kChStripBlockKnob2, .n = side + kChStripEnhFreq});
    FxPageKnob(b, {.at = kChStripBlockKnob3, .n = side + kChStripDeEssThre, .links = {.right = kFxCrsToPopup}});
    return b.Build();
}

// FxPageScript is given a function without arguments, so each side needs its own.
CHMIScript BuildChStripEnhancerA() { return BuildChStripEnhancer(0); }
CHMIScript BuildChStripEnhancerB() { return BuildChStripEnhancer(kChStripSideB); }
CHMIScript BuildChStripDeEsserA() { return BuildChStripDeEsser(0); }
CHMIScript BuildChStripDeEsserB() { return BuildChStripDeEsser(kChStripSideB); }

}  // namespace

const CHMIScript& ChStripEnhancerBlockA() { return FxPageScript(&BuildChStripEnhancerA); }
const CHMIScript& ChStripEnhancerBlockB() { return FxPageScript(&BuildChStripEnhancerB); }
const CHMIScript& ChStripDeEsserBlockA() { return FxPageScript(&BuildChStripDeEsserA); }
const CHMIScript& ChStripDeEsserBlockB() { return FxPageScript(&BuildChStripDeEsserB); }

CLCDPanePrmBlkFxChStripEnh::CLCDPanePrmBlkFxChStripEnh(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlk(stream, parent)
{
}

void CLCDPanePrmBlkFxChStripEnh::ReadRest(CDataStream& stream)
{
    // Reduced to 0 or 1 because it is later added to a state and multiplied into a parameter
    // number. BindSelector needs it, so it is read first.
    mChannel = HMIReadU8(stream) != 0 ? 1 : 0;
    BindLink();
    BindSelector();
    CLCDPanePrmBlk::ReadRest(stream);
}

void CLCDPanePrmBlkFxChStripEnh::BindLink()
{
    mLink.InitPrm(GetServer()->GetLinkPrmId());
    mLink.RefreshCache();
}

const CHMIScript* CLCDPanePrmBlkFxChStripEnh::GetChildScript() const
{
    switch (mState) {
    case kStateEnhancerA: return &ChStripEnhancerBlockA();
    case kStateEnhancerB: return &ChStripEnhancerBlockB();
    case kStateDeEsserA: return &ChStripDeEsserBlockA();
    case kStateDeEsserB: return &ChStripDeEsserBlockB();
    default: return nullptr;
    }
}

int CLCDPanePrmBlkFxChStripEnh::GetBlockState() const
{
    // With the link on, strip B shows strip A's knobs: channel 1 with selector 1 gives
    // kStateDeEsserA, and kStateDeEsserB with the link off. This needs each B state to be its A
    // state plus 1.
    const int side = mLink.GetCachedValue() != 0 ? 0 : mChannel;
    switch (GetCachedValue()) {
    case 0: return kStateEnhancerA + side;
    case 1: return kStateDeEsserA + side;
    default: return kStateEmpty;
    }
}

void CLCDPanePrmBlkFxChStripEnh::BindSelector()
{
    InitPrm(GetServer()->GetPrmId(kUnitPrmValues, kChStripEnhSel + kChStripSideB * mChannel));
    RefreshCache();
}

void CLCDPanePrmBlkFxChStripEnh::RebindSelector()
{
    BindSelector();
    RefreshState();
}

void CLCDPanePrmBlkFxChStripEnh::OnSubChange(CPrmListener* sub)
{
    if (sub == &mLink) RebindSelector();
}

void CLCDPanePrmBlkFxChStripEnh::OnTargetFxChanged()
{
    // The link belongs to the target unit, so it is bound again before RebindSelector refreshes
    // the state from its cache.
    BindLink();
    RebindSelector();
}
