/*
 * Keeps track of which cursor in a group has the focus, moves that focus by direction keys and
 * passes value steps on to the control holder. Cursors join their pane's group when constructed;
 * the group holds one current cursor and picks others by control id or by the distance between
 * rectangles. Losing the focus writes a memo of index and rectangle and starts a checker, which on
 * its next period either refreshes the current cursor or restores the focus from that memo. What a
 * cursor shows follows from a computed state, and it redraws only when that state changes.
 */
#include "console/hmi/input/HMICursor.h"

#include <cstdlib>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/window/HMIWindow.h"

// ---- evaluators

int CHMICrsMoveEvaluator::Cost(const CHMIRect& a, const CHMIRect& c) const
{
    // Weighted distance between the centres, vertical and horizontal parts added. With both
    // weights 1, centres (10,20) and (40,25) cost 5 + 30 = 35.
    const CHMIPoint ca = HMIRectCenter(a);
    const CHMIPoint cc = HMIRectCenter(c);
    return std::abs(ca.y - cc.y) * mWy + std::abs(ca.x - cc.x) * mWx;
}

const CHMICrsMoveEvaluator& HMICrsEvalNearest()
{
    static const CHMICrsMoveEvaluator e(1, 1);
    return e;
}
const CHMICrsMoveEvaluator& HMICrsEvalLeft()
{
    static const CHMICrsMoveEvalLeft e;
    return e;
}
const CHMICrsMoveEvaluator& HMICrsEvalRight()
{
    static const CHMICrsMoveEvalRight e;
    return e;
}
const CHMICrsMoveEvaluator& HMICrsEvalUp()
{
    static const CHMICrsMoveEvalUp e;
    return e;
}
const CHMICrsMoveEvaluator& HMICrsEvalDown()
{
    static const CHMICrsMoveEvalDown e;
    return e;
}

// ---- cursor

CHMICursor::CHMICursor(CHMIPane* pane, CHMICtrlHolder* holder) : mPane(pane), mHolder(holder)
{
    mGroup = pane ? pane->GetCrsGroup() : nullptr;
    if (mGroup) mGroup->AddCursor(this);
    if (holder) holder->SetCursor(this);
    // Script attributes read next, such as ReadCursorNeighbours, apply to this cursor until
    // another one is built.
    gHMIBuild.cursor = this;
}

CHMICursor::~CHMICursor()
{
    // Pane and holder are cleared only if they still point here, so a cursor that has since
    // replaced this one stays attached.
    if (mPane && mPane->GetCursor() == this) {
        mPane->SetGraphPort(nullptr);
        mPane->SetCursor(nullptr);
    }
    if (mHolder && mHolder->GetCursor() == this) mHolder->SetCursor(nullptr);
    LeaveGroupQuietly();
    if (gHMIBuild.cursor == this) gHMIBuild.cursor = nullptr;
}

void CHMICursor::LeaveGroupQuietly()
{
    // The widget around the cursor may be half destroyed: a cursor that
    // counts as unavailable already has nothing to redraw when it loses the
    // focus on the way out.
    mEnabled = 0;
    // Must come before RemoveCursor: its LoseFocus calls UpdateState, which computes kUnavailable
    // again, sees no change and so does not draw.
    mState = kUnavailable;
    if (mGroup) mGroup->RemoveCursor(this);
}

void CHMICursor::ForgetPane()
{
    // Leave the group while the pane is still set, because LoseFocus reads the pane's rectangle
    // for the memo.
    LeaveGroupQuietly();
    mPane = nullptr;
}

int CHMICursor::GetId() const
{
    if (!mHolder || !mHolder->GetControl()) return -1;
    return mHolder->GetControl()->GetId();
}

void CHMICursor::Update(int /*position*/)
{
    if (!mPane) return;
    // At most one redraw is chosen, the first flag that matches in this order; kUpdateNotify below
    // is independent and adds to it.
    if (mFlags & kUpdateRootChildren) {
        mPane->GetRoot()->BroadcastDraw();
    } else if (mFlags & kUpdateParent) {
        if (mPane->GetParent()) mPane->GetParent()->Draw();
    } else if (mFlags & kUpdateParentChildren) {
        if (mPane->GetParent()) mPane->GetParent()->BroadcastDraw();
    } else if (mFlags & kUpdateById) {
        // Only ids of -2 and below are redrawn across windows: a pane with id -5 is, one with id 7
        // or -1 is left alone.
        if (mPane->GetId() <= -2) HMIInvalidateInAllWindows(mPane->GetId());
    } else if (mFlags & kUpdatePane) {
        mPane->Invalidate();
    }
    if (mFlags & kUpdateNotify)
        if (CHMIWindow* w = mPane->GetRootWindow()) w->Notify(5, 0);
}

