// Paths of the console's storage media and the operations on them.
//
// A path is the drive's root prefix (the host folder that holds the drive,
// see host/os/os_disk.h), then "/" and the folders, then "/" and the leaf
// when there is one.  The part after the prefix is what the host calls get;
// they resolve it below the drive folder, so no path leads out of it.
#pragma once

#include <cstdint>

// Storage result codes.
enum : int {
    kStorageOK = 0,
    kStorageNoMemory = -5001,
    kStorageParamInvalid = -5002,
    kStorageMediaAbnormal = -5003,
    kStorageAlreadyMounted = -5004,
    kStorageAccess = -5005,
    kStorageNoParent = -5008,
    kStorageExists = -5009,
    kStoragePathTooLong = -5010,
    kStorageFull = -5013,
    kStorageNoEntry = -5014,
    kStorageIsFolder = -5015,
    kStorageNotEmpty = -5020,
};

// The text of a storage result code, null for any other code.
const char* GetStorageResultText(int code);

// The global drive object: the current drive indexes the table of root prefixes.
class CDrive {
public:
    int GetCurrent() const { return mCurrent; }
    // The current drive's root prefix (no trailing "/"); "" when the host
    // folder's path is too long to be a prefix (then the host calls refuse).
    const char* GetRootPrefix();

private:
    uint8_t mCurrent = 0;
    char mPrefix[256] = {};
};
CDrive& GetDrive();

class CPath {
public:
    static constexpr int kSize = 1024;

    explicit CPath(int drive = 0);
    CPath(const char* text, bool leaf, int drive = 0);
    CPath(const CPath& other);
    CPath& operator=(const CPath& other);
    virtual ~CPath() = default;

    // Appends a relative folder text, or goes to the root ("/" or none), up
    // one folder (".."), nowhere ("."), or to an absolute text; the leaf goes.
    virtual bool ChangeDir(const char* text);
    // Replaces the leaf with a name, or removes it (none).  A name that is
    // empty, "." or "..", or holds "/", is refused.
    virtual bool SetLeaf(const char* name);
    // Back to the root, then the text (without its leading "/") appended.
    virtual bool Set(const char* text, bool leaf, int drive = 0);

    // The accessors answer the scratch buffer (valid until the next call).
    const char* GetLeaf();
    const char* GetFolder();
    const char* GetRelPath();
    bool IsRoot();
    // Whether the text (plus extra characters) fits after the root prefix
    // (fromRoot) or after the current path.
    bool FitsLength(const char* text, int extra, bool fromRoot) const;

    const char* GetPath() const { return mPath; }
    // The part after the root prefix ("/" at the root), leaf included: what the host calls get.
    const char* GetHostRel() const { return mPath + mRootLength; }
    bool HasLeaf() const { return mLeaf; }
    int GetDriveNumber() const { return mDrive; }

protected:
    void ToRoot();
    int Length() const;
    // Removes a trailing "/" unless the path is the root.
    void TrimSlash();
    // The index of the leaf's "/" (the root's "/" for a leaf under the root).
    int LeafSlash() const;

    char mPath[kSize];
    char mScratch[kSize];
    uint8_t mRootLength = 0;
    bool mLeaf = false;
    uint8_t mDrive = 0;
};

struct SDiskStatus {
    int64_t size = 0;
    int64_t modified = 0;  // seconds since 1970
    uint16_t attributes = 0;
};
enum : uint16_t {
    kFileAttrHidden = 1 << 1,
    kFileAttrFolder = 1 << 4,
};

class CDiskPath : public CPath {
public:
    using CPath::CPath;
    CDiskPath() : CPath(0) {}
    explicit CDiskPath(const CPath& path) : CPath(path) {}

    // Creates the folder text below this path; with parents, missing folders
    // on the way are created first.
    virtual int MakeDir(const char* text, bool parents);
    virtual int Remove();
    // Gives the leaf a new name; never replaces an existing entry.  A change
    // of letter case only goes through the name followed by "~".
    virtual int Rename(const char* name);
    // There is no copy on the host: -1.
    virtual int Copy(CPath& source);
    virtual int GetStatus(SDiskStatus* status);
    virtual bool Exists();
};

// The position after the name's last "." (with firstCounts a "." in the
// first character counts), or null without one.
const char* FindExtension(const char* name, bool firstCounts = true);
// The name is longer than the extension and ends in "." and the extension (any case).
bool HasExtension(const char* name, const char* extension);
// A name a folder may hold: not empty, not "." or "..", no "/".
bool IsValidLeafName(const char* name);
