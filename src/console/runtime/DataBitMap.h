// A bit set of a fixed number of bits that keeps a count of its set bits.
//
// Bit i is bit (i mod 8) of byte i / 8.  The bytes are either the map's own
// buffer or an outside buffer handed in at set-up; an outside buffer is
// never freed by the map.
#pragma once

#include <cstdint>

class CDataBitMap {
public:
    // buffer null: an own, zeroed buffer; otherwise the bits of buffer, counted.
    explicit CDataBitMap(int bitCount, uint8_t* buffer = nullptr);
    virtual ~CDataBitMap();
    CDataBitMap(const CDataBitMap&) = delete;
    CDataBitMap& operator=(const CDataBitMap&) = delete;

    // Clears every byte and the set-bit count.
    virtual void ClearAll();
    // Counts the set bits among the first bit-count bits.
    virtual void Recount();
    // false when there is no data or i is out of range.
    virtual bool Set(int i);
    virtual bool SetBit(int i);
    virtual bool Reset(int i);
    // false with no data, no set bit counted, or i out of range.
    virtual bool Test(int i);
    // A clear bit: after the highest set bit when afterLast and there is room,
    // else the lowest clear bit; -1 when every bit is set.
    virtual int FindFree(bool afterLast);

    // Sets the map up again; a previous own buffer is freed.
    void Init(int bitCount, uint8_t* buffer = nullptr);
    void ClearBits();
    // Copies the set bits of source that lie below source's bit count; this
    // map keeps its own bit count.
    CDataBitMap* Assign(CDataBitMap* source);
    bool IsValidIndex(int i) const { return i >= 0 && i < mBitCount; }

    int GetBitCount() const { return mBitCount; }
    int GetByteCount() const { return mByteCount; }
    int GetSetCount() const { return mSetCount; }
    uint8_t* GetData() const { return mData; }

protected:
    int mBitCount = 0;
    int mByteCount = 0;
    int mSetCount = 0;
    uint8_t* mData = nullptr;
    uint8_t* mOwnBuffer = nullptr;
};
