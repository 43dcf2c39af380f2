/*
 * Translates between parameter identifiers and the 28-bit linear addresses of SysEx data messages,
 * and between stored values and the 7-bit groups that carry them. Both directions pick a row of
 * kAreas, by block or by address bytes, and that row's pair of look-ups turns identifier fields
 * into an offset or back, mostly by searching segments that place small record tables. Board types
 * and unit algorithms are read from a parameter store, so there the meaning of an address depends
 * on the store's present contents. Incoming data is walked value by value through the address
 * look-up; outgoing messages start from the identifier look-up.
 */
#include "link/sysex/MidiExAddressMap.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "link/midi/LVariDataSysEx.h"
#include "link/sysex/MidiExFrame.h"
#include "link/sysex/MidiExTableText.h"
#include "link/sysex/MidiLinkStores.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmDesc.h"
#include "console/params/store/PrmRW.h"
#include "console/params/id/PrmNames.h"

// --- tables ---------------------------------------------------------------------------

namespace {

// A record's position in its table is its address offset, and the text lists the positions in
// order as number.element:size/kind, with element 0 and size 1 when left out and _n for a gap of n
// addresses. A value of size 2 takes two positions, so in ChCommon number 5 starts at 18 and
// number 6 follows at 20. Inserting or dropping a token moves what comes after it, and the count
// must change with it.
MIDIEX_TABLE(InBrd0, 16, "0 18.1 18.2 18.3 18.4 18.5 18.6 18.7 18.8 18.9 18.10 18.11 18.12 18.13 18.14 18.15");
MIDIEX_TABLE(InBrd1, 5, "0 1 2 3 4");
MIDIEX_TABLE(InBrd2, 21, "0 5 6 7/6 7/7 7.1/6 7.1/7 7.2/6 7.2/7 7.3/6 7.3/7 8 9 10/6 10/7 10.1/6 10.1/7 10.2/6 10.2/7 10.3/6 10.3/7");
MIDIEX_TABLE(InBrd3, 4, "0 11 12 13");
MIDIEX_TABLE(InBrd4, 4, "0 14 _1 16");
MIDIEX_TABLE(InBrd5, 2, "0 17");
MIDIEX_TABLE(OutBrd0, 16, "0 7.1 7.2 7.3 7.4 7.5 7.6 7.7 7.8 7.9 7.10 7.11 7.12 7.13 7.14 7.15");
MIDIEX_TABLE(OutBrd2, 14, "0 1 2/6 2/7 2.1/6 2.1/7 2.2/6 2.2/7 2.3/6 2.3/7 3 4 5 6");
MIDIEX_TABLE(Patchbay, 2, "0:2/2");
MIDIEX_TABLE(ChCommon, 34, "0 0.1 0.2 0.3 0.4 0.5 _8 1 _1 3 4 5:2/2 6 7 8:2/8 9 10 93 94 95 96 _4");
MIDIEX_TABLE(AuxCommon, 34, "0 0.1 0.2 0.3 0.4 0.5 _8 1 _1 3 _1 5:2/2 6 7 8:2/8 9 _9");
MIDIEX_TABLE(MainCommon, 34, "0 0.1 0.2 0.3 0.4 0.5 _8 1 _3 5:2/2 6 7 8:2/8 9 _5 97 _1 98:2/8");
MIDIEX_TABLE(MtxCommon, 34, "0 0.1 0.2 0.3 0.4 0.5 _8 1 _1 3 _1 5:2/2 6 7 8:2/8 9 _9");
MIDIEX_TABLE(Ch128, 10, "11 12 13:2/2 14:3/3 _1 15:2/3");
MIDIEX_TABLE(Ch256, 64, "16 17/0 18:2/2 34 35 _2 37:3/3 _1 38:2/3 _2 19:2/2 20:2/2 21:2/2 22:2/2 23:2/2 _6 24:2/2 25 26 "
                        "27:2/2 28:2/2 _8 29:2/2 30:2/2 31:2/2 32:2/2 33:2/2 _6");
MIDIEX_TABLE(Bus384, 32, "39 _1 41:2/2 49 50 _2 52:3/3 _1 53:2/3 _2 42:2/2 43 44 45:2/3 46:2/3 47:2/2 48 _5");
MIDIEX_TABLE(Bus512, 16, "54 _1 55:2/2 _12");
MIDIEX_TABLE(Bus528, 16, "_1 57/0 58:2/2 59:3/3 60:2/3 _7");
MIDIEX_TABLE(Out768, 32, "61 62 63:2/2 _12 64:2/2 _1 66 67:2/3 68:2/3 _8");
MIDIEX_TABLE(Ch2304, 8, "70 71 72:2/8 73 74 _2");
MIDIEX_TABLE(Aux2176, 14, "75 76 77:2/8 78 _5 93 94 95 96");
MIDIEX_TABLE(Ch2048, 4, "_1 80 _2");
MIDIEX_TABLE(Bus2432, 8, "84 85 86:2/8 87 88 _2");
MIDIEX_TABLE(Out896, 10, "99 _1 100:4/5 101:4/5");
MIDIEX_TABLE(Talkback, 16, "4 _1 6:2/8 5:2/2 _10");
MIDIEX_TABLE(Oscillator, 16, "0 1 2:2/8 3:3/3 _9");
MIDIEX_TABLE(Monitor, 48, "0:2/8 1/0 _5 13 15 14:2/8 _4 10 _1 11:4/5 12:4/5 _6 2:2/8 3 4 5 6 7 _1 8/0 9/0 _6");
MIDIEX_TABLE(MuteGrp, 32, "0 0.1 0.2 0.3 0.4 0.5 _8 1 _1 3 _15");
MIDIEX_TABLE(DcaGrp, 32, "0 0.1 0.2 0.3 0.4 0.5 _8 1 _5 3 4 5:2/8 _8");
MIDIEX_TABLE(FxCommon, 48, "3 8 _14 4 _1 5:2/2 6:2/8 7:2/8 _8 4.1 _1 5.1:2/2 6.1:2/8 7.1:2/8 _8");
MIDIEX_TABLE(Fx128, 18, "0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 0.10 0.11 1:2/3 _2 2:2/2");
MIDIEX_TABLE(GeqCommon, 32, "3 8 _14 4 _1 5:2/2 _12");
MIDIEX_TABLE(Geq128, 18, "0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 0.10 0.11 1:2/3 _2 2:2/2");
MIDIEX_TABLE(ExtIns, 12, "0:2/2 1:2/2 2 _1 3:2/2 4:2/8 5:2/8");
MIDIEX_TABLE(MemRec, 32, "0:2/2 1:2/8 _12 0.1:2/2 1.1:2/8 _12");
MIDIEX_TABLE(AllSetup, 3, "0:3/3");
MIDIEX_TABLE(Tempo, 3, "0:2/2 1");
MIDIEX_TABLE(Sys0, 8, "0 1 2 3 4 _3");
MIDIEX_TABLE(Sys8, 4, "11 _3");
MIDIEX_TABLE(Sys12, 4, "45/0 46 47 48");
MIDIEX_TABLE(Sys16, 8, "5:2/2 6 7 8 9 10 _1");
MIDIEX_TABLE(Sys32, 10, "36 37 38/0 39 40 41 _1 42 43 44");
MIDIEX_TABLE(Sys48, 16, "52 _3 51:2/2 51.1:2/2 51.2:2/2 51.3:2/2 51.4:2/2 51.5:2/2");
MIDIEX_TABLE(Sys128, 16, "29 28 30 31 _4 80 81 _6");
MIDIEX_TABLE(Sys144, 16, "27.1 27 27.2 27.4 27.3 _3 26.1 26 26.2 _5");
MIDIEX_TABLE(Sys256, 16, "32 _15");
MIDIEX_TABLE(Sys272, 8, "33/9 _1 34:2/8 35:2/8 _2");
MIDIEX_TABLE(SysSpecial, 15, "12 13 14 15 16 17 18 19 20 21 22 23 24 25 _1");
MIDIEX_TABLE(Sys14336, 16, "55 56 57/0 _2 59/0 60/0 61/0 62:2/2 63:2/2 65/0 _1 66/0 67/0");
MIDIEX_TABLE(Sys14464, 48, "68/0 69 70 _5 71 71.1 71.2 71.3 71.4 71.5 71.6 71.7 71.8 71.9 71.10 71.11 71.12 71.13 71.14 "
                           "71.15 71.16 71.17 71.18 71.19 72 73 73.1 73.2 73.3 73.4 73.5 73.6 73.7 73.8 73.9 73.10 73.11 "
                           "73.12 73.13 73.14 73.15 _3");
MIDIEX_TABLE(User0, 32, "22/0 24/0 25/0 26/0 _4 20/0 21/0 23/0 _5 27:2/2 28/0 _5 19/0 19.1/0 19.2/0 _5");
MIDIEX_TABLE(User128, 2, "15:2/2");
MIDIEX_TABLE(User256, 4, "16/0 17/0 18:2/2");
MIDIEX_TABLE(LibSync, 32, "0 1 2 3 4 _3 5:2/3 _6 6 7 8 9 10 _1 11 12 13 14 15 16 17 _3");

// The fixed offsets of talkback, mute and DCA groups.
MIDIEX_TABLE(TbFixed, 5, "7 10 8 9 _1");
MIDIEX_TABLE(MuteFixed, 6, "4 5 8 6 7 _1");
MIDIEX_TABLE(DcaFixed, 6, "6 7 10 8 9 _1");

// Algorithm 12: groups of p, p+1, p+2, p+3, p+4 in 10 addresses.
template <size_t Groups>
constexpr std::array<SMidiExRecord, Groups * 10> MakeAlgo12Records()
{
    std::array<SMidiExRecord, Groups * 10> r{};
    for (size_t g = 0; g < Groups; ++g) {
        // The first eight groups cover elements 2 to 41 and the next eight 58 to 97. Elements 42
        // to 57 are left out because AlgoElementToOffset gives them fixed offsets.
        const int p = g < 8 ? 2 + 5 * static_cast<int>(g) : 58 + 5 * static_cast<int>(g - 8);
        // Here the number field carries the algorithm element and the element field stays 0, so
        // searches of these tables ask for element 0. A record of -1 continues the value before it
        // and holds the addresses still left, three, two and one after the value at p+3, so a walk
        // that starts inside a value steps to the next one.
        const SMidiExRecord group[10] = {
            {static_cast<int16_t>(p), 1, 0, 1},     {static_cast<int16_t>(p + 1), 1, 0, 0},
            {static_cast<int16_t>(p + 2), 2, 0, 2}, {-1, 1, 0, 1},
            {static_cast<int16_t>(p + 3), 4, 0, 5}, {-1, 3, 0, 1},
            {-1, 2, 0, 1},                          {-1, 1, 0, 1},
            {static_cast<int16_t>(p + 4), 2, 0, 3}, {-1, 1, 0, 1},
        };
        for (size_t k = 0; k < 10; ++k) r[g * 10 + k] = group[k];
    }
    return r;
}
constexpr auto Fx12Records = MakeAlgo12Records<16>();
constexpr auto Geq12Records = MakeAlgo12Records<8>();
// The counts are the array lengths, 16 and 8 groups of 10. AlgoOffsetToElement bounds its offsets
// by them, so they must follow any change in the number of groups.
constexpr SMidiExTable Fx12{Fx12Records.data(), 160};
constexpr SMidiExTable Geq12{Geq12Records.data(), 80};

// --- layouts ---------------------------------------------------------------------------

enum CopyTo : uint8_t {
    kCopyToElement,     // copy e carries element e
    kCopyToIndex,       // copy e carries index e; the element is the record's
    kCopyToIndex71_73,  // the index for numbers 71 and 73, else the element
};

// A table placed in an area: `copies` times with `stride`, `placed` records of it.
struct Segment {
    int start;
    const SMidiExTable* table;
    // Copy c starts at start + stride * c. The stride may be larger than the placed records, which
    // leaves unmapped offsets between copies: Sys14464 places 48 records with a stride of 128.
    int copies = 1;
    int stride = 0;
    int placed = 0;  // 0: the whole table
    CopyTo copyTo = kCopyToElement;

