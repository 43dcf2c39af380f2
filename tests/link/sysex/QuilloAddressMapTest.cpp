// The personal mixers' identifiers and addresses.
#include "link/sysex/QuilloAddressMap.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "link/sysex/MidiExFrame.h"

namespace {

using namespace QuilloPrmId;

struct Mapped {
    int size;
    uint32_t address;
    int kind;
};

Mapped ToAddress(PrmId id)
{
    Mapped m{};
    m.size = QuilloPrmIdToAddress(id, &m.address, &m.kind);
    return m;
}

uint32_t At(int a1, int a2, int a3, int a4) { return MidiExPackAddress(a1, a2, a3, a4); }

TEST(QuilloAddressMap, TheLayoutsFieldsAndTheKnownPlaces)
{
    const PrmId level = Make(kMixCh, 5, 1, 3, 0, 14);
    EXPECT_EQ(static_cast<uint32_t>(level), 0x0858600Eu);
    EXPECT_EQ((std::tuple{Block(level), Unit(level), Port(level), Index(level), Element(level), Number(level)}),
              (std::tuple{1, 5, 1, 3, 0, 14}));

    struct Case {
        PrmId id;
        int size;
        uint32_t address;
        int kind;
    };
    const Case cases[] = {
        {level, 2, At(1, 0, 3, 0x1C), kMidiExLevel},                 // record position 28 of MixCh
        {Make(kMixAsgn, 0, 0, 39, 0, 0), 1, At(0, 2, 0, 39), 0},    // the last assignment index
        {Make(kSystem, 9, 0, 0, 0, 9), 1, At(0, 8, 1, 1), 1},       // numbers above 7 are system work
        {Make(kSystem, 9, 1, 0, 7, 0), 1, At(1, 8, 0, 7), 1},       // an element of number 0
        {Make(kMixGrp, 2, 0, 5, 0, 8), 2, At(0, 1, 5, 22), kMidiExLevel},
        {Make(kMixAux, 0, 0, 0, 0, 2), 2, At(0, 3, 1, 8), kMidiExLevel},
        {Make(kError, 4, 1, 0, 0, 0), 4, At(1, 9, 0, 0), kMidiExU28},
        {Make(kDevCtrl, 5, 1, 0, 0, 3), 1, At(1, 10, 0, 6), 1},
        {Make(kDevCtrlReply, 5, 0, 0, 0, 4), 2, At(0, 10, 1, 8), kMidiExS14},
    };
    for (const Case& c : cases) {
        const Mapped m = ToAddress(c.id);
        EXPECT_EQ((std::tuple{m.size, m.address, m.kind}), (std::tuple{c.size, c.address, c.kind}))
            << std::hex << static_cast<uint32_t>(c.id);
    }
}

TEST(QuilloAddressMap, IdentifiersWithoutAnAddress)
{
    for (const PrmId id : {Make(kMixAsgn, 0, 0, 40, 0, 0),  // assignment index 40
                           Make(kMixAsgn, 0, 0, 3, 0, 1),   // the assignments have only number 0
                           Make(0, 1, 0, 0, 0, 0), Make(8, 1, 0, 0, 0, 0), Make(9, 1, 0, 0, 0, 0),
                           Make(14, 1, 0, 0, 0, 0), Make(31, 1, 0, 0, 0, 0),  // blocks without table
                           Make(kMixCh, 1, 0, 0, 0, 23),                       // a number without record
                           Make(kSystem, 1, 0, 0, 0, 19), Make(kMixFx, 0, 0, 0, 1, 2)}) {
        const Mapped m = ToAddress(id);
        EXPECT_EQ((std::tuple{m.size, m.address}), (std::tuple{0, 0u})) << std::hex << static_cast<uint32_t>(id);
    }
}

TEST(QuilloAddressMap, ReceivedAddressesOutsideTheAreasGiveNoParameter)
{
    for (const uint32_t address : {At(2, 0, 0, 0),     // only ports 0 and 1
                                   At(0, 2, 0, 40),    // past the assignment indexes
                                   At(0, 2, 1, 0),     // the assignments have one sub-area
                                   At(0, 0, 64, 0),    // an index the identifier cannot carry
                                   At(0, 3, 3, 0), At(0, 5, 0, 0), At(0, 8, 2, 0), At(0, 10, 2, 0),
                                   At(0, 0, 0, 48),    // past the end of MixCh
                                   At(0, 9, 0, 4)}) {
        PrmId id = 1;
        EXPECT_EQ(QuilloAddressToPrmId(3, address, &id, nullptr), 0) << std::hex << address;
        EXPECT_EQ(id, 0);
    }
    // A gap and the continuation of a longer value: no identifier, the run length.
    PrmId id = 1;
    EXPECT_EQ(QuilloAddressToPrmId(3, At(0, 0, 0, 3), &id, nullptr), 1);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(QuilloAddressToPrmId(3, At(0, 0, 0, 5), &id, nullptr), 2) << "two more of the 3-address value";
    EXPECT_EQ(id, 0);
}

// Every named record of the twelve tables maps to its place and back, for
// both ports and a unit and index that show in the identifier.
TEST(QuilloAddressMap, EveryRecordOfTheTwelveTablesRoundTrips)
{
    int count = 0;
    const SQuilloMapArea* areas = GetQuilloMapAreas(&count);
    ASSERT_EQ(count, 12);
    int records = 0;
    for (int a = 0; a < count; ++a) {
        const SQuilloMapArea& area = areas[a];
        for (int k = 0; k < area.table->count; ++k) {
            const SMidiExRecord& r = area.table->records[k];
            if (r.number < 0) continue;
            const bool assign = area.block == kMixAsgn;
            for (int port = 0; port < 2; ++port)
                for (int index : assign ? std::vector<int>{0, 17, 39} : std::vector<int>{0, 5}) {
                    const int idx = area.a3 < 0 || assign ? index : 0;
                    const PrmId id = Make(area.block, 77, port, idx, r.element, r.number);
                    const Mapped m = ToAddress(id);
                    const int a3 = area.a3 < 0 ? idx : area.a3;
                    const int a4 = assign ? idx : k;
                    ASSERT_EQ(m.address, At(port, area.a2, a3, a4)) << a << " " << k;
                    ASSERT_EQ((std::tuple{m.size, m.kind}), (std::tuple{int(r.size), int(r.kind)})) << a << " " << k;
                    PrmId back = 0;
                    int kind = -1;
                    ASSERT_EQ(QuilloAddressToPrmId(77, m.address, &back, &kind), r.size) << a << " " << k;
                    ASSERT_EQ(back, id) << a << " " << k;
                    ASSERT_EQ(kind, r.kind);
                    ++records;
                }
        }
    }
    EXPECT_GT(records, 2 * 2 * 100) << "the tables were walked";
}

}  // namespace
