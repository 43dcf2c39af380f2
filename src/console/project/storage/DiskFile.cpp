/*
 * Wraps the host's disk calls for files and folders, and builds file lists and folder scans on
 * top. Files and folders keep the last error as a result code, which Open clears.
 * CFileInfoContainer owns its entries in a doubly linked list and indexes them by number and by
 * name; list and chains must change together, under mLock. CDiskScan walks a folder and hands each
 * entry to OnEntry, which ends the walk by returning false; the unique-name search repeats such
 * scans until a name is free.
 */
#include "console/project/storage/DiskFile.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "console/runtime/RtmTask.h"
#include "host/os/os_time.h"

// ---- files

bool CDiskFile::Open(os::DiskOpenMode mode, const char* text)
{
    // Closing first resets the handle and mode, so a failed open leaves the file closed and not
    // still on its previous handle.
    Close();
    ClearResult();
    const int handle = os::DiskOpen(mPath.GetHostRel(), mode);
    if (handle < 0) {
        SetResult(handle);
        return false;
    }
    mHandle = handle;
    mMode = text;
    return true;
}

bool CDiskFile::OpenRead()
{
    return Open(os::DiskOpenMode::Read, "rb");
}

bool CDiskFile::OpenWrite()
{
    return Open(os::DiskOpenMode::Write, "wb");
}

bool CDiskFile::OpenAppend()
{
    return Open(os::DiskOpenMode::Append, "ab+");
}

void CDiskFile::Close()
{
    os::DiskClose(mHandle);
    mHandle = -1;
    mMode = nullptr;
}

int CDiskFile::GetSize() const
{
    os::DiskStatus st;
    // An open file is measured through its handle, a closed one through its path. A failure gives
    // 0, the same as an empty file.
    const int r = mHandle >= 0 ? os::DiskHandleStatus(mHandle, &st) : os::DiskGetStatus(mPath.GetHostRel(), &st);
    if (r != 0) return 0;
    return st.size > INT_MAX ? INT_MAX : static_cast<int>(st.size);
}

int CDiskFile::ReadRaw(void* buffer, int n)
{
    // A closed file gives 0 without setting a result; a short count is returned as it is.
    if (mHandle < 0) return 0;
    const int r = os::DiskRead(mHandle, buffer, n);
    if (r < 0) {
        SetResult(r);
        return 0;
    }
    return r;
}

int CDiskFile::WriteRaw(const void* buffer, int n)
{
    if (mHandle < 0) return 0;
    const int r = os::DiskWrite(mHandle, buffer, n);
    if (r < 0) {
        SetResult(r);
        return 0;
    }
    return r;
}

// All or nothing: with 6 bytes left and 10 asked for, ReadRaw returns 6 and this returns 0 with
// result -1. An error already recorded is kept. The buffer may hold the partial data, and the
// position has moved on.
int CDiskFile::Read(void* buffer, int n)
{
    if (ReadRaw(buffer, n) == n) return n;
    if (IsOK()) SetResult(-1);
    return 0;
}

int CDiskFile::Write(const void* buffer, int n)
{
    if (WriteRaw(buffer, n) == n) return n;
    if (IsOK()) SetResult(-2);
    return 0;
}

bool CDiskFile::Seek(int position)
{
    // The last argument picks the origin: 0 counts from the start of the file, and 1 in Skip from
    // the current position.
    const int r = mHandle < 0 ? os::kDiskParamInvalid : os::DiskSeek(mHandle, position, 0);
    return r == 0 || SetResult(r);
}

bool CDiskFile::Skip(int delta)
{
    const int r = mHandle < 0 ? os::kDiskParamInvalid : os::DiskSeek(mHandle, delta, 1);
    return r == 0 || SetResult(r);
}

// ---- folders

CDiskDir::CDiskDir(const CPath& folder) : mFolder(folder)
{
    mFolder.SetLeaf(nullptr);
}

bool CDiskDir::Open()
{
    Close();
    ClearResult();
    const int r = mDir.Open(mFolder.GetHostRel());
    if (r != 0) return SetResult(r);
    return true;
}

bool CDiskDir::Next(SDiskEntry* record)
{
    os::DiskEntry entry;
    if (!mDir.Next(&entry)) return false;
    mCurrent.name = entry.name;
    mCurrent.size = entry.status.size > INT_MAX ? INT_MAX : static_cast<int>(entry.status.size);
    mCurrent.time = entry.status.modified;
    mCurrent.attributes = entry.status.attributes;
    if (record) *record = mCurrent;
    // mCount is the number of entries given out since Open, and so the current position that
    // SkipEntries counts from.
    ++mCount;
    return true;
}