    int Placed() const { return placed ? placed : table->count; }
    // With a plain single copy the elements written in the table count; otherwise the copy number
    // supplies the element or the index.
    bool Strided() const { return copies > 1 || copyTo != kCopyToElement; }
};

// clang-format off
const Segment kChSegs[] = {
    {0, &ChCommon}, {128, &Ch128}, {256, &Ch256}, {384, &Bus384}, {512, &Bus512},
    {528, &Bus528, 4, 16}, {2048, &Ch2048}, {2304, &Ch2304, 8, 8}, {2432, &Bus2432, 4, 8},
};
const Segment kAuxSegs[] = {
    {0, &AuxCommon}, {384, &Bus384}, {512, &Bus512}, {528, &Bus528, 4, 16}, {768, &Out768},
    {896, &Out896}, {2176, &Aux2176}, {2432, &Bus2432, 4, 8},
};
const Segment kMainSegs[] = {
    {0, &MainCommon}, {384, &Bus384}, {512, &Bus512}, {528, &Bus528, 4, 16}, {768, &Out768},
    {896, &Out896}, {2432, &Bus2432, 4, 8},
};
const Segment kMtxSegs[] = {
    {0, &MtxCommon}, {384, &Bus384}, {512, &Bus512}, {528, &Bus528, 4, 16}, {768, &Out768}, {896, &Out896},
};
// Fixed offsets are one-record tables: the record k of a fixed table placed
// `copies` times with stride 1 gives elements 0 .. copies - 1.
constexpr SMidiExTable Rec(const SMidiExTable& t, int k) { return {t.records + k, 1}; }
// These are one-record views into the storage of TbFixed, picked by position. The positions must
// follow the token order of TbFixed (7 10 8 9), or a segment would carry another parameter number.
const SMidiExTable kTb7 = Rec(TbFixed, 0), kTb10 = Rec(TbFixed, 1), kTb8 = Rec(TbFixed, 2), kTb9 = Rec(TbFixed, 3);
const Segment kTbSegs[] = {
    {0, &Talkback}, {256, &kTb7, 2, 1}, {258, &kTb10}, {384, &kTb8, 8, 1}, {512, &kTb9, 4, 1},
};
const Segment kOscSegs[] = {{0, &Oscillator}};
const SMidiExTable kMute4 = Rec(MuteFixed, 0), kMute5 = Rec(MuteFixed, 1), kMute8 = Rec(MuteFixed, 2),
                   kMute6 = Rec(MuteFixed, 3), kMute7 = Rec(MuteFixed, 4), kMuteGap = Rec(MuteFixed, 5);
// Offset 257 is given a gap record so that it still resolves. An offset that no segment covers
// yields size 0, and MidiExWalkDataSet stops there instead of going on to 258.
const Segment kMuteSegs[] = {
    {0, &MuteGrp}, {128, &kMute4, 32, 1}, {256, &kMute5}, {257, &kMuteGap}, {258, &kMute8},
    {384, &kMute6, 8, 1}, {512, &kMute7, 4, 1},
};
const SMidiExTable kDca6 = Rec(DcaFixed, 0), kDca7 = Rec(DcaFixed, 1), kDca10 = Rec(DcaFixed, 2),
                   kDca8 = Rec(DcaFixed, 3), kDca9 = Rec(DcaFixed, 4), kDcaGap = Rec(DcaFixed, 5);
const Segment kDcaSegs[] = {
    {0, &DcaGrp}, {128, &kDca6, 32, 1}, {256, &kDca7}, {257, &kDcaGap}, {258, &kDca10},
    {384, &kDca8, 8, 1}, {512, &kDca9, 4, 1},
};
// Only 16 of the 18 records are placed, which ends the segment at offset 143. The last two belong
// to number 2, whose offsets from 144 on depend on the algorithm and are worked out by the unit
// look-ups.
const Segment kFxSegs[] = {{0, &FxCommon}, {128, &Fx128, 1, 0, 16}};
const Segment kGeqSegs[] = {{0, &GeqCommon}, {128, &Geq128, 1, 0, 16}};
const Segment kExtInsSegs[] = {{0, &ExtIns}};
const Segment kMonSegs[] = {{0, &Monitor}};
const Segment kMemRecSegs[] = {{0, &MemRec}};
const Segment kTempoSegs[] = {{0, &Tempo}};
const Segment kPbSegs[] = {{0, &Patchbay}};
const Segment kLibSyncSegs[] = {{0, &LibSync}};
const SMidiExTable kSys12 = Rec(SysSpecial, 0), kSys13 = Rec(SysSpecial, 1), kSys14 = Rec(SysSpecial, 2),
                   kSys15 = Rec(SysSpecial, 3), kSys16 = Rec(SysSpecial, 4), kSys17 = Rec(SysSpecial, 5),
                   kSys18 = Rec(SysSpecial, 6), kSys19 = Rec(SysSpecial, 7), kSys20 = Rec(SysSpecial, 8),
                   kSys21 = Rec(SysSpecial, 9), kSys22 = Rec(SysSpecial, 10), kSys23 = Rec(SysSpecial, 11),
                   kSys24 = Rec(SysSpecial, 12), kSys25 = Rec(SysSpecial, 13);
// In the last segment the meaning of a copy depends on the number: number 70 with element 1 is at
// 14464 + 128 + 2 = 14594, while number 71 with element 3 and index 1 is at 14464 + 128 + 11 =
// 14603.
const Segment kSysSegs[] = {
    {0, &Sys0}, {8, &Sys8}, {12, &Sys12}, {16, &Sys16}, {32, &Sys32}, {48, &Sys48}, {128, &Sys128},
    {144, &Sys144, 2, 16, 0, kCopyToIndex}, {256, &Sys256}, {272, &Sys272, 16, 8},
    {2048, &kSys12, 32, 1}, {2176, &kSys13, 2, 1}, {2178, &kSys14}, {2304, &kSys15, 8, 1},
    {2432, &kSys16, 4, 1}, {2560, &kSys17, 4, 1}, {2688, &kSys18, 8, 1}, {2816, &kSys19},
    {2944, &kSys20}, {3072, &kSys21}, {3200, &kSys22}, {3201, &kSys23}, {4096, &kSys24, 14, 1},
    {4224, &kSys25, 10, 1}, {14336, &Sys14336}, {14464, &Sys14464, 2, 128, 0, kCopyToIndex71_73},
};
const Segment kUserSegs[] = {{0, &User0}, {128, &User128, 32, 2}, {256, &User256, 8, 4}};
// clang-format on

template <size_t N>
constexpr std::pair<const Segment*, int> Segs(const Segment (&s)[N])
{
    return {s, static_cast<int>(N)};
}

// A null store selects the link's store for channel parameters. Only the board and unit look-ups
// read from it; the segment and set-up look-ups ignore the argument.
CPrmRW& StoreOr(CPrmRW* given)
{
    return given ? *given : GetMidiLinkStore(ScenePrmId::Make(kPrmBlockCh, 0, 0, 0));
}

}  // namespace