bool CHMICursor::OnKeyEvent(int code)
{
    CHMIKeyManager& keys = HMIKeyManager();
    int direction = 0;
    if (keys.GetCursorDirection(code, direction)) return OnKey(direction);
    // A step of 0 means the code is no dial movement. A real one counts as handled even when there
    // is no holder to receive it.
    if (const int step = keys.GetDialStep(code)) {
        if (mHolder) mHolder->Step(step, 0);
        return true;
    }
    if (keys.IsEnterKey(code)) return OnEnter();
    return false;
}

bool CHMICursor::OnValueStep(int step, int flag)
{
    if (flag != 0 || !mHolder) return false;
    mHolder->Step(step, 0);
    return true;
}

CHMIRect CHMICursor::GetRect() const
{
    return mPane ? mPane->GetRectInRoot() : CHMIRect();
}

void CHMICursor::Draw()
{
    if (mPane) mPane->Draw();
}

bool CHMICursor::MoveByDirection(CHMICursor* cursor, int direction)
{
    return cursor->mGroup ? cursor->mGroup->MoveFocus(cursor, direction) : false;
}

bool CHMICursor::IsAvailable() const
{
    // mEnabled is tested first, so a cursor that is leaving its group does not touch its pane
    // here.
    return mEnabled && mPane && mPane->IsVisible();
}

int CHMICursor::ComputeState() const
{
    // The order matters: an unavailable cursor is never shown as focused, and kCurrent is left for
    // the current cursor of a group that does not have the window focus.
    if (!IsAvailable()) return kUnavailable;
    if (GetFocusedCursor() == this) return kFocused;
    if (mGroup && mGroup->GetCurrent() == this) return kCurrent;
    return kPlain;
}

void CHMICursor::UpdateState()
{
    const int state = ComputeState();
    if (state == mState) return;
    mState = state;
    OnStateChanged();
}

void CHMICursor::OnStateChanged()
{
    // A pane still being built is not drawn; OnStateUnshown handles the change instead.
    if (CHMIPaneBuild::IsUnfinished(mPane))
        OnStateUnshown();
    else
        Draw();
}

void CHMICursor::SetEnabled(bool on)
{
    const uint8_t flag = on ? 1 : 0;
    if (flag == mEnabled) return;
    mEnabled = flag;
    RefreshAvailability();
}

void CHMICursor::RefreshAvailability()
{
    // A current cursor that became unavailable gives up the focus at once. The checker started
    // below then looks for a successor, and it also lets a cursor that has just become available
    // take the focus of a group without a current one.
    if (!IsAvailable() && IsCurrent()) mGroup->LoseFocus();
    UpdateState();
    if (mGroup) mGroup->GetChecker().Start();
}

bool CHMICursor::IsCurrent() const
{
    return mGroup && mGroup->GetCurrent() == this;
}

void CHMICursor::SetControlId(int id)
{
    if (mHolder) mHolder->SetControlId(id);
}

CHMIWindow* CHMICursor::GetOwnerWindow() const
{
    return mPane ? mPane->GetRootWindow() : nullptr;
}

CHMICursor* GetFocusedCursor()
{
    // The focus is found from the top down: focus window, its focused group, that group's current
    // cursor. Null at any stage means no cursor is focused.
    CHMIWindow* window = HMIFocusWindow();
    if (!window) return nullptr;
    CHMICrsGroup* group = window->GetFocusedGroup();
    return group ? group->GetCurrent() : nullptr;
}

// ---- focus checker

CHMICrsFocusChecker::CHMICrsFocusChecker(CHMICrsGroup* group) : CHMIPeriodical(false), mGroup(group)
{
    SetPeriod(1);
    Stop();
}

void CHMICrsFocusChecker::Start()
{
    // Several requests before the next period collapse into one check.
    if (mPending) return;
    mPending = 1;
    Register();
    SetPeriodAndRestart(1);
}

void CHMICrsFocusChecker::OnPeriodical()
{
    // Cleared before the work below, so that a Start made during it arms a new check instead of
    // being ignored.
    mPending = 0;
    Stop();
    if (mGroup->GetCurrent())
        mGroup->GetCurrent()->UpdateState();
    else
        mGroup->RestoreFocus();
}

