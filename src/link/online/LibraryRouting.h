// Library series from the console to their parser, and complete parsers to
// the main thread.  The data bank (20) and the edit bank (23) share one
// parser slot: a new series of either discards the one in progress.  The
// routers run on the MIDI input thread; the slot is locked, so the main
// thread may delete the parser (when the link stops) at any time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/core/Hook.h"

class CLibMsgParser;
class CLibMsgParserGen;
class CLibEditMsgParser;

// Messages to the main frame (parameter 2: the parser, which the main frame
// applies and deletes).
inline constexpr uint32_t kMsgLibEntryReceived = 0x800A;
inline constexpr uint32_t kMsgLibEditDone = 0x800E;

// How the console link posts to the main frame: false when there is none.
// Installed at start-up, before the MIDI input threads run, and removed after
// they end; the poster itself answers false while no main frame takes posts.
using MainFramePoster = bool (*)(uint32_t message, uintptr_t wParam, intptr_t lParam);
extern Hook<MainFramePoster> gMainFramePoster;
// Posts through the installed poster (any thread); false when there is none.
bool PostMainFrameMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);

// Posts a complete parser to the main frame (lParam the parser); without a
// main frame the parser is deleted and false answered.
bool PostParserToMainFrame(uint32_t message, uintptr_t wParam, CLibMsgParserGen* parser);

// Hand a complete parser to the main thread; without a main frame the
// parser is deleted.
void PostLibEntryReceived(CLibMsgParser* parser);
void PostLibEditDone(CLibEditMsgParser* parser);

// A data set to address word 20 kk xx xx: the series' first frame (offset
// 0) starts a new entry parser; every frame feeds the entry parser.  False
// when the message was not taken (another bank, no parser, a broken series).
bool RouteLibraryTransfer(uint32_t address, const uint8_t* bytes, size_t length);
// The same, a new parser starting when the address is the one expected
// (other banks are never taken).
bool RouteLibraryTransferAt(uint32_t expected, uint32_t address, const uint8_t* bytes, size_t length);
// A data set to 23 kk xx xx: a first frame discards the series in progress
// and, for a mirrored kind, starts an edit parser; a complete edit is posted
// as kMsgLibEditDone.
bool RouteLibraryEdit(uint32_t address, const uint8_t* bytes, size_t length);
// Feeds the entry parser in the slot; a complete one leaves the slot and is
// posted as kMsgLibEntryReceived.
bool FeedLibraryParser(uint32_t address, const uint8_t* bytes, size_t length);

void NewLibraryParser();
void NewLibraryEditParser();
// Deletes the parser in the slot, if any (also when the link stops).
void DeleteLibraryParser();
