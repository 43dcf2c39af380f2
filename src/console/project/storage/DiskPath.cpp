/*
 * Builds and edits paths in one fixed array, made of the root prefix, whose length is kept, and
 * the part that is handed to the host calls. Set makes its checks before it changes anything,
 * while ChangeDir and SetLeaf work on a copy that replaces the object at the end, so a refused
 * change leaves the old path as it was. CDiskPath derives its targets through these edits and
 * passes on the codes of the os layer. The accessors of one object share its scratch buffer, so a
 * result has to be used before the next accessor runs.
 */
#include "console/project/storage/DiskPath.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "host/os/os_disk.h"
#include "console/project/storage/DiskFile.h"

// ---- result texts

const char* GetStorageResultText(int code)
{
    static const char* const kTexts[] = {
        "Success.",
        "Not enough memory.",
        "Parameter is invalid.",
        "Media is abnormal.",
        "Alredy mounted.",
        "Access is rejected.",
        "Invalid file system ID.",
        "Volume not mounted.",
        "Path none or same name file exists.",
        "File/Path already exists.",
        "Path too long.",
        "Value range over.",
        "Media not formatted.",
        "Media is full.",
        "No file/path entry.",
        "Target is dirctory.",
        "Not share.",
        "Same open file number is over.",
        "Invalid file descriptor.",
        "Pointer is end of file.",
        "Directory is not empty.",
    };
    // Success lies outside the range below, so it is answered first; after that -5001 gives index
    // 1 and -5020 index 20, the last text.
    if (code == 0) return kTexts[0];
    if (code < -5020 || code > -5001) return nullptr;
    return kTexts[-5000 - code];
}

// ---- drive

const char* CDrive::GetRootPrefix()
{
    // Drive 0 is the only drive; its folder follows the environment.
    const std::string root = os::DiskRootPath();
    // At most 255 characters pass, which leaves room for the terminator and also keeps the length
    // within the uint8_t that CPath stores it in.
    if (root.size() >= sizeof mPrefix) {
        mPrefix[0] = 0;
    } else {
        std::memcpy(mPrefix, root.c_str(), root.size() + 1);
    }
    return mPrefix;
}

CDrive& GetDrive()
{
    static CDrive drive;
    return drive;
}

// ---- paths

CPath::CPath(int drive) : mDrive(static_cast<uint8_t>(drive))
{
    mScratch[0] = 0;
    ToRoot();
}

// The root path is set up first, so a text that Set refuses leaves the plain root without a leaf;
// the constructor itself reports nothing.
CPath::CPath(const char* text, bool leaf, int drive) : CPath(drive)
{
    Set(text, leaf, drive);
}

CPath::CPath(const CPath& other)
{
    *this = other;
}

CPath& CPath::operator=(const CPath& other)
{
    if (this == &other) return *this;
    std::memcpy(mPath, other.mPath, sizeof mPath);
    std::memcpy(mScratch, other.mScratch, sizeof mScratch);
    mRootLength = other.mRootLength;
    mLeaf = other.mLeaf;
    mDrive = other.mDrive;
    return *this;
}

// Asks for the prefix anew, while copies of a path keep the one they were copied with. With a
// prefix of 7 characters the root's "/" is at index 7 and the root path is 8 long, the mRootLength
// + 1 that other methods compare with.
void CPath::ToRoot()
{
    const char* prefix = GetDrive().GetRootPrefix();
    const size_t n = std::strlen(prefix);
    std::memcpy(mPath, prefix, n);
    mPath[n] = '/';
    mPath[n + 1] = 0;
    mRootLength = static_cast<uint8_t>(n);
    mLeaf = false;
}

int CPath::Length() const
{
    return static_cast<int>(std::strlen(mPath));
}

void CPath::TrimSlash()
{
    int n = Length();
    while (n > mRootLength + 1 && mPath[n - 1] == '/') mPath[--n] = 0;
}

int CPath::LeafSlash() const
{
    // The search starts at the root's "/", so it finds at least that one and cannot run into the
    // folders of the prefix.
    const char* slash = std::strrchr(mPath + mRootLength, '/');
    return static_cast<int>(slash - mPath);
}