int FindMidiExRecord(const SMidiExTable& table, int number, int element)
{
    // The lowest matching position wins, which matters where a table lists the same number and
    // element twice, as InBrd2 does with 7/6 and 7/7. Gap records carry number -1, so callers must
    // not search for a negative number.
    for (int k = 0; k < table.count; ++k)
        if (table.records[k].number == number && table.records[k].element == element) return k;
    return -1;
}

// --- value kinds -------------------------------------------------------------------------

int MidiExValueToWire(int value, int kind)
{
    // Signed results stay negative here. The message builder later keeps the low 7 bits per
    // address, which leaves two's complement: -10 as kMidiExS7 goes out as 0x76 and is read back
    // as 118 - 128.
    switch (kind) {
    // The low byte is taken as signed before the clamp, so a value of 0xF6 counts as -10 and not
    // as 246.
    case kMidiExS7: return std::clamp(static_cast<int>(static_cast<int8_t>(value & 0xFF)), -64, 63);
    case kMidiExS14:
    // A level of -32768 is clamped to -8192 and goes out as 0x40 0x00. Decoding maps that back to
    // -32768, so the lowest level survives the round trip.
    case kMidiExLevel: return std::clamp(static_cast<int>(static_cast<int16_t>(value & 0xFFFF)), -8192, 8191);
    case kMidiExS28: return std::clamp(value, -(1 << 27), (1 << 27) - 1);
    // The two nibble kinds send one half of a byte: for 0x5A the high one gives 5 and the low one
    // 10.
    case kMidiExHighNibble: return (value >> 4) & 15;
    case kMidiExLowNibble: return value & 15;
    case kMidiExMinusOne127: return value & 127;
    default: return value;
    }
}

