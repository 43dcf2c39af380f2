/*
 * Provides the base behaviour of windows and panel keys tied to the selected channel. A section
 * mask says which channels a popup or key applies to: the popup asks to close when the new channel
 * shares no bit with it, and the key refuses to open. The overviews convert between cell numbers,
 * screen positions and channels. A closer pane shuts its window as soon as the selection leaves
 * the channel it was built for.
 */
#include "console/kit/channel/ChEditPopup.h"

#include "console/hmi/input/HMICursor.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/params/store/SceneRW.h"
#include "console/widgets/ui/UICtrlLock.h"

namespace {
// One shared bit is enough; with no selected channel the answer is false.
bool SelectedChHas(uint32_t mask)
{
    return gSelTargetCh && (static_cast<uint32_t>(gSelTargetCh->GetSectionMask()) & mask) != 0;
}
}  // namespace

// ---- the popup

CLCDWinPopupChEdit::CLCDWinPopupChEdit(CDataStream& stream, CHMIPane* parent)
    : CLCDWindowPopup(stream, parent), CTargetChListener(gSelTargetCh)
{
    // The mask is read as 32 bits and the lamp as 16, in this order; a script entry must supply
    // them the same way.
    mSectionMask = static_cast<uint32_t>(HMIReadI32(stream));
    mLED = static_cast<uint16_t>(HMIReadI16(stream));
    mCloseRange = -1;
    SetOpenFlags(GetOpenFlags() | kWinFlagFollowsSelCh);
}

// No channel counts as an empty mask, so the window closes then too.
void CLCDWinPopupChEdit::OnTargetChChanged()
{
    const CTargetChServer* server = GetServer();
    const uint32_t mask = server ? static_cast<uint32_t>(server->GetSectionMask()) : 0;
    if (!(mask & mSectionMask)) RequestClose();
}

// ---- the overviews

CLCDWinPopupGCOvView::CLCDWinPopupGCOvView(CDataStream& stream, CHMIPane* parent)
    : CLCDWindowPopup(stream, parent), CUITargetChCrsSync(gSelTargetCh, nullptr)
{
    SetGroup(GetOwnGroup());
}

// Cells run 16 to a row with 6 extra pixels after the eighth, and the first row is the lower one.
// Cell 25 is column 9 of row 1: x = 30 + 360 + 6 = 396, y = 166 - 158 = 8.
CHMIPoint CLCDWinPopupGCOvView::GetCellPos(int cell) const
{
    const int column = cell % 16;
    return CHMIPoint(30 + 40 * column + 6 * (column / 8), 166 - 158 * (cell / 16));
}

// Cell 0 lies at (30, 166), so its rectangle runs from (39, 212) to (76, 365).
CHMIRect CLCDWinPopupGCOvView::GetCellRect(int cell) const
{
    const CHMIPoint p = GetCellPos(cell);
    const int left = p.x + 9, top = p.y + 46;
    return CHMIRect(left, top, left + 37, top + 153);
}

// Only the top left corner of the rectangle is tested. A corner outside all cells gives a default
// CTargetCh.
CTargetCh CLCDWinPopupGCOvView::GetTargetAt(const CHMIRect& rect)
{
    for (int i = 0, n = GetCellCount(); i < n; ++i)
        if (GetCellRect(i).Contains(CHMIPoint(rect.left, rect.top))) return GetCellTarget(i);
    return CTargetCh();
}

void CLCDWinPopupGCOvView::NotifyUser(CHMICursor* cursor)
{
    CLCDWindowPopup::NotifyUser(cursor);
    OnCursorFocused(cursor);
}

void CLCDWinPopupGCOvView::OnOpened()
{
    CLCDWindowPopup::OnOpened();
    SyncMemo();
}

// ---- panel keys

bool CUIPUWKeyChEdit::HasSection() const { return SelectedChHas(mSectionMask); }

bool CUIPUWKeyChEdit::CanOpen(uint8_t /*flags*/) const { return HasSection(); }

// Closing is tried before the section test, so an open popup can be closed with the key even if
// the channel lacks the section.
bool CUIPUWKeyChEdit::OnKeyAction(int code)
{
    if (Close()) return true;
    if (!HasSection()) return false;
    return CUIPUWKeyHandler::OnKeyAction(code);
}

CUIPUWKeyChEditWithSW::CUIPUWKeyChEditWithSW(int code, const CHMIScript* popup, uint32_t sectionMask, int switchPrm,
                                             const char* title, int lockInput, int lockOutput)
    : CUIPUWKeyChEdit(code, popup, sectionMask),
      CLCDSubDispDrawSelChSW(nullptr, static_cast<int>(sectionMask)),
      mSwitchPrm(switchPrm),
      mLockInput(static_cast<uint8_t>(lockInput)),
      mLockOutput(static_cast<uint8_t>(lockOutput))
{
    mName = title;
}

// Shift with the key's own code toggles the section's switch without opening the popup; other
// codes go to the base class.
bool CUIPUWKeyChEditWithSW::OnKeyDown(int code)
{
    if (code != (mCode | kUIKeyShiftFlag)) return CUIPUWKeyChEdit::OnKeyDown(code);
    // This also guarantees that gSelTargetCh is not null where it is used below.
    if (!HasSection()) return false;
    if (gUIKeyManager) gUIKeyManager->SetSwitchUsed();
    CUICtrlLockTargetCh lock(gSelTargetCh, mLockInput, mLockOutput);
    // A locked switch still consumes the key press, but nothing is toggled.
    if (CUICtrlLock::CheckLocked(lock)) return true;
    CLCDSubDispDrawSelChSW::Toggle(gSelTargetCh->GetPrmRef(mSwitchPrm), nullptr);
    return true;
}

CUIPUWKeyChLmtEditWithSW::CUIPUWKeyChLmtEditWithSW(int code, const CHMIScript* popup, uint32_t sectionMask,
                                                   int switchPrm, int lockInput, int lockOutput)
    : CUIPUWKeyChEditWithSW(code, popup, sectionMask, switchPrm, "LIMITER", lockInput, lockOutput)
{
}

// Reads the type anew at each call; without a channel or scene the limiter title is used.
const char* CUIPUWKeyChLmtEditWithSW::GetTitle() const
{
    constexpr int kDynamicsType = 62;
    const bool comp = gSelTargetCh && gCurSceneRW && gSelTargetCh->GetPrmRef(kDynamicsType).Get(gCurSceneRW) == 1;
    return comp ? mTitleComp : mTitleLimiter;
}

// Setting the name at each draw replaces the fixed title from the constructor and spares a type
// listener.
void CUIPUWKeyChLmtEditWithSW::DrawTitle(CHMIGraphPort& port)
{
    mName = GetTitle();
    CLCDSubDispDrawSelChSW::DrawTitle(port);
}

// ---- window closer

CChEditPaneWinCloserChg::CChEditPaneWinCloserChg(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), CTargetChListener(gSelTargetCh)
{
    // Keeps kind and index in a target of its own, because gSelTargetCh will already name the new
    // channel when the change is reported.
    if (gSelTargetCh) mBuiltFor.SelectQuiet(gSelTargetCh->GetKind(), gSelTargetCh->GetIndex());
}

// A notification that leaves both kind and index the same keeps the window open.
void CChEditPaneWinCloserChg::OnTargetChChanged()
{
    const CTargetChServer* server = GetServer();
    if (!server || server->GetKind() != mBuiltFor.GetKind() || server->GetIndex() != mBuiltFor.GetIndex())
        if (CHMIWindow* window = GetRootWindow()) window->RequestClose();
}
