/*
 * Copies the selected matrix's mix to other matrices, and picks the input channel that feeds a
 * matrix source. In the copy popup the buttons collect destinations in gCopyMtxMixDest, PASTE asks
 * for confirmation, and on OK PasteMtxMix copies the sends and closes the popup. The source popup
 * works on the parameter in gMtxSourcePrmRef, which must be set before the window opens because
 * its constructors register on it. Radio buttons, the SELECT NONE key and the panel's strips all
 * change that one parameter, and its listeners redraw the boxes and LEDs.
 */
#include "console/kit/channel/CopyMtxMix.h"

#include <array>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/script/HMIScript.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"
#include "console/kit/channel/ChDispBlocks.h"
#include "console/kit/channel/ChEditPanes.h"
#include "console/panel/PanelLeds.h"
#include "console/panel/UIPanelChFader.h"
#include "console/panel/UIPanelLayer.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/ui/UISelectedCh.h"

// Bit i stands for matrix i, so the byte has room for eight destinations.
uint8_t gCopyMtxMixDest = 0;
// The popup's window and information boxes copy the id and offset when they are built, while the
// radio buttons and the write functions use this variable itself. It should therefore stay
// unchanged while the window is open.
SPrmRef gMtxSourcePrmRef;

namespace {

constexpr int kMtxSourcePrm = 89;  // the first of the two matrix sources of a channel
constexpr int kNoSource = -1;

// ---- COPY MTX MIX

void DrawCopyCaption(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    SetLCDTextStyle(port);
    // Centred over the source box.
    port.MoveTo(91, 12);
    // The source box starts at x 25 and is 132 wide, so its centre is 25 + 66 = 91.
    port.DrawStringCentered("Copy this MATRIX MIX");
}

// The 42 sources in paste order.
CTargetCh MixSource(int n)
{
    // 0 to 31 are the input channels, 32 to 39 the AUX channels (35 gives AUX index 3), 40 is MAIN
    // and 41 MAINC. Reading and writing both use this order, so a record's index identifies its
    // source.
    if (n < 32) return CTargetCh(kTargetChCh, n);
    if (n < 40) return CTargetCh(kTargetChAux, n - 32);
    if (n == 40) return CTargetCh(kTargetChMain, 0);
    return CTargetCh(kTargetChMainC, 0);
}

// One source's send to the matrix being copied.
struct MixRecord {
    int on = 0;
    int level = 0;
};

}  // namespace

CLCDWinPopupCopyMtxMix::CLCDWinPopupCopyMtxMix(CDataStream& stream, CHMIPane* parent)
    : CLCDWindowPopup(stream, parent), CTargetChListener(gSelTargetCh)
{
}

void CLCDWinPopupCopyMtxMix::OnTargetChChanged()
{
    const CTargetChServer* server = GetServer();
    // Choosing another matrix leaves the popup open, and that matrix becomes the one copied, since
    // CopyMtxMix looks at the selection only when it runs.
    if (!server || server->GetKind() != kTargetChMtx) RequestClose();
}

const CHMIScript& CopyMtxMixPopupScript()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWinPopupCopyMtxMix>(HMIPt(-1, -1), HMISz(-1, 214), "COPY MTX MIX", nullptr)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), HMINativeDrawScript<&DrawCopyCaption>())
                    .Children([](CHMIScriptBuilder& f) {
                        f.Add<CChEditPaneSrcInfo>(HMIPt(25, 32), HMISz(132, 36));
                        f.Add<CLCDPaneSelBtnBox>(HMIPt(182, 18), HMISz(337, 124), "Select DESTINATION");
                        f.Add<SelBtnBoxLabelPos>(103, 5);
                        f.Children([](CHMIScriptBuilder& box) {
                            // One button per matrix, 20 apart, each switching its own bit of
                            // gCopyMtxMixDest.
                            for (int i = 0; i < kMtxBusCount; ++i)
                                box.Add<CLCDCrsSelBtnChName>(HMIPt(105, 42 + 20 * i),
                                                             HMICtrl<CHMICtrlBitChar>(&gCopyMtxMixDest, i),
                                                             kTargetChMtx, i);
                            box.Add<CLCDCrsSelBtnALL>(HMIPt(244, 3));
                            box.Add<CLCDCrsSelBtnCLR>(HMIPt(294, 3));
                        });
                    });
                b.Add<CLCDFKeyCmdr>(2, "PASTE", &ConfirmPasteMtxMix, 0);
                b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
            })
            .Build();
    return script;
}

