// Layouts and descriptors of the scene image's records other than the
// channels: boards, patchbays, talkback/oscillator, groups, effect and GEQ
// units, external inserts, memory recorder and tempo.
#include <cstddef>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmField.h"
#include "console/params/id/PrmLayout.h"

using namespace prmrow;

namespace {

// Where each block's records lie in the scene image.
constexpr SSceneBlockPlace kScenePlaces[] = {
    // block             offset count size  indexed
    {kPrmBlockInBrd,        0,  104,  16, true},
    {kPrmBlockOutBrd,    1664,  100,  16, true},
    {kPrmBlockInPb,      3264,   32,   1, true},
    {kPrmBlockOutPb,     3296,  100,   2, true},
    {kPrmBlockCh,        3496,   32, 210, true},
    {kPrmBlockMain,     10216,    2, 124, true},
    {kPrmBlockMainC,    10464,    1, 124, false},
    {kPrmBlockAux,      10588,    8, 128, true},
    {kPrmBlockMtx,      11612,    4,  96, true},
    {kPrmBlockTb,       11996,    1,  26, false},
    {kPrmBlockOsc,      11996,    1,  26, false},  // the talkback record
    {kPrmBlockMuteGrp,  12022,    4,  56, true},
    {kPrmBlockDcaGrp,   12246,    8,  60, true},
    {kPrmBlockFx,       12726,    4, 284, true},
    {kPrmBlockGeq,      13862,    4, 278, true},
    {kPrmBlockExtIns,   14974,    4,   8, true},
    {kPrmBlockMemRec,   15006,    1,   8, false},
    {kPrmBlockTempo,    15014,    1,   4, false},
    // 15018..15019 reserved
};

// Input board: byte 0 is the kind; the other fields belong to one kind, and
// prm 18 views bytes 1-15 of every kind.
constexpr SPrmField kInBrdFields[] = {
    /* 0 kind */ At(0, S8(0, 255, 128)),
    /* 1 */ KindAt(1, 1, S8(0, 55, 0)),
    /* 2 */ KindAt(1, 2, S8(0, 1, 0)),
    /* 3 */ KindAt(1, 3, S8(0, 1, 0)),
    /* 4 */ KindAt(1, 4, S8(0, 1, 0)),
    /* 5 */ KindAt(2, 1, S8(0, 1, 0)),
    /* 6 */ KindAt(2, 2, S8(0, 6, 0)),
    /* 7 */ KindAt(2, 3, S8(0, 255, 0, 4)),
    /* 8 */ KindAt(2, 7, S8(0, 1, 0)),
    /* 9 */ KindAt(2, 8, S8(0, 6, 0)),
    /* 10 */ KindAt(2, 9, S8(0, 255, 0, 4)),
    /* 11 */ KindAt(3, 1, S8(0, 69, 0, 16), kShared),
    /* 12 */ KindAt(3, 2, S8(0, 0, 0, 16), kShared),
    /* 13 */ KindAt(3, 3, S8(0, 1, 0, 16), kShared),
    /* 14 */ KindAt(4, 1, S8(0, 69, 0)),
    /* 15 */ KindAt(4, 2, S8(0, 1, 0)),
    /* 16 */ KindAt(4, 3, S8(0, 1, 0)),
    /* 17 */ KindAt(5, 1, S8(0, 32, 0, 8), kShared),
    /* 18 raw view */ At(1, S8(0, 255, 0, 15)),
};

// Output board: prms 1-6 belong to kind 2; prm 7 views bytes 1-15.
constexpr SPrmField kOutBrdFields[] = {
    /* 0 kind */ At(0, S8(0, 2, 0)),
    /* 1 */ KindAt(2, 1, S8(0, 6, 0)),
    /* 2 */ KindAt(2, 2, S8(0, 255, 0, 4)),
    /* 3 */ KindAt(2, 6, S8(0, 1, 0)),
    /* 4 */ KindAt(2, 7, S8(0, 4, 0)),
    /* 5 */ KindAt(2, 8, S8(0, 2, 0)),
    /* 6 */ KindAt(2, 9, S8(0, 4, 0)),
    /* 7 raw view */ At(1, S8(0, 255, 0, 15)),
};

// One-byte records: the top source number, 117, still fits a signed byte, and -1 stays free to
// mean none. The kPrmBlockInPb stride of 1 in kScenePlaces depends on that.
constexpr SPrmField kInPbFields[] = {
    /* 0 source, -1 none */ At(0, S8(-1, 117, -1)),
};

// Sources run to 175, past the 127 a signed byte can hold, so each record takes two bytes. Port 5,
// for example, lies at 3296 + 5 * 2 = 3306.
constexpr SPrmField kOutPbFields[] = {
    /* 0 source, -1 none */ At(0, S16(-1, 175, -1)),
};

// Talkback uses prms 4-10, the oscillator 0-3 and 7-10 (the same bytes).
constexpr SPrmField kTbOscFields[] = {
    /* 0 */ At(4, S8(0, 1, 0)),
    /* 1 */ At(5, S8(0, 2, 0)),
    /* 2 */ At(6, S16(-32768, 0, -180)),
    /* 3 */ At(8, S16(20, 20000, 1000)),
    /* 4 */ At(0, S8(0, 1, 0)),
    /* 5 */ At(1, S8(-1, 103, -1)),
    /* 6 */ At(2, S16(-32768, 100, 0)),
    /* 7 */ At(10, S8(0, 1, 0, 2)),
    /* 8 */ At(12, S8(0, 1, 0, 8)),
    /* 9 */ At(20, S8(0, 1, 0, 4)),
    /* 10 */ At(24, S8(0, 1, 0)),
};
// These bounds split the shared table: prms 0-3 are the oscillator's, 4-6 talkback's, and 7
// upwards belong to both. They must move with the rows of kTbOscFields.
constexpr int kFirstTbPrm = 4, kLastOscOnlyPrm = 3, kFirstSharedPrm = 7;

// The row position is the prm number, so a row inserted in the middle would renumber all that
// follow. Arrays pack tightly: the 32 switches of prm 4 fill bytes 9-40 and prm 5 follows at 41.
// The last field is byte 55, which gives the record size of 56 in kScenePlaces.
constexpr SPrmField kMuteGrpFields[] = {
    /* 0 name */ At(0, S8(32, 127, 32, 6)),
    /* 1 */ At(6, S8(0, 7, 0)),
    /* 2 */ At(7, S8(0, 0, 0)),
    /* 3 */ At(8, S8(0, 1, 0)),
    /* 4 */ At(9, S8(0, 1, 0, 32)),
    /* 5 */ At(41, S8(0, 1, 0)),
    /* 6 */ At(43, S8(0, 1, 0, 8)),
    /* 7 */ At(51, S8(0, 1, 0, 4)),
    /* 8 */ At(55, S8(0, 1, 0)),
};

// Prms 0-3 sit at the same bytes as in a mute group. The 16-bit level then pushes the rest along:
// mute-group prms 4-8 reappear here as prms 6-10, three bytes further on.
constexpr SPrmField kDcaGrpFields[] = {
    /* 0 name */ At(0, S8(32, 127, 32, 6)),
    /* 1 */ At(6, S8(0, 7, 4)),
    /* 2 */ At(7, S8(0, 0, 0)),
    /* 3 */ At(8, S8(0, 1, 0)),
    /* 4 */ At(9, S8(0, 1, 0)),
    /* 5 */ At(10, S16(-32768, 100, 0)),
    /* 6 */ At(12, S8(0, 1, 0, 32)),
    /* 7 */ At(44, S8(0, 1, 0)),
    /* 8 */ At(46, S8(0, 1, 0, 8)),
    /* 9 */ At(54, S8(0, 1, 0, 4)),
    /* 10 */ At(58, S8(0, 1, 0)),
};

// Prms 4-7 interleave the two halves of a unit in 6-byte groups, hence the step of 6: the first
// half starts at byte 272, the second at 278, and the second ends at 284, the record size. The 128
// parameter words of prm 2 fill bytes 14-269, right up to the dual link.
constexpr SPrmField kFxFields[] = {
    /* 0 name */ At(0, S8(32, 127, 32, 12)),
    /* 1 algorithm */ At(12, S16(-1, 18, -1)),
    /* 2 parameters */ At(14, S16(-32768, 32767, 0, 128)),
    /* 3 dual link */ At(270, S8(0, 1, 0)),
    /* 4 */ At(272, S8(0, 1, 0, 2), 6),
    /* 5 */ At(273, S8(-1, 54, -1, 2), 6),
    /* 6 */ At(274, S16(-32768, 60, 0, 2), 6),
    /* 7 */ At(276, S16(-32768, 60, 0, 2), 6),
    /* 8 pair link */ At(271, S8(0, 1, 0)),
};

// Same prm numbers and first offsets as an effect unit, but prms 4-7 have one element, so the
// record ends at 278 instead of 284. Prms 6 and 7 have the range 0 to 0 and so admit no value but
// 0.
constexpr SPrmField kGeqFields[] = {
    /* 0 name */ At(0, S8(32, 127, 32, 12)),
    /* 1 type */ At(12, S16(0, 18, 12)),
    /* 2 bands */ At(14, S16(-32768, 32767, 0, 128)),
    /* 3 */ At(270, S8(0, 1, 0)),
    /* 4 */ At(272, S8(0, 1, 0)),
    /* 5 */ At(273, S8(-1, 54, -1)),
    /* 6 */ At(274, S16(0, 0, 0)),
    /* 7 */ At(276, S16(0, 0, 0)),
    /* 8 pair link */ At(271, S8(0, 1, 0)),
};
// Prm 2 is the array in both unit tables, so GetFxPrmDesc and GetGeqPrmDesc can share this number.
constexpr int kUnitPrmArray = 2;

// The two 16-bit fields start at even offsets and the last one ends at byte 8, the record size.
constexpr SPrmField kExtInsFields[] = {
    /* 0 */ At(0, S8(-1, 103, -1)),
    /* 1 */ At(1, S8(-1, 99, -1)),
    /* 2 insert on */ At(2, S8(0, 1, 0)),
    /* 3 */ At(3, S8(-1, 54, -1)),
    /* 4 */ At(4, S16(-32768, 60, 0)),
    /* 5 */ At(6, S16(-32768, 60, 0)),
};

// Two 4-byte groups, each a 16-bit level followed by a source byte. Element 1 of prm 0 is
// therefore at 2 + 4 = 6, and element 1 of prm 1 at 0 + 4 = 4.
constexpr SPrmField kMemRecFields[] = {
    /* 0 */ At(2, S8(0, 175, 0, 2), 4),
    /* 1 */ At(0, S16(-32768, 100, 0, 2), 4),
};

constexpr SPrmField kTempoFields[] = {
    /* 0 */ At(0, S16(50, 3000, 1000)),
    /* 1 */ At(2, S8(0, 1, 0)),
};

// Taking the table by reference keeps its row count N in the type. The result points into a
// constant table, so callers may keep it but never free it; a prm without a row gives null.
template <std::size_t N>
const SPrmDesc* DescOf(const SPrmField (&table)[N], int prm)
{
    const SPrmField* f = FieldRow(table, prm);
    return f ? &f->mDesc : nullptr;
}

// A missing row needs no test here, because LocateField turns a null field into a null result.
template <std::size_t N>
uint8_t* Locate(const SPrmField (&table)[N], uint8_t* record, int prm, int element)
{
    return LocateField(FieldRow(table, prm), record, element);
}

// Effect and GEQ units: prm 2 takes the algorithm's own descriptor.
uint8_t* LocateUnit(const SPrmField* field, const SPrmDesc* desc, uint8_t* record, int element)
{
    // The algorithm's descriptor may have fewer elements than the 128 words the record reserves,
    // so the element is checked against it first. LocateField then checks the table row as well,
    // and an element must pass both.
    if (!field || !desc || element < 0 || element >= desc->mCount)
        return nullptr;
    return LocateField(field, record, element);
}

}  // namespace

