#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "link/midi/LMidiSender.h"
#include "link/sysex/AddressMapDump.h"
#include "link/midi/LVariDataSysEx.h"
#include "support/CaseName.h"
#include "support/RecordingHandler.h"
#include "support/FakePrmStore.h"
#include "link/sysex/MidiExAddressMap.h"
#include "link/sysex/MidiExFrame.h"
#include "console/params/id/FxAlgorithm.h"
#include "support/FxPrmPairs.h"

namespace {

using Bytes = std::vector<uint8_t>;

using addrmap::MapStore;
using addrmap::Word;

struct ToAddress {
    PrmId id;
    int size;
    const char* address;
    int kind;
};

TEST(MidiExAddressMap, IdentifierToAddress)
{
    MapStore store;
    const ToAddress cases[] = {
        {0x04050008, 2, "04 05 00 16", 8},  // channel 5 fader level
        {0x0400033A, 2, "04 00 04 42", 2},  // number 58 element 3: 528 + 48 + 2
        {0x04000038, 0, "00 00 00 00", 1},  // number 56: no record in Bus528
        {0x0400053A, 0, "00 00 00 00", 1},  // element beyond the copies
        {0x0400004F, 0, "00 00 00 00", 1},  // 79 of Ch2048 has no record
        {0x04000050, 1, "04 00 10 01", 1},  // 80
        {0x1700010D, 1, "10 00 11 01", 1},  // system 13 element 1: 2177
        {0x17000031, 0, "00 00 00 00", 1},  // system 49: no address
        {0x1701001A, 1, "10 00 01 29", 1},  // system 26 of copy (index) 1: 160 + 9
        {0x17010347, 1, "10 00 72 0B", 1},  // 71 element 3 of copy 1: 14592 + 11
        {0x17000144, 1, "10 00 72 00", 0},  // 68 element 1 is copy 1
        {0x17000022, 2, "10 00 02 12", 8},  // 34 of Sys272 copy 0
        {0x18000510, 1, "10 01 02 14", 0},  // user 5's number 16: 276
        {0x18001F0F, 2, "10 01 01 3E", 2},  // number 15 of user 31: 128 + 62
        {0x18000000, 0, "00 00 00 00", 1},  // user name: no address
        {0x01000007, 1, "00 00 00 03", 6},  // input board number 7: first nibble address
        {0x01000012, 0, "00 00 00 00", 1},  // number 18 is never sent
        {0x01770000, 0, "00 00 00 00", 1},  // board index 119
        {0x02050107, 1, "01 05 00 01", 1},  // output board 7.1 -> OutBrd0
        {0x02050007, 0, "00 00 00 00", 1},  // 7 element 0 is not in OutBrd0
        {0x08020000, 0, "00 00 00 00", 1},  // main index 2
        {0x08010061, 1, "05 01 00 1E", 1},  // main 97
        {0x06000002, 2, "09 10 00 02", 8},  // oscillator level
        {0x05000308, 1, "09 00 03 03", 1},  // talkback 8 element 3: 387
        {0x05000209, 1, "09 00 04 02", 1},  // talkback 9 element 2: 514
        {0x05000409, 0, "00 00 00 00", 1},  // element 4 is beyond 512-515
        {0x0A021F04, 1, "0A 02 01 1F", 1},  // mute group 2 number 4 element 31
        {0x0B03000A, 1, "0B 03 02 02", 1},  // DCA 3 number 10: 258
        {0x16030500, 3, "0E 03 05 00", 3},  // all-setup
        {0x16020305, 3, "0E 02 03 00", 3},  // all-setup of any number: a3 = element
        {0x12000401, 1, "0F 00 00 02", 1},  // tempo ignores the element
        {0x19000005, 2, "22 00 00 08", 3},
        {0x19000012, 0, "00 00 00 00", 1},  // library sync 18
        {0x0D010B00, 1, "0C 01 01 0B", 1},  // effect 1 number 0 element 11
        {0x0E020001, 2, "0C 12 01 0C", 3},  // GEQ 2 number 1
        {0x0F030004, 2, "0C 23 00 08", 8},  // external insert 3 number 4
        {0x0C630000, 2, "03 63 00 00", 2},  // output patchbay 99
        {0x0D010202, 1, "0C 01 03 10", 1},  // algorithm 12, mode 1: element 2 at 400
        {0x0D010502, 4, "0C 01 03 14", 5},  // element 5 at 404, four addresses
        {0x0D000502, 2, "0C 00 01 18", 2},  // mode 0: 144 + 2 * 4
        {0x0D002202, 0, "00 00 00 00", 1},  // element 34 has no address in mode 0
        {0x0D003802, 2, "0C 00 02 4A", 2},  // element 56 at 330
        {0x0D030A02, 2, "0C 03 01 24", 2},  // another algorithm: 144 + 20
        {0x13000008, 0, "00 00 00 00", 1},  // main centre has no address
        {0x1A000000, 0, "00 00 00 00", 1},
        {-1, 0, "00 00 00 00", 1},
    };
    for (const ToAddress& c : cases) {
        uint32_t address = 123;
        int kind = -5;
        EXPECT_EQ(PrmIdToConsoleAddress(c.id, &address, &kind, &store), c.size) << std::hex << c.id;
        if (c.size == 0) continue;
        EXPECT_EQ(Word(address), c.address) << std::hex << c.id;
        EXPECT_EQ(kind, c.kind) << std::hex << c.id;
    }
}

struct ToId {
    const char* address;
    int size;
    PrmId id;
    int kind;
};

uint32_t Parse(const char* s)
{
    unsigned a, b, c, d;
    std::sscanf(s, "%x %x %x %x", &a, &b, &c, &d);
    return MidiExPackAddress(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
}

TEST(MidiExAddressMap, AddressToIdentifier)
{
    MapStore store;
    const ToId cases[] = {
        {"04 05 00 16", 2, 0x04050008, 8},
        {"04 05 00 17", 1, 0, 1},  // second address of the level
        {"04 05 00 06", 8, 0, 1},  // gap of 8
        {"00 02 00 03", 1, 0x01020007, 6},  // input board of type 2: high nibble
        {"00 02 00 04", 1, 0x01020007, 7},  // and the low nibble, same identifier
        {"00 06 00 00", 0, 0, 1},           // type 6 has no table
        {"00 77 00 00", 0, 0, 1},           // board index 119
        {"09 1F 00 00", 1, 0x06000000, 1},  // oscillator for a2 0x10..0x1F
        {"09 20 00 00", 0, 0, 1},
        {"0A 01 02 01", 1, 0, 1},           // mute group offset 257: nothing here
        {"0A 01 02 02", 1, 0x0A010008, 1},
        {"05 02 00 00", 0, 0, 1},           // main index 2
        {"10 00 01 29", 1, 0x1701001A, 1},  // system 26 of copy 1
        {"10 00 72 0B", 1, 0x17010347, 1},
        {"10 00 72 01", 1, 0x17000145, 1},  // 69 of copy 1 is element 1
        {"10 02 00 00", 0, 0, 1},
        {"0C 23 00 08", 2, 0x0F030004, 8},
        {"0C 30 00 00", 0, 0, 1},
        {"0C 01 03 14", 4, 0x0D010502, 5},  // algorithm 12, record 4 of Fx12
        {"0C 01 01 12", 2, 0x0D010202, 2},  // 146 -> element 2, whatever the mode
        {"0C 01 02 48", 2, 0x0D010002, 2},  // 328 -> element 0
        {"0C 01 02 4A", 2, 0x0D013802, 2},  // 330 -> element 56
        {"0C 11 02 4A", 0, 0, 1},           // the graphic EQ knows no 330
        {"0C 03 03 10", 2, 0x0D030002, 2},  // another algorithm: 400 -> element 0
        {"0C 03 05 10", 2, 0x0D038002, 2},  // 656 -> element 128
        {"0C 03 07 0E", 2, 0x0D03FF02, 2},  // 910 -> element 255
        {"0C 03 07 10", 0, 0, 1},           // 912 and above: nothing
        {"0E 02 07 00", 3, 0x16020700, 3},
        {"0E 02 07 01", 2, 0, 1},
        {"22 00 00 08", 2, 0x19000005, 3},
        {"22 01 00 00", 0, 0, 1},
    };
    for (const ToId& c : cases) {
        PrmId id = 99;
        int kind = -5;
        EXPECT_EQ(ConsoleAddressToPrmId(Parse(c.address), &id, &kind, &store), c.size) << c.address;
        if (c.size == 0) continue;
        EXPECT_EQ(id, c.id) << c.address << std::hex << " got " << id;
        if (c.id) {
            EXPECT_EQ(kind, c.kind) << c.address;
        }
    }
}

TEST(MidiExAddressMap, UpperAlgorithmElementsUnderAlgorithmOne)
{
    test::FakePrmStore store;
    store.values[ScenePrmId::Make(kPrmBlockFx, 0, 0, 1)] = 1;
    PrmId id = 0;
    EXPECT_EQ(ConsoleAddressToPrmId(Parse("0C 00 05 10"), &id, nullptr, &store), 2);
    EXPECT_EQ(id, 0x0D008002);
    EXPECT_EQ(ConsoleAddressToPrmId(Parse("0C 00 07 10"), &id, nullptr, &store), 0);
}

TEST(MidiExAddressMap, EachValueKindGoesToTheWireAndBackInItsOwnForm)
{
    struct Case {
        int kind, value, wire, raw, received;
    } cases[] = {
        {0, -1, -1, 0x7F, -1},         {0, 200, -56, 0x40, -64},          {1, 100, 100, 100, 100},
        {2, -1, -1, 0x3FFF, -1},       {2, 9000, 8191, 0x2000, -8192},    {2, 0x18000, -8192, 5, 5},
        {4, 1 << 28, (1 << 27) - 1, 0x8000000, -(1 << 27)},                {6, 0xA5, 0x0A, 0x0A, 0x0A},
        {7, 0xA5, 0x05, 5, 5},         {8, -32768, -8192, 0x3C76, -32768}, {8, -100, -100, 0x3C77, -905},
        {9, -1, 127, 127, -1},         {9, 5, 5, 5, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MidiExValueToWire(c.value, c.kind), c.wire) << c.kind << " " << c.value;
        EXPECT_EQ(MidiExValueFromWire(c.raw, c.kind), c.received) << c.kind << " " << c.raw;
    }
}

// The bytes that go on the wire for a payload.
Bytes Frame(const LVariDataSysEx& payload)
{
    LMidiSysExSendBuffer* buffer = LMidiPacketSysEx(payload).CreateSendBuffer();
    Bytes f = buffer->GetFrame();
    buffer->Release();
    return f;
}

TEST(MidiExAddressMap, ParameterFrames)
{
    MapStore store;
    struct Case {
        PrmId id;
        int value;
        const char* frame;
    } cases[] = {
        {0x04000008, -100, "F0 41 10 00 00 24 12 04 00 00 16 7F 1C 4B F7"},
        {0x04000008, -32768, "F0 41 10 00 00 24 12 04 00 00 16 40 00 26 F7"},
        {0x04000005, 300, "F0 41 10 00 00 24 12 04 00 00 12 02 2C 3C F7"},
        {0x0D010502, -2, "F0 41 10 00 00 24 12 0C 01 03 14 7F 7F 7F 7E 61 F7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " = " << std::dec << c.value);
        LVariDataSysEx payload;
        ASSERT_TRUE(MidiExBuildParamDT1(c.id, c.value, 0x10, payload, &store));
        EXPECT_EQ(test::Hex(Frame(payload)), c.frame);
    }
    // A parameter without console address sends nothing (not an empty data set to address 0).
    LVariDataSysEx none;
    EXPECT_FALSE(MidiExBuildParamDT1(0x17000031, 1, 0x10, none, &store));
    EXPECT_EQ(none.GetLength(), 0u);
}

TEST(MidiExAddressMap, WalkingAReceivedDataSet)
{
    MapStore store;
    std::vector<std::pair<PrmId, int>> applied;
    auto apply = [&](PrmId id, int v) { applied.emplace_back(id, v); };

    const Bytes five{1, 2, 3, 4, 5};
    EXPECT_EQ(MidiExWalkDataSet(Parse("10 00 00 00"), five.data(), five.size(), apply, &store), 5);
    EXPECT_EQ(applied, (std::vector<std::pair<PrmId, int>>{
                           {0x17000000, 1}, {0x17000001, 2}, {0x17000002, 3}, {0x17000003, 4}, {0x17000004, 5}}));

    // A received minus-infinity level, then number 9 at the next address.
    applied.clear();
    const Bytes level{0x78, 0x76, 0x05};
    EXPECT_EQ(MidiExWalkDataSet(Parse("04 00 00 16"), level.data(), level.size(), apply, &store), 2);
    EXPECT_EQ(applied, (std::vector<std::pair<PrmId, int>>{{0x04000008, -32768}, {0x04000009, 5}}));
    // A value cut short ends the walk.
    EXPECT_EQ(MidiExWalkDataSet(Parse("04 00 00 16"), level.data(), 1, apply, &store), 0);

    // Gaps are passed over in one step: 04 00 00 05 (number 0.5), then 8 gap bytes, then number 1.
    applied.clear();
    Bytes gap(10, 0);
    gap[0] = 7;
    gap[9] = 9;
    EXPECT_EQ(MidiExWalkDataSet(Parse("04 00 00 05"), gap.data(), gap.size(), apply, &store), 2);
    EXPECT_EQ(applied, (std::vector<std::pair<PrmId, int>>{{0x04000500, 7}, {0x04000001, 9}}));

    // System 53 is never applied.
    applied.clear();
    const Bytes one{1};
    EXPECT_EQ(MidiExWalkDataSet(Parse("10 00 00 30"), one.data(), one.size(), apply, &store), 1);
    EXPECT_EQ(MidiExWalkDataSet(Parse("7F 00 00 00"), one.data(), one.size(), apply, &store), 0);
}

// Algorithm-12 addresses are received whatever the mode; only those of the
// mode the store holds are sent.
bool ModeHeld(int area, int a2, int offset)
{
    if (area != 0x0C || offset < 146) return true;
    const bool modeZeroRange = (offset >= 146 && offset <= 207) || (offset >= 230 && offset <= 291);
    switch (a2) {
    case 0x00: return offset < 400;                        // effect 0: mode 0
    case 0x01: return !modeZeroRange;                      // effect 1: mode 1
    case 0x02: return !(offset >= 146 && offset <= 207) && !(offset >= 480);  // mode 1, then 0
    case 0x11: return offset < 400;                        // GEQ 1: mode 0
    case 0x12: return !(offset >= 146 && offset <= 207);  // GEQ 2: mode 1
    default: return true;
    }
}

// Every identifier the console can address comes back from its address.
TEST(MidiExAddressMap, EveryIdentifierRoundTrips)
{
    MapStore store;
    const int areas[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
                         0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x22};
    const int a2s[] = {0, 1, 2, 3, 5, 15, 16, 17, 18, 31, 32, 35, 99, 118, 127};
    std::set<PrmId> checked;
    for (int area : areas) {
        for (int a2 : a2s) {
            for (int offset = 0; offset < 16384; ++offset) {
                if (offset >= 4400 && offset < 14300) offset = 14300;
                if (offset >= 14700) break;
                const uint32_t address = (static_cast<uint32_t>(area) << 21) | (static_cast<uint32_t>(a2) << 14) |
                                         static_cast<uint32_t>(offset);
                PrmId id = 0;
                int kind = 0;
                if (!ModeHeld(area, a2, offset)) continue;
                if (ConsoleAddressToPrmId(address, &id, &kind, &store) <= 0 || id == 0) continue;
                if (ScenePrmId::Block(id) == kPrmBlockInBrd && ScenePrmId::Prm(id) == 18) continue;  // never sent
                if (area == 0x0C && ScenePrmId::Prm(id) == 2 && ((static_cast<uint32_t>(id) >> 8) & 0x80)) continue;  // elements 128-255: received only
                if (!checked.insert(id).second) continue;
                uint32_t back = 0;
                ASSERT_GT(PrmIdToConsoleAddress(id, &back, &kind, &store), 0) << std::hex << id << " from " << address;
                PrmId again = 0;
                ASSERT_GT(ConsoleAddressToPrmId(back, &again, &kind, &store), 0) << std::hex << id;
                ASSERT_EQ(again, id) << std::hex << "address " << Word(back);
            }
        }
    }
    EXPECT_GT(checked.size(), 8000u);
}

// Every end of an effect or GEQ parameter's range that the pages state goes
// out in a data set and comes back as the same value of the same parameter.
TEST(MidiExAddressMap, EffectParameterEndsRoundTrip)
{
    using namespace fxpairs;
    int checked = 0;
    for (const SPair& p : FxPairs()) {
        if (p.min == kAny || p.max == kAny)
            continue;
        const bool geq = p.algo >= kGeqUnit;
        const int block = geq ? kPrmBlockGeq : kPrmBlockFx;
        test::FakePrmStore store;
        store.values[ScenePrmId::Make(block, 1, 0, 1)] = geq ? p.algo - kGeqUnit : p.algo;
        store.values[ScenePrmId::Make(block, 1, 0, 2)] = p.half;
        store.values[ScenePrmId::Make(block, 1, kFxAlgoHalfSize, 2)] = p.half;
        const PrmId id = ScenePrmId::Make(block, 1, p.element, 2);
        for (int end : {p.min, p.max}) {
            SCOPED_TRACE(testing::Message() << "algorithm " << p.algo << " element " << p.element << " value " << end);
            LVariDataSysEx payload;
            ASSERT_TRUE(MidiExBuildParamDT1(id, end, 0x10, payload, &store));
            SMidiExFrameView frame;
            ASSERT_TRUE(MidiExParseFrame(payload.GetData(), payload.GetLength(), frame));
            std::vector<std::pair<PrmId, int>> applied;
            MidiExWalkDataSet(
                frame.address, frame.body, frame.bodyLength, [&](PrmId got, int v) { applied.emplace_back(got, v); },
                &store);
            EXPECT_EQ(applied, (std::vector<std::pair<PrmId, int>>{{id, end}}));
        }
        ++checked;
    }
    EXPECT_GT(checked, 500);
}

// The identifier an address gives back for a listed one: the fields its area
// does not read are 0 (the index of the blocks kept once, of the system
// parameters without copies; the element of the patchbays, external inserts
// and tempo; the number of the set-up commands), and the effect, GEQ and
// external-insert units take the low four bits of the index.
PrmId AsGivenBack(PrmId id)
{
    const int block = ScenePrmId::Block(id);
    const int prm = static_cast<int>(static_cast<uint32_t>(id) & 0xFF);
    int index = static_cast<int>((static_cast<uint32_t>(id) >> 16) & 0xFF);
    int element = static_cast<int>((static_cast<uint32_t>(id) >> 8) & 0xFF);
    int number = prm;
    int copies = 1;
    switch (block) {
    case kPrmBlockMon:
    case kPrmBlockTb:
    case kPrmBlockOsc:
    case kPrmBlockMemRec:
    case kPrmBlockUser:
    case kPrmBlockLibSync: index = 0; break;
    case kPrmBlockSystem:
        GetSysPrmDesc(prm, &copies);
        if (copies == 1) index = 0;
        break;
    case kPrmBlockFx:
    case kPrmBlockGeq: index &= 15; break;
    case kPrmBlockExtIns: index &= 15, element = 0; break;
    case kPrmBlockInPb:
    case kPrmBlockOutPb: element = 0; break;
    case kPrmBlockTempo: index = 0, element = 0; break;
    case kPrmBlockAllSetup: number = 0; break;
    default: break;
    }
    return ScenePrmId::Make(block, index, element, number);
}

// The board type whose table holds a parameter number: a board's addresses
// are read by its type and written by the number's table.
int BoardTypeHolding(int block, int number)
{
    if (block == kPrmBlockOutBrd) return number == 7 ? 0 : 2;
    if (number == 18) return 0;
    if (number >= 17) return 5;
    return number >= 14 ? 4 : number >= 11 ? 3 : number >= 5 ? 2 : 1;
}

// Every identifier of the parameter list that has an address comes back from
// it, with the same size and kind (a board being of the type that holds it).
TEST(MidiExAddressMap, EveryListedIdentifierComesBackFromItsAddress)
{
    MapStore store;
    int addressed = 0;
    std::set<int> blocks;
    std::vector<std::string> wrong;
    addrmap::ForEachListedId([&](PrmId id) {
        const int block = ScenePrmId::Block(id);
        if (block == kPrmBlockInBrd || block == kPrmBlockOutBrd)
            store.values[id & ~0xFFFF] = BoardTypeHolding(block, ScenePrmId::Prm(id));
        uint32_t address = 0;
        int kind = 0;
        const int size = PrmIdToConsoleAddress(id, &address, &kind, &store);
        if (size <= 0) return;
        ++addressed;
        blocks.insert(block);
        PrmId back = 0;
        int backKind = 0;
        const int backSize = ConsoleAddressToPrmId(address, &back, &backKind, &store);
        if (backSize == size && back == AsGivenBack(id) && backKind == kind) return;
        char line[96];
        std::snprintf(line, sizeof line, "%08X size %d kind %d at %s gives %08X size %d kind %d",
                      static_cast<unsigned>(id), size, kind, Word(address).c_str(), static_cast<unsigned>(back),
                      backSize, backKind);
        wrong.emplace_back(line);
    });
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong, the first: " << (wrong.empty() ? "" : wrong.front());
    // Every block with an address took part: 1 to 18, 22 to 25.
    EXPECT_EQ(blocks.size(), 22u);
    EXPECT_GT(addressed, 30000);
}

// The dump of the map both ways (AddressMapDump.h), pinned by its checksum.
// A deliberate change of the map changes it: export the dumps before and
// after the change with YUBO_ADDRESS_MAP_DUMP=<file>, compare them, and pin
// the new checksum.
TEST(MidiExAddressMap, BothDirectionsMatchTheirPinnedDump)
{
    MapStore store;
    const char* file = std::getenv("YUBO_ADDRESS_MAP_DUMP");
    addrmap::Dump dump(store, file != nullptr);
    addrmap::DumpAll(dump);
    if (file) {
        FILE* f = std::fopen(file, "w");
        ASSERT_TRUE(f) << file;
        std::fputs(dump.Text().c_str(), f);
        std::fclose(f);
    }
    EXPECT_EQ(dump.Lines(), 535818);
    EXPECT_EQ(dump.Hash(), 0x22DDE5A4CA83C521ull) << std::hex << dump.Hash();
}

// Addresses outside every area: areas no block uses, index bytes an area
// does not take, offsets past an area's last value or beyond its offset width.
struct Outside {
    const char* name;
    int areaFirst, areaLast;
    int a2First, a2Last;
    int offsetFirst, offsetLast;
};

class MidiExAddressOutside : public testing::TestWithParam<Outside> {};

TEST_P(MidiExAddressOutside, HoldsNoParameter)
{
    const Outside& o = GetParam();
    MapStore store;
    std::set<int> a2s{o.a2First, o.a2Last};
    for (int a2 : addrmap::kSweptA2)
        if (a2 >= o.a2First && a2 <= o.a2Last) a2s.insert(a2);
    for (int area = o.areaFirst; area <= o.areaLast; ++area)
        for (int a2 : a2s)
            for (int offset = o.offsetFirst; offset <= o.offsetLast; ++offset) {
                PrmId id = 99;
                const uint32_t address = addrmap::Linear(area, a2, offset);
                ASSERT_EQ(ConsoleAddressToPrmId(address, &id, nullptr, &store), 0) << Word(address);
                ASSERT_EQ(id, 0) << Word(address);
            }
}

const Outside kOutside[] = {
    {"areas between the user and library areas", 0x11, 0x21, 0, 127, 0, 255},
    {"areas after the library area", 0x23, 0x7F, 0, 127, 0, 255},
    {"input boards past 118", 0x00, 0x00, 119, 127, 0, 127},
    {"output boards past 99", 0x01, 0x01, 100, 127, 0, 127},
    {"input board offsets past the longest board table", 0x00, 0x00, 0, 118, 21, 127},
    {"output board offsets past the longest board table", 0x01, 0x01, 0, 99, 16, 127},
    {"board and patchbay offsets past 7 bits", 0x00, 0x03, 0, 99, 128, 16383},
    {"patchbay offsets past the routing value", 0x02, 0x03, 0, 127, 2, 127},
    {"channel offsets past the matrix sends", 0x04, 0x04, 0, 127, 2464, 16383},
    {"main buses past 1", 0x05, 0x05, 2, 127, 0, 16383},
    {"main and aux offsets past the matrix sends", 0x05, 0x06, 0, 1, 2464, 16383},
    {"matrix offsets past the output delay", 0x07, 0x07, 0, 127, 906, 16383},
    {"monitor at an index other than 0", 0x08, 0x08, 1, 127, 0, 127},
    {"monitor offsets past its table", 0x08, 0x08, 0, 0, 48, 16383},
    {"talkback offsets past its fixed offsets", 0x09, 0x09, 0, 15, 516, 16383},
    {"oscillator offsets past its table", 0x09, 0x09, 16, 31, 16, 16383},
    {"talkback area past the oscillator", 0x09, 0x09, 32, 127, 0, 16383},
    {"mute and DCA group offsets past their fixed offsets", 0x0A, 0x0B, 0, 127, 516, 16383},
    {"effect offsets between the common values and the unit values", 0x0C, 0x0C, 0, 15, 48, 127},
    {"GEQ offsets between the common values and the unit values", 0x0C, 0x0C, 16, 31, 32, 127},
    {"effect and GEQ offsets past the algorithm parameters", 0x0C, 0x0C, 0, 31, 1936, 16383},
    {"external insert offsets past their table", 0x0C, 0x0C, 32, 47, 12, 16383},
    {"effect area past the external inserts", 0x0C, 0x0C, 48, 127, 0, 16383},
    {"memory recorder at an index other than 0", 0x0D, 0x0D, 1, 127, 0, 127},
    {"memory recorder offsets past its table", 0x0D, 0x0D, 0, 0, 32, 16383},
    {"set-up command addresses past the value of element 0", 0x0E, 0x0E, 0, 127, 3, 127},
    {"set-up command addresses past the value of element 127", 0x0E, 0x0E, 0, 127, 16259, 16383},
    {"tempo at an index other than 0", 0x0F, 0x0F, 1, 127, 0, 127},
    {"tempo offsets past its table", 0x0F, 0x0F, 0, 0, 3, 16383},
    {"system offsets between the fixed offsets and the panel settings", 0x10, 0x10, 0, 0, 4234, 14335},
    {"system offsets past the second panel settings copy", 0x10, 0x10, 0, 0, 14640, 16383},
    {"user offsets past the user sends", 0x10, 0x10, 1, 1, 288, 16383},
    {"system area past the user", 0x10, 0x10, 2, 127, 0, 16383},
    {"library synchronisation offsets past its table", 0x22, 0x22, 0, 0, 32, 16383},
    {"library synchronisation at an index other than 0", 0x22, 0x22, 1, 127, 0, 16383},
};
INSTANTIATE_TEST_SUITE_P(Map, MidiExAddressOutside, testing::ValuesIn(kOutside), test::RowName());

}  // namespace
