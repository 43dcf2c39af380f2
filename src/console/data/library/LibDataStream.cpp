/*
 * Two layers of byte stream for entry bodies: one over a whole body in memory, and one for a
 * single chunk that reads and writes through its parent, which may be the body or another chunk.
 * Reading searches forward for a header, gives out bytes within its size, and closing moves the
 * parent behind the body. Writing gathers a small chunk before passing it on, and closing settles
 * its size field, so a child must be closed before its parent is used again. The functions at the
 * end do opening, transfer and closing for names, plain blocks and arrays.
 */
#include "console/data/library/LibDataStream.h"

#include <algorithm>
#include <cstring>

#include "console/data/library/LibDataMemory.h"

namespace {

constexpr int kWriteStep = 128;
constexpr int kChunkHeaderSize = 4;
constexpr unsigned kMaxChunkBody = 0xFFFF;

}  // namespace

// ---------------------------------------------------------------------------

CLibDataStream::CLibDataStream(CLibDataInfo* storage, int number, const CLibStat* stat)
    : mNumber(number), mStorage(storage), mStat(stat)
{
}

// Such a body can be read at once; OpenRead merely rewinds it. Close forgets the pointer, so the
// stream cannot be opened again after that.
CLibDataStream::CLibDataStream(const uint8_t* body, int length)
    : mNumber(-1), mRead(body), mReadLength(body && length > 0 ? length : 0), mStorage(nullptr), mStat(nullptr)
{
}

// A written body still open is stored here, but nobody can see a refusal any more; call Close
// first when the outcome matters.
CLibDataStream::~CLibDataStream() { Close(); }

bool CLibDataStream::OpenRead()
{
    if (mWrite)
        return false;
    mPosition = 0;
    if (mStorage) {
        int length = 0;
        mRead = mStorage->GetEntry(mNumber, &length);
        mReadLength = mRead ? length : 0;
    }
    return mRead != nullptr;
}

void CLibDataStream::Close()
{
    // Only a written body goes to the storage. The buffer stays this stream's own and is freed
    // below, whether the storage took it or not.
    if (mWrite && mStorage && !mStorage->WriteEntry(mNumber, mWrite, mLength, mStat))
        SetResult(-2);
    Discard();
    mRead = nullptr;
    mReadLength = 0;
    mPosition = mMark = 0;
}

void CLibDataStream::Discard()
{
    delete[] mWrite;
    mWrite = nullptr;
    mCapacity = mLength = 0;
}

int CLibDataStream::GetSize() const { return mWrite ? mLength : mReadLength; }

int CLibDataStream::ReadRaw(void* buffer, int n)
{
    const uint8_t* source = mWrite ? mWrite : mRead;
    if (!source || n <= 0 || !buffer)
        return 0;
    // Cut to what is left: at position 8 of a 10-byte body a request for 4 gives 2, and at the end
    // it gives 0.
    const int count = std::min(n, GetSize() - mPosition);
    if (count <= 0)
        return 0;
    std::memcpy(buffer, source + mPosition, static_cast<size_t>(count));
    mPosition += count;
    return count;
}

bool CLibDataStream::Seek(int position)
{
    // The end itself is a valid position, as writing there appends. Refusing anything beyond it
    // keeps a later write from leaving a gap of unset bytes.
    if (position < 0 || position > GetSize())
        return false;
    mPosition = position;
    return true;
}

bool CLibDataStream::Skip(int delta)
{
    // Added in 64 bits, because the sum of two ints could overflow before the range is checked.
    const int64_t target = static_cast<int64_t>(mPosition) + delta;
    return target >= 0 && target <= GetSize() && Seek(static_cast<int>(target));
}

bool CLibDataStream::OpenWrite()
{
    // A stream that holds a body to read must be closed first. A second OpenWrite drops the bytes
    // written so far.
    if (mRead)
        return false;
    Discard();
    mWrite = new uint8_t[kWriteStep];
    mCapacity = kWriteStep;
    mPosition = 0;
    return true;
}

