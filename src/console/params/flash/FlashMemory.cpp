/*
 * Keeps records in an in-memory image of flash, where programming can only turn 1 bits into 0 and
 * erasing whole sectors brings the 1s back. CFlashMemory performs both on the sectors of
 * CEmuFlashMemory, which must be created before a data memory is opened. Data memories use their
 * blocks as a ring: new records go in at the head, and old ones are flagged deleted by clearing a
 * bit. The page memory numbers records by page, tracks the oldest live one as its tail and
 * collects garbage, while the variable memory keeps one current record. Open rebuilds the head,
 * tail and page counts from the flash contents.
 */
#include "console/params/flash/FlashMemory.h"

#include <algorithm>
#include <cstring>

namespace {

// Constant initialisation makes the list usable before any dynamic initialisation runs, so global
// data memories in other source files can register in whatever order they are constructed.
constinit CObjAnchor<CFlashDataMemory> gFlashDataMemories;

// Each later state or mark is reached by clearing bits of an earlier one, so no erase is needed:
// 0xFE & 0xEE = 0xEE drops the head bit, 0xFE & 0x7E = 0x7E drops the top bit that a valid record
// needs, and a live 0xFE mark becomes 0xF6.
constexpr uint8_t kStateWritten = 0xFE;
constexpr uint8_t kStateHeadBit = 0x10;
constexpr uint8_t kStateClearHead = 0xEE;
constexpr uint8_t kStateErasing = 0x7E;
constexpr uint8_t kMarkLive = 0xFE;
constexpr uint8_t kMarkDeleted = 0xF6;
constexpr uint8_t kErased = 0xFF;
constexpr int kHeaderSize = 4;
constexpr int kEndMarkSize = 4;
constexpr uint8_t kEndMark[kEndMarkSize] = {'D', 'A', 'T', 'A'};
// What the end-offset field reads while its two bytes are still erased.
constexpr int kUnfinished = 0xFFFF;

// Rounds up to a multiple of 4: 0 stays 0, 4 stays 4, 5 becomes 8.
int Pad4(int n) { return (n + 3) & ~3; }

// prefix and data, each padded with 0xFF to a multiple of 4 bytes.
std::vector<uint8_t> BuildContent(const void* data, int length, const void* prefix, int prefixLength)
{
    // Only the padding is filled: a library entry's record is some 20 KB.
    std::vector<uint8_t> content;
    content.reserve(static_cast<size_t>(Pad4(prefixLength) + Pad4(length)));
    const auto* p = static_cast<const uint8_t*>(prefix);
    if (p && prefixLength > 0) content.insert(content.end(), p, p + prefixLength);
    // Pads the prefix before the data goes in, so the data starts at Pad4(prefixLength). This is
    // the same layout WriteFlashRecordParts produces directly in flash.
    content.resize(static_cast<size_t>(Pad4(prefixLength)), kErased);
    const auto* d = static_cast<const uint8_t*>(data);
    if (d && length > 0) content.insert(content.end(), d, d + length);
    content.resize(static_cast<size_t>(Pad4(prefixLength) + Pad4(length)), kErased);
    return content;
}

bool AllErased(const uint8_t* p, size_t length)
{
    // Eight bytes a step, then the rest.
    constexpr uint64_t kErasedWord = 0x0101010101010101ull * kErased;
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        uint64_t word;
        // memcpy because p + i need not be aligned for a 64-bit read.
        std::memcpy(&word, p + i, 8);
        if (word != kErasedWord) return false;
    }
    return std::all_of(p + i, p + length, [](uint8_t b) { return b == kErased; });
}

// Goes through Program, so the value is ANDed into the byte and the sector is noted as programmed.
// The result is value only if the old byte had all of its bits set.
bool ProgramByte(uint8_t* p, uint8_t value)
{
    return CFlashMemory().Program(&value, p, 1);
}

}  // namespace

// ---------------------------------------------------------------------------

CEmuFlashMemory* gEmuFlashMemory = nullptr;

// Not filled here: untouched sectors take no memory.
CEmuFlashMemory::CEmuFlashMemory() : mMemory(kFlashSectorSize, kFlashSectorCount, kErased), mBuffer(mMemory.Data()) {}

// Prepares the sectors of the range before handing out their address. A Missing sector is refilled
// on its first use; with written set, each sector also becomes Programmed, which is what makes a
// later Erase act on it. Sectors outside the range are not prepared, so a caller must stay within
// what it asked for.
uint8_t* CEmuFlashMemory::Sectors(int first, int count, bool written)
{
    for (int n = first; n < first + count; ++n) {
        if (mSectors[n] == SectorState::Missing) {
            mMemory.Refill(n, 1);
            mSectors[n] = SectorState::Erased;
        }
        if (written && mSectors[n] != SectorState::Programmed) {
            mMemory.Own(n, 1);
            mSectors[n] = SectorState::Programmed;
        }
    }
    return mBuffer + static_cast<size_t>(first) * kFlashSectorSize;
}

void CEmuFlashMemory::MarkProgrammed(int first, int count)
{
    Sectors(first, count, true);
}