bool CPath::FitsLength(const char* text, int extra, bool fromRoot) const
{
    const size_t base = fromRoot ? static_cast<size_t>(mRootLength) + 1 : static_cast<size_t>(Length());
    // The sum must stay below kSize to leave a byte for the terminator: 1023 characters fit, 1024
    // do not.
    return base + (text ? std::strlen(text) : 0) + static_cast<size_t>(extra < 0 ? 0 : extra) < kSize;
}

bool CPath::Set(const char* text, bool leaf, int drive)
{
    if (!text) text = "";
    if (*text == '/') ++text;
    if (!FitsLength(text, 0, true)) return false;
    if (leaf) {
        // For "a/b.wav" only "b.wav" is tested. A text ending in "/" has an empty leaf and is
        // refused, so TrimSlash below cannot cut into a leaf.
        const char* slash = std::strrchr(text, '/');
        if (!IsValidLeafName(slash ? slash + 1 : text)) return false;
    }
    mDrive = static_cast<uint8_t>(drive);
    ToRoot();
    std::strcat(mPath, text);
    mLeaf = leaf;
    TrimSlash();
    return true;
}

bool CPath::ChangeDir(const char* text)
{
    CPath next(*this);
    next.SetLeaf(nullptr);
    if (!text || std::strcmp(text, "/") == 0) {
        next.mPath[next.mRootLength + 1] = 0;
    } else if (std::strcmp(text, ".") == 0 || std::strcmp(text, "./") == 0) {
        // only the leaf goes
    } else if (std::strcmp(text, "..") == 0 || std::strcmp(text, "../") == 0) {
        // "/a/b" is cut at its last "/" to "/a". For "/a" that is the root's own "/", which has to
        // stay, and at the root itself nothing changes.
        const int slash = next.LeafSlash();
        next.mPath[slash == next.mRootLength ? slash + 1 : slash] = 0;
    } else if (*text == '/') {
        if (!next.FitsLength(text + 1, 0, true)) return false;
        // The text's leading "/" overwrites the root's, which the length check has already
        // counted; hence text + 1 there and text here.
        std::strcpy(next.mPath + next.mRootLength, text);
    } else {
        // The root already ends in "/", so a separator is needed, and counted, only below it.
        const bool root = next.Length() == next.mRootLength + 1;
        if (!next.FitsLength(text, root ? 0 : 1, false)) return false;
        if (!root) std::strcat(next.mPath, "/");
        std::strcat(next.mPath, text);
    }
    next.TrimSlash();
    *this = next;
    return true;
}

bool CPath::SetLeaf(const char* name)
{
    if (name && !IsValidLeafName(name)) return false;
    CPath next(*this);
    if (next.mLeaf) {
        const int slash = next.LeafSlash();
        next.mPath[slash == next.mRootLength ? slash + 1 : slash] = 0;
        next.mLeaf = false;
    }
    if (name) {
        const bool root = next.Length() == next.mRootLength + 1;
        // Returning here keeps the old leaf, because only the copy has lost it.
        if (!next.FitsLength(name, root ? 0 : 1, false)) return false;
        if (!root) std::strcat(next.mPath, "/");
        std::strcat(next.mPath, name);
        next.mLeaf = true;
    }
    *this = next;
    return true;
}

const char* CPath::GetLeaf()
{
    if (!mLeaf) return nullptr;
    std::strcpy(mScratch, mPath + LeafSlash() + 1);
    return mScratch;
}

const char* CPath::GetFolder()
{
    std::strcpy(mScratch, mPath);
    if (mLeaf) {
        const int slash = LeafSlash();
        mScratch[slash == mRootLength ? slash + 1 : slash] = 0;
    }
    return mScratch;
}

const char* CPath::GetRelPath()
{
    GetFolder();
    // Source and target overlap in the same buffer, which memcpy does not allow; the + 1 moves the
    // terminator along.
    std::memmove(mScratch, mScratch + mRootLength, std::strlen(mScratch + mRootLength) + 1);
    return mScratch;
}

bool CPath::IsRoot()
{
    // A leaf directly under the root also answers true, since GetRelPath leaves it out.
    return std::strcmp(GetRelPath(), "/") == 0;
}

