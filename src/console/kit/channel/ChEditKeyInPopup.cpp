/*
 * Builds the four pages of the select popup with their radios and information boxes, and writes
 * the chosen source to the parameter that the opening button left in the globals. The page scripts
 * are made once and serve gate and compressor alike, so they carry the address of the parameter
 * reference, not its value. The radios edit through a control that shares the popup's lock, while
 * the SELF key and the channel SEL keys go through WriteSource, which checks the same lock. The
 * window listens to the parameter and updates the SEL lamps when it changes, whichever way the
 * change came.
 */
#include "console/kit/channel/ChEditKeyInPopup.h"

#include <array>
#include <cstdio>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/params/id/PrmId.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"
#include "console/panel/PanelLeds.h"
#include "console/panel/UIPanelChFader.h"
#include "console/panel/UIPanelLayer.h"
#include "console/widgets/patchbay/PBPortBank.h"

namespace {

constexpr int kGateKeyInPrm = 18;

// The low byte of the id tells the gate's key-in from the compressor's; the texts of both
// information boxes depend on it.
bool IsGateKeyIn() { return (gKeyInPrmRef.GetId() & 0xFF) == kGateKeyInPrm; }

int CurrentSource()
{
    // Without a scene or a valid reference the answer is -2, which maps to no channel, so no SEL
    // lamp is lit.
    return gCurSceneRW && gKeyInPrmRef.IsValid() ? gKeyInPrmRef.Get(gCurSceneRW) : kKeyInNone;
}

void WriteSource(int source)
{
    // A refusing lock, a missing scene or an invalid reference drops the write.
    if (CUICtrlLock::CheckLocked(gKeyInLock) || !gCurSceneRW || !gKeyInPrmRef.IsValid()) return;
    gCurSceneRW->SetChecked(gKeyInPrmRef.GetId(), source, kPrmWriteEdit);
}

CUIPanelChStrip* StripOf(int strip)
{
    CUIPanelChStrip* s = gUIPanelLayer ? gUIPanelLayer->GetStrip(strip) : nullptr;
    // A strip without a channel counts as no strip, so callers need just one null test before
    // using it as a channel.
    return s && s->HasChannel() ? s : nullptr;
}

// Hands over the address of the global, so the buttons of a script built once work on whichever
// parameter the last opening button stored there.
SHMICtrlFields KeyInCtrl() { return HMICtrl<CChEditCtrlPrmKeyIn>(&gKeyInPrmRef); }

// A label and name of a channel at (9, y) and beside it.
void DrawChannel(CHMIGraphPort& port, const CTargetCh& ch, int y)
{
    port.MoveTo(9, y);
    ch.DrawLongName(port);
    char name[8] = {};
    if (GetTargetChName(ch.GetKind(), ch.GetIndex(), name)) {
        port.MoveTo(90, y);
        port.DrawStringCentered(name);
    }
}

// ---- the frame shared by the pages

void DrawArrow(CHMIGraphPort& port, int x, int y)
{
    // 7 x 13, pointing right.
    for (int i = 0; i < 7; ++i) port.DrawVLine(x + i, y + i, y + 12 - i);
}

void DrawFrameBackground(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    port.SetForeColor(0);
    port.DrawHLine(0, 89, 701);
    port.FrameRect(55, 34, 188, 81);
    port.FrameRect(285, 34, 418, 81);
    port.DrawHLine(191, 56, 273);
    // Column i runs from y + i to y + 12 - i, so the tip is at (280, 56), on the row of the line
    // drawn just before.
    DrawArrow(port, 274, 50);
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(80, 14);
    port.DrawString("Current KEY");
    port.MoveTo(250, 14);
    port.DrawString("Assign KEY for this DYNAMICS");
}

const char* const kPageNames[4] = {"CH 1-32", "BUS", "Vesk", "CONSOLE"};

void AddPageButtons(CHMIScriptBuilder& b, int page)
{
    switch (page) {
    case 0:
        b.Add<CLCDCrsRadioBlue>(HMIPt(5, 32), KeyInCtrl(), "SELF", kKeyInSelf);
        // Column c starts at channel index 8 * c: the last one, c = 3, stands at x = 485 and holds
        // CH 25 to 32.
        for (int c = 0; c < 4; ++c) b.Add<CChEditPaneKeyInHolder>(HMIPt(5 + 160 * c, 52), kTargetChCh, 8 * c, 8);
        break;
    case 1:
        b.Add<CChEditPaneKeyInHolder>(HMIPt(145, 52), kTargetChAux, 0, 8);
        b.Add<CChEditPaneKeyInHolder>(HMIPt(345, 52), kTargetChMtx, 0, 4);
        // Indexes 0 and 1 are MAIN L and R. MAIN C has no radio here; the MAIN SEL key steps to
        // it.
        b.Add<CChEditPaneKeyInHolder>(HMIPt(345, 152), kTargetChMain, 0, 2);
        break;
    case 2:
        // Source 68 is port 0, so these five columns are sources 68 to 107, ports 0 to 39. The
        // third argument numbers the buttons for the names drawn when a port has no label.
        for (int c = 0; c < 5; ++c) b.Add<CChEditPaneKeyInHolderP>(HMIPt(45 + 110 * c, 52), 68 + 8 * c, 8 * c, 8);
        break;
    default:
        for (int c = 0; c < 3; ++c) b.Add<CChEditPaneKeyInHolderP>(HMIPt(110 + 110 * c, 52), 148 + 8 * c, 8 * c, 8);
        // Sources 172 and 173 are ports 114 and 115, apart from the run 80 to 103 above; their
        // button numbers start again at 0, so the fallback names are IN1 and IN2.
        b.Add<CChEditPaneKeyInHolderP>(HMIPt(440, 52), 172, 0, 2);
        break;
    }
}

CHMIScript PageScript(int page, const std::array<CHMIScript, 4>& pages)
{
    return CHMIScriptBuilder()
        .Add<CLCDWinPopupKeyIn>(HMIPt(-1, -1), HMISz(-1, 374), "KEY-IN SELECT", nullptr)
        .Children([&](CHMIScriptBuilder& b) {
            b.Add<CLCDPaneWinCloseSelCh>(HMIPt(0, 0));
            b.Add<CHMIPaneScript>(HMIPt(0, 0), HMINativeDrawScript<&DrawFrameBackground>());
            b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, 89), nullptr).Children([](CHMIScriptBuilder& c) {
                c.Add<CLCDPaneInfoKeyInSrc>(HMIPt(58, 37), HMISz(126, 40));
                c.Add<CLCDPaneInfoKeyInDst>(HMIPt(288, 37), HMISz(126, 40));
            });
            b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 90), HMISz(-1, -1), nullptr).Children([&](CHMIScriptBuilder& c) {
                c.Add<CLCDPaneSelBtnBox>(HMIPt(43, 8), HMISz(616, 214), "Select KEY-IN signal");
                c.Add<SelBtnBoxLabelPos>(241, 5);
                c.Children([&](CHMIScriptBuilder& r) { AddPageButtons(r, page); });
            });
            b.Add<CLCDPaneTabCurLineG>(HMIPt(page + 1, 0));
            // The page's own tab is drawn as current and has no action; the other three switch to
            // their page's window.
            for (int p = 0; p < 4; ++p) {
                if (p == page)
                    b.Add<CLCDFKeyTabCurrentG>(p, kPageNames[p]);
                else
                    b.Add<CLCDFKeyTabOthersG>(p, kPageNames[p], &FKeySwitchWindow, HMIScriptUserValue(pages[p]));
            }
            b.Add<CLCDFKeyCmdr>(5, "SELECT\rSELF", &KeyInSelectSelfAction, 0);
            b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
        })
        .Build();
}

}  // namespace

