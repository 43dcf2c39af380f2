/*
 * Moves records between memory and a tree of tagged big-endian chunks, and decides how far a
 * missing or damaged chunk is felt. Load and Save prepare one record's body and call ReadChunk or
 * WriteChunk, which pick a parent's buffer, a buffer of the record's own or the stream itself;
 * ReadBody and WriteBody then come back here for the children. Results climb as 0, kDLPJNotFound
 * or a negative stream code, and AcceptResult settles which of them stop a walk. Counted lists
 * take the same route through a reader that ties elements to their positions. A per-thread count
 * of confined reads lets damage inside a found chunk be noted and passed over.
 */
#include "console/project/format/DLPJPrm.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "console/project/format/DLPJFlatChunk.h"

int StreamFailure(const CDataStream* stream)
{
    // A null stream, or one that failed without leaving a code, gives kStreamShortRead: a 0 from
    // here would pass for success in the callers that return it as their result.
    const int code = stream ? stream->GetResult() : 0;
    return code != 0 ? code : kStreamShortRead;
}

bool ReadBE16(CDataStream* stream, uint16_t* value)
{
    uint8_t b[2];
    // On a short read *value is left untouched, so the caller needs a fallback of its own. Bytes
    // 0x01 0x02 give 0x0102, 258.
    if (!stream->ReadFull(b, 2))
        return false;
    *value = static_cast<uint16_t>(b[0] << 8 | b[1]);
    return true;
}

bool WriteBE16(CDataStreamRW* stream, uint16_t value)
{
    const uint8_t b[2] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    return stream->WriteFull(b, 2);
}

// ---------------------------------------------------------------------------

CDLPJDataStreamChunk::CDLPJDataStreamChunk(CDataStream* parent, const char* tag, uint8_t version0, uint8_t version1)
    : CDataStreamChunk(parent, tag, 0), mVersion0(version0), mVersion1(version1)
{
}

CDLPJDataStreamChunk::CDLPJDataStreamChunk(CDataStreamRW* parent, const char* tag, uint8_t version0, uint8_t version1)
    : CDataStreamChunk(parent, tag, 0), mVersion0(version0), mVersion1(version1)
{
}

bool CDLPJDataStreamChunk::OpenRead()
{
    // The order matters: the version bytes can only be read once the base class has found the
    // chunk and stands at its body.
    return CDataStreamChunk::OpenRead() && ReadVersionBytes();
}

bool CDLPJDataStreamChunk::ReadVersionBytes()
{
    uint8_t v[kVersionBytes];
    if (!ReadFull(v, kVersionBytes)) {
        // This mark is what lets ReadOpened and ReadInMemory tell a chunk that is there but too
        // short from one that is absent.
        mDamaged = true;
        return false;
    }
    mVersion0 = v[0];
    mVersion1 = v[1];
    return true;
}

bool CDLPJDataStreamChunk::OpenWrite()
{
    if (!CDataStreamChunk::OpenWrite())
        return false;
    const uint8_t v[kVersionBytes] = {mVersion0, mVersion1};
    return WriteFull(v, kVersionBytes);
}

// ---------------------------------------------------------------------------

CDLPJPrm::CDLPJPrm(CDLPJPrm* parent, const char* tag) : mParent(parent), mTag(tag) {}

bool CDLPJPrm::AcceptResult(int result, CDLPJPrm* record)
{
    // The question climbs the parent chain until a record overrides this method or the root is
    // reached.
    return mParent ? mParent->AcceptResult(result, record) : result == 0;
}

bool CDLPJPrm::IsRequired(uint16_t, int16_t)
{
    return true;
}

int CDLPJPrm::ReadBody(CDLPJDataStreamChunk*)
{
    return 0;
}

bool CDLPJPrm::WriteBody(CDLPJDataStreamChunk*)
{
    return true;
}

int CDLPJPrm::ReadFoundBody(CDLPJDataStreamChunk* chunk)
{
    const int result = ReadBody(chunk);
    // Only negative results count. A kDLPJNotFound from a refused child is 1, so Load does not
    // treat it as damage inside the chunk, even during a confined read.
    mBodyFailed = result < 0;
    return result;
}

