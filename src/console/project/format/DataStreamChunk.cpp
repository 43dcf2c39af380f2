/*
 * Gives bounded access to the body of one tagged chunk. OpenRead finds the header through
 * FindChunk and OpenWrite starts an empty body; both let BypassParent pick the stream on which the
 * bytes move, and Close settles the size word and the parent's position. The thread's tLastOpened
 * links nested chunks, so a child has to be closed before its parent is used again. Children note
 * their searches in the parent, and on closing CheckChildren compares these notes with the chunks
 * that are really there.
 */
#include "console/project/format/DataStreamChunk.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "console/project/format/ChunkBytes.h"

namespace {

using chunkbytes::GetBE32;
using chunkbytes::kHeaderSize;
using chunkbytes::kSizeWordSize;
using chunkbytes::PutBE32;

uint32_t GetLE32(const uint8_t* p)
{
    // The casts come before the shifts because a byte from 0x80 up, shifted by 24 as an int, would
    // not fit.
    return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
}

void PutLE32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The chunk of this thread opened last and still open (or null): the one
// parent that is known to be a chunk without asking the parent's type.  It
// goes back to its parent chunk when it closes, so nested chunks find it.
thread_local CDataStreamChunk* tLastOpened = nullptr;

// The damage that chunks closed on this thread met.
thread_local int tDamageMet = 0;

// The tag in its wire order: "LIB " gives 0x4C494220. A tag that is not null must have four
// readable characters.
uint32_t TagWord(const char* tag)
{
    if (!tag)
        return 0;
    return GetBE32(reinterpret_cast<const uint8_t*>(tag));
}

}  // namespace

CDataStreamChunk::CDataStreamChunk(CDataStream* parent, const char* tag, int littleEndian)
    : mTag(TagWord(tag)), mParent(parent), mWriteParent(nullptr), mBase(parent), mWriteBase(nullptr),
      mLittleEndian(littleEndian)
{
}

CDataStreamChunk::CDataStreamChunk(CDataStreamRW* parent, const char* tag, int littleEndian)
    : mTag(TagWord(tag)), mParent(parent), mWriteParent(parent), mBase(parent), mWriteBase(parent),
      mLittleEndian(littleEndian)
{
}

CDataStreamChunk::~CDataStreamChunk()
{
    CDataStreamChunk::Close();
}

void CDataStreamChunk::FailFromParent(int fallback)
{
    const int code = mParent ? mParent->GetResult() : 0;
    SetResult(code != 0 ? code : fallback);
}

void CDataStreamChunk::FailThroughParents(int fallback)
{
    // The outer chunks go first because FailFromParent copies the result of the direct parent,
    // which must have its code by then.
    if (mBypassed)
        mBypassed->FailThroughParents(fallback);
    FailFromParent(fallback);
}

void CDataStreamChunk::BypassParent(int state)
{
    mBypassed = nullptr;
    mBase = mParent;
    mWriteBase = mWriteParent;
    // Only the chunk opened last on this thread, and open in the same direction, is bypassed. With
    // another parent the bytes keep going through mParent and its own checks.
    CDataStreamChunk* parent = tLastOpened;
    if (parent && static_cast<CDataStream*>(parent) == mParent && parent->mState == state) {
        // What the parent kept goes before this chunk's bytes.
        if (parent->mKeeping) parent->SendKept();
        mBypassed = parent;
        // The parent's base may itself be taken over from further out, so the bytes make one hop
        // at whatever depth.
        mBase = parent->mBase;
        mWriteBase = parent->mWriteBase;
        // When reading, FindChunk has just consumed the header, so this is the body's first byte.
        // When writing, the header is not out yet and OpenWrite adds its size.
        mBodyStart = parent->mPosition;
    }
    tLastOpened = this;
}

