/*
 * Translates personal-mixer identifiers to linear addresses and back. Both directions first pick a
 * row of the area table, by block or by address bytes, and then use that row's record table, where
 * the position of a record is its a4. The mix-assign area is the exception: its single record
 * serves all indexes and a4 carries the index.
 */
#include "link/sysex/QuilloAddressMap.h"

#include "link/sysex/MidiExTableText.h"

namespace {

using namespace QuilloPrmId;

// Reading the text by position: numbers 0, 1 and 2 sit at 0-2, position 3 is a gap, number 5 takes
// 4-6 with kind 3, and number 3 follows at 7. Changing a size or gap moves everything behind it.
MIDIEX_TABLE(MixCh, 48, "0 1 2 _1 5:3/3 3 4:2/2 6:2/3 8:3/3 _1 7:2/2 9:2/3 12:3/3 10 11:2/2 13:2/3 14:2/8 15 _1 16 17 "
                        "18:2/8 19 _3 20 21 22:2/8 _4");
MIDIEX_TABLE(MixGrp, 24, "0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 2:2/2 3:2/2 4:3/3 _1 5:2/2 6:2/2 7 1 8:2/8");
MIDIEX_TABLE(MixAsgn, 1, "0/0");
MIDIEX_TABLE(MixMain, 24, "0:2/2 1:3/3 _1 2:2/2 3:3/3 _1 5:2/2 _4 6:2/2 4:2/8 7 _1");
MIDIEX_TABLE(MixAux, 16, "0 1 _6 2:2/8 3 4 _4");
MIDIEX_TABLE(MixMisc, 9, "0/0 1 2:2/8 3/0 _1 4:2/8 5/0");
MIDIEX_TABLE(MixFx, 16, "0 1 2:2/3 3:2/3 4:2/8 5:2/8 _6");
MIDIEX_TABLE(Sys, 15, "0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 1 2 3 4 5 6 7");
MIDIEX_TABLE(SysWrk, 11, "8 9 10 11 12 13 14 15 16 17 18");
MIDIEX_TABLE(DevCtrl, 9, "0 _1 1 _1 2 _1 3 _1 4");
MIDIEX_TABLE(DevCtrlRpl, 10, "0:2/2 1:2/2 2:2/2 3:2/2 4:2/2");
MIDIEX_TABLE(Error, 4, "0:4/5");

// Marks an area whose a3 carries the identifier's index; -1 cannot collide with a real a3, which
// is 0-127.
constexpr int kIndexed = -1;
constexpr int kSystemWorkFirst = 8;

// clang-format off
constexpr SQuilloMapArea kQuilloAreas[] = {
    {kMixCh, 0, kIndexed, &MixCh},     {kMixGrp, 1, kIndexed, &MixGrp},   {kMixAsgn, 2, 0, &MixAsgn},
    {kMixMain, 3, 0, &MixMain},        {kMixAux, 3, 1, &MixAux},          {kMixMisc, 3, 2, &MixMisc},
    {kMixFx, 4, 0, &MixFx},            {kSystem, 8, 0, &Sys},             {kSystem, 8, 1, &SysWrk},
    {kError, 9, 0, &Error},            {kDevCtrl, 10, 0, &DevCtrl},       {kDevCtrlReply, 10, 1, &DevCtrlRpl},
};
// clang-format on

const SQuilloMapArea* AreaOfBlock(int block, int number)
{
    for (const SQuilloMapArea& a : kQuilloAreas) {
        if (a.block != block) continue;
        // The system block has two rows, split by number: for 8 the first row is skipped and the
        // work table is returned, for 7 the first row fits.
        if (block == kSystem && (number >= kSystemWorkFirst) != (a.table == &SysWrk)) continue;
        return &a;
    }
    return nullptr;
}

const SQuilloMapArea* AreaAt(int a2, int a3)
{
    for (const SQuilloMapArea& a : kQuilloAreas)
        if (a.a2 == a2 && (a.a3 == kIndexed || a.a3 == a3)) return &a;
    return nullptr;
}

constexpr uint32_t Linear(int port, int a2, int a3, int a4)
{
    return static_cast<uint32_t>(port) << 21 | static_cast<uint32_t>(a2) << 14 | static_cast<uint32_t>(a3) << 7 |
           static_cast<uint32_t>(a4);
}

}  // namespace

const SQuilloMapArea* GetQuilloMapAreas(int* count)
{
    if (count) *count = static_cast<int>(sizeof kQuilloAreas / sizeof kQuilloAreas[0]);
    return kQuilloAreas;
}

// Example: block kMixCh, port 1, index 3, element 0, number 5 is found at record 4, giving 1 << 21
// | 3 << 7 | 4 = 0x200184, size 3 and kind 3. Both output pointers may be null, and they are
// preset so that a failed look-up leaves address 0 and kind 1.
int QuilloPrmIdToAddress(PrmId id, uint32_t* address, int* kind)
{
    if (address) *address = 0;
    if (kind) *kind = 1;
    const int block = Block(id), number = Number(id), index = Index(id);
    const SQuilloMapArea* area = AreaOfBlock(block, number);
    if (!area) return 0;
    int a3, a4;
    const SMidiExRecord* record;
    if (block == kMixAsgn) {
        // One record for the forty indexes: index i at a4 = i.
        if (number != 0 || Element(id) != 0 || index >= kQuilloAssignCount) return 0;
        record = &area->table->records[0];
        a3 = area->a3;
        a4 = index;
    } else {
        a4 = FindMidiExRecord(*area->table, number, Element(id));
        if (a4 < 0) return 0;
        record = &area->table->records[a4];
        a3 = area->a3 == kIndexed ? index : area->a3;
    }
    if (address) *address = Linear(Port(id), area->a2, a3, a4);
    if (kind) *kind = record->kind;
    return record->size;
}

int QuilloAddressToPrmId(int unit, uint32_t address, PrmId* id, int* kind)
{
    if (id) *id = 0;
    if (kind) *kind = 1;
    const int port = static_cast<int>((address >> 21) & 0x7F);
    const int a2 = static_cast<int>((address >> 14) & 0x7F);
    const int a3 = static_cast<int>((address >> 7) & 0x7F);
    const int a4 = static_cast<int>(address & 0x7F);
    if (port > 1) return 0;
    const SQuilloMapArea* area = AreaAt(a2, a3);
    if (!area) return 0;
    int index = area->a3 == kIndexed ? a3 : 0;
    // The identifier has six bits for the index, so an a3 above 0x3F has no identifier.
    if (index > 0x3F) return 0;
    const SMidiExRecord* record;
    if (area->block == kMixAsgn) {
        if (a4 >= kQuilloAssignCount) return 0;
        record = &area->table->records[0];
        index = a4;
    } else {
        if (a4 >= area->table->count) return 0;
        record = &area->table->records[a4];
    }
    // A record without a number keeps identifier 0 but still returns its size, so a caller can
    // step over it: in MixCh position 5, inside number 5, answers 2 and leads to number 3 at
    // position 7.
    if (record->number >= 0) {
        if (id) *id = Make(area->block, unit, port, index, record->element, record->number);
        if (kind) *kind = record->kind;
    }
    return record->size;
}