// Shared by the stream chunk and the flat chunk, which differ only in where their bytes lie. Close
// runs on each path, also after a failed open.
template <class Chunk>
int CDLPJPrm::ReadOpened(Chunk& chunk)
{
    int result;
    if (chunk.OpenRead()) {
        // Taken before the body is read, so that ReadBody can already ask for it. The record's
        // mVersion0 is not taken from the file.
        mVersion1 = chunk.mVersion1;
        result = ReadFoundBody(&chunk);
    } else {
        // A chunk that is there but cut short is damage, not absence.
        result = chunk.IsDamaged() ? StreamFailure(&chunk) : kDLPJNotFound;
    }
    chunk.Close();
    return result;
}

template <class Chunk>
bool CDLPJPrm::WriteOpened(Chunk& chunk)
{
    const bool written = chunk.OpenWrite() && WriteBody(&chunk);
    chunk.Close();  // patches the size
    // IsOK is asked after Close, because patching the size can itself fail after the body was
    // written well.
    return written && chunk.IsOK();
}

int CDLPJPrm::ReadChunk(CDataStream* stream)
{
    // The flat case comes first: inside a parent held in memory the child's bytes are in that
    // buffer, and mInMemory has no effect there.
    if (CDLPJFlatChunk* flat = CDLPJFlatChunk::Innermost(stream)) {
        CDLPJFlatChunk chunk(flat, mTag);
        return ReadOpened(chunk);
    }
    if (mInMemory) return ReadInMemory(stream);
    CDLPJDataStreamChunk chunk(stream, mTag, 0, 0);
    return ReadOpened(chunk);
}

bool CDLPJPrm::WriteChunk(CDataStreamRW* stream)
{
    if (CDLPJFlatChunk* flat = CDLPJFlatChunk::Innermost(stream)) {
        CDLPJFlatChunk chunk(flat, mTag, mVersion0, mVersion1);
        return WriteOpened(chunk);
    }
    bool written = false;
    // Two answers are in play: the calls return whether they dealt with the chunk, and written
    // says whether that succeeded. If both decline, nothing was sent and the stream walk below
    // starts afresh; it may run WriteBody a second time, which works for children because Save
    // rebuilds each of them with Clear and Import.
    if (mInMemory && (WritePlanned(stream, &written) || WriteInMemory(stream, &written))) return written;
    CDLPJDataStreamChunk chunk(stream, mTag, mVersion0, mVersion1);
    return WriteOpened(chunk);
}

int CDLPJPrm::ReadInMemory(CDataStream* stream)
{
    CDLPJDataStreamChunk chunk(stream, mTag, 0, 0);
    if (!chunk.OpenRead()) {
        const int result = chunk.IsDamaged() ? StreamFailure(&chunk) : kDLPJNotFound;
        chunk.Close();
        return result;
    }
    mVersion1 = chunk.mVersion1;
    const int size = chunk.GetSize();
    // GetSize counts the version bytes, which OpenRead has already consumed. A size of 4096 leaves
    // 4094 bytes to read and just fills the buffer; a size of 2 leaves nothing to read.
    const int body = size - CDLPJDataStreamChunk::kVersionBytes;
    int result;
    uint8_t bytes[kInMemoryMax];
    if (size > kInMemoryMax) {
        result = ReadFoundBody(&chunk);
    } else if (body > 0 && !chunk.ReadFull(bytes + CDLPJDataStreamChunk::kVersionBytes, body)) {
        // Not all there after all: the stream walk meets the end as ever.
        chunk.ClearResult();
        // Back to just behind the version bytes, where ReadBody expects to start. The result had
        // to be cleared first, or the failed block read would be taken for a failure of the walk.
        chunk.Seek(CDLPJDataStreamChunk::kVersionBytes);
        result = ReadFoundBody(&chunk);
    } else {
        // The buffer must look like the whole chunk body to ReadFlat, so the two bytes already
        // read are put back in front.
        bytes[0] = chunk.mVersion0;
        bytes[1] = chunk.mVersion1;
        result = ReadFlat(bytes, size);
    }
    chunk.Close();
    return result;
}

