#include "host/runtime/HostFiles.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/os/os_app.h"
#include "host/os/os_defaults.h"

bool CFile::Open(const char* path, int flags)
{
    Close();
    if (!path) return false;
    // Without O_NONBLOCK opening a FIFO waits for its other end for ever;
    // what is not a regular file is refused before anything is read.
    int fd;
    do {
        fd = open(path, flags | O_CLOEXEC | O_NONBLOCK, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    mFd = fd;
    return true;
}

uint32_t CFile::Read(void* buffer, uint32_t n)
{
    if (mFd < 0 || !buffer) return 0;
    uint32_t done = 0;
    while (done < n) {
        const ssize_t r = read(mFd, static_cast<char*>(buffer) + done, n - done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        done += uint32_t(r);
    }
    return done;
}

uint32_t CFile::Write(const void* bytes, uint32_t n)
{
    if (mFd < 0 || !bytes) return 0;
    uint32_t done = 0;
    while (done < n) {
        const ssize_t r = write(mFd, static_cast<const char*>(bytes) + done, n - done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        done += uint32_t(r);
    }
    return done;
}

uint32_t CFile::GetSize()
{
    struct stat st {};
    if (mFd < 0 || fstat(mFd, &st) != 0) return 0;
    return uint32_t(uint64_t(st.st_size));
}

bool CFile::GetSize64(uint64_t* size)
{
    struct stat st {};
    if (mFd < 0 || !size || fstat(mFd, &st) != 0 || st.st_size < 0) return false;
    *size = uint64_t(st.st_size);
    return true;
}

void CFile::Close()
{
    if (mFd >= 0) close(mFd);
    mFd = -1;
}

namespace {

FileFaultHook gFileFaultHook = nullptr;

bool StepAllowed(FileStep step)
{
    if (gFileFaultHook && !gFileFaultHook(step)) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

bool WriteAll(int fd, const void* bytes, uint32_t n)
{
    uint32_t done = 0;
    while (done < n) {
        if (!StepAllowed(FileStep::Write)) return false;
        const ssize_t r = write(fd, static_cast<const char*>(bytes) + done, n - done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        done += uint32_t(r);
    }
    return true;
}

}  // namespace

void SetFileFaultHook(FileFaultHook hook) { gFileFaultHook = hook; }
FileFaultHook GetFileFaultHook() { return gFileFaultHook; }

bool ReplaceFileContents(const char* path, const void* bytes, uint32_t n)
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
    if (!StepAllowed(FileStep::CreateTemporary)) return false;
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // The new file keeps the old one's permissions; a new file is rw-r--r--.
    bool ok = fchmod(fd, exists ? (st.st_mode & 07777) : 0644) == 0;
    ok = ok && WriteAll(fd, bytes, n);
    ok = ok && StepAllowed(FileStep::Flush) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && StepAllowed(FileStep::Rename) && rename(temp.c_str(), target.c_str()) == 0;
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

int GetScreenMetric(int index)
{
    if (index != 16 && index != 17) return 0;
    int w = 0, h = 0;
    os::ScreenVisibleSize(&w, &h);
    return index == 16 ? w : h;
}

std::string GetProfileString(const char*, const char* key, const char* def)
{
    const os::DefaultsValue v = key ? os::StandardUserDefaults().Get(key) : os::DefaultsValue{};
    if (v.kind == os::DefaultsValue::String && !v.text.empty()) return v.text;
    return def ? def : "";
}

int GetProfileInt(const char*, const char* key, int def)
{
    const os::DefaultsValue v = key ? os::StandardUserDefaults().Get(key) : os::DefaultsValue{};
    if (v.kind != os::DefaultsValue::Number || v.number < INT_MIN || v.number > INT_MAX) return def;
    return int(v.number);
}

bool WriteProfileString(const char*, const char* key, const char* value)
{
    return key && os::StandardUserDefaults().SetString(key, value ? value : "");
}

bool WriteProfileInt(const char*, const char* key, int value)
{
    return key && os::StandardUserDefaults().SetNumber(key, value);
}

void SleepMilliseconds(int ms)
{
    if (ms <= 0) return;
    timespec ts{ms / 1000, long(ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}
