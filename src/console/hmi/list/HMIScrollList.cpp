/*
 * Models a window of mPage rows over mCount items with one current item, and tells the attached
 * listeners about changes. SetTop and SetPageSize just mark a change, and Update clears the mark
 * and calls the owner, then the other listeners. The list pane holds such a model and is its owner
 * and a listener too: keys and presses move the current item, and drawing reads the top row and
 * page back. The scroll bar sends ScrollTo to the list it is attached to and refreshes its own
 * copy of the numbers when notified.
 */
#include "console/hmi/list/HMIScrollList.h"

#include <algorithm>

#include "console/graph/HMIGraphPort.h"
#include "console/hmi/window/HMIWindow.h"

// ---- listeners and handler

void CHMIScrollListener::Attach(CHMIScrollList* list)
{
    // The link is part of the listener itself, so it must leave the old list before it can join
    // another.
    if (mList) mList->GetListeners().Remove(this);
    mList = list;
    if (list) list->GetListeners().AddTail(this);
}

bool CHMIScrollListener::AttachById(CHMIPane* root, int id)
{
    CHMIPane* pane = root ? root->FindPane(id) : nullptr;
    auto* listPane = dynamic_cast<CHMIPaneScrollList*>(pane);
    // A missing pane or one of another kind leaves the present attachment as it was.
    if (!listPane) return false;
    Attach(&listPane->GetList());
    return true;
}

bool CHMIScrollListener::QueryScrollInfo(SHMIScrollInfo& info) const
{
    if (!mList) return false;
    mList->GetScrollInfo(info);
    return true;
}

CHMIScrollHandler::~CHMIScrollHandler()
{
    while (CHMIScrollListener* l = mListeners.GetTop()) {
        mListeners.Remove(l);
        // Clearing the pointer keeps the listener's destructor from reaching into a dead list.
        // This happens in a list pane, where the list is a member and is destroyed before the
        // listener base.
        l->mList = nullptr;
    }
}

// ---- model

CHMIScrollList::CHMIScrollList(CHMIScrollOwner* owner) : mOwner(owner) {}

void CHMIScrollList::GetScrollInfo(SHMIScrollInfo& info)
{
    info = SHMIScrollInfo{mTop, mCurrent, mPage, mCount, nullptr};
    // The owner comes last, so it can change the numbers filled in above as well as set the
    // element.
    if (mOwner) mOwner->AdjustScrollInfo(info);
}

void CHMIScrollList::OnCurrentChanged(int n)
{
    if (mStore) {
        mStore->top = mTop;
        mStore->current = n;
    }
}

void CHMIScrollList::SetCount(int n)
{
    if (n == mCount) return;
    mChanged = 1;
    mCount = n;
    if (n < 1) mCurrent = -1;
    // A list without a current item tries item 0 as soon as it has items. A count that shrinks
    // below the current item leaves mCurrent past the end until RevalidateCurrent is called.
    if (mCurrent < 0) SetCurrent(0);
}

void CHMIScrollList::SetPageSize(int n)
{
    if (n != mPage) mChanged = 1;
    mPage = n;
}

void CHMIScrollList::SetTop(int n)
{
    if (n != mTop) mChanged = 1;
    mTop = n;
}

void CHMIScrollList::EnsureCurrentVisible()
{
    if (mPage <= 0) return;
    // With a page of 10 and top 0, current item 12 gives top 12 - 10 + 1 = 3, which makes it the
    // last visible row. The listeners hear of it at the next Update.
    if (mCurrent < mTop)
        SetTop(mCurrent);
    else if (mCurrent >= mTop + mPage)
        SetTop(mCurrent - mPage + 1);
}

void CHMIScrollList::BindPosition(SHMIScrollPosition* store)
{
    if (store) {
        const SHMIScrollPosition saved = *store;
        // Negative fields hold no saved position and are skipped. The top goes first, so
        // SetCurrent shifts it just when the item lies outside the page. The count must be set
        // before this call, since SetCurrent limits the item to it.
        if (saved.top >= 0) SetTop(saved.top);
        if (saved.current >= 0) SetCurrent(saved.current);
    }
    mStore = store;
}

void CHMIScrollList::Update(bool force)
{
    if (!mChanged && !force) return;
    // Cleared before the calls, so a change that a listener makes meanwhile is marked again and
    // not lost.
    mChanged = 0;
    if (mOwner) mOwner->OnScrollChanged();
    for (CHMIScrollListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext())
        if (l != mOwner) l->OnScrollChanged();
}

