/*
 * Shows which DCA and mute groups the selected channel belongs to, and edits that in a popup. The
 * info cursors listen to one assign switch per group of the selected channel and draw the group
 * digits lit or unlit. Enter on one of them leaves a cursor id in a global and opens the popup,
 * which takes the id on opening and moves its focus there. The popup's buttons drive the same
 * assign switches, because both sides get their parameter ids from ChDispGroupAssignPrmId, and
 * both rebind when the selected channel changes.
 */
#include "console/kit/channel/ChDispGroups.h"

#include <cstdio>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/params/id/PrmNames.h"
#include "console/kit/channel/ChDispBlocks.h"
#include "console/widgets/ui/UICtrlPrm.h"

// The id of the popup cursor to focus on opening, 0 for none. OnEnter sets it, OnOpened consumes
// it and OpenGroupAssign clears it afterwards.
int16_t gGrpAsgnFocusRequest = 0;

namespace {

constexpr int kDcaLit = 54, kMuteLit = 55, kUnlit = 6;

// The digits 1 to 8, 7 x 10 each, one above the other.
const CHMIBitmap* DigitStrip()
{
    static const char* const kArt[8][10] = {
        {"...#...", "..##...", ".#.#...", "...#...", "...#...", "...#...", "...#...", "...#...", "...#...", ".#####."},
        {".#####.", "#.....#", "......#", "......#", ".....#.", "...##..", "..#....", ".#.....", "#......", "#######"},
        {".#####.", "#.....#", "......#", "......#", "..####.", "......#", "......#", "......#", "#.....#", ".#####."},
        {"....##.", "...#.#.", "..#..#.", ".#...#.", "#....#.", "#######", ".....#.", ".....#.", ".....#.", ".....#."},
        {"#######", "#......", "#......", "######.", "......#", "......#", "......#", "......#", "#.....#", ".#####."},
        {"..####.", ".#.....", "#......", "#......", "######.", "#.....#", "#.....#", "#.....#", "#.....#", ".#####."},
        {"#######", "......#", ".....#.", ".....#.", "....#..", "....#..", "...#...", "...#...", "..#....", "..#...."},
        {".#####.", "#.....#", "#.....#", "#.....#", ".#####.", "#.....#", "#.....#", "#.....#", "#.....#", ".#####."},
    };
    // Built on first use. Digit d fills rows d * 10 to d * 10 + 9, and column x goes to bit 0x8000
    // >> x, so the top row of the 3 (d = 2) is row 20 with the value 0x7C00.
    static const ChDispRowImage<7, 80> image = [] {
        uint16_t rows[80] = {};
        for (int d = 0; d < 8; ++d)
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 7; ++x)
                    if (kArt[d][y][x] == '#') rows[d * 10 + y] = static_cast<uint16_t>(rows[d * 10 + y] | (0x8000 >> x));
        return ChDispRowImage<7, 80>(rows);
    }();
    return image.get();
}

// ---- block backgrounds

void DrawBlockTitle(CHMIGraphPort& port, const char* title)
{
    SetLCDTextStyle(port);
    port.MoveTo(54, 0);
    port.DrawStringCentered(title);
}
void DrawDcaBlock(CHMIGraphPort& port, CDataStream& /*stream*/) { DrawBlockTitle(port, "DCA GROUP"); }
void DrawMuteBlock(CHMIGraphPort& port, CDataStream& /*stream*/) { DrawBlockTitle(port, "MUTE GROUP"); }

void DrawAssignBackground(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    SetLCDTextStyle(port);
    port.MoveTo(297, 20);
    port.DrawString("Assign this CH");
    if (gLCDFrameDrawBlueS[0]) gLCDFrameDrawBlueS[0]->Draw(port, CHMIRect(285, 40, 417, 76));
}

}  // namespace

// ---- membership

bool ChDispHasGroupMembership(int kind)
{
    // Kinds outside this list have no assign switch of their own; the popup's buttons go by this
    // answer before they bind or act.
    switch (kind) {
    case kTargetChCh:
    case kTargetChMain:
    case kTargetChAux:
    case kTargetChMtx:
    case kTargetChMainC: return true;
    default: return false;
    }
}

