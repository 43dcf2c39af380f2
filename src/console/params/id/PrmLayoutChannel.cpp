// Descriptors and record layouts of the channel kinds: input channels (Ch),
// aux, main (and the centre bus, MainC) and matrix buses, and the
// output-channel library record.
#include <array>
#include <cstddef>

#include "console/params/id/PrmField.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"

using namespace prmrow;

namespace {

// ---------------------------------------------------------------------------
// Descriptor groups.  A group answers for the prm range [first, first + size).

template <int First, std::size_t Size>
struct SGroup {
    std::array<SPrmDesc, Size> rows;
    // Takes the absolute prm number and subtracts First: prm 57 in a group that starts at 54 reads
    // rows[3]. Numbers outside the range, negative ones included, give null, which lets the
    // look-ups below try one group after another. The pointer leads into the group object, so the
    // group must outlive it.
    const SPrmDesc* Get(int prm) const
    {
        return prm >= First && prm < First + static_cast<int>(Size) ? &rows[static_cast<std::size_t>(prm - First)] : nullptr;
    }
};

// Rows are found by position alone and the numbers beside them are not checked, so inserting or
// dropping a row shifts every later prm. A row left out at the end would be zero-filled with count
// 0, and LocateChannel would then refuse all its elements. The name is six one-byte elements, each
// defaulting to 32, the ASCII space.
constexpr SGroup<0, 11> kChCommon{{{
    /* 0 name */ S8(32, 127, 32, 6),
    /* 1 colour */ S8(0, 7, 0),
    /* 2 */ S8(0, 0, 0),
    /* 3 stereo link */ S8(0, 1, 0),
    /* 4 */ S8(0, 1, 0),
    /* 5 */ S16(-480, 240, 0),
    /* 6 */ S8(0, 1, 0),
    /* 7 */ S8(0, 1, 0),
    /* 8 fader */ S16(-32768, 100, -32768),
    /* 9 pan */ S8(1, 127, 64),
    /* 10 */ S8(0, 1, 1),
}}};

// The output kinds differ only in the default colour, prm 5's range and the
// fader default.
constexpr SGroup<0, 11> OutCommon(int faderDefault)
{
    // Starts from the input-channel rows, so an edit to a row of kChCommon other than 1, 5 and 8
    // reaches the aux, main and matrix buses too. The group starts at prm 0, so the indices below
    // equal prm numbers.
    SGroup<0, 11> g = kChCommon;
    g.rows[1] = S8(0, 7, 4);
    g.rows[5] = S16(-480, 0, 0);
    g.rows[8] = S16(-32768, 100, faderDefault);
    return g;
}
constexpr SGroup<0, 11> kAuxCommon = OutCommon(0);
constexpr SGroup<0, 11> kMainCommon = OutCommon(-32768);
constexpr SGroup<0, 11> kMtxCommon = OutCommon(0);

constexpr SGroup<11, 5> kFilter{{{
    /* 11 */ S8(0, 1, 0),
    /* 12 */ S8(0, 3, 0),
    /* 13 */ S16(-480, 150, 0),
    /* 14 */ S16(20, 20000, 80),
    /* 15 */ S16(36, 1600, 71),
}}};

constexpr SGroup<16, 23> kGate{{{
    /* 16 */ S8(0, 1, 0),
    /* 17 mode */ S8(0, 2, 1),
    /* 18 */ S16(-1, 175, -1),
    /* 19 */ S16(-800, 0, -500),
    /* 20 */ S16(-32768, 0, -32768),
    /* 21 */ S16(0, 8000, 0),
    /* 22 */ S16(0, 8000, 500),
    /* 23 */ S16(0, 8000, 100),
    /* 24 */ S16(-800, 0, -240),
    /* 25 */ S8(0, 13, 6),
    /* 26 */ S8(0, 9, 2),
    /* 27 */ S16(0, 8000, 10),
    /* 28 */ S16(0, 8000, 100),
    /* 29 */ S16(-800, 0, -240),
    /* 30 */ S16(-32768, 0, -200),
    /* 31 */ S16(0, 8000, 1000),
    /* 32 */ S16(0, 8000, 250),
    /* 33 */ S16(0, 8000, 1000),
    /* 34 key-in filter */ S8(0, 1, 0),
    /* 35 */ S8(0, 3, 2),
    /* 36 */ S16(-480, 150, 0),
    /* 37 */ S16(20, 20000, 1000),
    /* 38 */ S16(36, 1600, 100),
}}};

// The output kinds answer these rows as well, but their records hold only prms 42-48. For the
// others, such as 39, they give a descriptor while the locate operation gives null.
constexpr SGroup<39, 15> kComp{{{
    /* 39 */ S8(0, 1, 0),
    /* 40 */ S8(0, 0, 0),
    /* 41 */ S16(-1, 175, -1),
    /* 42 */ S16(-400, 0, -80),
    /* 43 */ S8(0, 13, 7),
    /* 44 */ S8(0, 9, 4),
    /* 45 */ S16(0, 8000, 300),
    /* 46 */ S16(0, 8000, 250),
    /* 47 */ S16(-400, 400, 0),
    /* 48 */ S8(0, 1, 0),
    /* 49 key-in filter */ S8(0, 1, 0),
    /* 50 */ S8(0, 3, 2),
    /* 51 */ S16(-480, 150, 0),
    /* 52 */ S16(20, 20000, 1000),
    /* 53 */ S16(36, 1600, 100),
}}};

// Prms 54 and 55 belong to the whole EQ, 56-60 to each of four bands. EqDesc replaces rows 57, 59
// and 60 when the band is valid, so their defaults here show only for a band out of range.
constexpr SGroup<54, 7> kEq{{{
    /* 54 */ S8(0, 1, 0),
    /* 55 */ S16(-480, 150, 0),
    /* 56 band on */ S8(0, 1, 1, 4),
    /* 57 band type */ S8(0, 4, 0, 4),
    /* 58 band gain */ S16(-150, 150, 0, 4),
    /* 59 band frequency */ S16(20, 20000, 500, 4),
    /* 60 band Q */ S16(36, 1600, 200, 4),
}}};

// Differs from row 57 of kEq in the default alone: 1, 0, 0, 2 by band. Each band row repeats the
// count 4 because LocateChannel checks the element against whichever row the look-up returned; a
// count of 1 would make bands 1-3 unreachable.
constexpr std::array<SPrmDesc, kChEqBands> kEqBandType{{
    S8(0, 4, 1, 4), S8(0, 4, 0, 4), S8(0, 4, 0, 4), S8(0, 4, 2, 4),
}};
constexpr std::array<SPrmDesc, kChEqBands> kEqBandFreq{{
    S16(20, 20000, 100, 4), S16(20, 20000, 500, 4), S16(20, 20000, 2000, 4), S16(20, 20000, 10000, 4),
}};
constexpr std::array<SPrmDesc, kChEqBands> kInEqBandQ{{
    S16(36, 1600, 300, 4), S16(36, 1600, 300, 4), S16(36, 1600, 300, 4), S16(36, 1600, 300, 4),
}};
// Output buses default to 71 in the two outer bands, where input channels use 300 throughout. The
// type and frequency defaults are common to both.
constexpr std::array<SPrmDesc, kChEqBands> kOutEqBandQ{{
    S16(36, 1600, 71, 4), S16(36, 1600, 300, 4), S16(36, 1600, 300, 4), S16(36, 1600, 71, 4),
}};

constexpr SGroup<61, 9> kOutDyn{{{
    /* 61 */ S8(0, 1, 0),
    /* 62 mode */ S8(0, 1, 1),
    /* 63 */ S16(-1, -1, -1),
    /* 64 */ S16(-400, 0, 0),
    /* 65 */ S8(0, 13, 13),
    /* 66 */ S8(0, 9, 2),
    /* 67 */ S16(0, 8000, 0),
    /* 68 */ S16(0, 8000, 500),
    /* 69 */ S16(-400, 400, 0),
}}};

constexpr SGroup<70, 5> kAuxSend{{{
    /* 70 on */ S8(0, 1, 1, 8),
    /* 71 */ S8(1, 3, 3, 8),
    /* 72 level */ S16(-32768, 100, -32768, 8),
    /* 73 pan */ S8(1, 127, 64, 8),
    /* 74 */ S8(0, 1, 1, 8),
}}};

constexpr SGroup<75, 4> kAuxExtra{{{
    /* 75 */ S8(0, 1, 0),
    /* 76 */ S8(1, 3, 3),
    /* 77 */ S16(-32768, 100, 0),
    /* 78 */ S8(1, 127, 64),
}}};

constexpr SGroup<79, 5> kChExtra{{{
    /* 79 */ S8(0, 1, 1),
    /* 80 */ S8(0, 3, 3),
    /* 81 */ S16(-32768, 100, 0),
    /* 82 */ S8(1, 127, 64),
    /* 83 */ S8(0, 1, 1),
}}};

constexpr SGroup<84, 5> kMtxSend{{{
    /* 84 on */ S8(0, 1, 1, 4),
    /* 85 */ S8(1, 3, 3, 4),
    /* 86 level */ S16(-32768, 100, -32768, 4),
    /* 87 pan */ S8(1, 127, 64, 4),
    /* 88 */ S8(0, 1, 1, 4),
}}};

constexpr SGroup<93, 4> kChIns{{{
    /* 93 */ S8(0, 1, 0),
    /* 94 */ S8(0, 100, 50),
    /* 95 */ S8(0, 1, 1),
    /* 96 */ S8(0, 1, 0),
}}};

// Equal to kChIns except for the default of prm 95, which is 0 here and 1 on input channels.
constexpr SGroup<93, 4> kAuxIns{{{
    /* 93 */ S8(0, 1, 0),
    /* 94 */ S8(0, 100, 50),
    /* 95 */ S8(0, 1, 0),
    /* 96 */ S8(0, 1, 0),
}}};

constexpr SGroup<97, 2> kMainExtra{{{
    /* 97 */ S8(0, 1, 1),
    /* 98 */ S16(-32768, 100, -32768),
}}};

// The upper limit 400000 of prm 100 does not fit in 16 bits, hence the 32-bit storage and the step
// of 4 in kChPlaces.
constexpr SGroup<99, 3> kDelay{{{
    /* 99 */ S8(0, 1, 1),
    /* 100 */ S32(0, 400000, 0),
    /* 101 */ S32(0, 19200, 0),
}}};

// A band out of range yields the group row, not null, so descriptor queries without a band still
// work; refusing the element is left to LocateChannel. With band 2, prm 59 gives the row with
// default 2000; with band 4 it gives the kEq row with default 500.
const SPrmDesc* EqDesc(int prm, int band, const std::array<SPrmDesc, kChEqBands>& q)
{
    const SPrmDesc* group = kEq.Get(prm);
    if (!group || band < 0 || band >= group->mCount)
        return group;
    // The band was checked against the row's count, not against kChEqBands, so no count in kEq may
    // exceed the size of the band tables.
    const auto b = static_cast<std::size_t>(band);
    switch (prm) {
    case 57: return &kEqBandType[b];
    case 59: return &kEqBandFreq[b];
    case 60: return &q[b];
    default: return group;
    }
}

// ---------------------------------------------------------------------------
// Places in the channel records, one row per prm as the records hold them.
// N: the kind stores no such parameter.

constexpr int16_t N = -1;

struct SChPlace {
    int16_t prm;
    int16_t step;  // bytes between elements
    // Byte offsets of element 0 from the start of each kind's record. The outCh column follows
    // aux, then adds prm 4 at 8 and prms 97 and 98 at 128 and 130, beyond the 128 bytes of an aux
    // record.
    int16_t ch, aux, main, mtx, outCh;
};

// Bands and sends are interleaved: all fields of one element lie together and the step leads to
// the next element. In the input record eight aux sends fill bytes 132-179, four matrix sends
// 180-203 and prms 79-83 bytes 204-209, the end of its 210 bytes. Offsets need not rise with prm:
// 96 sits at 21, before 95 at 22.
constexpr SChPlace kChPlaces[] = {
    // prm step   Ch  Aux Main  Mtx OutCh
    {0, 1, 0, 0, 0, 0, 0},
    {1, 1, 6, 6, 6, 6, 6},
    {2, 1, 7, 7, 7, 7, 7},
    {3, 1, 9, 9, N, 9, 9},
    {4, 1, 8, N, N, N, 8},
    {5, 2, 12, 12, 12, 12, 12},
    {6, 1, 10, 10, 10, 10, 10},
    {7, 1, 11, 11, 11, 11, 11},
    {8, 2, 16, 14, 14, 14, 14},
    {9, 1, 18, 16, 16, 16, 16},
    {10, 1, 14, N, N, N, N},
    {11, 1, 24, N, N, N, N},
    {12, 1, 25, N, N, N, N},
    {13, 2, 26, N, N, N, N},
    {14, 2, 28, N, N, N, N},
    {15, 2, 30, N, N, N, N},
    {16, 1, 32, N, N, N, N},
    {17, 1, 33, N, N, N, N},
    {18, 2, 34, N, N, N, N},
    {19, 2, 36, N, N, N, N},
    {20, 2, 38, N, N, N, N},
    {21, 2, 40, N, N, N, N},
    {22, 2, 42, N, N, N, N},
    {23, 2, 44, N, N, N, N},
    {24, 2, 46, N, N, N, N},
    {25, 1, 48, N, N, N, N},
    {26, 1, 49, N, N, N, N},
    {27, 2, 50, N, N, N, N},
    {28, 2, 52, N, N, N, N},
    {29, 2, 54, N, N, N, N},
    {30, 2, 56, N, N, N, N},
    {31, 2, 58, N, N, N, N},
    {32, 2, 60, N, N, N, N},
    {33, 2, 62, N, N, N, N},
    {34, 1, 64, N, N, N, N},
    {35, 1, 65, N, N, N, N},
    {36, 2, 66, N, N, N, N},
    {37, 2, 68, N, N, N, N},
    {38, 2, 70, N, N, N, N},
    {39, 1, 72, N, N, N, N},
    {40, 1, 73, N, N, N, N},
    {41, 2, 74, N, N, N, N},
    {42, 2, 76, 80, 70, 70, 80},
    {43, 1, 78, 82, 72, 72, 82},
    {44, 1, 79, 83, 73, 73, 83},
    {45, 2, 80, 84, 74, 74, 84},
    {46, 2, 82, 86, 76, 76, 86},
    {47, 2, 84, 88, 78, 78, 88},
    {48, 1, 86, 90, 80, 80, 90},
    {49, 1, 88, N, N, N, N},
    {50, 1, 89, N, N, N, N},
    {51, 2, 90, N, N, N, N},
    {52, 2, 92, N, N, N, N},
    {53, 2, 94, N, N, N, N},
    {54, 1, 96, 28, 18, 18, 28},
    {55, 2, 98, 30, 20, 20, 30},
    {56, 8, 100, 32, 22, 22, 32},
    {57, 8, 101, 33, 23, 23, 33},
    {58, 8, 102, 34, 24, 24, 34},
    {59, 8, 104, 36, 26, 26, 36},
    {60, 8, 106, 38, 28, 28, 38},
    {61, 1, N, 64, 54, 54, 64},
    {62, 1, N, 65, 55, 55, 65},
    {63, 2, N, 66, 56, 56, 66},
    {64, 2, N, 68, 58, 58, 68},
    {65, 1, N, 70, 60, 60, 70},
    {66, 1, N, 71, 61, 61, 71},
    {67, 2, N, 72, 62, 62, 72},
    {68, 2, N, 74, 64, 64, 74},
    {69, 2, N, 76, 66, 66, 76},
    {70, 6, 132, N, N, N, N},
    {71, 6, 133, N, N, N, N},
    {72, 6, 134, N, N, N, N},
    {73, 6, 136, N, N, N, N},
    {74, 6, 137, N, N, N, N},
    {75, 1, N, 18, N, N, 18},
    {76, 1, N, 19, N, N, 19},
    {77, 2, N, 20, N, N, 20},
    {78, 1, N, 22, N, N, 22},
    {79, 1, 204, N, N, N, N},
    {80, 1, 205, N, N, N, N},
    {81, 2, 206, N, N, N, N},
    {82, 1, 208, N, N, N, N},
    {83, 1, 209, N, N, N, N},
    {84, 6, 180, 92, 82, N, 92},
    {85, 6, 181, 93, 83, N, 93},
    {86, 6, 182, 94, 84, N, 94},
    {87, 6, 184, 96, 86, N, 96},
    {88, 6, 185, 97, 87, N, 97},
    {93, 1, 19, 23, N, N, 23},
    {94, 1, 20, 24, N, N, 24},
    {95, 1, 22, 26, N, N, 26},
    {96, 1, 21, 25, N, N, 25},
    {97, 1, N, N, 120, N, 128},
    {98, 2, N, N, 122, N, 130},
    {99, 1, N, 116, 108, 84, 116},
    {100, 4, N, 120, 112, 88, 120},
    {101, 4, N, 124, 116, 92, 124},
};

// The values index kPlaceMap, so their order must match the cols array in MakePlaceMap.
enum ChKind { kKindCh, kKindAux, kKindMain, kKindMtx, kKindOutCh, kChannelKindCount };

// One more than the highest prm in kChPlaces, 101. A row with a larger number needs this raised,
// or the compile-time build of the map fails.
constexpr int kMaxChPrm = 102;

// Per kind: prm -> {offset, step}; offset -1 when the kind stores nothing.
struct SPlace {
    int16_t offset = N;
    int16_t step = 0;
};
using PlaceMap = std::array<std::array<SPlace, kMaxChPrm>, kChannelKindCount>;

// Turns the table of rows into one direct index per kind, so locating needs no search. The row of
// prm 58 becomes {102, 8} for input channels and {24, 8} for main buses. Row order is free, but a
// repeated prm would overwrite the earlier row.
constexpr PlaceMap MakePlaceMap()
{
    // Prms that have no row, such as 89-92, keep the initial offset -1 and so count as not stored.
    PlaceMap m{};
    for (const SChPlace& r : kChPlaces) {
        const int16_t cols[kChannelKindCount] = {r.ch, r.aux, r.main, r.mtx, r.outCh};
        for (int k = 0; k < kChannelKindCount; ++k)
            m[static_cast<std::size_t>(k)][static_cast<std::size_t>(r.prm)] = SPlace{cols[k], r.step};
    }
    return m;
}
constexpr PlaceMap kPlaceMap = MakePlaceMap();

// The descriptor supplies the element count and the map supplies the place. Prm 59, element 2,
// lies at 104 + 2 * 8 = 120 in an input record and at 26 + 2 * 8 = 42 in a main record. The size
// of the record is not checked, so the caller must pass a whole record of that kind.
uint8_t* LocateChannel(ChKind kind, const SPrmDesc* desc, uint8_t* record, int prm, int element)
{
    if (!record || !desc || prm < 0 || prm >= kMaxChPrm || element < 0 || element >= desc->mCount)
        return nullptr;
    const SPlace& p = kPlaceMap[static_cast<std::size_t>(kind)][static_cast<std::size_t>(prm)];
    // Having a descriptor does not imply storage: prm 3 of a main bus has a row but no place.
    if (p.offset < 0)
        return nullptr;
    return record + p.offset + element * p.step;
}

// Offsets relative to a library group start.
uint8_t* LocateRel(uint8_t* group, const SPrmDesc* desc, int prm, int element, int groupOffset)
{
    if (!group || !desc)
        return nullptr;
    // The group start is passed as if it were the record start, so p comes out groupOffset bytes
    // too far until the next line takes that off. Gate prm 18 gives 34 - 32 = 2. The descriptor
    // and groupOffset must belong to the same group.
    uint8_t* p = LocateChannel(kKindCh, desc, group, prm, element);
    return p ? p - groupOffset : nullptr;
}

// One send element: on 0, the 1..3 field 1, level 2, pan 4, last switch 5.
constexpr int kSendPlaces[5] = {0, 1, 2, 4, 5};

// The three kinds of send share one element form, so first, the prm of the on switch, is enough to
// tell them apart: prm 86 with first 84 reads entry 2, offset 2. The level takes two bytes, hence
// the jump from 2 to 4. The caller has already stepped to the wanted send, kSendElementSize bytes
// apart.
uint8_t* LocateSend(uint8_t* element, int prm, int first)
{
    if (!element || prm < first || prm >= first + 5)
        return nullptr;
    return element + kSendPlaces[prm - first];
}

// Output-dynamics library record.
struct SOutDynPlace { int16_t prm; int16_t offset; };
// Each offset is the aux column of kChPlaces less 64, which is also the main and matrix columns
// less 54. Bytes 14 and 15 belong to no parameter. A change to those columns has to be matched
// here.
constexpr SOutDynPlace kOutDynPlaces[] = {
    {61, 0}, {62, 1}, {63, 2}, {64, 4}, {65, 6}, {66, 7}, {67, 8}, {68, 10}, {69, 12},
    {42, 16}, {43, 18}, {44, 19}, {45, 20}, {46, 22}, {47, 24}, {48, 26},
};

}  // namespace

