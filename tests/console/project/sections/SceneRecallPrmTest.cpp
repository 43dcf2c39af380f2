// The recall options of a stored scene in its "RCL " record.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "console/project/sections/SceneRecallPrm.h"
#include "support/DLPJBytes.h"

namespace {

using dlpjtest::Bytes;
using dlpjtest::Cat;
using dlpjtest::Rec;

TEST(SceneRecallRecord, LoadsItsOptionsRefusesAMemoryOf16AndWritesWhatItHolds)
{
    uint8_t status[16] = {};
    CDLPJConvSceneRecallPrm recall(nullptr, status);
    Bytes flt(17, 0);
    flt[0] = 1, flt[7] = 1;  // filter on, item 7: filter bit 14
    const Bytes record = Rec("RCL ", Cat({Rec("FLT ", flt), Rec("FADE", {1, 0, 0x01, 0x23}), Rec("PIBO", {1, 0x10}),
                                          Rec("STAT", {1})}));
    ASSERT_EQ(dlpjtest::LoadFrom(record, recall), 0);
    // The four leading 1s in the records become four separate bits of byte 0.
    EXPECT_EQ(status[0], 0x80 | 0x04 | 0x02 | 0x01);
    EXPECT_EQ(status[1], 0) << "memory 16 loads as none";
    uint16_t fade = 0;
    // The file holds the time high byte first, but the status holds it in the host's own order, so
    // it is copied into a number before comparing.
    std::memcpy(&fade, status + 2, 2);
    EXPECT_EQ(fade, 0x0123);
    EXPECT_EQ(status[4], 0);
    // Bit 14 is bit 6 of the second filter byte: 14 - 8 = 6, and 1 << 6 is 0x40.
    EXPECT_EQ(status[5], 0x40);
    // The refused memory 16 is written back as 0; the rest is the same.
    const Bytes written = Rec("RCL ", Cat({Rec("FLT ", flt), Rec("FADE", {1, 0, 0x01, 0x23}), Rec("PIBO", {1, 0}),
                                           Rec("STAT", {1})}));
    EXPECT_EQ(dlpjtest::Saved(recall), written) << "and writes what it holds";
}

}  // namespace