// The parameter number is a base for the group kind plus an offset for the channel kind, and the
// pair index picks the entry. An aux in a DCA group gives 6 + 2 = 8, and so does a kTargetChMainC
// channel in a mute group, 4 + 4; the parameter block tells those two apart. Channels of one kind
// with the same pair index share one switch.
PrmId ChDispGroupAssignPrmId(int groupKind, int group, const CTargetCh& ch)
{
    const bool dca = groupKind == kTargetChDca;
    int prm = dca ? 6 : 4;
    int sub = ch.GetPairIndex();
    switch (ch.GetKind()) {
    case kTargetChCh: break;
    case kTargetChMain: prm += 1; break;
    case kTargetChAux: prm += 2; break;
    case kTargetChMtx: prm += 3; break;
    case kTargetChMainC: prm += 4; break;
    // A kind without membership yields the id of entry 0 of kTargetChCh, a real switch of another
    // channel, so a caller that writes must test ChDispHasGroupMembership first.
    default: sub = 0; break;
    }
    if (sub < 0) sub = 0;
    return ScenePrmId::Make(dca ? kPrmBlockDcaGrp : kPrmBlockMuteGrp, group, sub, prm);
}

// ---- info cursors

CChDispCrsGrpInfo::CChDispCrsGrpInfo(CDataStream& stream, CHMIPane* parent, int groupKind, int count, int litColor)
    : CLCDCrsEnterAction(stream, parent),
      CTargetChListener(gSelTargetCh),
      CPrmListener(static_cast<CPrmDrawTarget*>(this)),
      mGroupKind(groupKind),
      mCount(count),
      mLitColor(litColor)
{
    // Group 0 is heard through the CPrmListener base and group g above it through mMore[g - 1];
    // these listeners need the pane set here, while the base got it in the initialiser list.
    for (CPrmListener& l : mMore) l.SetPane(this);
    // Ten pixels for a digit and four of margin: eight groups make 84.
    SetSize(count * 10 + 4, 16);
}

void CChDispCrsGrpInfo::ReadRest(CDataStream& stream)
{
    // The base fields come first in the stream, so they must be read before the popup cursor id.
    CLCDCrsEnterAction::ReadRest(stream);
    mPopupCursor = HMIReadI16(stream);
    Bind();
}

PrmId CChDispCrsGrpInfo::GetAssignPrmId(int group) const { return ChDispGroupAssignPrmId(mGroupKind, group, mCached); }

void CChDispCrsGrpInfo::Bind()
{
    const CTargetChServer* server = CTargetChListener::GetServer();
    // Keeps a copy of the selection, which GetAssignPrmId reads, so it must be refreshed before
    // the SetPrm calls below.
    mCached = server ? CTargetCh(*server) : CTargetCh();
    SetPrm(GetAssignPrmId(0));
    for (int g = 1; g < mCount; ++g) mMore[g - 1].SetPrm(GetAssignPrmId(g));
    Invalidate();
}

// Bit g stands for group g counted from 0: membership of the first and third groups returns 5.
int CChDispCrsGrpInfo::GetMembership()
{
    int bits = GetValue() != 0 ? 1 : 0;
    for (int g = 1; g < mCount; ++g)
        if (mMore[g - 1].GetValue() != 0) bits |= 1 << g;
    return bits;
}

void CChDispCrsGrpInfo::DrawSelf(CHMIGraphPort& port)
{
    port.SetBackColor(64);
    port.FillRect(GetLocalRect());
    const int bits = GetMembership();
    for (int g = 0; g < mCount; ++g) {
        port.MoveTo(3 + 10 * g, 3);
        port.SetForeColor((bits >> g) & 1 ? mLitColor : kUnlit);
        // Takes ten rows of the strip starting at the group's digit: the third group (g = 2) uses
        // rows 20 to 29 and sits at x = 23.
        port.DrawImageRows(DigitStrip(), 10 * g, 10);
    }
}

bool CChDispCrsGrpInfo::OnEnter()
{
    // Must be set before the call, since OpenGroupAssign resets it on its way out.
    gGrpAsgnFocusRequest = mPopupCursor;
    OpenGroupAssign(this);
    return true;
}

CChDispCrsGrpInfoDCA::CChDispCrsGrpInfoDCA(CDataStream& stream, CHMIPane* parent)
    : CChDispCrsGrpInfo(stream, parent, kTargetChDca, kChDispDcaGroups, kDcaLit)
{
}

CChDispCrsGrpInfoMute::CChDispCrsGrpInfoMute(CDataStream& stream, CHMIPane* parent)
    : CChDispCrsGrpInfo(stream, parent, kTargetChMute, kChDispMuteGroups, kMuteLit)
{
}

// ---- the popup

