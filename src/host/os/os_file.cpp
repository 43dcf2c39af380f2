#include "host/os/os_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace os {

static_assert(kFileNameMax == NAME_MAX);

int FileOpen(const char* path, unsigned flags)
{
    if (!path) {
        errno = EINVAL;
        return -1;
    }
    int mode = (flags & kFileReadWrite) ? O_RDWR : O_RDONLY;
    if (flags & kFileCreate) mode |= O_CREAT;
    if (flags & kFileTruncate) mode |= O_TRUNC;
    // Without O_NONBLOCK opening a FIFO waits for its other end for ever;
    // what is not a regular file is refused before anything is read.
    int fd;
    do {
        fd = open(path, mode | O_CLOEXEC | O_NONBLOCK, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

void FileClose(int fd)
{
    if (fd >= 0) close(fd);
}

uint32_t FileRead(int fd, void* buffer, uint32_t n)
{
    uint32_t done = 0;
    while (done < n) {
        const ssize_t r = read(fd, static_cast<char*>(buffer) + done, n - done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        done += uint32_t(r);
    }
    return done;
}

namespace {

// Writes until all is written or `check` refuses a step or the system
// fails; the bytes written.
uint32_t WriteChecked(int fd, const void* bytes, uint32_t n, FileStepCheck check)
{
    uint32_t done = 0;
    while (done < n) {
        if (check && !check(FileStep::Write)) {
            errno = ENOSPC;
            break;
        }
        const ssize_t r = write(fd, static_cast<const char*>(bytes) + done, n - done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        done += uint32_t(r);
    }
    return done;
}

bool StepAllowed(FileStepCheck check, FileStep step)
{
    if (check && !check(step)) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

}  // namespace

uint32_t FileWrite(int fd, const void* bytes, uint32_t n)
{
    return WriteChecked(fd, bytes, n, nullptr);
}

bool FileSize(int fd, int64_t* size)
{
    struct stat st {};
    if (fstat(fd, &st) != 0) return false;
    *size = int64_t(st.st_size);
    return true;
}

bool ReplaceFile(const char* path, const void* bytes, uint32_t n, FileStepCheck check)
{
    if (!path || !*path || (n && !bytes)) return false;
    // A link stays a link: its target is what gets replaced.
    std::string target = path;
    struct stat st {};
    const bool exists = stat(path, &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) return false;
    // A write-protected file is kept, as an editor keeps it: the folder would
    // allow the rename, the file's own mode says no (root passes access(),
    // so the mode bits are looked at too).
    if (exists && ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path, W_OK) != 0)) {
        errno = EACCES;
        return false;
    }
    if (char* real = realpath(path, nullptr)) {
        target = real;
        free(real);
    }
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp = folder + "/." + base + ".XXXXXX";
    if (!StepAllowed(check, FileStep::CreateTemporary)) return false;
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = fchmod(fd, exists ? (st.st_mode & 07777) : 0644) == 0;
    ok = ok && WriteChecked(fd, bytes, n, check) == n;
    ok = ok && StepAllowed(check, FileStep::Flush) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && StepAllowed(check, FileStep::Rename) && rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        const int saved = errno;
        unlink(temp.c_str());
        errno = saved;
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

int GetPathKind(const char* path, PathKind* kind)
{
    struct stat st {};
    if (stat(path, &st) != 0) return errno;
    *kind = S_ISREG(st.st_mode) ? PathKind::File : S_ISDIR(st.st_mode) ? PathKind::Folder : PathKind::Other;
    return 0;
}

unsigned UserId()
{
    return geteuid();
}

bool MakePrivateFolder(const std::string& dir)
{
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return false;
    if ((st.st_mode & 077) != 0 && chmod(dir.c_str(), 0700) != 0) return false;
    return true;
}

int LockFileOpen(const char* path)
{
    int fd;
    do {
        fd = open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool LockFileTake(int fd, bool wait)
{
    int r;
    do {
        r = flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    } while (r != 0 && errno == EINTR);
    return r == 0;
}

void LockFileClose(int fd)
{
    if (fd < 0) return;
    flock(fd, LOCK_UN);
    close(fd);
}

}  // namespace os
