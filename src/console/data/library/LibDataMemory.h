// The library storage: every entry of every user library lives as one record
// in the emulated flash, found through a shared index of 16-bit cells; the
// factory presets are constant tables.
//
// Entry record (the data of one page-memory record):
//   0  storage kind of the entry
//   1  0xFF
//   2  protect byte A      protected while A != B
//   3  protect byte B
//   4  packed date word, big-endian
//   8  the entry body, padded with 0xFF to a multiple of 4 bytes
// A raw entry is those bytes as stored: the 8-byte header and the body.
//
// Index image (4,308 bytes, host byte order): "LIB ", 2,150 cells grouped by
// storage kind, "LIB ".  A cell holds the page number of its entry's record,
// or 0xFFFF for an empty slot.  Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "console/params/flash/FlashMemory.h"

constexpr int kLibEntryHeaderSize = 8;
constexpr uint16_t kLibEmptyCell = 0xFFFF;
constexpr int kLibStorageKindCount = 12;
constexpr int kLibIndexImageSize = 4308;
constexpr int kLibIndexCellCount = 2150;
// The longest body a record can hold (its end field is 16 bits wide).
constexpr int kLibMaxBodyLength = 0xFFFE - 4 - kLibEntryHeaderSize - 3;

// Storage kinds (cell groups of the index).
enum LibStorageKind : int {
    kLibStoreScene = 0,
    kLibStoreFx = 1,  // effect and GEQ entries
    kLibStoreCh = 2,
    kLibStoreOutCh = 3,
    kLibStoreGate = 4,
    kLibStoreComp = 5,  // compressor and output-channel compressor entries
    kLibStoreFltEq = 6,
    kLibStoreOutEq = 7,
    kLibStoreLmt = 8,
    kLibStoreInPb = 9,
    kLibStoreOutPb = 10,
    kLibStoreQuillo = 11,
};

// The status handed to a write.
class CLibStat {
public:
    virtual ~CLibStat() = default;

    uint32_t mDate = 0;       // packed date word
    uint8_t mProtect = 0;     // store the entry protected
    uint8_t mStoreIndex = 1;  // 0: leave storing the index to a later Flush
};

// The entries of one library.  Numbers outside 0 .. Count()-1 and empty
// slots fail every read and write without side effects.
class CLibDataInfo {
public:
    virtual ~CLibDataInfo() = default;

    // The entry body and its stored length (padding included), or null.
    virtual const uint8_t* GetEntry(int number, int* length) = 0;
    // True when the entry was stored.
    virtual bool WriteEntry(int number, const uint8_t* body, int length, const CLibStat* stat) = 0;
    virtual bool Clear(int number) = 0;
    // Clears the entry and moves every later entry down one slot.
    virtual bool Delete(int number) = 0;
    virtual bool ClearAll(bool includeProtected) = 0;
    virtual bool SetProtect(int number, bool on) = 0;
    // Stores the index image.
    virtual bool Flush() = 0;
    virtual bool IsProtected(int number) = 0;
    virtual bool IsPreset() = 0;
    virtual int Count() = 0;
    virtual bool GetDate(int number, uint32_t* date) = 0;
    // The raw entry (header and body as stored) and its length, or null.
    virtual const uint8_t* GetRaw(int number, int* length) = 0;
    // Stores a raw entry with its date, unprotected.
    virtual bool WriteRaw(int number, const uint8_t* raw, int length) = 0;
    // Moves the entries from number on up one slot (the last one is
    // dropped) and stores the raw entry at number.
    virtual bool InsertRaw(int number, const uint8_t* raw, int length) = 0;
};

// The library index.
class CLibDataMemoryBase {
public:
    // Tells the flash page memory which records are still referenced.
    class CLibDataGC : public CFlashPageDataMemory::CGarbageCollector {
    public:
        explicit CLibDataGC(CLibDataMemoryBase* index) : mIndex(index) {}
        // True when a cell of the record's storage kind holds the number.
        bool IsLive(int number, const uint8_t* data) override;
        // The cell that held the old number takes the new one.
        bool OnMoved(int newNumber, const uint8_t* newData, int oldNumber) override;
        // Stores the index image.
        void OnCollected() override;

    private:
        CLibDataMemoryBase* mIndex;
    };

    CLibDataMemoryBase() : mCollector(this) {}
    virtual ~CLibDataMemoryBase() = default;
    CLibDataMemoryBase(const CLibDataMemoryBase&) = delete;
    CLibDataMemoryBase& operator=(const CLibDataMemoryBase&) = delete;

    virtual int GetKindCount() = 0;
    // 0 for an unknown kind.
    virtual int GetEntryCount(int kind) = 0;
    // Null for an unknown kind or a slot outside 0 .. count-1.
    virtual uint16_t* GetCell(int kind, int slot) = 0;
    // Writes the index image into the flash.
    virtual bool StoreIndex() = 0;

    // The slot of kind whose cell holds id, -1 when none does.
    int FindSlotOfId(int kind, int id);

protected:
    CLibDataGC mCollector;
};

class CLibDataMemory : public CLibDataMemoryBase {
public:
    // The entry records in blocks 32 to 95 (8 MB), the index image in the
    // last four blocks but two.  Both join the flash's memory list.
    CLibDataMemory();

    int GetKindCount() override { return kLibStorageKindCount; }
    int GetEntryCount(int kind) override;
    uint16_t* GetCell(int kind, int slot) override;
    bool StoreIndex() override;

    // Opens both flash memories (CFlashDataMemory::OpenAll does the same).
    bool Open();
    // Erases the entries and the index: every library is empty.
    bool Format();