int CDLPJPrm::ReadFlat(uint8_t* bytes, int size)
{
    // A plan that takes the bytes replaces ReadBody altogether. When it declines, the same bytes
    // are walked as a flat chunk.
    if (ReadPlanned(bytes, size)) return 0;
    SDLPJFlatBytes flat{bytes, static_cast<uint32_t>(size)};
    CDLPJFlatChunk root(&flat, CDLPJFlatChunk::Root::kRead, mTag);
    const int result = ReadFoundBody(&root);
    root.Close();
    return result;
}

bool CDLPJPrm::WriteInMemory(CDataStreamRW* stream, bool* written)
{
    // Room for the chunk header as well as the body, since the root chunk builds both here and
    // they leave in one write.
    uint8_t bytes[CDLPJFlatChunk::kHeaderSize + kInMemoryMax];
    SDLPJFlatBytes flat{bytes, sizeof bytes};
    CDLPJFlatChunk root(&flat, CDLPJFlatChunk::Root::kWrite, mTag, mVersion0, mVersion1);
    const bool body = WriteBody(&root) && root.IsOK();
    const int size = root.GetSize();
    root.Close();  // patches the size
    // Overflow is tested before *written is set: it means the buffer was too small, not that the
    // save failed, and the caller may still walk the stream. A body that fails for another reason
    // returns true with *written false, so it is not tried again.
    if (flat.overflow) return false;
    *written = body && stream->WriteFull(bytes, CDLPJFlatChunk::kHeaderSize + size);
    return true;
}

CDLPJPrm::PlanStep CDLPJPrm::SaveHeld(uint8_t* to, std::size_t room)
{
    Clear();
    Import();
    SwapOrder();
    // Taken after SwapOrder, so the bytes copied are in file order. The size has to match room
    // exactly; a smaller body is a misfit too, and nothing is copied.
    const std::span<uint8_t> held = HeldBody();
    if (held.empty()) return PlanStep::kNoBody;
    if (!to || held.size() != room) return PlanStep::kMisfit;
    std::memcpy(to, held.data(), held.size());
    return PlanStep::kCopied;
}

bool CDLPJPrm::LoadHeld(const uint8_t* from)
{
    Clear();
    SwapOrder();
    const std::span<uint8_t> held = HeldBody();
    if (held.empty()) return false;
    // No length is passed, so from must hold at least as many bytes as HeldBody spans. The record
    // stays in file order until StoreLoaded swaps it back.
    if (from) std::memcpy(held.data(), from, held.size());
    return true;
}

void CDLPJPrm::VisitRecords(CDLPJRecordVisitor& visitor)
{
    visitor.Enter(this);
    VisitChildren(visitor);
    visitor.Leave(this);
}

int CDLPJPrm::Load(CDLPJPrm* record, CDataStream* stream)
{
    record->Clear();
    record->SwapOrder();  // the defaults in file order, so that a short body keeps them
    // Reset here because ReadChunk may fail before it reaches the body. A flag left over from an
    // earlier Load would then make a chunk damaged at its opening look like one with a damaged
    // body.
    record->mBodyFailed = false;
    int result = record->ReadChunk(stream);
    if (result < 0 && record->mBodyFailed && CDLPJConfinedRead::Active()) {
        // The damage lies inside the record's chunk: the record stays as it
        // was, and its parent reads on after it.
        CDataStreamChunk::NoteDamage();
        // The 0 below only lets the parent go on; WasRead is how a caller can still see that
        // nothing was stored.
        record->mWasRead = false;
        return 0;
    }
    record->mWasRead = result == 0;
    if (result == 0) {
        // Host order first, as Export copies the values out. On other results the body is left in
        // file order and the next Load or Save starts with Clear.
        record->SwapOrder();
        record->Export();
    }
    return result;
}

bool CDLPJPrm::Save(CDLPJPrm* record, CDataStreamRW* stream)
{
    record->Clear();
    record->Import();
    record->SwapOrder();
    return record->WriteChunk(stream);
}

int CDLPJPrm::ReadChild(CDLPJPrm* child, CDataStream* stream, const char* tag)
{
    if (!child)
        return 0;
    if (tag)
        child->SetTag(tag);
    int result = Load(child, stream);
    // Whatever the attempt left on the stream must not make the next read fail; the outcome lives
    // on in result.
    stream->ClearResult();
    // Damage returns at once, without asking AcceptResult and without a second search. Only
    // absence leads to the retry, and Load clears the record again for it.
    if (result != kDLPJNotFound)
        return result;
    // Not after the previous child: look once more from the start.
    stream->RestoreMark();
    result = Load(child, stream);
    stream->ClearResult();
    return child->AcceptResult(result, child) ? 0 : result;
}

