/*
 * Keeps a count of set bits in step with the bit bytes, so that a full or an empty map is
 * recognised without a scan. Set and Reset adjust the count only when a bit really changes, and
 * Recount rebuilds it from the bytes when Init takes over an outside buffer.
 */
#include "console/runtime/DataBitMap.h"

#include <bit>
#include <cstring>

CDataBitMap::CDataBitMap(int bitCount, uint8_t* buffer)
{
    Init(bitCount, buffer);
}

CDataBitMap::~CDataBitMap()
{
    delete[] mOwnBuffer;
}

void CDataBitMap::Init(int bitCount, uint8_t* buffer)
{
    // A negative count would make a negative byte count; treat it as empty.
    mBitCount = bitCount > 0 ? bitCount : 0;
    mByteCount = (mBitCount + 7) / 8;
    delete[] mOwnBuffer;
    // Nulled because the outside-buffer branch leaves it unset; otherwise the destructor would
    // free the old buffer again.
    mOwnBuffer = nullptr;
    if (buffer) {
        mData = buffer;
        Recount();
    } else {
        mOwnBuffer = new uint8_t[mByteCount > 0 ? mByteCount : 1]();
        mData = mOwnBuffer;
        mSetCount = 0;
    }
}

void CDataBitMap::ClearAll()
{
    ClearBits();
}

void CDataBitMap::ClearBits()
{
    if (mData && mByteCount > 0)
        std::memset(mData, 0, static_cast<size_t>(mByteCount));
    mSetCount = 0;
}

void CDataBitMap::Recount()
{
    int count = 0;
    if (mData) {
        const int whole = mBitCount / 8;
        for (int b = 0; b < whole; ++b)
            count += std::popcount(static_cast<unsigned>(mData[b]));
        // Padding bits past the bit count are masked off: 12 bits give one whole byte and a rest
        // of 4, mask 0x0F.
        if (const int rest = mBitCount % 8)
            count += std::popcount(static_cast<unsigned>(mData[whole] & ((1u << rest) - 1)));
    }
    mSetCount = count;
}

bool CDataBitMap::Set(int i)
{
    if (!mData || !IsValidIndex(i))
        return false;
    const uint8_t mask = static_cast<uint8_t>(1u << (i % 8));
    if (mData[i / 8] & mask)
        return true;
    mData[i / 8] |= mask;
    ++mSetCount;
    return true;
}

bool CDataBitMap::SetBit(int i)
{
    return Set(i);
}

bool CDataBitMap::Reset(int i)
{
    if (!mData || !IsValidIndex(i))
        return false;
    const uint8_t mask = static_cast<uint8_t>(1u << (i % 8));
    if (!(mData[i / 8] & mask))
        return true;
    mData[i / 8] &= static_cast<uint8_t>(~mask);
    --mSetCount;
    return true;
}

bool CDataBitMap::Test(int i)
{
    // Bits written directly through GetData go unseen while the count is 0, until Recount runs.
    if (!mData || mSetCount == 0 || !IsValidIndex(i))
        return false;
    return (mData[i / 8] >> (i % 8)) & 1;
}

int CDataBitMap::FindFree(bool afterLast)
{
    if (mSetCount >= mBitCount)
        return -1;
    // With 8 bits and bits 0 and 5 set this answers 6; if bit 7 is set too, the search falls
    // through to the lowest clear bit, 1.
    if (afterLast) {
        int highest = -1;
        for (int i = mBitCount - 1; i >= 0; --i) {
            if (Test(i)) {
                highest = i;
                break;
            }
        }
        if (highest + 1 < mBitCount)
            return highest + 1;
    }
    for (int i = 0; i < mBitCount; ++i) {
        if (!Test(i))
            return i;
    }
    return -1;
}

CDataBitMap* CDataBitMap::Assign(CDataBitMap* source)
{
    ClearAll();
    if (source) {
        for (int i = 0; i < source->GetBitCount(); ++i) {
            // Set refuses indexes beyond this map's own bit count, so extra bits of a larger
            // source are dropped.
            if (source->Test(i))
                Set(i);
        }
    }
    return this;
}
