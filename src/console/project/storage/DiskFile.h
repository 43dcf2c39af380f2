// Files and folders of the storage media: a data stream over one file, the
// enumeration of a folder, the entries that the file lists hold, the lists
// themselves (in the order added, or sorted by name) with look-up by number
// and by name, and the scans that walk a folder and hand each entry on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/runtime/DataStream.h"
#include "console/widgets/message/CmdHandler.h"
#include "host/os/os_disk.h"
#include "console/project/storage/DiskPath.h"

class CDiskFile : public CDataStreamRW {
public:
    explicit CDiskFile(const CPath& path) : mPath(path) {}
    ~CDiskFile() override { Close(); }
    CDiskFile(const CDiskFile&) = delete;
    CDiskFile& operator=(const CDiskFile&) = delete;

    // Close first, clear the result, then open "rb", "wb" or "ab+"; a
    // failure keeps the storage code as the result.
    bool OpenRead() override;
    bool OpenWrite() override;
    bool OpenAppend();
    void Close() override;
    bool IsOpen() const { return mHandle >= 0; }
    const char* GetMode() const { return mMode; }

    int GetSize() const override;
    int ReadRaw(void* buffer, int n) override;
    int WriteRaw(const void* buffer, int n) override;
    // A short count passes on the file's own code (-1 or -2 when it has none).
    int Read(void* buffer, int n) override;
    int Write(const void* buffer, int n) override;
    bool Seek(int position) override;
    bool Skip(int delta) override;

private:
    bool Open(os::DiskOpenMode mode, const char* text);

    CPath mPath;
    int mHandle = -1;
    const char* mMode = nullptr;
};

// One entry as the folder enumeration delivers it.
struct SDiskEntry {
    std::string name;
    int size = 0;
    int64_t time = 0;  // modification, seconds since 1970
    uint16_t attributes = 0;
};

class CDiskDir : public CExceptionResult {
public:
    // The folder of the path (its leaf is left out).
    explicit CDiskDir(const CPath& folder);

    bool Open();
    bool Next(SDiskEntry* record);
    bool SeekEntry(int n);
    bool SkipEntries(int n);
    void Close();
    int GetCount() const { return mCount; }

private:
    CPath mFolder;
    os::DiskDir mDir;
    int mCount = 0;
    SDiskEntry mCurrent;
};

// Packed DOS date of a time: bits 25-31 year - 1980, 21-24 month, 16-20 day,
// 11-15 hour, 5-10 minute, 0-4 seconds / 2 (local time; 0 before 1980).
uint32_t DosDateOf(int64_t time);

class CFileInfo {
public:
    static constexpr int kNameSize = 1025;

    CFileInfo() { mName[0] = 0; }
    virtual ~CFileInfo() = default;
    CFileInfo(const CFileInfo& other);
    CFileInfo& operator=(const CFileInfo& other);

    virtual bool FillFromEntry(const CPath& folder, const SDiskEntry& entry, int number);
    // Status of the folder's entry of that name; false when there is none.
    virtual bool Fill(const CPath& folder, const char* name, int number);
    virtual void SetName(const char* name);

    const char* GetName() const { return mName; }
    int GetNumber() const { return mNumber; }
    void SetNumber(int number) { mNumber = number; }
    int GetSize() const { return mSize; }
    uint16_t GetAttributes() const { return mAttributes; }
    uint32_t GetDate() const { return mDate; }
    bool IsFolder() const { return (mAttributes & kFileAttrFolder) != 0; }

    CFileInfo* GetPrev() const { return mPrev; }
    CFileInfo* GetNext() const { return mNext; }

private:
    friend class CFileInfoContainer;
    CFileInfo* mPrev = nullptr;
    CFileInfo* mNext = nullptr;

    char mName[kNameSize];
    int mNumber = 0;
    int mSize = 0;
    uint16_t mAttributes = 0;
    uint32_t mDate = 0;
};