// ---------------------------------------------------------------------------
// Descriptor look-ups.

const SPrmDesc* GetChFltPrmDesc(int prm) { return kFilter.Get(prm); }
const SPrmDesc* GetChGatePrmDesc(int prm) { return kGate.Get(prm); }
const SPrmDesc* GetChCompPrmDesc(int prm) { return kComp.Get(prm); }
const SPrmDesc* GetChEqPrmDesc(int prm, int band) { return EqDesc(prm, band, kInEqBandQ); }
const SPrmDesc* GetOutChEqPrmDesc(int prm, int band) { return EqDesc(prm, band, kOutEqBandQ); }
const SPrmDesc* GetOutChCompPrmDesc(int prm) { return kOutDyn.Get(prm); }

// The groups of each kind, tried in the order of the prm ranges.
const SPrmDesc* GetChPrmDesc(int prm, int sub)
{
    // The group ranges do not overlap, so at most one group answers. Only the EQ step looks at
    // sub; elsewhere it goes unchecked, and prm 72 with sub 50 still gives the row of count 8.
    if (const SPrmDesc* d = kChCommon.Get(prm)) return d;
    if (const SPrmDesc* d = kFilter.Get(prm)) return d;
    if (const SPrmDesc* d = kGate.Get(prm)) return d;
    if (const SPrmDesc* d = kComp.Get(prm)) return d;
    if (const SPrmDesc* d = GetChEqPrmDesc(prm, sub)) return d;
    if (const SPrmDesc* d = kAuxSend.Get(prm)) return d;
    if (const SPrmDesc* d = kChExtra.Get(prm)) return d;
    if (const SPrmDesc* d = kMtxSend.Get(prm)) return d;
    // Prms that no group of this kind covers, 61-69, 75-78, 89-92 and 97 up, end here as null.
    return kChIns.Get(prm);
}