bool OpenCopyMtxMixPopup(CHMIFKeyCmdr* command)
{
    // Cleared at each opening, so destinations ticked last time are not pasted to by accident.
    gCopyMtxMixDest = 0;
    CHMIPane* owner = command ? command->GetOwnerPane() : nullptr;
    return OpenWindowScriptWithArg(&CopyMtxMixPopupScript(), owner ? owner->GetRootWindow() : nullptr) != nullptr;
}

bool AskPaste(CHMIFKeyCmdr* command, UIMsgCallback* onOK)
{
    CUIMsgWinReqConfirmSelCh request;
    request.mText = "Are you sure you want to paste?";
    request.mBtnLabel = "PASTE";
    request.mOnOK = onOK;
    CHMIPane* owner = command ? command->GetOwnerPane() : nullptr;
    // The popup's window travels through the message as an integer and comes back as the first
    // argument of the callback. It is 0 when the key has no owner pane.
    request.mUserData = reinterpret_cast<intptr_t>(owner ? owner->GetRootWindow() : nullptr);
    return request.Open(nullptr);
}

bool ConfirmPasteMtxMix(int32_t /*user*/, CHMIFKeyCmdr* command) { return AskPaste(command, &PasteMtxMix); }

void CopyMtxMix(uint8_t destinations)
{
    // Nothing is copied unless a matrix is selected and a scene is present. The selection is
    // tested again here because it may have changed since the popup was opened.
    if (!gSelTargetCh || gSelTargetCh->GetKind() != kTargetChMtx || !gCurSceneRW) return;
    const int src = gSelTargetCh->GetPairIndex();
    // Each source is read and written the way its own channel display
    // would: the left channel of a linked pair carries the pair.
    CTargetChServer source;
    // All sources are read before anything is written, so no write can alter what is still to be
    // copied. If the source matrix is ticked as a destination too, it just receives its own
    // values.
    std::array<MixRecord, kMtxMixSources> mix;
    for (int n = 0; n < kMtxMixSources; ++n) {
        const CTargetCh ch = MixSource(n);
        source.SelectQuiet(ch.GetKind(), ch.GetIndex());
        // Must follow each SelectQuiet and come before GetPrmRef, so that the references are
        // formed for the channel just selected and its pairing.
        source.UpdateOffsets();
        mix[n].on = source.GetPrmRef(kChPrmMtxSendOn, src).Get(gCurSceneRW);
        mix[n].level = source.GetPrmRef(kChPrmMtxSendLevel, src).Get(gCurSceneRW);
    }
    for (int i = 0; i < kMtxBusCount; ++i) {
        // With destinations 0x05, bits 0 and 2 are set and only the matrices with index 0 and 2
        // are written. With 0 nothing is written.
        if (!(destinations & (1 << i))) continue;
        const int dst = CTargetCh(kTargetChMtx, i).GetPairIndex();
        for (int n = 0; n < kMtxMixSources; ++n) {
            const CTargetCh ch = MixSource(n);
            // The source is selected afresh for each destination, because the one server object
            // steps through all the channels and holds only the latest.
            source.SelectQuiet(ch.GetKind(), ch.GetIndex());
            source.UpdateOffsets();
            gCurSceneRW->SetChecked(source.GetPrmRef(kChPrmMtxSendOn, dst).GetId(), mix[n].on, kPrmWriteEdit);
            gCurSceneRW->SetChecked(source.GetPrmRef(kChPrmMtxSendLevel, dst).GetId(), mix[n].level, kPrmWriteEdit);
        }
    }
}

int PasteMtxMix(intptr_t popup, CHMIFKeyCmdr* command)
{
    // The message window goes first, then the mix is copied, then the popup is asked to close. The
    // destinations are read from gCopyMtxMixDest at this moment, not when PASTE was pressed.
    if (command) command->CloseWindow();
    CopyMtxMix(gCopyMtxMixDest);
    if (auto* window = reinterpret_cast<CHMIWindow*>(popup)) window->RequestClose();
    return 1;
}

