// Growable arrays of pointers.
//
// LObjArrayBase keeps the pointers and grows in steps of 8 slots; what removing
// an element means is left to the subclass (DeleteAt).  LObjArray<T> retains an
// element when it is added and releases it when it is deleted from the array;
// by default that calls the element's own Retain()/Release() when T has them
// (reference-counted elements), and a subclass may override both.
#pragma once

#include <cstdint>

class LObjArrayBase {
public:
    LObjArrayBase();
    virtual ~LObjArrayBase();
    LObjArrayBase(const LObjArrayBase&) = delete;
    LObjArrayBase& operator=(const LObjArrayBase&) = delete;

    // Removes the element at `index` in the subclass's way; false when out of range.
    virtual bool DeleteAt(int32_t index) = 0;
    // Called after an element was added.
    virtual void OnAdded(void* element);

    // Makes room for `n` pointers: capacity becomes (n / 8 + 1) * 8 when it is below n.
    void Reserve(uint32_t n);
    bool Add(void* element);
    void* GetAt(int32_t index) const;
    // Takes the pointer out (later ones move down); the element is not released.
    bool RemoveAt(int32_t index);
    // Removes the first slot holding `element`; false when none does.
    bool RemoveElement(void* element);
    // Takes over `other`'s pointers and owning flag; an owning array first
    // empties itself through DeleteAt.  `other` ends empty and not owning.
    void MoveFrom(LObjArrayBase& other);

    uint32_t GetCount() const { return mCount; }
    uint32_t GetCapacity() const { return mCapacity; }
    bool IsOwning() const { return mOwning; }
    void SetOwning(bool owning) { mOwning = owning; }

protected:
    void** mItems;
    uint32_t mCapacity;
    uint32_t mCount;
    bool mOwning;
};

template <class T>
class LObjArray : public LObjArrayBase {
public:
    bool DeleteAt(int32_t index) override
    {
        T* element = GetAt(index);
        if (!RemoveAt(index)) return false;
        Release(element);
        return true;
    }
    void OnAdded(void* element) override { Retain(static_cast<T*>(element)); }

    virtual void Retain(T* element)
    {
        if constexpr (requires { element->Retain(); }) {
            if (element) element->Retain();
        }
    }
    virtual void Release(T* element)
    {
        if constexpr (requires { element->Release(); }) {
            if (element) element->Release();
        }
    }

    bool Add(T* element) { return LObjArrayBase::Add(element); }
    T* GetAt(int32_t index) const { return static_cast<T*>(LObjArrayBase::GetAt(index)); }
    bool RemoveElement(T* element) { return LObjArrayBase::RemoveElement(element); }

    // Deletes every element (through DeleteAt) and leaves the array empty.
    void RemoveAll()
    {
        while (DeleteAt(0)) {
        }
        mCount = 0;
    }
};
