/*
 * Copies chosen settings of the selected channel to a set of other channels. The parameter buttons
 * edit bits of gChCopyMask and the destination buttons edit bytes of gChCopyDestIn or
 * gChCopyDestOut, so Paste needs nothing from the buttons themselves. PASTE asks first, then
 * PasteChCopy calls Paste, which trims the mask to what the source has, captures the source once
 * and applies it to each marked destination through a filter. Inputs and outputs have separate
 * layouts, scripts, buffers and filters, and the popup rebuilds itself when the selection moves
 * from one to the other.
 */
#include "console/kit/channel/ChCopyPopup.h"

#include <cstring>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/script/HMIScript.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/data/library/LibManager.h"
#include "console/params/id/PrmId.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"
#include "console/kit/channel/ChDispBlocks.h"
#include "console/kit/channel/ChEditPanes.h"
#include "console/kit/channel/CopyMtxMix.h"
#include "console/kit/library/LibSelBtnRev.h"
#include "console/widgets/ui/UISelectedCh.h"

// These three outlive the popup, so the choice of parameters is still there when it opens again;
// Paste clears the destinations of its own layout.
uint32_t gChCopyMask = kChCopyInitialMask;
int8_t gChCopyDestIn[kInputChannelCount] = {};
int8_t gChCopyDestOut[kChCopyOutputs] = {};

namespace {

constexpr int kOutDynType = 62;
constexpr int kMuteGroups = 4, kDcaGroups = 8;
constexpr int kBlankHeight = 16;

// The mute and DCA group parameter numbers of each kind.
int MuteGroupPrm(int kind)
{
    // MAIN comes before AUX in this numbering. The paste paths pass just the five kinds listed,
    // because ChCopyLayoutOf lets no other kind through, so -1 does not reach an id from there.
    switch (kind) {
    case kTargetChCh: return 4;
    case kTargetChAux: return 6;
    case kTargetChMain: return 5;
    case kTargetChMtx: return 7;
    case kTargetChMainC: return 8;
    default: return -1;
    }
}

int DcaGroupPrm(int kind)
{
    // Each number is the kind's mute group number plus 2, for example 6 for an input channel where
    // MuteGroupPrm has 4.
    switch (kind) {
    case kTargetChCh: return 6;
    case kTargetChAux: return 8;
    case kTargetChMain: return 7;
    case kTargetChMtx: return 9;
    case kTargetChMainC: return 10;
    default: return -1;
    }
}

PrmId MuteGroupId(const CTargetCh& ch, int group)
{
    return ScenePrmId::Make(kPrmBlockMuteGrp, group, ch.GetPairIndex(), MuteGroupPrm(ch.GetKind()));
}

PrmId DcaGroupId(const CTargetCh& ch, int group)
{
    return ScenePrmId::Make(kPrmBlockDcaGrp, group, ch.GetPairIndex(), DcaGroupPrm(ch.GetKind()));
}

PrmId PatchId(int ch) { return ScenePrmId::Make(kPrmBlockInPb, ch, 0, 0); }

CTargetCh OutputOfSlot(int slot)
{
    // The reverse of ChCopyOutputSlot, and the two must change together: slot 9 is matrix 1, slot
    // 13 is main 1 and slot 14 is MAIN C.
    if (slot < 8) return CTargetCh(kTargetChAux, slot);
    if (slot < 12) return CTargetCh(kTargetChMtx, slot - 8);
    if (slot < 14) return CTargetCh(kTargetChMain, slot - 12);
    return CTargetCh(kTargetChMainC, 0);
}

// ---- scripts

void DrawCaption(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    SetLCDTextStyle(port);
    port.MoveTo(32, 12);
    port.DrawString("Copy this CH");
}

// Ties a button to one bit of the shared mask, so that pressing it changes what the next paste
// copies.
SHMICtrlFields MaskBit(int bit) { return HMICtrl<CHMICtrlBitLong>(&gChCopyMask, bit); }

void AddSourcePart(CHMIScriptBuilder& b)
{
    b.Add<CHMIPaneScript>(HMIPt(0, 0), HMINativeDrawScript<&DrawCaption>());
    b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr);
    b.Add<CChEditPaneSrcInfo>(HMIPt(10, 32), HMISz(132, 36));
}