int MidiExValueFromWire(int raw, int kind)
{
    // The raw value is the unsigned number joined from the 7-bit groups, so the sign is the top
    // bit of the kind's width: bit 6, 13 or 27. Subtracting twice that bit restores the negative
    // value.
    switch (kind) {
    case kMidiExS7: return (raw & 0x40) ? raw - 128 : raw;
    case kMidiExS14: return (raw & 0x2000) ? raw - 16384 : raw;
    case kMidiExS28: return (raw & (1 << 27)) ? raw - (1 << 28) : raw;
    case kMidiExLevel: {
        const int v = (raw & 0x2000) ? raw - 16384 : raw;
        // The bottom of the range collapses into one value: -905 is kept, while -906 and anything
        // below become -32768.
        return v <= -906 ? -32768 : v;
    }
    case kMidiExMinusOne127: return raw == 127 ? -1 : raw;
    default: return raw;
    }
}

// --- look-ups ------------------------------------------------------------------------------

namespace {

constexpr uint32_t Linear(int area, int a2, int offset)
{
    // The offset fills 14 bits, a2 the 7 above it and the area byte the rest. Area 4, a2 3 and
    // offset 2346 give 0x800000 + 0xC000 + 0x92A = 0x80C92A.
    return (static_cast<uint32_t>(area) << 21) | (static_cast<uint32_t>(a2 & 0x7F) << 14) |
           static_cast<uint32_t>(offset & 0x3FFF);
}

constexpr PrmId MakeId(int block, int index, int element, int number)
{
    return ScenePrmId::Make(block, index, element, number);
}

// The result of a search by identifier. The default size of 0 means that the parameter has no
// address.
struct Found {
    int size = 0;
    int kind = 1;
    int offset = 0;
};

Found FromRecord(const SMidiExRecord& r, int offset)
{
    return {r.size, r.kind, offset};
}

bool CopyGoesToIndex(const Segment& s, int number)
{
    // Numbers 71 and 73 already list their elements inside the table, so for them the copy can
    // only stand for the index.
    return s.copyTo == kCopyToIndex || (s.copyTo == kCopyToIndex71_73 && (number == 71 || number == 73));
}

// The first segment holding (number, element); `index` feeds the copies that
// carry the identifier's index.
Found FindInSegments(std::pair<const Segment*, int> segs, int number, int element, int index)
{
    for (int i = 0; i < segs.second; ++i) {
        const Segment& s = segs.first[i];
        // The view limits the search to the placed part of the table, so records cut off by
        // `placed` are never found.
        const SMidiExTable placed{s.table->records, s.Placed()};
        if (!s.Strided()) {
            const int k = FindMidiExRecord(placed, number, element);
            if (k >= 0) return FromRecord(placed.records[k], s.start + k);
            continue;
        }
        const bool toIndex = CopyGoesToIndex(s, number);
        // When the copy supplies the element, the table holds the number just once under element
        // 0, so the search asks for 0 and the identifier's element picks the copy.
        const int k = FindMidiExRecord(placed, number, toIndex ? element : 0);
        if (k < 0) continue;
        const int copy = toIndex ? index : element;
        // A number found with a copy out of range ends the search as not found. Later segments are
        // not tried, so a number must not be spread over two strided segments.
        if (copy < 0 || copy >= s.copies) return {};
        // For an aux bus, number 58 with element 2 is at position 2 of Bus528, which gives 528 +
        // 16 * 2 + 2 = 562.
        return FromRecord(placed.records[k], s.start + s.stride * copy + k);
    }
    return {};
}

// A null record means that no segment covers the offset. The index is meaningful only when
// indexFromCopy is set; otherwise the caller keeps the one from the a2 byte.
struct Resolved {
    const SMidiExRecord* record = nullptr;
    int element = 0;
    int index = 0;
    bool indexFromCopy = false;
};

// The record at an offset, with the element (and index) its copy carries.
Resolved ResolveOffset(std::pair<const Segment*, int> segs, int offset)
{
    for (int i = 0; i < segs.second; ++i) {
        const Segment& s = segs.first[i];
        // The span reaches from the first copy to the end of the last and includes holes between
        // copies, so the position within the copy is tested again below.
        const int span = s.stride * (s.copies - 1) + s.Placed();
        if (offset < s.start || offset >= s.start + span) continue;
        const int rel = offset - s.start;
        // This undoes the stride: for offset 562 in the segment at 528, rel is 34, which gives
        // copy 2 and position 2. A stride of 0 means a single copy and must not be divided by.
        const int copy = s.stride ? rel / s.stride : 0;
        const int k = s.stride ? rel % s.stride : rel;
        if (copy >= s.copies || k >= s.Placed()) continue;
        const SMidiExRecord* r = &s.table->records[k];
        if (!s.Strided()) return {r, r->element, 0, false};
        if (CopyGoesToIndex(s, r->number)) return {r, r->element, copy, true};
        return {r, copy, 0, false};
    }
    return {};
}

// --- boards -----------------------------------------------------------------------------

const SMidiExTable* InBoardTableForType(int type)
{
    static const SMidiExTable* const kTables[] = {&InBrd0, &InBrd1, &InBrd2, &InBrd3, &InBrd4, &InBrd5};
    // A type without a table gives null, and the board look-up then reports size 0 for the offset.
    return type >= 0 && type <= 5 ? kTables[type] : nullptr;
}

const SMidiExTable* OutBoardTableForType(int type)
{
    return type == 0 ? &OutBrd0 : type == 2 ? &OutBrd2 : nullptr;
}

const SMidiExTable* InBoardTableForNumber(int number, int element)
{
    if (number == 0) return element == 0 ? &InBrd1 : nullptr;  // offset 0 of every table
    // The ranges follow the numbers listed in InBrd1 to InBrd5. A negative number would be taken
    // for InBrd1 here, but PrmIdToConsoleAddress has already rejected it.
    if (number <= 4) return &InBrd1;
    if (number <= 10) return &InBrd2;
    if (number <= 13) return &InBrd3;
    if (number <= 16) return &InBrd4;
    if (number == 17) return &InBrd5;
    return nullptr;
}

const SMidiExTable* OutBoardTableForNumber(int number)
{
    // Number 0 is at offset 0 in both output tables, so taking it from OutBrd2 gives the same
    // address for either type.
    if (number >= 0 && number <= 6) return &OutBrd2;
    if (number == 7) return &OutBrd0;
    return nullptr;
}

// --- effect and GEQ algorithm parameters ---------------------------------------------------

struct AlgoState {
    bool geq;
    int unit;
    int algo;
    CPrmRW* store;