// ---- MATRIX SOURCE SELECT

namespace {

int CurrentMtxSource()
{
    // A missing scene or an invalid reference reads as -1, the same as NONE, so callers need no
    // separate test.
    return gCurSceneRW && gMtxSourcePrmRef.IsValid() ? gMtxSourcePrmRef.Get(gCurSceneRW) : kNoSource;
}

bool MtxSourceLocked()
{
    // Uses the same arguments as AddSelChLock, so the keys and strips obey the same lock as the
    // radio buttons.
    CUICtrlLockSelCh lock(255, 255);
    return CUICtrlLock::CheckLocked(lock) != 0;
}

void WriteMtxSource(int value)
{
    // Does not test the lock itself; AssignCh and SelectNoMtxSource do so before they call it.
    if (!gCurSceneRW || !gMtxSourcePrmRef.IsValid()) return;
    gCurSceneRW->SetChecked(gMtxSourcePrmRef.GetId(), value, kPrmWriteEdit);
}

// Binds to the address of the variable rather than to a parameter, so the script, built only once,
// serves whichever source the reference names at opening.
SHMICtrlFields SourceCtrl() { return HMICtrl<CHMICtrlPrmPtrID>(&gMtxSourcePrmRef); }

void AddSelChLock(CHMIScriptBuilder& b) { AddChDispLock(b, 255, 255); }

// Each column is two pixels shorter than the one before: the first covers y to y + 12, and the
// seventh is the single pixel y + 6.
void DrawArrowHead(CHMIGraphPort& port, int x, int y)
{
    // 7 x 13, pointing right.
    for (int i = 0; i < 7; ++i) port.DrawVLine(x + i, y + i, y + 12 - i);
}

void DrawSourceFrame(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    port.SetForeColor(0);
    port.DrawHLine(0, 89, 701);
    port.FrameRect(55, 34, 188, 81);
    port.FrameRect(285, 34, 418, 81);
    // The shaft ends at x 273 and the head begins at 274 with its tip at (280, 56), level with the
    // shaft and just short of the right frame at 285.
    port.DrawHLine(191, 56, 273);
    DrawArrowHead(port, 274, 50);
    SetLCDTextStyle(port);
    port.MoveTo(63, 14);
    port.DrawString("Current Selection");
}

const char* const kCopyMixPageNames[2] = {"CH 1-24", "CH 25-48"};

// Each page's tab key refers to the other page. Page 0 is built while pages[1] is still empty, so
// the key has to refer to the array element, whose address must not change afterwards.
CHMIScript PageScript(int page, const std::array<CHMIScript, 2>& pages)
{
    return CHMIScriptBuilder()
        .Add<CLCDWinPopupMtxSrcSel>(HMIPt(-1, -1), HMISz(-1, 374), "MATRIX SOURCE SELECT", nullptr)
        .Children([&](CHMIScriptBuilder& b) {
            b.Add<CLCDPaneWinCloseSelCh>(HMIPt(0, 0));
            b.Add<CHMIPaneScript>(HMIPt(0, 0), HMINativeDrawScript<&DrawSourceFrame>());
            b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, 89), nullptr).Children([](CHMIScriptBuilder& c) {
                c.Add<CLCDPaneInfoMtxSrcSel>(HMIPt(58, 37), HMISz(126, 40));
                c.Add<CLCDPaneInfoMtxCurCh>(HMIPt(288, 37), HMISz(126, 40));
            });
            b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 90), HMISz(-1, -1), nullptr).Children([&](CHMIScriptBuilder& c) {
                c.Add<CLCDPaneSelBtnBox>(HMIPt(43, 8), HMISz(616, 214), "Select Channel for MATRIX");
                c.Add<SelBtnBoxLabelPos>(229, 5);
                c.Children([&](CHMIScriptBuilder& r) {
                    r.Add<CLCDCrsRadioBlue>(HMIPt(5, 32), SourceCtrl(), "NONE", kNoSource);
                    AddSelChLock(r);
                    // The argument is the first channel of the page: 0 or 24.
                    r.Add<CChEditPaneMtxSrcHolder>(HMIPt(5, 52), 24 * page);
                });
            });
            b.Add<CLCDPaneTabCurLineG>(HMIPt(page + 1, 0));
            for (int p = 0; p < 2; ++p) {
                if (p == page)
                    b.Add<CLCDFKeyTabCurrentG>(p, kCopyMixPageNames[p]);
                else
                    b.Add<CLCDFKeyTabOthersG>(p, kCopyMixPageNames[p], &FKeySwitchWindow, HMIScriptUserValue(pages[p]));
            }
            b.Add<CLCDFKeyCmdr>(5, "SELECT\rNONE", &SelectNoMtxSource, 0);
            b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
        })
        .Build();
}