// Turns a table row into a pointer inside the given record, or null if the row, element or copy
// has no place there. For effect prm 4, element 1, it yields record + 272 + 1 * 6 = 278.
uint8_t* LocateField(const SPrmField* field, uint8_t* record, int element, int copy)
{
    // A negative offset marks a row that has a descriptor but no place in this record, such as
    // system prms 55-82.
    if (!field || !record || field->mOffset < 0)
        return nullptr;
    if (element < 0 || element >= field->mDesc.mCount || copy < 0 || copy >= field->mCopies)
        return nullptr;
    // Rows with a kind share their bytes with the rows of other kinds, so they resolve only while
    // byte 0 holds that kind. With kind 2 on an input board, prm 5 gives byte 1 while prm 1, a
    // kind 1 row for the same byte, gives null. A negative mKind skips the test.
    if (field->mKind >= 0 && static_cast<int8_t>(record[0]) != field->mKind)
        return nullptr;
    return record + field->mOffset + copy * field->mCopyStep + element * field->mStep;
}

// Null for a block that has no records in the scene image, such as the monitor. Rows are matched
// by mBlock, so their order in the table does not matter.
const SSceneBlockPlace* GetSceneBlockPlace(int block)
{
    for (const SSceneBlockPlace& p : kScenePlaces)
        if (p.mBlock == block)
            return &p;
    return nullptr;
}

