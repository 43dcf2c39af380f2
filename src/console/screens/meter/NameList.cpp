/*
 * Builds the NAME LIST screen and keeps the selected channel, the current row and sNameListTarget
 * in step. Focus on a row selects its channel and hands it to the target; a selection made
 * elsewhere comes in through the screen, which moves the cursor and updates the same target. The
 * F-keys take the target's pointer when they are constructed, so CreateNameListTarget has to run
 * before the screen is built. The group holders create their rows, and the rows' link brackets,
 * while reading the script.
 */
#include "console/screens/meter/NameList.h"

#include <array>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/script/HMIScript.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"
#include "console/kit/channel/ChCopyPopup.h"
#include "console/kit/channel/ChNameEditPopup.h"
#include "console/screens/meter/MeterScreen.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"

CTargetChServer* sNameListTarget = nullptr;

namespace {

CHMICrsMemo gNameListCrsMemo;

constexpr int kRowNumberRight = 19;
constexpr int kLinkX = 94, kLinkY = 6, kLinkWidth = 12, kLinkHeight = 28;
constexpr int kListBackColor = 0, kBorderColor = 32;

bool IsLinkable(int kind)
{
    return kind == kTargetChCh || kind == kTargetChAux || kind == kTargetChMtx;
}

// ---- the frame's background: borders, captions and the MAIN pair's bracket

struct SCaption {
    int x, y;
    const char* text;
};
// Painted as solid blocks in the frame's coordinates. The vertical lines at x 4, 146, 288, 430 and
// 572 lie 142 apart, equal to kNameListColumnPitch, so the pitch and this table must change
// together.
constexpr std::array<CHMIRect, 22> kBorders = {
    CHMIRect(4, 4, 146, 20),      CHMIRect(148, 4, 288, 20),    CHMIRect(290, 4, 430, 20),
    CHMIRect(432, 4, 574, 20),    CHMIRect(4, 188, 574, 204),   CHMIRect(148, 102, 290, 140),
    CHMIRect(4, 20, 6, 182),      CHMIRect(4, 182, 146, 184),   CHMIRect(146, 20, 148, 182),
    CHMIRect(288, 20, 290, 102),  CHMIRect(146, 182, 288, 184), CHMIRect(288, 118, 290, 182),
    CHMIRect(288, 182, 430, 184), CHMIRect(430, 20, 432, 102),  CHMIRect(572, 20, 574, 102),
    CHMIRect(430, 102, 574, 184), CHMIRect(4, 204, 6, 366),     CHMIRect(146, 204, 148, 366),
    CHMIRect(288, 204, 290, 366), CHMIRect(430, 204, 432, 366), CHMIRect(572, 204, 574, 366),
    CHMIRect(4, 366, 574, 368)};
constexpr SCaption kCaptions[] = {{55, 7, "AUX"},     {82, 7, "1-8"},   {196, 7, "MTX"},   {223, 7, "1-4"},
                                  {203, 126, "MAIN"}, {334, 7, "DCA"},  {362, 7, "1-8"},   {473, 7, "MUTE"},
                                  {509, 7, "1-4"},    {267, 191, "CH"}, {286, 191, "1-32"}};

void DrawListFrame(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    CHMIGraphPortStateSaver saved(port);
    port.SetBackColor(kListBackColor);
    port.FillRect(2, 2, 576, 370);
    port.SetForeColor(kBorderColor);
    for (const CHMIRect& r : kBorders) port.PaintRect(r);
    SetLCDTextStyle(port);
    for (const SCaption& c : kCaptions) {
        port.MoveTo(c.x, c.y);
        port.DrawString(c.text);
    }
    // MAIN L and R are always linked: a closed bracket without toggle.
    port.SetForeColor(kNameListLinkedColor);
    port.SetBackColor(kListBackColor);
    // This is the spot a link pane would take: group x 159 + row 2 + link 94 = 255, and y 140 + 2
    // + 6 = 148. Moving the MAIN group means moving this drawing too.
    port.PaintRect(CHMIRect(255, 148, 262, 176));
    port.FillRect(255, 150, 260, 174);
}

// ---- F-key actions

bool NameListNameEditAction(int32_t /*user*/, CHMIFKeyCmdr* command)
{
    return OpenChNameEdit(sNameListTarget, command ? command->GetOwnerPane() : nullptr);
}
bool NameListCopyAction(int32_t /*user*/, CHMIFKeyCmdr* command)
{
    return OpenChCopyPopup(command);
}

}  // namespace

// A repeated call keeps the existing target, and with it the pointers already handed out, but
// still clears the cursor memo.
void CreateNameListTarget()
{
    if (!sNameListTarget) sNameListTarget = new CTargetChServer;
    gNameListCrsMemo = CHMICrsMemo();
}

void DestroyNameListTarget()
{
    delete sNameListTarget;
    sNameListTarget = nullptr;
}

// ---- the screen