// Refills only Programmed sectors. Erased ones hold 0xFF already, and Missing ones are refilled
// when Sectors first reaches them, so erasing untouched flash costs nothing.
void CEmuFlashMemory::Erase(int first, int count)
{
    for (int n = first; n < first + count; ++n) {
        if (mSectors[n] != SectorState::Programmed)
            continue;
        mMemory.Refill(n, 1);
        mSectors[n] = SectorState::Erased;
    }
}

CEmuFlashMemory::~CEmuFlashMemory() = default;

void CreateEmuFlashMemory()
{
    if (!gEmuFlashMemory)
        gEmuFlashMemory = new CEmuFlashMemory;
}

void DestroyEmuFlashMemory()
{
    delete gEmuFlashMemory;
    gEmuFlashMemory = nullptr;
}

namespace {

// The offset of [p, p + length) inside the flash, -1 when it does not lie
// inside.
int64_t FlashOffset(const void* p, size_t length)
{
    if (!gEmuFlashMemory || !p)
        return -1;
    // Compared as integers, because p may point outside the buffer. The length is checked against
    // the space left after p rather than by adding it to p, which could wrap around.
    const auto base = reinterpret_cast<uintptr_t>(gEmuFlashMemory->GetBase());
    const auto at = reinterpret_cast<uintptr_t>(p);
    if (at < base || at - base >= kFlashSize || length > kFlashSize - (at - base))
        return -1;
    return static_cast<int64_t>(at - base);
}

}  // namespace

// ANDs source into flash and fails if the destination range leaves the flash. A zero length
// succeeds even with a null source, which WriteFlashRecord relies on when it passes no prefix.
bool CFlashMemory::Program(const void* source, void* destination, size_t length)
{
    const int64_t offset = FlashOffset(destination, length);
    if (offset < 0 || (!source && length))
        return false;
    if (length) {
        const int first = static_cast<int>(offset / kFlashSectorSize);
        // The last byte decides the last sector: 8 bytes starting 4 before a sector boundary touch
        // two sectors. All of them must be marked before the bytes change, or a later Erase would
        // skip them.
        const int last = static_cast<int>((offset + static_cast<int64_t>(length) - 1) / kFlashSectorSize);
        gEmuFlashMemory->MarkProgrammed(first, last - first + 1);
    }
    // Programming clears bits, never sets one: a word at a time, the rest
    // byte by byte.
    auto* d = static_cast<uint8_t*>(destination);
    const auto* s = static_cast<const uint8_t*>(source);
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= length; i += sizeof(uint64_t)) {
        uint64_t held, given;
        std::memcpy(&held, d + i, sizeof held);
        std::memcpy(&given, s + i, sizeof given);
        held &= given;
        std::memcpy(d + i, &held, sizeof held);
    }
    for (; i < length; ++i)
        d[i] &= s[i];
    return true;
}

bool CFlashMemory::Erase(void* address, size_t length)
{
    // Only the start is checked here; the end is checked below in whole sectors.
    const int64_t offset = FlashOffset(address, 0);
    if (offset < 0)
        return false;
    const uint64_t first = static_cast<uint64_t>(offset) / kFlashSectorSize;
    const uint64_t within = static_cast<uint64_t>(offset) % kFlashSectorSize;
    // Rounds outward: the sector holding the address is erased from its beginning, and a range
    // that runs a single byte into another sector erases that one too.
    const uint64_t count = (within + length + kFlashSectorSize - 1) / kFlashSectorSize;
    if (first + count > static_cast<uint64_t>(kFlashSectorCount))
        return false;
    gEmuFlashMemory->Erase(static_cast<int>(first), static_cast<int>(count));
    return true;
}

// Marks the sectors from n to the end of the flash as Programmed, so direct writes through the
// pointer are undone by a later Erase.
uint8_t* CFlashMemory::GetSectorAddress(int n) const
{
    if (!gEmuFlashMemory || n < 0 || n >= kFlashSectorCount)
        return nullptr;
    return gEmuFlashMemory->Sectors(n, kFlashSectorCount - n, true);
}

// Leaves the sectors unmarked, so changes through this pointer must go through Program. Bytes
// stored directly into an Erased sector would survive Erase.
uint8_t* CFlashMemory::GetRegionAddress(int first, int count) const
{
    // Subtracting count from the sector total avoids the overflow that first + count could cause.
    if (!gEmuFlashMemory || first < 0 || count <= 0 || first > kFlashSectorCount - count)
        return nullptr;
    return gEmuFlashMemory->Sectors(first, count, false);
}

// ---------------------------------------------------------------------------

int GetFlashRecordEnd(const uint8_t* record)
{
    return record[2] | record[3] << 8;
}

// Tells a completely written record from erased, interrupted or half-erased flash. The end mark is
// programmed last, so a record cut short while being written lacks it and fails here. Deleted
// records still pass, since scans need their length to step over them.
bool IsFlashRecordHeaderValid(const uint8_t* record, const uint8_t* limit)
{
    if (!record || !limit || record >= limit || limit - record < kHeaderSize)
        return false;
    // Rejects an erased first byte, a first byte whose top bit EraseBlock has cleared, and a mark
    // that was never programmed.
    if (record[0] == kErased || (record[0] & 0x80) == 0 || record[1] == kErased)
        return false;
    const int end = GetFlashRecordEnd(record);
    // The end mark must fit before limit as well, otherwise the comparison below would read past
    // the block.
    if (end == kUnfinished || end < kHeaderSize || limit - record < end + kEndMarkSize)
        return false;
    return std::memcmp(record + end, kEndMark, kEndMarkSize) == 0;
}

