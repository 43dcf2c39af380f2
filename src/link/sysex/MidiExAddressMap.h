// The two-way map between parameter identifiers and the console's System
// Exclusive addresses: which identifier lives at which address, how many
// address bytes its value takes, and how the value is coded on the wire.
//
// Address bytes: a1 the area, a2 an index or sub-area, a3 << 7 | a4 the offset
// within the area.  The map keeps no state: its tables are constant, and the
// few look-ups that depend on a setting (board type, effect algorithm and
// mode) read it from the store passed in (the link's scene store when null,
// see MidiLinkStores.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "console/params/id/PrmId.h"

class CPrmRW;
class LVariDataSysEx;

// One record of a map table: the record at position k describes offset base + k.
struct SMidiExRecord {
    int16_t number;  // -1: no parameter here
    uint8_t size;    // addresses the value takes; for -1 the distance to the next named record
    int8_t element;
    uint8_t kind;    // value kind, below
};

struct SMidiExTable {
    const SMidiExRecord* records;
    int count;
};

// Value kinds.
enum MidiExKind : int {
    kMidiExS7 = 0,
    kMidiExU7 = 1,
    kMidiExS14 = 2,
    kMidiExUnsigned = 3,
    kMidiExS28 = 4,
    kMidiExU28 = 5,
    kMidiExHighNibble = 6,
    kMidiExLowNibble = 7,
    kMidiExLevel = 8,
    kMidiExMinusOne127 = 9,
};

// Position of the first record with that number and element, or -1.
int FindMidiExRecord(const SMidiExTable& table, int number, int element);

// Identifier to address: the size (0: no address), the linear address and
// the value kind.
int PrmIdToConsoleAddress(PrmId id, uint32_t* address, int* kind, CPrmRW* store = nullptr);
// Linear address to identifier: the size (0: no parameter); a gap or the
// continuation of a longer value gives identifier 0 and the run length.
int ConsoleAddressToPrmId(uint32_t address, PrmId* id, int* kind, CPrmRW* store = nullptr);

// Value conversions of the value kinds.
int MidiExValueToWire(int value, int kind);
int MidiExValueFromWire(int raw, int kind);

// Walks the values of a received data set: address and data bytes, several
// values at consecutive addresses.  Calls `apply` for every parameter found
// (system parameter 53 is never applied) and returns how many were applied.
int MidiExWalkDataSet(uint32_t address, const uint8_t* data, size_t length,
                      const std::function<void(PrmId id, int value)>& apply, CPrmRW* store = nullptr);


// The payload (without F0 and F7) of the data set that sets one parameter on
// the console: header with `deviceId`, 12, address, the value in its kind's
// wire form split into 7-bit bytes, checksum.  A parameter without console
// address builds nothing and answers false, so nothing is sent for it.
bool MidiExBuildParamDT1(PrmId id, int value, int deviceId, LVariDataSysEx& out, CPrmRW* store = nullptr);