bool CLibDataStream::Reserve(int64_t end)
{
    // The limit is itself a multiple of the 128-byte step and fits an int, so the capacity
    // computed below does too.
    if (end > 0x7FFFFF00) return false;
    if (end > mCapacity) {
        // At least double, so that a large body is copied only a few times.
        const int64_t wanted = std::max<int64_t>(end, int64_t{mCapacity} * 2);
        // From a capacity of 128, an end of 129 gives 256 by doubling, and an end of 1000 gives
        // 1024 by rounding up.
        const int capacity = static_cast<int>(std::min<int64_t>((wanted + kWriteStep - 1) / kWriteStep * kWriteStep, 0x7FFFFF00));
        uint8_t* grown = new uint8_t[static_cast<size_t>(capacity)];
        // Only the written part is copied; the bytes behind it stay unset. Pointers handed out by
        // WritePointer are no longer valid after this.
        std::memcpy(grown, mWrite, static_cast<size_t>(mLength));
        delete[] mWrite;
        mWrite = grown;
        mCapacity = capacity;
    }
    return true;
}

int CLibDataStream::WriteRaw(const void* buffer, int n)
{
    if (!mWrite || !buffer || n < 0) return 0;
    const int64_t end = static_cast<int64_t>(mPosition) + n;
    if (!Reserve(end)) return 0;
    std::memcpy(mWrite + mPosition, buffer, static_cast<size_t>(n));
    mPosition = static_cast<int>(end);
    // Writing over earlier bytes does not shorten the body, which a chunk relies on when it goes
    // back to fill in its size.
    mLength = std::max(mLength, mPosition);
    return n;
}

// The n bytes count as written at once, so the caller must fill them all before the body is read
// or stored. The pointer holds until the buffer grows or is freed.
uint8_t* CLibDataStream::WritePointer(int n)
{
    const int64_t end = static_cast<int64_t>(mPosition) + n;
    if (!mWrite || n < 0 || !Reserve(end)) return nullptr;
    uint8_t* at = mWrite + mPosition;
    mPosition = static_cast<int>(end);
    mLength = std::max(mLength, mPosition);
    return at;
}

// ---------------------------------------------------------------------------

CLibDataStreamChunk::CLibDataStreamChunk(CLibByteStream* parent, int id, int version)
    : mId(static_cast<uint8_t>(id)), mVersion(static_cast<uint8_t>(version)), mParent(parent)
{
}

// Leaving a function early still closes the chunk, so after a refused version or a short read the
// parent stands behind it.
CLibDataStreamChunk::~CLibDataStreamChunk() { Close(); }

bool CLibDataStreamChunk::FindChunk()
{
    if (!mParent)
        return false;
    const int start = mParent->GetPosition();
    for (;;) {
        uint8_t header[kChunkHeaderSize];
        const int at = mParent->GetPosition();
        if (mParent->GetSize() - at < kChunkHeaderSize || mParent->ReadRaw(header, kChunkHeaderSize) != kChunkHeaderSize)
            break;
        // The bytes 04 00 01 2C, for example, are id 4, version 0 and a body of 256 + 44 = 300
        // bytes.
        const int size = header[2] << 8 | header[3];
        if (size > mParent->GetSize() - mParent->GetPosition())
            break;  // a chunk that runs past its parent ends the search
        // The first match from the parent's position wins. After it is closed, another search for
        // the same id finds the next one.
        if (header[0] == mId) {
            mVersion = header[1];
            mSize = static_cast<uint16_t>(size);
            mBodyStart = mParent->GetPosition();
            return true;
        }
        if (!mParent->Skip(size))
            break;
    }
    mParent->Seek(start);
    SetResult(mParent->GetResult() ? mParent->GetResult() : -1);
    return false;
}

bool CLibDataStreamChunk::OpenRead()
{
    if (mState != 0) {
        SetResult(-1);
        return false;
    }
    if (!FindChunk())
        return false;
    mPosition = mMark = 0;
    mState = 1;
    // Null when the parent does not have its bytes in memory; reads and seeks then go through the
    // parent.
    mBody = mParent->ReadPointer();  // the parent stands at the body
    return true;
}

bool CLibDataStreamChunk::OpenWrite()
{
    if (mState != 0 || !mParent) {
        SetResult(-2);
        return false;
    }
    // The header waits with the body (see mKeeping).
    mKept[0] = mId;
    mKept[1] = mVersion;
    mKept[2] = mKept[3] = 0;
    // Counted as if the header had already been sent, so the parent must not move before SendKept
    // runs.
    mBodyStart = mParent->GetPosition() + kChunkHeaderSize;
    mSize = 0;
    mPosition = mMark = 0;
    mState = 2;
    mKeeping = true;
    return true;
}

