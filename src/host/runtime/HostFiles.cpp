/*
 * Puts file, settings, screen and sleep calls on top of the os layer. CFile owns one descriptor,
 * with -1 meaning closed, and its reads, writes and size queries fail quietly in that state. The
 * profile functions ignore their section argument, so equal keys in different sections share one
 * value.
 */
#include "host/runtime/HostFiles.h"

#include <chrono>
#include <climits>
#include <string>
#include <thread>

#include "host/os/os_app.h"
#include "host/os/os_defaults.h"

bool CFile::Open(const char* path, unsigned flags)
{
    // Reopening drops the previous file first, so even a failed Open leaves the object closed.
    Close();
    if (!path) return false;
    mFd = os::FileOpen(path, flags);
    return mFd >= 0;
}

uint32_t CFile::Read(void* buffer, uint32_t n)
{
    if (mFd < 0 || !buffer) return 0;
    return os::FileRead(mFd, buffer, n);
}

uint32_t CFile::Write(const void* bytes, uint32_t n)
{
    if (mFd < 0 || !bytes) return 0;
    return os::FileWrite(mFd, bytes, n);
}

// Gives the low 32 bits, and 0 for failure as well as for an empty file; GetSize64 tells these
// apart.
uint32_t CFile::GetSize()
{
    int64_t size = 0;
    if (mFd < 0 || !os::FileSize(mFd, &size)) return 0;
    return uint32_t(uint64_t(size));
}

bool CFile::GetSize64(uint64_t* size)
{
    int64_t whole = 0;
    if (mFd < 0 || !size || !os::FileSize(mFd, &whole) || whole < 0) return false;
    *size = uint64_t(whole);
    return true;
}

void CFile::Close()
{
    os::FileClose(mFd);
    mFd = -1;
}

namespace {
FileFaultHook gFileFaultHook = nullptr;
}

void SetFileFaultHook(FileFaultHook hook) { gFileFaultHook = hook; }
FileFaultHook GetFileFaultHook() { return gFileFaultHook; }

// The hook set by SetFileFaultHook, null by default, is passed along on each call.
bool ReplaceFileContents(const char* path, const void* bytes, uint32_t n)
{
    return os::ReplaceFile(path, bytes, n, gFileFaultHook);
}

int GetScreenMetric(int index)
{
    // Index 16 asks for the width, 17 for the height.
    if (index != 16 && index != 17) return 0;
    int w = 0, h = 0;
    os::ScreenVisibleSize(&w, &h);
    return index == 16 ? w : h;
}

std::string GetProfileString(const char*, const char* key, const char* def)
{
    const os::DefaultsValue v = key ? os::StandardUserDefaults().Get(key) : os::DefaultsValue{};
    // A stored empty string counts as unset, so writing null or "" makes later reads return the
    // default.
    if (v.kind == os::DefaultsValue::String && !v.text.empty()) return v.text;
    return def ? def : "";
}

int GetProfileInt(const char*, const char* key, int def)
{
    const os::DefaultsValue v = key ? os::StandardUserDefaults().Get(key) : os::DefaultsValue{};
    // A number outside int's range yields the default rather than being clamped: 3000000000 reads
    // as def.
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
    // An interrupted sleep sleeps the rest.
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