const CHMIScript& KeyInSelectPageScript(int page)
{
    // Each page refers to the others' entries in this array, and page 0 is built while entries 1
    // to 3 are still empty. The array is static so that the entries stay in place.
    static std::array<CHMIScript, 4> pages;
    static const bool built = [] {
        for (int p = 0; p < 4; ++p) pages[p] = PageScript(p, pages);
        return true;
    }();
    (void)built;
    return pages[page >= 0 && page < 4 ? page : 0];
}

bool KeyInSelectSelfAction(int32_t /*user*/, CHMIFKeyCmdr* /*command*/)
{
    WriteSource(kKeyInSelf);
    return true;
}

// ---- the popup

CLCDWinPopupKeyIn::CLCDWinPopupKeyIn(CDataStream& stream, CHMIPane* parent) : CLCDWindowPopup2(stream, parent)
{
    SetWindowId(kWinIdKeyInSelect);
    // The reference is read here, once, so the window listens to the parameter that was set when
    // it was opened.
    InitPrm(gKeyInPrmRef.mId, gKeyInPrmRef.mOffset);
}

int CLCDWinPopupKeyIn::NextKeyInSource(const CTargetCh& pressed, int source)
{
    // Kinds without a source number are turned away before the cycle; otherwise a DCA or MUTE key
    // could not be told from a step that ends in SELF.
    const int kind = pressed.GetKind();
    if (kind != kTargetChCh && kind != kTargetChAux && kind != kTargetChMain && kind != kTargetChMtx &&
        kind != kTargetChMainC)
        return kKeyInNone;
    const CTargetCh next = CycleTargetCh(pressed, KeyInSourceToTarget(source));
    // An empty step means the cycle is over and the channel keys itself. With source 1 (MAIN R)
    // the MAIN key steps to MAIN C, which gives 0 + 2 = 2; pressed again, it gives -1.
    return next.IsNone() ? kKeyInSelf : TargetToKeyInSource(next);
}

