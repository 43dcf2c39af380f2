// Small host services of the shell: a file over a descriptor, the main
// screen's usable size, the user defaults that keep the preferences, and
// sleeping between lock attempts.
#pragma once

#include <cstdint>
#include <string>

#include "host/core/ScopedSetting.h"
#include "host/os/os_file.h"

class CFile {
public:
    CFile() = default;
    ~CFile() { Close(); }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Closes an open descriptor first; `flags` as os::FileOpen takes them
    // (os::kFileRead, os::kFileReadWrite, ...), creation mode 0644.  Only
    // regular files open: a FIFO, a device or a folder is refused at once,
    // without waiting for anything.  On failure errno says why.
    bool Open(const char* path, unsigned flags);
    // Bytes read or written; 0 when closed or on an error.
    uint32_t Read(void* buffer, uint32_t n);
    uint32_t Write(const void* bytes, uint32_t n);
    // Size in bytes (low 32 bits); 0 when closed or when it cannot be asked.
    uint32_t GetSize();
    // The whole size; false when closed or when it cannot be asked.
    bool GetSize64(uint64_t* size);
    void Close();
    bool IsOpen() const { return mFd >= 0; }

private:
    int mFd = -1;
};

// Makes `n` bytes the new contents of the file at `path` (a symbolic link is
// followed): they are written to a new temporary file in the same folder,
// which is flushed to the disk and then renamed over the old file, so the
// old file is replaced whole or not at all.  False on any failure, the
// temporary file removed and the old file as it was; a file without write
// permission (or without any write bit, for root too) is refused untouched.
bool ReplaceFileContents(const char* path, const void* bytes, uint32_t n);

// The steps of ReplaceFileContents, for tests that make one of them fail.
using FileStep = os::FileStep;
// Asked before each step; answering false makes the step fail as a full or
// broken disk would.  Null (the default): no faults.
using FileFaultHook = bool (*)(FileStep step);
void SetFileFaultHook(FileFaultHook hook);
FileFaultHook GetFileFaultHook();
// A fault hook installed for a scope (the one installed before, again at its end).
class ScopedFileFaultHook : public ScopedSetting<FileFaultHook, &SetFileFaultHook> {
public:
    explicit ScopedFileFaultHook(FileFaultHook hook) : ScopedSetting(GetFileFaultHook(), hook) {}
};

// 16: usable width of the main screen, 17: its height; every other index 0.
int GetScreenMetric(int index);

// The application's user defaults.  The section is carried for the callers'
// sake; keys are kept at the top level.  A value stored with the other type
// reads as the default.
std::string GetProfileString(const char* section, const char* key, const char* def);
int GetProfileInt(const char* section, const char* key, int def);
bool WriteProfileString(const char* section, const char* key, const char* value);
bool WriteProfileInt(const char* section, const char* key, int value);

void SleepMilliseconds(int ms);