bool CHMIScrollList::SetCurrent(int n)
{
    // With 5 items, 9 becomes 4 and -3 becomes 0; an empty list gives -1.
    n = mCount < 1 ? -1 : std::clamp(n, 0, mCount - 1);
    if (n == mCurrent) return false;
    // A refused item and an unchanged one both return false, and MoveCurrent relies on this to go
    // on to the next candidate.
    if (!CanSelect(n)) return false;
    const int oldTop = mTop;
    mCurrent = n;
    if (mPage > 0) {
        if (n < mTop)
            mTop = n;
        else if (n >= mTop + mPage)
            mTop = n - mPage + 1;
    }
    // Called after the top has been adjusted, so the store receives a matching pair.
    OnCurrentChanged(n);
    (void)oldTop;
    mChanged = 1;  // the current item moved
    Update();
    return true;
}

void CHMIScrollList::ClearCurrent()
{
    if (mCurrent < 0) return;
    // Set directly because SetCurrent would raise -1 to 0 while the list has items. The top row
    // stays.
    mCurrent = -1;
    OnCurrentChanged(-1);
    mChanged = 1;
    Update();
}

bool CHMIScrollList::MoveCurrent(int delta)
{
    if (delta == 0) return false;
    const int t = mCurrent + delta;
    if (delta > 0) {
        // Tries the wanted item and those beyond it, then falls back to the ones between it and
        // the current item. From item 3 with delta 4 in a list of 20, the order is 7 to 19, then
        // 6, 5, 4.
        for (int n = t; n <= mCount - 1; ++n)
            if (SetCurrent(n)) return true;
        for (int n = std::min(t - 1, mCount - 1); n > mCurrent; --n)
            if (SetCurrent(n)) return true;
    } else {
        for (int n = t; n >= 0; --n)
            if (SetCurrent(n)) return true;
        for (int n = std::max(t + 1, 0); n < mCurrent; ++n)
            if (SetCurrent(n)) return true;
    }
    return false;
}

bool CHMIScrollList::ScrollTo(int kind, double amount)
{
    int top = mTop;
    switch (kind) {
    case kAbsolute: {
        // With 100 items and a page of 10 the span is 90, so 0.5 gives top 45. The span is not
        // less than the present top, which may lie past the last full page. The added 0.1 keeps a
        // product such as 44.99 from being cut to 44.
        const int span = std::max(mCount - mPage, std::max(mTop, 0));
        top = static_cast<int>(span * amount + 0.1);
        break;
    }
    case kLineUp:
        if (mTop == 0) return false;
        top = mTop - static_cast<int>(amount);
        break;
    case kLineDown:
        top = mTop + static_cast<int>(amount);
        // A step past the last full page is refused as a whole, not shortened: with 20 items, a
        // page of 8 and top 10, three lines down would give 13, above the limit of 12.
        if (top > mCount - mPage) return false;
        break;
    case kHalfPageUp:
        top = std::max(0, mTop - mPage / 2);
        if (top == mTop) return false;
        break;
    case kHalfPageDown:
        // Unlike a line step, this one is shortened to the last full page. The limit is negative
        // when the page is longer than the list, and then nothing scrolls.
        top = std::min(mTop + mPage / 2, mCount - mPage);
        if (top == mTop || top < 0) return false;
        break;
    default: return false;
    }
    return SetTopKeepCurrent(top);
}

bool CHMIScrollList::SetTopKeepCurrent(int top)
{
    if (mCount < 1) return false;
    top = std::clamp(top, 0, mCount - 1);
    const int end = std::min(mCount, top + mPage);
    // The current item is pulled to the nearest selectable row of the new page. With a page of 5
    // and current item 3, top 6 makes item 6 current. If no row there can be selected, the scroll
    // is refused and nothing has changed.
    if (mCurrent < top) {
        int n = top;
        while (n < end && !CanSelect(n)) ++n;
        if (n >= end) return false;
        mCurrent = n;
        OnCurrentChanged(n);
        mChanged = 1;
    } else if (mCurrent < end) {
        if (top == mTop) return false;
    } else {
        int n = end - 1;
        while (n >= top && !CanSelect(n)) --n;
        if (n < top) return false;
        mCurrent = n;
        OnCurrentChanged(n);
        mChanged = 1;
    }
    SetTop(top);
    // OnCurrentChanged ran before SetTop, or not at all, so the store still needs the new top.
    if (mStore) mStore->top = mTop;
    Update();
    return true;
}

