// The emulated NOR flash and the record logs stored in it.
//
// The flash is a 16 MB block of memory that behaves like NOR flash: erasing
// sets whole 128 KB sectors to 0xFF, programming can only clear bits.  It is
// empty at every start of the program and is never saved.
//
// Two kinds of record logs live in regions of consecutive sectors:
//  - CFlashPageDataMemory: many records, each starting on a 128-byte page and
//    named by its data number (the index of its first page); deleted records
//    are reclaimed by the garbage collector, which moves live records so that
//    blocks can be erased;
//  - CFlashVariDataMemory: one current record; each write appends a new
//    version and marks the previous one deleted.
//
// Record format (both logs, multi-byte fields little-endian):
//   0  state   0xFE written; bit 4 marks the first record of the head block;
//              bit 7 cleared: the block is being erased
//   1  mark    0xFE live, 0xF6 deleted
//   2  end     data length + 4 (0xFFFF: header not finished)
//   4  data    padded with 0xFF to a multiple of 4 bytes
//   4+n "DATA"
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/runtime/ObjList.h"
#include "host/os/os_filled_memory.h"

constexpr uint32_t kFlashSize = 0x1000000;
constexpr uint32_t kFlashSectorSize = 0x20000;
constexpr int kFlashSectorCount = static_cast<int>(kFlashSize / kFlashSectorSize);
constexpr uint32_t kFlashPageSize = 128;
constexpr int kFlashPagesPerBlock = static_cast<int>(kFlashSectorSize / kFlashPageSize);

// Owns the flash buffer, which starts erased.  A sector handed out reads
// 0xFF from one shared erased template, at no cost in time or memory; the
// sectors that no memory uses cost nothing at all.  A sector's first
// programming gives it memory of its own, all of it at once (a page-by-page
// copy of the template costs a fault per page), which it keeps: erasing it
// fills it with 0xFF again, and erasing one that nothing was programmed into
// since it was last erased does nothing.
class CEmuFlashMemory {
public:
    CEmuFlashMemory();
    ~CEmuFlashMemory();
    CEmuFlashMemory(const CEmuFlashMemory&) = delete;
    CEmuFlashMemory& operator=(const CEmuFlashMemory&) = delete;

    // For address arithmetic only: the bytes of a sector are valid once it
    // was handed out by Sectors.
    uint8_t* GetBase() const { return mBuffer; }
    // Sectors first .. first + count - 1 (inside the flash), erased bytes
    // written where still missing.  written: the caller may change the bytes
    // without Program, so a later erase always writes them.
    uint8_t* Sectors(int first, int count, bool written);
    // Sectors programmed (their next erase writes them).
    void MarkProgrammed(int first, int count);
    void Erase(int first, int count);

private:
    enum class SectorState : uint8_t { Missing, Erased, Programmed };
    os::FilledMemory mMemory;
    uint8_t* mBuffer;
    SectorState mSectors[kFlashSectorCount] = {};
};

// The emulated flash, null outside CreateEmuFlashMemory .. DestroyEmuFlashMemory.
extern CEmuFlashMemory* gEmuFlashMemory;
// Start-up: the flash before any data memory; destroyed after them.
void CreateEmuFlashMemory();
void DestroyEmuFlashMemory();

// The flash operations (no state: usable from a temporary object).  Both
// refuse (false) a range that does not lie inside the flash.
class CFlashMemory {
public:
    // destination[i] &= source[i].
    bool Program(const void* source, void* destination, size_t length);
    // Fills whole sectors with 0xFF, from the one holding address, enough to
    // cover length bytes from address.
    bool Erase(void* address, size_t length);
    int GetSectorCount() const { return kFlashSectorCount; }
    // Null without a flash or for n outside 0..127.  The caller may read and
    // write from there to the end of the flash.
    uint8_t* GetSectorAddress(int n) const;
    // The region of count sectors from first, written only through Program
    // and Erase; null without a flash or for a region outside it.
    uint8_t* GetRegionAddress(int first, int count) const;
};

// Record helpers.  limit is the first byte after the area the record must
// lie in (its block).
bool IsFlashRecordHeaderValid(const uint8_t* record, const uint8_t* limit);
bool IsFlashRecordLive(const uint8_t* record);
int GetFlashRecordEnd(const uint8_t* record);  // the end-offset field
// The most data one record holds: its end offset (length + 4) is a 16-bit
// field and 0xFFFF marks an unfinished record.
constexpr int kFlashRecordMaxData = 0xFFFF - 1 - 4;
// Programs header {0xFE, 0xFE, length + 4}, data and "DATA"; length is a
// multiple of 4.  False, with nothing written, for a length above
// kFlashRecordMaxData.
bool WriteFlashRecord(uint8_t* record, const uint8_t* data, int length);
// True when record is a valid record whose end offset is length + 4 and
// whose stored data has every bit set that data has, so that programming
// data over it gives exactly data.
bool CanOverwriteFlashRecord(const uint8_t* record, const uint8_t* limit, const uint8_t* data, int length);

struct CFlashBlockInfo {
    int mFirstBlockConfigured = 0;  // may be negative: counts from the end
    int mFirstBlock = 0;            // 0..127
    uint8_t* mAddress = nullptr;    // of the first block
    uint32_t mSize = kFlashSectorSize;
};

class CFlashDataMemory : public CObjLinker<CFlashDataMemory> {
public:
    // Joins the global list of flash data memories.
    explicit CFlashDataMemory(int firstBlock);
    virtual ~CFlashDataMemory();
    CFlashDataMemory(const CFlashDataMemory&) = delete;
    CFlashDataMemory& operator=(const CFlashDataMemory&) = delete;

