/*
 * Stores, reads, protects, clears and shifts user library entries, and serves constant preset
 * rows. A kind and a slot select a 16-bit cell in the in-memory index, and the cell's page number
 * leads to the record in page memory. Operations that create a record write it first and point the
 * cell at it only once that has succeeded, so a failed write leaves the cells alone. The garbage
 * collector calls back into the same index to ask which records are in use and to report moved
 * ones. CreateLibDataMemory must run before the global accessors return anything but null.
 */
#include "console/data/library/LibDataMemory.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "console/params/system/PackDate.h"

namespace {

// Indexed by storage kind, so the order must match LibStorageKind. The sum, 300 + 8 * 200 + 100 +
// 100 + 50 = 2150, is checked below; changing a count shifts the cells of every later kind in the
// image.
constexpr int kCellCounts[kLibStorageKindCount] = {300, 200, 200, 200, 200, 200, 200, 200, 200, 100, 100, 50};
constexpr int kCellWordBase = 2;  // the cells follow the 4-byte mark

// Index of a kind's first cell, the sum of the counts before it: kind 2 starts at 300 + 200 = 500.
// Passing kLibStorageKindCount gives the total, which the assertion uses.
constexpr int CellStart(int kind)
{
    int start = 0;
    for (int k = 0; k < kind; ++k) start += kCellCounts[k];
    return start;
}
static_assert(CellStart(kLibStorageKindCount) == kLibIndexCellCount);
static_assert(4 + 2 * kLibIndexCellCount + 4 == kLibIndexImageSize);

constexpr char kMark[4] = {'L', 'I', 'B', ' '};

uint32_t ReadBE32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void WriteBE32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// The lowest set bit of b cleared.
uint8_t ClearLowestBit(uint8_t b) { return static_cast<uint8_t>(b & (b - 1)); }

}  // namespace

// ---------------------------------------------------------------------------

bool CLibDataMemoryBase::CLibDataGC::IsLive(int number, const uint8_t* data)
{
    // The first data byte is the storage kind, so only that kind's cells are searched.
    return data && mIndex->FindSlotOfId(data[0], number) >= 0;
}

bool CLibDataMemoryBase::CLibDataGC::OnMoved(int newNumber, const uint8_t* newData, int oldNumber)
{
    if (!newData)
        return false;
    const int kind = newData[0];
    const int slot = mIndex->FindSlotOfId(kind, oldNumber);
    // A record that no cell names needs no update, so this counts as success.
    if (slot < 0)
        return true;
    // 0xFFFF is refused as well, because a cell holding it would read as empty and the entry would
    // be lost.
    if (newNumber < 0 || newNumber >= kLibEmptyCell)
        return false;
    *mIndex->GetCell(kind, slot) = static_cast<uint16_t>(newNumber);
    return true;
}

void CLibDataMemoryBase::CLibDataGC::OnCollected()
{
    if (!mIndex->StoreIndex())
        std::fprintf(stderr, "library index: storing it after a collection failed\n");
}

int CLibDataMemoryBase::FindSlotOfId(int kind, int id)
{
    // Without this test, id 0xFFFF would match the first empty cell.
    if (id < 0 || id >= kLibEmptyCell)
        return -1;
    const int count = GetEntryCount(kind);
    for (int s = 0; s < count; ++s)
        if (*GetCell(kind, s) == id)
            return s;
    return -1;
}

// ---------------------------------------------------------------------------

CLibDataMemory::CLibDataMemory() : mPages(32, 8u * 1024 * 1024), mIndexMemory(-4, 2)
{
    std::memcpy(mWords, kMark, 4);
    // Empty is 0xFFFF, not zero: a zero cell would be taken for a reference to page 0.
    for (int c = 0; c < kLibIndexCellCount; ++c) mWords[kCellWordBase + c] = kLibEmptyCell;
    // The closing mark lies at word 2 + 2150 = 2152, which is byte 4304 of the 4308.
    std::memcpy(&mWords[kCellWordBase + kLibIndexCellCount], kMark, 4);
    mPages.SetGarbageCollector(&mCollector);
}

int CLibDataMemory::GetEntryCount(int kind)
{
    return kind >= 0 && kind < kLibStorageKindCount ? kCellCounts[kind] : 0;
}

