#include "host/runtime/LExclusiveLock.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/runtime/HostFiles.h"

namespace {

std::string WithSlash(std::string dir)
{
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string TempDir()
{
    const char* t = std::getenv("TMPDIR");
    return WithSlash(t && *t ? t : "/tmp/");
}

// Makes `dir` when missing and accepts it only when it is a real directory of
// ours that nobody else can enter.
bool PrivateDirectory(const std::string& dir)
{
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return false;
    if ((st.st_mode & 077) != 0 && chmod(dir.c_str(), 0700) != 0) return false;
    return true;
}

}  // namespace

std::string LockFileName(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        if (c == ' ' || c == '/') c = '_';
    if (out.size() > NAME_MAX) out.resize(NAME_MAX);
    return out;
}

std::string LockNamePartFromOutside(std::string_view text)
{
    // Leaves room for the lock name's own prefix within one file name.
    constexpr size_t kMaxPart = 128;
    std::string out;
    for (unsigned char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (ok) out += char(c);
        if (out.size() == kMaxPart) break;
    }
    return out;
}

std::string LockDirectory()
{
    const std::string app = LockFileName(YUBO_DISPLAY_NAME);
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    if (run && run[0] == '/') {
        const std::string dir = WithSlash(run) + app;
        if (PrivateDirectory(dir)) return dir;
    }
    const std::string dir = TempDir() + app + "-" + std::to_string(geteuid());
    return PrivateDirectory(dir) ? dir : std::string();
}

// ---- LFlock

bool LFlock::Take(bool wait)
{
    if (mFd >= 0) return true;
    // Without a path (no lock directory) there is nothing to open, and an
    // errno left by an earlier call must not make it try again.
    mOpenFailed = mPath.empty();
    if (mOpenFailed) return false;
    int fd;
    do {
        fd = open(mPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        mOpenFailed = true;
        return false;
    }
    int r;
    do {
        r = flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        close(fd);
        return false;
    }
    mFd = fd;
    return true;
}

bool LFlock::Lock() { return Take(true); }

bool LFlock::TryLock() { return Take(false); }

void LFlock::Unlock()
{
    if (mFd < 0) return;
    flock(mFd, LOCK_UN);
    close(mFd);
    mFd = -1;
}

LFlockAppTmp::LFlockAppTmp(const char* name)
{
    const std::string dir = LockDirectory();
    // Without a usable directory the path stays empty and every attempt fails.
    if (!dir.empty()) mPath = dir + "/" + (name ? name : "");
}

// ---- LMutex

LMutex::LMutex(const char* name) : LVariString(name ? name : "") {}

LMutex::~LMutex() { Close(); }

void LMutex::SetRetry(int count, int interval)
{
    mRetryCount = int16_t(count);
    mRetryInterval = int16_t(interval < 0 ? 1 : interval);
}

void LMutex::Open()
{
    if (mLock) return;
    if (GetLength() > 0) {
        mFile = new LFlockAppTmp(LockFileName(CStr()).c_str());
        mLock = mFile;
    } else {
        mLock = new LMutexPThread;
    }
}

bool LMutex::Lock()
{
    Open();
    return mLock->Lock();
}

bool LMutex::TryLock()
{
    Open();
    return mLock->TryLock();
}

void LMutex::Unlock()
{
    if (mLock) mLock->Unlock();
}

void LMutex::Close()
{
    delete mLock;
    mLock = nullptr;
    mFile = nullptr;
}

bool LMutex::LockWithRetry(const char* name)
{
    const std::string newName = name ? name : "";  // `name` may be our own text
    Close();
    SetString(newName.c_str());
    Open();
    int n = mRetryCount;
    int openFailures = 0;
    mAttempts = 0;
    for (;;) {
        ++mAttempts;
        if (mLock->TryLock()) return true;
        if (mFile && mFile->OpenFailed() && ++openFailures >= kMaxOpenFailures) {
            std::fprintf(stderr, "%s: cannot open the lock file for \"%s\" (%s); going on without the lock\n",
                         YUBO_DISPLAY_NAME, CStr(), mFile->Path().empty() ? "no lock directory" : mFile->Path().c_str());
            return false;
        }
        if (mRetryCount >= 0 && --n < 0) return false;
        if (mRetryInterval != 0) SleepMilliseconds(mRetryInterval);
    }
}

bool LMutex::LockWithName() { return LockWithRetry(CStr()); }