void AddKeys(CHMIScriptBuilder& b)
{
    // PASTE leads to a question first; nothing is written until PasteChCopy runs.
    b.Add<CLCDFKeyCmdr>(2, "PASTE", &ConfirmPasteChCopy, 0);
    b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
}

template <class Holders>
void AddDestinations(CHMIScriptBuilder& b, Holders holders)
{
    b.Add<CHMIPane>(HMIPt(0, 100)).Children([&](CHMIScriptBuilder& p) {
        p.Add<CLCDPaneSelBtnBoxCT>(HMIPt(43, 8), HMISz(616, 204), "Select DESTINATION");
        p.Children([&](CHMIScriptBuilder& box) {
            holders(box);
            box.Add<CLCDCrsSelBtnALL>(HMIPt(521, 3));
            box.Add<CLCDCrsSelBtnCLR>(HMIPt(571, 3));
        });
    });
}

const CHMIScript& InputScript()
{
    // Built on the first call and kept, so popups opened later share the same script.
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        AddSourcePart(b);
        b.Add<CLCDPaneSelBtnBox>(HMIPt(156, 8), HMISz(502, 83), "Select Parameters to COPY");
        // Columns 70 apart, but the third starts 76 from the second:
        // "Polarity" needs 73 pixels from its button's left edge.
        b.Children([](CHMIScriptBuilder& box) {
            // The plain blue buttons are offered for any input. The CChCopyCrsSelBtnSrc ones also
            // carry the section bits they depend on and the width to blank when the source lacks
            // them.
            box.Add<CLCDCrsSelBtnBlue>(HMIPt(5, 42), MaskBit(0), "Patch");
            box.Add<CChCopyCrsSelBtnSrc>(HMIPt(75, 42), MaskBit(2), "Polarity", 0x4u, 70);
            box.Add<CChCopyCrsSelBtnSrc>(HMIPt(151, 42), MaskBit(3), "ATT", 0x8u, 70);
            box.Add<CChCopyCrsSelBtnSrc>(HMIPt(221, 42), MaskBit(4), "HPF", 0x10u, 70);
            box.Add<CChCopyCrsSelBtnSrc>(HMIPt(291, 42), MaskBit(5), "Gate", 0x20u, 70);
            box.Add<CChCopyCrsSelBtnSrc>(HMIPt(361, 42), MaskBit(6), "Comp", 0x40u, 60);
            box.Add<CChCopyCrsSelBtnSrc>(HMIPt(431, 42), MaskBit(8), "EQ", 0x100u, 70);
            box.Add<CLCDCrsSelBtnBlue>(HMIPt(5, 62), MaskBit(14), "Fader");
            // Copy bits and section bits are numbered apart: Pan is copy bit 15 but depends on
            // 0x800, section bit 11, the pair {15, 11} in ChCopyMaskFor.
            box.Add<CChCopyCrsSelBtnSrc>(HMIPt(75, 62), MaskBit(15), "Pan", 0x800u, 70);
            box.Add<CChCopyCrsSelBtnSrc>(HMIPt(151, 62), MaskBit(9), "Send", 0x400u, 70);
            box.Add<CLCDCrsSelBtnBlue>(HMIPt(221, 62), MaskBit(13), "Direct");
            box.Add<CLCDCrsSelBtnBlue>(HMIPt(291, 62), MaskBit(17), "Group");
            box.Add<CLCDCrsSelBtnBlue>(HMIPt(361, 62), MaskBit(12), "To MAIN");
            box.Add<CLCDCrsSelBtnALL>(HMIPt(408, 3));
            box.Add<CLCDCrsSelBtnCLR>(HMIPt(458, 3));
        });
        AddDestinations(b, [](CHMIScriptBuilder& box) {
            // Four columns of eight, 160 apart: the third starts at x 325 and holds channels 16 to
            // 23.
            for (int c = 0; c < 4; ++c) box.Add<CChCopyPaneDestHolder>(HMIPt(5 + 160 * c, 42), kTargetChCh, 8 * c, 8);
        });
        AddKeys(b);
        return b.Build();
    }();
    return script;
}