int CDLPJPrm::ReadChildHere(CDLPJPrm* child, CDataStream* stream, const char* tag)
{
    if (!child)
        return 0;
    if (tag)
        child->SetTag(tag);
    const int result = Load(child, stream);
    stream->ClearResult();
    // Unlike the first attempt in ReadChild, a negative result is also put to AcceptResult here.
    return child->AcceptResult(result, child) ? 0 : result;
}

bool CDLPJPrm::SaveChild(CDLPJPrm* child, CDataStreamRW* stream, const char* tag)
{
    if (!child)
        return true;
    if (tag)
        child->SetTag(tag);
    return Save(child, stream);
}

int CDLPJPrm::ReadFixedBody(CDLPJDataStreamChunk* chunk, void* body, int size)
{
    // With a chunk size of 10, held is 8: a 12-byte body gets 8 bytes and keeps its last 4
    // defaults, a 6-byte body gets 6. The unsigned comparison makes a size that is negative as an
    // int count as large, so n is never more than size.
    const uint32_t held = static_cast<uint32_t>(chunk->GetSize() - CDLPJDataStreamChunk::kVersionBytes);
    const int n = held < static_cast<uint32_t>(size) ? static_cast<int>(held) : size;
    if (n <= 0 || chunk->ReadFull(body, n))
        return 0;
    return StreamFailure(chunk);
}

bool CDLPJPrm::WriteFixedBody(CDLPJDataStreamChunk* chunk, const void* body, int size)
{
    return chunk->WriteFull(body, size);
}

int CDLPJPrm::ReadListedChild(CDataStream* chunk, CDLPJPrm* child, const char* tag)
{
    if (!child)
        return 0;
    const int result = ReadChild(child, chunk, tag);
    // A second say after the child's own: a result the child refused can still be accepted by this
    // record, which may differ from the child's parent.
    return AcceptResult(result, child) ? 0 : result;
}

int CDLPJPrm::ReadChildren(CDataStream* chunk, std::initializer_list<CDLPJPrm*> children)
{
    for (CDLPJPrm* child : children)
        if (const int result = ReadListedChild(chunk, child, nullptr); result != 0)
            return result;
    return 0;
}

int CDLPJPrm::ReadTaggedChildren(CDataStream* chunk, std::initializer_list<STaggedChild> children)
{
    for (const STaggedChild& child : children)
        if (const int result = ReadListedChild(chunk, child.record, child.tag); result != 0)
            return result;
    return 0;
}

bool CDLPJPrm::SaveChildren(CDataStreamRW* chunk, std::initializer_list<CDLPJPrm*> children)
{
    for (CDLPJPrm* child : children)
        if (!SaveChild(child, chunk))
            return false;
    return true;
}

bool CDLPJPrm::SaveTaggedChildren(CDataStreamRW* chunk, std::initializer_list<STaggedChild> children)
{
    for (const STaggedChild& child : children)
        if (!SaveChild(child.record, chunk, child.tag))
            return false;
    return true;
}

// ---------------------------------------------------------------------------