void CLCDPUWGrpAsgn::OnOpened()
{
    CLCDWindowPopup::OnOpened();
    // Taken and cleared before the early returns, so a request that finds no cursor does not
    // linger for a later opening.
    const int request = gGrpAsgnFocusRequest;
    gGrpAsgnFocusRequest = 0;
    if (request == 0) return;
    CHMICrsGroup* group = GetOwnGroup();
    CHMICursor* cursor = group ? group->FindCursor(request) : nullptr;
    if (!cursor) return;
    // The requested cursor is written into the group's memo as if it had held the focus last, and
    // RestoreFocus then goes there. Index and rectangle must both describe the same cursor.
    CHMICrsMemo* memo = group->GetMemo();
    memo->index = static_cast<int16_t>(cursor->GetIndex());
    memo->rect = cursor->GetRect();
    group->RestoreFocus();
}

CChDispPaneAsgnInfoCurCh::CChDispPaneAsgnInfoCurCh(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneInfoBox(stream, parent), CTargetChListener(gSelTargetCh), mName(this)
{
    if (const CTargetChServer* server = GetServer()) mName.SetTargetCh(server->GetKind(), server->GetIndex());
}

void CChDispPaneAsgnInfoCurCh::OnTargetChChanged()
{
    // The name was bound to the earlier channel, so it has to be pointed at the new one before the
    // redraw.
    if (const CTargetChServer* server = GetServer()) mName.SetTargetCh(server->GetKind(), server->GetIndex());
    Invalidate();
}

void CChDispPaneAsgnInfoCurCh::DrawInfo(CHMIGraphPort& port)
{
    port.MoveTo(10, 10);
    mName.DrawLongName(port);
    mName.DrawChName(port, CHMIRect(56, 6, 117, 24), GetBackColor());
}

// ---- the group buttons

CChDispCrsSelBtnAsgn::CChDispCrsSelBtnAsgn(CDataStream& stream, CHMIPane* parent, int groupKind, PrmId userPrm)
    : CLCDCrsSelBtnBlue(stream, parent, NoCaption{}),
      CTargetChListener(gSelTargetCh),
      mGroupKind(groupKind),
      mName(this),
      mLock(userPrm)
{
    // The lock is a member of the button, so the pointer handed to the control stays good while
    // the button lives.
    if (CHMIControl* control = GetControl()) control->SetLock(&mLock);
}

void CChDispCrsSelBtnAsgn::ReadRest(CDataStream& stream)
{
    CLCDCrsSelBtnBlue::ReadRest(stream);
    // The group number, counted from 0, follows the button's own fields; BindGroup needs it and so
    // cannot run in the constructor.
    mGroup = HMIReadU8(stream);
    BindGroup();
}

bool CChDispCrsSelBtnAsgn::SelectionHasMembership() const
{
    const CTargetChServer* server = GetServer();
    return server && ChDispHasGroupMembership(server->GetKind());
}

void CChDispCrsSelBtnAsgn::BindGroup()
{
    // This is the name of the group, not of the selected channel, so it is set even when the
    // selection has no membership.
    mName.SetTargetCh(mGroupKind, mGroup);
    if (!SelectionHasMembership()) return;  // keeps the previous channel's switch
    // Replaces the PrmId{0} the script gave the control by the selected channel's switch, then
    // tells the control that its source is a different one.
    if (auto* control = dynamic_cast<CUICtrlPrm*>(GetControl())) {
        control->SetPrm(ChDispGroupAssignPrmId(mGroupKind, mGroup, *GetServer()));
        control->NotifySourceChanged();
    }
}

void CChDispCrsSelBtnAsgn::OnTargetChChanged()
{
    BindGroup();
    // Needed in addition to BindGroup, which returns early for a selection without membership.
    Invalidate();
}

bool CChDispCrsSelBtnAsgn::Push()
{
    // For such a selection the control may still hold the switch of the channel selected before,
    // so a push let through would change that channel's assignment.
    if (!SelectionHasMembership()) return false;
    return CLCDCrsSelBtnBlue::Push();
}

void CChDispCrsSelBtnAsgn::Step(int delta, int extra)
{
    // Same guard as in Push, for changes made by stepping.
    if (SelectionHasMembership()) CLCDCrsSelBtnBlue::Step(delta, extra);
}

void CChDispCrsSelBtnAsgn::DrawTitle(CHMIGraphPort& port)
{
    char digit[4];
    // Groups count from 0 inside and from 1 on the button.
    std::snprintf(digit, sizeof digit, "%d", mGroup + 1);
    port.DrawString(digit);
    mName.DrawChName(port, CHMIRect(32, -1, 93, 17), GetBackColor());
}

CChDispCrsSelBtnAsgnDCA::CChDispCrsSelBtnAsgnDCA(CDataStream& stream, CHMIPane* parent)
    : CChDispCrsSelBtnAsgn(stream, parent, kTargetChDca, kUserPrmDcaAssign)
{
}

CChDispCrsSelBtnAsgnMute::CChDispCrsSelBtnAsgnMute(CDataStream& stream, CHMIPane* parent)
    : CChDispCrsSelBtnAsgn(stream, parent, kTargetChMute, kUserPrmMuteAssign)
{
}

// ---- scripts

const CHMIScript& ChDispDcaGroupScript()
{
    // The second argument is the popup cursor id that ReadRest stores and OnEnter requests; it
    // must match the CtrlId given to the first DCA button in the popup.
    static const CHMIScript script = CHMIScriptBuilder().Add<CChDispCrsGrpInfoDCA>(HMIPt(12, 14), kGrpAsgnFocusDca).Build();
    return script;
}

const CHMIScript& ChDispMuteGroupScript()
{
    static const CHMIScript script = CHMIScriptBuilder()
                                         .Add<CChDispCrsGrpInfoMute>(HMIPt(32, 14), kGrpAsgnFocusMute)
                                         .Add<CursorNeighbour>(kCrsDirRight, CHMICursor::kNoNeighbour)
                                         .Build();
    return script;
}

const uint8_t* ChDispDcaGroupDraw() { return HMINativeDrawScript<&DrawDcaBlock>(); }
const uint8_t* ChDispMuteGroupDraw() { return HMINativeDrawScript<&DrawMuteBlock>(); }

const CHMIScript& GroupAssignPopupScript()
{
    static const CHMIScript script = [] {
        static const int kX[4] = {5, 155, 305, 455};
        CHMIScriptBuilder b;
        b.Add<CLCDPUWGrpAsgn>(HMIPt(-1, -1), HMISz(-1, 348), "GROUP ASSIGN", nullptr).Children([](CHMIScriptBuilder& w) {
            w.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), HMINativeDrawScript<&DrawAssignBackground>())
                .Children([](CHMIScriptBuilder& c) {
                    c.Add<CChDispPaneAsgnInfoCurCh>(HMIPt(288, 43), HMISz(126, 30));
                    c.Add<CLCDPaneSelBtnBoxCT>(HMIPt(75, 95), HMISz(552, 88), "Select DCA GROUP")
                        .Children([](CHMIScriptBuilder& d) {
                            // Four buttons to a row: g = 5 lands at x = 155, y = 66. There are
                            // positions for two rows, so a ninth group would cover the fifth.
                            for (int g = 0; g < kChDispDcaGroups; ++g) {
                                d.Add<CChDispCrsSelBtnAsgnDCA>(HMIPt(kX[g % 4], g < 4 ? 36 : 66),
                                                               HMICtrl<CUICtrlPrm>(PrmId{0}), g);
                                // Names the first button so that OnOpened can find it by the id
                                // the DCA info cursor asks for.
                                if (g == 0) d.Add<CtrlId>(kGrpAsgnFocusDca);
                            }
                        });
                    c.Add<CLCDPaneSelBtnBoxCT>(HMIPt(75, 203), HMISz(552, 68), "Select MUTE GROUP")
                        .Children([](CHMIScriptBuilder& m) {
                            // One row, indexed straight into kX, so kChDispMuteGroups must not
                            // exceed its four entries.
                            for (int g = 0; g < kChDispMuteGroups; ++g) {
                                m.Add<CChDispCrsSelBtnAsgnMute>(HMIPt(kX[g], 36), HMICtrl<CUICtrlPrm>(PrmId{0}), g);
                                if (g == 0) m.Add<CtrlId>(kGrpAsgnFocusMute);
                            }
                        });
                });
            w.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
        });
        return b.Build();
    }();
    return script;
}

bool OpenGroupAssign(CHMIPane* from)
{
    CHMIWindow* owner = from ? from->GetRootWindow() : nullptr;
    const bool opened = OpenWindowScriptWithArg(&GroupAssignPopupScript(), owner) != nullptr;
    // Clears the request also when the window failed to open and OnOpened did not consume it;
    // otherwise the next opening would jump to a stale cursor.
    gGrpAsgnFocusRequest = 0;
    return opened;
}