    // The mode is kept once for each half of the elements, in parameter 2 at element 0 and at
    // element kFxAlgoHalfSize. The two halves of a unit can therefore be in different modes.
    int Mode(int element) const
    {
        const int block = geq ? kPrmBlockGeq : kPrmBlockFx;
        return store->Get(MakeId(block, unit, element < kFxAlgoHalfSize ? 0 : kFxAlgoHalfSize, 2));
    }
    // 2 addresses of kind 2, or 4 of kind 4 for a parameter stored as two words.
    Found Sized(int element, int offset) const
    {
        // The half's mode matters only for the GEQ algorithm, where it selects the description.
        // Other algorithms are looked up with 0.
        const int half = algo == kFxAlgoGeq ? Mode(element) : 0;
        const SPrmDesc* d = geq ? GetGeqBandDesc(algo, element, half) : GetFxAlgoPrmDesc(algo, element, half);
        // A parameter without a description falls back to two addresses. One stored as two words
        // takes four, so it also covers the addresses of the element after it.
        if (d && d->mType == kPrmSplit16) return {4, kMidiExS28, offset};
        return {2, kMidiExS14, offset};
    }
};

AlgoState ReadAlgo(bool geq, int unit, CPrmRW& store)
{
    const int block = geq ? kPrmBlockGeq : kPrmBlockFx;
    // The algorithm is parameter 1 of the unit and is read once here, while the mode is read from
    // the store whenever it is needed.
    return {geq, unit, store.Get(MakeId(block, unit, 0, 1)), &store};
}

Found AlgoElementToOffset(const AlgoState& a, int e)
{
    // Other algorithms are laid out evenly with two addresses per element: element 10 is at 164
    // and element 127 at 398, just below the block at 400.
    if (a.algo != kFxAlgoGeq) return e >= 0 && e < 128 ? a.Sized(e, 144 + 2 * e) : Found{};
    auto at = [&](int offset) { return a.Sized(e, offset); };
    const int mode = a.Mode(e);
    // Elements 0 and 1 have the same offsets in either mode, so they are settled before the mode
    // is looked at.
    if (e == 1) return at(144);
    if (e == 0) return at(328);
    // These elements exist only in effect units and also ignore the mode. The ranges must mirror
    // those in AlgoOffsetToElement: element 42 goes to 208, and 208 gives h = 32 and element 42
    // again.
    if (!a.geq) {
        if (e == 57) return at(228);
        if (e == 56) return at(330);
        if (e >= 42 && e <= 51) return at(144 + 2 * (e - 10));
        if (e >= 98 && e <= 107) return at(144 + 2 * (e - 24));
        if (e >= 52 && e <= 55) return at(144 + 2 * (e + 32));
        if (e >= 108 && e <= 111) return at(144 + 2 * (e - 20));
    }
    if (mode == 0) {
        // In mode 0 the elements of a half lie two addresses apart: 2 to 32 at 146 to 206 and, for
        // effect units, 58 to 88 at 230 to 290. Other elements have no address in this mode.
        if (e >= 2 && e <= 32) return at(144 + 2 * (e - 1));
        if (!a.geq && e >= 58 && e <= 88) return at(144 + 2 * (e - 15));
        return {};
    }
    if (mode == 1) {
        // In mode 1 the position in the record table is the offset from 400. Element 60 is the
        // third record of group 8, position 82, so it is at offset 482.
        const SMidiExTable& t = a.geq ? Geq12 : Fx12;
        const int k = FindMidiExRecord(t, e, 0);
        if (k >= 0) return FromRecord(t.records[k], 400 + k);
    }
    return {};
}

// Offset to (size, element); element -1 for a gap or continuation.
Found AlgoOffsetToElement(const AlgoState& a, int offset, int* element)
{
    *element = -1;
    if (offset >= 400) {
        if (a.algo == kFxAlgoGeq) {
            const SMidiExTable& t = a.geq ? Geq12 : Fx12;
            const int k = offset - 400;
            // The end of the table is the end of what is mapped: 560 for effect units and 480 for
            // GEQ units.
            if (k >= t.count) return {};
            const SMidiExRecord& r = t.records[k];
            // A gap or continuation leaves the element at -1 but still returns its size, so a walk
            // can step over it.
            if (r.number >= 0) *element = r.number;
            return FromRecord(r, offset);
        }
        // Elements are 8 bits: 400-911 reach 0..255, 912-1935 nothing.
        const int e = (offset - 400) / 2;
        if (e > 255) return {};
        *element = e;
        return a.Sized(e, offset);
    }
    if (a.algo != kFxAlgoGeq) {
        *element = (offset - 144) / 2;
        return a.Sized(*element, offset);
    }
    // h counts two-address steps from 144. The ranges below undo the fixed offsets of
    // AlgoElementToOffset, and offsets that none of them takes leave e at -1 and report size 0.
    const int h = (offset - 144) / 2;
    int e = -1;
    if (offset <= 145) e = 1;
    else if (offset <= 207) e = h + 1;
    else if (offset >= 328 && offset <= 329) e = 0;
    else if (!a.geq) {
        if (offset <= 227) e = h + 10;
        else if (offset <= 229) e = 57;
        else if (offset <= 291) e = h + 15;
        else if (offset <= 311) e = h + 24;
        else if (offset <= 319) e = h - 32;
        else if (offset <= 327) e = h + 20;
        else if (offset >= 330 && offset <= 331) e = 56;
    }
    if (e < 0) return {};
    *element = e;
    return a.Sized(e, offset);
}

// --- the areas --------------------------------------------------------------------------------

// The fields of an identifier as the map reads them.
struct Key {
    int number;   // read as a signed byte
    int element;  // 0..255
    int index;    // the record, or for the areas of units the unit
};

// What an offset holds: the record's size and kind and the identifier's
// fields; number -1 for a gap or the continuation of a longer value.
struct Hit {
    int size = 0;
    int kind = 1;
    int number = -1;
    int element = 0;
    int index = 0;
};

// The record's number is passed on even when it is -1, which is how a gap reaches the caller with
// a size but no parameter.
Hit HitOf(const SMidiExRecord& r, int element, int index)
{
    return {r.size, r.kind, r.number, element, index};
}

enum AreaIndex : uint8_t {
    kOneRecord,    // a2 is the area's first; the index is read only by copies that carry it
    kRecordPerA2,  // a2 = first + index, up to the area's last
    kUnitPerA2,    // a2 = first + unit, the unit the index's low four bits
};

struct Area;

// The two look-ups of an area side by side: the offset of an identifier's
// fields, and the fields at an offset (`index` from the a2 byte).
struct AreaLookups {
    Found (*toOffset)(const Area& area, const Key& key, CPrmRW& store);
    Hit (*atOffset)(const Area& area, int offset, int index, CPrmRW& store);
};

// A block's place among the addresses: area byte a1, the a2 bytes it takes,
// how the index is formed, the offset width, and the look-ups of its offsets.
struct Area {
    int block;
    int a1;
    int a2First, a2Last;
    AreaIndex indexing;
    bool sevenBit;    // offsets 0..127 only
    bool anyElement;  // the identifier's element is not read (taken as 0)
    std::pair<const Segment*, int> segments;
    const AreaLookups* lookups;
};

// Most areas: the segments of their layout.
Found SegmentsToOffset(const Area& a, const Key& k, CPrmRW&)
{
    return FindInSegments(a.segments, k.number, k.element, k.index);
}

Hit SegmentsAtOffset(const Area& a, int offset, int index, CPrmRW&)
{
    // Copies that carry the index override the one from the a2 byte. The system area needs this,
    // as its a2 is fixed and always yields index 0.
    const Resolved r = ResolveOffset(a.segments, offset);
    if (!r.record) return {};
    return HitOf(*r.record, r.element, r.indexFromCopy ? r.index : index);
}

// Boards: sending picks the table by parameter number, receiving by the
// board's type.
Found BoardToOffset(const Area& a, const Key& k, CPrmRW&)
{
    // Sending does not ask which board is fitted. Input number 12 picks InBrd3 and gets offset 2
    // whatever the store holds.
    const SMidiExTable* t =
        a.block == kPrmBlockInBrd ? InBoardTableForNumber(k.number, k.element) : OutBoardTableForNumber(k.number);
    const int pos = t ? FindMidiExRecord(*t, k.number, k.element) : -1;
    return pos >= 0 ? FromRecord(t->records[pos], pos) : Found{};
}

Hit BoardAtOffset(const Area& a, int offset, int index, CPrmRW& store)
{
    // Parameter 0 of the board holds its type, and the type decides what an offset means: on an
    // input board offset 1 is number 1 for type 1 and number 5 for type 2.
    const int type = store.Get(MakeId(a.block, index, 0, 0)) & 0x7F;
    const SMidiExTable* t = a.block == kPrmBlockInBrd ? InBoardTableForType(type) : OutBoardTableForType(type);
    if (!t || offset >= t->count) return {};
    return HitOf(t->records[offset], t->records[offset].element, index);
}

// Effect and GEQ units: the algorithm parameters (number 2) at offsets
// 144-1935 by the unit's algorithm, the rest by the segments.
constexpr int kAlgoPrmNumber = 2;
constexpr int kAlgoFirstOffset = 144;
constexpr int kAlgoEndOffset = 1936;

Found UnitToOffset(const Area& a, const Key& k, CPrmRW& store)
{
    if (k.number != kAlgoPrmNumber) return SegmentsToOffset(a, k, store);
    return AlgoElementToOffset(ReadAlgo(a.block == kPrmBlockGeq, k.index, store), k.element);
}

Hit UnitAtOffset(const Area& a, int offset, int index, CPrmRW& store)
{
    // Offsets outside the algorithm range keep a fixed meaning and are resolved without reading
    // the store.
    if (offset < kAlgoFirstOffset || offset >= kAlgoEndOffset) return SegmentsAtOffset(a, offset, index, store);
    int element = -1;
    const Found f = AlgoOffsetToElement(ReadAlgo(a.block == kPrmBlockGeq, index, store), offset, &element);
    return {f.size, f.kind, element >= 0 ? kAlgoPrmNumber : -1, element, index};
}

// Set-up commands: one value per element whatever the number, at a3 =
// element, a4 = 0.
Found SetupToOffset(const Area&, const Key& k, CPrmRW&)
{
    // The element becomes the 7-bit a3 byte, so larger ones cannot be addressed. Element 5 is at
    // offset 5 << 7 = 640.
    if (k.element > 127) return {};
    return FromRecord(AllSetup.records[0], k.element << 7);
}

Hit SetupAtOffset(const Area&, int offset, int index, CPrmRW&)
{
    const int a4 = offset & 0x7F;
    // Beyond the first address only the rest of the three-address value is mapped; higher a4
    // values are not.
    if (a4 >= AllSetup.count) return {};
    return HitOf(AllSetup.records[a4], offset >> 7, index);
}

constexpr AreaLookups kSegments{SegmentsToOffset, SegmentsAtOffset};
constexpr AreaLookups kBoards{BoardToOffset, BoardAtOffset};
constexpr AreaLookups kUnits{UnitToOffset, UnitAtOffset};
constexpr AreaLookups kSetup{SetupToOffset, SetupAtOffset};

// Used by the board and set-up rows, whose look-ups never touch the segments.
constexpr std::pair<const Segment*, int> kNoSegments{nullptr, 0};

// The areas, walked by both directions: an identifier finds its row by the
// block, an address by a1 and the a2 range.
// clang-format off
const Area kAreas[] = {
    // block            a1    a2 first/last   index         7-bit  any element  layout
    {kPrmBlockInBrd,    0x00, 0x00, 118,  kRecordPerA2, true,  false, kNoSegments,       &kBoards},
    {kPrmBlockOutBrd,   0x01, 0x00, 99,   kRecordPerA2, true,  false, kNoSegments,       &kBoards},
    {kPrmBlockInPb,     0x02, 0x00, 127,  kRecordPerA2, true,  true,  Segs(kPbSegs),     &kSegments},
    {kPrmBlockOutPb,    0x03, 0x00, 127,  kRecordPerA2, true,  true,  Segs(kPbSegs),     &kSegments},
    {kPrmBlockCh,       0x04, 0x00, 127,  kRecordPerA2, false, false, Segs(kChSegs),     &kSegments},
    {kPrmBlockMain,     0x05, 0x00, 1,    kRecordPerA2, false, false, Segs(kMainSegs),   &kSegments},
    {kPrmBlockAux,      0x06, 0x00, 127,  kRecordPerA2, false, false, Segs(kAuxSegs),    &kSegments},
    {kPrmBlockMtx,      0x07, 0x00, 127,  kRecordPerA2, false, false, Segs(kMtxSegs),    &kSegments},
    {kPrmBlockMon,      0x08, 0x00, 0x00, kOneRecord,   true,  false, Segs(kMonSegs),    &kSegments},
    {kPrmBlockTb,       0x09, 0x00, 0x0F, kOneRecord,   false, false, Segs(kTbSegs),     &kSegments},
    {kPrmBlockOsc,      0x09, 0x10, 0x1F, kOneRecord,   false, false, Segs(kOscSegs),    &kSegments},
    {kPrmBlockMuteGrp,  0x0A, 0x00, 127,  kRecordPerA2, false, false, Segs(kMuteSegs),   &kSegments},
    {kPrmBlockDcaGrp,   0x0B, 0x00, 127,  kRecordPerA2, false, false, Segs(kDcaSegs),    &kSegments},
    {kPrmBlockFx,       0x0C, 0x00, 0x0F, kUnitPerA2,   false, false, Segs(kFxSegs),     &kUnits},
    {kPrmBlockGeq,      0x0C, 0x10, 0x1F, kUnitPerA2,   false, false, Segs(kGeqSegs),    &kUnits},
    {kPrmBlockExtIns,   0x0C, 0x20, 0x2F, kUnitPerA2,   true,  true,  Segs(kExtInsSegs), &kSegments},
    {kPrmBlockMemRec,   0x0D, 0x00, 0x00, kOneRecord,   true,  false, Segs(kMemRecSegs), &kSegments},
    {kPrmBlockAllSetup, 0x0E, 0x00, 127,  kRecordPerA2, false, false, kNoSegments,       &kSetup},
    {kPrmBlockTempo,    0x0F, 0x00, 0x00, kOneRecord,   true,  true,  Segs(kTempoSegs),  &kSegments},
    {kPrmBlockSystem,   0x10, 0x00, 0x00, kOneRecord,   false, false, Segs(kSysSegs),    &kSegments},
    {kPrmBlockUser,     0x10, 0x01, 0x01, kOneRecord,   false, false, Segs(kUserSegs),   &kSegments},
    {kPrmBlockLibSync,  0x22, 0x00, 0x00, kOneRecord,   false, false, Segs(kLibSyncSegs), &kSegments},
};
// clang-format on

const Area* AreaOfBlock(int block)
{
    for (const Area& a : kAreas)
        if (a.block == block) return &a;
    return nullptr;
}

const Area* AreaOfAddress(int a1, int a2)
{
    // Several blocks share an area byte, such as effect, GEQ and external insert units at 0x0C, so
    // the a2 range has to separate them. Ranges under one a1 must not overlap, because the first
    // match is taken.
    for (const Area& a : kAreas)
        if (a.a1 == a1 && a2 >= a.a2First && a2 <= a.a2Last) return &a;
    return nullptr;
}

}  // namespace