const SPrmDesc* GetAuxPrmDesc(int prm, int sub)
{
    if (const SPrmDesc* d = kAuxCommon.Get(prm)) return d;
    if (const SPrmDesc* d = kComp.Get(prm)) return d;
    if (const SPrmDesc* d = GetOutChEqPrmDesc(prm, sub)) return d;
    if (const SPrmDesc* d = kOutDyn.Get(prm)) return d;
    if (const SPrmDesc* d = kAuxExtra.Get(prm)) return d;
    if (const SPrmDesc* d = kMtxSend.Get(prm)) return d;
    if (const SPrmDesc* d = kAuxIns.Get(prm)) return d;
    return kDelay.Get(prm);
}

const SPrmDesc* GetMainPrmDesc(int prm, int sub)
{
    if (const SPrmDesc* d = kMainCommon.Get(prm)) return d;
    if (const SPrmDesc* d = kComp.Get(prm)) return d;
    if (const SPrmDesc* d = GetOutChEqPrmDesc(prm, sub)) return d;
    if (const SPrmDesc* d = kOutDyn.Get(prm)) return d;
    // Main buses answer descriptors for prms 70-74 although their record has no place for them, so
    // LocateMainPrm gives null there.
    if (const SPrmDesc* d = kAuxSend.Get(prm)) return d;
    if (const SPrmDesc* d = kMtxSend.Get(prm)) return d;
    if (const SPrmDesc* d = kMainExtra.Get(prm)) return d;
    return kDelay.Get(prm);
}