CLCDScreenNameList::CLCDScreenNameList(CDataStream& stream, CHMIPane* parent)
    : CLCDScreen(stream, parent), CTargetChListener(gSelTargetCh)
{
    if (sNameListTarget && gSelTargetCh) sNameListTarget->Select(gSelTargetCh->GetKind(), gSelTargetCh->GetIndex());
}

void CLCDScreenNameList::OnOpened()
{
    CLCDScreen::OnOpened();
    MemoSelectedChCursor(this);
}

int CLCDScreenNameList::OnScreenClose()
{
    return IsHomeScreenMeter() ? 1 : 0;
}

void CLCDScreenNameList::OnSelectedChChanged()
{
    // The comparison stops a loop: focusing a row selects its channel, which can bring control
    // back here. If no row matches, the cursor stays where it is and the target still takes the
    // channel.
    if (CHMICursor* cursor = FindSelectedChCursor(this); cursor && GetOwnGroup()->GetCurrent() != cursor)
        GetOwnGroup()->SetCurrent(cursor);
    if (sNameListTarget && gSelTargetCh) sNameListTarget->Select(gSelTargetCh->GetKind(), gSelTargetCh->GetIndex());
}

// ---- group holders

CNameListPaneGrpHolder::CNameListPaneGrpHolder(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent) {}

CNameListCrsChName* CNameListPaneGrpHolder::CreateRow(int kind, int index)
{
    return new CNameListCrsChName(this, kind, index);
}

void CNameListPaneGrpHolder::ReadRest(CDataStream& stream)
{
    CHMIPane::ReadRest(stream);
    // The bytes are read back as signed, so kind, first index and count must stay below 128; a
    // larger count turns negative and makes no rows.
    const int kind = static_cast<int8_t>(HMIReadU8(stream));
    const int first = static_cast<int8_t>(HMIReadU8(stream));
    const int count = static_cast<int8_t>(HMIReadU8(stream));
    for (int i = 0; i < count; ++i) {
        const int index = first + i;
        CNameListCrsChName* row = CreateRow(kind, index);
        // Rows run down a column before the next begins: i = 9 is column 1, row 1, placed at x 2 +
        // 142 = 144 and y 2 + 20 = 22.
        row->MoveTo(CHMIPoint(2 + kNameListColumnPitch * (i / kNameListRowsPerColumn),
                              2 + kNameListRowPitch * (i % kNameListRowsPerColumn)));
        row->SetSize(kNameListRowWidth, kNameListRowHeight);
        // Tests the channel index and not i, so a bracket sits on the even member of a pair even
        // if the group starts at an odd one.
        if (index % 2 == 0 && IsLinkable(kind)) new CNameListPaneChLink(row);
    }
}

// ---- rows

CNameListCrsChName::CNameListCrsChName(CHMIPane* parent, int kind, int index)
    : CHMIPane(parent), CLCDCursorFrame(this, nullptr), CLCDMouseTracker(this), mNameListener(this)
{
    SetLinkedCursor(this);
    SetSize(kNameListRowWidth, kNameListRowHeight);
    CTargetChServer::Select(kind, index);
}

int CNameListCrsChName::GetId() const
{
    return CTargetCh::GetKind() * 256 + CTargetCh::GetIndex();
}

void CNameListCrsChName::OnTargetChanged()
{
    CTargetChServer::OnTargetChanged();
    mNameListener.Select(CTargetCh::GetKind(), CTargetCh::GetIndex());
    // A row without the focus must not touch the shared target; otherwise filling the list could
    // leave it on the last row's channel.
    if (IsCurrent() && sNameListTarget) sNameListTarget->Select(CTargetCh::GetKind(), CTargetCh::GetIndex());
    CHMIPane::Draw();
}

void CNameListCrsChName::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortStateSaver saved(port);
    SetLCDTextStyle(port);
    port.SetBackColor(kListBackColor);
    port.FillRect(0, 4, kRowNumberRight, 14);
    char number[16];
    GetNumberText(number);
    port.MoveTo(kRowNumberRight, 4);
    port.DrawStringRight(number);
    mNameListener.DrawChName(port, CHMIRect(31, 0, kNameListRowWidth, kNameListRowHeight), kListBackColor);
}

void CNameListCrsChName::OnStateChanged()
{
    CLCDCursorFrame::OnStateChanged();
    if (!IsCurrent()) return;
    const int kind = CTargetCh::GetKind(), index = CTargetCh::GetIndex();
    if (gSelTargetCh) gSelTargetCh->Select(kind, index);
    // Comes after the selection, because that can make the screen copy the selected channel into
    // the target; for a DCA or MUTE row the row's own channel has to win.
    if (sNameListTarget) sNameListTarget->Select(kind, index);
}

bool CNameListCrsChName::OnMouseDown(int /*button*/, CHMIPoint /*point*/)
{
    EndTracking();
    FocusCursor();
    return true;
}

// ---- link brackets

