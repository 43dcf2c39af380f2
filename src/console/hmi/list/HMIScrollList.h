// Scroll lists: a scroll model (count, page, first visible row, current item,
// an optional position store), its listeners and owner, the list pane that
// draws the visible rows and takes keys and presses, and the scroll bar.
#pragma once

#include <cstdint>

#include "console/runtime/ObjList.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/input/HMIMouse.h"
#include "console/hmi/pane/HMIPane.h"

class CDataTree;
class CHMIScrollList;
class CHMIScrollOwner;

// A snapshot of a list's state, filled by GetScrollInfo. The scroll bar keeps one and works from
// it between notifications.
struct SHMIScrollInfo {
    int top = 0;
    int current = -1;
    int page = 0;
    int count = 0;
    // What the owner adds (AdjustScrollInfo): the data-tree element of the
    // current row of a data-tree list, else null.
    CDataTree* element = nullptr;
};

// Where a list keeps its position across screen changes.
struct SHMIScrollPosition {
    // A negative value means nothing has been saved, and BindPosition then leaves that part of the
    // list alone.
    int top = -1;
    int current = -1;
};

// Someone that wants to hear that a list changed (a pane or cursor of a screen).
class CHMIScrollClient {
public:
    virtual ~CHMIScrollClient() = default;
    virtual void OnScrollChanged() {}
};

// Belongs to at most one list at a time and leaves it on destruction. Copying is disabled because
// a copy would duplicate the link into that list's chain.
class CHMIScrollListener : public CObjLinker<CHMIScrollListener> {
public:
    CHMIScrollListener() = default;
    virtual ~CHMIScrollListener() { Attach(nullptr); }
    CHMIScrollListener(const CHMIScrollListener&) = delete;
    CHMIScrollListener& operator=(const CHMIScrollListener&) = delete;

    virtual void OnScrollChanged()
    {
        // The list pane and the scroll bar override this without calling it, so a client set on
        // them is not told.
        if (mClient) mClient->OnScrollChanged();
    }

    // Leaves the old list and joins the new one at the end (null: detach).
    void Attach(CHMIScrollList* list);
    // Attaches to the list of the list pane with that id in root's tree.
    bool AttachById(CHMIPane* root, int id);
    // The client is not owned; set null before it goes away.
    void SetClient(CHMIScrollClient* client) { mClient = client; }
    // Returns false and leaves info untouched while no list is attached.
    bool QueryScrollInfo(SHMIScrollInfo& info) const;
    CHMIScrollList* GetScrollList() const { return mList; }

private:
    // The handler's destructor clears mList directly as it unlinks the listeners.
    friend class CHMIScrollHandler;
    CHMIScrollList* mList = nullptr;
    CHMIScrollClient* mClient = nullptr;
};

// The listener that a list consults as well as notifies: it may adjust the reported numbers and
// refuse items as the current one.
class CHMIScrollOwner : public CHMIScrollListener {
public:
    virtual void AdjustScrollInfo(SHMIScrollInfo& /*info*/) {}
    virtual bool CanSelect(int /*n*/) { return true; }
};

class CHMIScrollHandler {
public:
    CHMIScrollHandler() = default;
    virtual ~CHMIScrollHandler();
    CHMIScrollHandler(const CHMIScrollHandler&) = delete;
    CHMIScrollHandler& operator=(const CHMIScrollHandler&) = delete;

    virtual bool SetCurrent(int /*n*/) { return false; }
    virtual int GetCurrent() const = 0;
    virtual bool ScrollTo(int /*kind*/, double /*amount*/) { return false; }
    virtual void GetScrollInfo(SHMIScrollInfo& info) = 0;
    virtual CHMIScrollOwner* GetOwner() const = 0;

    CObjAnchor<CHMIScrollListener>& GetListeners() { return mListeners; }

protected:
    CObjAnchor<CHMIScrollListener> mListeners;
};

// Setters that just mark a change need a call to Update before the listeners hear of it, which
// lets several changes share one notification. SetCurrent, ClearCurrent and SetTopKeepCurrent call
// Update themselves.
class CHMIScrollList : public CHMIScrollHandler {
public:
    // The amount given to ScrollTo depends on the kind: a fraction from 0 to 1 for kAbsolute, a
    // number of rows for the line kinds, and ignored for the half pages.
    enum : int { kAbsolute = 0, kLineUp = 1, kLineDown = 2, kHalfPageUp = 3, kHalfPageDown = 4 };

    explicit CHMIScrollList(CHMIScrollOwner* owner);

    bool SetCurrent(int n) override;
    int GetCurrent() const override { return mCurrent; }
    bool ScrollTo(int kind, double amount) override;
    void GetScrollInfo(SHMIScrollInfo& info) override;
    CHMIScrollOwner* GetOwner() const override { return mOwner; }
    virtual bool CanSelect(int n) { return mOwner ? mOwner->CanSelect(n) : true; }
    virtual void OnCurrentChanged(int n);
    // The list's own limits use mCount directly, so an override changes what callers see but not
    // how items are clamped.
    virtual int GetCount() const { return mCount; }
    virtual bool MoveCurrent(int delta);

    void SetCount(int n);
    void SetPageSize(int n);
    void SetTop(int n);
    void EnsureCurrentVisible();
    void BindPosition(SHMIScrollPosition* store);
    // With force, the listeners are told even if nothing is marked as changed.
    void Update(bool force = false);
    // To be called when the count has shrunk or CanSelect may answer differently, since neither
    // moves the current item by itself.
    void RevalidateCurrent();
    // No current item (-1) until the next SetCurrent; the listeners are told.
    void ClearCurrent();
    // Scrolls to a top row and moves the current item along if it would leave the page. Returns
    // false when nothing moved.
    bool SetTopKeepCurrent(int top);