void CLCDWinPopupKeyIn::AssignSelKey(const CTargetCh& pressed)
{
    if (CUICtrlLock::CheckLocked(gKeyInLock)) return;
    const int next = NextKeyInSource(pressed, CurrentSource());
    // -2 means that the key has no source to offer, and must not reach the parameter.
    if (next != kKeyInNone) WriteSource(next);
}

void CLCDWinPopupKeyIn::UpdateLed(int strip)
{
    // Another handler may own the SEL lamps while this window still exists; its lamps are left
    // alone.
    if (gCurPanelChSelHandler != this || !gPanelReplicaView) return;
    const CUIPanelChStrip* s = StripOf(strip);
    const CTargetCh current = KeyInSourceToTarget(CurrentSource());
    // SELF and port sources map to no channel, so every strip gets 0. Comparing channels rather
    // than strip numbers keeps the lamp right for whatever the strip carries at the moment.
    gPanelReplicaView->SetChSelLED(strip, s && !current.IsNone() && *s == current ? 2 : 0);
}

void CLCDWinPopupKeyIn::OnPress(int strip)
{
    if (const CUIPanelChStrip* s = StripOf(strip)) AssignSelKey(*s);
}

void CLCDWinPopupKeyIn::RefreshLeds(int strip)
{
    if (gCurPanelChSelHandler == this) UpdatePanelSelLeds(strip);
}

// A new source affects two strips, the one that loses the lamp and the one that gains it, so no
// single strip is named.
void CLCDWinPopupKeyIn::OnChange() { RefreshLeds(-1); }

// ---- controls and buttons

CChEditCtrlPrmKeyIn::CChEditCtrlPrmKeyIn(CDataStream& stream, CHMICtrlHolder* holder) : CHMICtrlPrmPtrID(stream, holder)
{
    // All radios share the one lock that the opening button prepared for the edited channel.
    SetLock(&gKeyInLock);
}