bool IsFlashRecordLive(const uint8_t* record)
{
    return record[1] != kMarkDeleted;
}

namespace {

// A record of length bytes whose data is prefix from its start and rest
// from Pad4(prefixLength) on, without copying them together first: the
// bytes between them and after rest are left as they are, which in erased
// flash is the 0xFF padding (programming 0xFF changes no bit).
bool WriteFlashRecordParts(uint8_t* record, int length, const uint8_t* prefix, int prefixLength, const uint8_t* rest,
                           int restLength)
{
    if (length < 0 || length > kFlashRecordMaxData || prefixLength < 0 || restLength < 0 ||
        Pad4(prefixLength) + restLength > length)
        return false;
    // The stored end counts the header: 300 data bytes give 304, or 0x0130, written as 0x30 then
    // 0x01.
    const int end = length + kHeaderSize;
    const uint8_t header[kHeaderSize] = {kStateWritten, kMarkLive, static_cast<uint8_t>(end & 0xFF),
                                         static_cast<uint8_t>(end >> 8)};
    CFlashMemory flash;
    // The order matters: the header gives the length needed to step over the record, and the end
    // mark, coming last, is what makes it valid. The target should be erased, because the bytes
    // are ANDed into it.
    return flash.Program(header, record, kHeaderSize) &&
           flash.Program(prefix, record + kHeaderSize, static_cast<size_t>(prefixLength)) &&
           flash.Program(rest, record + kHeaderSize + Pad4(prefixLength), static_cast<size_t>(restLength)) &&
           flash.Program(kEndMark, record + end, kEndMarkSize);
}

}  // namespace

bool WriteFlashRecord(uint8_t* record, const uint8_t* data, int length)
{
    return WriteFlashRecordParts(record, length, nullptr, 0, data, length);
}

// Decides whether new data can be programmed over the old without an erase. The length must match
// exactly and no bit may go from 0 to 1.
bool CanOverwriteFlashRecord(const uint8_t* record, const uint8_t* limit, const uint8_t* data, int length)
{
    if (!IsFlashRecordHeaderValid(record, limit) || !IsFlashRecordLive(record))
        return false;
    if (GetFlashRecordEnd(record) != length + kHeaderSize)
        return false;
    const uint8_t* stored = record + kHeaderSize;
    // A set bit in the result is one that would have to rise: over a stored 0xF0, 0x30 is fine,
    // but 0x0F leaves 0x0F & 0x0F and is refused.
    for (int i = 0; i < length; ++i)
        if ((data[i] & ~stored[i]) != 0)
            return false;
    return true;
}

// ---------------------------------------------------------------------------

CFlashDataMemory::CFlashDataMemory(int firstBlock)
{
    mInfo.mFirstBlockConfigured = firstBlock;
    gFlashDataMemories.AddTail(this);
}

CFlashDataMemory::~CFlashDataMemory()
{
    gFlashDataMemories.Remove(this);
}

void CFlashDataMemory::OpenAll()
{
    // The list itself keeps the position of the walk, so Open must not start another walk over it.
    for (CFlashDataMemory* m = gFlashDataMemories.GetFirst(); m; m = gFlashDataMemories.GetNext())
        m->Open();
}

// Expects the derived Open to have set mBlockCount. A block is one sector. On failure the address
// is null and the count 0, which the methods that write or format check before doing anything.
bool CFlashDataMemory::SetUpRegion()
{
    const int configured = mInfo.mFirstBlockConfigured;
    // A negative first block counts back from the end of the flash: -2 selects the second to last
    // sector.
    mInfo.mFirstBlock = configured < 0 ? configured + kFlashSectorCount : configured;
    mInfo.mSize = kFlashSectorSize;
    mInfo.mAddress = CFlashMemory().GetRegionAddress(mInfo.mFirstBlock, mBlockCount);
    if (!mInfo.mAddress) {
        mInfo.mAddress = nullptr;
        mBlockCount = 0;
        return false;
    }
    return true;
}

// Also accepts mBlockCount as the block, giving the address just past the region.
uint8_t* CFlashDataMemory::GetBlockAddress(int block) const
{
    return mInfo.mAddress + static_cast<size_t>(block) * mInfo.mSize;
}

int CFlashDataMemory::BlockOf(const uint8_t* p) const
{
    if (!mInfo.mAddress || !p || p < mInfo.mAddress)
        return -1;
    const size_t offset = static_cast<size_t>(p - mInfo.mAddress);
    const size_t block = offset / mInfo.mSize;
    return block < static_cast<size_t>(mBlockCount) ? static_cast<int>(block) : -1;
}

bool CFlashDataMemory::IsValidRecord(const uint8_t* record, const uint8_t* limit)
{
    // The header is checked first, so AcceptRecord is asked only about records whose length and
    // end mark hold.
    return IsFlashRecordHeaderValid(record, limit) && AcceptRecord(record);
}

