// The console's storage medium on the host: one folder of the user's data
// folder, $XDG_DATA_HOME (else ~/.local/share) / <display name> / drive0,
// created with mode 0700 on the first write.  Every call takes a path
// relative to that folder ("/" separated, leading "/" allowed) and resolves
// it one part at a time below a handle on the folder: "." and ".." parts are
// refused and no symbolic link is followed, so no path leads out of it.
//
// Results are 0 (or a count, a handle) on success, else one of the negative
// storage codes below; host errors are translated into them.
#pragma once

#include <cstdint>
#include <string>

namespace os {

enum : int {
    kDiskParamInvalid = -5002,  // anything not listed here; a "." or ".." part
    kDiskMediaAbnormal = -5003,  // the drive folder's path is too long or it is no folder
    kDiskAccess = -5005,         // no permission, read-only medium, a link on the way
    kDiskNoParent = -5008,       // a folder on the way is missing
    kDiskExists = -5009,
    kDiskNameTooLong = -5010,
    kDiskFull = -5013,
    kDiskNoEntry = -5014,
    kDiskIsFolder = -5015,
    kDiskNotEmpty = -5020,
};

// The longest drive folder path that is used.
constexpr size_t kDiskRootMax = 255;

// The drive folder's host path (it need not exist yet).
std::string DiskRootPath();

enum class DiskOpenMode { Read, Write, Append };  // "rb", "wb", "ab+"

// A file handle (>= 0) or a code.  Opening a folder gives kDiskIsFolder.
int DiskOpen(const char* path, DiskOpenMode mode);
void DiskClose(int handle);
// Counts or codes.
int DiskRead(int handle, void* buffer, int n);
int DiskWrite(int handle, const void* buffer, int n);
// whence 0 from the start, 1 from the position; 0 or a code.
int DiskSeek(int handle, int64_t offset, int whence);

struct DiskStatus {
    int64_t size = 0;
    int64_t modified = 0;     // seconds since 1970, UTC
    uint16_t attributes = 0;  // kDiskAttrHidden, kDiskAttrFolder
};
enum : uint16_t {
    kDiskAttrHidden = 1 << 1,  // the name starts with "."
    kDiskAttrFolder = 1 << 4,
};
// The entry's status (a link is described, not followed); 0 or a code
// (kDiskNoEntry also when a folder on the way is missing).
int DiskGetStatus(const char* path, DiskStatus* status);
int DiskHandleStatus(int handle, DiskStatus* status);

// Creates a folder (mode 0777 less the umask).
int DiskMakeDir(const char* path);
// Removes a file or an empty folder.
int DiskRemove(const char* path);
// Renames within the drive; an existing target gives kDiskExists and stays.
int DiskRename(const char* from, const char* to);

// Folder enumeration: every entry but "." and "..", in the host's order.
struct DiskEntry {
    std::string name;
    DiskStatus status;
};
class DiskDir {
public:
    DiskDir() = default;
    ~DiskDir() { Close(); }
    DiskDir(const DiskDir&) = delete;
    DiskDir& operator=(const DiskDir&) = delete;

    // 0 or a code (kDiskNoEntry for a folder that is not there).
    int Open(const char* path);
    // False at the end (or when not open).
    bool Next(DiskEntry* entry);
    void Close();
    bool IsOpen() const { return mDir != nullptr; }

private:
    void* mDir = nullptr;  // DIR
};

}  // namespace os
