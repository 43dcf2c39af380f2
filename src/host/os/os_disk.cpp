/*
 * Carries out file and folder operations on paths confined to one host folder. Path calls go
 * through OpenParent, which opens the drive folder, steps down one folder at a time and returns a
 * descriptor of the last folder plus the remaining name; the *at system calls then act on that
 * pair. Handles given out by DiskOpen are plain descriptors, which the caller passes to the read,
 * write, seek and status calls and finally to DiskClose. Failures leave through Translate, which
 * turns errno into a storage code, so errno must still be that of the failed call.
 */
#include "host/os/os_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace os {

namespace {

// ELOOP is what O_NOFOLLOW reports for a link as the last part, so a link opened as a file counts
// as an access error.
int Translate(int error)
{
    switch (error) {
    case EEXIST: return kDiskExists;
    case EISDIR: return kDiskIsFolder;
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ELOOP: return kDiskAccess;
    case ENAMETOOLONG: return kDiskNameTooLong;
    case ENOTEMPTY: return kDiskNotEmpty;
    case ENOENT: return kDiskNoEntry;
    case ENOTDIR: return kDiskNoParent;
    default: return kDiskParamInvalid;
    }
}

// Sole owner of a descriptor: the early returns below rely on the destructor to close whatever was
// opened so far.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : mFd(fd) {}
    ~Fd() { Reset(-1); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // Closes the old descriptor before taking the new one, so it must not be given the descriptor
    // it already holds.
    void Reset(int fd)
    {
        if (mFd >= 0) close(mFd);
        mFd = fd;
    }
    int Get() const { return mFd; }
    // Hands ownership to the caller; the destructor then has nothing to close.
    int Release()
    {
        const int fd = mFd;
        mFd = -1;
        return fd;
    }

private:
    int mFd = -1;
};

// The drive folder, opened; created first when `create` is set.
int OpenRoot(bool create)
{
    const std::string root = DiskRootPath();
    // Descriptors are never negative and the storage codes are, so one int can return either.
    if (root.size() > kDiskRootMax) return kDiskMediaAbnormal;
    int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && create) {
        if (g_mkdir_with_parents(root.c_str(), 0700) != 0) return Translate(errno);
        fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (fd >= 0) return fd;
    if (errno == ENOENT) return kDiskNoParent;
    if (errno == ENOTDIR) return kDiskMediaAbnormal;
    return Translate(errno);
}

// The folder that holds the path's last part, opened below the drive folder,
// and that part ("" for the drive folder itself).
int OpenParent(const char* path, bool create, Fd& folder, std::string& leaf)
{
    if (!path) return kDiskParamInvalid;
    std::vector<std::string> parts;
    // Empty parts are dropped: "/a//b/" gives "a" and "b", so leading, doubled and trailing
    // slashes make no difference. The whole path is checked before OpenRoot runs, so a refused
    // path does not create the drive folder.
    for (const char* p = path; *p;) {
        const char* end = std::strchr(p, '/');
        if (!end) end = p + std::strlen(p);
        const std::string part(p, static_cast<size_t>(end - p));
        if (part == "." || part == "..") return kDiskParamInvalid;
        if (part.size() > NAME_MAX) return kDiskNameTooLong;
        if (!part.empty()) parts.push_back(part);
        p = *end ? end + 1 : end;
    }
    const int root = OpenRoot(create);
    if (root < 0) return root;
    folder.Reset(root);
    // Opens all parts but the last: for "a/b/c" it opens "a", then "b" below it, and leaves "c" to
    // the caller. Writing the test as i + 1 < size also covers an empty list, where size - 1 would
    // wrap around.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const int next = openat(folder.Get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            // Saved because the fstatat below may overwrite errno. That look is needed since a
            // link opened with O_DIRECTORY and O_NOFOLLOW can fail with ENOTDIR, just as a plain
            // file does.
            const int error = errno;
            struct stat st {};
            // A link on the way is refused; a file there is a missing folder.
            if (fstatat(folder.Get(), parts[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
                return kDiskAccess;
            if (error == ENOENT || error == ENOTDIR) return kDiskNoParent;
            return Translate(error);
        }
        // The parent is closed only now, after the child was opened relative to it.
        folder.Reset(next);
    }
    leaf = parts.empty() ? std::string() : parts.back();
    return 0;
}

// The name serves only for the hidden bit; an empty one leaves that bit clear.
void FillStatus(const struct stat& st, const std::string& name, DiskStatus* status)
{
    status->size = static_cast<int64_t>(st.st_size);
    status->modified = static_cast<int64_t>(st.st_mtime);
    status->attributes = 0;
    if (S_ISDIR(st.st_mode)) status->attributes |= kDiskAttrFolder;
    if (!name.empty() && name[0] == '.') status->attributes |= kDiskAttrHidden;
}

}  // namespace

std::string DiskRootPath()
{
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as it would make the drive depend on the current
    // directory.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : g_get_home_dir()) + "/.local/share";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/" YUBO_DISPLAY_NAME "/drive0";
}

int DiskOpen(const char* path, DiskOpenMode mode)
{
    Fd folder;
    std::string leaf;
    // Only the writing modes may create the drive folder; a read of a missing drive fails without
    // leaving anything behind.
    if (const int r = OpenParent(path, mode != DiskOpenMode::Read, folder, leaf); r < 0) return r;
    if (leaf.empty()) return kDiskIsFolder;
    struct stat st {};
    if (fstatat(folder.Get(), leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(st.st_mode)) return kDiskIsFolder;
        if (!S_ISREG(st.st_mode)) return kDiskAccess;  // links, pipes, devices
    } else if (errno != ENOENT) {
        return Translate(errno);
    } else if (mode == DiskOpenMode::Read) {
        return kDiskNoEntry;
    }
    // O_NONBLOCK keeps the open from waiting should a pipe take the file's place after the check
    // above.
    int flags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    switch (mode) {
    case DiskOpenMode::Read: flags |= O_RDONLY; break;
    case DiskOpenMode::Write: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    // With O_APPEND each write lands at the end of the file, wherever DiskSeek has put the
    // position; reads do follow the position.
    case DiskOpenMode::Append: flags |= O_RDWR | O_CREAT | O_APPEND; break;
    }
    Fd file(openat(folder.Get(), leaf.c_str(), flags, 0666));
    if (file.Get() < 0) return Translate(errno);
    if (fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return kDiskAccess;  // swapped meanwhile
    // Non-blocking mode was wanted for the open alone, so the handle goes back to ordinary
    // blocking mode.
    fcntl(file.Get(), F_SETFL, fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
    return file.Release();
}

void DiskClose(int handle)
{
    if (handle >= 0) close(handle);
}

int DiskRead(int handle, void* buffer, int n)
{
    if (handle < 0 || n < 0 || (!buffer && n > 0)) return kDiskParamInvalid;
    int done = 0;
    // A short read is continued until the count is met or the file ends: with 30 bytes left and n
    // = 100, the first read gives 30, the next 0, and the answer is 30. An error gives its code
    // even when some bytes were already read.
    while (done < n) {
        const ssize_t r = read(handle, static_cast<char*>(buffer) + done, static_cast<size_t>(n - done));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return Translate(errno);
        if (r == 0) break;
        done += static_cast<int>(r);
    }
    return done;
}

int DiskWrite(int handle, const void* buffer, int n)
{
    if (handle < 0 || n < 0 || (!buffer && n > 0)) return kDiskParamInvalid;
    int done = 0;
    while (done < n) {
        const ssize_t r = write(handle, static_cast<const char*>(buffer) + done, static_cast<size_t>(n - done));
        if (r < 0 && errno == EINTR) continue;
        // A write that takes nothing is reported as a full disk; retrying it could loop for ever.
        if (r <= 0) return r < 0 ? Translate(errno) : kDiskFull;
        done += static_cast<int>(r);
    }
    return done;
}

int DiskSeek(int handle, int64_t offset, int whence)
{
    if (handle < 0 || (whence != 0 && whence != 1)) return kDiskParamInvalid;
    // Only success is reported, not the new position. A target before the start of the file fails
    // with EINVAL and so gives kDiskParamInvalid.
    if (lseek(handle, static_cast<off_t>(offset), whence == 0 ? SEEK_SET : SEEK_CUR) < 0) return Translate(errno);
    return 0;
}

int DiskGetStatus(const char* path, DiskStatus* status)
{
    if (!status) return kDiskParamInvalid;
    Fd folder;
    std::string leaf;
    if (const int r = OpenParent(path, false, folder, leaf); r < 0)
        return r == kDiskNoParent ? kDiskNoEntry : r;  // something on the way is missing
    struct stat st {};
    // An empty leaf means the drive folder itself, which is already open and is asked through its
    // descriptor.
    const int r = leaf.empty() ? fstat(folder.Get(), &st) : fstatat(folder.Get(), leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW);
    if (r != 0) return Translate(errno);
    FillStatus(st, leaf, status);
    return 0;
}

int DiskHandleStatus(int handle, DiskStatus* status)
{
    if (handle < 0 || !status) return kDiskParamInvalid;
    struct stat st {};
    if (fstat(handle, &st) != 0) return Translate(errno);
    // A descriptor carries no name, so the hidden bit is never set here, even for a file that
    // DiskGetStatus reports as hidden.
    FillStatus(st, std::string(), status);
    return 0;
}

int DiskMakeDir(const char* path)
{
    Fd folder;
    std::string leaf;
    // Creates the drive folder when needed, but no folder in between: "a/b" without "a" gives
    // kDiskNoParent.
    if (const int r = OpenParent(path, true, folder, leaf); r < 0) return r;
    if (leaf.empty()) return kDiskExists;
    // ENOENT here means the parent vanished after it was opened, hence not the kDiskNoEntry that
    // Translate would give.
    if (mkdirat(folder.Get(), leaf.c_str(), 0777) != 0) return errno == ENOENT ? kDiskNoParent : Translate(errno);
    return 0;
}

int DiskRemove(const char* path)
{
    Fd folder;
    std::string leaf;
    if (const int r = OpenParent(path, false, folder, leaf); r < 0) return r;
    if (leaf.empty()) return kDiskAccess;
    if (unlinkat(folder.Get(), leaf.c_str(), 0) == 0) return 0;
    // Linux answers EISDIR when a folder is unlinked as a file; the second call removes it if
    // empty. If that fails too, its own errno is translated below, so a filled folder gives
    // kDiskNotEmpty.
    if (errno == EISDIR && unlinkat(folder.Get(), leaf.c_str(), AT_REMOVEDIR) == 0) return 0;
    return Translate(errno);
}

int DiskRename(const char* from, const char* to)
{
    Fd fromFolder, toFolder;
    std::string fromLeaf, toLeaf;
    if (const int r = OpenParent(from, false, fromFolder, fromLeaf); r < 0) return r;
    if (const int r = OpenParent(to, false, toFolder, toLeaf); r < 0) return r;
    if (fromLeaf.empty() || toLeaf.empty()) return kDiskAccess;
    // The flag joins the check for an existing target and the rename in one step.
    if (renameat2(fromFolder.Get(), fromLeaf.c_str(), toFolder.Get(), toLeaf.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL can also mean an impossible move, such as a folder into itself; the plain rename
    // below then fails the same way and reports it.
    if (errno != EINVAL && errno != ENOSYS) return Translate(errno);
    // A file system without the no-replace flag: look first (a target that
    // appears in between is the one case left to chance).
    struct stat st {};
    if (fstatat(toFolder.Get(), toLeaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return kDiskExists;
    if (renameat(fromFolder.Get(), fromLeaf.c_str(), toFolder.Get(), toLeaf.c_str()) != 0) return Translate(errno);
    return 0;
}

int DiskDir::Open(const char* path)
{
    // Ends any earlier enumeration first, so the object can be reused and stays closed if this
    // Open fails.
    Close();
    Fd folder;
    std::string leaf;
    if (const int r = OpenParent(path, false, folder, leaf); r < 0)
        return r == kDiskNoParent ? kDiskNoEntry : r;  // something on the way is missing
    if (!leaf.empty()) {
        const int fd = openat(folder.Get(), leaf.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // A last part that is a plain file counts as a folder that is not there.
        if (fd < 0) return errno == ENOTDIR ? kDiskNoEntry : Translate(errno);
        folder.Reset(fd);
    }
    DIR* dir = fdopendir(folder.Get());
    if (!dir) return Translate(errno);
    // The stream owns the descriptor from here on and closedir closes it; keeping it in Fd as well
    // would close it twice.
    folder.Release();
    mDir = dir;
    return 0;
}

bool DiskDir::Next(DiskEntry* entry)
{
    DIR* dir = static_cast<DIR*>(mDir);
    if (!dir || !entry) return false;
    while (const dirent* d = readdir(dir)) {
        const std::string name = d->d_name;
        if (name == "." || name == "..") continue;
        entry->name = name;
        // Clears what the previous entry left: if this one disappears before fstatat, it is still
        // listed, with a zero status.
        entry->status = DiskStatus{};
        struct stat st {};
        if (fstatat(dirfd(dir), d->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) FillStatus(st, name, &entry->status);
        return true;
    }
    return false;
}

void DiskDir::Close()
{
    if (mDir) closedir(static_cast<DIR*>(mDir));
    // Makes a second Close harmless and lets Next and IsOpen see that nothing is open.
    mDir = nullptr;
}

}  // namespace os
