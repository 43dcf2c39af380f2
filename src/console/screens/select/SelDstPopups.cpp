/*
 * Lets the user choose which input channel takes an effect's or the recorder's output. Each
 * channel has a scene parameter holding its source number, and each radio stands for one channel
 * with that output as its radio value. A push writes the parameter, directly or after a question,
 * and the parameter's notice then updates the radio's own control. The effect popup follows the
 * selected effect through the shared target server, while the recorder popup carries a fixed
 * source from its script. Scripts, cursor memories and tab memories are static and outlast the
 * windows.
 */
#include "console/screens/select/SelDstPopups.h"

#include <cstdio>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"
#include "console/kit/patchbay/PatchConfirm.h"
#include "console/kit/groups/GrpAsgn.h"
#include "console/kit/fx/FxControls.h"
#include "console/kit/fx/UnitSources.h"
#include "console/screens/select/SrcSelectPopups.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/patchbay/PBPortBank.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UIEncoderHandler.h"

namespace {

constexpr int kSelDstTextColour = 34, kSelDstBoxBack = 64, kSelDstInfoBack = 67, kSelDstUnitBack = 0,
              kSelDstUnitText = 15;
// Where the output line leaves the unit's box: the L and R rows.
constexpr int kSelDstLineL = 9, kSelDstLineR = 29;
// The radio's held control: a plain value over every source number.
constexpr int kSelDstSourceMax = 117;

// The assignment is stored with the receiving channel and not with the output, so finding an
// output's destination means searching the channels.
PrmId SelDstSourceId(int channel) { return ScenePrmId::Make(kPrmBlockInPb, channel, 0, kPbPrmSource); }

// The selected effect's output: 106 + 2 x unit + side.
int SelectedFxReturn()
{
    const CTargetFxServer& server = GetTargetFxServer();
    const int unit = server.GetUnit();
    // The range is tested before the unit is used; -1 means no source and is also what a cleared
    // channel is given.
    return unit >= 0 && unit < kFxUnitCount ? FxReturnSource(unit, server.GetSub() != 0 ? 1 : 0) : -1;
}

void SelDstWrite(int channel, int source)
{
    // Without a current scene the write is dropped silently.
    if (gCurSceneRW) gCurSceneRW->SetChecked(SelDstSourceId(channel), source, kPrmWriteEdit);
}

// ASSIGN of the question: the user value holds channel << 16 | source.
int SelDstReassignConfirmed(intptr_t user, CHMIFKeyCmdr* command)
{
    if (command) command->CloseWindow();
    // Channel 5 and source 110 travel as 5 x 65536 + 110 = 327790; the shift gives back 5 and the
    // mask 110.
    SelDstWrite(static_cast<int>(user >> 16), static_cast<int>(user & 0xFFFF));
    return 1;
}

// The radios' locks (the scripts outlive the start-up's lock objects).
CUICtrlLockSelFxDst gSelDstFxLock;
CUICtrlLockShared gSelDstRecLock(SUICtrlGlobals::kLockFunction1);

// The arrow head under the destination box.
void DrawSelDstArrow(CHMIGraphPort& port)
{
    // Puts the port's state back on return, so the colours set here do not leak into later
    // drawing.
    CHMIGraphPortStateSaver saved(port);
    port.SetForeColor(kSelDstTextColour);
    port.SetBackColor(kSelDstTextColour);
    port.FillTriangle(CHMIPoint(577, 130), CHMIPoint(564, 143), CHMIPoint(590, 143));
}

}  // namespace

// ---- destination box