// Returns the number of addresses the value takes, or 0 if the identifier has none. The outputs
// may be null and are preset to address 0 and kind 1, which they keep on failure.
int PrmIdToConsoleAddress(PrmId id, uint32_t* address, int* kind, CPrmRW* store)
{
    if (address) *address = 0;
    if (kind) *kind = 1;
    const uint32_t u = static_cast<uint32_t>(id);
    const Area* a = AreaOfBlock(static_cast<int>(u >> 24));
    // The identifier holds block, index, element and number from the high byte down. Reading the
    // number as signed turns 0x80 to 0xFF negative, and the next test rejects those because -1
    // marks gaps in the tables.
    Key key{static_cast<int8_t>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF)};
    if (!a || key.number < 0) return 0;
    if (a->anyElement) key.element = 0;
    // Only the low four bits name the unit, so index 0x12 addresses unit 2. The mask has to come
    // before the range check.
    if (a->indexing == kUnitPerA2) key.index &= 15;
    // A record beyond the a2 range has no address, for example index 2 of the main block, which
    // has only 0 and 1. One-record areas skip the test because their index never enters a2.
    if (a->indexing != kOneRecord && key.index > a->a2Last - a->a2First) return 0;
    const Found f = a->lookups->toOffset(*a, key, StoreOr(store));
    if (f.size <= 0 || (a->sevenBit && f.offset >= 128)) return 0;
    const int a2 = a->a2First + (a->indexing == kOneRecord ? 0 : key.index);
    if (address) *address = Linear(a->a1, a2, f.offset);
    if (kind) *kind = f.kind;
    return f.size;
}