bool CDiskDir::SeekEntry(int n)
{
    // There is no way to step back, so the folder is reopened and n entries are read past. From
    // position 5, SkipEntries(-2) reopens and reads 3.
    if (!Open()) return false;
    for (int i = 0; i < n; ++i)
        if (!Next(nullptr)) return false;
    return true;
}

bool CDiskDir::SkipEntries(int n)
{
    const int to = mCount + n;
    return SeekEntry(to < 0 ? 0 : to);
}

void CDiskDir::Close()
{
    mDir.Close();
    mCount = 0;
}

// ---- entries

uint32_t DosDateOf(int64_t time)
{
    const time_t t = static_cast<time_t>(time);
    struct tm tm {};
    // The year field has 7 bits counted from 1980, while tm_year counts from 1900, hence 80 to
    // 207. Other years give 0.
    if (!os::LocalTime(t, &tm) || tm.tm_year < 80 || tm.tm_year > 80 + 127) return 0;
    // Seconds are halved to fit 5 bits, so odd seconds are lost: 10:20:31 gives low bits 10 * 2048
    // + 20 * 32 + 15 = 21135.
    return static_cast<uint32_t>(tm.tm_year - 80) << 25 | static_cast<uint32_t>(tm.tm_mon + 1) << 21 |
           static_cast<uint32_t>(tm.tm_mday) << 16 | static_cast<uint32_t>(tm.tm_hour) << 11 |
           static_cast<uint32_t>(tm.tm_min) << 5 | static_cast<uint32_t>(tm.tm_sec / 2);
}

CFileInfo::CFileInfo(const CFileInfo& other)
{
    *this = other;
}

CFileInfo& CFileInfo::operator=(const CFileInfo& other)
{
    if (this == &other) return *this;
    std::memcpy(mName, other.mName, sizeof mName);
    mNumber = other.mNumber;
    mSize = other.mSize;
    mAttributes = other.mAttributes;
    mDate = other.mDate;
    return *this;  // the links stay: they belong to the list
}

bool CFileInfo::FillFromEntry(const CPath& /*folder*/, const SDiskEntry& entry, int number)
{
    mNumber = number;
    mSize = entry.size;
    mAttributes = entry.attributes;
    SetName(entry.name.c_str());
    mDate = DosDateOf(entry.time);
    return true;
}

bool CFileInfo::Fill(const CPath& folder, const char* name, int number)
{
    mNumber = number;
    CDiskPath path(folder);
    // ".." is not set as a leaf, so the status then read is that of the path as given. On failure
    // only the number has changed.
    if (!name || (std::strcmp(name, "..") != 0 && !path.SetLeaf(name))) return false;
    SDiskStatus status;
    if (path.GetStatus(&status) != 0) return false;
    SetName(name);
    mSize = status.size > INT_MAX ? INT_MAX : static_cast<int>(status.size);
    mAttributes = status.attributes;
    mDate = DosDateOf(status.modified);
    return true;
}

void CFileInfo::SetName(const char* name)
{
    // A longer name is cut to fit mName, and the name chains then use the cut form.
    std::snprintf(mName, sizeof mName, "%s", name ? name : "");
}

// ---- lists

CFileInfoContainer::CFileInfoContainer(int buckets)
    : mBuckets(buckets > 0 ? buckets : 1),
      mByNumber(static_cast<size_t>(mBuckets)),
      mByName(static_cast<size_t>(mBuckets))
{
}

CFileInfoContainer::~CFileInfoContainer()
{
    Clear();
}

int CFileInfoContainer::NumberBucket(int number) const
{
    // The remainder takes the sign of the number: -7 with 5 buckets gives -2 and so bucket 2. The
    // constructor keeps mBuckets at 1 or more, so this never divides by 0.
    const int b = number % mBuckets;
    return b < 0 ? -b : b;
}

int CFileInfoContainer::NameBucket(const char* name) const
{
    int sum = 0;
    // Summing as signed char gives the same bucket whether or not plain char is signed; the sum
    // can be negative, so the sign is dropped below.
    for (const char* p = name; *p; ++p) sum += static_cast<signed char>(*p);
    const int b = sum % mBuckets;
    return b < 0 ? -b : b;
}

void CFileInfoContainer::NameChainAdd(CFileInfo* entry)
{
    auto& bucket = mByName[static_cast<size_t>(NameBucket(entry->mName))];
    // The first entry with a name keeps it. A later one with the same name stays in the list but
    // cannot be found by name.
    for (const auto& [key, e] : bucket)
        if (key == entry->mName) return;
    bucket.emplace_back(entry->mName, entry);
}