// Follows the chain of records from the start of the block until one fails the check. If the very
// first fails, the block start is returned, so callers must test the result before using it as a
// record.
uint8_t* CFlashDataMemory::LastValidRecord(int block)
{
    uint8_t* const end = BlockEnd(block);
    uint8_t* last = GetBlockAddress(block);
    for (uint8_t* r = last; r < end && IsValidRecord(r, end); r = NextRecord(r, -1))
        last = r;
    return last;
}

void CFlashDataMemory::ClearHeadMark(int block)
{
    uint8_t* first = GetBlockAddress(block);
    // An empty block has no record whose mark could be taken for the head.
    if (*first != kErased)
        ProgramByte(first, kStateClearHead);
}

// The newest block is the one whose first record still has its head bit. When none has it, block 0
// becomes the head.
void CFlashDataMemory::FindHead()
{
    auto isHeadStart = [this](int block) {
        const uint8_t* first = GetBlockAddress(block);
        return IsValidRecord(first, BlockEnd(block)) && (first[0] & kStateHeadBit) != 0;
    };
    int head = 0;
    for (int b = 0; b < mBlockCount; ++b) {
        if (isHeadStart(b)) {
            head = b;
            const int next = (b + 1) % mBlockCount;
            // Writers put the first record in the next block before clearing the old block's mark.
            // If they were interrupted in between, both blocks carry it: the later one is the real
            // head, and the forgotten clearing is done now.
            if (next != b && isHeadStart(next)) {
                ClearHeadMark(b);
                head = next;
            }
            break;
        }
    }
    mHeadBlock = head;
    mHeadRecord = LastValidRecord(head);
    // The head block has no readable first record, so it is erased to let appending begin at its
    // start.
    if (!IsValidRecord(mHeadRecord, BlockEnd(head)))
        EraseBlock(head);
}

// Succeeds at once on a block that is already blank; otherwise CanEraseBlock may refuse, which is
// how a ring full of live records stops an append.
bool CFlashDataMemory::EraseBlock(int block)
{
    if (block < 0 || block >= mBlockCount)
        return false;
    uint8_t* start = GetBlockAddress(block);
    // The flash is memory: reading every byte is cheap and misses nothing.
    if (AllErased(start, mInfo.mSize))
        return true;
    if (!CanEraseBlock(block))
        return false;
    // Clearing the top bit first makes the block's first record invalid. If the erase is cut
    // short, scans stop there and treat the block as empty instead of reading partly erased
    // records.
    ProgramByte(start, kStateErasing);
    return CFlashMemory().Erase(start, mInfo.mSize);
}

bool CFlashDataMemory::EraseRegion()
{
    bool ok = true;
    CFlashMemory flash;
    // The erase comes before && ok, so the remaining blocks are still tried after one fails.
    for (int b = 0; b < mBlockCount; ++b)
        ok = flash.Erase(GetBlockAddress(b), mInfo.mSize) && ok;
    return ok;
}

// Starts behind the last valid record and moves past bytes left by interrupted writes, to where a
// new record can go. Returning the block end tells the caller to move to the next block.
uint8_t* CFlashDataMemory::SkipLeftOvers(uint8_t* p, int block)
{
    uint8_t* const end = BlockEnd(block);
    while (p < end && *p != kErased) {
        if (end - p < kHeaderSize)
            return end;
        // Without an end offset NextRecord has no length to step by. The closed record has offset
        // 4, so its end mark lands at p + 4 and it takes 8 bytes in all.
        if (GetFlashRecordEnd(p) == kUnfinished) {
            if (end - p <= 8)
                return end;
            // Close the interrupted header as an empty deleted record.
            const uint8_t closedEnd[2] = {kHeaderSize, 0};
            CFlashMemory flash;
            ProgramByte(p + 1, kMarkDeleted);
            flash.Program(closedEnd, p + 2, 2);
            flash.Program(kEndMark, p + kHeaderSize, kEndMarkSize);
        }
        uint8_t* next = NextRecord(p, -1);
        // An offset that leads nowhere or beyond the block cannot be followed, so the rest of the
        // block is given up.
        if (next <= p || next > end)
            return end;
        p = next;
    }
    return p;
}

// ---------------------------------------------------------------------------

CFlashPageDataMemory::CFlashPageDataMemory(int firstBlock, uint32_t regionSize)
    : CFlashDataMemory(firstBlock), mRegionSize(regionSize)
{
}

// 131 is the 4 bytes of the end mark plus 127, which rounds up to whole 128-byte pages: 120 data
// bytes have end 124 and 255 / 128 = 1 page, while 124 data bytes have end 128 and need 2.
int CFlashPageDataMemory::PagesOf(const uint8_t* record)
{
    return (GetFlashRecordEnd(record) + 131) / static_cast<int>(kFlashPageSize);
}

uint8_t* CFlashPageDataMemory::NextRecord(uint8_t* record, int bytes)
{
    if (bytes >= 0)
        return record + bytes;
    // The same rounding as in PagesOf, kept in bytes, so that records start on page boundaries and
    // a page number can identify one.
    return record + ((GetFlashRecordEnd(record) + 131) & ~static_cast<int>(kFlashPageSize - 1));
}