uint16_t* CLibDataMemory::GetCell(int kind, int slot)
{
    if (slot < 0 || slot >= GetEntryCount(kind))
        return nullptr;
    return &mWords[kCellWordBase + CellStart(kind) + slot];
}

bool CLibDataMemory::StoreIndex() { return mIndexMemory.Write(mWords, mImageSize); }

bool CLibDataMemory::Open() { return mPages.Open() && mIndexMemory.Open(); }

bool CLibDataMemory::Format()
{
    // The cells are emptied only after the pages were formatted; if that fails, the index keeps
    // its references.
    if (!mPages.Format())
        return false;
    for (int c = 0; c < kLibIndexCellCount; ++c) mWords[kCellWordBase + c] = kLibEmptyCell;
    return mIndexMemory.Format();
}

const uint8_t* CLibDataMemory::FindRecord(int kind, int number, int* length)
{
    if (length)
        *length = 0;
    const uint16_t* cell = GetCell(kind, number);
    if (!cell || *cell == kLibEmptyCell)
        return nullptr;
    int stored = 0;
    const uint8_t* data = mPages.GetData(*cell, &stored);
    // A record shorter than its header counts as missing, so callers can read bytes 0 to 7 and
    // subtract the header size without checking again.
    if (!data || stored < kLibEntryHeaderSize)
        return nullptr;
    if (length)
        *length = stored;
    return data;
}

const uint8_t* CLibDataMemory::GetRaw(int kind, int number, int* length) { return FindRecord(kind, number, length); }

const uint8_t* CLibDataMemory::GetEntry(int kind, int number, int* length)
{
    const uint8_t* data = FindRecord(kind, number, length);
    if (!data)
        return nullptr;
    if (length)
        *length -= kLibEntryHeaderSize;
    return data + kLibEntryHeaderSize;
}

bool CLibDataMemory::GetDate(int kind, int number, uint32_t* date)
{
    const uint8_t* data = FindRecord(kind, number, nullptr);
    if (!data)
        return false;
    if (date)
        *date = ReadBE32(data + 4);
    return true;
}

bool CLibDataMemory::IsProtected(int kind, int number)
{
    const uint8_t* data = FindRecord(kind, number, nullptr);
    return data && data[2] != data[3];
}

int CLibDataMemory::Checked(int number)
{
    // Failure codes are negative and pass through here unchanged, so callers need only one test
    // for id < 0.
    if (number != kLibEmptyCell)
        return number;
    // The page number that marks an empty cell: the record would read as
    // empty.  Copy it to the next free place and drop this one.
    int length = 0;
    const uint8_t* data = mPages.GetData(number, &length);
    std::vector<uint8_t> copy;
    if (data)
        copy.assign(data, data + length);
    mPages.DeleteData(number);
    if (copy.empty())
        return -1;
    const int again = mPages.Append(copy.data(), length);
    // A second landing on the same page gives up instead of trying again.
    if (again == kLibEmptyCell) {
        mPages.DeleteData(again);
        return -1;
    }
    return again;
}

void CLibDataMemory::Reclaim()
{
    if (!mPages.CollectGarbage())
        std::fprintf(stderr, "library storage: a reclaiming step failed; the flash may fill up\n");
}

int CLibDataMemory::AddRecord(const uint8_t* header, const uint8_t* body, int length)
{
    return Checked(mPages.AppendWithPrefix(body, length, header, kLibEntryHeaderSize));
}

