// Library control messages as a unit receives them: each given as kind,
// command, a length byte and the body (entry number, then options), handed
// in turn to one handler over a small library that accepts every operation,
// so that copies made by one message are replaced or inserted by the next.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "console/data/library/LibManager.h"
#include "link/sysex/LibCtrlMsgHandler.h"

namespace {

class Library : public CLibManager {
public:
    int GetEntryCount() const override { return 16; }
    bool IsEntryPresent(int n) const override { return mEntries.count(n) > 0; }
    bool IsEntryProtected(int n) const override { return mProtected.count(n) > 0; }
    uint32_t GetRawEntrySize(int n) const override
    {
        // The presence check comes first because at() throws for a number that is not stored.
        return IsEntryPresent(n) ? static_cast<uint32_t>(mEntries.at(n).size()) : 0;
    }
    int ReadRawEntry(int n, uint8_t* out, uint32_t size) const override
    {
        // The size must match exactly. A missing entry has size 0, so it passes only with size 0,
        // and then the loop never reaches at().
        if (GetRawEntrySize(n) != size) return 0;
        for (uint32_t i = 0; i < size; ++i) out[i] = mEntries.at(n)[i];
        return 1;
    }
    int GetNameLength() const override { return 12; }
    bool GetSceneStatus(int, uint8_t* out16) const override
    {
        for (int i = 0; i < 16; ++i) out16[i] = static_cast<uint8_t>(i);
        return true;
    }
    int SetRawData(int n, const uint8_t* data, uint32_t size, int) override { return Put(n, data, size); }
    // Inserting replaces the entry at n and moves no others, just as DeleteEntry() closes no gap.
    int InsertRawData(int n, const uint8_t* data, uint32_t size, int) override { return Put(n, data, size); }
    int ClearEntry(int n, int) override { return Put(n, nullptr, 0); }
    int DeleteEntry(int n, int) override { return Put(n, nullptr, 0); }
    int SetProtect(int n, bool on, int) override
    {
        // Protection is only recorded for IsEntryProtected(); Put() does not look at it.
        if (on) mProtected[n] = true;
        else mProtected.erase(n);
        return 0;
    }
    // Reads the last of the 12 bytes that GetNameLength() announces, so the caller has to pass a
    // full name.
    int RenameEntry(int, const uint8_t* name, int) override { return name[11] == 0 ? 1 : 0; }
    int RecallEntry(int, const CTargetCh&, CLibRecallFilter*, int) override { return 0; }
    int StoreEntry(int n, const uint8_t* name, const CTargetCh&, int) override { return Put(n, name, 12); }
    int SetEntryStatus(int, const uint8_t* status16, int) override { return status16[15] == 0xFF; }

private:
    int Put(int n, const uint8_t* data, uint32_t size)
    {
        if (n < 0 || n >= 16) return kLibRefused;
        // Null data erases the entry; data of size 0 stores an empty one that still counts as
        // present.
        if (!data) mEntries.erase(n);
        else mEntries[n].assign(data, data + size);
        return 0;
    }
    std::map<int, std::vector<uint8_t>> mEntries;
    std::map<int, bool> mProtected;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Library channels, scenes;
    // Declared after the libraries, the slots are destroyed before the objects they point to.
    CLibManagerServer::ScopedManager channelSlot(kLibKindCh, &channels);
    CLibManagerServer::ScopedManager sceneSlot(0, &scenes);
    CLibCtrlMsgHandler handler;
    size_t pos = 0;
    while (pos + 3 <= size) {
        const int kind = data[pos] & 0x7F, command = data[pos + 1] & 0x7F;
        size_t length = data[pos + 2];
        pos += 3;
        // A body may announce more than is left: with 7 bytes remaining, a length of 200 becomes
        // 7. The loop condition keeps pos within size, so the subtraction cannot wrap.
        if (length > size - pos) length = size - pos;
        handler.Handle(kind, command, data + pos, length);
        pos += length;
    }
    return 0;
}
