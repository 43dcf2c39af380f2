// Deferred change notification of the parameter memory.
//
// A store that changes a value only marks the bucket of the id dirty
// (NotifyChanged); on the notifier's next 10 ms tick every listener of every
// dirty bucket re-reads its own value and acts only when it really changed.
// Many writes between two ticks cost one update per listener.  Main thread
// only.
#pragma once

#include <cstdint>

#include "console/runtime/ObjList.h"
#include "console/runtime/Periodical.h"
#include "console/params/id/PrmId.h"

class CPrmListener;

// The listeners of one bucket (or of a whole notifier) and its dirty flag.
class CPrmListenersAnchor {
public:
    CPrmListenersAnchor() = default;
    // Listeners still linked forget this anchor.
    virtual ~CPrmListenersAnchor();
    CPrmListenersAnchor(const CPrmListenersAnchor&) = delete;
    CPrmListenersAnchor& operator=(const CPrmListenersAnchor&) = delete;

    // When dirty: clears the flag first, then updates every listener in list
    // order.  A listener may leave the list, or be destroyed, from its update.
    virtual void Flush();
    // Both forms only set the dirty flag (and tell the notifier that owns
    // the anchor that it has something to flush).
    virtual void MarkDirty(PrmId id);
    virtual void MarkDirty();

    bool IsDirty() const { return (mFlags & 1) != 0; }
    int GetCount() const;

private:
    friend class CPrmListener;
    friend class CPrmNotifier;
    friend class CPrmNotifier32;
    void Add(CPrmListener* listener);
    bool Remove(CPrmListener* listener);

    uint8_t mFlags = 0;
    uint8_t* mOwnerPending = nullptr;  // the owning notifier's flag
    CObjAnchor<CPrmListener> mListeners;
};

// A change notifier.  The base has no id buckets: only the notifier-wide
// anchor, whose listeners are updated after every change.
class CPrmNotifier {
public:
    CPrmNotifier() { Own(mWhole); }
    virtual ~CPrmNotifier() = default;
    CPrmNotifier(const CPrmNotifier&) = delete;
    CPrmNotifier& operator=(const CPrmNotifier&) = delete;

    // Marks the id's bucket (when there is one) and the notifier-wide anchor.
    virtual void NotifyChanged(PrmId id);
    // Marks every bucket and the notifier-wide anchor.
    virtual void NotifyAll();
    virtual int GetAnchorCount();
    virtual CPrmListenersAnchor* GetAnchor(int index);
    virtual CPrmListenersAnchor* GetAnchorOf(PrmId id);

    // Flushes every bucket in index order, then the notifier-wide anchor;
    // nothing to do (and no bucket looked at) while none of its anchors was
    // marked since the last flush.
    void FlushAll();
    CPrmListenersAnchor* GetWholeAnchor() { return &mWhole; }

protected:
    // Makes `anchor`, one that GetAnchor answers, report its marks here.
    void Own(CPrmListenersAnchor& anchor) { anchor.mOwnerPending = &mPending; }

private:
    CPrmListenersAnchor mWhole;
    uint8_t mPending = 0;  // an anchor was marked since the last flush
};

// The usual notifier: 32 buckets (id & 0x1F, so id -1 is bucket 31), flushed
// on every tick of the console software's 10 ms periodic service.
class CPrmNotifier32 : public CPrmNotifier, public CHMIPeriodical {
public:
    static constexpr int kBucketCount = 32;

    CPrmNotifier32();

    int GetAnchorCount() override { return kBucketCount; }
    CPrmListenersAnchor* GetAnchor(int index) override;
    CPrmListenersAnchor* GetAnchorOf(PrmId id) override;

    // Links the listener into the notifier-wide anchor and answers that anchor.
    CPrmListenersAnchor* AttachWhole(CPrmListener* listener);

    void OnPeriodical() override { FlushAll(); }

private:
    CPrmListenersAnchor mBuckets[kBucketCount];
};