const CHMIScript& OutputScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        AddSourcePart(b);
        b.Add<CLCDPaneSelBtnBox>(HMIPt(155, 8), HMISz(504, 83), "Select Parameters to COPY");
        b.Children([](CHMIScriptBuilder& box) {
            box.Add<CChCopyCrsSelBtnSrc>(HMIPt(16, 42), MaskBit(3), "ATT", 0x8u, 90);
            box.Add<CChCopyCrsSelBtnSrc>(HMIPt(106, 42), MaskBit(8), "EQ", 0x100u, 90);
            box.Add<CLCDCrsSelBtnBlue>(HMIPt(196, 42), MaskBit(14), "Fader");
            box.Add<CChCopyCrsSelBtnSrc>(HMIPt(286, 42), MaskBit(16), "Balance", 0xCu, 90);
            box.Add<CChCopyCrsSelBtnSrcLimiter>(HMIPt(16, 62), MaskBit(7), "Limiter", 0x200u, 90);
            box.Add<CChCopyCrsSelBtnSrc>(HMIPt(106, 62), MaskBit(19), "Delay", 0x40000u, 90);
            box.Add<CLCDCrsSelBtnBlue>(HMIPt(196, 62), MaskBit(17), "Group");
            // The output layout uses copy bit 11 for "To MAIN" where the input layout uses 12, so
            // the two choices are kept apart in the shared mask.
            box.Add<CChCopyCrsSelBtnSrcAuxOnly>(HMIPt(286, 62), MaskBit(11), "To MAIN", 0x8000u, 125);
            box.Add<CLCDCrsSelBtnALL>(HMIPt(409, 3));
            box.Add<CLCDCrsSelBtnCLR>(HMIPt(459, 3));
        });
        AddDestinations(b, [](CHMIScriptBuilder& box) {
            box.Add<CChCopyPaneDestHolder>(HMIPt(145, 42), kTargetChAux, 0, 8);
            box.Add<CChCopyPaneDestHolder>(HMIPt(345, 42), kTargetChMtx, 0, 4);
            // Four matrix buttons 20 apart end at y 122, so the main pair fits below them in the
            // same column. MAIN C has no holder, though it can be the source.
            box.Add<CChCopyPaneDestHolder>(HMIPt(345, 142), kTargetChMain, 0, 2);
        });
        AddKeys(b);
        return b.Build();
    }();
    return script;
}

const char* TitleOf(int layout) { return layout == kChCopyLayoutOutput ? "AUX/MTX/MAIN COPY" : "CHANNEL COPY"; }

int SelectedLayout()
{
    // No selected channel counts as no layout, as does a kind that cannot be copied.
    return gSelTargetCh ? ChCopyLayoutOf(gSelTargetCh->GetKind()) : kChCopyLayoutNone;
}

}  // namespace

// ---- rules

int ChCopyOutputSlot(int kind, int index)
{
    // Numbers the outputs as AUX 0 to 7, matrix 8 to 11, main 12 and 13 and MAIN C 14, which
    // ignores the index. An index outside its kind's range gives -1 and must not be used on
    // gChCopyDestOut.
    switch (kind) {
    case kTargetChAux: return index >= 0 && index < 8 ? index : -1;
    case kTargetChMtx: return index >= 0 && index < 4 ? 8 + index : -1;
    case kTargetChMain: return index >= 0 && index < 2 ? 12 + index : -1;
    case kTargetChMainC: return 14;
    default: return -1;
    }
}

int ChCopyLayoutOf(int kind)
{
    switch (kind) {
    case kTargetChCh: return kChCopyLayoutInput;
    case kTargetChAux:
    case kTargetChMain:
    case kTargetChMtx:
    case kTargetChMainC: return kChCopyLayoutOutput;
    default: return kChCopyLayoutNone;
    }
}

uint32_t ChCopyMaskFor(uint32_t mask, uint32_t sections)
{
    // Copy bit, section bit.
    static constexpr int kNeeds[][2] = {{2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 9},  {8, 8},
                                        {9, 10},  {10, 17}, {11, 15}, {12, 16}, {15, 11}, {16, 12}};
    // Drops the copy bits whose section the source lacks: without section bit 10, copy bit 9
    // (Send) is cleared. This is needed because the mask is shared by all sources and keeps bits
    // chosen for an earlier one. Bits without a row, such as 0, 14 and 17, pass unchanged.
    for (const auto& n : kNeeds)
        if (!(sections & (1u << n[1]))) mask &= ~(1u << n[0]);
    return mask;
}