CChEditPaneKeyInHolder::CChEditPaneKeyInHolder(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
{
    // The script holds the kind as an unsigned byte; the cast gives a negative kind its sign back.
    mKind = static_cast<int8_t>(HMIReadU8(stream));
    mFirst = HMIReadU8(stream);
    mCount = HMIReadU8(stream);
}

void CChEditPaneKeyInHolder::ReadRest(CDataStream& stream)
{
    CHMIPane::ReadRest(stream);
    for (int i = 0; i < mCount; ++i) {
        // The radio's value comes from TargetToKeyInSource, so the buttons keep to the same
        // numbering as the SEL keys. Item 9 would stand at (240, 20), the second row of a second
        // column.
        const CTargetCh ch(mKind, mFirst + i);
        const CHMIScript button = CHMIScriptBuilder()
                                      .Add<CLCDCrsRadioChName>(HMIPt(i / 8 * 240, i % 8 * 20), KeyInCtrl(),
                                                               TargetToKeyInSource(ch), mKind, mFirst + i)
                                      .Build();
        AddChildrenFromScript(&button);
    }
}

CChEditPaneKeyInHolderP::CChEditPaneKeyInHolderP(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
{
    // Read in the order WriteScript puts them; the source number takes 16 bits because it goes up
    // to 173.
    mFirstSource = HMIReadI16(stream);
    mFirstIndex = HMIReadU8(stream);
    mCount = HMIReadU8(stream);
}

void CChEditPaneKeyInHolderP::ReadRest(CDataStream& stream)
{
    CHMIPane::ReadRest(stream);
    for (int i = 0; i < mCount; ++i) {
        const CHMIScript button = CHMIScriptBuilder()
                                      .Add<CChEditCrsRadioKeyInP>(HMIPt(i / 8 * 240, i % 8 * 20), KeyInCtrl(),
                                                                  mFirstSource + i, mFirstIndex + i)
                                      .Build();
        AddChildrenFromScript(&button);
    }
}

CChEditCrsRadioKeyInP::CChEditCrsRadioKeyInP(CDataStream& stream, CHMIPane* parent) : CLCDCrsRadioBlue(stream, parent)
{
    // WriteScript gives the base a null title and the value 0; the real source number follows the
    // base's part and is read here.
    mSource = HMIReadI16(stream);
    mIndex = HMIReadU8(stream);
}

int CChEditCrsRadioKeyInP::GetImageIndex()
{
    return mControl && mControl->GetValue() == mSource ? 1 : 0;
}

bool CChEditCrsRadioKeyInP::Push()
{
    SetStep(mSource);
    return true;
}

void CChEditCrsRadioKeyInP::DrawTitle(CHMIGraphPort& port)
{
    char label[24];
    // A port with no label is named after its button: index 0 gives "IN1".
    if (KeyInSourceToInputPort(mSource, label, sizeof label) < 0 || !label[0])
        std::snprintf(label, sizeof label, "IN%d", mIndex + 1);
    port.DrawString(label);
}

// ---- information boxes

CLCDPaneInfoKeyInSrc::CLCDPaneInfoKeyInSrc(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneInfoBox(stream, parent), CPrmListenerChNumber(static_cast<CHMIPane*>(this))
{
    InitPrm(gKeyInPrmRef.mId, gKeyInPrmRef.mOffset);
    const CTargetCh ch = GetChannelOfValue(GetCachedValue());
    // The name listener is bound at once, so a rename of the channel shown at opening is followed
    // without waiting for a change of source.
    if (!ch.IsNone()) GetName().SetTargetCh(ch.GetKind(), ch.GetIndex());
}

CTargetCh CLCDPaneInfoKeyInSrc::GetChannelOfValue(int value)
{
    return KeyInSourceToTarget(value);
}

int CLCDPaneInfoKeyInSrc::FirstChannelFromPort(int port)
{
    if (!gCurSceneRW || port < 0) return -1;
    // Several channels can be patched from one port; the lowest wins, so with CH 3 and CH 7 on it
    // the answer is index 2.
    for (int ch = 0; ch < 32; ++ch)
        if (gCurSceneRW->Get(ScenePrmId::Make(kPrmBlockInPb, ch, 0, 0)) == port) return ch;
    return -1;
}

void CLCDPaneInfoKeyInSrc::DrawSelf(CHMIGraphPort& port)
{
    CLCDPaneColorBox::DrawSelf(port);
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont5x9pl);
    const int centre = GetSize().x / 2;
    const int source = GetValue();
    // Tested first because SELF maps to no channel and no port, and would otherwise draw nothing.
    if (source == kKeyInSelf) {
        port.MoveTo(centre, 6);
        port.DrawStringCentered("SELF");
        port.MoveTo(centre, 24);
        port.DrawStringCentered(IsGateKeyIn() ? "POST HPF" : "POST GATE");
        return;
    }
    const CTargetCh ch = KeyInSourceToTarget(source);
    if (!ch.IsNone()) {
        DrawChannel(port, ch, 6);
        port.MoveTo(centre, 24);
        port.DrawStringCentered(ch.GetKind() == kTargetChCh ? "DIRECT OUT" : "OUTPUT");
        return;
    }
    char label[24];
    const int input = KeyInSourceToInputPort(source, label, sizeof label);
    // A number that is no source, or a port without a label, leaves the box blank.
    if (input < 0 || !label[0]) return;
    port.MoveTo(9, 6);
    port.DrawString(label);
    const int patched = FirstChannelFromPort(input);
    if (patched >= 0) DrawChannel(port, CTargetCh(kTargetChCh, patched), 24);
}

CLCDPaneInfoKeyInDst::CLCDPaneInfoKeyInDst(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneInfoBox(stream, parent), mName(this)
{
    // The edited channel is fixed while the popup is open, so the listener is bound once and never
    // moved.
    mName.SetTargetCh(kTargetChCh, gKeyInChIndex);
}

void CLCDPaneInfoKeyInDst::DrawSelf(CHMIGraphPort& port)
{
    CLCDPaneColorBox::DrawSelf(port);
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont5x9pl);
    DrawChannel(port, CTargetCh(kTargetChCh, gKeyInChIndex), 6);
    port.MoveTo(GetSize().x / 2, 24);
    port.DrawStringCentered(IsGateKeyIn() ? "GATE / EXP" : "COMP");
}
