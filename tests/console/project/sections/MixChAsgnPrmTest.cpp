/*
 * Checks the channel assignment tables, which hold one byte per strip in memory and one bit per
 * strip in the file. Each saved table is a 16-bit count followed by the mask bytes, lowest bit
 * first. Tables are saved from local arrays, and the channel and main tables are also loaded back
 * into them.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "console/project/sections/MixChAsgnPrm.h"
#include "support/DLPJBytes.h"

namespace {

using namespace dlpjtest;

TEST(MixChAsgnPrm, ChannelTablePacksOneBitPerStrip)
{
    uint8_t channels[32] = {};
    channels[0] = 1;
    channels[31] = 2;  // any non-zero byte is an assignment
    CDLPJConvMixChAsgnChPrm table(nullptr, "CH  ", channels);
    const Bytes saved = Saved(table);
    // Strip 0 is bit 0 of the first mask byte, and strip 31 is bit 7 of the fourth.
    EXPECT_EQ(saved, (Bytes{0x43, 0x48, 0x20, 0x20, 0, 0, 0, 8, 0, 0, 0, 0x20, 0x01, 0x00, 0x00, 0x80}));

    uint8_t loaded[32];
    // Filled with 7 so that both the cleared and the set entries must have been written; a set bit
    // loads as 1, whatever non-zero byte was saved.
    std::fill(std::begin(loaded), std::end(loaded), 7);
    CDLPJConvMixChAsgnChPrm into(nullptr, "CH  ", loaded);
    EXPECT_EQ(LoadFrom(saved, into), 0);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(loaded[i], i == 0 || i == 31 ? 1 : 0) << i;

    // A count of 16 clears channels 17-32.
    std::fill(std::begin(loaded), std::end(loaded), 1);
    EXPECT_EQ(LoadFrom(Rec("CH  ", {0, 16, 0xFF, 0xFF}), into), 0);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(loaded[i], i < 16 ? 1 : 0) << i;
}

TEST(MixChAsgnPrm, MainTableTakesMainCFromItsOwnByte)
{
    uint8_t mainLR[2] = {0, 1};
    uint8_t mainC = 1;
    CDLPJConvMixChAsgnMainPrm table(nullptr, "MAIN", mainLR, &mainC);
    const Bytes saved = Saved(table);
    // Right and C are set, bits 1 and 2, which gives 0x06.
    EXPECT_EQ(saved, Rec("MAIN", {0, 3, 0x06}));

    mainLR[1] = 0;
    mainC = 0;
    EXPECT_EQ(LoadFrom(Rec("MAIN", {0, 3, 0x05}), table), 0);
    EXPECT_EQ(mainLR[0], 1);
    EXPECT_EQ(mainLR[1], 0);
    EXPECT_EQ(mainC, 1);

    uint8_t aux[8] = {0, 0, 0, 0, 0, 0, 0, 9};
    CDLPJConvMixChAsgnAuxPrm auxTable(nullptr, "AUX ", aux);
    EXPECT_EQ(Saved(auxTable), Rec("AUX ", {0, 8, 0x80}));
    uint8_t mtx[4] = {1, 0, 0, 1};
    CDLPJConvMixChAsgnMtxPrm mtxTable(nullptr, "MTX ", mtx);
    EXPECT_EQ(Saved(mtxTable), Rec("MTX ", {0, 4, 0x09}));
}

}  // namespace
