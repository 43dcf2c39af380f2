/*
 * Implements one stream over two kinds of memory, told apart by mOwn: set for a growing buffer,
 * empty for the caller's. Reads, writes and seeks share mPosition, and OpenRead and OpenWrite both
 * rewind it. Close frees an own buffer, so its data must be taken before that; a caller's buffer
 * stays attached and can be opened again.
 */
#include "console/params/store/MemDataStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

void CDataStreamBuffer::SFree::operator()(uint8_t* p) const { std::free(p); }

CDataStreamBuffer::CDataStreamBuffer(void* data, int size)
    : mData(static_cast<uint8_t*>(data)), mCapacity(data ? std::max(size, 0) : 0)
{
}

CDataStreamBuffer::CDataStreamBuffer(int growthStep) : mGrowthStep(growthStep > 0 ? growthStep : 1024) {}

bool CDataStreamBuffer::OpenRead()
{
    if (!mData) return false;
    mPosition = 0;
    return true;
}

void CDataStreamBuffer::Close()
{
    if (mOwn) {
        mOwn.reset();
        mData = nullptr;
        mCapacity = 0;
    }
    mLength = mPosition = mMark = 0;
}

int CDataStreamBuffer::GetSize() const
{
    // An own buffer ends at the last byte written, a fixed one at its capacity however little was
    // written.
    return mOwn ? mLength : mCapacity;
}

int CDataStreamBuffer::ReadRaw(void* buffer, int n)
{
    if (!mData) return -1;
    const int count = std::clamp(GetSize() - mPosition, 0, std::max(n, 0));
    if (count > 0) std::memcpy(buffer, mData + mPosition, static_cast<size_t>(count));
    mPosition += count;
    return count;
}

bool CDataStreamBuffer::Seek(int position)
{
    if (position < 0 || position > GetSize()) return false;
    mPosition = position;
    return true;
}

bool CDataStreamBuffer::OpenWrite()
{
    mLength = mPosition = 0;
    if (!mData) {
        mOwn.reset(static_cast<uint8_t*>(std::calloc(static_cast<size_t>(mGrowthStep), 1)));
        if (!mOwn)
            return false;
        mData = mOwn.get();
        mCapacity = mGrowthStep;
    }
    return true;
}

int CDataStreamBuffer::WriteRaw(const void* buffer, int n)
{
    if (!mData) return -2;
    if (n <= 0) return 0;
    if (mOwn) {
        // Summed in 64 bits, since position plus n can exceed an int.
        const int64_t end = static_cast<int64_t>(mPosition) + n;
        if (end > INT32_MAX) return 0;
        // With a step of 1024 and a full 1024 bytes, an end of 1500 grows to 2048, and an end of
        // 5000 to 5120.
        if (mCapacity < end) {
            // At least double, in whole steps (but never past the largest
            // size a stream can hold), so that writing a large image copies
            // each byte only a few times.
            const int64_t wanted = std::max<int64_t>(end, int64_t{mCapacity} * 2);
            const int64_t needed =
                std::min<int64_t>((wanted + mGrowthStep - 1) / mGrowthStep * mGrowthStep, INT32_MAX);
            // Only the bytes written so far are ever read: the rest need no zeroing.
            auto* grown = static_cast<uint8_t*>(std::realloc(mOwn.get(), static_cast<size_t>(needed)));
            // A failed realloc leaves the old block valid and still owned, so the data written so
            // far survives.
            if (!grown)
                return 0;
            (void)mOwn.release();
            // realloc has already disposed of the old block, hence the release: a plain reset
            // would free it a second time.
            mOwn.reset(grown);
            mData = grown;
            mCapacity = static_cast<int>(needed);
        }
    } else {
        n = std::min(n, mCapacity - mPosition);
        if (n <= 0) return 0;
    }
    std::memcpy(mData + mPosition, buffer, static_cast<size_t>(n));
    mPosition += n;
    // Overwriting after a seek back must not shorten the stream.
    mLength = std::max(mLength, mPosition);
    return n;
}