void CDataStreamChunk::CatchUpParent()
{
    // Ends the bypass. The underlying stream already stands at the right place, so only the
    // parent's numbers are corrected and nothing is moved.
    CDataStreamChunk* parent = mBypassed;
    mBypassed = nullptr;
    mBase = mParent;
    mWriteBase = mWriteParent;
    // A chunk closed out of turn leaves the link alone, since it then belongs to another chunk.
    if (tLastOpened == this)
        tLastOpened = parent && parent->mState != kClosed ? parent : nullptr;
    // A parent closed meanwhile keeps its state (the moves through it fail).
    if (!parent || parent->mState != mState)
        return;
    // A body that starts at 40 in the parent and has moved on by 100 bytes puts the parent at 140.
    parent->mPosition = mBodyStart + mPosition;
    // A written child makes the parent longer only where it passes the parent's old end.
    if (mState == kWriting && mBodyStart + mSize > parent->mSize)
        parent->mSize = mBodyStart + mSize;
}

bool CDataStreamChunk::FindChunk()
{
    mDamaged = false;
    if (!mParent) {
        SetResult(kStreamShortRead);
        return false;
    }
    // Inside a chunk being read, whose body was found inside its own
    // parent's data: the search is noted there.
    CDataStreamChunk* parent = tLastOpened;
    if (!parent || static_cast<CDataStream*>(parent) != mParent || parent->mState != kReading) parent = nullptr;
    const uint32_t start = parent ? parent->mPosition : 0;
    while (mParent->IsOK()) {
        uint8_t header[kHeaderSize];
        int got = mParent->ReadRaw(header, kHeaderSize);
        if (got != kHeaderSize) {
            // Nothing left is the end of the search; part of a header is damage.
            if (got > 0)
                mDamaged = true;
            mParent->SetResult(kStreamShortRead);
            break;
        }
        const uint32_t tag = GetBE32(header);
        const uint32_t size = mLittleEndian == 1 ? GetLE32(header + 4) : GetBE32(header + 4);
        // Inside such a chunk, a body that fits what is left of it fits the
        // data.
        if (tag == mTag && parent && size <= parent->mSize - parent->mPosition) {
            mSize = size;
            parent->NoteSearch(mTag, start, parent->mPosition - kHeaderSize, mLittleEndian);
            return true;
        }
        // The body must lie inside the parent's data, whatever its tag.
        if (size > static_cast<uint32_t>(INT_MAX) || !mParent->Skip(static_cast<int>(size))) {
            mDamaged = true;
            break;
        }
        if (tag == mTag) {
            // The skip above only proved that the body is there; a match goes back to its first
            // byte, where reading starts.
            if (!mParent->Skip(-static_cast<int>(size))) {
                mDamaged = true;
                break;
            }
            mSize = size;
            if (parent) parent->NoteSearch(mTag, start, parent->mPosition - kHeaderSize, mLittleEndian);
            return true;
        }
        if (parent && parent->mChildrenInPlace) break;
    }
    // After damage the search is not noted and the parent stays where the search stopped.
    if (parent && !mDamaged) {
        // Not there: the parent goes back to where the search began.
        parent->NoteSearch(mTag, start, -1, mLittleEndian);
        parent->Seek(static_cast<int>(start));
    }
    FailFromParent(kStreamShortRead);
    return false;
}

void CDataStreamChunk::ClearSearches()
{
    mSearchFound = 0;
    mSearchKnown = 0;
    mSearchCount = 0;
    mOpenedCount = 0;
    mSearchBegun = false;
    mSearchStart = 0;
}

// Looks through at most 24 tags. A 25th different one sets the count to -1 for the rest of this
// opening, because an incomplete list would make wanted chunks look like strays.
int CDataStreamChunk::SearchSlot(uint32_t tag)
{
    if (mSearchCount < 0) return -1;
    int i = 0;
    while (i < mSearchCount && mSearchTags[i] != tag) ++i;
    if (i == mSearchCount) {
        if (i == kSearchMax) {
            mSearchCount = -1;
            return -1;
        }
        mSearchTags[i] = tag;
        ++mSearchCount;
    }
    return i;
}

