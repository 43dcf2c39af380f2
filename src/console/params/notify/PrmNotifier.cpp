#include "console/params/notify/PrmNotifier.h"

#include "console/params/notify/PrmListener.h"

CPrmListenersAnchor::~CPrmListenersAnchor()
{
    for (CPrmListener* l = mListeners.GetFirst(&CPrmListener::GetLinker); l; l = mListeners.GetNext(&CPrmListener::GetLinker))
        l->mAttached = nullptr;
}

void CPrmListenersAnchor::Flush()
{
    if (!IsDirty())
        return;
    mFlags &= static_cast<uint8_t>(~1u);
    for (CPrmListener* l = mListeners.GetFirst(&CPrmListener::GetLinker); l; l = mListeners.GetNext(&CPrmListener::GetLinker))
        l->Update();
}

void CPrmListenersAnchor::MarkDirty(PrmId)
{
    mFlags |= 1;
    if (mOwnerPending) *mOwnerPending = 1;
}

void CPrmListenersAnchor::MarkDirty()
{
    mFlags |= 1;
    if (mOwnerPending) *mOwnerPending = 1;
}

int CPrmListenersAnchor::GetCount() const
{
    return mListeners.GetCount(&CPrmListener::GetLinker);
}

void CPrmListenersAnchor::Add(CPrmListener* listener)
{
    listener->mPrevInAnchor = mListeners.GetEnd();
    mListeners.AddTail(listener, &CPrmListener::GetLinker);
}

bool CPrmListenersAnchor::Remove(CPrmListener* listener)
{
    // A member knows the one before it: a bucket of many listeners loses
    // any of them in one step (a personal mixer's unit change moves many of
    // them).  A member the link back does not confirm is searched for.
    CPrmListener* prev = listener->mPrevInAnchor;
    CPrmListener* next = CPrmListener::GetLinker(listener)->next;
    if (prev ? CPrmListener::GetLinker(prev)->next != listener : mListeners.GetTop() != listener) {
        if (!mListeners.Remove(listener, &CPrmListener::GetLinker)) return false;
        prev = nullptr;  // the links back are made again from the list
        for (CPrmListener* l = mListeners.GetTop(); l; l = CPrmListener::GetLinker(l)->next) {
            l->mPrevInAnchor = prev;
            prev = l;
        }
        return true;
    }
    if (mListeners.cursor == listener) mListeners.cursor = next;
    if (prev)
        CPrmListener::GetLinker(prev)->next = next;
    else
        mListeners.top = next;
    if (mListeners.end == listener) mListeners.end = prev;
    if (next) next->mPrevInAnchor = prev;
    return true;
}

// ---------------------------------------------------------------------------

void CPrmNotifier::NotifyChanged(PrmId id)
{
    if (CPrmListenersAnchor* a = GetAnchorOf(id))
        a->MarkDirty(id);
    mWhole.MarkDirty(id);
}

void CPrmNotifier::NotifyAll()
{
    const int n = GetAnchorCount();
    for (int i = 0; i < n; ++i)
        if (CPrmListenersAnchor* a = GetAnchor(i))
            a->MarkDirty();
    mWhole.MarkDirty();
}

int CPrmNotifier::GetAnchorCount()
{
    return 0;
}

CPrmListenersAnchor* CPrmNotifier::GetAnchor(int)
{
    return nullptr;
}

CPrmListenersAnchor* CPrmNotifier::GetAnchorOf(PrmId)
{
    return nullptr;
}

void CPrmNotifier::FlushAll()
{
    // Cleared first: marks made by the updates below come back next time.
    if (!mPending) return;
    mPending = 0;
    const int n = GetAnchorCount();
    for (int i = 0; i < n; ++i)
        if (CPrmListenersAnchor* a = GetAnchor(i))
            a->Flush();
    mWhole.Flush();
}

// ---------------------------------------------------------------------------

CPrmNotifier32::CPrmNotifier32() : CHMIPeriodical(true)
{
    for (CPrmListenersAnchor& bucket : mBuckets) Own(bucket);
    SetPeriod(CHMIPeriodicalService::kTickMs);
}

CPrmListenersAnchor* CPrmNotifier32::GetAnchor(int index)
{
    return index >= 0 && index < kBucketCount ? &mBuckets[index] : nullptr;
}

CPrmListenersAnchor* CPrmNotifier32::GetAnchorOf(PrmId id)
{
    return &mBuckets[static_cast<uint32_t>(id) & 0x1F];
}

CPrmListenersAnchor* CPrmNotifier32::AttachWhole(CPrmListener* listener)
{
    // A listener is in one list at a time: it leaves the old one first.
    listener->AttachToAnchor(this);
    return GetWholeAnchor();
}
