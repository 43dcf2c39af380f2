/*
 * Wraps POSIX files, the screen size, user defaults and sleeping in small calls that report
 * failure through their return values. Opening, reading, writing and sleeping carry on after a
 * signal interrupts them. The profile functions ignore their section argument, so the same key in
 * two sections names one value.
 */
#include "platform/runtime/HostFiles.h"

#include <cerrno>
#include <climits>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/os_app.h"
#include "platform/os/os_defaults.h"

bool CFile::Open(const char* path, int flags)
{
    Close();
    if (!path) return false;
    do {
        mFd = open(path, flags | O_CLOEXEC, 0644);
    } while (mFd < 0 && errno == EINTR);
    return mFd >= 0;
}

// Loops because read may deliver less than asked. It stops at end of file or on an error and
// returns what arrived until then, so a short count does not tell the two apart.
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

void CFile::Close()
{
    if (mFd >= 0) close(mFd);
    mFd = -1;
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
    // An empty string counts as unset, so a null value, which WriteProfileString passes on as
    // empty, reads back as the default.
    if (v.kind == os::DefaultsValue::String && !v.text.empty()) return v.text;
    return def ? def : "";
}

int GetProfileInt(const char*, const char* key, int def)
{
    const os::DefaultsValue v = key ? os::StandardUserDefaults().Get(key) : os::DefaultsValue{};
    // The range is checked before narrowing; a number outside int reads as the default.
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
    // nanosleep stores the time left back into ts, so an interrupted sleep resumes rather than
    // restarts; 1500 ms begins as 1 s and 500000000 ns.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}
