// A library manager of the tests: entries by number, protect flags, a fixed
// name and current-data writer.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "library/LibManager.h"

namespace test {

// Answers a library manager's questions from maps that a test fills by entry number: an entry is
// present when `entries` has its key, even with no bytes, and protected only when `protect` maps
// it to true.
class FakeLibrary : public CLibManager {
public:
    std::map<int, std::vector<uint8_t>> entries;
    std::map<int, bool> protect;
    int count = 100;
    bool failRead = false;

    int GetEntryCount() const override { return count; }
    bool IsEntryPresent(int n) const override { return entries.count(n) > 0; }
    bool IsEntryProtected(int n) const override { return protect.count(n) && protect.at(n); }
    uint32_t GetRawEntrySize(int n) const override
    {
        return entries.count(n) ? static_cast<uint32_t>(entries.at(n).size()) : 0;
    }
    int ReadRawEntry(int n, uint8_t* out, uint32_t size) const override
    {
        // The size must match exactly: a 10-byte entry read with size 12 copies nothing and gives
        // 0.
        if (failRead || !entries.count(n) || entries.at(n).size() != size) return 0;
        std::copy(entries.at(n).begin(), entries.at(n).end(), out);
        return 1;
    }
    int GetNameLength() const override { return 4; }
    bool GetEntryName(int, uint8_t* out) const override
    {
        std::copy_n("NAME", 4, out);
        return true;
    }
    bool WriteCurrentLibData(int number, std::vector<uint8_t>& out) const override
    {
        // Ten copies of the number's low byte, so 300 gives ten bytes of 44.
        out.assign(10, static_cast<uint8_t>(number));
        return true;
    }
};

}  // namespace test
