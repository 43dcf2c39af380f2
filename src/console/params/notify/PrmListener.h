// Parameter listeners: an object's view of one parameter.
//
// A listener is bound to a parameter by an SPrmRef (so it may follow the
// selected channel through an offset source) and linked into the bucket of
// its notifier.  When its bucket is flushed it re-reads the value and, when
// it differs from the cached one, runs OnChange: redraws its pane, tells its
// owner, or whatever a subclass does.
#pragma once

#include "console/runtime/ObjList.h"
#include "console/params/notify/PrmNotifier.h"
#include "console/params/store/PrmRW.h"

class CDataStream;
class CPrmListenerSub;

// What a listener draws again when its parameter changed: an LCD pane (every
// HMI pane is one).
class CPrmDrawTarget {
public:
    virtual void Draw() = 0;

protected:
    ~CPrmDrawTarget() = default;
};

// The notifier a listener attaches to unless its class chooses another (the
// scene notifier once the notifiers are built; null before).
extern CPrmNotifier* gDefaultPrmNotifier;

class CPrmListener : public CPrmOfstListener, public CObjLinker<CPrmListener> {
public:
    // No reference (id 0, no source), default notifier, cache 0, unattached.
    CPrmListener();
    explicit CPrmListener(CPrmListener* owner);
    explicit CPrmListener(CPrmDrawTarget* pane);
    // Bound at once; the cache holds the current value.
    CPrmListener(PrmId id, CPrmOffset* source, CPrmDrawTarget* pane);
    // Reads a 4-byte id from a pane script.
    CPrmListener(CDataStream& stream, CPrmDrawTarget* pane);
    // Leaves its anchor, deletes its sub-listeners, leaves its offset source.
    ~CPrmListener() override;

    // Re-attaches (the effective id may have moved to another bucket) and updates.
    void OnOffsetChanged() override;
    // The reference's source went: the reference names no parameter any more.
    void OnOffsetGone() final;
    virtual CPrmNotifier* GetNotifier();
    // Leaves the attached anchor; joins the bucket of the effective id when the
    // notifier has one.
    virtual void AttachTo(CPrmNotifier* notifier);
    virtual int GetValue();
    // Writes through the listener's store; answers the value passed.
    virtual int SetValue(int value);
    // Cache = GetValue; true when that differs from the old cache.
    virtual bool RefreshCache();
    // RefreshCache, and OnChange when it changed; answers the change.
    virtual bool Update();
    // Redraws the pane and tells the owner.
    virtual void OnChange();
    virtual void OnSubChange(CPrmListener* sub);
    virtual CPrmRW* GetPrmRW();

    // Binds without calling OnChange.
    void InitPrm(PrmId id, CPrmOffset* source);
    void InitPrm(PrmId id) { InitPrm(id, nullptr); }
    // Binds and updates: OnChange runs once when the new value differs.
    void SetPrm(PrmId id, CPrmOffset* source);
    void SetPrm(PrmId id) { SetPrm(id, nullptr); }
    // Leaves anchor and source; the reference becomes id -1.
    void ClearPrm();
    // Leaves the attached anchor and joins the notifier-wide anchor.
    void AttachToAnchor(CPrmNotifier* notifier);
    void DetachAnchor();
    // Current value with min and max; 0 with 0..127 when nothing resolves.
    int GetRange(int* min, int* max);

    PrmId GetPrmId() const { return mRef.GetId(); }
    const SPrmRef& GetRef() const { return mRef; }
    int GetCachedValue() const { return mCache; }
    void SetCachedValue(int value) { mCache = value; }
    CPrmListenersAnchor* GetAttachedAnchor() const { return mAttached; }
    CPrmListener* GetOwner() const { return mOwner; }
    CPrmDrawTarget* GetPane() const { return mPane; }
    void SetPane(CPrmDrawTarget* pane) { mPane = pane; }
    int GetSubListenerCount() const;

    static CObjLinker<CPrmListener>* GetLinker(CPrmListener* l) { return l; }

protected:
    CPrmNotifier* mNotifier;
    CPrmListener* mOwner = nullptr;
    CPrmDrawTarget* mPane = nullptr;
    int mCache = 0;
    SPrmRef mRef;

private:
    friend class CPrmListenersAnchor;
    friend class CPrmNotifier32;
    friend class CPrmListenerSub;
    void DeleteSubListeners();

    CPrmListenersAnchor* mAttached = nullptr;
    CPrmListener* mPrevInAnchor = nullptr;  // the member before it in mAttached's list
    CObjAnchor<CPrmListenerSub> mSubs;
};

// A listener owned by another one: linked into the owner's list and deleted
// with it (a member object leaves the list in its own destructor first).
// Its owner hears of one change twice: once through OnChange, once more from
// Update.
class CPrmListenerSub : public CPrmListener, public CObjLinker<CPrmListenerSub> {
public:
    explicit CPrmListenerSub(CPrmListener* owner);
    ~CPrmListenerSub() override;

    bool Update() override;

    static CObjLinker<CPrmListenerSub>* GetSubLinker(CPrmListenerSub* l) { return l; }
};