// Finds the start of one record, which the Locate functions then take as their base. DCA group 3,
// for example, starts at 12246 + 3 * 60 = 12426.
uint8_t* GetSceneRecord(SceneImage* image, int block, int index)
{
    const SSceneBlockPlace* p = GetSceneBlockPlace(block);
    if (!image || !p)
        return nullptr;
    // A single-record block ignores the caller's index; without this, a non-zero index for the
    // tempo or talkback would fail the range check below.
    if (!p->mIndexed)
        index = 0;
    if (index < 0 || index >= p->mCount)
        return nullptr;
    return image->mBytes + p->mOffset + index * p->mSize;
}

// ---------------------------------------------------------------------------

const SPrmDesc* GetInBrdPrmDesc(int prm) { return DescOf(kInBrdFields, prm); }
// No record is passed, so a descriptor comes back whatever kind the board has; the kind is tested
// only when the prm is located.
const SPrmDesc* GetOutBrdPrmDesc(int prm) { return DescOf(kOutBrdFields, prm); }
const SPrmDesc* GetInPbPrmDesc(int prm) { return DescOf(kInPbFields, prm); }
const SPrmDesc* GetOutPbPrmDesc(int prm) { return DescOf(kOutPbFields, prm); }
const SPrmDesc* GetTbOscPrmDesc(int prm) { return DescOf(kTbOscFields, prm); }
// Both blocks answer for the whole shared table, so getting a descriptor does not show that the
// prm belongs to the block. LocateTbPrm and LocateOscPrm make that distinction.
const SPrmDesc* GetTbPrmDesc(int prm) { return GetTbOscPrmDesc(prm); }
const SPrmDesc* GetOscPrmDesc(int prm) { return GetTbOscPrmDesc(prm); }
const SPrmDesc* GetMuteGrpPrmDesc(int prm) { return DescOf(kMuteGrpFields, prm); }
const SPrmDesc* GetDcaGrpPrmDesc(int prm) { return DescOf(kDcaGrpFields, prm); }
const SPrmDesc* GetExtInsPrmDesc(int prm) { return DescOf(kExtInsFields, prm); }
const SPrmDesc* GetMemRecPrmDesc(int prm) { return DescOf(kMemRecFields, prm); }
const SPrmDesc* GetTempoPrmDesc(int prm) { return DescOf(kTempoFields, prm); }