// Returns the size at the address even for a gap, with the identifier left at 0, so a caller can
// tell a step over unused addresses from an unmapped address, which returns 0.
int ConsoleAddressToPrmId(uint32_t address, PrmId* id, int* kind, CPrmRW* store)
{
    if (id) *id = 0;
    if (kind) *kind = 1;
    const int a2 = static_cast<int>((address >> 14) & 0x7F);
    const int offset = static_cast<int>(address & 0x3FFF);
    const Area* a = AreaOfAddress(static_cast<int>((address >> 21) & 0x7F), a2);
    if (!a || (a->sevenBit && offset >= 128)) return 0;
    // In a one-record area any a2 of the range reads as index 0: talkback accepts 0x00 to 0x0F,
    // although sending uses only 0x00.
    const int index = a->indexing == kOneRecord ? 0 : a2 - a->a2First;
    const Hit h = a->lookups->atOffset(*a, offset, index, StoreOr(store));
    if (h.size <= 0) return 0;
    if (h.number >= 0) {
        if (id) *id = MakeId(a->block, h.index, h.element, h.number);
        if (kind) *kind = h.kind;
    }
    return h.size;
}

// Returns how many values were applied. If `apply` writes to the store used here, a board type or
// algorithm early in the message changes how the later addresses are read.
int MidiExWalkDataSet(uint32_t address, const uint8_t* data, size_t length,
                      const std::function<void(PrmId, int)>& apply, CPrmRW* store)
{
    int applied = 0;
    while (data && length > 0) {
        PrmId id = 0;
        int kind = 1;
        const int size = ConsoleAddressToPrmId(address, &id, &kind, store);
        // An unmapped address ends the walk, as its length is unknown, and so does a value cut
        // short. From channel offset 17, two bytes apply number 4 and then stop, since number 5
        // needs two more addresses.
        if (size <= 0 || static_cast<size_t>(size) > length) break;
        // Gaps and the logged-in account are not applied or counted, but the walk still moves past
        // their bytes.
        if (id != 0 && id != kNoPrmId && id != SysPrmId(kSysPrmLoggedInAccount)) {
            const int raw = static_cast<int>(MidiExDecode7Bit(data, static_cast<size_t>(size)));
            if (apply) apply(id, MidiExValueFromWire(raw, kind));
            // The count rises even when no callback was given.
            ++applied;
        }
        // The mask keeps the running address within 28 bits, so stepping past the last address
        // wraps to 0.
        address = (address + static_cast<uint32_t>(size)) & 0x0FFFFFFFu;
        data += size;
        length -= static_cast<size_t>(size);
    }
    return applied;
}

