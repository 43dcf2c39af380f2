// The shell's lock interface and its implementations: a thread mutex, file
// locks between processes, and LMutex, which picks one of the two.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "host/core/LVariString.h"

class LExclusiveLock {
public:
    virtual ~LExclusiveLock() = default;
    virtual bool Lock() = 0;
    virtual bool TryLock() = 0;
    virtual void Unlock() = 0;
};

// A thread mutex with default attributes; not recursive.
class LMutexPThread : public LExclusiveLock {
public:
    LMutexPThread() = default;
    LMutexPThread(const LMutexPThread&) = delete;
    LMutexPThread& operator=(const LMutexPThread&) = delete;

    bool Lock() override
    {
        mMutex.lock();
        return true;
    }
    bool TryLock() override { return mMutex.try_lock(); }
    void Unlock() override { mMutex.unlock(); }
    std::mutex& Native() { return mMutex; }

private:
    std::mutex mMutex;
};

// Holds a lock for a scope.
class LExclusiveLockHolder {
public:
    explicit LExclusiveLockHolder(LExclusiveLock* lock) : mLock(lock && lock->Lock() ? lock : nullptr) {}
    ~LExclusiveLockHolder() { Release(); }
    LExclusiveLockHolder(const LExclusiveLockHolder&) = delete;
    LExclusiveLockHolder& operator=(const LExclusiveLockHolder&) = delete;

    void Release()
    {
        if (mLock) mLock->Unlock();
        mLock = nullptr;
    }
    bool Held() const { return mLock != nullptr; }

private:
    LExclusiveLock* mLock;
};

// An exclusive flock on a file, held while the file is open.  The file is
// opened without following links, private to the user (0600) and never deleted.
class LFlock : public LExclusiveLock {
public:
    ~LFlock() override { Unlock(); }
    LFlock(const LFlock&) = delete;
    LFlock& operator=(const LFlock&) = delete;

    bool Lock() override;
    bool TryLock() override;
    void Unlock() override;

    const std::string& Path() const { return mPath; }
    bool Held() const { return mFd >= 0; }
    // True when the last Lock or TryLock failed because the file could not be
    // opened at all (as opposed to being locked by someone else).
    bool OpenFailed() const { return mOpenFailed; }

protected:
    LFlock() = default;
    bool Take(bool wait);

    std::string mPath;
    int mFd = -1;
    bool mOpenFailed = false;
};

// The lock files of the temporary directory ($TMPDIR, else /tmp/).
class LFlockTmp : public LFlock {
protected:
    LFlockTmp() = default;
};

// A lock file in the application's private lock directory (LockDirectory).
class LFlockAppTmp : public LFlockTmp {
public:
    explicit LFlockAppTmp(const char* name);
};

// The application's lock directory, made when missing: $XDG_RUNTIME_DIR/<app>,
// else $TMPDIR (or /tmp)/<app>-<uid>, with <app> the display name with blanks
// and "/" as "_".  It must be a real directory owned by this user and closed
// to others (0700).  Empty when no such directory can be had.
std::string LockDirectory();

// Blanks and "/" as "_", cut to the longest file name the system takes.
std::string LockFileName(std::string_view name);

// The part of a lock name that comes from outside (a MIDI device's name):
// only letters, digits, ".", "_" and "-" are kept, and it is cut short.
std::string LockNamePartFromOutside(std::string_view text);

// A named lock between processes, or an unnamed mutex; the string part is the
// name.  Nothing is made until the first lock call.
class LMutex : public LExclusiveLock, public LVariString {
public:
    explicit LMutex(const char* name = nullptr);
    ~LMutex() override;
    LMutex(const LMutex&) = delete;
    LMutex& operator=(const LMutex&) = delete;

    // count -1: retry without limit; interval in ms (negative: 1).
    void SetRetry(int count, int interval);
    bool Lock() override;
    bool TryLock() override;
    void Unlock() override;
    void Open();
    void Close();
    // Takes the named lock `name` with the retry settings.  A lock file that
    // cannot be opened at all is given up after a few attempts even without a
    // retry limit; the answer is then false and the caller goes on unlocked.
    bool LockWithRetry(const char* name);
    bool LockWithName();

    const char* Name() const { return CStr(); }
    LExclusiveLock* LockObject() const { return mLock; }
    int RetryCount() const { return mRetryCount; }
    int RetryInterval() const { return mRetryInterval; }
    // Attempts made by the last LockWithRetry.
    int LastAttempts() const { return mAttempts; }
    // The last attempt failed because the lock file could not be opened at
    // all (not because someone else holds the lock).
    bool LockFileOpenFailed() const { return mFile && mFile->OpenFailed(); }

    static constexpr int kMaxOpenFailures = 10;

private:
    LExclusiveLock* mLock = nullptr;
    LFlock* mFile = nullptr;  // mLock when it is a file lock
    int16_t mRetryCount = 0;
    int16_t mRetryInterval = 1;
    int mAttempts = 0;
};