void ChCopyInputFilter(uint32_t mask, CChLibManagerBase::CFilter& filter)
{
    // Filter item, copy bit.
    static constexpr int kItems[][2] = {{3, 2},   {4, 3},   {5, 4},   {6, 5},   {7, 6},   {8, 8},
                                        {10, 9},  {11, 12}, {12, 14}, {13, 15}, {14, 13}, {15, 18}};
    // The filter works the other way round from the mask: a set item is held back. With copy bit 8
    // (EQ) off, item 8 is set; with it on, the item stays clear. Copy bits 0 and 17, patch and
    // groups, have no item because PasteInput writes those itself.
    filter.ClearAll();
    for (const auto& i : kItems)
        if (!(mask & (1u << i[1]))) filter.Set(i[0]);
}

void ChCopyOutputFilter(uint32_t mask, CChLibManagerBase::CFilter& filter)
{
    // Copy bit 7 has two rows, so the one Limiter button governs items 7 and 9 together.
    static constexpr int kItems[][2] = {{4, 3},   {7, 7},   {9, 7},   {8, 8},   {11, 11},
                                        {12, 14}, {13, 16}, {15, 18}, {16, 19}};
    filter.ClearAll();
    for (const auto& i : kItems)
        if (!(mask & (1u << i[1]))) filter.Set(i[0]);
}

// ---- the popup

CLCDWinPopupChCopy::CLCDWinPopupChCopy(CDataStream& stream, CHMIPane* parent)
    : CLCDWindowPopup(stream, parent), CTargetChListener(gSelTargetCh)
{
    // Fixed before ReadRest builds the children, because GetChildScript chooses the script by it.
    mLayout = static_cast<uint8_t>(SelectedLayout());
    mTitleText = TitleOf(mLayout);
    SetTitle(mTitleText);
}

void CLCDWinPopupChCopy::ReadRest(CDataStream& stream)
{
    CLCDWindowPopup::ReadRest(stream);
    BuildChildren();
}

const CHMIScript* CLCDWinPopupChCopy::GetChildScript() const
{
    switch (mLayout) {
    case kChCopyLayoutInput: return &InputScript();
    case kChCopyLayoutOutput: return &OutputScript();
    default: return nullptr;
    }
}

void CLCDWinPopupChCopy::OnTargetChChanged()
{
    const int layout = SelectedLayout();
    // Moving between channels of one layout keeps the children; the parameter buttons listen to
    // the selection themselves.
    if (layout == mLayout) return;
    if (layout == kChCopyLayoutNone) {
        RequestClose();
        return;
    }
    // The layout is stored before Rebuild so that the other script is picked. The F-keys come from
    // that script too, hence the update request after it.
    mLayout = static_cast<uint8_t>(layout);
    mTitleText = TitleOf(mLayout);
    SetTitle(mTitleText);
    Rebuild();
    if (gHMIFKeyManager) gHMIFKeyManager->RequestUpdate();
}

void CLCDWinPopupChCopy::SaveGroups(const CTargetCh& source)
{
    // Remembers the source's membership in the 4 mute and 8 DCA groups for WriteGroups.
    for (int g = 0; g < kMuteGroups; ++g) mMuteGroups[g] = gCurSceneRW->Get(MuteGroupId(source, g));
    for (int g = 0; g < kDcaGroups; ++g) mDcaGroups[g] = gCurSceneRW->Get(DcaGroupId(source, g));
}

void CLCDWinPopupChCopy::WriteGroups(const CTargetCh& destination)
{
    // Writes all twelve values, those of groups the source is not in as well, so the destination's
    // membership is replaced and not added to.
    for (int g = 0; g < kMuteGroups; ++g)
        gCurSceneRW->SetChecked(MuteGroupId(destination, g), mMuteGroups[g], kPrmWriteEdit);
    for (int g = 0; g < kDcaGroups; ++g)
        gCurSceneRW->SetChecked(DcaGroupId(destination, g), mDcaGroups[g], kPrmWriteEdit);
}