    virtual bool Open() = 0;
    // Erases every block of the region; true when all erases succeeded.
    virtual bool Format() = 0;
    // bytes < 0: the record after record; else record + bytes.
    virtual uint8_t* NextRecord(uint8_t* record, int bytes) = 0;
    virtual bool CanEraseBlock(int block) { (void)block; return true; }
    virtual bool AcceptRecord(const uint8_t* record) { (void)record; return true; }

    bool IsValidRecord(const uint8_t* record, const uint8_t* limit);
    // Erases one region-relative block unless it is erased already; false
    // when CanEraseBlock refuses or the erase fails.
    bool EraseBlock(int block);

    int GetBlockCount() const { return mBlockCount; }
    uint8_t* GetBlockAddress(int block) const;
    const CFlashBlockInfo& GetBlockInfo() const { return mInfo; }

    // Opens every memory of the global list.
    static void OpenAll();

protected:
    // Normalises the first block and sets the region's address.
    bool SetUpRegion();
    uint8_t* BlockEnd(int block) const { return GetBlockAddress(block) + mInfo.mSize; }
    // The block of the region that holds p, -1 outside it.
    int BlockOf(const uint8_t* p) const;
    // Walks a block's valid records from its start; the last valid one, or
    // the block start when the first is not valid.
    uint8_t* LastValidRecord(int block);
    // Finds the head block (first record valid with bit 4, the later of two
    // adjacent ones) and its last record; erases the block when that record
    // is not valid.
    void FindHead();
    // Erases every block of the region with the flash operation.
    bool EraseRegion();
    // Clears bit 4 of the first record of block.
    void ClearHeadMark(int block);
    // Closes an unfinished header at p (see Append) and answers where the
    // next record may start; p itself when p is erased.
    uint8_t* SkipLeftOvers(uint8_t* p, int block);

    CFlashBlockInfo mInfo;
    int mBlockCount = 0;
    int mHeadBlock = 0;
    uint8_t* mHeadRecord = nullptr;
};

class CFlashPageDataMemory : public CFlashDataMemory {
public:
    class CGarbageCollector {
    public:
        virtual ~CGarbageCollector() = default;
        virtual bool IsLive(int number, const uint8_t* data) = 0;
        // false aborts the collection.
        virtual bool OnMoved(int newNumber, const uint8_t* newData, int oldNumber) = 0;
        virtual void OnCollected() = 0;
    };

    CFlashPageDataMemory(int firstBlock, uint32_t regionSize);

    bool Open() override;
    bool Format() override;
    uint8_t* NextRecord(uint8_t* record, int bytes) override;
    bool CanEraseBlock(int block) override;

    // Data numbers are page indexes 0 .. total pages - 1; -1 on failure.
    int Append(const void* data, int length);
    int AppendWithPrefix(const void* data, int length, const void* prefix, int prefixLength);
    // Only a valid live record.
    uint8_t* FindData(int number);
    const uint8_t* GetData(int number, int* length);
    bool DeleteData(int number);
    int PatchData(int number, const void* bytes, int length, int offset);
    int ReplaceData(int number, const void* data, int length, const void* prefix, int prefixLength);
    int ReplacePrefix(int number, const void* prefix, int prefixLength);
    bool CollectGarbage();

    void SetGarbageCollector(CGarbageCollector* collector) { mCollector = collector; }

    int GetTotalPages() const { return mTotalPages; }
    int GetFreePages(int block) const;
    int GetHeadBlock() const { return mHeadBlock; }
    int GetTailBlock() const { return mTailBlock; }
    const uint8_t* GetHeadRecord() const { return mHeadRecord; }
    const uint8_t* GetTailRecord() const { return mTailRecord; }
    // The data number of a record position, -1 outside the region.
    int NumberOf(const uint8_t* record) const;
    static int PagesOf(const uint8_t* record);

private:
    struct SBlockEntry {
        uint8_t* mAddress;
        int mFirstPage;
    };
    struct SPageCount {
        int mTotal;
        int mFree;
    };

    uint8_t* PageAddress(int number) const;
    void CountPages();
    void FindTail();
    // Writes content (a multiple of 4 bytes) as a new record at the head.
    int AppendContent(const std::vector<uint8_t>& content);
    // The same of a record of length bytes that holds prefix from its start
    // and rest from the next multiple of 4 bytes on, the bytes between them
    // and after rest left erased, without building the content.
    int AppendParts(int length, const uint8_t* prefix, int prefixLength, const uint8_t* rest, int restLength);
    // Replaces a record's content in place when only bits are cleared, else
    // appends it.
    int Rewrite(int number, const std::vector<uint8_t>& content);
    void MarkDeleted(uint8_t* record, int block);
    bool IsLiveRecord(const uint8_t* record);
    bool HasLiveRecord(int block);
    bool MoveTailInto(int target);

    uint32_t mRegionSize;
    int mTotalPages = 0;
    int mTailBlock = 0;
    uint8_t* mTailRecord = nullptr;
    std::vector<SBlockEntry> mBlocks;   // block count + 1 entries
    std::vector<SPageCount> mPages;
    CGarbageCollector* mCollector = nullptr;
};

class CFlashVariDataMemory : public CFlashDataMemory {
public:
    CFlashVariDataMemory(int firstBlock, int blockCount);

    bool Open() override;
    bool Format() override;
    uint8_t* NextRecord(uint8_t* record, int bytes) override;

    bool Write(const void* data, int length);
    // The current record's data; null (length 0) when nothing was written.
    const uint8_t* GetData(int* length);
    const uint8_t* GetHeadRecord() const { return mHeadRecord; }
    int GetHeadBlock() const { return mHeadBlock; }

private:
    int mConfiguredCount;
};
