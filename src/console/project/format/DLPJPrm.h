// The record framework of project files.
//
// A project file is a tree of records, each in a chunk of its own whose body
// starts with two version bytes.  Every record is a CDLPJPrm: it knows its
// tag, how to put its body to defaults (Clear), how to turn the body between
// host order and the big-endian file order (SwapOrder), how to read and write
// the body, and its parent record, whose AcceptResult decides whether a
// missing record matters.  Conversion classes (CDLPJConv...) derive from the
// data classes and bind a record to a memory image: Import fills the body from
// the image before a save, Export stores the body back after a load.
//
// Reading answers 0 (read), 1 (the record's chunk is absent) or a negative
// stream code (damaged or cut data); writing answers true or false.  Damage
// that a read goes on past (a child whose chunk is there under a damaged tag
// or size, a list element in the place of another, a body cut inside a
// library entry: see CDataStreamChunk, CDLPJListReader, CDLPJConfinedRead)
// is counted in CDataStreamChunk::DamageMet, so that the reader tells what
// it left at its defaults.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <span>
#include <type_traits>

#include "console/project/format/DataStreamChunk.h"

// Result of a record that was not found.
constexpr int kDLPJNotFound = 1;
// Result of a counted list of records that does not hold what its head says
// (its count, its capacity, an element's number): damage, as a cut chunk is.
constexpr int kDLPJBadList = -3;

// The chunk of one record: a big-endian chunk whose body begins with the two
// version bytes.
class CDLPJDataStreamChunk : public CDataStreamChunk {
public:
    static constexpr int kVersionBytes = 2;

    CDLPJDataStreamChunk(CDataStream* parent, const char* tag, uint8_t version0 = 0, uint8_t version1 = 0);
    CDLPJDataStreamChunk(CDataStreamRW* parent, const char* tag, uint8_t version0 = 0, uint8_t version1 = 0);

    // A chunk too short for its version bytes counts as damaged (-1).
    bool OpenRead() override;
    bool OpenWrite() override;

    uint8_t mVersion0;
    uint8_t mVersion1;

protected:
    // The version bytes at the body's start; short: damaged.
    bool ReadVersionBytes();
};

// Reverses a multi-byte field between host order and the big-endian file
// order; the same call converts both ways.
template <class T>
void SwapField(T& value)
{
    static_assert(sizeof(T) == 2 || sizeof(T) == 4);
    if constexpr (std::endian::native == std::endian::little) {
        using Word = std::conditional_t<sizeof(T) == 2, uint16_t, uint32_t>;
        Word word;
        std::memcpy(&word, &value, sizeof(T));
        if constexpr (sizeof(T) == 2)
            word = __builtin_bswap16(word);
        else
            word = __builtin_bswap32(word);
        std::memcpy(&value, &word, sizeof(T));
    }
}

class CDLPJRecordVisitor;

class CDLPJPrm {
public:
    // tag: 4 characters that outlive the record (a text literal).
    CDLPJPrm(CDLPJPrm* parent, const char* tag);
    virtual ~CDLPJPrm() = default;
    CDLPJPrm(const CDLPJPrm&) = delete;
    CDLPJPrm& operator=(const CDLPJPrm&) = delete;

    virtual void Clear() {}
    virtual void SwapOrder() {}
    virtual void Import() {}
    virtual void Export() {}
    // Asks the parent; a record without a parent accepts only 0.
    virtual bool AcceptResult(int result, CDLPJPrm* record);
    // The file's INFO words; optional records answer false.
    virtual bool IsRequired(uint16_t version, int16_t revision);
    // Finds the record's chunk from the stream's position and reads its body;
    // the stream is left after the chunk.
    virtual int ReadChunk(CDataStream* stream);
    virtual bool WriteChunk(CDataStreamRW* stream);
    virtual int ReadBody(CDLPJDataStreamChunk* chunk);
    virtual bool WriteBody(CDLPJDataStreamChunk* chunk);

    // Clear, SwapOrder, ReadChunk, and on 0 SwapOrder and Export: a record
    // that is absent or damaged leaves the memory image as it was.  While a
    // CDLPJConfinedRead lives, a record whose chunk was found but whose body
    // could not be read to its end gives 0 unexported (see there).
    static int Load(CDLPJPrm* record, CDataStream* stream);
    // Clear, Import, SwapOrder, WriteChunk.
    static bool Save(CDLPJPrm* record, CDataStreamRW* stream);
    // Load from the stream's position and, when absent, once more from the
    // stream's mark; an accepted absence gives 0.  No child gives 0.
    static int ReadChild(CDLPJPrm* child, CDataStream* stream, const char* tag = nullptr);
    // Load from the stream's position only; an accepted absence gives 0.
    static int ReadChildHere(CDLPJPrm* child, CDataStream* stream, const char* tag = nullptr);
    // No child gives true.
    static bool SaveChild(CDLPJPrm* child, CDataStreamRW* stream, const char* tag = nullptr);
    // Reads what the chunk holds of a fixed body, at most size bytes: a
    // shorter body keeps the trailing defaults, a longer one's tail is
    // skipped when the chunk closes.
    static int ReadFixedBody(CDLPJDataStreamChunk* chunk, void* body, int size);
    static bool WriteFixedBody(CDLPJDataStreamChunk* chunk, const void* body, int size);