const SPrmDesc* GetMtxPrmDesc(int prm, int sub)
{
    if (const SPrmDesc* d = kMtxCommon.Get(prm)) return d;
    if (const SPrmDesc* d = kComp.Get(prm)) return d;
    if (const SPrmDesc* d = GetOutChEqPrmDesc(prm, sub)) return d;
    if (const SPrmDesc* d = kOutDyn.Get(prm)) return d;
    return kDelay.Get(prm);
}

const SPrmDesc* GetOutChPrmDesc(int prm, int sub)
{
    // Aux is asked first and wins wherever the kinds differ, so the fader, prm 8, reports default
    // 0 and not the -32768 of main. Main then adds prms 70-74, 97 and 98.
    if (const SPrmDesc* d = GetAuxPrmDesc(prm, sub)) return d;
    if (const SPrmDesc* d = GetMainPrmDesc(prm, sub)) return d;
    return GetMtxPrmDesc(prm, sub);
}

// ---------------------------------------------------------------------------
// Locate operations.

uint8_t* LocateChPrm(uint8_t* record, int prm, int element)
{
    // The element doubles as the sub of the look-up. An EQ band out of range still gets the group
    // row, and its count then makes LocateChannel refuse it. Prm 60, element 3, is found at 106 +
    // 24 = 130.
    return LocateChannel(kKindCh, GetChPrmDesc(prm, element), record, prm, element);
}
uint8_t* LocateAuxPrm(uint8_t* record, int prm, int element)
{
    return LocateChannel(kKindAux, GetAuxPrmDesc(prm, element), record, prm, element);
}
uint8_t* LocateMainPrm(uint8_t* record, int prm, int element)
{
    return LocateChannel(kKindMain, GetMainPrmDesc(prm, element), record, prm, element);
}
uint8_t* LocateMtxPrm(uint8_t* record, int prm, int element)
{
    return LocateChannel(kKindMtx, GetMtxPrmDesc(prm, element), record, prm, element);
}
uint8_t* LocateOutChPrm(uint8_t* record, int prm, int element)
{
    return LocateChannel(kKindOutCh, GetOutChPrmDesc(prm, element), record, prm, element);
}

