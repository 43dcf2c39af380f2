/*
 * Lets the user pick a group by its column and assign channels to it in a two-page popup. Moving
 * the cursor selects the column's group in a shared target server; the popup's heading and the
 * name editor read the group from there, and GrpAsgnPrmRef combines it with a channel into the
 * membership parameter. Each channel button binds its control to such a parameter and binds again
 * when the channel's link changes. The server and the screen's key handler have one owner, which
 * also sets and clears the pointer through which others reach the server.
 */
#include "console/kit/groups/GrpAsgn.h"

#include <algorithm>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/script/HMIScript.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/params/id/PrmNames.h"
#include "console/kit/channel/ChDispGroups.h"
#include "console/kit/channel/ChNameEditPopup.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UICtrlPrm.h"
#include "host/core/RefRegistry.h"

namespace {

constexpr int kLastColumn = 7;
constexpr int kButtonsPerColumn = 8;

}  // namespace

// ---- membership

bool GrpAsgnPrmRef(const CTargetChServer* group, const CTargetCh& channel, PrmId& prm)
{
    // On false, prm is left as it was, so the result has to be tested before prm is used.
    if (!group || !ChDispHasGroupMembership(channel.GetKind())) return false;
    prm = ChDispGroupAssignPrmId(group->GetKind(), group->GetIndex(), channel);
    return true;
}

// Without the control globals there is no right to ask for, so the answer is locked.
bool CUICtrlLockShared::IsLocked() const { return !gUICtrl || gUICtrl->userLock[mWhich].IsLocked(); }

// ---- the screen

CLCDScreenGrpAsgn::CLCDScreenGrpAsgn(CDataStream& stream, CHMIPane* parent, CTargetChServer* server)
    : CLCDScreen(stream, parent), mTargetServer(server)
{
    mReportCursor = true;
}

void CLCDScreenGrpAsgn::NotifyUser(CHMICursor* cursor)
{
    const CHMICursor* current = GetOwnGroup()->GetCurrent();
    // The column number serves as the group index. A cursor outside the columns is clamped to
    // 0..7, and no cursor at all means group 0.
    const int column = current ? std::clamp(GetColumnOfRect(current->GetRect()), 0, kLastColumn) : 0;
    // Only the index changes, the kind stays. This comes before the base call, so the new group is
    // already selected when the base class handles the cursor.
    if (mTargetServer) mTargetServer->Select(mTargetServer->GetKind(), column);
    CLCDScreen::NotifyUser(cursor);
}

CHMICursor* CLCDScreenGrpAsgn::FindCursorInColumn(int n)
{
    CHMICrsGroup* group = GetOwnGroup();
    const CHMIRect column = GetColumnRect(n);
    // Without a current cursor the search starts from a strip one pixel high at the bottom edge of
    // the column.
    CHMIRect from(column.left, column.bottom - 1, column.right, column.bottom);
    if (const CHMICursor* current = group->GetCurrent()) {
        const CHMIRect r = current->GetRect();
        // Null here means that the cursor is already in the column, so there is nowhere to move.
        if (GetColumnOfRect(r) == n) return nullptr;
        // Shifts the current rectangle sideways only, so that the search favours the same height:
        // from left 40 to a column at 200 it moves by 160 and keeps its top.
        from = r.OffsetBy(CHMIPoint(column.left - r.left, 0));
    }
    return group->FindNearestIn(column, from);
}

// ---- channel buttons

