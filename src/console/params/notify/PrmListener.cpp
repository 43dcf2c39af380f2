/*
 * Binds a listener to a parameter reference, keeps it in at most one notifier anchor and turns
 * value changes into redraws and owner calls. InitPrm and SetPrm set the reference first, because
 * AttachTo picks the bucket from its effective id. Update refreshes the cache and runs OnChange
 * only on a difference; by default OnChange and OnSubChange then carry the change from owner to
 * owner. mAttached records the joined anchor, which is left before another is joined.
 */
#include "console/params/notify/PrmListener.h"

#include <cstdint>

#include "console/runtime/DataStream.h"

CPrmNotifier* gDefaultPrmNotifier = nullptr;

CPrmListener::CPrmListener() : mNotifier(gDefaultPrmNotifier) {}

CPrmListener::CPrmListener(CPrmListener* owner) : mNotifier(gDefaultPrmNotifier), mOwner(owner) {}

CPrmListener::CPrmListener(CPrmDrawTarget* pane) : mNotifier(gDefaultPrmNotifier), mPane(pane) {}

// Virtual calls made during this constructor reach no subclass override, so the first binding uses
// the default notifier and gCurPrmRW even when a subclass object is being built.
CPrmListener::CPrmListener(PrmId id, CPrmOffset* source, CPrmDrawTarget* pane) : CPrmListener(pane)
{
    InitPrm(id, source);
    mCache = GetValue();
}

CPrmListener::CPrmListener(CDataStream& stream, CPrmDrawTarget* pane) : CPrmListener(pane)
{
    // The id is stored in the script in the host's byte order, like every
    // other word of a pane script; a short script leaves id 0.
    int32_t id = 0;
    // A short read may have filled part of id, so it is cleared again.
    if (stream.Read(&id, sizeof id) != static_cast<int>(sizeof id))
        id = 0;
    InitPrm(id, nullptr);
    mCache = GetValue();
}

CPrmListener::~CPrmListener()
{
    // The anchor holds a pointer to this listener and must drop it before the object goes.
    DetachAnchor();
    DeleteSubListeners();
    // The offset source is left by ~CPrmOfstListener.
}

void CPrmListener::OnOffsetChanged()
{
    // Joining the new bucket comes before updating, because OnChange may destroy this listener and
    // no member may be touched after that.
    AttachTo(GetNotifier());
    Update();
}

void CPrmListener::OnOffsetGone()
{
    // The bucket of the old id would still call Update, which reads through
    // the reference; without its source the reference names nothing.
    DetachAnchor();
    mRef = SPrmRef(kNoPrmId, nullptr);
}

CPrmNotifier* CPrmListener::GetNotifier()
{
    return mNotifier;
}

void CPrmListener::AttachTo(CPrmNotifier* notifier)
{
    DetachAnchor();
    if (!notifier)
        return;
    if (CPrmListenersAnchor* a = notifier->GetAnchorOf(mRef.GetId())) {
        a->Add(this);
        mAttached = a;
    }
}

int CPrmListener::GetValue()
{
    return mRef.Get(GetPrmRW());
}

int CPrmListener::SetValue(int value)
{
    return mRef.Set(GetPrmRW(), value);
}

bool CPrmListener::RefreshCache()
{
    const int old = mCache;
    mCache = GetValue();
    return mCache != old;
}

bool CPrmListener::Update()
{
    const bool changed = RefreshCache();
    if (changed)
        OnChange();  // may destroy this listener: nothing follows
    return changed;
}

void CPrmListener::OnChange()
{
    if (mPane)
        mPane->Draw();
    if (mOwner)
        mOwner->OnSubChange(this);
}

void CPrmListener::OnSubChange(CPrmListener*)
{
    OnChange();
}

CPrmRW* CPrmListener::GetPrmRW()
{
    return gCurPrmRW;
}

void CPrmListener::InitPrm(PrmId id, CPrmOffset* source)
{
    mRef = SPrmRef(id, source);
    AttachOffset(source);
    AttachTo(GetNotifier());
    // The result is dropped: the new value becomes the baseline, and only a later difference runs
    // OnChange.
    RefreshCache();
}

void CPrmListener::SetPrm(PrmId id, CPrmOffset* source)
{
    mRef = SPrmRef(id, source);
    ChangeOffset(source);
    OnOffsetChanged();
}

void CPrmListener::ClearPrm()
{
    DetachAnchor();
    AttachOffset(nullptr);
    // Nothing here refreshes mCache, so it still holds the last value read.
    mRef = SPrmRef(kNoPrmId, nullptr);
}

void CPrmListener::AttachToAnchor(CPrmNotifier* notifier)
{
    DetachAnchor();
    if (!notifier)
        return;
    CPrmListenersAnchor* whole = notifier->GetWholeAnchor();
    whole->Add(this);
    mAttached = whole;
}

void CPrmListener::DetachAnchor()
{
    if (mAttached)
        mAttached->Remove(this);
    mAttached = nullptr;
}

int CPrmListener::GetRange(int* min, int* max)
{
    return mRef.GetRange(GetPrmRW(), min, max);
}

int CPrmListener::GetSubListenerCount() const
{
    return mSubs.GetCount(&CPrmListenerSub::GetSubLinker);
}

void CPrmListener::DeleteSubListeners()
{
    while (CPrmListenerSub* sub = mSubs.GetTop()) {
        mSubs.Remove(sub, &CPrmListenerSub::GetSubLinker);
        // With mOwner null, ~CPrmListenerSub does not remove the sub from the list a second time.
        sub->mOwner = nullptr;  // it is no longer a member of this list
        delete sub;
    }
}

// ---------------------------------------------------------------------------

CPrmListenerSub::CPrmListenerSub(CPrmListener* owner) : CPrmListener(owner)
{
    // A sub without an owner joins no list, so no other listener deletes it.
    if (owner)
        owner->mSubs.AddTail(this, &CPrmListenerSub::GetSubLinker);
}

CPrmListenerSub::~CPrmListenerSub()
{
    if (mOwner)
        mOwner->mSubs.Remove(this, &CPrmListenerSub::GetSubLinker);
}

bool CPrmListenerSub::Update()
{
    const bool changed = CPrmListener::Update();
    if (changed && mOwner)
        mOwner->OnSubChange(this);
    return changed;
}