// ---- group

CHMICrsGroup::CHMICrsGroup(CHMIWindow* owner) : mMemo(&mOwnMemo), mChecker(this), mOwner(owner)
{
    if (owner) owner->GetCrsGroups().AddTail(this);
}

CHMICrsGroup::~CHMICrsGroup()
{
    if (mOwner) mOwner->GetCrsGroups().Remove(this);
    mChecker.Stop();
    // Cursors can outlive the group; without a group pointer their destructors do not call back
    // into it.
    for (CHMICursor* c = mCursors.GetTop(); c; c = c->next) c->mGroup = nullptr;
}

void CHMICrsGroup::UpdateFocusState()
{
    if (mCurrent) mCurrent->UpdateState();
}

CHMICursor* CHMICrsGroup::Neighbour(CHMICursor* c, int side)
{
    // The id is either one of two special values, no neighbour or search by position, or the
    // control id of a fixed neighbour. A fixed neighbour is not tested for availability here;
    // MoveFocus does that.
    const int id = c->GetNeighbourId(side);
    if (id == CHMICursor::kNoNeighbour) return nullptr;
    if (id == CHMICursor::kFindNeighbour) {
        switch (side) {
        case kCrsDirUp: return FindInDirection(c, HMICrsEvalUp());
        case kCrsDirDown: return FindInDirection(c, HMICrsEvalDown());
        case kCrsDirLeft: return FindInDirection(c, HMICrsEvalLeft());
        default: return FindInDirection(c, HMICrsEvalRight());
        }
    }
    return FindCursor(id);
}

CHMICursor* CHMICrsGroup::FindNearest(const CHMIRect& rect)
{
    const CHMICrsMoveEvaluator& eval = HMICrsEvalNearest();
    CHMICursor* best = nullptr;
    int bestCost = 0;
    for (CHMICursor* c = mCursors.GetTop(); c; c = c->next) {
        if (!c->IsAvailable()) continue;
        const int cost = eval.Cost(rect, c->GetRect());
        // The first available cursor is taken whatever its cost, since the initial bestCost of 0
        // is no real cost and would otherwise beat the others.
        if (!best || CHMICrsMoveEvaluator::Compare(cost, bestCost) < 0) {
            best = c;
            bestCost = cost;
        }
    }
    return best;
}

CHMICursor* CHMICrsGroup::FindNearestIn(const CHMIRect& area, const CHMIRect& from)
{
    const CHMICrsMoveEvaluator& eval = HMICrsEvalNearest();
    CHMICursor* best = nullptr;
    int bestCost = 0;
    for (CHMICursor* c = mCursors.GetTop(); c; c = c->next) {
        if (!c->IsAvailable()) continue;
        const CHMIRect r = c->GetRect();
        // Only the top left corner has to lie in the area; a cursor reaching beyond it still
        // qualifies.
        if (!area.Contains(CHMIPoint(r.left, r.top))) continue;
        const int cost = eval.Cost(from, r);
        if (!best || CHMICrsMoveEvaluator::Compare(cost, bestCost) < 0) {
            best = c;
            bestCost = cost;
        }
    }
    return best;
}

CHMICursor* CHMICrsGroup::FindCursor(int id)
{
    for (CHMICursor* c = mCursors.GetTop(); c; c = c->next)
        if (c->GetId() == id) return c;
    return nullptr;
}

CHMICursor* CHMICrsGroup::FindInDirection(CHMICursor* from, const CHMICrsMoveEvaluator& evaluator)
{
    const CHMIRect a = from->GetRect();
    CHMICursor* best = nullptr;
    int bestCost = 0;
    for (CHMICursor* c = mCursors.GetTop(); c; c = c->next) {
        if (c == from || !c->IsAvailable()) continue;
        const CHMIRect r = c->GetRect();
        // The evaluator first decides whether the candidate lies on the wanted side at all, and
        // only then weighs its distance.
        if (!evaluator.Accepts(a, r)) continue;
        const int cost = evaluator.Cost(a, r);
        if (!best || CHMICrsMoveEvaluator::Compare(cost, bestCost) < 0) {
            best = c;
            bestCost = cost;
        }
    }
    return best;
}