CGrpAsgnCrsSelBtn::CGrpAsgnCrsSelBtn(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsSelBtnChName(stream, parent), mLink(this)
{
}

void CGrpAsgnCrsSelBtn::ReadRest(CDataStream& stream)
{
    // The base part has to come first, because the channel used below is taken from what it reads.
    CLCDCrsSelBtnChName::ReadRest(stream);
    const CTargetCh& ch = GetChName();
    // MAIN has no link switch; MAIN C's pairs with nothing here.
    const int kind = ch.GetKind();
    // The switch is addressed at the even member of a pair: index 5 and index 4 both use 4.
    if (kind == kTargetChCh || kind == kTargetChAux || kind == kTargetChMtx)
        mLink.InitPrm(ch.GetPrmId(ch.GetIndex() & ~1, kChPrmLink, 0));
    BindAssignPrm(ch.GetKind(), ch.GetPairIndex());
}

// The pair index is asked for again rather than remembered, since the link may have changed it;
// the button is then redrawn for its new parameter.
void CGrpAsgnCrsSelBtn::OnLinkChanged()
{
    const CTargetCh& ch = GetChName();
    BindAssignPrm(ch.GetKind(), ch.GetPairIndex());
    Invalidate();
}

void CGrpAsgnCrsSelBtn::BindWith(bool (*rule)(const CTargetCh&, PrmId&), int kind, int index)
{
    PrmId prm = kNoPrmId;
    auto* control = dynamic_cast<CUICtrlPrm*>(GetControl());
    // A control of another type, a missing control or a channel the rule rejects leaves the
    // earlier binding untouched.
    if (!control || !rule(CTargetCh(kind, index), prm)) return;
    control->SetPrm(prm);
    // Sent only once the new id is in place, so whoever reacts reads the new parameter.
    control->NotifySourceChanged();
}

PrmId CGrpAsgnCrsSelBtn::GetBoundPrm() const
{
    auto* control = dynamic_cast<CUICtrlPrm*>(const_cast<CGrpAsgnCrsSelBtn*>(this)->GetControl());
    return control ? control->GetPrmId() : kNoPrmId;
}

// ---- the group's box and the column labels

CGrpAsgnPaneTargetInfo::CGrpAsgnPaneTargetInfo(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneInfoBoxBFi2(stream, parent), mName(this)
{
}

void CGrpAsgnPaneTargetInfo::ReadRest(CDataStream& stream)
{
    CLCDPaneInfoBoxBFi2::ReadRest(stream);
    // The script holds the address of the server pointer, not of the server, so it can be written
    // before the server exists. The group is read once, while the pane is built; both pointers may
    // be null, and the name then stays unset.
    CTargetChServer* const* server = HMIReadRef<CTargetChServer* const>(stream);
    if (server && *server) mName.SetTargetCh((*server)->GetKind(), (*server)->GetIndex());
}

void CGrpAsgnPaneTargetInfo::DrawInfo(CHMIGraphPort& port)
{
    SetLCDTextStyle(port);
    port.MoveTo(13, 13);
    mName.DrawLongName(port);
    mName.DrawChName(port, CHMIRect(59, 9, 120, 27), GetBackColor());
}

CGrpAsgnPaneGrpInfo::CGrpAsgnPaneGrpInfo(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), mName(this)
{
    SetSize(61, 38);
}

void CGrpAsgnPaneGrpInfo::ReadRest(CDataStream& stream)
{
    // Kind comes before index in the script. Kind is read with a sign, so 0xFF gives -1, while
    // index is unsigned.
    const int kind = static_cast<int8_t>(HMIReadU8(stream));
    const int index = HMIReadU8(stream);
    mName.SetTargetCh(kind, index);
}

void CGrpAsgnPaneGrpInfo::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortStateSaver saved(port);
    port.SetBackColor(GetBackColor());
    port.FillRect(GetLocalRect());
    SetLCDTextStyle(port);
    port.MoveTo(1, 0);
    port.DrawString("GROUP");
    // One digit only: index 0 prints 1 and index 7 prints 8. An index above 8 would run past the
    // digits.
    const char number[2] = {static_cast<char>('1' + mName.GetIndex()), 0};
    port.MoveTo(51, 0);
    port.DrawString(number);
    mName.DrawChName(port, CHMIRect(0, 20, 61, 38), GetBackColor());
}

// ---- popup pages

bool GrpAsgnNameEditAction(int32_t /*user*/, CHMIFKeyCmdr* command)
{
    CHMIPane* owner = command ? command->GetOwnerPane() : nullptr;
    // The command leads to its pane and that to its root window. A missing link, or a window that
    // is not this kind of screen, gives null, and the action returns false without opening the
    // editor.
    auto* screen = dynamic_cast<CLCDScreenGrpAsgn*>(owner ? owner->GetRootWindow() : nullptr);
    return screen && screen->GetTargetServer() && OpenChNameEdit(screen->GetTargetServer(), screen);
}

// A key's user value has 32 bits, so the memorizer is passed as a registry number instead of a
// pointer.
int32_t GrpAsgnTabsUserValue(CUITabMemorizer& tabs) { return static_cast<int32_t>(RefRegistry::Register(&tabs)); }

void AddGrpAsgnPage(CHMIScriptBuilder& b, const SGrpAsgnPopupPage& p, int page, const CHMIScript* const (&pages)[2],
                    void (*addButton)(CHMIScriptBuilder& b, CHMIPoint position, int kind, int index))
{
    b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), p.caption).Children([&](CHMIScriptBuilder& f) {
        f.Add<CGrpAsgnPaneTargetInfo>(HMIPt(285, 30), HMISz(132, 36), p.server);
        f.Add<CLCDPaneSelBtnBoxCT>(HMIPt(43, 85), HMISz(616, 204), p.boxLabel).Children([&](CHMIScriptBuilder& box) {
            const auto add = [&](CHMIPoint at, int kind, int index) {
                // The caller supplies the button type, while the lock is added here straight after
                // each button, so no button goes without one.
                addButton(box, at, kind, index);
                box.Add<CtrlLock>(p.lock);
            };
            if (page == 0) {
                for (int n = 0; n < kInputChannelCount; ++n)
                    add(HMIPt(5 + 160 * (n / kButtonsPerColumn), 42 + 20 * (n % kButtonsPerColumn)), kTargetChCh, n);
            } else {
                for (int i = 0; i < kAuxBusCount; ++i) add(HMIPt(150, 42 + 20 * i), kTargetChAux, i);
                for (int i = 0; i < kMtxBusCount; ++i) add(HMIPt(350, 42 + 20 * i), kTargetChMtx, i);
                // The two MAIN buttons take rows 5 and 6 of the same 20-pixel spacing, so the MTX
                // list above has room for at most five buses.
                add(HMIPt(350, 142), kTargetChMain, 0);
                add(HMIPt(350, 162), kTargetChMain, 1);
            }
            box.Add<CLCDCrsSelBtnALL>(HMIPt(521, 11));
            box.Add<CLCDCrsSelBtnCLR>(HMIPt(571, 11));
        });
    });
    b.Add<CLCDPaneTabCurLineG>(HMIPt(page + 1, 0));
    b.Add<TabIndex>(p.tabs, page);
    // The current page's key gets no action; the other one carries its page's script as the user
    // value for the window switch.
    for (int t = 0; t < 2; ++t) {
        if (t == page)
            b.Add<CLCDFKeyTabCurrentG>(t, kGrpAsgnPageNames[t]);
        else
            b.Add<CLCDFKeyTabOthersG>(t, kGrpAsgnPageNames[t], &FKeySwitchWindow, HMIScriptUserValue(*pages[t]));
    }
    b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
}

// Server and key handler are tested separately, so a repeated call replaces neither and keeps the
// group selected so far. The alias is set only when the server is made, starting at group 0.
void CGrpScreenOwned::Create(CTargetChServer*& alias, int kind, int keyCode, const CHMIScript& script)
{
    if (!mTarget) {
        mTarget = std::make_unique<CTargetChServer>();
        mTarget->SelectQuiet(kind, 0);
        alias = mTarget.get();
    }
    if (!mKey) mKey = std::make_unique<CUIScrKeyHandler>(keyCode, &script);
}

void CGrpScreenOwned::Destroy(CTargetChServer*& alias)
{
    // The key handler goes first, so that no key can open the screen while its server is being
    // removed. The alias is cleared before the server is deleted, so it never points at a dead
    // object.
    mKey.reset();
    alias = nullptr;
    mTarget.reset();
}

CUICtrlLockUser& MuteMasterLock()
{
    // Built at the first call and the same object from then on, so its address stays valid for
    // those who keep it.
    static CUICtrlLockUser sMuteMasterLock(UserPrmId(kUserPrmMuteGrpAccess));
    return sMuteMasterLock;
}