void CFileInfoContainer::NameChainRemove(CFileInfo* entry)
{
    // The bucket comes from the present name, so this has to run before the name changes.
    // ChainRemove relies on the number in the same way.
    auto& bucket = mByName[static_cast<size_t>(NameBucket(entry->mName))];
    for (auto it = bucket.begin(); it != bucket.end(); ++it)
        if (it->second == entry) {
            bucket.erase(it);
            return;
        }
}

void CFileInfoContainer::ChainAdd(CFileInfo* entry)
{
    auto& bucket = mByNumber[static_cast<size_t>(NumberBucket(entry->mNumber))];
    bool present = false;
    for (const auto& [key, e] : bucket) present = present || key == entry->mNumber;
    if (!present) bucket.emplace_back(entry->mNumber, entry);
    NameChainAdd(entry);
}

void CFileInfoContainer::ChainRemove(CFileInfo* entry)
{
    auto& bucket = mByNumber[static_cast<size_t>(NumberBucket(entry->mNumber))];
    for (auto it = bucket.begin(); it != bucket.end(); ++it)
        if (it->second == entry) {
            bucket.erase(it);
            break;
        }
    NameChainRemove(entry);
}

// Puts entry ahead of before, or at the end when before is null. The caller holds mLock, and entry
// must not be in a list already.
void CFileInfoContainer::Link(CFileInfo* entry, CFileInfo* before)
{
    entry->mNext = before;
    entry->mPrev = before ? before->mPrev : mLast;
    if (entry->mPrev)
        entry->mPrev->mNext = entry;
    else
        mFirst = entry;
    if (before)
        before->mPrev = entry;
    else
        mLast = entry;
    ++mCount;
    ChainAdd(entry);
}

// The container takes ownership: Clear deletes whatever is still linked.
void CFileInfoContainer::Add(CFileInfo* entry)
{
    if (!entry) return;
    RtmLock(&mLock);
    Link(entry, nullptr);
    RtmUnlock(&mLock);
}

bool CFileInfoContainer::Rename(const char* oldName, const char* newName)
{
    CFileInfo* entry = FindByName(oldName);
    if (!entry || !newName) return false;
    RtmLock(&mLock);
    // Out of the old name's bucket first, then into the new one's. The entry keeps its place in
    // the list.
    NameChainRemove(entry);
    entry->SetName(newName);
    NameChainAdd(entry);
    RtmUnlock(&mLock);
    return true;
}

// Unlinks without deleting, so the entry belongs to the caller afterwards. The IndexOf walk
// refuses an entry that is not in this list.
bool CFileInfoContainer::Remove(CFileInfo* entry)
{
    if (!entry || IndexOf(entry) < 0) return false;
    RtmLock(&mLock);
    (entry->mPrev ? entry->mPrev->mNext : mFirst) = entry->mNext;
    (entry->mNext ? entry->mNext->mPrev : mLast) = entry->mPrev;
    entry->mPrev = entry->mNext = nullptr;
    --mCount;
    ChainRemove(entry);
    RtmUnlock(&mLock);
    return true;
}

CFileInfo* CFileInfoContainer::GetAt(int position)
{
    if (position < 0 || position >= mCount) return nullptr;
    RtmLock(&mLock);
    CFileInfo* e = nullptr;
    // Walks from the nearer end: position 8 of 10 is one step back from the last.
    if (position < mCount / 2) {
        e = mFirst;
        for (int i = 0; i < position; ++i) e = e->mNext;
    } else {
        e = mLast;
        for (int i = mCount - 1; i > position; --i) e = e->mPrev;
    }
    RtmUnlock(&mLock);
    return e;
}

CFileInfo* CFileInfoContainer::FindByName(const char* name)
{
    if (!name) return nullptr;
    RtmLock(&mLock);
    CFileInfo* found = nullptr;
    for (const auto& [key, e] : mByName[static_cast<size_t>(NameBucket(name))])
        if (key == name) {
            found = e;
            break;
        }
    RtmUnlock(&mLock);
    return found;
}

CFileInfo* CFileInfoContainer::FindByNumber(int number, int* position)
{
    RtmLock(&mLock);
    CFileInfo* found = nullptr;
    // Without a position the number chain answers. With one, its value on entry is a hint for
    // which end to start from, and it is overwritten only when the number is found.
    if (!position) {
        for (const auto& [key, e] : mByNumber[static_cast<size_t>(NumberBucket(number))])
            if (key == number) {
                found = e;
                break;
            }
    } else if (*position >= 0 && *position < mCount / 2) {
        int i = 0;
        for (CFileInfo* e = mFirst; e && !found; e = e->mNext, ++i)
            if (e->mNumber == number) {
                found = e;
                *position = i;
            }
    } else {
        int i = mCount - 1;
        for (CFileInfo* e = mLast; e && !found; e = e->mPrev, --i)
            if (e->mNumber == number) {
                found = e;
                *position = i;
            }
    }
    RtmUnlock(&mLock);
    return found;
}

