/*
 * Turns a unit's source value into button text, and moves the edit target to the unit whose button
 * is focused or pressed. DrawTitle asks the virtual GetSourceText for the first line and the
 * channel of the second, while Push and OnStateChanged go through the virtual SelectUnit, so
 * subclasses differ in those hooks and in their popup. The destination block listens to both
 * sources of an effect, condenses them into two state bits and builds a button for each set bit.
 */
#include "console/screens/fx/rack/FxSourceButtons.h"

#include <cstdio>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/params/id/PrmNames.h"
#include "console/params/target/TargetCh.h"
#include "console/kit/ScreenOpeners.h"
#include "console/kit/fx/FxControls.h"

namespace {

constexpr int kTitleColour = 15;
constexpr int kBlockTextColour = 34;

// The select popup of a button (null while no opener is installed).
const CHMIScript* SelectPopup(UnitSelectPopup popup)
{
    return gUnitSelectPopup ? gUnitSelectPopup(popup) : nullptr;
}

// The parameter reference of a button's control (null without one).
const SPrmRef* ControlRef(CHMICtrlHolder& holder)
{
    // dynamic_cast passes a null control through as null, so a missing control and one that is no
    // parameter listener end the same way.
    auto* listener = dynamic_cast<CPrmListener*>(holder.GetControl());
    return listener ? &listener->GetRef() : nullptr;
}

}  // namespace

// Texts count from 1 and indexes from 0: value 36 prints number 3 (36 - 33) and gives index 2. On
// false, text, kind and index stay unwritten, so a caller must not use them.
bool FormatUnitSource(int value, bool auxOut, char* text, size_t size, int* kind, int* index)
{
    const char* const ins = "INS";
    if (value < 0) return false;
    if (value < 32) {
        snprintf(text, size, "%s%d %s", GetTargetChKindName(kTargetChCh), value + 1, ins);
        *kind = kTargetChCh, *index = value;
    } else if (value < 34) {
        snprintf(text, size, "%s %s %s", GetTargetChKindName(kTargetChMain), value == 32 ? "L" : "R", ins);
        *kind = kTargetChMain, *index = value - 32;
    } else if (value < 42) {
        snprintf(text, size, "%s%d %s", GetTargetChKindName(kTargetChAux), value - 33, ins);
        *kind = kTargetChAux, *index = value - 34;
    } else if (value < 50) {
        // GEQ buttons pass false, so 42..49 count as no source there; for an effect, 45 prints
        // number 4 with index 3.
        if (!auxOut) return false;
        snprintf(text, size, "%s%d %s", GetTargetChKindName(kTargetChAux), value - 41, "OUT");
        *kind = kTargetChAux, *index = value - 42;
    } else if (value < 54) {
        snprintf(text, size, "%s%d %s", GetTargetChKindName(kTargetChMtx), value - 49, ins);
        *kind = kTargetChMtx, *index = value - 50;
    } else if (value == 54) {
        snprintf(text, size, "%s %s", "MAIN C", ins);
        *kind = kTargetChMainC, *index = 0;
    } else {
        return false;
    }
    return true;
}

// ---- source buttons

