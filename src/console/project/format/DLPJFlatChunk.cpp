/*
 * Serves nested chunk reads and writes from one memory buffer that a root chunk shares with its
 * descendants. Each chunk holds its own start, size and position; opening a child finds or places
 * a header at the parent's position, and closing it moves the parent past the child's body.
 * Children therefore close before their parent, one sibling at a time. Open chunks also form a
 * stack per thread, linked through mOuter, so that a stream can be recognised as the innermost
 * one. A chunk that finds no room sets the shared overflow flag.
 */
#include "console/project/format/DLPJFlatChunk.h"

#include <climits>
#include <cstring>

#include "console/project/format/ChunkBytes.h"

namespace {

using chunkbytes::GetBE32;
using chunkbytes::kSizeWordSize;
using chunkbytes::PutBE32;

thread_local CDLPJFlatChunk* tInnermost = nullptr;
// Borrowed from the caller of NoteWrites, so it has to be reset to null before that vector goes
// away.
thread_local std::vector<SDLPJWriteNote>* tWriteNotes = nullptr;

}  // namespace

CDLPJFlatChunk::CDLPJFlatChunk(SDLPJFlatBytes* bytes, Root root, const char* tag, uint8_t version0, uint8_t version1)
    : CDLPJDataStreamChunk(static_cast<CDataStreamRW*>(nullptr), tag, version0, version1),
      mBytes(bytes),
      mFlatParent(nullptr)
{
    if (root == Root::kRead) {
        mStart = 0;
        mSize = bytes->capacity;
        // Returning here leaves the chunk closed and off the stack, so later reads fail and Close
        // has nothing to undo.
        if (mSize < static_cast<uint32_t>(kVersionBytes)) {
            bytes->overflow = true;
            return;
        }
        mVersion0 = bytes->data[0];
        mVersion1 = bytes->data[1];
        mState = kReading;
        ClearSearches();
    } else {
        // Positions count from the version bytes, so the body starts at offset 8: the tag lies at
        // 0 and the size word, filled in by Close, at 4.
        mStart = kHeaderSize;
        if (bytes->capacity < static_cast<uint32_t>(kHeaderSize + kVersionBytes)) {
            bytes->overflow = true;
            return;
        }
        PutBE32(bytes->data, mTag);
        bytes->data[kHeaderSize] = version0;
        bytes->data[kHeaderSize + 1] = version1;
        mSize = kVersionBytes;
        mState = kWriting;
    }
    mPosition = kVersionBytes;
    Enter();
}

CDLPJFlatChunk::CDLPJFlatChunk(CDLPJFlatChunk* parent, const char* tag, uint8_t version0, uint8_t version1)
    : CDLPJDataStreamChunk(static_cast<CDataStreamRW*>(parent), tag, version0, version1),
      mBytes(parent->mBytes),
      mFlatParent(parent)
{
}

CDLPJFlatChunk::~CDLPJFlatChunk()
{
    Close();
}

CDLPJFlatChunk* CDLPJFlatChunk::Innermost(CDataStream* stream)
{
    // Only the address is compared, so a stream of another kind, or a flat chunk that is not on
    // top, gives null without being inspected.
    return tInnermost && stream == static_cast<CDataStream*>(tInnermost) ? tInnermost : nullptr;
}

void CDLPJFlatChunk::NoteWrites(std::vector<SDLPJWriteNote>* notes)
{
    tWriteNotes = notes;
}

void CDLPJFlatChunk::Enter()
{
    mOuter = tInnermost;
    tInnermost = this;
}

void CDLPJFlatChunk::Leave()
{
    if (tInnermost == this) tInnermost = mOuter;
    CDLPJFlatChunk* parent = mFlatParent;
    // A root has no parent to move, and a parent in another state keeps its position. The states
    // are compared, so Close must call this before it sets kClosed.
    if (!parent || parent->mState != mState) return;
    // Both starts are offsets into the buffer. With the parent's body at 8 and the child's header
    // at parent position 2, the child's body starts at 18; with size 6 the end is 18 - 8 + 6 = 16,
    // which is 2 + 8 + 6.
    const uint32_t end = mStart - parent->mStart + mSize;
    parent->mPosition = end;
    if (mState == kWriting && end > parent->mSize) parent->mSize = end;
}

// As CDataStreamChunk::FindChunk over a parent chunk being read.
bool CDLPJFlatChunk::FindChunk()
{
    mDamaged = false;
    CDLPJFlatChunk* parent = mFlatParent;
    if (!parent) {
        SetResult(kStreamShortRead);
        return false;
    }
    // Kept so that a search without a match can put the parent back and leave the passed chunks to
    // other searches.
    const uint32_t start = parent->mPosition;
    while (parent->IsOK()) {
        uint8_t header[kHeaderSize];
        const int got = parent->ReadRaw(header, kHeaderSize);
        if (got != kHeaderSize) {
            // No bytes at all is the ordinary end of the parent; 1 to 7 bytes are a header cut
            // short.
            if (got > 0) mDamaged = true;
            parent->SetResult(kStreamShortRead);
            break;
        }
        const uint32_t tag = GetBE32(header);
        const uint32_t size = GetBE32(header + 4);
        // The parent is being read, so a body that fits what is left of it
        // is there; one of this tag that does not fit is damage.
        if (tag == mTag && size <= parent->mSize - parent->mPosition) {
            mSize = size;
            parent->NoteSearch(mTag, start, parent->mPosition - kHeaderSize, 0);
            return true;
        }
        // The size goes to Skip as an int, so a value above INT_MAX is refused before the cast
        // could turn it negative. A chunk with the wanted tag that does not fit also comes here,
        // and Skip fails on it.
        if (size > static_cast<uint32_t>(INT_MAX) || !parent->Skip(static_cast<int>(size))) {
            mDamaged = true;
            break;
        }
        // With children in place only the header at the current position may match; nothing
        // further on is searched.
        if (parent->mChildrenInPlace) break;
    }
    if (!mDamaged) {
        parent->NoteSearch(mTag, start, -1, 0);
        parent->mPosition = start;
    }
    FailFromParent(kStreamShortRead);
    return false;
}