bool MidiExBuildParamDT1(PrmId id, int value, int deviceId, LVariDataSysEx& out, CPrmRW* store)
{
    uint32_t address = 0;
    int kind = 1;
    const int size = PrmIdToConsoleAddress(id, &address, &kind, store);
    // Nothing has been appended to `out` at this point, so a false result leaves it as it was. The
    // upper limit matches the four-byte buffer below.
    if (size <= 0 || size > 4) return false;
    out.AppendByte(kMidiExManufacturer);
    out.AppendByte(static_cast<uint8_t>(deviceId & 0x7F));
    out.AppendPacked24(0x000024);
    out.AppendByte(kMidiExDT1);
    // The mark is set after the command byte, so between it and Close come only the address and
    // the value.
    out.SetChecksumMark();
    out.AppendPacked32(MidiExLinearToWord(address));
    int wire = MidiExValueToWire(value, kind);
    uint8_t bytes[4];
    // Filled from the last byte backwards, so the most significant group goes first. A kMidiExS14
    // value of -906 gives 0x76, then shifts to -8 and gives 0x78, and is sent as 0x78 0x76.
    for (int i = size - 1; i >= 0; --i) {
        bytes[i] = static_cast<uint8_t>(wire & 0x7F);
        wire >>= 7;
    }
    out.AppendBytes(bytes, static_cast<uint32_t>(size));
    out.Close();
    return true;
}
