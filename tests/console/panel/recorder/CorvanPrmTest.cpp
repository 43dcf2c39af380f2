// The recorder units' memory: defaults, what resolves, the stores'
// notices, and units that leave.
#include "console/panel/recorder/CorvanPrm.h"

#include <gtest/gtest.h>

#include "console/params/id/PrmStorage.h"
#include "support/CaseName.h"

namespace {

// Each test starts from newly created unit images at their defaults. The periodic service is
// created before the memory and outlives it.
class CorvanMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateHMIPeriodicalService();
        CreateCorvanPrm();
    }
    void TearDown() override
    {
        DestroyCorvanPrm();
        DestroyHMIPeriodicalService();
    }
};

// A listener of one recorder parameter that counts its changes.
class Counter : public CPrmListenerCorvan {
public:
    explicit Counter(PrmId id)
    {
        SetPrm(id);
        changes = 0;  // only the changes after binding
    }
    void OnChange() override { ++changes; }
    int changes = 0;
};

struct SResolve {
    const char* name;
    // The top hex digit is the unit and the next the block; then follow a byte for the track,
    // marker or group, one for the element and one for the item. 0x052F0001 is unit 0, block 5,
    // track 47, element 0, item 1.
    PrmId id;
    bool resolves;
    // An identifier that does not resolve reads as 0.
    int value;  // after load
};
// Lets a failing row print its name instead of its raw bytes.
void PrintTo(const SResolve& c, std::ostream* os) { *os << c.name; }

class Resolves : public CorvanMemory, public ::testing::WithParamInterface<SResolve> {};

TEST_P(Resolves, AsTheLayoutSays)
{
    const SResolve& c = GetParam();
    SPrmHandle h;
    EXPECT_EQ(gCurCorvanPrmRW->Resolve(c.id, &h), c.resolves);
    EXPECT_EQ(gCurCorvanPrmRW->Get(c.id), c.value);
    EXPECT_EQ(gRemoteCorvanPrmRW->Get(c.id), c.value) << "both stores share the images";
    if (!c.resolves) {
        // A write to an identifier without a place must be refused.
        EXPECT_FALSE(gCurCorvanPrmRW->Set(c.id, 1));
    }
}

// Limits are tested from both sides: unit 3 resolves and 4 does not, and the same goes for tracks
// 47 and 48, markers 99 and 100, and groups 3 and 4.
INSTANTIATE_TEST_SUITE_P(CorvanMemory, Resolves,
                         ::testing::ValuesIn(std::vector<SResolve>{
                             {"TransportCommandDefault", 0x09000016, true, -1},
                             {"UnitPresentDefault", 0x0C000000, true, 1},
                             {"Unit3PresentDefault", 0x3C000000, true, 1},
                             {"TransportText", 0x09030B0B, true, 32},
                             {"FrameDefaultBelowMinimum", 0x09000015, true, 0},
                             {"Unit4", 0x4C000000, false, 0},
                             {"Unit15", static_cast<PrmId>(0xF9000016u), false, 0},
                             {"DescriptorWithoutStorage", 0x09000005, false, 0},
                             {"LastTrack", 0x052F0001, true, -1},
                             {"Track48", 0x05300001, false, 0},
                             {"LastMarker", 0x07630F01, true, 0},
                             {"Marker100", 0x07640001, false, 0},
                             {"ElementPastCount", 0x05000600, false, 0},
                             {"GroupOnUngroupedItem", 0x09010016, false, 0},
                             {"TransportGroup3", 0x0903030A, true, 0},
                             {"TransportGroup4", 0x0904000A, false, 0},
                             {"Block6", 0x06000000, false, 0},
                             {"SongStart", 0x04000002, true, 0},
                             {"SetupDefault", 0x0800000A, true, 18},
                         }),
                         test::RowName());

