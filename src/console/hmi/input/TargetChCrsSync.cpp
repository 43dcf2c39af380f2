/*
 * Keeps a server's selected target channel and a cursor group's current cursor in step, in both
 * directions. Sync goes from the channel to an item and then to the cursor nearest to it, while
 * OnCursorFocused goes from a cursor's rectangle to Select on the server. Both hold mBusy while
 * they work, so a nested call caused by either one returns at once.
 */
#include "console/hmi/input/TargetChCrsSync.h"

#include "console/hmi/input/HMICursor.h"

CUITargetChCrsSync::CUITargetChCrsSync(CTargetChServer* server, CHMICrsGroup* group)
    : CTargetChListener(server), mGroup(group)
{
}

CHMICursor* CUITargetChCrsSync::FindCursorFor(const CTargetCh& target)
{
    if (!mGroup) return nullptr;
    int item = -1;
    for (int i = 0, n = GetItemCount(); i < n; ++i)
        if (GetItemTarget(i) == target) {
            item = i;
            break;
        }
    if (item < 0) return nullptr;
    const CHMIRect r = GetItemRect(item);

    // The reference: the current cursor shifted across onto the item, else a
    // one-pixel strip at the item's bottom edge.
    CHMIRect from(r.left, r.bottom - 1, r.right, r.bottom);
    // With an item at left 100 and the current cursor at left 20, the reference is that cursor's
    // rectangle moved right by 80, which keeps its height on the screen.
    if (CHMICursor* current = mGroup->GetCurrent()) {
        const CHMIRect c = current->GetRect();
        from = c.OffsetBy(CHMIPoint(r.left - c.left, 0));
    }
    return mGroup->FindNearestIn(r, from);
}

void CUITargetChCrsSync::Sync(bool memoOnly)
{
    CTargetChServer* server = GetServer();
    if (mBusy || !server || !mGroup) return;
    mBusy = true;
    const CTargetCh target(server->GetKind(), server->GetIndex());
    CHMICursor* current = mGroup->GetCurrent();
    // A current cursor that already shows the target stays where it is, even if FindCursorFor
    // would choose another one.
    if (!(current && GetTargetAt(current->GetRect()) == target)) {
        if (CHMICursor* c = FindCursorFor(target)) {
            if (memoOnly) {
                CHMICrsMemo* memo = mGroup->GetMemo();
                int index = 0;
                for (CHMICursor* p = mGroup->GetCursors().GetTop(); p && p != c; p = p->next) ++index;
                memo->index = static_cast<int16_t>(index);
                memo->rect = c->GetRect();
            } else {
                mGroup->SetCurrent(c);
            }
        }
    }
    mBusy = false;
}

void CUITargetChCrsSync::OnCursorFocused(CHMICursor* cursor)
{
    CTargetChServer* server = GetServer();
    if (mBusy || !server || !cursor) return;
    mBusy = true;
    const CTargetCh t = GetTargetAt(cursor->GetRect());
    if (!t.IsNone()) server->Select(t.GetKind(), t.GetIndex());
    mBusy = false;
}