    int GetTop() const { return mTop; }
    int GetPageSize() const { return mPage; }
    bool IsChanged() const { return mChanged != 0; }

private:
    CHMIScrollOwner* mOwner;
    uint8_t mChanged = 0;
    // While this is 0, SetCurrent does not scroll and SetTopKeepCurrent refuses.
    int mPage = 0;
    int mTop = 0;
    int mCurrent = -1;
    int mCount = 0;
    // Not owned: it must stay valid until another store, or null, is bound.
    SHMIScrollPosition* mStore = nullptr;
};

class CHMIPaneScrollList : public CHMIPaneRect,
                           public CHMIScrollOwner,
                           public CHMIDnDSender,
                           public CHMIKeyHandler {
public:
    CHMIPaneScrollList(CDataStream& stream, CHMIPane* parent);

    void DrawSelf(CHMIGraphPort& port) override;

    virtual void DrawListBackground(CHMIGraphPort& /*port*/) {}
    virtual void DrawItemBackground(CHMIGraphPort& port, int n, const CHMIRect& rect);
    virtual void DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect) = 0;
    virtual void DrawEmptyItem(CHMIGraphPort& port, int n, const CHMIRect& rect)
    {
        DrawItemBackground(port, n, rect);
    }
    void OnScrollChanged() override { CHMIPane::Invalidate(); }
    virtual CHMIRect GetItemRect(int n) const = 0;
    virtual bool OnEnter(int /*n*/) { return false; }
    // May return an index past the last item; SetCurrent limits it.
    virtual int PointToItem(CHMIPoint point) const = 0;
    virtual bool OnPress(int button, CHMIPoint point);
    virtual bool OnPressAgain(int button, CHMIPoint point);
    virtual bool OnKey(int key);
    virtual int KeyToDelta(int /*direction*/) const { return 0; }

    // Mouse and key parts.
    bool OnMouseDown(int button, CHMIPoint point) override { return OnPress(button, point); }
    // A drag counts as another press: over the current item it calls OnEnter, and over another one
    // it selects that item.
    bool OnMouseDrag(int button, CHMIPoint point) override { return OnPressAgain(button, point); }
    bool OnKeyDown(int code) override { return OnKey(code); }

    CHMIScrollList& GetList() { return mList; }
    // At least 1, because PointToItem divides by it.
    void SetItemPitch(int pitch) { mPitch = pitch > 0 ? pitch : 1; }
    void SetItemGap(int gap) { mGap = gap; }

protected:
    CHMIScrollList mList;
    int mPitch = 1;
    int mGap = 0;
};

class CHMIPaneScrollListH : public CHMIPaneScrollList {
public:
    using CHMIPaneScrollList::CHMIPaneScrollList;
    CHMIRect GetItemRect(int n) const override;
    // With a pitch of 20 and top 5, x = 45 gives 2 + 5 = 7. The gap after an item counts as part
    // of it.
    int PointToItem(CHMIPoint point) const override { return point.x / mPitch + mList.GetTop(); }
    // Directions across the list give 0, which makes OnKey go on to its check for the enter key.
    int KeyToDelta(int direction) const override
    {
        return direction == kHMIDirLeft ? -1 : (direction == kHMIDirRight ? 1 : 0);
    }
};

class CHMIPaneScrollListV : public CHMIPaneScrollList {
public:
    using CHMIPaneScrollList::CHMIPaneScrollList;
    CHMIRect GetItemRect(int n) const override;
    int PointToItem(CHMIPoint point) const override { return point.y / mPitch + mList.GetTop(); }
    int KeyToDelta(int direction) const override
    {
        return direction == kHMIDirUp ? -1 : (direction == kHMIDirDown ? 1 : 0);
    }
};

class CHMIPaneScrollBar : public CHMIPaneRect, public CHMIScrollListener, public CHMIMouseTracker {
public:
    // The base HitTestPart reports the thumb, the two page parts or none. The line parts are
    // handled in ScrollPart but have to come from an override.
    enum : int { kPartNone = 0, kPartThumb = 1, kPartLineUp = 2, kPartLineDown = 3, kPartPageUp = 4,
                 kPartPageDown = 5 };

    CHMIPaneScrollBar(CDataStream& stream, CHMIPane* parent);

    void ReadRest(CDataStream& stream) override;

    virtual int GetThumbLength();
    virtual int GetThumbPos();
    // HitTestPart calls GetThumbPos first, so mThumbLength is up to date when this is asked for
    // there.
    virtual CHMIRect GetThumbRect() = 0;
    virtual int HitTestPart(CHMIPoint point);
    virtual void ScrollList(int kind, double amount);
    void OnScrollChanged() override;

    // Mouse part.
    bool OnMouseDown(int button, CHMIPoint point) override;
    bool OnTrackMove(CHMIPoint point) override;
    void OnTrackEnd(CHMIPoint point) override;
    void OnRepeat(int button, CHMIPoint point) override;

    void SetTrack(const CHMIRect& track) { mTrack = track; }
    void SetVertical(bool on) { mVertical = on ? 1 : 0; }
    const SHMIScrollInfo& GetInfo() const { return mInfo; }
    int GetPressedPart() const { return mPart; }

protected:
    int TrackLength() const { return mVertical ? mTrack.Height() : mTrack.Width(); }
    void ScrollPart(int part);

    CHMIRect mTrack;
    // Refreshed by GetThumbPos whenever there is a current item.
    int mThumbLength = 0;
    SHMIScrollInfo mInfo;
    uint8_t mVertical = 1;
    int8_t mMinThumb = 6;
    int mPart = kPartNone;
    int mRepeatKind = 0;
    // The thumb's position when it was pressed, from which OnTrackMove measures.
    int mThumbAtPress = 0;
};
