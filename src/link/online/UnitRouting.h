// Series from the snake units to their parsers, and complete parsers to the
// main thread: the console's unit lists (bank 30) have a parser slot of
// their own; the personal mixers' data (port, 0x1k) and replies
// (port, 0x2k) share one.  Both slots are locked like the library slot: the
// routers run on the MIDI input thread and the main thread may delete the
// parsers (when the link stops) at any time.
#pragma once

#include <cstddef>
#include <cstdint>

class CVeskUnitListMsgParser;
class CQuilloLibMsgParser;
class CQuilloLibReplyMsgParser;

// Messages to the main frame (parameter 2: the parser, which the main frame
// applies and deletes).
inline constexpr uint32_t kMsgVeskUnitListDone = 0x800F;  // parameter 1: the kind byte
inline constexpr uint32_t kMsgQuilloLibDone = 0x8011;
inline constexpr uint32_t kMsgQuilloLibReplyDone = 0x8012;

// Hand a complete parser to the main thread; without a main frame the
// parser is deleted.
void PostVeskUnitListDone(CVeskUnitListMsgParser* parser);
void PostQuilloLibEditDone(CQuilloLibMsgParser* parser);
void PostQuilloLibReplyDone(CQuilloLibReplyMsgParser* parser);

// A data set to address word 30 K xx xx: offset 0 discards the list in
// progress and starts a new one; every frame feeds the list parser, a
// complete list is posted.  False when the message was not taken.
bool RouteVeskUnitList(uint32_t address, const uint8_t* bytes, size_t length);
// A data set from personal mixer `unit` to port, 0x1k, xx, xx: offset 0
// starts a new series (discarding the one in progress); later frames feed
// the series of that port and unit.  Only ports 0 and 1 are taken.
bool RoutePimboLibMessage(int unit, uint32_t address, const uint8_t* bytes, size_t length);
// The same for a reply at port, 0x2k, 00, 00.
bool RoutePimboLibReply(int unit, uint32_t address, const uint8_t* bytes, size_t length);

// Delete the parser in the slot, if any (also when the link stops).
void DeleteVeskUnitListParser();
void DeletePimboParser();