CUIPanelChStrip* CopyMixStripOf(int strip)
{
    // Gives null for a missing panel layer, a missing strip and a strip without a channel alike,
    // so callers handle all three with one test.
    CUIPanelChStrip* s = gUIPanelLayer ? gUIPanelLayer->GetStrip(strip) : nullptr;
    return s && s->HasChannel() ? s : nullptr;
}

}  // namespace

const CHMIScript& MtxSrcSelPageScript(int page)
{
    static std::array<CHMIScript, 2> pages;
    // The static initialiser fills both pages on the first call only, since the tab keys need the
    // two to exist together.
    static const bool built = [] {
        for (int p = 0; p < 2; ++p) pages[p] = PageScript(p, pages);
        return true;
    }();
    (void)built;
    // A page number other than 1 gives the first page.
    return pages[page == 1 ? 1 : 0];
}

bool SelectNoMtxSource(int32_t /*user*/, CHMIFKeyCmdr* /*command*/)
{
    // While the lock is on, the parameter is left alone and the key returns false.
    if (MtxSourceLocked()) return false;
    WriteMtxSource(kNoSource);
    return true;
}

CLCDWinPopupMtxSrcSel::CLCDWinPopupMtxSrcSel(CDataStream& stream, CHMIPane* parent) : CLCDWindowPopup2(stream, parent)
{
    SetWindowId(kWinIdMtxSrcSel);
    // Registers the window on the source parameter, so a change made by a radio button, a key or a
    // strip arrives in OnChange and moves the LED.
    InitPrm(gMtxSourcePrmRef.mId, gMtxSourcePrmRef.mOffset);
}

CTargetCh CLCDWinPopupMtxSrcSel::GetAssignedCh() const
{
    const int v = CurrentMtxSource();
    return v >= 0 ? CTargetCh(kTargetChCh, v) : CTargetCh();
}

void CLCDWinPopupMtxSrcSel::AssignCh(const CTargetCh& target)
{
    if (target.GetKind() != kTargetChCh || MtxSourceLocked()) return;
    // Choosing the channel that is already the source clears it: with source 4, index 4 writes -1
    // and index 7 writes 7. Targets that are not input channels are ignored.
    WriteMtxSource(target.GetIndex() == CurrentMtxSource() ? kNoSource : target.GetIndex());
}

void CLCDWinPopupMtxSrcSel::UpdateLed(int strip)
{
    // The LEDs are touched only while this window is the panel's current handler, so it does not
    // overwrite what another handler shows.
    if (gCurPanelChSelHandler != this || !gPanelReplicaView) return;
    const CUIPanelChStrip* s = CopyMixStripOf(strip);
    const CTargetCh current = GetAssignedCh();
    // The strip carrying the source channel gets 2 and the others 0. A strip without a channel, or
    // a source of NONE, also gives 0.
    gPanelReplicaView->SetChSelLED(strip, s && !current.IsNone() && *s == current ? 2 : 0);
}

void CLCDWinPopupMtxSrcSel::OnPress(int strip)
{
    if (const CUIPanelChStrip* s = CopyMixStripOf(strip)) AssignCh(*s);
}

void CLCDWinPopupMtxSrcSel::RefreshLeds(int strip)
{
    if (gCurPanelChSelHandler == this) UpdatePanelSelLeds(strip);
}

