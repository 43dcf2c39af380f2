/*
 * Builds the checked reads and writes on the raw calls, which may deliver fewer bytes than asked.
 * Read and Write turn a short count into 0 plus a result code, while ReadFull and WriteFull only
 * answer false. The concrete streams read from memory, from a window of a parent stream, or as
 * endless zeros.
 */
#include "console/runtime/DataStream.h"

#include <cstring>

bool CDataStream::ReadFull(void* buffer, int n)
{
    return ReadRaw(buffer, n) == n;
}

int CDataStream::Read(void* buffer, int n)
{
    // Bytes taken by a short read stay consumed; the position is not put back.
    if (ReadRaw(buffer, n) != n) {
        SetResult(kStreamShortRead);
        return 0;
    }
    return n;
}

int CDataStream::ReadByte()
{
    uint8_t byte = 0;
    // The -1 lies outside 0 to 255, so a zero byte is not mistaken for the end.
    if (ReadRaw(&byte, 1) < 1) return -1;
    return byte;
}

bool CDataStreamRW::WriteFull(const void* buffer, int n)
{
    return WriteRaw(buffer, n) == n;
}

int CDataStreamRW::Write(const void* buffer, int n)
{
    if (WriteRaw(buffer, n) != n) {
        SetResult(kStreamShortWrite);
        return 0;
    }
    return n;
}

CDataStreamTable::CDataStreamTable(const void* start, int limit)
    : mStart(static_cast<const uint8_t*>(start)), mLimit(limit < 0 ? 0 : limit)
{
}

bool CDataStreamTable::OpenRead()
{
    Seek(0);
    return true;
}

int CDataStreamTable::ReadRaw(void* buffer, int n)
{
    if (!mStart || n <= 0) return 0;
    // A limit of 0 means unbounded: nothing is clipped, and the caller must know where the data
    // ends.
    if (mLimit > 0) {
        const int left = mLimit - mPos;
        if (n > left) n = left;
        if (n <= 0) return 0;
    }
    std::memcpy(buffer, mStart + mPos, static_cast<size_t>(n));
    mPos += n;
    return n;
}

bool CDataStreamTable::Seek(int position)
{
    // A position before the table's start is refused like one past its limit.
    if (position < 0) return false;
    // The limit itself is a valid position, where the next read gives 0 bytes.
    if (mLimit > 0 && position > mLimit) return false;
    mPos = position;
    return true;
}

bool CDataStreamTable::Skip(int delta)
{
    // Added in 64 bits so that a large delta cannot overflow before the range check.
    const long long target = static_cast<long long>(mPos) + delta;
    if (target < 0 || target > INT32_MAX) return false;
    return Seek(static_cast<int>(target));
}

namespace {
// The empty script: one end mark.
constexpr uint8_t kEmptyScript[4] = {0, 0, 0, 0};
}  // namespace

CDataStreamScript::CDataStreamScript(const void* script)
    : CDataStreamTable(script ? script : kEmptyScript, script ? 0 : static_cast<int>(sizeof kEmptyScript))
{
}

bool CDataStreamScript::ReadEndMark()
{
    uint32_t word = 0;
    if (Read(&word, sizeof word) == 0) return true;  // ran out: the list ends here
    if (word == 0) return true;
    // A non-zero word belongs to the next entry, so the position goes back 4 bytes for it to be
    // read again.
    Skip(-static_cast<int>(sizeof word));
    return false;
}

CDataStreamSub::CDataStreamSub(CDataStream* parent) : mParent(parent) {}

int CDataStreamSub::GetResult() const
{
    // The window shares its parent's result, so a short read here shows up there too.
    return mParent ? mParent->GetResult() : CDataStream::GetResult();
}

bool CDataStreamSub::SetResult(int result)
{
    return mParent ? mParent->SetResult(result) : CDataStream::SetResult(result);
}

int CDataStreamSub::ReadRaw(void* buffer, int n)
{
    if (!mParent || n <= 0) return 0;
    const int left = mLength - mPos;
    if (n > left) n = left;
    if (n <= 0) return 0;
    int got = mParent->ReadRaw(buffer, n);
    if (got < 0) got = 0;
    if (got > n) got = n;
    mPos += got;  // the window moves as far as the parent did
    return got;
}

bool CDataStreamSub::Seek(int position)
{
    if (!mParent || position < 0 || position > mLength) return false;
    // The parent is moved by the difference, since the window does not know its own offset there:
    // from 30, Seek(10) skips the parent by -20. The window's position changes only after the
    // parent has moved, which keeps the two aligned.
    if (!mParent->Skip(position - mPos)) return false;
    mPos = position;
    return true;
}

bool CDataStreamSub::Skip(int delta)
{
    const long long target = static_cast<long long>(mPos) + delta;
    if (!mParent || target < 0 || target > mLength) return false;
    if (!mParent->Skip(delta)) return false;
    mPos = static_cast<int>(target);
    return true;
}

int CDataStreamZero::ReadRaw(void* buffer, int n)
{
    if (n <= 0) return 0;
    std::memset(buffer, 0, static_cast<size_t>(n));
    return n;
}

namespace {
// Initialised at compile time, so static constructors elsewhere can already use it.
constinit CDataStreamZero gDataStreamZero;
}

CDataStreamZero& GetDataStreamZero()
{
    return gDataStreamZero;
}
