/*
 * Implements the lock between processes as an flock on a file, and LMutex, which uses such a file
 * when it has a name and a thread mutex when it has none. A name becomes a file name through
 * LockFileName and a path in LockDirectory; LMutex makes the lock object on first use and keeps it
 * until Close. LockWithRetry rebuilds that object under the given name and polls it with TryLock.
 */
#include "host/runtime/LExclusiveLock.h"

#include <cstdio>
#include <cstdlib>

#include "host/os/os_file.h"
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

}  // namespace

std::string LockFileName(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        if (c == ' ' || c == '/') c = '_';
    if (out.size() > os::kFileNameMax) out.resize(os::kFileNameMax);
    return out;
}

// Other bytes are dropped, not replaced, so "My Synth #2" gives "MySynth2"; different texts can
// give the same part, and the result may be empty.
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
        if (os::MakePrivateFolder(dir)) return dir;
    }
    // The temporary folder may be shared, so the user id in the name keeps two users out of one
    // folder.
    const std::string dir = TempDir() + app + "-" + std::to_string(os::UserId());
    return os::MakePrivateFolder(dir) ? dir : std::string();
}

// ---- LFlock

bool LFlock::Take(bool wait)
{
    // Locks do not nest: taking a held lock answers true without counting, and one Unlock lets it
    // go.
    if (mFd >= 0) return true;
    // Without a path (no lock directory) there is nothing to open.
    const int fd = mPath.empty() ? -1 : os::LockFileOpen(mPath.c_str());
    mOpenFailed = fd < 0;
    if (fd < 0) return false;
    if (!os::LockFileTake(fd, wait)) {
        os::FileClose(fd);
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
    os::LockFileClose(mFd);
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
    // Deleting a file lock also releases it, through ~LFlock; a thread mutex must not be held at
    // this point.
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
        // Without this limit a negative retry count would loop for ever when the lock file cannot
        // be opened.
        if (mFile && mFile->OpenFailed() && ++openFailures >= kMaxOpenFailures) {
            std::fprintf(stderr, "%s: cannot open the lock file for \"%s\" (%s); going on without the lock\n",
                         YUBO_DISPLAY_NAME, CStr(), mFile->Path().empty() ? "no lock directory" : mFile->Path().c_str());
            return false;
        }
        // The count is of retries after the first attempt: 3 gives four attempts, 0 gives one, and
        // a negative count does not run out.
        if (mRetryCount >= 0 && --n < 0) return false;
        if (mRetryInterval != 0) SleepMilliseconds(mRetryInterval);
    }
}

bool LMutex::LockWithName() { return LockWithRetry(CStr()); }
