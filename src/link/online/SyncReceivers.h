// How the synchronisation states take the console's data sets apart on the
// MIDI input thread, and what the main thread does with what they post.
// The receivers only check, copy and post: data sets are decoded and applied
// on the main thread, in the order they arrived, because decoding reads the
// stores the main thread writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "console/params/id/PrmId.h"

class COnlineSyncState;
class CLibMsgParserGen;

// Messages to the main frame (wParam, lParam).
inline constexpr uint32_t kMsgPrmNotify = 0x8004;       // value, address word 0x22000000-0x22000004
inline constexpr uint32_t kMsgLockedMask = 0x8006;      // 0, mask of 13 bits
inline constexpr uint32_t kMsgSnakeUnitInfo = 0x8007;   // port, record (SSnakeUnitRecord, heap)
inline constexpr uint32_t kMsgBlockReceived = 0x8009;   // 0, address word
inline constexpr uint32_t kMsgLibAck = 0x800B;          // result << 8 | kind, entry number
inline constexpr uint32_t kMsgConsoleDataSet = 0x8013;  // 0, data set (SConsoleDataSet, heap)

inline constexpr uint32_t kAlarmAddress = 0x0F7F7F00;
inline constexpr uint32_t kSnakeInfoPort0 = 0x10007100, kSnakeInfoPort1 = 0x10007200;
inline constexpr size_t kSnakeInfoBytes = 45;

struct SSnakeUnitRecord {
    uint8_t bytes[40];
};

// A console data set kept for the main thread.
struct SConsoleDataSet {
    uint32_t address = 0;  // address word
    std::vector<uint8_t> bytes;
};

// The snake unit record from the console's answer (at least 45 bytes):
// byte 0 (7F becomes FF), 1 and 2, then bytes 8 to 44; bytes 3 to 7 are not
// used.  False for a shorter answer.
bool BuildSnakeUnitRecord(const uint8_t* data, size_t count, SSnakeUnitRecord* record);

// The receivers; each answers whether it took the data set.
// 21 kk 00 00 (library acknowledgement), 22 00 00 00-04, 22 00 00 08 (scene
// number), 22 00 00 10 (locked data); other 22 00 00 xx are not taken.
bool ReceiveSyncNotification(uint32_t address, const uint8_t* data, size_t count);
bool ReceiveSnakeUnitInfo(uint32_t address, const uint8_t* data, size_t count);
bool ReceiveConsoleAlarm(uint32_t address, const uint8_t* data, size_t count);
// Meter data: written into the level meters on this thread.
bool ReceiveMeterData(uint32_t address, const uint8_t* data, size_t count);
// Copies the data set and posts it for decoding.
void PostConsoleDataSet(uint32_t address, const uint8_t* data, size_t count);
// A personal mixer's data set: every value at consecutive addresses of the
// unit's map posted as 0x8010 (identifier, value).
void DecodeQuilloDataSet(int deviceId, uint32_t address, const uint8_t* data, size_t count);

// Main thread: walks a data set, calling apply for every parameter
// (identifier -1 and the logged-in account are skipped); a nibble replaces
// only its half of the stored byte.  Answers how many were applied.
int DecodeConsoleDataSet(uint32_t address, const uint8_t* data, size_t count,
                         const std::function<void(PrmId id, int value)>& apply);

// Main-thread ends of the messages: each calls the current state.
COnlineSyncState* CurrentSyncState();
void DeliverPrmNotify(uintptr_t value, intptr_t address);
void DeliverLockedMask(intptr_t mask);
// Stores the record for its port, applies the port's unit list, deletes it.
void DeliverSnakeUnitInfo(uintptr_t port, intptr_t record);
void DeliverBlockReceived();
void DeliverLibAck(uintptr_t resultAndKind, intptr_t number);
void DeliverLibEntryReceived(int kind, CLibMsgParserGen* parser);
void DeliverSnakeListDone(int kind, CLibMsgParserGen* parser);
void DeliverQuilloDataDone();
