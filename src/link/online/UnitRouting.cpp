/*
 * Collects the frames of unit lists and personal-mixer data in parsers and hands finished parsers
 * to the main thread. Each of the two slots holds one parser behind its own mutex: a frame at
 * offset 0 puts in a new parser, later frames feed it, and the last one releases it from the slot
 * and posts it, which passes on its ownership. Both personal-mixer routers go through RoutePimbo,
 * which checks the address and takes the lock that FeedPimbo relies on.
 */
#include "link/online/UnitRouting.h"

#include <memory>
#include <mutex>

#include "link/online/LibraryRouting.h"
#include "link/sysex/QuilloLibMsg.h"
#include "link/sysex/VeskUnitListMsg.h"

namespace {

std::mutex sListLock;
std::unique_ptr<CVeskUnitListMsgParser> sListParser;  // guarded by sListLock

std::mutex sPimboLock;
std::unique_ptr<CLibMsgParserGen> sPimboParser;  // guarded by sPimboLock
bool sPimboReply = false;                        // the parser is a reply parser
int sPimboPort = -1, sPimboUnit = -1;            // whose series it is

constexpr uint32_t kListFirstMask = 0xFF00FFFFu, kListBank = 0x30000000u;
// Drops the port and the low nibble of the second byte, so 0x01140000 masked gives 0x00100000, the
// first frame of a data series on port 1.
constexpr uint32_t kPimboFirstMask = 0x00F0FFFFu;
constexpr uint32_t kPimboData = 0x00100000u, kPimboReply = 0x00200000u;

// a3 << 7 | a4.
int UnitOffsetOf(uint32_t address) { return static_cast<int>((((address >> 8) << 7) & 0x3FFF) | (address & 0x7F)); }
int PortOf(uint32_t address) { return static_cast<int>((address >> 24) & 0x7F); }

// Feeds the personal-mixer slot; called with it locked.
bool FeedPimbo(bool reply, int unit, uint32_t address, const uint8_t* bytes, size_t length)
{
    const int port = PortOf(address);
    // A frame of another unit, port or direction is refused and leaves the series in progress as
    // it is. The match on sPimboReply also makes the casts below valid, since it tells which
    // parser type is in the slot.
    if (!sPimboParser || sPimboReply != reply || sPimboPort != port || sPimboUnit != unit) return false;
    switch (sPimboParser->Receive(static_cast<int>((address >> 16) & 0xF), UnitOffsetOf(address), bytes, length)) {
    case kLibRxIncomplete: return true;
    case kLibRxComplete:
        if (reply)
            PostQuilloLibReplyDone(static_cast<CQuilloLibReplyMsgParser*>(sPimboParser.release()));
        else
            PostQuilloLibEditDone(static_cast<CQuilloLibMsgParser*>(sPimboParser.release()));
        return true;
    default: return false;
    }
}

bool RoutePimbo(bool reply, int unit, uint32_t address, const uint8_t* bytes, size_t length)
{
    const uint32_t bank = reply ? kPimboReply : kPimboData;
    const int port = PortOf(address);
    if ((address & 0x00700000u) != bank || port > 1 || unit < 0 || unit > 127) return false;
    std::lock_guard<std::mutex> lock(sPimboLock);
    // Replacing the parser deletes an unfinished one, and the three fields must change with it, as
    // FeedPimbo compares them.
    if ((address & kPimboFirstMask) == bank) {
        if (reply)
            sPimboParser = std::make_unique<CQuilloLibReplyMsgParser>(port, unit);
        else
            sPimboParser = std::make_unique<CQuilloLibMsgParser>(port, unit);
        sPimboReply = reply;
        sPimboPort = port;
        sPimboUnit = unit;
    }
    return FeedPimbo(reply, unit, address, bytes, length);
}

}  // namespace

void PostVeskUnitListDone(CVeskUnitListMsgParser* parser)
{
    // Read before posting, because the main thread may delete the parser as soon as it has the
    // message.
    const uintptr_t portByte = parser ? static_cast<uintptr_t>(parser->GetPortByte()) : 0;
    PostParserToMainFrame(kMsgVeskUnitListDone, portByte, parser);
}

void PostQuilloLibEditDone(CQuilloLibMsgParser* parser) { PostParserToMainFrame(kMsgQuilloLibDone, 0, parser); }

void PostQuilloLibReplyDone(CQuilloLibReplyMsgParser* parser)
{
    PostParserToMainFrame(kMsgQuilloLibReplyDone, 0, parser);
}

bool RouteVeskUnitList(uint32_t address, const uint8_t* bytes, size_t length)
{
    if ((address & 0xFF000000u) != kListBank) return false;
    std::lock_guard<std::mutex> lock(sListLock);
    if ((address & kListFirstMask) == kListBank) sListParser = std::make_unique<CVeskUnitListMsgParser>();
    if (!sListParser) return false;
    switch (sListParser->Receive(static_cast<int>((address >> 16) & 0x7F), UnitOffsetOf(address), bytes, length)) {
    case kLibRxIncomplete: return true;
    // release empties the slot, so further frames are refused until one at offset 0 comes.
    case kLibRxComplete: PostVeskUnitListDone(sListParser.release()); return true;
    default: return false;
    }
}

bool RoutePimboLibMessage(int unit, uint32_t address, const uint8_t* bytes, size_t length)
{
    return RoutePimbo(false, unit, address, bytes, length);
}

bool RoutePimboLibReply(int unit, uint32_t address, const uint8_t* bytes, size_t length)
{
    return RoutePimbo(true, unit, address, bytes, length);
}

void DeleteVeskUnitListParser()
{
    std::lock_guard<std::mutex> lock(sListLock);
    sListParser.reset();
}

void DeletePimboParser()
{
    std::lock_guard<std::mutex> lock(sPimboLock);
    sPimboParser.reset();
}