CNameListPaneChLink::CNameListPaneChLink(CNameListCrsChName* row)
    : CHMIPane(row),
      CHMIMouseCommander(this),
      CPrmListener(static_cast<CPrmDrawTarget*>(this)),
      mRow(row),
      mLock(row, 255, 255)
{
    MoveTo(CHMIPoint(kLinkX, kLinkY));
    SetSize(kLinkWidth, kLinkHeight);
    // The bracket hangs on an even row, so that channel's link parameter stands for the pair.
    const SPrmRef ref = row->GetPrmRef(kChPrmLink);
    InitPrm(ref.mId, ref.mOffset);
}

void CNameListPaneChLink::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortColorSaver colors(port);
    const bool linked = IsLinked();
    port.SetBackColor(kListBackColor);
    port.SetForeColor(linked ? kNameListLinkedColor : kNameListUnlinkedColor);
    port.PaintRect(CHMIRect(0, 0, 7, 28));
    // Hollowing the 7 x 28 block leaves a 2-pixel line at the top, right and bottom. Unlinked, the
    // second fill also cuts the right line between y 5 and 23, so short corners remain.
    port.FillRect(0, 2, 5, 26);
    if (!linked) port.FillRect(5, 5, 7, 23);
}

// The early returns still report the click as handled. The lock is checked first, so ConfirmLink
// is not reached for a locked channel, and a true result from ConfirmLink ends the click here
// without a write.
bool CNameListPaneChLink::OnMouseDown(int /*button*/, CHMIPoint /*point*/)
{
    if (CUICtrlLock::CheckLocked(mLock)) return true;
    if (ConfirmLink(GetChEditLinkConfirm(), mRow, mRow->GetRootWindow())) return true;
    if (!gCurSceneRW) return true;
    const PrmId link = mRow->CTargetCh::GetPrmId(mRow->CTargetCh::GetIndex(), kChPrmLink, 0);
    gCurSceneRW->SetChecked(link, gCurSceneRW->Get(link) == 0 ? 1 : 0, kPrmWriteEdit);
    return true;
}

// ---- the F-keys

CNameListCtrlPrmCrsCh::CNameListCtrlPrmCrsCh(CDataStream& stream, CHMICtrlHolder* holder)
    : CUICtrlPrmTargetCh(stream, holder, sNameListTarget), CUICtrlLockTargetCh(sNameListTarget, 255, 255)
{
    SetLock(static_cast<CUICtrlLockTargetCh*>(this));
}

CNameListFKeyCmdrLink::CNameListFKeyCmdrLink(CDataStream& stream, CTargetChServer* /*server*/)
    : CChEditFKeyCmdrLink(stream, sNameListTarget)
{
}

const CHMIScript& NameListScreenScript()
{
    static const CHMIScript& script = MeterTabScriptPlace(kMeterTabNameList) = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDScreenNameList>(kMeterScreenTitle, nullptr);
        b.Add<WindowLED>(kMeterScreenLed).Add<ScreenKey>(kMeterScreenKey).Add<CrsMemo>(&gNameListCrsMemo);
        b.Add<TabIndex>(&MeterTabMemo(), kMeterTabNameList);
        b.Children([](CHMIScriptBuilder& c) {
            c.Add<CLCDPaneFrameBlueS>(HMIPt(71, 4), HMISz(578, 372), HMINativeDrawScript<&DrawListFrame>())
                .Children([](CHMIScriptBuilder& f) {
                    // Positions are inside the blue frame. Eight AUX rows fill one column: the
                    // last ends at 20 + 2 + 7 x 20 + 18 = 180, just above the border at 182.
                    f.Add<CNameListPaneGrpHolder>(HMIPt(17, 20), kTargetChAux, 0, 8);
                    f.Add<CNameListPaneGrpHolder>(HMIPt(159, 20), kTargetChMtx, 0, 4);
                    f.Add<CNameListPaneGrpHolder>(HMIPt(159, 140), kTargetChMain, 0, 2);
                    f.Add<CNameListPaneGrpHolder>(HMIPt(301, 20), kTargetChDca, 0, 8);
                    f.Add<CNameListPaneGrpHolder>(HMIPt(443, 20), kTargetChMute, 0, 4);
                    f.Add<CNameListPaneGrpHolder>(HMIPt(17, 204), kTargetChCh, 0, 32);
                });
            AddMeterTabKeys(c, kMeterTabNameList);
            // The PrmId here holds a channel parameter number, not a full id; the control applies
            // it to the channel of sNameListTarget.
            c.Add<CNameListFKeyCmdrLink>(4, HMICtrl<CNameListCtrlPrmCrsCh>(PrmId{kChPrmLink}), "LINK");
            c.Add<CLCDFKeyCmdr>(5, "NAME\rEDIT", &NameListNameEditAction, 0).Add<FKeyActive>();
            c.Add<CNameListFKeyCmdrCopyLib>(6, "COPY", &NameListCopyAction, 0);
        });
        return b.Build();
    }();
    return script;
}