const SPrmDesc* GetFxPrmDesc(int prm, int sub, int algo, int subAlgo)
{
    // A negative algo, such as the -1 of an empty unit, falls through to the table row with its
    // full 16-bit range and 128 elements. For prms other than 2, the last three arguments have no
    // effect.
    if (prm == kUnitPrmArray && algo >= 0)
        return GetFxAlgoPrmDesc(algo, sub, subAlgo);
    return DescOf(kFxFields, prm);
}

const SPrmDesc* GetGeqPrmDesc(int prm, int sub, int type, int subType)
{
    // The band descriptor depends on the GEQ type; a negative type gets the general row instead.
    if (prm == kUnitPrmArray && type >= 0)
        return GetGeqBandDesc(type, sub, subType);
    return DescOf(kGeqFields, prm);
}

uint8_t* LocateInBrdPrm(uint8_t* record, int prm, int element) { return Locate(kInBrdFields, record, prm, element); }
uint8_t* LocateOutBrdPrm(uint8_t* record, int prm, int element) { return Locate(kOutBrdFields, record, prm, element); }
uint8_t* LocateInPbPrm(uint8_t* record, int prm, int element) { return Locate(kInPbFields, record, prm, element); }
uint8_t* LocateOutPbPrm(uint8_t* record, int prm, int element) { return Locate(kOutPbFields, record, prm, element); }
uint8_t* LocateTbOscPrm(uint8_t* record, int prm, int element) { return Locate(kTbOscFields, record, prm, element); }