void CDataStreamChunk::NoteSearch(uint32_t tag, uint32_t start, int64_t found, int littleEndian)
{
    // A reader may go back and search from an earlier place, and the later walk has to start at
    // the earliest of them, which is the first known chunk boundary.
    if (!mSearchBegun || start < mSearchStart) mSearchStart = start;
    mSearchBegun = true;
    mChildLittleEndian = littleEndian;
    // The tag takes a slot but its found bit stays clear; that gap is what CheckChildren looks
    // for.
    if (found < 0) {
        SearchSlot(tag);
        return;
    }
    if (const int i = SearchSlot(tag); i >= 0) mSearchFound |= 1u << i;
    // Once the list overflows, the count stays at -1 and WalkChildren judges chunks by their tags
    // alone.
    if (mOpenedCount >= 0 && mOpenedCount < kOpenedMax)
        mOpened[mOpenedCount++] = static_cast<uint32_t>(found);
    else
        mOpenedCount = -1;
}

void CDataStreamChunk::NoteKnownTag(const char* tag)
{
    if (mState != kReading) return;
    if (const int i = SearchSlot(TagWord(tag)); i >= 0) {
        // The found bit is set too, so that a child left unread on purpose does not pass for a
        // failed search.
        mSearchFound |= 1u << i;
        mSearchKnown |= 1u << i;
    }
}

bool CDataStreamChunk::WalkChildren(bool* stray)
{
    *stray = false;
    // Goes from header to header with this chunk's own Seek, ReadRaw and Skip, then returns to
    // this position. The result is true only when the last body ends exactly at mSize.
    const int back = static_cast<int>(mPosition);
    bool whole = Seek(static_cast<int>(mSearchStart));
    while (whole && mPosition < mSize) {
        uint8_t header[kHeaderSize];
        if (mSize - mPosition < static_cast<uint32_t>(kHeaderSize) || ReadRaw(header, kHeaderSize) != kHeaderSize) {
            whole = false;
            break;
        }
        const uint32_t size = mChildLittleEndian == 1 ? GetLE32(header + 4) : GetBE32(header + 4);
        // Compared with the bytes left, not by adding to the position, since a damaged size near
        // 2^32 would wrap the sum.
        if (size > mSize - mPosition) {
            whole = false;
            break;
        }
        // NoteSearch stores where headers begin, so the header just read is taken off again.
        const uint32_t at = mPosition - kHeaderSize;
        const uint32_t tag = GetBE32(header);
        int slot = 0;
        while (slot < mSearchCount && mSearchTags[slot] != tag) ++slot;
        if (slot == mSearchCount) {
            *stray = true;
        } else if (!(mSearchKnown & 1u << slot) && mOpenedCount >= 0 &&
                   std::find(mOpened, mOpened + mOpenedCount, at) == mOpened + mOpenedCount) {
            *stray = true;  // a second chunk of a tag, say, whose first one was read in its place
        }
        whole = Skip(static_cast<int>(size));
    }
    Seek(back);
    return whole;
}

bool CDataStreamChunk::HoldsStrayChunk()
{
    if (mState != kReading || !mSearchBegun || mSearchCount < 0) return false;
    bool stray = false;
    return !WalkChildren(&stray) || stray;
}

void CDataStreamChunk::CheckChildren()
{
    if (!mSearchBegun || mSearchCount < 0) return;
    static_assert(kSearchMax < 32);
    // Three noted tags give the mask binary 111. The limit of 24 keeps the shift within 32 bits.
    const uint32_t all = (1u << mSearchCount) - 1;
    const bool unfound = mSearchFound != all;
    // A body read to its end with every search answered needs no walk.
    if (!unfound && mPosition >= mSize) return;
    bool stray = false;
    // A stray chunk counts only together with a search that found nothing; a broken run of chunks
    // counts in either case.
    if (!WalkChildren(&stray) || (stray && unfound)) NoteDamage();
}

int CDataStreamChunk::DamageMet()
{
    return tDamageMet;
}