TEST_F(CorvanMemory, EveryStoredValueHasItsOwnPlace)
{
    // Writing alternating values into every element of two tracks, a marker
    // and unit 2's settings leaves each one readable.
    const auto each = [](auto&& visit) {
        // The bases are unit 0's tracks 0 and 47, its marker 99, and block 2 of unit 2.
        for (PrmId base : {0x05000000, 0x052F0000, 0x07630000, 0x22000000})
            for (int item = 0; item < 12; ++item)
                for (int e = 0; e < 6; ++e) {
                    // The shift binds tighter than the or, so element 2 of item 1 on the first
                    // base gives 0x05000201.
                    const PrmId id = base | e << 8 | item;
                    SPrmHandle h;
                    // Skips identifiers without a place and those whose maximum is below 2, as the
                    // value 2 would be out of range there.
                    if (gCurCorvanPrmRW->Resolve(id, &h) && h.mDesc->mMax >= 2) visit(id);
                }
    };
    int n = 0;
    each([&](PrmId id) { gCurCorvanPrmRW->Set(id, 1 + n++ % 2); });
    // Both passes visit the same identifiers in the same order, so restarting the count repeats
    // the sequence 1, 2, 1, 2. A value that overlapped its neighbour would read back wrong.
    n = 0;
    each([&](PrmId id) { EXPECT_EQ(gCurCorvanPrmRW->Get(id), 1 + n++ % 2) << std::hex << id; });
    // Guards against a filter that lets almost nothing through, with which the loops would pass
    // without testing much.
    EXPECT_GT(n, 40);
    EXPECT_EQ(gCurCorvanPrmRW->Get(0x05010001), -1) << "track 1 untouched";
}

TEST_F(CorvanMemory, WritesOfEitherStoreReachTheListenersAndUnitsLeaveWithTheirValues)
{
    // The third counter watches the same command in unit 2, which must stay silent while unit 0
    // changes.
    Counter present(0x0C000000), command(0x09000016), other(0x29000016);
    EXPECT_TRUE(SetCorvanPrmByOrigin(0x09000016, 3, -1));
    // Changes are collected until the flush, so each count is read only after one.
    gCorvanPrmNotifier->FlushAll();
    EXPECT_EQ(command.changes, 1);
    EXPECT_TRUE(SetCorvanPrmByOrigin(0x09000016, 4, 0));
    gCorvanPrmNotifier->FlushAll();
    EXPECT_EQ(command.changes, 2);

    CCorvanPrmInfoManager& info = *gCorvanPrmInfoManager;
    EXPECT_TRUE(info.IsUnitPresent(0));
    // Leaving resets the command from 4 to -1, which is itself a change and accounts for its third
    // notice.
    info.SetUnitPresent(0, false);
    EXPECT_FALSE(info.IsUnitPresent(0));
    EXPECT_EQ(gCurCorvanPrmRW->Get(0x09000016), -1) << "the unit's values return to their defaults";
    gCorvanPrmNotifier->FlushAll();
    EXPECT_EQ(present.changes, 1);
    EXPECT_EQ(command.changes, 3);
    EXPECT_EQ(other.changes, 0);

    // A value other than the default shows whether the repeated call resets the unit once more.
    gCurCorvanPrmRW->Set(0x09000016, 2);
    info.SetUnitPresent(0, false);  // already absent: nothing at all
    EXPECT_EQ(gCurCorvanPrmRW->Get(0x09000016), 2);
    info.SetUnitPresent(0, true);
    EXPECT_TRUE(info.IsUnitPresent(0));
    EXPECT_EQ(gCurCorvanPrmRW->Get(0x09000016), 2) << "arriving keeps the values";
    // Unit 7 does not exist, and the call must not disturb the units that do.
    info.SetUnitPresent(7, false);
    EXPECT_TRUE(info.IsUnitPresent(3));
}

TEST_F(CorvanMemory, ARangeWriteNotifiesEachIdentifierOnce)
{
    Counter first(0x05000000), third(0x05000200), outside(0x05000300);
    CorvanImage* image = gCurCorvanPrmRW->GetUnitImage(0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(gCurCorvanPrmRW->GetUnitImage(4), nullptr);
    // Covers three identifiers 256 apart, one element each: 0x05000000, 0x05000100 and 0x05000200.
    // The counter on 0x05000300 lies just past the end.
    gCurCorvanPrmRW->OnRangeWritten(0x05000000, 256, 3);
    gCorvanPrmNotifier->FlushAll();
    EXPECT_EQ(first.changes + third.changes + outside.changes, 0) << "the values did not change";
    SPrmHandle h;
    ASSERT_TRUE(gCurCorvanPrmRW->Resolve(0x05000200, &h));
    // Writes into the image past the store, so listeners learn of it only through the range call
    // that follows.
    WritePrmValue(h.mDesc, h.mData, 'A');
    gCurCorvanPrmRW->OnRangeWritten(0x05000000, 256, 3);
    gCorvanPrmNotifier->FlushAll();
    EXPECT_EQ(third.changes, 1);
    EXPECT_FALSE(InitCorvanImage(*image, kPrmOpValidate)) << "block 9 item 21's default lies below its minimum";
    EXPECT_EQ(gCurCorvanPrmRW->Get(0x05000200), 'A') << "values in range stay";
}

}  // namespace
