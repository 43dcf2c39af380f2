// The receiving chains of the online state and of a transfer state: frames
// given as a chain byte (even: online, odd: transfer), a1 a2 a3 a4, the
// device, a model byte (even: the console, odd: a personal mixer), a length
// byte and the body.  The transfer state expects the block and the library
// entry at the first frame's address.  What the receivers post is handled
// where the main frame would: data sets are decoded, records and parsers
// deleted.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "host/core/Hook.h"
#include "link/online/LibraryRouting.h"
#include "link/online/OnlineSyncState.h"
#include "link/online/SyncReceivers.h"
#include "link/online/UnitRouting.h"
#include "link/sysex/LibMsgParser.h"

namespace {

class Transfer : public COnlineSyncStateC2P {
public:
    void Expect(uint32_t address)
    {
        mExpectedBlock = address;
        mExpectedEntry = address;
    }
};

bool Handle(uint32_t message, uintptr_t, intptr_t lParam)
{
    switch (message) {
    case kMsgConsoleDataSet: {
        std::unique_ptr<SConsoleDataSet> set(reinterpret_cast<SConsoleDataSet*>(lParam));
        DecodeConsoleDataSet(set->address, set->bytes.data(), set->bytes.size(), [](PrmId, int) {});
        return true;
    }
    case kMsgSnakeUnitInfo: delete reinterpret_cast<SSnakeUnitRecord*>(lParam); return true;
    case kMsgLibEntryReceived:
    case kMsgLibEditDone:
    case kMsgVeskUnitListDone:
    case kMsgQuilloLibDone:
    case kMsgQuilloLibReplyDone: delete reinterpret_cast<CLibMsgParserGen*>(lParam); return true;
    default: return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HookInstaller poster(gMainFramePoster, &Handle);
    Transfer transfer;
    COnlineSyncState& online = OnlineSyncState();
    size_t pos = 0;
    bool first = true;
    while (pos + 8 <= size) {
        COnlineSyncState& state = data[pos] & 1 ? static_cast<COnlineSyncState&>(transfer) : online;
        uint32_t address = 0;
        for (int i = 1; i <= 4; ++i) address = address << 8 | (data[pos + i] & 0x7F);
        const int device = data[pos + 5] & 0x7F;
        const bool mixer = data[pos + 6] & 1;
        size_t length = data[pos + 7];
        pos += 8;
        if (length > size - pos) length = size - pos;
        if (first) transfer.Expect(address), first = false;
        if (mixer)
            state.OnMessageReceived(device, address, data + pos, length);
        else
            state.OnDataReceived(address, data + pos, length);
        pos += length;
    }
    DeleteLibraryParser();
    DeleteVeskUnitListParser();
    DeletePimboParser();
    return 0;
}