// The order counts: SetUpRegion needs the block count, FindTail starts from the head, and the tail
// must be null while FindHead runs, because EraseBlock asks CanEraseBlock about the tail's block.
bool CFlashPageDataMemory::Open()
{
    mBlockCount = static_cast<int>(mRegionSize / kFlashSectorSize);
    mBlocks.clear();
    mPages.clear();
    mHeadRecord = mTailRecord = nullptr;
    mHeadBlock = mTailBlock = 0;
    mTotalPages = 0;
    if (!SetUpRegion())
        return false;
    mTotalPages = kFlashPagesPerBlock * mBlockCount;
    // One entry more than there are blocks, the last giving the end of the region.
    for (int b = 0; b <= mBlockCount; ++b)
        mBlocks.push_back({GetBlockAddress(b), kFlashPagesPerBlock * b});
    mPages.assign(static_cast<size_t>(mBlockCount), {kFlashPagesPerBlock, kFlashPagesPerBlock});
    CountPages();
    FindHead();
    if (!IsValidRecord(mHeadRecord, BlockEnd(mHeadBlock)))
        mPages[static_cast<size_t>(mHeadBlock)].mFree = kFlashPagesPerBlock;
    FindTail();
    return true;
}

bool CFlashPageDataMemory::Format()
{
    if (!mInfo.mAddress)
        return false;
    // Erases directly instead of through EraseBlock, so live records do not prevent it.
    const bool ok = EraseRegion();
    for (SPageCount& p : mPages)
        p.mFree = p.mTotal;
    mHeadRecord = mTailRecord = nullptr;
    FindHead();
    FindTail();
    return ok;
}

// Pages of deleted records count as free although they cannot be written until the block is
// erased. mFree thus shows what collecting a block would gain, not how much room is left at the
// head.
void CFlashPageDataMemory::CountPages()
{
    for (int b = 0; b < mBlockCount; ++b) {
        uint8_t* const end = BlockEnd(b);
        int used = 0;
        for (uint8_t* r = GetBlockAddress(b); r < end && IsValidRecord(r, end); r = NextRecord(r, -1))
            if (IsFlashRecordLive(r))
                used += PagesOf(r);
        mPages[static_cast<size_t>(b)] = {kFlashPagesPerBlock, kFlashPagesPerBlock - used};
    }
}

// Moves the tail to the first live record at or after its present place. With no tail yet, it
// begins at the first block after the head that holds a record, the oldest in ring order: with 4
// blocks and the head in 1, it tries 2, 3, then 0.
void CFlashPageDataMemory::FindTail()
{
    if (mBlockCount <= 0)
        return;
    if (!mTailRecord) {
        mTailBlock = mHeadBlock;
        mTailRecord = GetBlockAddress(mHeadBlock);
        for (int i = 1; i < mBlockCount; ++i) {
            const int b = (mHeadBlock + i) % mBlockCount;
            if (IsValidRecord(GetBlockAddress(b), BlockEnd(b))) {
                mTailBlock = b;
                mTailRecord = GetBlockAddress(b);
                break;
            }
        }
    }
    int b = BlockOf(mTailRecord);
    if (b < 0)
        b = mTailBlock;
    uint8_t* r = mTailRecord;
    // One full turn, coming back to the start of the first block walked.
    for (int turns = 0; turns <= mBlockCount;) {
        uint8_t* const end = BlockEnd(b);
        if (r < end && IsValidRecord(r, end)) {
            if (IsFlashRecordLive(r)) {
                mTailRecord = r;
                mTailBlock = b;
                return;
            }
            r = NextRecord(r, -1);
            continue;
        }
        b = (b + 1) % mBlockCount;
        r = GetBlockAddress(b);
        ++turns;
    }
    // Nothing is live: the tail catches up with the head.
    mTailRecord = mHeadRecord;
    mTailBlock = mHeadBlock;
}

bool CFlashPageDataMemory::CanEraseBlock(int block)
{
    // The tail's block is kept even when all its records are deleted, because mTailRecord still
    // points into it; FindTail has to move the tail on first.
    if (BlockOf(mTailRecord) == block)
        return false;
    return !HasLiveRecord(block);
}

bool CFlashPageDataMemory::IsLiveRecord(const uint8_t* record)
{
    const int b = BlockOf(record);
    return b >= 0 && IsValidRecord(record, BlockEnd(b)) && IsFlashRecordLive(record);
}

bool CFlashPageDataMemory::HasLiveRecord(int block)
{
    uint8_t* const end = BlockEnd(block);
    for (uint8_t* r = GetBlockAddress(block); r < end && IsValidRecord(r, end); r = NextRecord(r, -1))
        if (IsFlashRecordLive(r))
            return true;
    return false;
}

int CFlashPageDataMemory::GetFreePages(int block) const
{
    return block >= 0 && block < mBlockCount ? mPages[static_cast<size_t>(block)].mFree : 0;
}

// The number is the record's page counted from the start of the region: page 5 of block 2 is 2 *
// kFlashPagesPerBlock + 5. PageAddress is the inverse. A record that is moved gets a new number.
int CFlashPageDataMemory::NumberOf(const uint8_t* record) const
{
    const int b = BlockOf(record);
    if (b < 0)
        return -1;
    return static_cast<int>((record - mBlocks[static_cast<size_t>(b)].mAddress) / kFlashPageSize) +
           mBlocks[static_cast<size_t>(b)].mFirstPage;
}