int CHMICrsGroup::Renumber()
{
    int n = 0;
    // Closes the gaps that RemoveCursor leaves in the indexes, following list order from 0.
    for (CHMICursor* c = mCursors.GetTop(); c; c = c->next) c->mIndex = static_cast<int16_t>(n++);
    return n;
}

void CHMICrsGroup::AddCursor(CHMICursor* cursor)
{
    cursor->mIndex = static_cast<int16_t>(mCursors.GetCount());
    mCursors.AddTail(cursor);
    cursor->mGroup = this;
}

void CHMICrsGroup::RemoveCursor(CHMICursor* cursor)
{
    // The focus goes first, while the cursor still has its index and group; LoseFocus saves the
    // index in the memo.
    if (mCurrent == cursor) LoseFocus();
    mCursors.Remove(cursor);
    cursor->mGroup = nullptr;
}

void CHMICrsGroup::SetCurrent(CHMICursor* cursor)
{
    if (!cursor) return;
    // The old cursor is updated while the group has no current one, so it computes a state without
    // focus. LoseFocus also starts the checker, which later finds the new cursor and merely
    // refreshes it. A null argument leaves the focus where it is.
    LoseFocus();
    mCurrent = cursor;
    cursor->UpdateState();
    if (CHMIWindow* w = cursor->GetOwnerWindow()) w->NotifyUser(cursor);
}

void CHMICrsGroup::LoseFocus()
{
    CHMICursor* old = mCurrent;
    if (!old) return;
    mMemo->index = old->mIndex;
    mMemo->rect = old->GetRect();
    // Cleared before UpdateState, as ComputeState compares against mCurrent and would otherwise
    // still report the old cursor as current.
    mCurrent = nullptr;
    old->UpdateState();
    mChecker.Start();
}

bool CHMICrsGroup::MoveFocus(CHMICursor* cursor, int direction)
{
    CHMICursor* found = nullptr;
    switch (direction) {
    case kCrsDirUp: found = GetUpNeighbour(cursor); break;
    case kCrsDirDown: found = GetDownNeighbour(cursor); break;
    case kCrsDirLeft: found = GetLeftNeighbour(cursor); break;
    case kCrsDirRight: found = GetRightNeighbour(cursor); break;
    default: return false;
    }
    // The neighbour may hand the focus on to another cursor, so availability is tested on the
    // result. On failure the focus stays where it was.
    if (found) found = found->Redirect(this, direction);
    if (!found || !found->IsAvailable()) return false;
    SetCurrent(found);
    return true;
}

void CHMICrsGroup::RestoreFocus()
{
    // A negative index means nothing is remembered. Otherwise the rectangle alone decides, so the
    // focus lands near its old place even if the old cursor is gone.
    if (mMemo->index >= 0)
        if (CHMICursor* c = FindNearest(mMemo->rect)) {
            SetCurrent(c);
            return;
        }
    FocusFirstAvailable(mCursors.GetTop());
}

bool CHMICrsGroup::RestoreFocusByIndex()
{
    CHMICursor* from = nullptr;
    if (mMemo->index >= 0)
        for (CHMICursor* c = mCursors.GetTop(); c; c = c->next)
            if (c->mIndex == mMemo->index) {
                from = c;
                break;
            }
    // Searches from the remembered cursor to the end, then from the top. With cursors 0 to 3, memo
    // index 2 and both 2 and 3 unavailable, the second search tries 0 and 1.
    if (from && FocusFirstAvailable(from)) return true;
    return FocusFirstAvailable(mCursors.GetTop());
}

bool CHMICrsGroup::FocusFirstAvailable(CHMICursor* from)
{
    for (CHMICursor* c = from; c; c = c->next)
        if (c->IsAvailable()) {
            SetCurrent(c);
            return true;
        }
    return false;
}

// ---- script attributes

CHMIPane* ReadCursorNeighbours(CDataStream& stream, CHMIPane* /*parent*/)
{
    const uint8_t n = HMIReadU8(stream);
    CHMICursor* c = gHMIBuild.cursor;
    // With the top bit set, four ids follow for sides 0 to 3; otherwise one id follows for side n.
    // The ids are read even without a cursor or with a side above 3, which keeps the stream in
    // step for the next item.
    if (n & 0x80) {
        for (int d = 0; d < 4; ++d) {
            const int16_t id = HMIReadI16(stream);
            if (c) c->SetNeighbourId(d, id);
        }
    } else {
        const int16_t id = HMIReadI16(stream);
        if (c && n < 4) c->SetNeighbourId(n, id);
    }
    return nullptr;
}
