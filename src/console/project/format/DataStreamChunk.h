// A tagged, length-prefixed window onto a parent stream.
//
// On the wire a chunk is a 4-character tag, a 32-bit body size (big-endian,
// or little-endian when the chunk's flag is 1) and the body; chunks follow
// one another without padding and nest (a chunk's parent may be a chunk).
// Opening for reading searches the parent for the tag and skips every other
// chunk; opening for writing emits a header whose size is patched by Close.
//
// Inside a chunk being read, a search that finds nothing leaves that chunk
// where the search began, so that the next search starts there too.  The
// chunk notes what its children's searches looked for and opened: when it
// closes after a search that found nothing while it holds a chunk of a tag
// that no search asked for, or one that no search opened (a child whose tag
// is damaged, into a sibling's too), or when the chunks from its first
// search on do not end where its body ends (a damaged size), the damage is
// counted on the thread (DamageMet): the reader read on, and its caller
// tells what was left at its defaults.
//
// Result codes: -1 chunk not open for reading, read past the body's end,
// seek or skip outside [0, size], a failed search; -2 write when not open for
// writing, a failed header or size write; otherwise the parent's code when
// the parent failed.  A failure never leaves the code at 0.
//
// A chunk opened inside an open parent chunk (for the same direction) moves
// its bytes straight to the stream under the outermost chunk: its body lies
// inside every enclosing body, so their bounds hold by construction.  The
// parent's position catches up when the chunk closes, and a failure is
// recorded in every enclosing chunk as a failure passed up through them
// would be.  So a parent is not to be used while a child is open, and a
// chunk is opened and closed on one thread.
//
// A written chunk keeps its first bytes to itself: a small body that is
// written in order and holds no chunk goes to the parent in one piece with
// its header, its size known, when the chunk closes.  Anything else (a
// child chunk, a seek, a larger body) first sends the header and the bytes
// kept so far, and the size is patched on closing as usual.
#pragma once

#include <cstdint>

#include "console/runtime/DataStream.h"

class CDataStreamChunk : public CDataStreamRW {
public:
    enum State : int { kClosed = 0, kReading = 1, kWriting = 2 };

    // Exactly the first 4 characters of tag are used.  A chunk over a
    // read-only parent can only be read.
    CDataStreamChunk(CDataStream* parent, const char* tag, int littleEndian = 0);
    CDataStreamChunk(CDataStreamRW* parent, const char* tag, int littleEndian = 0);
    ~CDataStreamChunk() override;
    CDataStreamChunk(const CDataStreamChunk&) = delete;
    CDataStreamChunk& operator=(const CDataStreamChunk&) = delete;

    // Searches from the parent's position; on success the parent stands at
    // the body's first byte.
    bool OpenRead() override;
    // Reading: leaves the parent right after the body.  Writing: patches the
    // size word and leaves the parent right after the body.
    void Close() override;
    int GetSize() const override { return static_cast<int>(mSize); }
    // Cut to the bytes left in the body (result -1 when cut).
    int ReadRaw(void* buffer, int n) override;
    bool Seek(int position) override;
    bool Skip(int delta) override;
    void RestoreMark() override { Seek(static_cast<int>(mMark)); }
    void SetMark() override { mMark = mPosition; }
    bool OpenWrite() override;
    int WriteRaw(const void* buffer, int n) override;

    // Reads headers from the parent until one carries the tag; other chunks
    // are skipped.  The parent's mark is the way to search again from an
    // earlier place.
    virtual bool FindChunk();

    uint32_t GetTag() const { return mTag; }
    int GetPosition() const { return static_cast<int>(mPosition); }
    int GetState() const { return mState; }
    // True when the last search met a header or a body that the parent's
    // data cuts short (damaged data, as opposed to a chunk that is absent).
    bool IsDamaged() const { return mDamaged; }

    // Reading: a child of this tag may be here though nothing looks for it
    // (a reader that leaves a child it knows unread).
    void NoteKnownTag(const char* tag);
    // Reading: while set, a search for a child looks at the chunk at the
    // position alone (the elements of a list, each in its place): a whole
    // chunk of another tag there ends the search as "not found".
    void SetChildrenInPlace(bool inPlace) { mChildrenInPlace = inPlace; }
    // Reading: whether the chunks from where the first search inside this
    // chunk began hold one of a tag that no search asked for or one no
    // search opened, or end in bytes that are no whole chunk; the position
    // is kept.
    bool HoldsStrayChunk();
    // The damage that the chunks closed on this thread met (see above): a
    // count that only grows, read before and after a read.
    static int DamageMet();
    static void NoteDamage();

protected:
    // Takes the parent's code, or fallback when the parent reports none.
    void FailFromParent(int fallback);
    // FailFromParent in every enclosing chunk that this one bypasses, the
    // outermost first, then in this one.
    void FailThroughParents(int fallback);
    // Whether this open chunk bypasses its parent chunk (see above), and the
    // parent's position of the body start.
    void BypassParent(int state);
    // The parent's position (and size) where this chunk's body now ends.
    void CatchUpParent();
    // Sends the header and the bytes kept so far; false when that failed.
    bool SendKept();
    // Closes a chunk whose body was kept whole: header and body in one write.
    void CloseKept();
    // Reading: a search of a child inside this chunk, which began at start;
    // found: where the chunk it opened begins (its header), or -1.
    void NoteSearch(uint32_t tag, uint32_t start, int64_t found, int littleEndian);
    // The tag's place among those searched for (added when new), or -1 when
    // there are too many to note.
    int SearchSlot(uint32_t tag);
    void ClearSearches();
    // On closing what was read: counts the damage its children show.
    void CheckChildren();
    // The chunks from the first search on: false when they do not end with
    // the body; *stray: one of them has a tag no search asked for, or one
    // that no search opened (unless its tag is known to be left unread).
    bool WalkChildren(bool* stray);

    uint32_t mTag;
    uint32_t mSize = 0;
    uint32_t mPosition = 0;
    uint32_t mMark = 0;
    CDataStream* mParent;
    CDataStreamRW* mWriteParent;
    // While this chunk is open: the enclosing chunk it bypasses (null: none)
    // and the streams its bytes go to and come from.
    CDataStreamChunk* mBypassed = nullptr;
    CDataStream* mBase;
    CDataStreamRW* mWriteBase;
    uint32_t mBodyStart = 0;
    int mState = kClosed;
    int mLittleEndian;
    bool mDamaged = false;
    // While writing: the header's size word, then the body written so far
    // (mKeeping: nothing has gone to the parent yet).
    static constexpr int kKeptMax = 256;
    bool mKeeping = false;
    uint8_t mKept[8 + kKeptMax];
    // While reading: the tags searched for inside this chunk (more than
    // kSearchMax leave the check out), bit i of mSearchFound when the i-th
    // was found and of mSearchKnown when it is known to be left unread, where
    // the chunks opened begin (more than kOpenedMax: not noted) and where
    // the first search began.
    static constexpr int kSearchMax = 24;
    static constexpr int kOpenedMax = 32;
    uint32_t mSearchTags[kSearchMax];
    uint32_t mSearchFound = 0;
    uint32_t mSearchKnown = 0;
    int mSearchCount = 0;  // -1: too many
    uint32_t mOpened[kOpenedMax];
    int mOpenedCount = 0;  // -1: too many
    bool mSearchBegun = false;
    int mChildLittleEndian = 0;
    uint32_t mSearchStart = 0;
    bool mChildrenInPlace = false;
};