// Unless Close calls it, the header goes out with size 0 and Close patches it later. Kept bytes
// are only ever appended, so afterwards the parent stands exactly at mPosition of the body.
bool CLibDataStreamChunk::SendKept()
{
    mKeeping = false;
    const int length = kChunkHeaderSize + mSize;
    if (mParent->Write(mKept, length) != length) {
        SetResult(-2);
        mState = 0;  // nothing more goes to the parent
        return false;
    }
    return true;
}

void CLibDataStreamChunk::Close()
{
    if (mState == 2 && mKeeping) {
        mKept[2] = static_cast<uint8_t>(mSize >> 8);
        mKept[3] = static_cast<uint8_t>(mSize);
        SendKept();
    } else if (mState == 2) {
        const uint8_t size[2] = {static_cast<uint8_t>(mSize >> 8), static_cast<uint8_t>(mSize)};
        // The size field is the last two bytes of the header, right before the body. Writing it
        // leaves the parent at the start of the body, hence the second seek.
        if (!mParent->Seek(mBodyStart - 2) || mParent->Write(size, 2) != 2)
            SetResult(-2);
        mParent->Seek(mBodyStart + mSize);
    } else if (mState == 1) {
        // The parent passes the whole body, however little of it was read.
        mParent->Seek(mBodyStart + mSize);
    }
    mSize = 0;
    mPosition = mMark = 0;
    mState = 0;
    mBody = nullptr;
    mKeeping = false;
}

int CLibDataStreamChunk::ReadRaw(void* buffer, int n)
{
    // Kept bytes must be in the parent before they can be read back from it.
    if (mState == 0 || n <= 0 || (mKeeping && !SendKept())) return 0;
    const int count = std::min(n, static_cast<int>(mSize - mPosition));
    if (count <= 0)
        return 0;
    if (mState == 1 && mBody) {
        // The body was found inside its parent, which lies in memory.
        std::memcpy(buffer, mBody + mPosition, static_cast<size_t>(count));
        mPosition += static_cast<unsigned>(count);
        return count;
    }
    const int got = mParent->ReadRaw(buffer, count);
    if (got > 0)
        mPosition += static_cast<unsigned>(got);
    return std::max(got, 0);
}

int CLibDataStreamChunk::Read(void* buffer, int n)
{
    if (mState == 0) {
        SetResult(-1);
        return 0;
    }
    const int got = ReadRaw(buffer, n);
    if (got < n) {
        const int left = static_cast<int>(mSize - mPosition);
        SetResult(left == 0 ? -1 : (mParent->GetResult() ? mParent->GetResult() : -1));
    }
    return got;
}

bool CLibDataStreamChunk::Seek(int position)
{
    if (mState == 0 || position < 0 || position > mSize) {
        SetResult(-1);
        return false;
    }
    if (mKeeping && !SendKept()) return false;
    if (!(mState == 1 && mBody) && !mParent->Seek(mBodyStart + position)) return false;
    mPosition = static_cast<unsigned>(position);
    return true;
}

bool CLibDataStreamChunk::Skip(int delta)
{
    const int64_t target = static_cast<int64_t>(mPosition) + delta;
    if (target < 0 || target > mSize) {
        SetResult(-1);
        return false;
    }
    return Seek(static_cast<int>(target));
}

int CLibDataStreamChunk::WriteRaw(const void* buffer, int n)
{
    // The sum is unsigned and cannot wrap, as mPosition is at most 65,535 and n fits an int.
    if (mState != 2 || n < 0 || mPosition + static_cast<unsigned>(n) > kMaxChunkBody)
        return 0;
    if (mKeeping) {
        // With 500 bytes kept, 12 more still fit; 20 more send the 500 first and then go straight
        // to the parent.
        if (mPosition == mSize && mPosition + static_cast<unsigned>(n) <= static_cast<unsigned>(kKeptMax)) {
            std::memcpy(mKept + kChunkHeaderSize + mPosition, buffer, static_cast<size_t>(n));
            mPosition += static_cast<unsigned>(n);
            mSize = static_cast<uint16_t>(mPosition);
            return n;
        }
        if (!SendKept()) return 0;
    }
    const int put = mParent->Write(buffer, n);
    if (put != n)
        return 0;
    mPosition += static_cast<unsigned>(n);
    mSize = static_cast<uint16_t>(std::max<unsigned>(mSize, mPosition));
    return n;
}

