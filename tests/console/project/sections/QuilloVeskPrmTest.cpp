/*
 * Checks the records that carry the settings of two kinds of external unit, plus a configuration
 * record. The first fixture builds whole unit images, saves them through a record, and loads the
 * bytes into a second image, which must match or keep defined values where parts are missing. The
 * second fixture works on small 40-byte unit blocks whose codes are translated between memory and
 * file. The configuration record is saved from its block but leaves the block untouched on load.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/params/id/PrmStorage.h"
#include "console/params/store/ConfigPrm.h"
#include "console/data/pmm/QuilloPrmId.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/project/sections/QuilloPrm.h"
#include "console/project/sections/VeskPrm.h"
#include "support/DLPJBytes.h"

namespace {

using namespace dlpjtest;
using Tags = std::vector<std::string>;

class UnitRecordTest : public InfoRootTest {
protected:
    void SetUp() override { Writer("VelmarYubo"); }

    void SetUnit(uint8_t* image, PrmId id, int value)
    {
        SPrmHandle h;
        // A failed assertion returns from this helper only; the calling test runs on.
        ASSERT_TRUE(ResolveQuilloPrm(image, id, &h));
        WritePrmValue(h.mDesc, h.mData, value);
    }
    int GetUnit(uint8_t* image, PrmId id)
    {
        SPrmHandle h;
        // -99999 marks an id that could not be resolved, so a comparison with an expected value
        // fails instead of reading through an unset handle.
        return ResolveQuilloPrm(image, id, &h) ? ReadPrmValue(h.mDesc, h.mData) : -99999;
    }
};

const PrmId kSourceLevel5 = QuilloPrmId::Make(QuilloPrmId::kMixCh, 0, 0, 5, 0, 14);
const PrmId kSourcePan5 = QuilloPrmId::Make(QuilloPrmId::kMixCh, 0, 0, 5, 0, 15);

TEST_F(UnitRecordTest, AUnitImageComesBackByteForByte)
{
    QuilloUnitImage image{}, loaded{};
    ProcessQuilloUnitImage(image.mBytes, kPrmOpReset, "MONITOR7");
    SetUnit(image.mBytes, kSourceLevel5, -425);
    SetUnit(image.mBytes, kSourcePan5, 12);
    std::memcpy(image.mBytes + kQuilloNameOffset, "VOCALS  ", 8);
    CDLPJConvQuilloPrm record(&info, image.mBytes);
    const Bytes saved = Saved(record);
    EXPECT_EQ(ChildTags(saved), (Tags{"SYS ", "MIX "}));
    const Bytes sys = ChildOf(saved, "SYS ");
    ASSERT_EQ(sys.size(), 10u + kQuilloUnitSectionSize);
    // A record starts with 10 bytes, the tag, a 32-bit size and two more bytes, so its body begins
    // at offset 10.
    EXPECT_EQ(Bytes(sys.begin() + 10, sys.begin() + 16), (Bytes{0x00, 0x01, 0x10, 0x03, 0x10, 0x00}));
    EXPECT_EQ(std::string(sys.begin() + 16, sys.begin() + 24), "MONITOR7");
    const Bytes mix = ChildOf(saved, "MIX ");
    ASSERT_EQ(mix.size(), 10u + kQuilloMemorySize);
    // Past the 10-byte header come 18 bytes, then 38 bytes per channel. Channel 5 starts at 10 +
    // 18 + 190 = 218, and its level is the big-endian 16-bit number 24 bytes further on, at 242.
    EXPECT_EQ(Bytes(mix.begin() + 10 + 18 + 5 * 38 + 24, mix.begin() + 10 + 18 + 5 * 38 + 26), Be16(-425));

    CDLPJConvQuilloPrm into(&info, loaded.mBytes);
    ASSERT_EQ(LoadFrom(saved, into), 0);
    EXPECT_EQ(std::memcmp(loaded.mBytes, image.mBytes, kQuilloImageSize), 0);
}

TEST_F(UnitRecordTest, MissingAndOutOfRangeParts)
{
    QuilloUnitImage image{}, loaded{};
    ProcessQuilloUnitImage(image.mBytes, kPrmOpReset, "MONITOR7");
    SetUnit(image.mBytes, kSourceLevel5, -425);
    CDLPJConvQuilloPrm record(&info, image.mBytes);
    const Bytes saved = Saved(record);
    CDLPJConvQuilloPrm into(&info, loaded.mBytes);

    ASSERT_EQ(LoadFrom(ReplaceChild(saved, "SYS ", {}), into), 0);
    // The image was all zeros, so this name comes from the load itself when "SYS " is absent.
    EXPECT_EQ(std::string(loaded.mBytes + kQuilloUnitNameOffset, loaded.mBytes + kQuilloUnitNameOffset + 8), "NO NAME ");
    EXPECT_EQ(GetUnit(loaded.mBytes, kSourceLevel5), -425);

    Bytes mix = ChildOf(saved, "MIX ");
    mix[10 + 18 + 5 * 38 + 3] = 200;  // pan, 1..127
    ASSERT_EQ(LoadFrom(ReplaceChild(saved, "MIX ", mix), into), 0);
    // The bad pan loads as 64; it is not limited to 127. The level of the same channel is still
    // taken.
    EXPECT_EQ(GetUnit(loaded.mBytes, kSourcePan5), 64);
    EXPECT_EQ(GetUnit(loaded.mBytes, kSourceLevel5), -425);

    std::memset(loaded.mBytes, 0xAB, kQuilloImageSize);
    Bytes cut = ReplaceChild(saved, "MIX ", {});
    // 20 bytes are the 10-byte header and 10 bytes of body, while the header still announces the
    // full size.
    cut.insert(cut.end(), mix.begin(), mix.begin() + 20);  // a chunk whose body is cut short
    // The outer size counts what follows the tag and the size field, hence minus 8. It is
    // corrected so that only the inner chunk is short.
    const uint32_t size = static_cast<uint32_t>(cut.size() - 8);
    cut[4] = static_cast<uint8_t>(size >> 24), cut[5] = static_cast<uint8_t>(size >> 16);
    cut[6] = static_cast<uint8_t>(size >> 8), cut[7] = static_cast<uint8_t>(size);
    EXPECT_LT(LoadFrom(cut, into), 0);
    EXPECT_EQ(loaded.mBytes[100], 0xAB);  // nothing stored
}

// ---------------------------------------------------------------------------

class SnakeUnitTest : public InfoRootTest {
protected:
    void SetUp() override { Writer("VelmarYubo"); }

    // Layout of a unit: its code at 0, two counts at 1 and 2, 20 slots at 3 to 22, one byte at 23
    // and a 16-byte name from 24.
    uint8_t units[2][40] = {};
    CDLPJConvVeskPortPrm port{&info, units[0]};
};

TEST_F(SnakeUnitTest, PortRecordCarriesTheUnitRecord)
{
    uint8_t* unit = units[0];
    unit[0] = 3;
    unit[1] = 16;
    unit[2] = 8;
    unit[3 + 1] = 3;  // slot 1 empty
    unit[3 + 2] = 4;
    unit[23] = 1;
    std::memcpy(unit + 24, "STAGE BOX A", 11);
    const Bytes saved = Saved(port);
    const Bytes dev = ChildOf(saved, "DEV ");
    EXPECT_EQ(ChildTags(dev), (Tags{"COM ", "SLOT"}));
    EXPECT_EQ(ChildOf(dev, "COM "), Rec("COM ", Cat({{3, 16, 8, 1}, Text("STAGE BOX A"), Bytes(5, 0)})));
    const Bytes slot = ChildOf(dev, "SLOT");
    // The size 0x18 is 24: the two bytes after the size field and a body of 22, which is the slot
    // count 20, a zero byte and 20 slot codes.
    EXPECT_EQ(Bytes(slot.begin(), slot.begin() + 12),
              (Bytes{0x53, 0x4C, 0x4F, 0x54, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x14, 0x00}));
    // Slot codes are translated: 0 is written as 1, the empty code 3 as 0, and 4 stays 4.
    EXPECT_EQ(Bytes(slot.begin() + 12, slot.end()), Cat({{1, 0, 4}, Bytes(17, 1)}));

    // The same record is pointed at the second block, so the load cannot pass by leaving the first
    // one as it was.
    port.Bind(units[1]);
    ASSERT_EQ(LoadFrom(saved, port), 0);
    EXPECT_EQ(Bytes(std::begin(units[1]), std::end(units[1])), Bytes(std::begin(units[0]), std::end(units[0])));
}

TEST_F(SnakeUnitTest, CodesTheTablesDoNotKnow)
{
    units[0][0] = 9;
    units[0][3] = 3;
    const Bytes saved = Saved(port);
    EXPECT_EQ(ChildOf(ChildOf(saved, "DEV "), "COM ")[10], 0xFF);  // no unit

    Bytes slots = Cat({{20, 0, 0, 9, 5}, Bytes(17, 0)});
    const Bytes file = Rec("PORT", Rec("DEV ", Cat({Rec("COM ", Cat({{7}, Bytes(19, 0)})), Rec("SLOT", slots)})));
    ASSERT_EQ(LoadFrom(file, port), 0);
    EXPECT_EQ(units[0][0], 255);
    EXPECT_EQ(units[0][3], 3);  // file code 0
    EXPECT_EQ(units[0][4], 0);  // file code 9
    EXPECT_EQ(units[0][5], 5);
}

TEST_F(SnakeUnitTest, ConfigurationByteIsSavedButNeverLoaded)
{
    uint8_t block[kConfigBlockSize] = {};
    CDLPJConvVeskConfPrm conf(&info, block);
    block[6] = 7;
    EXPECT_EQ(Saved(conf), Rec("CONF", {0}));  // not a stored block
    // The byte is taken only from a block that has the mark at both its start and its end; without
    // them 0 is written.
    std::memcpy(block, "CONF", 4);
    std::memcpy(block + kConfigEndMarkOffset, "CONF", 4);
    EXPECT_EQ(Saved(conf), Rec("CONF", {7}));
    const Bytes before(std::begin(block), std::end(block));
    ASSERT_EQ(LoadFrom(Rec("CONF", {1}), conf), 0);
    EXPECT_EQ(Bytes(std::begin(block), std::end(block)), before);
}

}  // namespace
