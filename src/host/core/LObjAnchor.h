// Intrusive singly linked lists of the host layer.
//
// An LObjAnchor<T> is the head of a list whose links live inside the elements:
// every element derives from LObjLinker<T> (one base per kind of list it can
// be in, e.g. a window is in its thread's handler list and in the window list).
// Nothing allocates.  The anchor keeps a cursor for walks:
//
//     for (T* e = anchor.GetFirst(); e; e = anchor.GetNext()) ...
//
// Because the cursor already points past the element being visited, that
// element may leave the list (or be deleted) during its visit, and removing
// the element the cursor sits on moves the cursor on.  One anchor has one
// cursor: nested walks over the same list are not supported.
//
// An element leaves its list in its destructor.  An anchor that goes away
// first detaches its remaining elements, so they don't touch it later.
#pragma once

#include <cstdint>

template <class T>
class LObjAnchor;

template <class T>
class LObjLinker {
public:
    LObjLinker() = default;
    virtual ~LObjLinker()
    {
        if (mAnchor) mAnchor->Unlink(this, mOwner);
    }
    LObjLinker(const LObjLinker&) = delete;
    LObjLinker& operator=(const LObjLinker&) = delete;

    // Leaves the current list (if any) and is appended to `anchor` (may be null).
    void AttachTo(LObjAnchor<T>* anchor);

    LObjAnchor<T>* GetAnchor() const { return mAnchor; }
    // The element that follows in the list, or null.
    T* GetNextObject() const { return mNext; }

private:
    friend class LObjAnchor<T>;
    T* mNext = nullptr;
    T* mOwner = nullptr;
    LObjAnchor<T>* mAnchor = nullptr;
};

template <class T>
class LObjAnchor {
public:
    // keepList: a global anchor whose list other start-up code filled before
    // its own constructor ran keeps that list (only meaningful for an anchor in
    // zero-initialised static storage).
    explicit LObjAnchor(bool keepList = false)
    {
        mNextService = nullptr;
        if (!keepList) {
            mTopObject = nullptr;
            mEndObject = nullptr;
        }
    }
    ~LObjAnchor()
    {
        for (T* e = mTopObject; e;) {
            LObjLinker<T>* link = e;
            e = link->mNext;
            if (link->mAnchor == this) link->mAnchor = nullptr;
        }
    }
    LObjAnchor(const LObjAnchor&) = delete;
    LObjAnchor& operator=(const LObjAnchor&) = delete;

    // Appends `element`.  An element that is in a list already (this one
    // included) leaves it first, so a list never links an element twice.
    void AddTail(T* element)
    {
        if (!element) return;
        LObjLinker<T>* link = Detach(element);
        link->mNext = nullptr;
        if (mEndObject)
            Link(mEndObject)->mNext = element;
        else
            mTopObject = element;
        mEndObject = element;
        Adopt(link, element);
    }

    // Puts `element` in front (leaving any list it is in first).
    void AddHead(T* element)
    {
        if (!element) return;
        LObjLinker<T>* link = Detach(element);
        if (!mTopObject) mEndObject = element;
        link->mNext = mTopObject;
        mTopObject = element;
        Adopt(link, element);
    }

    // Unlinks `element`; an element that is not in this list changes nothing.
    // A cursor that sits on the element moves on to the element's successor.
    void Remove(T* element)
    {
        if (element) Unlink(element, element);
    }

    // Starts a walk: answers the first element and points the cursor past it.
    T* GetFirst()
    {
        mNextService = mTopObject ? Link(mTopObject)->mNext : nullptr;
        return mTopObject;
    }
    // Answers the cursor's element and moves the cursor on (null at the end).
    T* GetNext()
    {
        T* e = mNextService;
        if (e) mNextService = Link(e)->mNext;
        return e;
    }
    // The element `index` steps from the first, or null.
    T* GetAt(int32_t index) const
    {
        if (index < 0) return nullptr;
        T* e = mTopObject;
        while (e && index-- > 0) e = Link(e)->mNext;
        return e;
    }
    bool IsEmpty() const { return mTopObject == nullptr; }
    T* GetTop() const { return mTopObject; }
    T* GetEnd() const { return mEndObject; }

private:
    friend class LObjLinker<T>;

    static LObjLinker<T>* Link(T* e) { return e; }

    LObjLinker<T>* Detach(T* element)
    {
        LObjLinker<T>* link = element;
        if (link->mAnchor) link->mAnchor->Unlink(link, element);
        return link;
    }
    void Adopt(LObjLinker<T>* link, T* element)
    {
        link->mOwner = element;
        link->mAnchor = this;
    }

    // `link` is `element`'s link part; the element's own fields are only read
    // through `link`, so this also works from the element's destructor.
    void Unlink(LObjLinker<T>* link, T* element)
    {
        if (!element) return;
        if (mNextService == element) mNextService = link->mNext;
        T* prev = nullptr;
        T* cur = mTopObject;
        while (cur && cur != element) {
            prev = cur;
            cur = Link(cur)->mNext;
        }
        if (!cur) return;
        if (prev)
            Link(prev)->mNext = link->mNext;
        else
            mTopObject = link->mNext;
        if (mEndObject == element) mEndObject = prev;
        if (link->mAnchor == this) link->mAnchor = nullptr;
    }

    // No default member initialisers: see keepList.
    T* mTopObject;
    T* mEndObject;
    T* mNextService;
};

template <class T>
void LObjLinker<T>::AttachTo(LObjAnchor<T>* anchor)
{
    T* self = static_cast<T*>(this);
    if (anchor)
        anchor->AddTail(self);
    else if (mAnchor)
        mAnchor->Unlink(this, self);
}