void CLCDWinPopupChCopy::PasteInput(const CTargetCh& source, uint32_t mask)
{
    CLibManager* manager = CLibManagerServer::GetManager(kLibKindCh);
    // Without a manager or a successful capture nothing is written to any destination.
    if (!manager || !manager->CaptureCurrent(&mInput, source.GetKind(), source.GetIndex())) return;
    const int patch = gCurSceneRW->Get(PatchId(source.GetIndex()));
    // Settings, patch and groups are all read before the loop writes anything, so a source that is
    // marked as a destination too cannot alter what the channels after it get.
    SaveGroups(source);
    CChLibManagerBase::CFilter filter;
    ChCopyInputFilter(mask, filter);
    for (int i = 0; i < kInputChannelCount; ++i) {
        if (!gChCopyDestIn[i]) continue;
        // Patch (bit 0) and groups (bit 17) are not part of the captured buffer's filter, so each
        // is tested and written on its own.
        if (mask & 1u) gCurSceneRW->SetChecked(PatchId(i), patch, kPrmWriteEdit);
        manager->ApplyBuffer(&mInput, kTargetChCh, i, &filter);
        if (mask & (1u << 17)) WriteGroups(CTargetCh(kTargetChCh, i));
    }
}

void CLCDWinPopupChCopy::PasteOutput(const CTargetCh& source, uint32_t mask)
{
    CLibManager* manager = CLibManagerServer::GetManager(kLibKindOutCh);
    if (!manager || !manager->CaptureCurrent(&mOutput, source.GetKind(), source.GetIndex())) return;
    SaveGroups(source);
    CChLibManagerBase::CFilter filter;
    ChCopyOutputFilter(mask, filter);
    for (int slot = 0; slot < kChCopyOutputs; ++slot) {
        if (!gChCopyDestOut[slot]) continue;
        const CTargetCh destination = OutputOfSlot(slot);
        // The destination may be of another kind than the source, such as an AUX copied to a
        // matrix, so its own kind is passed along. The filter was trimmed by the source's sections
        // alone.
        manager->ApplyBuffer(&mOutput, destination.GetKind(), destination.GetIndex(), &filter);
        if (mask & (1u << 17)) WriteGroups(destination);
    }
}

void CLCDWinPopupChCopy::Paste()
{
    if (!gSelTargetCh || !gCurSceneRW) return;
    // Built from kind and index, so the paste keeps one source whatever the selection does
    // meanwhile.
    const CTargetCh source(gSelTargetCh->GetKind(), gSelTargetCh->GetIndex());
    const uint32_t mask = ChCopyMaskFor(gChCopyMask, static_cast<uint32_t>(source.GetSectionMask()));
    switch (ChCopyLayoutOf(source.GetKind())) {
    case kChCopyLayoutInput:
        PasteInput(source, mask);
        break;
    case kChCopyLayoutOutput:
        PasteOutput(source, mask);
        break;
    default: return;
    }
    // The marks are dropped so that the next paste starts with no destinations; gChCopyMask is
    // kept. Buttons show these bytes, hence the redraw.
    if (mLayout == kChCopyLayoutInput) std::memset(gChCopyDestIn, 0, sizeof gChCopyDestIn);
    if (mLayout == kChCopyLayoutOutput) std::memset(gChCopyDestOut, 0, sizeof gChCopyDestOut);
    Invalidate();
}

const CHMIScript& ChCopyPopupScript()
{
    // The negative position docks the popup to the bottom of the screen area.
    static const CHMIScript script = CHMIScriptBuilder()
                                         .Add<CLCDWinPopupChCopy>(HMIPt(-1, -1), HMISz(-1, 374), nullptr, nullptr)
                                         .Build();
    return script;
}

bool OpenChCopyPopup(CHMIFKeyCmdr* command)
{
    // Without a command or an owner pane the popup opens with no parent.
    CHMIPane* owner = command ? command->GetOwnerPane() : nullptr;
    return OpenWindowScriptWithArg(&ChCopyPopupScript(), owner ? owner->GetRootWindow() : nullptr) != nullptr;
}

bool ConfirmPasteChCopy(int32_t /*user*/, CHMIFKeyCmdr* command) { return AskPaste(command, &PasteChCopy); }

int PasteChCopy(intptr_t popup, CHMIFKeyCmdr* command)
{
    if (command) command->CloseWindow();
    // The integer is turned back into CHMIWindow* first and then cast dynamically: the popup has
    // several bases, so going straight to its type could give a wrong address. A window of another
    // type ends with 0.
    auto* window = dynamic_cast<CLCDWinPopupChCopy*>(reinterpret_cast<CHMIWindow*>(popup));
    if (!window) return 0;
    window->Paste();
    return 1;
}

// ---- parameter buttons