int CFileInfoContainer::IndexOf(const CFileInfo* entry) const
{
    int i = 0;
    // Only addresses are compared; entry itself is not read.
    for (CFileInfo* e = mFirst; e; e = e->mNext, ++i)
        if (e == entry) return i;
    return -1;
}

void CFileInfoContainer::Clear()
{
    RtmLock(&mLock);
    for (CFileInfo* e = mFirst; e;) {
        CFileInfo* next = e->mNext;
        delete e;
        e = next;
    }
    mFirst = mLast = nullptr;
    mCount = 0;
    // The chains hold pointers to the entries just deleted, so they have to be emptied too.
    for (auto& b : mByNumber) b.clear();
    for (auto& b : mByName) b.clear();
    RtmUnlock(&mLock);
}

int CompareFileNames(const char* a, const char* b)
{
    // Only a..z are folded, and bytes compare as unsigned, so those from 128 up sort after ASCII.
    // A name that is the start of another sorts first.
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : static_cast<unsigned char>(c); };
    for (;; ++a, ++b) {
        const unsigned char x = up(*a), y = up(*b);
        if (x != y) return x < y ? -1 : 1;
        if (!x) return 0;
    }
}

void CFileInfoContainerNameSort::Add(CFileInfo* entry)
{
    if (!entry) return;
    RtmLock(&mLock);
    // Skips equal names too, so a new entry goes behind those that compare the same.
    CFileInfo* before = GetFirst();
    while (before && CompareFileNames(before->GetName(), entry->GetName()) <= 0) before = before->GetNext();
    Link(entry, before);
    RtmUnlock(&mLock);
}

bool CFileInfoContainerNameSort::Rename(const char* oldName, const char* newName)
{
    CFileInfo* entry = FindByName(oldName);
    if (!entry || !newName) return false;
    // Taking the entry out and adding it again moves it to its new sorted place. Remove must come
    // before SetName, while the chains still match the old name.
    Remove(entry);
    entry->SetName(newName);
    Add(entry);
    return true;
}

// ---- scans

CDiskScan::CDiskScan(const CPath& folder) : CPath(folder), CCmdHolder(nullptr, nullptr) {}

int CDiskScan::Scan()
{
    OnScanStart();
    // CDiskDir clears the leaf in its own copy, so the leaf of this scan stays available to
    // OnEntry.
    CDiskDir dir(*this);
    if (!dir.Open()) return dir.GetResult();
    for (int number = 0;; ++number) {
        // Returns 2 when stopped, 0 when the folder is read to its end, 1 when OnEntry refused an
        // entry, or else the error from opening.
        if (IsStopRequested()) return 2;
        if (!dir.Next(&mEntry)) return 0;
        if (!OnEntry(mEntry, number)) return 1;
    }
}

bool CDiskScanName::OnEntry(const SDiskEntry& entry, int /*number*/)
{
    const char* leaf = GetLeaf();
    // Refusing the matching entry makes Scan return 1, which here means that the name is taken.
    return !leaf || entry.name != leaf;
}

CDiskScanUniqueName::CDiskScanUniqueName(const CPath& folder, const char* base, const char* extension, int first)
    : CDiskScanName(folder),
      mBase(base ? base : ""),
      mExtension(extension ? extension : ""),
      mHasExtension(extension != nullptr),
      mFirst(first)
{
    SetLeaf(nullptr);
}

int CDiskScanUniqueName::FindUniqueName()
{
    CDiskPath folder(*this);
    folder.SetLeaf(nullptr);
    folder.MakeDir(".", true);
    // Every number up to this many taken ends the search.
    constexpr int kTries = 100000;
    // Starting at 1, "taken", lets the loop begin. A 0 means that the leaf now holds a free name;
    // a stop or an error ends the search as well.
    int result = 1;
    for (int n = mFirst; n < mFirst + kTries && result == 1; ++n) {
        const char* base = mBase.c_str();
        // Two digits up to 99, then as many as needed: with base TAKE and extension WAV,
        // TAKE01.WAV being taken leads to TAKE02.WAV, and 100 gives TAKE100.WAV.
        if (n <= 99 && mHasExtension)
            std::snprintf(mName, sizeof mName, "%s%02d.%s", base, n, mExtension.c_str());
        else if (n <= 99)
            std::snprintf(mName, sizeof mName, "%s%02d", base, n);
        else if (mHasExtension)
            std::snprintf(mName, sizeof mName, "%s%d.%s", base, n, mExtension.c_str());
        else
            std::snprintf(mName, sizeof mName, "%s%d", base, n);
        if (!SetLeaf(mName)) return kStoragePathTooLong;
        result = Scan();
    }
    return result;
}