CLCDCrsBtnSelSrc::CLCDCrsBtnSelSrc(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsPUWinBtnLF(stream, parent), CUICenterBusListener(true)
{
}

bool CLCDCrsBtnSelSrc::GetSourceText(char* /*text*/, size_t /*size*/, int* /*kind*/, int* /*index*/)
{
    return false;
}

int CLCDCrsBtnSelSrc::SourceValue()
{
    // The -1 lands in FormatUnitSource's negative case, so a source button without a control shows
    // "NONE".
    return GetControl() ? GetControl()->GetValue() : -1;
}

void CLCDCrsBtnSelSrc::DrawTitle(CHMIGraphPort& port)
{
    port.SetForeColor(kTitleColour);
    port.SetBackTransparent();
    char text[32];
    int kind = kTargetChNone, index = -1;
    if (!GetSourceText(text, sizeof text, &kind, &index)) {
        port.MoveTo(4, 5);
        port.DrawString("NONE");
        return;
    }
    port.MoveTo(4, 5);
    port.DrawString(text);
    char name[8];
    if (GetTargetChName(kind, index, name) && name[0]) {
        port.MoveTo(4, 19);
        port.DrawString(name);
    }
}

bool CLCDCrsBtnSelSrc::Push()
{
    // If the target moved while the button kept the focus, this points it back before the popup
    // opens.
    SelectUnit();
    return CLCDCrsPUWinBtnLF::Push();
}

void CLCDCrsBtnSelSrc::OnStateChanged()
{
    CLCDCrsPUWinBtnLF::OnStateChanged();
    // Losing the focus selects nothing, so the target stays on the last unit chosen.
    if (GetState() == kFocused) SelectUnit();
}

bool CLCDCrsBtnSelSrcRackFx::GetSourceText(char* text, size_t size, int* kind, int* index)
{
    return FormatUnitSource(SourceValue(), true, text, size, kind, index);
}

const CHMIScript* CLCDCrsBtnSelSrcRackFx::GetPopupScript()
{
    return SelectPopup(UnitSelectPopup::kFxSource);
}

void CLCDCrsBtnSelSrcRackFx::SelectUnit()
{
    if (const SPrmRef* ref = ControlRef(*this)) SelectFxByPrmRef(&GetTargetFxServer(), *ref, false);
}

// The unit passed to Select is the one the server already holds, so only the side can change. It
// comes from the Sub part of the control's requested id: 0 gives side 0, anything else side 1.
void CLCDCrsBtnSelSrcEditFx::SelectUnit()
{
    auto* control = dynamic_cast<CUICtrlPrmSelFx*>(GetControl());
    if (!control) return;
    CTargetFxServer& server = GetTargetFxServer();
    const int sub = ScenePrmId::Sub(control->GetRequestedId());
    server.Select(server.GetUnit(), sub == 0 ? 0 : 1, true);
}

bool CLCDCrsBtnSelSrcRackGeq::GetSourceText(char* text, size_t size, int* kind, int* index)
{
    return FormatUnitSource(SourceValue(), false, text, size, kind, index);
}

const CHMIScript* CLCDCrsBtnSelSrcRackGeq::GetPopupScript()
{
    return SelectPopup(UnitSelectPopup::kGeqSource);
}

void CLCDCrsBtnSelSrcRackGeq::SelectUnit()
{
    if (const SPrmRef* ref = ControlRef(*this)) SelectGeqByPrmRef(&GetTargetGeqServer(), *ref, false);
}

// GetSourceText is inherited from the effect button, so AUX outputs are shown as sources here too.
const CHMIScript* CLCDCrsBtnSelSrcRackExtIns::GetPopupScript()
{
    return SelectPopup(UnitSelectPopup::kExtInsSource);
}

void CLCDCrsBtnSelSrcRackExtIns::SelectUnit()
{
    if (const SPrmRef* ref = ControlRef(*this)) SelectExtInsByPrmRef(&GetTargetExtInsServer(), *ref);
}

// ---- destination buttons

CLCDCrsBtnSelDstFx::CLCDCrsBtnSelDstFx(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsBtnSelSrc(stream, parent), CPrmListenerInPbChSrc(static_cast<CHMIPane*>(this))
{
}

// The control entry names no parameter: the button works from mReturn, which the block sets once
// the button exists.
void CLCDCrsBtnSelDstFx::WriteScript(CHMIScriptWriter& w, CHMIPoint position)
{
    CLCDPaneVImg::WriteScript(w, position, HMICtrlCharInline(nullptr, 0, 0));
}

bool CLCDCrsBtnSelDstFx::GetSourceText(char* text, size_t size, int* kind, int* index)
{
    const int channel = FindChannelWithValue(mReturn);
    if (channel < 0) return false;
    snprintf(text, size, "%s%d %s", GetTargetChKindName(kTargetChCh), channel + 1, "IN");
    *kind = kTargetChCh, *index = channel;
    return true;
}

const CHMIScript* CLCDCrsBtnSelDstFx::GetPopupScript()
{
    return SelectPopup(UnitSelectPopup::kFxDestination);
}

void CLCDCrsBtnSelDstFx::SelectUnit()
{
    if (mReturn < kFxReturnSourceBase) return;
    // Returns lie in pairs, two per effect, so offset 5 is effect 2, side 1.
    const int offset = mReturn - kFxReturnSourceBase;
    GetTargetFxServer().Select(offset / 2, offset % 2, true);
}

// ---- destination block

namespace {

const CHMIScript& DstButtonScript(int side)
{
    static const CHMIScript left = CHMIScriptBuilder().Add<CLCDCrsBtnSelDstFx>(HMIPt(12, 12)).Build();
    static const CHMIScript right = CHMIScriptBuilder().Add<CLCDCrsBtnSelDstFx>(HMIPt(12, 49)).Build();
    return side == 0 ? left : right;
}

}  // namespace

// The base must read its fields first, as the unit is the last byte in the stream. The signed cast
// turns 0xFF into -1, the effect being edited.
CLCDPanePrmBlkRackFxDst::CLCDPanePrmBlkRackFxDst(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlk(stream, parent), mUnit(static_cast<int8_t>(HMIReadU8(stream)))
{
    BindSources();
}

// The block itself listens to the left source, and mRight, which has the block as owner, to the
// right one.
void CLCDPanePrmBlkRackFxDst::BindSources()
{
    CTargetFxServer* server = GetServer();
    const bool target = mUnit < 0;
    InitPrm(target ? server->GetPrmId(kUnitPrmInsertPosition, 0) : GetFxPrmId(mUnit, kUnitPrmInsertPosition, 0));
    mRight.InitPrm(target ? server->GetPrmId(kUnitPrmInsertPosition, 1)
                          : GetFxPrmId(mUnit, kUnitPrmInsertPosition, 1));
    RefreshCache();
    mRight.RefreshCache();
}

// Read from the bound parameter, not the server, so until BindSources runs again it still names
// the previous unit; OnTargetFxChanged relies on that.
int CLCDPanePrmBlkRackFxDst::GetUnit() const { return ScenePrmId::Index(GetPrmId()); }

// With L fed from 42 and R from 3 the state is 1; with both on AUX outputs it is 3.
int CLCDPanePrmBlkRackFxDst::GetBlockState() const
{
    auto* self = const_cast<CLCDPanePrmBlkRackFxDst*>(this);
    return (IsUnitSourceAuxOut(self->CPrmListener::GetValue()) ? 1 : 0) |
           (IsUnitSourceAuxOut(self->mRight.GetValue()) ? 2 : 0);
}

void CLCDPanePrmBlkRackFxDst::BuildChildren()
{
    CLCDPanePrmBlk::BuildChildren();
    for (int side = 0; side < 2; ++side) {
        if (!(mState & (1 << side))) continue;
        auto* button = dynamic_cast<CLCDCrsBtnSelDstFx*>(AddChildrenFromScript(&DstButtonScript(side)));
        if (button) button->SetReturnSource(FxReturnSource(GetUnit(), side));
    }
}

void CLCDPanePrmBlkRackFxDst::UpdateBlock()
{
    const int state = GetBlockState();
    if (state == mState && !mForceRebuild) return;
    // Stored before the rebuild because BuildChildren picks its buttons from mState. A move from
    // 42 to 43 leaves the bits alike and returns above.
    mState = state;
    mForceRebuild = false;
    RebuildKeepingBuild();
}

void CLCDPanePrmBlkRackFxDst::OnTargetFxChanged()
{
    if (mUnit >= 0) return;
    const int before = GetUnit();
    BindSources();
    // Two effects can have equal bits, yet the old buttons hold the old unit's returns, so a new
    // unit forces a rebuild.
    if (GetUnit() != before) mForceRebuild = true;
    UpdateBlock();
}

void CLCDPanePrmBlkRackFxDst::DrawSelf(CHMIGraphPort& port)
{
    const CHMIPoint size = GetSize();
    port.SetBackColor(GetBackColor());
    // Filled even in state 0, which wipes the captions of a block that has just emptied.
    port.FillRect(0, 0, size.x, size.y);
    CLCDPanePrmBlk::DrawSelf(port);
    if (mState == 0) return;
    port.SetForeColor(kBlockTextColour);
    port.SetBackTransparent();
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(63, 2);
    port.DrawString("DESTINATION");
    port.SetFont(&gLCDTextFont14p);
    // Each letter sits 13 rows below its button's top (12 + 13, 49 + 13); move it together with
    // DstButtonScript.
    if (mState & 1) {
        port.MoveTo(0, 25);
        port.DrawString("L");
    }
    if (mState & 2) {
        port.MoveTo(0, 62);
        port.DrawString("R");
    }
}