// ---- operations

namespace {

int MakeOne(CDiskPath& path)
{
    return os::DiskMakeDir(path.GetHostRel());
}

}  // namespace

int CDiskPath::MakeDir(const char* text, bool parents)
{
    CDiskPath target(*this);
    if (!target.ChangeDir(text)) return kStoragePathTooLong;
    int result = MakeOne(target);
    if (!parents) return result;
    // Up until a folder could be made, then from the target again; every
    // round makes one folder more, so the walk ends.
    CDiskPath at(target);
    // With "/a/b/c" wanted and only the root there, c and b fail for want of a parent and a is
    // made; the second round makes b and then c. Any other failure ends the loop and is returned.
    while (result == kStorageNoParent) {
        if (at.IsRoot()) return result;
        at.ChangeDir("..");
        result = MakeOne(at);
        // What exists on the way but held no folder is a file of that name.
        if (result == kStorageExists) return kStorageNoParent;
        if (result == 0) {
            at = target;
            result = MakeOne(at);
        }
    }
    return result;
}

int CDiskPath::Remove()
{
    return os::DiskRemove(GetHostRel());
}

// Only the entry on the media is renamed; this object keeps the old leaf.
int CDiskPath::Rename(const char* name)
{
    if (!mLeaf || !IsValidLeafName(name)) return kStorageParamInvalid;
    CDiskPath target(*this);
    if (!target.SetLeaf(name)) return kStoragePathTooLong;
    const char* leaf = GetLeaf();
    const size_t n = std::strlen(name);
    bool caseOnly = std::strlen(leaf) == n;
    // An unchanged name also passes this comparison and takes the two steps below.
    for (size_t i = 0; caseOnly && i < n; ++i)
        caseOnly = std::toupper(static_cast<unsigned char>(leaf[i])) == std::toupper(static_cast<unsigned char>(name[i]));
    if (!caseOnly) return os::DiskRename(GetHostRel(), target.GetHostRel());
    // A host that ignores letter case sees the same entry under both names:
    // step over a name of its own.
    CDiskPath step(*this);
    if (!step.SetLeaf((std::string(name) + "~").c_str())) return kStoragePathTooLong;
    if (const int r = os::DiskRename(GetHostRel(), step.GetHostRel()); r != 0) return r;
    const int r = os::DiskRename(step.GetHostRel(), target.GetHostRel());
    if (r != 0) os::DiskRename(step.GetHostRel(), GetHostRel());  // back to where it was
    return r;
}

int CDiskPath::Copy(CPath& /*source*/)
{
    return -1;
}

int CDiskPath::GetStatus(SDiskStatus* status)
{
    os::DiskStatus st;
    const int r = os::DiskGetStatus(GetHostRel(), &st);
    // On failure the caller's record stays untouched; a null status asks for the code alone.
    if (r == 0 && status) {
        status->size = st.size;
        status->modified = st.modified;
        status->attributes = st.attributes;
    }
    return r;
}

// Tests by opening the leaf for reading, so an entry that cannot be opened counts as absent; the
// file object closes it again on return.
bool CDiskPath::Exists()
{
    CDiskFile file(*this);
    return file.OpenRead();
}

// ---- names

const char* FindExtension(const char* name, bool firstCounts)
{
    if (!name) return nullptr;
    const char* dot = std::strrchr(name, '.');
    // ".wav" gives "wav" when the first character counts and null otherwise; "a." gives an empty
    // text, not null.
    if (!dot || (dot == name && !firstCounts)) return nullptr;
    return dot + 1;
}

bool HasExtension(const char* name, const char* extension)
{
    if (!name || !extension) return false;
    const size_t n = std::strlen(name), e = std::strlen(extension);
    // The length test comes first because n - e - 1 is unsigned and would wrap for a name no
    // longer than the extension.
    if (n <= e || name[n - e - 1] != '.') return false;
    const char* tail = name + n - e;
    return std::equal(tail, tail + e, extension, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

bool IsValidLeafName(const char* name)
{
    return name && *name && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 && !std::strchr(name, '/');
}