// ---------------------------------------------------------------------------

bool WriteLibNameChunk(CLibByteStream& parent, const char* name, int nameLength)
{
    // The field is padded with blanks and has no closing zero: "Vox" with length 12 is stored as
    // three letters and nine blanks. A null name gives blanks only.
    char field[32];
    if (nameLength <= 0 || nameLength > static_cast<int>(sizeof field))
        return false;
    std::memset(field, ' ', sizeof field);
    for (int i = 0; name && i < nameLength && name[i]; ++i) field[i] = name[i];
    return WriteLibFixedChunk(parent, kLibNameChunkId, 0, field, nameLength);
}

bool WriteLibFixedChunk(CLibByteStream& parent, int id, int version, const void* data, int length)
{
    CLibDataStreamChunk chunk(&parent, id, version);
    if (!chunk.OpenWrite() || chunk.Write(data, length) != length)
        return false;
    // Closed by hand because the last write to the parent happens there, and IsOK has to see its
    // result.
    chunk.Close();
    return chunk.IsOK();
}

bool WriteLibElementHeader(CLibByteStream& container, int count, int size)
{
    const uint8_t header[4] = {static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count),
                               static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)};
    return container.Write(header, 4) == 4;
}

bool WriteLibArrayChunk(CLibByteStream& parent, int id, int version, const void* data, int count, int size)
{
    CLibDataStreamChunk chunk(&parent, id, version);
    // The element header comes on top of this: 4 elements of 8 bytes make a chunk body of 36.
    const int bytes = count * size;
    if (!chunk.OpenWrite() || !WriteLibElementHeader(chunk, count, size) || chunk.Write(data, bytes) != bytes)
        return false;
    chunk.Close();
    return chunk.IsOK();
}

int ReadLibNameChunk(CLibByteStream& parent, char* name, int nameLength)
{
    if (!name || nameLength <= 0)
        return 0;
    // Done before the search, so the name is blank even when the chunk is missing, and a shorter
    // stored name ends in blanks.
    std::memset(name, ' ', static_cast<size_t>(nameLength));
    return ReadLibFixedChunk(parent, kLibNameChunkId, 0, name, nameLength);
}

int ReadLibFixedChunk(CLibByteStream& parent, int id, int maxVersion, void* data, int length)
{
    CLibDataStreamChunk chunk(&parent, id);
    if (!chunk.OpenRead())
        return 0;
    if (chunk.GetVersion() > maxVersion)
        return -2;
    // Asking for no more than is stored lets a shorter chunk succeed; the rest of data keeps its
    // bytes.
    const int count = std::min(length, chunk.GetSize());
    return chunk.Read(data, count) == count ? 1 : 0;
}

int ReadLibElementHeader(CLibByteStream& container, int capacity)
{
    uint8_t header[4];
    if (container.Read(header, 4) != 4)
        return -1;
    // The stored element size is not looked at, since each sub-container carries its own size.
    return std::min(header[0] << 8 | header[1], capacity);
}

int ReadLibArrayChunk(CLibByteStream& parent, int id, int maxVersion, void* data, int capacity, int size)
{
    CLibDataStreamChunk chunk(&parent, id);
    if (!chunk.OpenRead())
        return 0;
    if (chunk.GetVersion() > maxVersion)
        return -2;
    uint8_t header[4];
    if (chunk.Read(header, 4) != 4)
        return 0;
    const int count = std::min(header[0] << 8 | header[1], capacity);
    const int stored = header[2] << 8 | header[3];
    auto* out = static_cast<uint8_t*>(data);
    if (stored == size) {
        // Elements as large as the reader's lie back to back: one read.
        const int bytes = count * size;
        return count <= 0 || chunk.Read(out, bytes) == bytes ? 1 : 0;
    }
    for (int i = 0; i < count; ++i) {
        // Stored elements of 8 bytes read into 6 take 6 and skip 2. Stored elements of 4 fill the
        // first 4 and leave the other 2 as they were.
        const int take = std::min(stored, size);
        if (chunk.Read(out + static_cast<size_t>(i) * static_cast<size_t>(size), take) != take)
            return 0;
        if (stored > take && !chunk.Skip(stored - take))
            return 0;
    }
    return 1;
}