void CDataStreamChunk::NoteDamage()
{
    ++tDamageMet;
}

bool CDataStreamChunk::OpenRead()
{
    if (mState != kClosed) {
        SetResult(kStreamShortRead);
        return false;
    }
    if (!FindChunk())
        return false;
    // Comes after FindChunk, because the parent's position is recorded as the start of the body.
    BypassParent(kReading);
    mState = kReading;
    mPosition = 0;
    mMark = 0;
    ClearSearches();
    return true;
}

bool CDataStreamChunk::OpenWrite()
{
    if (mState != kClosed || !mWriteParent) {
        SetResult(kStreamShortWrite);
        return false;
    }
    mState = kWriting;
    BypassParent(kWriting);
    if (mBypassed) mBodyStart += kHeaderSize;  // the header is still to come
    mSize = 0;
    mPosition = 0;
    mMark = 0;
    // Only the tag is known yet. The size word and the body follow in the same buffer, and nothing
    // reaches the parent before SendKept or CloseKept.
    PutBE32(mKept, mTag);
    mKeeping = true;
    return true;
}

bool CDataStreamChunk::SendKept()
{
    mKeeping = false;
    PutBE32(mKept + kSizeWordSize, 0);  // patched on closing
    // The header goes through the parent so that the parent's position counts it; the body bytes
    // go to the base, and CatchUpParent adds them later.
    if (!mWriteParent->WriteFull(mKept, kHeaderSize)) {
        FailFromParent(kStreamShortWrite);
        return false;
    }
    const int kept = static_cast<int>(mSize);
    if (kept > 0 && mWriteBase->WriteRaw(mKept + kHeaderSize, kept) != kept) {
        FailThroughParents(kStreamShortWrite);
        return false;
    }
    return true;
}

void CDataStreamChunk::CloseKept()
{
    mKeeping = false;
    // The bytes go through the parent, which moves on with them.
    CDataStreamChunk* parent = mBypassed;
    // The bypass is dropped without CatchUpParent: the parent counts the whole write itself, and
    // catching up would count the body twice.
    mBypassed = nullptr;
    mBase = mParent;
    mWriteBase = mWriteParent;
    if (tLastOpened == this) tLastOpened = parent && parent->mState != kClosed ? parent : nullptr;
    if (mLittleEndian == 1)
        PutLE32(mKept + kSizeWordSize, mSize);
    else
        PutBE32(mKept + kSizeWordSize, mSize);
    // A body of 20 bytes leaves as a single write of 28.
    if (!mWriteParent->WriteFull(mKept, kHeaderSize + static_cast<int>(mSize))) FailFromParent(kStreamShortWrite);
}

int CDataStreamChunk::ReadRaw(void* buffer, int n)
{
    // A chunk being written can be read back too, but its kept bytes must reach the stream first.
    if (mState == kClosed || (mKeeping && !SendKept())) {
        SetResult(kStreamShortRead);
        return 0;
    }
    if (n <= 0)
        return 0;
    const uint32_t left = mSize - mPosition;
    const int want = static_cast<uint32_t>(n) > left ? static_cast<int>(left) : n;
    int got = want > 0 ? mBase->ReadRaw(buffer, want) : 0;
    if (got < 0)
        got = 0;
    if (got > want)
        got = want;
    mPosition += static_cast<uint32_t>(got);
    // With 10 bytes left and 16 asked for, want is 10. Getting fewer than 10 means the data is
    // shorter than the size word says, which concerns the enclosing chunks as well; getting 10 is
    // an overrun of this chunk alone.
    if (got < want)
        FailThroughParents(kStreamShortRead);  // the parent's data ended inside the body
    else if (want < n)
        SetResult(kStreamShortRead);
    return got;
}