uint8_t* LocateFltRel(uint8_t* group, int prm)
{
    // The row comes from the group itself, not from GetChPrmDesc, so prms outside 11-15 give null
    // and cannot reach beyond the payload. Prm 15 lands at 30 - 24 = 6, the last two of its 8
    // bytes.
    return LocateRel(group, kFilter.Get(prm), prm, 0, kChFltGroupOffset);
}
uint8_t* LocateGateRel(uint8_t* group, int prm)
{
    return LocateRel(group, kGate.Get(prm), prm, 0, kChGateGroupOffset);
}
uint8_t* LocateCompRel(uint8_t* group, int prm)
{
    return LocateRel(group, kComp.Get(prm), prm, 0, kChCompGroupOffset);
}
uint8_t* LocateEqRel(uint8_t* group, int prm, int band)
{
    // Only the count of the row matters here, so the group row serves every band. Prm 60 of band 3
    // lands at 130 - 96 = 34, the end of the 36-byte payload; prms 54 and 55 accept band 0 only.
    return LocateRel(group, kEq.Get(prm), prm, band, kChEqGroupOffset);
}
uint8_t* LocateAuxSendRel(uint8_t* element, int prm) { return LocateSend(element, prm, 70); }
uint8_t* LocateMainSendRel(uint8_t* element, int prm) { return LocateSend(element, prm, 79); }
uint8_t* LocateMtxSendRel(uint8_t* element, int prm) { return LocateSend(element, prm, 84); }

uint8_t* LocateOutDynPrm(uint8_t* record, int prm, int element)
{
    if (!record || element != 0)
        return nullptr;
    // Searched by number because the record holds two separate prm runs, 61-69 and 42-48, and no
    // descriptor is consulted. Prm 45 gives offset 20; a number in neither run falls through to
    // null.
    for (const SOutDynPlace& p : kOutDynPlaces)
        if (p.prm == prm)
            return record + p.offset;
    return nullptr;
}
