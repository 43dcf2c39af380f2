/*
 * Runs an eight-byte flash record against an emulated flash that the fixture creates before a test
 * and destroys after it. The record supplies its sector, defaults and validity check, while Load
 * and Store move the bytes. The tests read sector 3 directly to see what reached the flash.
 */
#include "console/params/flash/FlashSavePrm.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct SSmallRecord {
    uint8_t mBytes[8];
};

// Kept in sector 3; valid when it starts with 0x5A.
class SmallRecord : public CFlashSavePrm<SSmallRecord> {
public:
    void Reset() override
    {
        std::memset(mImage->mBytes, 0, sizeof mImage->mBytes);
        mImage->mBytes[0] = 0x5A;
        ++resets;
    }
    int GetSector(int sectorCount) override
    {
        askedCount = sectorCount;
        return 3;
    }
    bool IsValid() override { return mImage->mBytes[0] == 0x5A; }

    int resets = 0;
    int askedCount = 0;
};

class FlashSavePrmTest : public ::testing::Test {
protected:
    void SetUp() override { CreateEmuFlashMemory(); }
    void TearDown() override { DestroyEmuFlashMemory(); }
    static uint8_t* Sector3() { return CFlashMemory().GetSectorAddress(3); }
};

TEST_F(FlashSavePrmTest, AnInvalidRecordIsResetAndWrittenBackOverTheWholeSector)
{
    SmallRecord record;
    EXPECT_EQ(record.GetAddress(), nullptr);
    Sector3()[100] = 0x00;  // something else in the sector: the save erases it

    // Load reports false even though it repairs the record; the second Load finds the stored
    // defaults and resets nothing.
    EXPECT_FALSE(record.Load());
    EXPECT_EQ(record.askedCount, kFlashSectorCount);
    EXPECT_EQ(record.GetAddress(), Sector3());
    EXPECT_EQ(record.resets, 1);
    EXPECT_EQ(Sector3()[0], 0x5A);
    EXPECT_EQ(Sector3()[1], 0x00);
    // Erased flash reads 0xFF, so this byte proves an erase and not just a write of the record.
    EXPECT_EQ(Sector3()[100], 0xFF);

    EXPECT_TRUE(record.Load());
    EXPECT_EQ(record.resets, 1);
}

TEST_F(FlashSavePrmTest, StoreCopiesTheImageAndSavesIt)
{
    SmallRecord record;
    const SSmallRecord image{{0x5A, 1, 2, 3, 4, 5, 6, 7}};
    EXPECT_FALSE(record.Store(nullptr));
    ASSERT_TRUE(record.Store(&image));
    EXPECT_EQ(std::memcmp(Sector3(), image.mBytes, sizeof image.mBytes), 0);
    EXPECT_EQ(std::memcmp(record.GetImage(), &image, sizeof image), 0);

    // A later store replaces the record, bits set again included.
    const SSmallRecord next{{0x5A, 0xFF, 0, 0, 0, 0, 0, 0}};
    ASSERT_TRUE(record.Store(&next));
    EXPECT_EQ(Sector3()[1], 0xFF);
    EXPECT_TRUE(record.Load());
}

// Without the fixture there is no emulated flash, hence no image that Reset could fill.
TEST(FlashSavePrm, WithoutAFlashNothingIsReadOrWritten)
{
    SmallRecord record;
    const SSmallRecord image{};
    EXPECT_FALSE(record.Load());
    EXPECT_FALSE(record.Store(&image));
    EXPECT_EQ(record.resets, 0);
    EXPECT_EQ(record.GetAddress(), nullptr);
}

}  // namespace