int CDataStreamChunk::WriteRaw(const void* buffer, int n)
{
    if (mState != kWriting) {
        SetResult(kStreamShortWrite);
        return 0;
    }
    if (n <= 0)
        return 0;
    // Positions are handed out as int, so the body may not grow past INT_MAX; the 64-bit sum
    // cannot wrap.
    if (static_cast<int64_t>(mPosition) + n > INT_MAX) {
        SetResult(kStreamShortWrite);
        return 0;
    }
    if (mKeeping) {
        // A body of exactly 256 bytes is still kept; the write that would pass this limit sends
        // everything before it.
        if (mPosition == mSize && mPosition + static_cast<uint32_t>(n) <= static_cast<uint32_t>(kKeptMax)) {
            std::memcpy(mKept + kHeaderSize + mPosition, buffer, static_cast<size_t>(n));
            mPosition += static_cast<uint32_t>(n);
            mSize = mPosition;
            return n;
        }
        if (!SendKept()) return 0;
    }
    int got = mWriteBase->WriteRaw(buffer, n);
    if (got < 0)
        got = 0;
    if (got > n)
        got = n;
    mPosition += static_cast<uint32_t>(got);
    // Overwriting after a seek back leaves the size as it was.
    if (mPosition > mSize)
        mSize = mPosition;
    if (got < n)
        FailThroughParents(kStreamShortWrite);
    return got;
}

bool CDataStreamChunk::Seek(int position)
{
    if (mState == kClosed || position < 0 || static_cast<uint32_t>(position) > mSize) {
        SetResult(kStreamShortRead);
        return false;
    }
    if (mKeeping && !SendKept()) return false;
    // The base knows nothing of where this body starts, so an absolute position is turned into a
    // relative move.
    const int64_t delta = static_cast<int64_t>(position) - mPosition;
    if (delta != 0 && !mBase->Skip(static_cast<int>(delta))) {
        FailThroughParents(kStreamShortRead);
        return false;
    }
    mPosition = static_cast<uint32_t>(position);
    return true;
}

bool CDataStreamChunk::Skip(int delta)
{
    const int64_t target = static_cast<int64_t>(mPosition) + delta;
    if (mState == kClosed || target < 0 || target > static_cast<int64_t>(mSize)) {
        SetResult(kStreamShortRead);
        return false;
    }
    if (mKeeping && !SendKept()) return false;
    if (!mBase->Skip(delta)) {
        FailThroughParents(kStreamShortRead);
        return false;
    }
    mPosition = static_cast<uint32_t>(target);
    return true;
}

void CDataStreamChunk::Close()
{
    if (mBypassed && mBypassed->mState != mState)
        CatchUpParent();  // the parent closed first: go through it (and fail) as ever
    else if (mState == kReading)
        CheckChildren();
    mChildrenInPlace = false;
    if (mState == kReading) {
        // CatchUpParent takes the position as the end of the body, so what the reader left over is
        // passed first.
        Seek(static_cast<int>(mSize));
        CatchUpParent();
    } else if (mState == kWriting && mKeeping) {
        CloseKept();
    } else if (mState == kWriting) {
        // The size word lies before this body, so the moves below go through the parent, and its
        // position must be right by then.
        CatchUpParent();
        // Back to the size word, patch it, and on to the body's end.
        uint8_t word[kSizeWordSize];
        if (mLittleEndian == 1)
            PutLE32(word, mSize);
        else
            PutBE32(word, mSize);
        // Counted from the position, as the writer may have gone back. At 300 of 300 this is 304
        // back, 4 on with the size word and 300 on to the end; at 100 of 300 it is 104 back.
        const int back = static_cast<int>(mPosition) + kSizeWordSize;
        if (!mWriteParent->Skip(-back) || mWriteParent->Write(word, kSizeWordSize) != kSizeWordSize ||
            !mWriteParent->Skip(static_cast<int>(mSize)))
            FailFromParent(kStreamShortWrite);
    }
    // Closing a closed chunk, as the destructor does after an explicit Close, comes down to these
    // resets.
    mSize = 0;
    mPosition = 0;
    mMark = 0;
    mState = kClosed;
    mKeeping = false;
}
