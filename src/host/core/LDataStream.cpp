/*
 * Implements sequential reading over plain memory, over an LVariData and over nothing. Read clips
 * to what is left and answers a count; the Exact calls turn a short count into the stored result,
 * which later successful reads leave alone. Open only rewinds, so reuse after a failure also needs
 * ClearResult.
 */
#include "host/core/LDataStream.h"

#include <cstring>

#include "host/core/LVariData.h"

constinit LDataStreamNull gNullDataStream;

namespace {
// Clips a read of n bytes at `position` to what is left before `end`.
uint32_t Clip(uint32_t position, uint32_t end, uint32_t n)
{
    // Testing the order first keeps the unsigned subtraction from wrapping. With position 10, end
    // 12 and n 5, 2 bytes are left and 2 is answered.
    uint32_t left = position < end ? end - position : 0;
    return n < left ? n : left;
}
}  // namespace

bool LDataStream::SetResult(int32_t value)
{
    mResult = value;
    return Succeeded();
}

bool LDataStream::ReadExact(void* buffer, uint32_t n)
{
    // On failure the available bytes have already been copied and the position has moved past
    // them.
    if (Read(buffer, n) < n) return SetResult(kStreamShortRead);
    return true;
}

bool LDataStream::WriteString(const char* text)
{
    // Null text counts as zero bytes and succeeds; with the base Write, any non-empty text sets
    // the short-write result.
    return WriteExact(text, text ? static_cast<uint32_t>(std::strlen(text)) : 0);
}

uint32_t LDataStream::Write(const void*, uint32_t)
{
    return 0;
}

bool LDataStream::WriteExact(const void* buffer, uint32_t n)
{
    if (Write(buffer, n) < n) return SetResult(kStreamShortWrite);
    return true;
}

// --- table ---------------------------------------------------------------

LDataStreamTable::LDataStreamTable(const void* start, uint32_t size)
    : mStart(static_cast<const uint8_t*>(start)), mCurrent(mStart), mSize(size)
{
}

bool LDataStreamTable::Open()
{
    Seek(0);
    return true;
}

uint32_t LDataStreamTable::GetPosition() const
{
    return static_cast<uint32_t>(mCurrent - mStart);
}

uint32_t LDataStreamTable::Read(void* buffer, uint32_t n)
{
    if (!mCurrent || !buffer) return 0;
    // With size 0 nothing is clipped, so the caller must know where the data ends.
    if (mSize) n = Clip(GetPosition(), mSize, n);
    std::memcpy(buffer, mCurrent, n);
    mCurrent += n;
    return n;
}

bool LDataStreamTable::Seek(uint32_t position)
{
    // The end itself is a valid position; a read there answers 0.
    if (mSize && position > mSize) return false;
    if (!mStart) return position == 0;
    mCurrent = mStart + position;
    return true;
}

bool LDataStreamTable::Skip(uint32_t n)
{
    // The sum is made in 64 bits: position 0x10 plus 0xFFFFFFFF is 0x10000000F and is refused,
    // where 32 bits would wrap to 0xF.
    uint64_t target = uint64_t{GetPosition()} + n;
    if (target > 0xFFFFFFFFu) return false;
    return Seek(static_cast<uint32_t>(target));
}

// --- LVariData -------------------------------------------------------------

bool LDataStreamVariData::Open()
{
    Seek(0);
    return true;
}

uint32_t LDataStreamVariData::GetSize() const
{
    return mData->GetLength();
}

uint32_t LDataStreamVariData::Read(void* buffer, uint32_t n)
{
    if (!buffer) return 0;
    // The length is asked for on each read, so a change in the data's size is respected.
    n = Clip(mPosition, mData->GetLength(), n);
    if (n) std::memcpy(buffer, mData->GetData() + mPosition, n);
    mPosition += n;
    return n;
}

bool LDataStreamVariData::Seek(uint32_t position)
{
    if (position > mData->GetLength()) return false;
    mPosition = position;
    return true;
}

bool LDataStreamVariData::Skip(uint32_t n)
{
    uint64_t target = uint64_t{mPosition} + n;
    if (target > 0xFFFFFFFFu) return false;
    return Seek(static_cast<uint32_t>(target));
}

// --- null -------------------------------------------------------------------

uint32_t LDataStreamNull::Read(void* buffer, uint32_t n)
{
    // The buffer gets defined contents, yet the answer 0 still makes ReadExact fail.
    if (buffer && n) std::memset(buffer, 0, n);
    return 0;
}