uint8_t* CFlashPageDataMemory::PageAddress(int number) const
{
    if (number < 0 || number >= mTotalPages)
        return nullptr;
    const auto& block = mBlocks[static_cast<size_t>(number / kFlashPagesPerBlock)];
    return block.mAddress + static_cast<size_t>(number - block.mFirstPage) * kFlashPageSize;
}

uint8_t* CFlashPageDataMemory::FindData(int number)
{
    uint8_t* r = PageAddress(number);
    return r && IsLiveRecord(r) ? r : nullptr;
}

// The pointer leads into the flash itself, and the length includes padding: 5 bytes stored by
// Append come back as 8.
const uint8_t* CFlashPageDataMemory::GetData(int number, int* length)
{
    const uint8_t* r = FindData(number);
    if (length)
        *length = r ? GetFlashRecordEnd(r) - kHeaderSize : 0;
    return r ? r + kHeaderSize : nullptr;
}

int CFlashPageDataMemory::Append(const void* data, int length)
{
    return AppendWithPrefix(data, length, nullptr, 0);
}

int CFlashPageDataMemory::AppendWithPrefix(const void* data, int length, const void* prefix, int prefixLength)
{
    if (length < 0 || prefixLength < 0 || (length > 0 && !data) || (prefixLength > 0 && !prefix))
        return -1;
    // 16 covers up to 6 padding bytes and the 8 of header and end mark. The sum is made in 64 bits
    // because two large ints could overflow.
    if (static_cast<int64_t>(length) + prefixLength + 16 >= kFlashSectorSize)
        return -1;
    return AppendParts(Pad4(prefixLength) + Pad4(length), static_cast<const uint8_t*>(prefix), prefixLength,
                       static_cast<const uint8_t*>(data), length);
}

int CFlashPageDataMemory::AppendContent(const std::vector<uint8_t>& content)
{
    const int length = static_cast<int>(content.size());
    return AppendParts(length, nullptr, 0, content.data(), length);
}

int CFlashPageDataMemory::AppendParts(int length, const uint8_t* prefix, int prefixLength, const uint8_t* rest,
                                      int restLength)
{
    // A record must fit a block with room to spare (see below) and its
    // end-offset field.
    if (!mInfo.mAddress || length + 8 >= static_cast<int>(mInfo.mSize) || length > kFlashRecordMaxData)
        return -1;
    int block = mHeadBlock;
    uint8_t* p = mHeadRecord;
    // The head is either the newest record, to be stepped over, or the start of an empty block, to
    // be written as it is.
    if (IsValidRecord(p, BlockEnd(block)))
        p = NextRecord(p, -1);
    p = SkipLeftOvers(p, block);
    const int previous = block;
    // More than length + 8 bytes must remain: the data, the 4-byte header and the 4-byte end mark.
    if (p >= BlockEnd(block) || BlockEnd(block) - p <= length + 8) {
        const int next = (block + 1) % mBlockCount;
        // Fails when the next block holds the tail or a live record. The head has not moved yet,
        // so earlier records stay as they were.
        if (!EraseBlock(next))
            return -1;
        mPages[static_cast<size_t>(next)].mFree = kFlashPagesPerBlock;
        block = next;
        p = GetBlockAddress(next);
    }
    if (!WriteFlashRecordParts(p, length, prefix, prefixLength, rest, restLength)) return -1;
    mPages[static_cast<size_t>(block)].mFree -= PagesOf(p);
    // In an empty memory the tail waits at the head: the new record is the
    // oldest live one.
    if (mTailRecord == mHeadRecord && !IsLiveRecord(mTailRecord)) {
        mTailRecord = p;
        mTailBlock = block;
    }
    mHeadRecord = p;
    mHeadBlock = block;
    // Comes after the new record is complete, so an interruption leaves two head marks for
    // FindHead to sort out, not none.
    if (block != previous)
        ClearHeadMark(previous);
    return NumberOf(p);
}

// Deleting leaves the length and end mark intact, so scans can step over the record and PagesOf
// still gives its size. The pages must be given back only once, hence callers pass live records.
void CFlashPageDataMemory::MarkDeleted(uint8_t* record, int block)
{
    ProgramByte(record + 1, kMarkDeleted);
    mPages[static_cast<size_t>(block)].mFree += PagesOf(record);
}

bool CFlashPageDataMemory::DeleteData(int number)
{
    uint8_t* r = PageAddress(number);
    if (!r)
        return false;
    // Only a live record is marked: a second delete, or one of a page that
    // holds no record, must neither count its pages again nor leave a mark
    // in erased flash that a later record would inherit.
    if (IsLiveRecord(r))
        MarkDeleted(r, BlockOf(r));
    // The deleted record may have been the tail, which must move on before its block can be
    // erased.
    FindTail();
    return true;
}

// Returns the same number if the content could be programmed in place. Otherwise a new copy goes
// to the head and its number is returned, while the old record stays live until it is deleted
// separately.
int CFlashPageDataMemory::Rewrite(int number, const std::vector<uint8_t>& content)
{
    uint8_t* r = FindData(number);
    if (!r)
        return -1;
    const int length = static_cast<int>(content.size());
    if (CanOverwriteFlashRecord(r, BlockEnd(BlockOf(r)), content.data(), length))
        return CFlashMemory().Program(content.data(), r + kHeaderSize, static_cast<size_t>(length)) ? number : -1;
    return AppendContent(content);
}