CChCopyCrsSelBtnSrc::CChCopyCrsSelBtnSrc(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsSelBtnBlue(stream, parent), CTargetChListener(gSelTargetCh)
{
}

void CChCopyCrsSelBtnSrc::ReadRest(CDataStream& stream)
{
    CLCDCrsSelBtnBlue::ReadRest(stream);
    // Read in the order in which the scripts store them after the mask bit and title: section
    // bits, then the blanking width.
    mSections = static_cast<uint32_t>(HMIReadI32(stream));
    mWidth = HMIReadU8(stream);
    // Kept so that OnTargetChChanged can tell whether the state really changed.
    mAvailable = IsCopyItemAvailable();
    CHMICursor::SetEnabled(mAvailable);
}

bool CChCopyCrsSelBtnSrc::IsCopyItemAvailable() const
{
    const CTargetChServer* server = GetServer();
    // One matching section bit is enough; without a target channel server the item is not
    // available.
    return server && (static_cast<uint32_t>(server->GetSectionMask()) & mSections) != 0;
}

void CChCopyCrsSelBtnSrc::OnTargetChChanged()
{
    const bool available = IsCopyItemAvailable();
    if (available == mAvailable) return;
    mAvailable = available;
    // The cursor must not stop on a blanked button, so its enabling follows the availability.
    CHMICursor::SetEnabled(mAvailable);
    Invalidate();
}

void CChCopyCrsSelBtnSrc::DrawSelf(CHMIGraphPort& port)
{
    if (mAvailable) {
        CLCDCrsSelBtnBlue::DrawSelf(port);
        return;
    }
    // Blanks the button's place. Its bit in gChCopyMask is not touched, so the choice is back when
    // a source with that section is selected.
    port.SetBackColor(GetBackColor());
    port.FillRect(CHMIRect(0, 0, mWidth, kBlankHeight));
}

void CChCopyCrsSelBtnSrcAuxOnly::DrawTitle(CHMIGraphPort& port)
{
    CChCopyCrsSelBtnSrc::DrawTitle(port);
    DrawAuxOnlyTag(port);
}

CChCopyCrsSelBtnSrcLimiter::CChCopyCrsSelBtnSrcLimiter(CDataStream& stream, CHMIPane* parent)
    : CChCopyCrsSelBtnSrc(stream, parent), CPrmListener(static_cast<CHMIPane*>(this))
{
    if (gSelTargetCh) {
        // The reference is taken from the channel selected when the button is built; with none
        // selected InitPrm is not called.
        const SPrmRef ref = gSelTargetCh->GetDirectPrmRef(kOutDynType, 0);
        InitPrm(ref.mId, ref.mOffset);
    }
}

void CChCopyCrsSelBtnSrcLimiter::DrawTitle(CHMIGraphPort& port)
{
    // A parameter value of 1 shows "Comp" in place of the title from the script.
    port.DrawString(CPrmListener::GetValue() == 1 ? "Comp" : GetText());
}

// ---- destinations

CChCopyPaneDestHolder::CChCopyPaneDestHolder(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
{
    // The order matches the script arguments: kind, first index, count. All three are needed by
    // the time ReadRest makes the buttons.
    mKind = static_cast<int8_t>(HMIReadU8(stream));
    mFirst = HMIReadU8(stream);
    mCount = HMIReadU8(stream);
}

void CChCopyPaneDestHolder::ReadRest(CDataStream& stream)
{
    CHMIPane::ReadRest(stream);
    for (int i = 0; i < mCount; ++i) {
        const int index = mFirst + i;
        int8_t* byte = nullptr;
        if (mKind == kTargetChCh && index < kInputChannelCount) byte = &gChCopyDestIn[index];
        // An input kind gives -1 here, so the byte found above stays. An index with neither an
        // input byte nor an output slot gets no button.
        const int slot = ChCopyOutputSlot(mKind, index);
        if (slot >= 0) byte = &gChCopyDestOut[slot];
        if (!byte) continue;
        // Buttons stand 20 apart, the fourth at y 60. The script lasts for this pass of the loop
        // alone, but the byte it names is a global and outlives the button.
        const CHMIScript button = CHMIScriptBuilder()
                                      .Add<CLCDCrsSelBtnChName>(HMIPt(0, i % 8 * 20), HMICtrl<CHMICtrlChar>(byte, 0, 1),
                                                                mKind, index)
                                      .Build();
        AddChildrenFromScript(&button);
    }
}