    // The operations of CLibDataInfo on storage kind `kind`.
    const uint8_t* GetEntry(int kind, int number, int* length);
    const uint8_t* GetRaw(int kind, int number, int* length);
    bool GetDate(int kind, int number, uint32_t* date);
    bool IsProtected(int kind, int number);
    bool WriteEntry(int kind, int number, const uint8_t* body, int length, const CLibStat* stat);
    bool WriteRaw(int kind, int number, const uint8_t* raw, int length);
    bool InsertRaw(int kind, int number, const uint8_t* raw, int length);
    bool Clear(int kind, int number);
    bool Delete(int kind, int number);
    bool ClearAll(int kind, bool includeProtected);
    bool SetProtect(int kind, int number, bool on);

    const uint8_t* GetImage() const { return reinterpret_cast<const uint8_t*>(mWords); }
    // How often FormatLibraryStorage ran.
    static int GetFormatCount();
    CFlashPageDataMemory& GetPageMemory() { return mPages; }

private:
    // The record of a used cell, with its data length.
    const uint8_t* FindRecord(int kind, int number, int* length);
    // A page number the index can hold: a record that landed on the page
    // whose number is the empty-cell mark is copied elsewhere and deleted.
    int Checked(int number);
    // One reclaiming step after a stored change; a failure is only logged,
    // the change itself is stored.
    void Reclaim();
    // Stores the header and body as a new record.
    int AddRecord(const uint8_t* header, const uint8_t* body, int length);

    // The index image as 16-bit words (the cells start at word 2).
    uint16_t mWords[kLibIndexImageSize / 2];
    int mImageSize = kLibIndexImageSize;
    CFlashPageDataMemory mPages;
    CFlashVariDataMemory mIndexMemory;
};

// A user library: one storage kind of the index.
class CLibDataInfoMemory : public CLibDataInfo {
public:
    CLibDataInfoMemory(int kind, CLibDataMemory* index) : mKind(static_cast<uint8_t>(kind)), mIndex(index) {}

    const uint8_t* GetEntry(int number, int* length) override { return mIndex->GetEntry(mKind, number, length); }
    bool WriteEntry(int number, const uint8_t* body, int length, const CLibStat* stat) override
    {
        return mIndex->WriteEntry(mKind, number, body, length, stat);
    }
    bool Clear(int number) override { return mIndex->Clear(mKind, number); }
    bool Delete(int number) override { return mIndex->Delete(mKind, number); }
    bool ClearAll(bool includeProtected) override { return mIndex->ClearAll(mKind, includeProtected); }
    bool SetProtect(int number, bool on) override { return mIndex->SetProtect(mKind, number, on); }
    bool Flush() override { return mIndex->StoreIndex(); }
    bool IsProtected(int number) override { return mIndex->IsProtected(mKind, number); }
    bool IsPreset() override { return false; }
    int Count() override { return mIndex->GetEntryCount(mKind); }
    bool GetDate(int number, uint32_t* date) override { return mIndex->GetDate(mKind, number, date); }
    const uint8_t* GetRaw(int number, int* length) override { return mIndex->GetRaw(mKind, number, length); }
    bool WriteRaw(int number, const uint8_t* raw, int length) override
    {
        return mIndex->WriteRaw(mKind, number, raw, length);
    }
    bool InsertRaw(int number, const uint8_t* raw, int length) override
    {
        return mIndex->InsertRaw(mKind, number, raw, length);
    }

    int GetKind() const { return mKind; }

private:
    uint8_t mKind;
    CLibDataMemory* mIndex;
};

// A factory preset library: constant entry bodies; every writer fails.
class CLibDataInfoPreset : public CLibDataInfo {
public:
    struct SRow {
        uint32_t mLength;
        const uint8_t* mBody;
    };

    // Sets the rows, which stay valid as long as the library.
    using RowsFill = std::function<void(const SRow*& rows, int& count)>;

    CLibDataInfoPreset(const SRow* rows, int count) : mRows(rows), mCount(count) {}
    // Rows made when the library is first read (by any thread): fill runs
    // once, then.
    explicit CLibDataInfoPreset(RowsFill fill) : mFill(std::move(fill)) {}

    const uint8_t* GetEntry(int number, int* length) override;
    bool WriteEntry(int, const uint8_t*, int, const CLibStat*) override { return false; }
    bool Clear(int) override { return false; }
    bool Delete(int) override { return false; }
    bool ClearAll(bool) override { return false; }
    bool SetProtect(int, bool) override { return false; }
    bool Flush() override { return true; }
    bool IsProtected(int) override { return false; }
    bool IsPreset() override { return true; }
    int Count() override;
    bool GetDate(int, uint32_t*) override { return false; }
    const uint8_t* GetRaw(int, int*) override { return nullptr; }
    bool WriteRaw(int, const uint8_t*, int) override { return false; }
    bool InsertRaw(int, const uint8_t*, int) override { return false; }

private:
    void Fill();

    const SRow* mRows = nullptr;
    int mCount = 0;
    RowsFill mFill;
    std::once_flag mFilled;
};

// The program's library index; null outside CreateLibDataMemory ..
// DestroyLibDataMemory.
CLibDataMemory* GetLibDataMemory();
// Start-up: after the emulated flash, before the flash memories are opened.
// Makes the index and the storage of every user library.
void CreateLibDataMemory();
void DestroyLibDataMemory();
// The user library of a storage kind (0 to 11); null outside the start-up
// pair or for another kind.
CLibDataInfoMemory* GetLibDataInfoMemory(int kind);
// Formats the program's index (at start-up and by the Initialize command).
bool FormatLibraryStorage();
