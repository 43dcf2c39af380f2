// The second unit type's memory: defaults, ids and stores.
#include "console/data/pmm/TervoPrmRW.h"

#include <gtest/gtest.h>

#include <string>

#include "console/params/id/PrmStorage.h"
#include "support/PersonalMixers.h"

namespace {

// Reads new unit images both as raw bytes and through parameter ids, then writes through ids
// inside and outside the layout. The tests go through gTervoCurStore and need a PersonalMixers
// object alive while they do. Ids come from TervoPrmId::Make, except the refused ones, which are
// written as plain numbers.
TEST(TervoMemory, NewImagesHoldThePatchTextEntriesAndTables)
{
    test::PersonalMixers mixers;
    for (int unit : {0, 1}) {
        const uint8_t* image = gTervoCurStore->GetUnitImage(unit);
        ASSERT_NE(image, nullptr);
        // The text starts at byte 1 and is padded with four blanks to 16 characters. The length is
        // passed because no terminator is relied on.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(image + 1), 16), "PATCH MEMORY    ");
        EXPECT_EQ(gTervoCurStore->Get(TervoPrmId::Make(unit, 2, 9, 0, 0)), 2) << "entry 9";
        EXPECT_EQ(gTervoCurStore->Get(TervoPrmId::Make(unit, 2, 9, 0, 1)), 1);
        EXPECT_EQ(gTervoCurStore->Get(TervoPrmId::Make(unit, 2, 35, 0, 0)), 1) << "entry 35";
        EXPECT_EQ(gTervoCurStore->Get(TervoPrmId::Make(unit, 2, 35, 0, 1)), 40);
        EXPECT_EQ(gTervoCurStore->Get(TervoPrmId::Make(unit, 4, 3, 39, 0)), 39) << "table 3, element 39";
        EXPECT_EQ(gTervoCurStore->Get(TervoPrmId::Make(unit, 7, 0, 0, 0)), 1);
        EXPECT_EQ(gTervoCurStore->Get(TervoPrmId::Make(unit, 5, 4, 5, 0)), 255);
        EXPECT_EQ(gTervoCurStore->Get(TervoPrmId::Make(unit, 5, 0, 0, 6)), ' ');
    }
    EXPECT_EQ(gTervoCurStore->GetUnitImage(2), nullptr);
}

TEST(TervoMemory, IdsOutsideTheLayoutFailAndTheCurrentStoreSendsNothingItCouldNot)
{
    test::PersonalMixers mixers;
    test::RecordingQuilloTransmitter sent;
    // In 0x02280000 the top byte is block 2 and the next byte, 0x28, is entry 40.
    for (uint32_t id : {0x02280000u /* entry 40 */, 0x08010001u /* block 8 prm 1 */, 0x05050000u /* record 5 */,
                        0x04000028u /* table element as prm */, 0x01000000u}) {
        EXPECT_FALSE(gTervoCurStore->Set(static_cast<PrmId>(id), 1)) << std::hex << id;
        // Get answers 0 for a bad id, so 0 alone does not tell a refused id from a stored zero.
        EXPECT_EQ(gTervoCurStore->Get(static_cast<PrmId>(id)), 0) << std::hex << id;
    }
    const PrmId entry = TervoPrmId::Make(1, 2, 0, 0, 0);
    // Set reports success even though it stores 4 in place of 9.
    EXPECT_TRUE(gTervoCurStore->Set(entry, 9));
    EXPECT_EQ(gTervoCurStore->Get(entry), 4) << "clamped to 1..4";
    EXPECT_EQ(gTervoCurStore->Get(TervoPrmId::Make(0, 2, 0, 0, 0)), 1) << "unit 0 is another image";
    // The write marks the notifier's anchor for this id dirty, yet no parameter is sent.
    EXPECT_TRUE(gTervoNotifier->GetAnchorOf(entry)->IsDirty());
    EXPECT_TRUE(sent.params.empty());
    ResetTervoUnitImage(1);
    EXPECT_EQ(gTervoCurStore->Get(entry), 1);
}

}  // namespace