bool CDLPJFlatChunk::OpenRead()
{
    if (mState != kClosed) {
        SetResult(kStreamShortRead);
        return false;
    }
    if (!FindChunk()) return false;
    // FindChunk leaves the parent just behind the matching header, which is where this body
    // begins.
    mStart = mFlatParent->mStart + mFlatParent->mPosition;
    mState = kReading;
    mPosition = 0;
    mMark = 0;
    ClearSearches();
    Enter();
    return ReadVersionBytes();
}

bool CDLPJFlatChunk::OpenWrite()
{
    CDLPJFlatChunk* parent = mFlatParent;
    if (mState != kClosed || !parent || parent->mState != kWriting) {
        SetResult(kStreamShortWrite);
        return false;
    }
    const uint32_t header = parent->mStart + parent->mPosition;
    // The first test keeps the unsigned subtraction from wrapping when the position lies beyond
    // the buffer.
    if (header > mBytes->capacity || mBytes->capacity - header < static_cast<uint32_t>(kHeaderSize + kVersionBytes)) {
        mBytes->overflow = true;
        SetResult(kStreamShortWrite);
        return false;
    }
    uint8_t* at = mBytes->data + header;
    // Only the tag is written now; the size word stays unset until Close knows the final size.
    PutBE32(at, mTag);
    at[kHeaderSize] = mVersion0;
    at[kHeaderSize + 1] = mVersion1;
    mStart = header + kHeaderSize;
    mState = kWriting;
    mPosition = kVersionBytes;
    mSize = kVersionBytes;
    mMark = 0;
    Enter();
    return true;
}

void CDLPJFlatChunk::Close()
{
    mChildrenInPlace = false;
    if (mState == kReading) {
        CheckChildren();
        mPosition = mSize;
        Leave();
    } else if (mState == kWriting) {
        // The size word is the four bytes just before the body. It counts the version bytes but
        // not the header.
        PutBE32(mBytes->data + mStart - kSizeWordSize, mSize);
        mPosition = mSize;
        Leave();
    }
    mSize = 0;
    mPosition = 0;
    mMark = 0;
    // A second Close, such as the destructor's after an explicit one, skips both branches above.
    mState = kClosed;
}

int CDLPJFlatChunk::ReadRaw(void* buffer, int n)
{
    if (mState == kClosed) {
        SetResult(kStreamShortRead);
        return 0;
    }
    if (n <= 0) return 0;
    const uint32_t left = mSize - mPosition;
    // A read past the end still delivers what is left: at position 7 of 10, asking for 8 copies 3,
    // returns 3 and sets kStreamShortRead.
    const int want = static_cast<uint32_t>(n) > left ? static_cast<int>(left) : n;
    std::memcpy(buffer, mBytes->data + mStart + mPosition, static_cast<size_t>(want));
    mPosition += static_cast<uint32_t>(want);
    if (want < n) SetResult(kStreamShortRead);
    return want;
}

int CDLPJFlatChunk::WriteRaw(const void* buffer, int n)
{
    if (mState != kWriting) {
        SetResult(kStreamShortWrite);
        return 0;
    }
    if (n <= 0) return 0;
    const uint32_t at = mStart + mPosition;
    // A write is all or nothing: without room for n bytes none are copied and the position stays.
    if (at > mBytes->capacity || mBytes->capacity - at < static_cast<uint32_t>(n)) {
        mBytes->overflow = true;
        SetResult(kStreamShortWrite);
        return 0;
    }
    std::memcpy(mBytes->data + at, buffer, static_cast<size_t>(n));
    // The source address is kept so that CDLPJLayoutPlan::Record can tell which held body a write
    // came from.
    if (tWriteNotes) tWriteNotes->push_back({buffer, n, at});
    mPosition += static_cast<uint32_t>(n);
    // Rewriting earlier bytes after a Seek leaves the size alone; only writing past the end
    // extends it.
    if (mPosition > mSize) mSize = mPosition;
    return n;
}

bool CDLPJFlatChunk::Seek(int position)
{
    if (mState == kClosed || position < 0 || static_cast<uint32_t>(position) > mSize) {
        SetResult(kStreamShortRead);
        return false;
    }
    mPosition = static_cast<uint32_t>(position);
    return true;
}

bool CDLPJFlatChunk::Skip(int delta)
{
    // Computed in 64 bits so that a large delta can neither overflow nor wrap below zero before
    // the range test.
    const int64_t target = static_cast<int64_t>(mPosition) + delta;
    if (mState == kClosed || target < 0 || target > static_cast<int64_t>(mSize)) {
        SetResult(kStreamShortRead);
        return false;
    }
    mPosition = static_cast<uint32_t>(target);
    return true;
}