CLCDPaneSelDst::CLCDPaneSelDst(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CPrmListenerChName(this)
{
    mRefresher.mArmed = true;
}

void CLCDPaneSelDst::ReadRest(CDataStream& stream)
{
    CHMIPaneRect::ReadRest(stream);
    // Fetched here and not in the constructor, where the call could not reach a subclass's
    // GetSource, and before the search for the channel that takes it.
    mSource = GetSource();
    const int k = FindChannel();
    // Without a destination the name listener is bound to no channel, and the index 0 has no
    // meaning.
    SetTargetCh(k < 0 ? kTargetChNone : kTargetChCh, k < 0 ? 0 : k);
}

void CLCDPaneSelDst::Refresh()
{
    const int k = FindChannel();
    // The listener is bound again before drawing, otherwise the box would show the new channel's
    // number beside the old channel's name.
    SetTargetCh(k < 0 ? kTargetChNone : kTargetChCh, k < 0 ? 0 : k);
    CHMIPane::Draw();
}

void CLCDPaneSelDst::DrawSelf(CHMIGraphPort& port)
{
    const CHMIPoint size = GetSize();
    SetLCDTextStyle(port);
    port.SetForeColor(kSelDstTextColour);
    port.SetBackColor(kSelDstBoxBack);
    port.FillRect(0, 0, size.x, size.y);
    port.SetBackTransparent();
    port.MoveTo(9, 8);
    // Searched again for the drawing; a negative answer leaves only "NONE" and no name field.
    const int k = FindChannel();
    if (k < 0) {
        port.DrawString("NONE");
        return;
    }
    char text[16];
    // Channel indices count from 0 and the drawn numbers from 1, so index 11 is shown as 12.
    std::snprintf(text, sizeof text, "%s%d", GetTargetChKindName(kTargetChCh), k + 1);
    port.DrawString(text);
    CPrmListenerChName::DrawChName(port, CHMIRect(55, 4, 55 + kChNameFieldWidth, 4 + kChNameFieldHeight),
                                   kSelDstBoxBack);
}

int CLCDPaneSelDstFx::GetSource() { return SelectedFxReturn(); }

void CLCDPaneSelDstFx::OnTargetFxChanged()
{
    // Refresh does not fetch the source itself, so this must come first or the box would go on
    // showing the previous effect's destination.
    mSource = GetSource();
    Refresh();
}

CLCDPaneSelDstRec::CLCDPaneSelDstRec(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneSelDst(stream, parent), mFixed(HMIReadI32(stream))
{
}

// ---- diagram

CLCDPaneSelDstInfo::CLCDPaneSelDstInfo(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CPrmListener(static_cast<CHMIPane*>(this))
{
}

void CLCDPaneSelDstInfo::ReadRest(CDataStream& stream)
{
    CHMIPaneRect::ReadRest(stream);
    // Bound after the base has read its fields; the subclass decides which parameters the diagram
    // listens to.
    BindSource();
}

void CLCDPaneSelDstInfo::DrawSelf(CHMIGraphPort& port)
{
    const int w = GetSize().x;
    const bool right = IsRightSide();
    SetLCDTextStyle(port);
    port.SetForeColor(kSelDstTextColour);
    port.SetBackColor(kSelDstInfoBack);
    port.FillRect(0, 0, w, GetSize().y);
    // The output line leaves the box on the row of the side shown, runs right to x 187, down to y
    // 62 and right again to the arrow head.
    const int from = right ? kSelDstLineR : kSelDstLineL;
    port.DrawHLine(187, 62, w - 7);
    port.SetBackColor(kSelDstTextColour);
    // At the scripts' width of 234 the line ends at x 227 and the head spans 221 to 227.
    port.FillTriangle(CHMIPoint(w - 13, 56), CHMIPoint(w - 13, 68), CHMIPoint(w - 7, 62));
    port.DrawVLine(187, from, 61);
    port.DrawHLine(154, from, 187);
    port.SetBackTransparent();
    for (const int x : {0, 139}) {
        port.MoveTo(x, 5);
        port.DrawString("L");
        port.MoveTo(x, 25);
        port.DrawString("R");
    }
    DrawCaption(port);
    const CHMIRect box(11, 0, 137, 40);
    port.SetBackColor(kSelDstUnitBack);
    port.FillRect(box);
    // Set for the subclass, whose DrawSourceBox chooses only the text colour and relies on the box
    // fill showing through.
    port.SetBackTransparent();
    DrawSourceBox(port, box);
}

CLCDPaneSelDstInfoFx::CLCDPaneSelDstInfoFx(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneSelDstInfo(stream, parent)
{
}

bool CLCDPaneSelDstInfoFx::IsRightSide() { return GetTargetFxServer().GetSub() != 0; }

void CLCDPaneSelDstInfoFx::DrawCaption(CHMIGraphPort& port)
{
    char text[16];
    std::snprintf(text, sizeof text, "%s/%s", "SEND", "RETURN");
    port.MoveTo(74, 57);
    port.DrawStringCentered(text);
}

void CLCDPaneSelDstInfoFx::DrawSourceBox(CHMIGraphPort& port, const CHMIRect& box)
{
    const int unit = GetTargetFxServer().GetUnit();
    // (11 + 137) / 2 = 74, the same x as the caption below.
    const int centre = (box.left + box.right) / 2;
    char text[16];
    std::snprintf(text, sizeof text, "%s%d", "FX", unit + 1);
    port.SetForeColor(kSelDstUnitText);
    port.MoveTo(centre, box.top + 6);
    port.DrawStringCentered(text);
    char name[kUnitNameLength + 1];
    // An effect without a name shows only its number.
    if (GetFxName(name, unit) && name[0]) {
        port.MoveTo(centre, box.top + 24);
        port.DrawStringCentered(name);
    }
}

void CLCDPaneSelDstInfoFx::BindSource()
{
    const CTargetFxServer& server = GetTargetFxServer();
    const int side = server.GetSub() != 0 ? 1 : 0;
    // Two listeners are bound: the base one to the insert position of the selected side, mName to
    // the effect's name. Each cache is refreshed straight after binding, since it would otherwise
    // still hold the previous parameter's value.
    InitPrm(GetFxPrmId(server.GetUnit(), kUnitPrmInsertPosition, side));
    RefreshCache();
    mName.InitPrm(GetFxPrmId(server.GetUnit(), kUnitPrmName, 0));
    mName.RefreshCache();
}

void CLCDPaneSelDstInfoFx::OnTargetFxChanged()
{
    // Both listeners must move to the new effect before the redraw.
    BindSource();
    CHMIPane::Draw();
}

CLCDPaneSelDstInfoRec::CLCDPaneSelDstInfoRec(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneSelDstInfo(stream, parent), mSource(HMIReadI32(stream))
{
}

void CLCDPaneSelDstInfoRec::DrawSourceBox(CHMIGraphPort& port, const CHMIRect& box)
{
    port.SetForeColor(kSelDstUnitText);
    port.MoveTo((box.left + box.right) / 2, box.top + 15);
    port.DrawStringCentered("RECORDER");
}

// ---- channel radios

bool CLCDCrsRadioSelDst::Push()
{
    CHMIControl* control = GetControl();
    // Refused before the base's Push can change the control. The control is tested first because
    // the lock is reached through it.
    if (!control || CUICtrlLock::CheckLocked(*control->GetLock())) return false;
    return CLCDCrsRadioChNameBox::Push();
}

CLCDCrsRadioSelDstWC::CLCDCrsRadioSelDstWC(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsRadioSelDst(stream, parent), CPrmListener(static_cast<CHMIPane*>(this))
{
}

void CLCDCrsRadioSelDstWC::WriteScript(CHMIScriptWriter& w, CHMIPoint position, int value, int channel)
{
    CLCDCrsRadioChNameBox::WriteScript(w, position, HMICtrlCharInline(nullptr, -1, kSelDstSourceMax), nullptr,
                                       value, kTargetChCh, channel);
    // The parameter goes last, as 32 bits; ReadRest must take it in the same place and width.
    w.I32(static_cast<int32_t>(SelDstSourceId(channel)));
}

void CLCDCrsRadioSelDstWC::ReadRest(CDataStream& stream)
{
    CLCDCrsRadioSelDst::ReadRest(stream);
    InitPrm(static_cast<PrmId>(HMIReadI32(stream)));
    RefreshCache();
    // The control holds only a copy of the channel's source, so it is filled here for the button
    // to show the right state from the first draw.
    if (GetControl()) GetControl()->PutValue(GetCachedValue());
}

void CLCDCrsRadioSelDstWC::OnChange()
{
    // Copied before the base handles the change, so that whatever it does finds the new value in
    // the control.
    if (GetControl()) GetControl()->PutValue(GetCachedValue());
    CPrmListener::OnChange();
}

bool CLCDCrsRadioSelDstWC::Push()
{
    CHMIControl* control = GetControl();
    // Tested here as well, because clearing and asking both return without reaching the base's
    // Push.
    if (!control || CUICtrlLock::CheckLocked(*control->GetLock())) return false;
    const int channel = mName.GetIndex();
    const int value = GetRadioValue();
    const int current = CPrmListener::GetValue();
    // A push on the channel that already takes this output removes the assignment by writing -1.
    if (current == value) {
        SelDstWrite(channel, -1);
        return true;
    }
    // A channel that holds another source is not overwritten at once while confirmation is on.
    // Neither the control nor the scene is changed here; the write waits for ASSIGN. With source
    // 110 held and 112 on the button, the question comes first, whereas a channel at -1 is
    // assigned directly.
    if (current >= 0 && ConfirmPatchbay()) return AskSelDstReassign(channel, value);
    // The scene is written only when the radio itself accepts the push.
    if (!CLCDCrsRadioSelDst::Push()) return false;
    SelDstWrite(channel, value);
    return true;
}

CLCDCrsRadioSelDstFx::CLCDCrsRadioSelDstFx(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsRadioSelDstWC(stream, parent)
{
    const int source = SelectedFxReturn();
    // A missing source becomes 0, because a radio value of -1 would equal the value of cleared
    // channels and make a push on one look like a removal.
    SetRadioValue(source < 0 ? 0 : source);
}

void CLCDCrsRadioSelDstFx::OnTargetFxChanged()
{
    const int source = SelectedFxReturn();
    // Every radio takes the new effect's source as its value, so the same buttons now assign that
    // effect.
    SetRadioValue(source < 0 ? 0 : source);
    CHMIPane::Draw();
}

bool AskSelDstReassign(int channel, int source)
{
    // Zeroed, so the question gets an empty port text when the channel has no source or the port
    // has no label.
    char name[16] = {}, port[40] = {};
    CTargetCh(kTargetChCh, channel).GetName(name);
    SPBPortLabel label;
    const int current = CUIPanelChSelInPbAssigner::ChannelSource(channel);
    if (current >= 0 && GetPBInputPortLabel(current, &label)) FormatPBPortLabel(label, port, sizeof port, true, true);
    // Source must lie in 0 to 65535: a negative one would set the upper bits and destroy the
    // channel number.
    return AskPatchReassign(name, port, &SelDstReassignConfirmed, static_cast<intptr_t>(channel) << 16 | source,
                            nullptr);
}

// ---- the popups

CLCDWindowPopupFxDst::CLCDWindowPopupFxDst(CDataStream& stream, CHMIPane* parent)
    : CLCDWindowPopup2(stream, parent)
{
    UpdateFxDestination();
}

void CLCDWindowPopupFxDst::UpdateFxDestination()
{
    const CTargetFxServer& server = GetTargetFxServer();
    // Binds the popup to the insert position of the selected effect and side, whose value OnChange
    // reads from the cache.
    InitPrm(GetFxPrmId(server.GetUnit(), kUnitPrmInsertPosition, server.GetSub() != 0 ? 1 : 0));
    RefreshCache();
    SetDestination(SelectedFxReturn());
}

void CLCDWindowPopupFxDst::DrawBackground(CHMIGraphPort& port)
{
    CLCDWindowPopup2::DrawBackground(port);
    DrawSelDstArrow(port);
}

void CLCDWindowPopupFxDst::OnChange()
{
    const int source = GetCachedValue();
    // The popup stays open only while the insert position is one that IsUnitSourceAuxOut accepts.
    if (!IsUnitSourceAuxOut(source)) RequestClose();
}

void CLCDWindowPopupFxDst::OnTargetFxChanged()
{
    UpdateFxDestination();
    // Called by hand after the new binding, so that selecting an effect whose output cannot be
    // assigned here closes the popup at once.
    OnChange();
}

void CLCDWindowPopupFxDst::AssignTarget(const CTargetCh& channel, bool same)
{
    // This path does not pass through a radio's Push, so it has to test the radios' lock itself.
    if (CUICtrlLock::CheckLocked(gSelDstFxLock)) return;
    CUIPanelChSelInPbAssigner::AssignTarget(channel, same);
}

CLCDWindowPopupRecDst::CLCDWindowPopupRecDst(CDataStream& stream, CHMIPane* parent)
    : CLCDWindowPopup(stream, parent)
{
    // The fixed source follows the window's own fields in the script and is set once, as the
    // recorder has no selection to follow.
    SetDestination(HMIReadI32(stream));
}

void CLCDWindowPopupRecDst::DrawBackground(CHMIGraphPort& port)
{
    CLCDWindowPopup::DrawBackground(port);
    DrawSelDstArrow(port);
}

// ---- scripts

namespace {

CHMICrsMemo gFxDstCrsMemo;
// One memory for each recorder output, so the left and right popups keep their cursors apart.
CHMICrsMemo gRecDstCrsMemo[2];

// The panes below the title: destination box, diagram, the channel radios
// and CLOSE.
template <class Dst, class Info, class Radio, class... Source>
void AddSelDstPanes(CHMIScriptBuilder& b, const char* boxTitle, CHMICtrlLock* lock, int value,
                    const Source&... source)
{
    // The source arguments are empty for effects, whose panes ask the target server, and one fixed
    // number for the recorder. The lock is shared by all the radios.
    b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr);
    b.template Add<Dst>(HMIPt(518, 58), HMISz(126, 26), source...);
    b.template Add<Info>(HMIPt(277, 9), HMISz(234, 70), source...);
    b.Add<CHMIPane>(HMIPt(0, 90)).Children([&](CHMIScriptBuilder& g) {
        g.Add<CLCDPaneSelBtnBox>(HMIPt(43, 8), HMISz(616, 214), boxTitle).Children([&](CHMIScriptBuilder& r) {
            // Channels fill columns of eight from top to bottom: index 9 lands in the second
            // column, second row, at x 5 + 160 = 165 and y 52 + 20 = 72.
            for (int i = 0; i < kInputChannelCount; ++i)
                r.template Add<Radio>(HMIPt(5 + 160 * (i / 8), 52 + 20 * (i % 8)), value, i)
                    .template Add<CtrlLock>(lock)
                    .template Add<CtrlId>(i);
        });
    });
    b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
}

const CHMIScript& FxDstScript()
{
    // Built on the first call and kept, so later calls return the same script.
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWindowPopupFxDst>(HMIPt(-1, -1), HMISz(-1, 374), "FX DESTINATION SELECT", nullptr)
            .Add<CrsMemo>(&gFxDstCrsMemo)
            .Children([](CHMIScriptBuilder& b) {
                AddSelDstPanes<CLCDPaneSelDstFx, CLCDPaneSelDstInfoFx, CLCDCrsRadioSelDstFx>(
                    b, "Select DESTINATION for FX Output", &gSelDstFxLock, 0);
            })
            .Build();
    return script;
}

const CHMIScript& RecDstScript(int output)
{
    auto build = [](int n) {
        const int source = kRecReturnSourceL + n;
        return CHMIScriptBuilder()
            .Add<CLCDWindowPopupRecDst>(HMIPt(-1, -1), HMISz(-1, 374), "RECORDER DESTINATION SELECT", source)
            .Add<WindowInFront>()  // the Console menu opens it over any popup
            .Add<CrsMemo>(&gRecDstCrsMemo[n])
            .Children([source](CHMIScriptBuilder& b) {
                // The source is passed twice: first as the radio value of the buttons, then as the
                // fixed source of the box and the diagram.
                AddSelDstPanes<CLCDPaneSelDstRec, CLCDPaneSelDstInfoRec, CLCDCrsRadioSelDstWC>(
                    b, "Select DESTINATION for Recorder Output", &gSelDstRecLock, source, source);
            })
            .Build();
    };
    // Both scripts are built together on the first call, with sources kRecReturnSourceL and the
    // number after it.
    static const CHMIScript scripts[2] = {build(0), build(1)};
    // Any output other than 1 gives the first script, so a wrong number cannot index outside the
    // array.
    return scripts[output == 1 ? 1 : 0];
}

}  // namespace

CUITabWindowMemorizer& FxDstSelectTabs()
{
    // Only the first of the eight tabs is filled; the others are null.
    static const CHMIScript* const tabs[8] = {&FxDstScript()};
    static CUITabWindowMemorizer memo(tabs);
    return memo;
}

CUITabWindowMemorizer& RecDstSelectTabs(int output)
{
    static const CHMIScript* const left[8] = {&RecDstScript(0)};
    static const CHMIScript* const right[8] = {&RecDstScript(1)};
    // Each output has its own memorizer, chosen below by the same rule as its script.
    static CUITabWindowMemorizer memos[2] = {CUITabWindowMemorizer(left), CUITabWindowMemorizer(right)};
    return memos[output == 1 ? 1 : 0];
}

void ResetSelDstPopups()
{
    // Only the cursor memories return to their initial state; the scripts and tab memorizers stay
    // as they are.
    gFxDstCrsMemo = CHMICrsMemo();
    for (CHMICrsMemo& memo : gRecDstCrsMemo) memo = CHMICrsMemo();
}

bool OpenRecDstSelectPopup(int output)
{
    // A locked console refuses before any tab is opened, and the caller gets false.
    if (IsUIConsoleLocked()) return false;
    return RecDstSelectTabs(output).OpenTab(-1, nullptr);
}

const CHMIScript* UnitSelectPopupScript(UnitSelectPopup popup)
{
    // The pointers lead to scripts owned by the tab sets, so the caller must not delete them. A
    // value outside the four cases falls through to null.
    switch (popup) {
    case UnitSelectPopup::kFxSource: return FxSrcSelectTabs().GetTabScript(-1);
    case UnitSelectPopup::kGeqSource: return GeqSrcSelectTabs().GetTabScript(-1);
    case UnitSelectPopup::kExtInsSource: return ExtInsSrcSelectTabs().GetTabScript(-1);
    case UnitSelectPopup::kFxDestination: return FxDstSelectTabs().GetTabScript(-1);
    }
    return nullptr;
}