    // In memory: the record's chunk is read with one read of its body and
    // written with one write, its children's chunks walked in a buffer
    // (CDLPJFlatChunk).  For records whose chunk is small and has many
    // children; the bytes and results are those of the stream walk.
    void SetInMemory(bool inMemory) { mInMemory = inMemory; }
    // The largest chunk body kept in memory; a larger one is walked on the
    // stream.
    static constexpr int kInMemoryMax = 4096;

    // The record's values as they stand in its body in file order: a fixed
    // body, a name's characters; empty when the body is not one block.
    virtual std::span<uint8_t> HeldBody() { return {}; }
    // A record's steps in a plan (CDLPJLayoutPlan), as the record walk takes
    // them.  Saving: Clear, Import and SwapOrder, then the held body copied
    // to `to` when it has `room`'s size (kMisfit when it has not, or no
    // place was given).  Loading: the record as Clear and SwapOrder leave it,
    // its held body taken from `from` (null: kept); false when it holds none.
    // Stored: SwapOrder and Export, once the record's children are loaded.
    enum class PlanStep { kNoBody, kCopied, kMisfit };
    virtual PlanStep SaveHeld(uint8_t* to, std::size_t room);
    virtual bool LoadHeld(const uint8_t* from);
    virtual void StoreLoaded()
    {
        SwapOrder();
        Export();
    }
    // The record and the records inside its chunk in the order they are
    // written: Enter, the children's visits, Leave.
    void VisitRecords(CDLPJRecordVisitor& visitor);
    virtual void VisitChildren(CDLPJRecordVisitor&) {}

    CDLPJPrm* GetParent() const { return mParent; }
    const char* GetTag() const { return mTag; }
    void SetTag(const char* tag) { mTag = tag; }
    uint8_t GetVersion1() const { return mVersion1; }
    // True when the last Load read the record's chunk.
    bool WasRead() const { return mWasRead; }

protected:
    // Children in order, each with ReadChild; a child whose result this
    // record refuses ends the walk with that result.  Null children are
    // skipped.
    int ReadChildren(CDataStream* chunk, std::initializer_list<CDLPJPrm*> children);
    // VisitRecords of each child that is there.
    static void VisitEach(CDLPJRecordVisitor& visitor, std::initializer_list<CDLPJPrm*> children)
    {
        for (CDLPJPrm* child : children)
            if (child) child->VisitRecords(visitor);
    }
    // SaveChild of each; false at the first failure.
    static bool SaveChildren(CDataStreamRW* chunk, std::initializer_list<CDLPJPrm*> children);
    // The same with the tag each child is read and written under, whatever
    // tag it carries.
    struct STaggedChild {
        CDLPJPrm* record;
        const char* tag;
    };
    int ReadTaggedChildren(CDataStream* chunk, std::initializer_list<STaggedChild> children);
    static bool SaveTaggedChildren(CDataStreamRW* chunk, std::initializer_list<STaggedChild> children);
    // ReadChild of one child (under tag unless null); 0 when this record
    // accepts the result, else the result.  No child gives 0.
    int ReadListedChild(CDataStream* chunk, CDLPJPrm* child, const char* tag);

    CDLPJPrm* mParent;
    const char* mTag;
    uint8_t mVersion0 = 0;
    uint8_t mVersion1 = 0;
    bool mWasRead = false;
    bool mInMemory = false;
    // The last ReadChunk found the chunk and its ReadBody failed.
    bool mBodyFailed = false;

    // A chunk written or read in one piece by a plan (CDLPJLayoutPlan);
    // false: not planned, walk the records.
    virtual bool WritePlanned(CDataStreamRW*, bool* /*written*/) { return false; }
    // body: the chunk's bytes from the version bytes on.
    virtual bool ReadPlanned(const uint8_t* /*body*/, int /*size*/) { return false; }

private:
    friend class CDLPJLayoutPlan;

    // ReadBody, noting a failure of it in mBodyFailed.
    int ReadFoundBody(CDLPJDataStreamChunk* chunk);
    template <class Chunk>
    int ReadOpened(Chunk& chunk);
    template <class Chunk>
    bool WriteOpened(Chunk& chunk);
    int ReadInMemory(CDataStream* stream);
    // The chunk's bytes from the version bytes on, held in memory.
    int ReadFlat(uint8_t* bytes, int size);
    // false: the chunk did not fit and nothing was sent; else *written.
    bool WriteInMemory(CDataStreamRW* stream, bool* written);
};

