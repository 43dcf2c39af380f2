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
// The least a mapped block grows by, and the page its size is rounded to.
constexpr uint64_t kMappedStep = 0x10000;
constexpr uint64_t kPageBytes = 0x1000;

uint64_t RoundUp(uint64_t n, uint64_t unit)
{
    return (n + unit - 1) / unit * unit;
}

// The size a mapped block of `have` bytes grows to for n bytes.  It grows in
// steps of a quarter (at least 64 KB) up to one huge page, then of an eighth
// in whole huge pages (at least one): it holds its bytes once plus a step,
// and a large block takes six steps or so each time it doubles.
uint64_t MappedGrowth(uint64_t have, uint64_t n)
{
    const uint64_t huge = os::kHugePageBytes;
    uint64_t size = have < huge ? have + std::max(have / 4, kMappedStep) : have + std::max(have / 8, huge);
    // The first huge page filled before a step past it.
    if (have < huge && n <= huge) size = std::min(size, huge);
    size = std::max(size, n);
    size = RoundUp(size, size >= huge ? huge : kPageBytes);
    return size <= kMaxBlock ? size : n;
}

// A zeroed block of at least n bytes (its size back in n).  Its pages are
// mapped in at once, a mapped block's as a mapping of its own
// (os::MapZeroedAtLeast, perhaps one kept from before): faulting them in one
// at a time as they are written costs far more than the writing.
uint8_t* ZeroedBlock(uint32_t& n, bool mapped)
{
    if (mapped) {
        size_t length = 0;
        if (void* block = os::MapZeroedAtLeast(n, length)) {
            n = static_cast<uint32_t>(std::min<uint64_t>(length, kMaxBlock));
            return static_cast<uint8_t*>(block);
        }
        throw std::bad_alloc();
    }
    auto* block = new uint8_t[n];
    os::MapForWriting(block, n);
    std::memset(block, 0, n);
    return block;
}

// Frees a block of ZeroedBlock of that size.
void FreeBlock(uint8_t* block, size_t n, bool mapped)
{
    if (mapped)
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
    FreeBlock(mBuffer, mBufSize, mMapped);
}

LVariData::LVariData(LVariData&& other) noexcept
    : mBuffer(std::exchange(other.mBuffer, nullptr)),
      mBufSize(other.mBufSize),
      mUnitSize(other.mUnitSize),
      mLength(other.mLength),
      mMapped(std::exchange(other.mMapped, false))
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
        std::swap(mMapped, other.mMapped);
        other.mLength = 0;
        if (other.mBuffer) other.mBuffer[0] = 0;
    }
    return *this;
}

void LVariData::Init(uint32_t initialSize)
{
    Start(initialSize, false);
}

void LVariData::InitMapped(uint32_t initialSize)
{
    Start(initialSize, true);
}

void LVariData::Start(uint32_t initialSize, bool mapped)
{
    mUnitSize = kDefaultUnit;
    uint32_t size = RoundSize(initialSize ? initialSize : 1);
    mapped = mapped || size >= os::kMappedBlockMin;
    if (mapped) size = std::max(size, static_cast<uint32_t>(kMappedStep));
    uint8_t* block = ZeroedBlock(size, mapped);
    FreeBlock(mBuffer, mBufSize, mMapped);
    mBuffer = block;
    mBufSize = size;
    mMapped = mapped;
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
    if (mMapped) {
        // Its pages stay or move whole: no byte is copied.
        const uint64_t size = MappedGrowth(mBufSize, n);
        void* block = os::Remap(mBuffer, mBufSize, size);
        if (!block) throw std::bad_alloc();
        mBuffer = static_cast<uint8_t*>(block);
        mBufSize = static_cast<uint32_t>(size);
        return;
    }
    // A heap block that must grow at least doubles: a buffer filled by many
    // small writes then copies each byte a few times, not once per step.
    const uint64_t doubled = uint64_t{mBufSize} * 2;
    if (doubled > n && doubled <= kMaxBlock) n = RoundSize(static_cast<uint32_t>(doubled));
    const bool mapped = n >= os::kMappedBlockMin;
    uint8_t* block = ZeroedBlock(n, mapped);
    if (mBuffer) std::memcpy(block, mBuffer, mBufSize);
    FreeBlock(mBuffer, mBufSize, mMapped);
    mBuffer = block;
    mBufSize = n;
    mMapped = mapped;
}

void LVariData::Fit()
{
    if (!mMapped) return;
    // The byte past the length stays: a string keeps its terminator there.
    const uint64_t used = uint64_t{mLength} + 1;
    const uint64_t keep = RoundUp(used, mBufSize >= os::kHugePageBytes ? os::kHugePageBytes : kPageBytes);
    if (keep >= mBufSize) return;
    if (void* block = os::Remap(mBuffer, mBufSize, keep)) {
        mBuffer = static_cast<uint8_t*>(block);
        mBufSize = static_cast<uint32_t>(keep);
    }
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
