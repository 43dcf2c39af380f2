// A fixed number of records of one plain type, either in a buffer of its own
// or laid over outside storage (which the buffer never frees).  Inserting
// moves the later records one place towards the end and drops the last one;
// removing moves them one place towards the start and empties the last.
// Out-of-range indexes answer null or false and change nothing.
#pragma once

#include <cstring>
#include <type_traits>

template <class T>
class CDataBuffer {
    static_assert(std::is_trivially_copyable_v<T>, "records are moved as bytes");

public:
    // count records of its own, all zero bytes.
    explicit CDataBuffer(int count) : mCount(count > 0 ? count : 0), mOwn(new T[mCount > 0 ? mCount : 1]())
    {
        mData = mOwn;
    }
    // count records at data (null: none).
    CDataBuffer(T* data, int count) : mData(data), mCount(data && count > 0 ? count : 0) {}
    virtual ~CDataBuffer() { delete[] mOwn; }
    CDataBuffer(const CDataBuffer&) = delete;
    CDataBuffer& operator=(const CDataBuffer&) = delete;

    virtual void ClearAll()
    {
        for (int i = 0; i < mCount; ++i)
            Clear(i);
    }
    virtual T* At(int i) { return IsValidIndex(i) ? mData + i : nullptr; }
    virtual bool SetAt(int i, const T& value)
    {
        if (!IsValidIndex(i))
            return false;
        std::memmove(mData + i, &value, sizeof(T));
        return true;
    }
    // Writes the empty record.
    virtual bool Clear(int i)
    {
        if (!IsValidIndex(i))
            return false;
        const T empty = EmptyValue();
        std::memcpy(mData + i, &empty, sizeof(T));
        return true;
    }
    virtual bool RemoveAt(int i)
    {
        if (!IsValidIndex(i))
            return false;
        std::memmove(mData + i, mData + i + 1, sizeof(T) * static_cast<size_t>(mCount - 1 - i));
        return Clear(mCount - 1);
    }
    virtual bool InsertAt(int i, const T& value)
    {
        if (!IsValidIndex(i))
            return false;
        const T copy = value;  // value may lie in the part that moves
        std::memmove(mData + i + 1, mData + i, sizeof(T) * static_cast<size_t>(mCount - 1 - i));
        std::memcpy(mData + i, &copy, sizeof(T));
        return true;
    }

    // The record Clear writes: all zero bytes here.
    virtual T EmptyValue() const { return T{}; }

    bool IsValidIndex(int i) const { return i >= 0 && i < mCount; }
    int GetCount() const { return mCount; }
    T* GetData() const { return mData; }

private:
    T* mData = nullptr;
    int mCount;
    T* mOwn = nullptr;
};
