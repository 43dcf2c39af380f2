// Small host services of the shell: a file over a POSIX descriptor, the main
// screen's usable size, the user defaults that keep the preferences, and
// sleeping between lock attempts.
#pragma once

#include <cstdint>
#include <string>

class CFile {
public:
    CFile() = default;
    ~CFile() { Close(); }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Closes an open descriptor first; creation mode 0644.
    bool Open(const char* path, int flags);
    // Bytes read or written; 0 when closed or on an error.
    uint32_t Read(void* buffer, uint32_t n);
    uint32_t Write(const void* bytes, uint32_t n);
    // Size in bytes (low 32 bits); 0 when closed or when it cannot be asked.
    uint32_t GetSize();
    void Close();
    bool IsOpen() const { return mFd >= 0; }

private:
    int mFd = -1;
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