// What walks a record and the records inside its chunk (VisitRecords).
class CDLPJRecordVisitor {
public:
    virtual ~CDLPJRecordVisitor() = default;
    virtual void Enter(CDLPJPrm* record) = 0;
    virtual void Leave(CDLPJPrm* record) = 0;
    // True when the records are being loaded, not saved.
    virtual bool Loading() const = 0;
};

// While one lives on this thread, damage inside a chunk that lies whole in
// its parent costs only what could not be read: a record whose chunk was
// found but whose body could not be read to its end (a child's size runs
// past it) is counted as damage (CDataStreamChunk::NoteDamage), is not
// stored (its memory image keeps what it held; its children read before
// the damage are stored) and reads as 0, so that its parent goes on with the
// records after it; a counted list whose elements cannot all be read does
// the same.  A library entry reads its records so.
class CDLPJConfinedRead {
public:
    CDLPJConfinedRead();
    ~CDLPJConfinedRead();
    CDLPJConfinedRead(const CDLPJConfinedRead&) = delete;
    CDLPJConfinedRead& operator=(const CDLPJConfinedRead&) = delete;

    static bool Active();
};

// The element records of a counted list, read one chunk after the other
// from the stream's position, where the elements' chunks begin: element i
// is the i-th chunk, never one found further on, so that no element takes
// another's values.  An element whose chunk is not in its place is damage:
// when the whole chunks from there are as many as the elements the count
// still promises, the chunk there is that element's under a damaged tag,
// passed over, and the element keeps what its memory image held; otherwise
// (the list out of step with its count) that element and the ones after it
// keep what they held.  A list read to its count that holds more is counted
// as damaged too (End).  Only a list that is a chunk being read is read so;
// in another stream the elements are looked for as ever.
class CDLPJListReader {
public:
    CDLPJListReader(CDataStream* list, int count);
    ~CDLPJListReader();
    CDLPJListReader(const CDLPJListReader&) = delete;
    CDLPJListReader& operator=(const CDLPJListReader&) = delete;

    // The element (null: nothing, no chunk taken) under tag or its own;
    // ReadChildHere's result, or 0 for an element passed over as damaged.
    int Read(CDLPJPrm* element, const char* tag = nullptr);
    // After the elements: counts the chunks left after all the count's as
    // damage.
    void End();

private:
    CDataStream* mList;
    CDataStreamChunk* mChunk;  // the list as a chunk being read, or null
    int mLeft;                 // elements the count still promises
    bool mStopped = false;     // out of step: no element is read any more
};

// The element record of index i of a list, or null.
using DLPJListItem = std::function<CDLPJPrm*(int index)>;

// The body of a counted list: a u16 big-endian count and the element
// records.  Reading takes at most capacity elements in order (CDLPJListReader)
// and answers the first result that is refused (0 after all of them); surplus
// elements are skipped when the enclosing chunk closes, and elements beyond
// the file's count keep what the memory image held.  A body that ends before
// its count holds no element.
int ReadListBody(CDataStream* list, int capacity, const DLPJListItem& item);
// The count and elements 0..count-1 (null elements are left out of both).
bool WriteListBody(CDataStreamRW* list, int count, const DLPJListItem& item);

// A counted list: a chunk of its own (version bytes 0, 0) whose body is a
// u16 big-endian count and the element records.  Reading takes at most
// capacity elements in order, each from where the previous one ended, and
// stops at the first whose result is refused; surplus elements are skipped
// and elements beyond the file's count keep what the memory image held.  An
// absent list chunk gives 0 when element 0 accepts being absent, else 1.
int ReadCountedList(CDataStream* stream, const char* tag, int capacity, const DLPJListItem& item);
// The count and elements 0..count-1 (null elements are left out of both).
bool WriteCountedList(CDataStreamRW* stream, const char* tag, int count, const DLPJListItem& item);

// A counted list of owner's body, looked for from the stream's position and,
// when that gives 1, once more from the stream's mark; that second result
// counts as 0 when owner accepts it.  A list read in part is 0; a damaged one
// answers its negative code.  capacity 0: no list, 0 (a list chunk there is
// known and left unread).
int ReadListFromMark(CDLPJPrm* owner, CDataStream* stream, const char* tag, int capacity, const DLPJListItem& item);

// Big-endian 16-bit words of record bodies.
bool ReadBE16(CDataStream* stream, uint16_t* value);
bool WriteBE16(CDataStreamRW* stream, uint16_t value);

// The result of a failed read on stream: its code, or -1 when it has none.
int StreamFailure(const CDataStream* stream);