// Refuses the oscillator's own prms 0-3, although their bytes lie in the same record.
uint8_t* LocateTbPrm(uint8_t* record, int prm, int element)
{
    return prm >= kFirstTbPrm ? LocateTbOscPrm(record, prm, element) : nullptr;
}

uint8_t* LocateOscPrm(uint8_t* record, int prm, int element)
{
    // Leaves out prms 4-6, which are talkback's. A prm past the end of the table passes here and
    // is refused by the row lookup.
    const bool osc = (prm >= 0 && prm <= kLastOscOnlyPrm) || prm >= kFirstSharedPrm;
    return osc ? LocateTbOscPrm(record, prm, element) : nullptr;
}

uint8_t* LocateMuteGrpPrm(uint8_t* record, int prm, int element) { return Locate(kMuteGrpFields, record, prm, element); }
uint8_t* LocateDcaGrpPrm(uint8_t* record, int prm, int element) { return Locate(kDcaGrpFields, record, prm, element); }
uint8_t* LocateExtInsPrm(uint8_t* record, int prm, int element) { return Locate(kExtInsFields, record, prm, element); }
uint8_t* LocateMemRecPrm(uint8_t* record, int prm, int element) { return Locate(kMemRecFields, record, prm, element); }
uint8_t* LocateTempoPrm(uint8_t* record, int prm, int element) { return Locate(kTempoFields, record, prm, element); }

// The element doubles as the sub number of the descriptor lookup, so each effect parameter is
// checked against its own algorithm's descriptor. Callers must pass the algorithm the record
// currently holds, as it is not read from the record here.
uint8_t* LocateFxPrm(uint8_t* record, int prm, int element, int algo, int subAlgo)
{
    return LocateUnit(FieldRow(kFxFields, prm), GetFxPrmDesc(prm, element, algo, subAlgo), record, element);
}

uint8_t* LocateGeqPrm(uint8_t* record, int prm, int element, int type, int subType)
{
    return LocateUnit(FieldRow(kGeqFields, prm), GetGeqPrmDesc(prm, element, type, subType), record, element);
}