namespace {

// A count rather than a flag, so that nested confined reads work: two alive give 2, and when the
// inner one ends the 1 left keeps the outer one active.
thread_local int tConfinedReads = 0;

// The chunks from the stream's position to its end, headers only: false
// when they end in bytes that are no whole chunk; the position is kept.
bool CountChunks(CDataStream* stream, int* count)
{
    const bool wasOK = stream->IsOK();
    int walked = 0;
    bool whole = true;
    *count = 0;
    for (;;) {
        uint8_t header[chunkbytes::kHeaderSize];
        const int got = stream->ReadRaw(header, chunkbytes::kHeaderSize);
        walked += got;
        if (got == 0) break;
        const uint32_t size = chunkbytes::GetBE32(header + chunkbytes::kSizeWordSize);
        // walked is an int that has to cover everything passed so far, so a size that would carry
        // it beyond INT_MAX is refused before the skip.
        if (got != chunkbytes::kHeaderSize || size > static_cast<uint32_t>(INT_MAX - walked) ||
            !stream->Skip(static_cast<int>(size))) {
            whole = false;
            break;
        }
        walked += static_cast<int>(size);
        ++*count;
    }
    // Goes back over all headers and bodies passed; two chunks with bodies of 10 and 4 bytes give
    // two headers plus 14.
    stream->Skip(-walked);
    // Running into the end is part of counting and is wiped, but a failure that was there before
    // stays.
    if (wasOK) stream->ClearResult();
    return whole;
}

// The chunk being read that stream is, or null.
CDataStreamChunk* ReadingChunk(CDataStream* stream)
{
    if (CDLPJFlatChunk* flat = CDLPJFlatChunk::Innermost(stream)) return flat;
    auto* chunk = dynamic_cast<CDataStreamChunk*>(stream);
    // A chunk open for writing, or a stream that is no chunk, gives null, and CDLPJListReader then
    // falls back to ReadChildHere.
    return chunk && chunk->GetState() == CDataStreamChunk::kReading ? chunk : nullptr;
}

}  // namespace

CDLPJConfinedRead::CDLPJConfinedRead()
{
    ++tConfinedReads;
}

CDLPJConfinedRead::~CDLPJConfinedRead()
{
    --tConfinedReads;
}

bool CDLPJConfinedRead::Active()
{
    return tConfinedReads > 0;
}

CDLPJListReader::CDLPJListReader(CDataStream* list, int count) : mList(list), mChunk(ReadingChunk(list)), mLeft(count)
{
    if (mChunk) mChunk->SetChildrenInPlace(true);
}

CDLPJListReader::~CDLPJListReader()
{
    // Tied to the reader's life so that the early return in ReadListBody also resets it. It is set
    // to false whatever it was before.
    if (mChunk) mChunk->SetChildrenInPlace(false);
}

int CDLPJListReader::Read(CDLPJPrm* element, const char* tag)
{
    if (!element || mStopped) return 0;
    if (!mChunk) return CDLPJPrm::ReadChildHere(element, mList, tag);
    if (tag) element->SetTag(tag);
    const int result = CDLPJPrm::Load(element, mList);
    mList->ClearResult();
    // Includes the element just tried. In a list of 5, the third call gets 3 and leaves 2; if 3
    // whole chunks follow, the first of them is this element's, while 2 mean that one is missing.
    const int promised = mLeft--;
    if (result != kDLPJNotFound) return element->AcceptResult(result, element) ? 0 : result;
    // Not in its place: damage, whatever the writer.
    CDataStreamChunk::NoteDamage();
    int chunks = 0;
    if (CountChunks(mList, &chunks) && chunks == promised) {
        // Its chunk under another tag: passed over.
        uint8_t header[chunkbytes::kHeaderSize];
        mList->ReadRaw(header, chunkbytes::kHeaderSize);
        mList->Skip(static_cast<int>(chunkbytes::GetBE32(header + chunkbytes::kSizeWordSize)));
        return 0;
    }
    // From here on Read answers 0 without touching the stream, so a caller's loop can run to its
    // end.
    mStopped = true;
    return element->AcceptResult(kDLPJNotFound, element) ? 0 : kDLPJNotFound;
}

void CDLPJListReader::End()
{
    // mLeft is 0 only when all the promised elements were tried. With a count of 5 and a capacity
    // of 3 it ends at 2, so a surplus cut off by capacity is not counted as damage.
    if (mChunk && !mStopped && mLeft == 0 && mChunk->GetPosition() < mChunk->GetSize()) CDataStreamChunk::NoteDamage();
}

int ReadListBody(CDataStream* list, int capacity, const DLPJListItem& item)
{
    uint16_t count = 0;
    if (!ReadBE16(list, &count)) {
        count = 0;
        list->ClearResult();
    }
    const int m = std::min(static_cast<int>(count), capacity);
    // Gets the file's count, not the capped m: the comparison with the chunks that follow needs
    // the number the writer promised.
    CDLPJListReader elements(list, count);
    for (int i = 0; i < m; ++i)
        if (const int result = elements.Read(item(i)); result != 0) return result;
    elements.End();
    return 0;
}