int CFlashPageDataMemory::PatchData(int number, const void* bytes, int length, int offset)
{
    int dataLength = 0;
    const uint8_t* data = GetData(number, &dataLength);
    // The length is compared with what remains after offset, avoiding overflow: with 12 bytes of
    // data and offset 8, at most 4 may be patched.
    if (!data || !bytes || length < 0 || offset < 0 || offset > dataLength || length > dataLength - offset)
        return -1;
    std::vector<uint8_t> content(data, data + dataLength);
    std::memcpy(content.data() + offset, bytes, static_cast<size_t>(length));
    return Rewrite(number, content);
}

int CFlashPageDataMemory::ReplaceData(int number, const void* data, int length, const void* prefix, int prefixLength)
{
    if (!FindData(number) || length < 0 || prefixLength < 0 || (length > 0 && !data) || (prefixLength > 0 && !prefix))
        return -1;
    if (static_cast<int64_t>(length) + prefixLength + 16 >= kFlashSectorSize)
        return -1;
    // The parts are joined first because the in-place test in Rewrite compares the whole padded
    // content.
    return Rewrite(number, BuildContent(data, length, prefix, prefixLength));
}

// Appends a copy with a new prefix and leaves the old record live. The old prefix is taken to fill
// the same padded size as the new one: with a 6-byte prefix, the kept data begins at offset 8.
int CFlashPageDataMemory::ReplacePrefix(int number, const void* prefix, int prefixLength)
{
    int dataLength = 0;
    const uint8_t* data = GetData(number, &dataLength);
    if (!data || prefixLength < 0 || (prefixLength > 0 && !prefix) || Pad4(prefixLength) > dataLength)
        return -1;
    const int skip = Pad4(prefixLength);
    std::vector<uint8_t> rest(data + skip, data + dataLength);
    return AppendWithPrefix(rest.data(), static_cast<int>(rest.size()), prefix, prefixLength);
}

// Makes room between the head and the tail. It picks the block that gains most, copies its wanted
// records to the head and, if that block is not the tail's, refills it from the tail's block so
// the space is freed where appending will need it.
bool CFlashPageDataMemory::CollectGarbage()
{
    if (!mInfo.mAddress || mHeadRecord == mTailRecord)
        return true;
    int t = NumberOf(mTailRecord);
    const int h = NumberOf(mHeadRecord);
    if (t < 0 || h < 0)
        return true;
    // Counts pages forward from the head to the tail across the end of the ring. More than four
    // blocks' worth means there is room enough and nothing is done.
    if (t < h)
        t += mTotalPages;
    if (t - h > 4 * mTotalPages / mBlockCount)
        return true;

    // The block with the most free pages from the tail up to the head.
    const int span = mTailBlock == mHeadBlock ? mBlockCount
                                              : (mHeadBlock - mTailBlock + mBlockCount) % mBlockCount;
    int chosen = -1;
    int mostFree = 0;
    for (int i = 0; i < span; ++i) {
        const int b = (mTailBlock + i) % mBlockCount;
        // The strict comparison lets the block nearest the tail win a tie.
        if (mPages[static_cast<size_t>(b)].mFree > mostFree) {
            mostFree = mPages[static_cast<size_t>(b)].mFree;
            chosen = b;
        }
    }
    if (chosen < 0)
        chosen = mTailBlock;
    if (chosen == mHeadBlock)
        return true;

    // Copy the block's wanted records to the head and delete them all.
    int copied = 0;
    uint8_t* const end = BlockEnd(chosen);
    for (uint8_t* r = GetBlockAddress(chosen); r < end && IsValidRecord(r, end);) {
        uint8_t* next = NextRecord(r, -1);
        if (IsFlashRecordLive(r)) {
            const int oldNumber = NumberOf(r);
            const int length = GetFlashRecordEnd(r) - kHeaderSize;
            // Without a collector each live record is kept; with one, records it no longer wants
            // are deleted without being copied.
            if (!mCollector || mCollector->IsLive(oldNumber, r + kHeaderSize)) {
                const std::vector<uint8_t> content(r + kHeaderSize, r + kHeaderSize + length);
                const int newNumber = AppendContent(content);
                if (newNumber < 0)
                    return false;
                ++copied;
                // The old record is marked only after its copy is written and the collector has
                // accepted the new number. A failure before that leaves the old record live.
                if (mCollector && !mCollector->OnMoved(newNumber, FindData(newNumber) + kHeaderSize, oldNumber))
                    return false;
            }
            MarkDeleted(r, chosen);
        }
        r = next;
    }
    if (copied && mCollector)
        mCollector->OnCollected();

    if (chosen != mTailBlock) {
        if (HasLiveRecord(chosen))
            return true;
        if (!EraseBlock(chosen))
            return false;
        mPages[static_cast<size_t>(chosen)].mFree = kFlashPagesPerBlock;
        // A freed block in the middle of the ring is out of reach of the head, which advances
        // block by block towards the tail. Moving the tail's records into it frees the tail's
        // block instead.
        if (!MoveTailInto(chosen))
            return false;
        // The first record written there carries the head bit, and FindHead could take this block
        // for the head if it stayed set.
        ClearHeadMark(chosen);
    }
    FindTail();
    return true;
}

