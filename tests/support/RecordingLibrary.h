// A library manager of the tests: entries by number, protect flags, a fixed
// name and current-data writer, scene status records; the operations a
// received entry or edit asks for change the entries and are logged.
#pragma once

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "console/data/library/LibManager.h"
#include "console/data/library/LibRecallFilter.h"

namespace test {

// Reads are answered from the maps, and each changing operation updates them and then adds a line
// through Log. Protection is only recorded: no operation here looks at it before changing an
// entry.
class RecordingLibrary : public CLibManager {
public:
    std::map<int, std::vector<uint8_t>> entries;
    std::map<int, bool> protect;
    // Set on its own, not derived from entries, so numbers below it may have no entry.
    int count = 100;
    // Makes ReadRawEntry return 0 even for an entry that is present.
    bool failRead = false;

    int GetEntryCount() const override { return count; }
    bool IsEntryPresent(int n) const override { return entries.count(n) > 0; }
    // The count check comes first because at() throws for a number that was never protected or
    // unprotected.
    bool IsEntryProtected(int n) const override { return protect.count(n) && protect.at(n); }
    uint32_t GetRawEntrySize(int n) const override
    {
        return entries.count(n) ? static_cast<uint32_t>(entries.at(n).size()) : 0;
    }
    // size must equal the stored size exactly; otherwise the result is 0 and out is left
    // untouched.
    int ReadRawEntry(int n, uint8_t* out, uint32_t size) const override
    {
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
    // Ten bytes that all hold the low byte of number, so a test can tell which number was asked
    // for: 5 gives ten times 05.
    bool WriteCurrentLibData(int number, std::vector<uint8_t>& out) const override
    {
        out.assign(10, static_cast<uint8_t>(number));
        return true;
    }
    // Copies the whole stored vector, so a test that fills status directly must keep to 16 bytes.
    bool GetSceneStatus(int number, uint8_t* out16) const override
    {
        if (!status.count(number)) return false;
        std::copy(status.at(number).begin(), status.at(number).end(), out16);
        return true;
    }

    std::map<int, std::vector<uint8_t>> status;  // 16 bytes each
    std::map<int, std::string> names;
    std::vector<std::string> log;  // "operation number flags"

    int SetRawData(int n, const uint8_t* data, uint32_t size, int flags) override
    {
        entries[n].assign(data, data + size);
        return Log("raw", n, flags);
    }
    int SetProtect(int n, bool on, int flags) override
    {
        protect[n] = on;
        return Log(on ? "protect" : "unprotect", n, flags);
    }
    // Only the data goes; the protect flag, name and status of n stay in their maps.
    int ClearEntry(int n, int flags) override
    {
        entries.erase(n);
        return Log("clear", n, flags);
    }
    // Takes exactly GetNameLength() bytes, 4 here, so name needs no terminator.
    int RenameEntry(int n, const uint8_t* name, int flags) override
    {
        names[n].assign(reinterpret_cast<const char*>(name), static_cast<size_t>(GetNameLength()));
        return Log("rename", n, flags);
    }
    // Later entries keep their numbers; the effect on the map is that of ClearEntry, and only the
    // log word differs.
    int DeleteEntry(int n, int flags) override
    {
        entries.erase(n);
        return Log("delete", n, flags);
    }
    // Replaces entry n and moves no other entry up.
    int InsertRawData(int n, const uint8_t* data, uint32_t size, int flags) override
    {
        entries[n].assign(data, data + size);
        return Log("insert", n, flags);
    }
    // The operation number becomes part of the word, as in "op3 7 0"; with null data the entries
    // stay as they are.
    int LibraryOperation(int op, int n, const uint8_t* data, uint32_t size, int flags) override
    {
        if (data) entries[n].assign(data, data + size);
        return Log("op" + std::to_string(op), n, flags);
    }

    // The target and the set items of the last recall's filter (-1: none).
    CTargetCh recallTarget;
    std::vector<int> recallItems{-1};
    // Without a filter recallItems is {-1}, while a filter with no bit set leaves it empty, so the
    // two cases can be told apart. Bits 0 and 2 set give {0, 2}.
    int RecallEntry(int n, const CTargetCh& target, CLibRecallFilter* filter, int flags) override
    {
        recallTarget = target;
        recallItems.assign(1, -1);
        if (filter) {
            recallItems.clear();
            for (int i = 0; i < filter->GetBitCount(); ++i)
                if (filter->Test(i)) recallItems.push_back(i);
        }
        return Log("recall", n, flags);
    }
    // Records the name and the target but creates no entry data; recallTarget is shared with
    // RecallEntry, so the later call wins.
    int StoreEntry(int n, const uint8_t* name, const CTargetCh& target, int flags) override
    {
        names[n].assign(reinterpret_cast<const char*>(name), static_cast<size_t>(GetNameLength()));
        recallTarget = target;
        return Log("store", n, flags);
    }
    int SetEntryStatus(int n, const uint8_t* status16, int flags) override
    {
        status[n].assign(status16, status16 + 16);
        return Log("status", n, flags);
    }

private:
    // Number in decimal, flags in upper-case hex: ("raw", 12, 26) gives "raw 12 1A". The 0
    // returned here is the result of every logged operation.
    int Log(const std::string& what, int n, int flags)
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(flags));
        log.push_back(what + " " + std::to_string(n) + " " + buf);
        return 0;
    }
};

}  // namespace test