// item is called twice for an index that is present, once to count and once to save, so it must
// answer alike both times. With elements 0 and 2 present out of 3, the count written is 2 and two
// chunks follow.
bool WriteListBody(CDataStreamRW* list, int count, const DLPJListItem& item)
{
    int present = 0;
    for (int i = 0; i < count; ++i)
        if (item(i))
            ++present;
    bool written = WriteBE16(list, static_cast<uint16_t>(present));
    for (int i = 0; written && i < count; ++i)
        if (CDLPJPrm* element = item(i))
            written = CDLPJPrm::Save(element, list);
    return written;
}

namespace {

template <class Chunk>
int ReadListIn(Chunk& list, CDataStream* stream, int capacity, const DLPJListItem& item)
{
    int result = kDLPJNotFound;
    if (list.OpenRead()) {
        result = ReadListBody(&list, capacity, item);
        // Only negative results are softened; a refused absence of an element still goes to the
        // caller.
        if (result < 0 && CDLPJConfinedRead::Active()) {
            // Damage inside the list: the elements read stay, the rest keep
            // what they held (see CDLPJConfinedRead).
            CDataStreamChunk::NoteDamage();
            result = 0;
        }
    } else if (list.IsDamaged())
        result = StreamFailure(&list);
    else
        stream->ClearResult();
    list.Close();
    return result;
}

// The list chunk read from the stream's position; 1 when it is not there
// (whatever element 0 would accept).
int ReadListChunk(CDataStream* stream, const char* tag, int capacity, const DLPJListItem& item)
{
    if (CDLPJFlatChunk* flat = CDLPJFlatChunk::Innermost(stream)) {
        CDLPJFlatChunk list(flat, tag);
        return ReadListIn(list, stream, capacity, item);
    }
    CDLPJDataStreamChunk list(stream, tag, 0, 0);
    return ReadListIn(list, stream, capacity, item);
}

template <class Chunk>
bool WriteListIn(Chunk& list, int count, const DLPJListItem& item)
{
    const bool written = list.OpenWrite() && WriteListBody(&list, count, item);
    list.Close();
    return written && list.IsOK();
}

}  // namespace

int ReadCountedList(CDataStream* stream, const char* tag, int capacity, const DLPJListItem& item)
{
    const int result = ReadListChunk(stream, tag, capacity, item);
    if (result != kDLPJNotFound)
        return result;
    // Asked whatever the capacity, so item must be able to answer for index 0, if only with null.
    // A null gives kDLPJNotFound.
    CDLPJPrm* first = item(0);
    return first && first->AcceptResult(kDLPJNotFound, first) ? 0 : kDLPJNotFound;
}

bool WriteCountedList(CDataStreamRW* stream, const char* tag, int count, const DLPJListItem& item)
{
    if (CDLPJFlatChunk* flat = CDLPJFlatChunk::Innermost(stream)) {
        CDLPJFlatChunk list(flat, tag);
        return WriteListIn(list, count, item);
    }
    CDLPJDataStreamChunk list(stream, tag, 0, 0);
    return WriteListIn(list, count, item);
}

int ReadListFromMark(CDLPJPrm* owner, CDataStream* stream, const char* tag, int capacity, const DLPJListItem& item)
{
    if (capacity == 0) {
        // Neither item nor the owner's AcceptResult is called on this path, and no list is looked
        // for.
        if (CDataStreamChunk* chunk = ReadingChunk(stream)) chunk->NoteKnownTag(tag);
        return 0;
    }
    // Like a child record: where the previous one ended, else from the mark,
    // and only a list found in neither place is absent.
    int result = ReadListChunk(stream, tag, capacity, item);
    if (result == kDLPJNotFound) {
        stream->RestoreMark();
        result = ReadListChunk(stream, tag, capacity, item);
        // Cleared whatever the second search gave, so the owner's next read starts without an old
        // failure.
        stream->ClearResult();
        if (result == kDLPJNotFound)
            return owner->AcceptResult(result, item(0)) ? 0 : result;
    }
    // A damaged list is an error of its owner; a list read in part is not.
    return result < 0 ? result : 0;
}