// Writes straight into target, since AppendContent would put the records at the head. target must
// be erased. It starts at the tail record because nothing before that in its block is live.
bool CFlashPageDataMemory::MoveTailInto(int target)
{
    uint8_t* p = GetBlockAddress(target);
    uint8_t* const targetEnd = BlockEnd(target);
    const int tailBlock = mTailBlock;
    uint8_t* const end = BlockEnd(tailBlock);
    int moved = 0;
    for (uint8_t* r = mTailRecord; r && r < end && IsValidRecord(r, end);) {
        uint8_t* next = NextRecord(r, -1);
        if (IsFlashRecordLive(r)) {
            const int oldNumber = NumberOf(r);
            const int length = GetFlashRecordEnd(r) - kHeaderSize;
            if (!mCollector || mCollector->IsLive(oldNumber, r + kHeaderSize)) {
                const int pages = PagesOf(r);
                // Room is checked in whole pages, as p advances by whole pages to keep each record
                // on a page boundary.
                if (targetEnd - p < static_cast<ptrdiff_t>(pages) * static_cast<ptrdiff_t>(kFlashPageSize))
                    return false;
                if (!WriteFlashRecord(p, r + kHeaderSize, length))
                    return false;
                mPages[static_cast<size_t>(target)].mFree -= pages;
                ++moved;
                if (mCollector && !mCollector->OnMoved(NumberOf(p), p + kHeaderSize, oldNumber))
                    return false;
                p += static_cast<size_t>(pages) * kFlashPageSize;
            }
            MarkDeleted(r, tailBlock);
        }
        r = next;
    }
    if (moved && mCollector)
        mCollector->OnCollected();
    return true;
}

// ---------------------------------------------------------------------------

CFlashVariDataMemory::CFlashVariDataMemory(int firstBlock, int blockCount)
    : CFlashDataMemory(firstBlock), mConfiguredCount(blockCount)
{
}

uint8_t* CFlashVariDataMemory::NextRecord(uint8_t* record, int bytes)
{
    if (bytes >= 0)
        return record + bytes;
    // Records are packed without page rounding: 5 data bytes are padded to 8, end is 12, and the
    // next record starts at 16.
    return record + GetFlashRecordEnd(record) + kEndMarkSize;
}

bool CFlashVariDataMemory::Open()
{
    mBlockCount = mConfiguredCount;
    mHeadRecord = nullptr;
    mHeadBlock = 0;
    if (!SetUpRegion())
        return false;
    FindHead();
    return true;
}

bool CFlashVariDataMemory::Format()
{
    if (!mInfo.mAddress)
        return false;
    const bool ok = EraseRegion();
    // Finds the head again, since the old head record has just been erased.
    Open();
    return ok;
}

// Makes data the current record: in place if only bits need clearing, otherwise as a new record
// after the old one or in the next block. The old record is deleted only after the new one is
// complete.
bool CFlashVariDataMemory::Write(const void* data, int length)
{
    if (!mInfo.mAddress || length < 0 || (length > 0 && !data) || length + 16 >= static_cast<int>(mInfo.mSize))
        return false;
    const std::vector<uint8_t> content = BuildContent(data, length, nullptr, 0);
    const int n = static_cast<int>(content.size());
    if (n > kFlashRecordMaxData)
        return false;
    uint8_t* const previous = mHeadRecord;
    const int previousBlock = mHeadBlock;
    if (CanOverwriteFlashRecord(previous, BlockEnd(previousBlock), content.data(), n))
        return CFlashMemory().Program(content.data(), previous + kHeaderSize, static_cast<size_t>(n));

    int block = previousBlock;
    uint8_t* p = previous;
    if (IsValidRecord(p, BlockEnd(block)))
        p = NextRecord(p, -1);
    p = SkipLeftOvers(p, block);
    if (p >= BlockEnd(block) || BlockEnd(block) - p <= n + 8) {
        const int next = (block + 1) % mBlockCount;
        if (!EraseBlock(next))
            return false;
        block = next;
        p = GetBlockAddress(next);
    }
    if (!WriteFlashRecord(p, content.data(), n))
        return false;
    // In an empty memory the new record lands exactly where the head already points. Marking
    // previous would then delete the record just written.
    if (p != previous) {
        if (IsValidRecord(previous, BlockEnd(previousBlock)) && IsFlashRecordLive(previous))
            ProgramByte(previous + 1, kMarkDeleted);
        mHeadRecord = p;
        mHeadBlock = block;
        if (block != previousBlock)
            ClearHeadMark(previousBlock);
    }
    return true;
}

// Returns the newest record if it is live, otherwise null and length 0. The length includes the
// padding, and the pointer leads into flash, so a later in-place Write changes the bytes behind
// it.
const uint8_t* CFlashVariDataMemory::GetData(int* length)
{
    const bool live = mHeadRecord && IsValidRecord(mHeadRecord, BlockEnd(mHeadBlock)) && IsFlashRecordLive(mHeadRecord);
    if (length)
        *length = live ? GetFlashRecordEnd(mHeadRecord) - kHeaderSize : 0;
    return live ? mHeadRecord + kHeaderSize : nullptr;
}