// Passes -1 instead of a strip number, because a new source affects two strips: the one that loses
// the light and the one that gains it.
void CLCDWinPopupMtxSrcSel::OnChange() { RefreshLeds(-1); }

CChEditPaneMtxSrcHolder::CChEditPaneMtxSrcHolder(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
{
    mFirst = HMIReadU8(stream);
}

void CChEditPaneMtxSrcHolder::ReadRest(CDataStream& stream)
{
    CHMIPane::ReadRest(stream);
    const int count = CTargetCh::ChCountOf(kTargetChCh);
    // Stops at the last input channel: with 32 channels the page starting at 24 gets 8 buttons,
    // not 24.
    for (int i = 0; i < 24 && mFirst + i < count; ++i) {
        // Three columns of eight, filled downwards: i = 9 lands in the second column, second row,
        // at (240, 20).
        mRowOrigin = CHMIPoint(i / 8 * 240, i % 8 * 20);
        CHMIScriptBuilder b;
        b.Add<CLCDCrsRadioChName>(mRowOrigin, SourceCtrl(), mFirst + i, kTargetChCh, mFirst + i);
        // Added right after its button, so that each radio button carries the selected channel's
        // lock.
        AddSelChLock(b);
        const CHMIScript button = b.Build();
        AddChildrenFromScript(&button);
    }
}

// ---- information boxes

CLCDPaneInfoMtxSrcSel::CLCDPaneInfoMtxSrcSel(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneInfoBox(stream, parent), CPrmListenerChNumber(static_cast<CHMIPane*>(this))
{
    InitPrm(gMtxSourcePrmRef.mId, gMtxSourcePrmRef.mOffset);
    const int v = GetCachedValue();
    // With NONE the name listener has no channel to follow; DrawInfo returns before it uses the
    // name.
    if (v >= 0) GetName().SetTargetCh(kTargetChCh, v);
}

void CLCDPaneInfoMtxSrcSel::OnChange()
{
    const int v = GetValue();
    // The name listener moves to the new source, so a later renaming of that channel reaches this
    // box. On NONE it keeps its former channel, which is not drawn.
    if (v >= 0) GetName().SetTargetCh(kTargetChCh, v);
    CHMIPane::Draw();
}

void CLCDPaneInfoMtxSrcSel::DrawInfo(CHMIGraphPort& port)
{
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont5x9pl);
    const int x = GetSize().x / 2;
    const int v = GetCachedValue();
    // Zero is the first input channel, so only negative values mean NONE.
    if (v < 0) {
        port.MoveTo(x, 6);
        port.DrawStringCentered("NONE");
        return;
    }
    port.MoveTo(x, 24);
    port.DrawStringCentered("DIRECT OUT");
    port.MoveTo(9, 6);
    CTargetCh(kTargetChCh, v).DrawLongName(port);
    GetName().DrawChName(port, CHMIRect(55, 2, 55 + 61, 2 + 18), 34);
}

CLCDPaneInfoMtxCurCh::CLCDPaneInfoMtxCurCh(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneInfoBox(stream, parent), CPrmListenerChName(static_cast<CHMIPane*>(this))
{
    // The channel is taken once, when the box is built.
    if (gSelTargetCh) SetTargetCh(gSelTargetCh->GetKind(), gSelTargetCh->GetIndex());
}

void CLCDPaneInfoMtxCurCh::DrawInfo(CHMIGraphPort& port)
{
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont5x9pl);
    bool first = false;
    // Tells which of the channel's two sources is being edited by comparing parameter ids: a match
    // with element 0 of parameter 89 shows "CH A", anything else "CH B".
    if (gSelTargetCh && !gSelTargetCh->IsNone())
        first = gMtxSourcePrmRef.GetId() == gSelTargetCh->GetPrmRef(kMtxSourcePrm, 0).GetId();
    port.MoveTo(GetSize().x / 2, 24);
    port.DrawStringCentered(first ? "CH A" : "CH B");
    if (IsNone()) return;
    port.MoveTo(9, 6);
    DrawLongName(port);
    DrawChName(port, CHMIRect(55, 2, 55 + 61, 2 + 18), 34);
}
