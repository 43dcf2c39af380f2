#include "link/online/LibraryRouting.h"

#include <memory>
#include <mutex>

#include "link/online/MidiTxHub.h"
#include "link/sysex/LibMsgParser.h"

namespace {

std::mutex sSlotLock;
std::unique_ptr<CLibMsgParser> sParser;  // guarded by sSlotLock

constexpr uint32_t kBankMask = 0xFF000000u, kFirstFrameMask = 0xFF01FFFFu;
constexpr uint32_t kDataBank = 0x20000000u, kEditBank = 0x23000000u;

int KindOf(uint32_t address) { return static_cast<int>((address >> 16) & 0x7E); }

// ((a2 & 1) << 14) | a3 << 7 | a4.
int OffsetOf(uint32_t address)
{
    return static_cast<int>((((address >> 8) << 7) & 0x3FFF) | (address & 0x7F) | (((address >> 16) << 14) & 0x4000));
}

// Feeds the slot's parser when it is of the wanted sort; a complete one
// leaves the slot and is posted.  Called with the slot locked.
bool FeedLocked(bool edit, uint32_t address, const uint8_t* bytes, size_t length)
{
    if (!sParser || (dynamic_cast<CLibEditMsgParser*>(sParser.get()) != nullptr) != edit) return false;
    switch (sParser->Receive(KindOf(address), OffsetOf(address), bytes, length)) {
    case kLibRxIncomplete: return true;
    case kLibRxComplete:
        if (edit)
            PostLibEditDone(static_cast<CLibEditMsgParser*>(sParser.release()));
        else
            PostLibEntryReceived(sParser.release());
        return true;
    default: return false;
    }
}

}  // namespace

constinit Hook<MainFramePoster> gMainFramePoster;

bool PostMainFrameMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    return gMainFramePoster && gMainFramePoster(message, wParam, lParam);
}

bool PostParserToMainFrame(uint32_t message, uintptr_t wParam, CLibMsgParserGen* parser)
{
    if (PostMainFrameMessage(message, wParam, reinterpret_cast<intptr_t>(parser))) return true;
    delete parser;
    return false;
}

void PostLibEntryReceived(CLibMsgParser* parser) { PostParserToMainFrame(kMsgLibEntryReceived, 0, parser); }

void PostLibEditDone(CLibEditMsgParser* parser) { PostParserToMainFrame(kMsgLibEditDone, 0, parser); }

bool RouteLibraryTransfer(uint32_t address, const uint8_t* bytes, size_t length)
{
    if ((address & kBankMask) != kDataBank) return false;
    std::lock_guard<std::mutex> lock(sSlotLock);
    if ((address & kFirstFrameMask) == kDataBank) sParser = std::make_unique<CLibMsgParser>();
    return FeedLocked(false, address, bytes, length);
}

bool RouteLibraryTransferAt(uint32_t expected, uint32_t address, const uint8_t* bytes, size_t length)
{
    // Only the data bank reaches the entry: anything else that arrives
    // between two frames (a scene number, a parameter) goes its own way.
    if ((address & kBankMask) != kDataBank) return false;
    std::lock_guard<std::mutex> lock(sSlotLock);
    if (address == expected) sParser = std::make_unique<CLibMsgParser>();
    return FeedLocked(false, address, bytes, length);
}

bool RouteLibraryEdit(uint32_t address, const uint8_t* bytes, size_t length)
{
    if ((address & kBankMask) != kEditBank) return false;
    std::lock_guard<std::mutex> lock(sSlotLock);
    // A first frame discards the series in progress; only a mirrored kind
    // starts a new one.
    if ((address & kFirstFrameMask) == kEditBank) {
        sParser.reset();
        if (IsLibKindMirrored(KindOf(address))) sParser = std::make_unique<CLibEditMsgParser>();
    }
    return FeedLocked(true, address, bytes, length);
}

bool FeedLibraryParser(uint32_t address, const uint8_t* bytes, size_t length)
{
    std::lock_guard<std::mutex> lock(sSlotLock);
    return FeedLocked(false, address, bytes, length);
}

void NewLibraryParser()
{
    std::lock_guard<std::mutex> lock(sSlotLock);
    sParser = std::make_unique<CLibMsgParser>();
}

void NewLibraryEditParser()
{
    std::lock_guard<std::mutex> lock(sSlotLock);
    sParser = std::make_unique<CLibEditMsgParser>();
}

void DeleteLibraryParser()
{
    std::lock_guard<std::mutex> lock(sSlotLock);
    sParser.reset();
}