void CHMIScrollList::RevalidateCurrent()
{
    if (mCurrent < mCount) {
        const int from = mCurrent < 0 ? 0 : mCurrent;
        // SetCurrent returns false for the item that is already current, so that one is checked
        // with CanSelect. The search goes towards the start first, then towards the end.
        for (int n = from; n >= 0; --n)
            if (n == mCurrent ? CanSelect(n) : SetCurrent(n)) return;
        for (int n = from + 1; n < mCount; ++n)
            if (SetCurrent(n)) return;
    } else {
        // With 4 items and current item 9, this tries 3, 2, 1, 0 and stops once one has been
        // accepted.
        for (int n = mCount - 1; n >= 0 && mCurrent >= mCount; --n) SetCurrent(n);
    }
}

// ---- list pane

CHMIPaneScrollList::CHMIPaneScrollList(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CHMIDnDSender(this),
      CHMIKeyHandler(parent ? parent->GetRootWindow() : nullptr), mList(this)
{
    // The qualified name picks the listener's Attach, because the pane base has one of the same
    // name.
    CHMIScrollListener::Attach(&mList);
}

void CHMIPaneScrollList::DrawItemBackground(CHMIGraphPort& port, int /*n*/, const CHMIRect& rect)
{
    CHMIGraphPortStateSaver state(port);
    port.SetBackColor(GetBackColor());
    port.FillRect(rect);
}

void CHMIPaneScrollList::DrawSelf(CHMIGraphPort& port)
{
    DrawListBackground(port);
    CHMIGraphPortOriginSaver origin(port);
    for (int row = 0; row < mList.GetPageSize(); ++row) {
        const int n = mList.GetTop() + row;
        const CHMIRect r = GetItemRect(n);
        // Moves the origin to the item's corner, so the drawing methods get a rectangle that
        // starts at 0, 0.
        origin.Offset(r.left, r.top);
        const CHMIRect local(0, 0, r.Width(), r.Height());
        // The loop runs over the page, not the count: with a page of 8 and 5 items, the last three
        // rows are drawn as empty ones and cover what stood there.
        if (n < mList.GetCount()) {
            DrawItemBackground(port, n, local);
            DrawItem(port, n, local);
        } else {
            DrawEmptyItem(port, n, local);
        }
    }
}

bool CHMIPaneScrollList::OnPress(int button, CHMIPoint point)
{
    if (button != 0) return false;
    return mList.SetCurrent(PointToItem(point));
}

bool CHMIPaneScrollList::OnPressAgain(int button, CHMIPoint point)
{
    if (button != 0) return false;
    const int n = PointToItem(point);
    // A press on the current item enters it, and one on another item just selects that item.
    if (n == mList.GetCurrent())
        OnEnter(n);
    else
        mList.SetCurrent(n);
    return false;
}

bool CHMIPaneScrollList::OnKey(int key)
{
    CHMIKeyManager& keys = HMIKeyManager();
    int direction = 0;
    if (keys.GetCursorDirection(key, direction)) {
        if (const int delta = KeyToDelta(direction)) {
            const bool moved = mList.MoveCurrent(delta);
            // Ends the key repeat once no further item accepts the move.
            if (!moved) keys.CancelRepeat();
            return moved;
        }
    }
    if (keys.IsEnterKey(key)) return OnEnter(mList.GetCurrent());
    return false;
}

CHMIRect CHMIPaneScrollListH::GetItemRect(int n) const
{
    // With a pitch of 20, a gap of 2 and top 5, item 7 runs from 40 to 58.
    const int x = mPitch * (n - mList.GetTop());
    return CHMIRect(x, 0, x + mPitch - mGap, GetRect().Height());
}

CHMIRect CHMIPaneScrollListV::GetItemRect(int n) const
{
    const int y = mPitch * (n - mList.GetTop());
    return CHMIRect(0, y, GetRect().Width(), y + mPitch - mGap);
}

// ---- scroll bar

CHMIPaneScrollBar::CHMIPaneScrollBar(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CHMIMouseTracker(this)
{
    // Until real numbers arrive, the missing current item makes GetThumbPos return -1, so presses
    // hit no part.
    mInfo.current = -1;
    mInfo.page = 1;
    mInfo.count = 1;
}

void CHMIPaneScrollBar::ReadRest(CDataStream& /*stream*/)
{
    if (mTrack.IsEmpty()) mTrack = GetLocalBounds();
    QueryScrollInfo(mInfo);
}

int CHMIPaneScrollBar::GetThumbLength()
{
    const int track = TrackLength();
    int count = std::max(mInfo.count, 1);
    int len = static_cast<int>(int64_t(track) * std::max(mInfo.page, 0) / count);
    // A track of 100 with a page of 1 and 100 items gives 1, which is raised to mMinThumb. The
    // upper limit is raised too, because std::clamp needs low <= high even on a very short track.
    len = std::clamp(len, static_cast<int>(mMinThumb), std::max(track, static_cast<int>(mMinThumb)));
    return len;
}

int CHMIPaneScrollBar::GetThumbPos()
{
    if (mInfo.current < 0) return -1;
    mThumbLength = GetThumbLength();
    const int T = TrackLength();
    const int L = mThumbLength;
    if (mInfo.count < mInfo.current) return T - L;
    if (mInfo.count <= mInfo.page) return -1;
    int d = mInfo.count - mInfo.page;
    int m = mInfo.top;
    // Halving both numbers keeps their ratio while bringing the divisor into 16 bits.
    while (d > 0xFFFF) {
        d >>= 1;
        m >>= 1;
    }
    // With a track of 100, a thumb of 20, 50 items, a page of 10 and top 20, the position is 80 *
    // 20 / 40 = 40.
    const int pos = static_cast<int>(int64_t(T - L) * m / d);
    return pos + L >= T ? T - L : pos;
}

int CHMIPaneScrollBar::HitTestPart(CHMIPoint point)
{
    const int pos = GetThumbPos();
    if (pos < 0) return kPartNone;
    if (GetThumbRect().Contains(point)) return kPartThumb;
    const int along = mVertical ? point.y - mTrack.top : point.x - mTrack.left;
    return along < pos ? kPartPageUp : kPartPageDown;
}

void CHMIPaneScrollBar::ScrollList(int kind, double amount)
{
    if (CHMIScrollList* list = GetScrollList()) list->ScrollTo(kind, amount);
}

void CHMIPaneScrollBar::OnScrollChanged()
{
    QueryScrollInfo(mInfo);
    CHMIPane::Invalidate();
}

void CHMIPaneScrollBar::ScrollPart(int part)
{
    switch (part) {
    case kPartLineUp: ScrollList(CHMIScrollList::kLineUp, 1.0); break;
    case kPartLineDown: ScrollList(CHMIScrollList::kLineDown, 1.0); break;
    case kPartPageUp: ScrollList(CHMIScrollList::kHalfPageUp, 1.0); break;
    case kPartPageDown: ScrollList(CHMIScrollList::kHalfPageDown, 1.0); break;
    default: break;
    }
}

bool CHMIPaneScrollBar::OnMouseDown(int button, CHMIPoint point)
{
    mPart = HitTestPart(point);
    if (mPart == kPartNone) return false;
    BeginTrack(button, point);
    if (mPart == kPartThumb) {
        // Later moves are measured from this position and the press point, so rounding does not
        // add up during a drag.
        mThumbAtPress = GetThumbPos();
        return true;
    }
    // The first step happens at the press, and the repeat goes on with the same part.
    ScrollPart(mPart);
    CHMIMouseBtnRepeat::Start(this, button);
    return true;
}

void CHMIPaneScrollBar::OnRepeat(int /*button*/, CHMIPoint /*point*/)
{
    ScrollPart(mPart);
}

bool CHMIPaneScrollBar::OnTrackMove(CHMIPoint point)
{
    if (mPart != kPartThumb) return true;
    const int usable = TrackLength() - GetThumbLength();
    if (usable <= 0) return true;
    const int moved = mVertical ? point.y - gHMIMouse.startLocal.y : point.x - gHMIMouse.startLocal.x;
    // With a thumb of 20 on a track of 100, pressed at position 20 and moved by 20, the fraction
    // is 40 / 80 = 0.5.
    const double fraction = std::clamp(double(mThumbAtPress + moved) / usable, 0.0, 1.0);
    ScrollList(CHMIScrollList::kAbsolute, fraction);
    return true;
}

void CHMIPaneScrollBar::OnTrackEnd(CHMIPoint /*point*/)
{
    const int part = mPart;
    // A repeat that arrives after this finds no part and scrolls nothing.
    mPart = kPartNone;
    if (part == kPartLineUp || part == kPartLineDown) CHMIPane::Invalidate();
}