bool CLibDataMemory::WriteEntry(int kind, int number, const uint8_t* body, int length, const CLibStat* stat)
{
    uint16_t* cell = GetCell(kind, number);
    // An empty body may come with a null pointer. The limit is 65534 - 4 - 8 - 3 = 65519 bytes.
    if (!cell || length < 0 || length > kLibMaxBodyLength || (length > 0 && !body))
        return false;
    const uint16_t old = *cell;
    // Both protect bytes start with all bits set, which leaves SetProtect eight bits in each to
    // clear.
    uint8_t header[kLibEntryHeaderSize] = {static_cast<uint8_t>(kind), 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    WriteBE32(header + 4, stat ? stat->mDate : CurrentDateWord());
    // 0xFF becomes 0xFE, which differs from byte 3 and so marks the entry protected.
    if (stat && stat->mProtect)
        header[2] = ClearLowestBit(header[2]);
    int id;
    if (old == kLibEmptyCell)
        id = AddRecord(header, body, length);
    else
        id = Checked(mPages.ReplaceData(old, body, length, header, kLibEntryHeaderSize));
    if (id < 0)
        return false;
    // The record kept its page, so the cell is already right, and deleting old below would remove
    // the data just written.
    if (id == old)
        return true;
    *cell = static_cast<uint16_t>(id);
    if ((!stat || stat->mStoreIndex) && !StoreIndex()) {
        // The index in memory holds the entry; only its flash copy is late.
        std::fprintf(stderr, "library index: storing it failed\n");
    }
    if (old != kLibEmptyCell)
        mPages.DeleteData(old);
    Reclaim();
    return true;
}

bool CLibDataMemory::WriteRaw(int kind, int number, const uint8_t* raw, int length)
{
    if (!raw || length < kLibEntryHeaderSize)
        return false;
    // Only the date is taken from the raw header. The kind byte is written anew from the argument,
    // and the default status leaves the entry unprotected and stores the index.
    CLibStat stat;
    stat.mDate = ReadBE32(raw + 4);
    return WriteEntry(kind, number, raw + kLibEntryHeaderSize, length - kLibEntryHeaderSize, &stat);
}

bool CLibDataMemory::InsertRaw(int kind, int number, const uint8_t* raw, int length)
{
    uint16_t* target = GetCell(kind, number);
    if (!target || !raw || length < kLibEntryHeaderSize || length - kLibEntryHeaderSize > kLibMaxBodyLength)
        return false;
    // The new record first: a full flash leaves every entry where it was.
    uint8_t header[kLibEntryHeaderSize] = {static_cast<uint8_t>(kind), 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    // The date is already big-endian in the raw entry, so its bytes are copied unchanged.
    std::memcpy(header + 4, raw + 4, 4);
    const int id = AddRecord(header, raw + kLibEntryHeaderSize, length - kLibEntryHeaderSize);
    if (id < 0)
        return false;
    const int count = GetEntryCount(kind);
    // Kept before the shift overwrites it; its record is deleted once no cell refers to it.
    const uint16_t last = *GetCell(kind, count - 1);
    // Runs from the end so that no cell is overwritten before it is copied: inserting X at 1 in A
    // B C D gives A X B C.
    for (int s = count - 1; s > number; --s) *GetCell(kind, s) = *GetCell(kind, s - 1);
    *target = static_cast<uint16_t>(id);
    if (!StoreIndex())
        std::fprintf(stderr, "library index: storing it failed\n");
    if (last != kLibEmptyCell)
        mPages.DeleteData(last);
    Reclaim();
    return true;
}

// Fails on a slot that is already empty, whereas Delete accepts one. Protection is not looked at
// here, nor in WriteEntry, InsertRaw or Delete; only ClearAll respects it.
bool CLibDataMemory::Clear(int kind, int number)
{
    uint16_t* cell = GetCell(kind, number);
    if (!cell || *cell == kLibEmptyCell)
        return false;
    const uint16_t old = *cell;
    *cell = kLibEmptyCell;
    // The index is stored before the record is deleted, so that the flash copy does not go on
    // naming a deleted record.
    if (!StoreIndex())
        return false;
    return mPages.DeleteData(old);
}

bool CLibDataMemory::Delete(int kind, int number)
{
    uint16_t* cell = GetCell(kind, number);
    if (!cell)
        return false;
    const uint16_t old = *cell;
    const int count = GetEntryCount(kind);
    // Runs upwards, each cell taking its successor: deleting slot 1 of A B C D gives A C D and an
    // empty last slot.
    for (int s = number; s < count - 1; ++s) *GetCell(kind, s) = *GetCell(kind, s + 1);
    *GetCell(kind, count - 1) = kLibEmptyCell;
    if (!StoreIndex())
        return false;
    return old == kLibEmptyCell || mPages.DeleteData(old);
}

bool CLibDataMemory::ClearAll(int kind, bool includeProtected)
{
    const int count = GetEntryCount(kind);
    if (count == 0)
        return false;
    bool ok = true;
    // Avoids an index write when each slot was empty or skipped; the call then still succeeds.
    bool changed = false;
    for (int s = 0; s < count; ++s) {
        if (!includeProtected && IsProtected(kind, s))
            continue;
        uint16_t* cell = GetCell(kind, s);
        const uint16_t old = *cell;
        if (old == kLibEmptyCell)
            continue;
        *cell = kLibEmptyCell;
        changed = true;
        if (!mPages.DeleteData(old))
            ok = false;
    }
    // Stored once, whether or not the last slot was skipped.
    if (changed && !StoreIndex())
        return false;
    return ok;
}

// Turning protection on clears a bit of byte 2, turning it off clears one of byte 3, so byte 2 is
// level with byte 3 or one bit ahead. From FF/FF: on gives FE/FF, off FE/FE, on FC/FE, off FC/FC.
// After eight rounds both are 0 and the next change needs a fresh header.
bool CLibDataMemory::SetProtect(int kind, int number, bool on)
{
    const uint8_t* data = FindRecord(kind, number, nullptr);
    if (!data)
        return false;
    uint16_t* cell = GetCell(kind, number);
    const uint16_t old = *cell;
    uint8_t header[kLibEntryHeaderSize];
    // Works on a copy, which also carries the kind and date bytes over into the patched or
    // replaced header.
    std::memcpy(header, data, sizeof header);
    const bool isOn = header[2] != header[3];
    uint8_t& counter = on ? header[2] : header[3];
    int id;
    if (counter != 0) {
        // Asking for the state already set must not clear a bit, since that would flip the
        // protection.
        if (on != isOn)
            counter = ClearLowestBit(counter);
        id = Checked(mPages.PatchData(old, header, kLibEntryHeaderSize, 0));
    } else {
        // The bits of this header are used up: copy the record with a fresh one.
        header[2] = on ? 0xFE : 0xFF;
        header[3] = 0xFF;
        id = Checked(mPages.ReplacePrefix(old, header, kLibEntryHeaderSize));
    }
    if (id < 0)
        return false;
    if (id == old)
        return true;
    *cell = static_cast<uint16_t>(id);
    if (!StoreIndex())
        std::fprintf(stderr, "library index: storing it failed\n");
    Reclaim();
    return true;
}

// ---------------------------------------------------------------------------

void CLibDataInfoPreset::Fill()
{
    // Libraries built from fixed rows have no fill function and skip this. Otherwise concurrent
    // first readers wait until mRows and mCount are set.
    if (mFill) std::call_once(mFilled, [this] { mFill(mRows, mCount); });
}

int CLibDataInfoPreset::Count()
{
    // The count is 0 until the fill has run, so it must come first.
    Fill();
    return mCount;
}

const uint8_t* CLibDataInfoPreset::GetEntry(int number, int* length)
{
    Fill();
    if (length)
        *length = 0;
    // The length has already been zeroed, so a failed lookup reports 0. Preset bodies carry no
    // record header, hence no offset is applied below.
    if (number < 0 || number >= mCount || !mRows)
        return nullptr;
    if (length)
        *length = static_cast<int>(mRows[number].mLength);
    return mRows[number].mBody;
}

// ---------------------------------------------------------------------------

namespace {

CLibDataMemory* gLibDataMemory = nullptr;
CLibDataInfoMemory* gLibDataInfo[kLibStorageKindCount] = {};
int gFormatCount = 0;

}  // namespace

int CLibDataMemory::GetFormatCount() { return gFormatCount; }

CLibDataMemory* GetLibDataMemory() { return gLibDataMemory; }

void CreateLibDataMemory()
{
    // A second call keeps the existing index and its libraries.
    if (gLibDataMemory)
        return;
    gLibDataMemory = new CLibDataMemory;
    for (int k = 0; k < kLibStorageKindCount; ++k) gLibDataInfo[k] = new CLibDataInfoMemory(k, gLibDataMemory);
}

void DestroyLibDataMemory()
{
    // The library objects hold a pointer to the index, so they go first. Iterating by reference
    // lets the array elements themselves be nulled, after which the accessors return null and
    // creation can run again.
    for (CLibDataInfoMemory*& info : gLibDataInfo) {
        delete info;
        info = nullptr;
    }
    delete gLibDataMemory;
    gLibDataMemory = nullptr;
}

CLibDataInfoMemory* GetLibDataInfoMemory(int kind)
{
    return kind >= 0 && kind < kLibStorageKindCount ? gLibDataInfo[kind] : nullptr;
}

bool FormatLibraryStorage()
{
    // Counts calls, including those that fail or find no index.
    ++gFormatCount;
    return gLibDataMemory && gLibDataMemory->Format();
}
