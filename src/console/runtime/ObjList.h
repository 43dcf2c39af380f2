// Intrusive singly linked lists of the console software.
//
// A member class T derives from CObjLinker<T> once per list it can be in; the
// anchor holds the first and last member and an iteration cursor.  Because a
// class may carry several links, every list operation takes a linker accessor:
// a plain function that maps a member to the CObjLinker part of that list.
//
// A walk is GetFirst followed by GetNext until null.  The cursor already points
// past the member being handled, so the handler may remove that member or any
// other one while the walk goes on.  There is one cursor per anchor: walks over
// one list do not nest.
#pragma once

template <class T>
class CObjLinker {
public:
    constexpr CObjLinker() = default;
    // A copied object is not a member of the original's lists.
    constexpr CObjLinker(const CObjLinker&) : next(nullptr) {}
    CObjLinker& operator=(const CObjLinker&) { return *this; }

    T* next = nullptr;  // next member (the object, not its link); null at the end
};

template <class T>
using CObjLinkerAccessor = CObjLinker<T>* (*)(T*);

// The accessor for a class that derives from CObjLinker<T> once.
template <class T>
CObjLinker<T>* CObjDefaultLinker(T* obj)
{
    return obj;
}

class CObjAnchorBase {
public:
    // An empty list.
    constexpr CObjAnchorBase() = default;
    // keep asks to leave a list that members joined before the anchor was
    // constructed.  Start-up constructs every anchor before any member can
    // join it, and the fields of fresh storage hold nothing to keep, so the
    // list starts empty in both forms.
    explicit CObjAnchorBase(bool keep);

    CObjAnchorBase(const CObjAnchorBase&) = delete;
    CObjAnchorBase& operator=(const CObjAnchorBase&) = delete;

    template <class T>
    void AddTail(T* obj, CObjLinkerAccessor<T> link)
    {
        link(obj)->next = nullptr;
        if (end) {
            link(static_cast<T*>(end))->next = obj;
            end = obj;
        } else {
            end = obj;
            top = obj;
        }
    }

    template <class T>
    void AddHead(T* obj, CObjLinkerAccessor<T> link)
    {
        link(obj)->next = static_cast<T*>(top);
        top = obj;
        if (!end) end = obj;
    }

    // Unlinks obj; true when it was a member.  obj's own next stays as it was.
    // A walk in progress continues behind the removed member.  The search
    // stops at obj: lists whose members leave in the order they joined pay
    // one step per removal.
    template <class T>
    bool Remove(T* obj, CObjLinkerAccessor<T> link)
    {
        if (cursor == obj) cursor = link(obj)->next;
        T* prev = nullptr;
        for (T* p = static_cast<T*>(top); p; prev = p, p = link(p)->next) {
            if (p != obj) continue;
            if (prev)
                link(prev)->next = link(p)->next;
            else
                top = link(p)->next;
            if (end == obj) end = prev;
            return true;
        }
        return false;
    }

    template <class T>
    int GetCount(CObjLinkerAccessor<T> link) const
    {
        int count = 0;
        for (T* p = static_cast<T*>(top); p; p = link(p)->next) ++count;
        return count;
    }

    // Starts a walk: the first member, null when empty.
    template <class T>
    T* GetFirst(CObjLinkerAccessor<T> link)
    {
        T* first = static_cast<T*>(top);
        cursor = first ? link(first)->next : nullptr;
        return first;
    }

    // The next member of the walk, null at the end.
    template <class T>
    T* GetNext(CObjLinkerAccessor<T> link)
    {
        T* current = static_cast<T*>(cursor);
        if (current) cursor = link(current)->next;
        return current;
    }

    bool IsEmpty() const { return top == nullptr; }

    void* top = nullptr;     // first member
    void* end = nullptr;     // last member
    void* cursor = nullptr;  // the member the current walk returns next
};

// The typed anchor.  The accessor defaults to the single CObjLinker<T> base.
template <class T>
class CObjAnchor : public CObjAnchorBase {
public:
    using Accessor = CObjLinkerAccessor<T>;

    constexpr CObjAnchor() = default;
    explicit CObjAnchor(bool keep) : CObjAnchorBase(keep) {}

    void AddTail(T* obj, Accessor link = &CObjDefaultLinker<T>) { CObjAnchorBase::AddTail<T>(obj, link); }
    void AddHead(T* obj, Accessor link = &CObjDefaultLinker<T>) { CObjAnchorBase::AddHead<T>(obj, link); }
    bool Remove(T* obj, Accessor link = &CObjDefaultLinker<T>) { return CObjAnchorBase::Remove<T>(obj, link); }
    int GetCount(Accessor link = &CObjDefaultLinker<T>) const { return CObjAnchorBase::GetCount<T>(link); }
    T* GetFirst(Accessor link = &CObjDefaultLinker<T>) { return CObjAnchorBase::GetFirst<T>(link); }
    T* GetNext(Accessor link = &CObjDefaultLinker<T>) { return CObjAnchorBase::GetNext<T>(link); }

    T* GetTop() const { return static_cast<T*>(top); }
    T* GetEnd() const { return static_cast<T*>(end); }
    T* GetCursor() const { return static_cast<T*>(cursor); }
};