// A list of entries (owned: Clear and the destructor delete them) with a
// hash chain by number and one by name.
class CFileInfoContainer {
public:
    explicit CFileInfoContainer(int buckets = 100);
    virtual ~CFileInfoContainer();
    CFileInfoContainer(const CFileInfoContainer&) = delete;
    CFileInfoContainer& operator=(const CFileInfoContainer&) = delete;

    // Appends (takes the entry over).
    virtual void Add(CFileInfo* entry);
    // False when no entry has the old name.
    virtual bool Rename(const char* oldName, const char* newName);
    // Takes the entry out (not deleted); false for none.
    virtual bool Remove(CFileInfo* entry);
    virtual CFileInfo* GetAt(int position);
    virtual CFileInfo* FindByName(const char* name);
    // With a position: walks the list and stores the entry's position there.
    virtual CFileInfo* FindByNumber(int number, int* position = nullptr);
    void Clear();

    int GetCount() const { return mCount; }
    CFileInfo* GetFirst() const { return mFirst; }
    CFileInfo* GetLast() const { return mLast; }
    // The position of the entry, -1 when it is not listed.
    int IndexOf(const CFileInfo* entry) const;

protected:
    void Link(CFileInfo* entry, CFileInfo* before);
    void ChainAdd(CFileInfo* entry);
    void ChainRemove(CFileInfo* entry);
    void NameChainAdd(CFileInfo* entry);
    void NameChainRemove(CFileInfo* entry);
    int NumberBucket(int number) const;
    int NameBucket(const char* name) const;

    uint8_t mLock = 0;

private:
    CFileInfo* mFirst = nullptr;
    CFileInfo* mLast = nullptr;
    int mCount = 0;
    int mBuckets;
    std::vector<std::vector<std::pair<int, CFileInfo*>>> mByNumber;
    std::vector<std::vector<std::pair<std::string, CFileInfo*>>> mByName;
};

// Sorted by name (letters a-z compared as upper case; equal names go after
// those already listed).
class CFileInfoContainerNameSort : public CFileInfoContainer {
public:
    using CFileInfoContainer::CFileInfoContainer;
    void Add(CFileInfo* entry) override;
    bool Rename(const char* oldName, const char* newName) override;
};

// Compares two names with the letters a-z taken as upper case.
int CompareFileNames(const char* a, const char* b);

// Walks the folder of the path and hands each entry to OnEntry.  The holder
// part stops the walk when the bound command is asked to stop.
class CDiskScan : public CPath, public CCmdHolder {
public:
    explicit CDiskScan(const CPath& folder);

    // 0 at the end of the folder, 1 when OnEntry ended the walk, 2 when told
    // to stop, else the folder's code.
    int Scan();
    virtual void OnScanStart() {}
    virtual bool OnEntry(const SDiskEntry& entry, int number) = 0;

    // The command whose stop request ends the walk (null: none).
    void Bind(CCmdHandler* command) { mCommand = command; }
    bool IsStopRequested() const override { return mCommand && mCommand->IsStopRequested(); }

private:
    CCmdHandler* mCommand = nullptr;
    SDiskEntry mEntry;
};

// Stops at the entry named as the path's leaf (the scan answers 1 then).
class CDiskScanName : public CDiskScan {
public:
    using CDiskScan::CDiskScan;
    bool OnEntry(const SDiskEntry& entry, int number) override;
};

// Proposes a free name: base name, number ("%02d" up to 99), extension.
class CDiskScanUniqueName : public CDiskScanName {
public:
    CDiskScanUniqueName(const CPath& folder, const char* base, const char* extension, int first);

    // Makes the folder (with parents), then tries the numbers from the first
    // on; 0 when the leaf holds a free name, else the last scan's result.
    int FindUniqueName();

private:
    char mName[CFileInfo::kNameSize] = {};
    std::string mBase;
    std::string mExtension;
    bool mHasExtension;
    int mFirst;
};
