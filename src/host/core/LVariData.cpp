#include "host/core/LVariData.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "host/core/LDataStream.h"
#include "host/os/os_filled_memory.h"

namespace {
constexpr uint32_t kDefaultUnit = 16;
constexpr uint64_t kMaxBlock = 0xFFFFFFFFu;

// A zeroed block.  Its pages are mapped in at once, a large block's as a
// mapping of its own (os::MapZeroed): faulting them in one at a time as they
// are written costs far more than the writing.
uint8_t* ZeroedBlock(size_t n)
{
    if (n >= os::kMappedBlockMin) {
        if (void* block = os::MapZeroed(n)) return static_cast<uint8_t*>(block);
        throw std::bad_alloc();
    }
    auto* block = new uint8_t[n];
    os::MapForWriting(block, n);
    std::memset(block, 0, n);
    return block;
}

// Frees a block of ZeroedBlock of that size.
void FreeBlock(uint8_t* block, size_t n)
{
    if (n >= os::kMappedBlockMin)
        os::Unmap(block, n);
    else
        delete[] block;
}
}  // namespace

LVariData::LVariData(uint32_t initialSize)
{
    Init(initialSize);
}

LVariData::LVariData(LDataStream& stream)
{
    Init(stream.GetSize());
    AppendStream(stream);
}

LVariData::~LVariData()
{
    FreeBlock(mBuffer, mBufSize);
}

LVariData::LVariData(LVariData&& other) noexcept
    : mBuffer(std::exchange(other.mBuffer, nullptr)),
      mBufSize(other.mBufSize),
      mUnitSize(other.mUnitSize),
      mLength(other.mLength)
{
    // The source stays a valid, empty buffer.
    other.mBuffer = new (std::nothrow) uint8_t[1]();
    other.mBufSize = other.mBuffer ? 1 : 0;
    other.mLength = 0;
}

LVariData& LVariData::operator=(LVariData&& other) noexcept
{
    if (this != &other) {
        std::swap(mBuffer, other.mBuffer);
        std::swap(mBufSize, other.mBufSize);
        std::swap(mUnitSize, other.mUnitSize);
        std::swap(mLength, other.mLength);
        other.mLength = 0;
        if (other.mBuffer) other.mBuffer[0] = 0;
    }
    return *this;
}

void LVariData::Init(uint32_t initialSize)
{
    mUnitSize = kDefaultUnit;
    const uint32_t size = RoundSize(initialSize ? initialSize : 1);
    uint8_t* block = ZeroedBlock(size);
    FreeBlock(mBuffer, mBufSize);
    mBuffer = block;
    mBufSize = size;
    mLength = 0;
}

void LVariData::SetUnitSize(int32_t n)
{
    mUnitSize = n <= 0 ? 1u : static_cast<uint32_t>(n);
}

uint32_t LVariData::RoundSize(uint32_t n) const
{
    uint64_t unit = mUnitSize ? mUnitSize : 1;
    uint64_t size = unit * ((uint64_t{n} + unit - 1) / unit);
    if (size > kMaxBlock) throw std::bad_alloc();
    return static_cast<uint32_t>(size);
}

void LVariData::Reserve(uint32_t n)
{
    n = RoundSize(n);
    if (mBufSize >= n) return;
    // A block that must grow at least doubles: a buffer filled by many small
    // writes then copies each byte a few times, not once per growth step.
    const uint64_t doubled = uint64_t{mBufSize} * 2;
    if (doubled > n && doubled <= kMaxBlock) n = RoundSize(static_cast<uint32_t>(doubled));
    uint8_t* block = ZeroedBlock(n);
    if (mBuffer) std::memcpy(block, mBuffer, mBufSize);
    FreeBlock(mBuffer, mBufSize);
    mBuffer = block;
    mBufSize = n;
}

void LVariData::ReserveWide(uint64_t n)
{
    if (n > kMaxBlock) throw std::bad_alloc();
    Reserve(static_cast<uint32_t>(n));
}

void LVariData::SetLength(uint32_t n)
{
    if (n > mBufSize) Reserve(n);
    mLength = n;
    OnLengthChanged();
}

void LVariData::OnLengthChanged() {}

void LVariData::Clear()
{
    mLength = 0;
    mBuffer[0] = 0;
}

void LVariData::Truncate(uint32_t position)
{
    if (position >= mBufSize) return;
    mBuffer[position] = 0;
    if (position < mLength) mLength = position;
    OnLengthChanged();
}

int LVariData::GetByte(int32_t position) const
{
    if (position < 0 || static_cast<uint32_t>(position) >= mLength) return -1;
    return mBuffer[position];
}

void LVariData::AppendBytes(const void* bytes, uint32_t n)
{
    if (n == 0) return;
    ReserveWide(uint64_t{mLength} + n);
    if (bytes)
        std::memcpy(mBuffer + mLength, bytes, n);
    else
        std::memset(mBuffer + mLength, 0, n);
    SetLength(mLength + n);
}

void LVariData::AppendByte(uint8_t b)
{
    ReserveWide(uint64_t{mLength} + 1);
    mBuffer[mLength] = b;
    SetLength(mLength + 1);
}

bool LVariData::AppendStream(LDataStream& stream)
{
    if (!stream.Open()) return false;
    uint32_t size = stream.GetSize();
    ReserveWide(uint64_t{mLength} + size);
    // Only the bytes that really came are counted.
    uint32_t got = size ? stream.Read(mBuffer + mLength, size) : 0;
    if (got < size) stream.SetResult(kStreamShortRead);
    SetLength(mLength + got);
    stream.Close();
    return true;
}
