// The personal mixers' parameter identifiers and the map between them and the
// mixers' System Exclusive addresses.
//
// Identifier: block << 27 | unit << 20 | port << 19 | index << 13 |
// element << 7 | number (5, 7, 1, 6, 6 and 7 bits).  Address bytes: a1 the
// snake port, a2 the area, a3 the index or sub-area, a4 the record position.
// The unit is not part of the address: it is the frame's device id.
#pragma once

#include <cstdint>

#include "link/sysex/MidiExAddressMap.h"
#include "console/params/id/PrmId.h"
#include "console/data/pmm/QuilloPrmId.h"

// The mix-assign indexes a unit has.
inline constexpr int kQuilloAssignCount = 40;

// Identifier to address: the size (0: no address), the linear address
// (a1 = the identifier's port) and the value kind.
int QuilloPrmIdToAddress(PrmId id, uint32_t* address, int* kind);
// Linear address of a unit's frame to identifier: the size (0: no
// parameter; a1 must be port 0 or 1); a gap or the continuation of a longer
// value gives identifier 0 and the run length.
int QuilloAddressToPrmId(int unit, uint32_t address, PrmId* id, int* kind);

// The twelve tables, for those who walk them: the block, a2 and a3 of the
// area each is placed in (a3 = -1: the identifier's index).
struct SQuilloMapArea {
    int block;
    int a2;
    int a3;
    const SMidiExTable* table;
};
const SQuilloMapArea* GetQuilloMapAreas(int* count);
