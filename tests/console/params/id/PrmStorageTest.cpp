/*
 * Pins how a parameter value lies in raw bytes according to its descriptor's type: width, sign,
 * word order and byte swapping. Values go in through WritePrmValue and come back through
 * ReadPrmValue, and the results are compared with the swapped writer and the function table. The
 * later tests cover the operations that work on stored bytes in place and the calls with null
 * arguments.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "console/params/id/PrmStorage.h"

namespace {

// The default limits do not bound writes: a case below stores 40000 as kPrmU16 although max is
// 32767. They matter to the validate operation.
constexpr SPrmDesc Desc(int16_t type, int min = -32768, int max = 32767, int def = 0)
{
    return SPrmDesc{min, max, def, type, 1};
}

TEST(PrmStorage, ReadBackByTypeFollowsWidthAndSign)
{
    struct Case { int16_t type; int written; int readBack; int bytes; };
    // Narrow types keep the low bits: 200 is 0xC8, which reads as 200 - 256 = -56 when signed.
    const Case cases[] = {
        {kPrmS8, 200, -56, 1},
        {kPrmU8, 200, 200, 1},
        {kPrmS8, -1, -1, 1},
        {kPrmS16, 40000, 40000 - 65536, 2},
        {kPrmU16, 40000, 40000, 2},
        {kPrmU16, -1, 65535, 2},
        {kPrmS32, -2000000000, -2000000000, 4},
        {kPrmSplit16, 0x12345678, 0x12345678, 4},
        {kPrmSplit16, -1, -1, 4},
        {kPrmNone, 99, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " value " << c.written);
        const SPrmDesc d = Desc(c.type);
        uint8_t buf[8];
        // The 0xEE fill is a guard: bytes from c.bytes on must keep it, which means all eight for
        // kPrmNone.
        std::memset(buf, 0xEE, sizeof buf);
        WritePrmValue(&d, buf, c.written);
        EXPECT_EQ(ReadPrmValue(&d, buf), c.readBack);
        for (int i = c.bytes; i < 8; ++i)
            EXPECT_EQ(buf[i], 0xEE) << "byte " << i << " written beyond the value";
        // The write table answers the value as it reads back.
        EXPECT_EQ(kPrmValueFns[kPrmTableWrite + c.type](buf, c.written), c.readBack);
    }
}

TEST(PrmStorage, InputBoardKindIsSignedByteWithUnsignedRange)
{
    const SPrmDesc kind{0, 255, 128, kPrmS8, 1};
    uint8_t b = 0;
    WritePrmValue(&kind, &b, 200);
    EXPECT_EQ(ReadPrmValue(&kind, &b), -56);
}

TEST(PrmStorage, SplitValueIsTwoHostWordsHighFirstAndSwapsToBigEndian)
{
    const SPrmDesc d = Desc(kPrmSplit16);
    uint8_t buf[4];
    WritePrmValue(&d, buf, 0x12345678);
    uint16_t words[2];
    std::memcpy(words, buf, 4);
    EXPECT_EQ(words[0], 0x1234);
    EXPECT_EQ(words[1], 0x5678);

    // Each half is swapped by itself. A little-endian host holds 34 12 78 56 before the swap, and
    // reversing all four bytes would give 56 78 12 34 instead.
    EXPECT_TRUE(ApplyPrmValueOp(kPrmOpSwap, &d, buf));
    const uint8_t expected[4] = {0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(std::memcmp(buf, expected, 4), 0);

    EXPECT_TRUE(ApplyPrmValueOp(kPrmOpSwap, &d, buf));
    EXPECT_EQ(ReadPrmValue(&d, buf), 0x12345678);
}

TEST(PrmStorage, SwapTwiceRestoresEveryTypeAndProducesBigEndian)
{
    const int16_t types[] = {kPrmS8, kPrmS16, kPrmS32, kPrmU8, kPrmU16, kPrmSplit16, kPrmNone};
    for (int16_t t : types) {
        SCOPED_TRACE(t);
        const SPrmDesc d = Desc(t);
        uint8_t buf[4] = {0, 0, 0, 0};
        WritePrmValue(&d, buf, 0x01020304);
        // The swapped writer gets the value as read back, already cut to the type: 0x04 for the
        // one-byte types.
        const int before = ReadPrmValue(&d, buf);
        // Both buffers start zeroed, so the bytes beyond a narrow type compare equal.
        uint8_t be[4] = {0, 0, 0, 0};
        WritePrmValueSwapped(&d, be, before);
        ApplyPrmValueOp(kPrmOpSwap, &d, buf);
        EXPECT_EQ(std::memcmp(buf, be, 4), 0);
        const int size = PrmStorageSize(t);
        if (size > 0) {
            EXPECT_EQ(be[size - 1], 0x04) << "least significant byte last";
        }
        ApplyPrmValueOp(kPrmOpSwap, &d, buf);
        EXPECT_EQ(ReadPrmValue(&d, buf), before);
    }
}

TEST(PrmStorage, ValueOperations)
{
    const SPrmDesc fader{-32768, 100, -32768, kPrmS16, 1};
    int16_t v = -32768;
    EXPECT_TRUE(ApplyPrmValueOp(kPrmOpValidate, &fader, &v));
    EXPECT_EQ(v, -32768);
    v = 101;
    // An excess value is not clamped to the limit 100: it falls to -32768, here both minimum and
    // default, and false reports it.
    EXPECT_FALSE(ApplyPrmValueOp(kPrmOpValidate, &fader, &v));
    EXPECT_EQ(v, -32768);
    v = 100;
    EXPECT_TRUE(ApplyPrmValueOp(kPrmOpValidate, &fader, &v));
    EXPECT_EQ(v, 100);

    EXPECT_TRUE(ApplyPrmValueOp(kPrmOpReset, &fader, &v));
    EXPECT_EQ(v, -32768);
    v = 55;
    EXPECT_TRUE(ApplyPrmValueOp(kPrmOpRewrite, &fader, &v));
    EXPECT_EQ(v, 55);
    // Operation 9 answers true and leaves the value as it was.
    EXPECT_TRUE(ApplyPrmValueOp(9, &fader, &v));
    EXPECT_EQ(v, 55);
    EXPECT_TRUE(ApplyPrmValueOp(kPrmOpValidate, &fader, nullptr));
}

TEST(PrmStorage, NullDescriptorOrStorageDoesNothing)
{
    const SPrmDesc d = Desc(kPrmS32);
    int32_t v = 7;
    EXPECT_EQ(ReadPrmValue(nullptr, &v), 0);
    EXPECT_EQ(ReadPrmValue(&d, nullptr), 0);
    WritePrmValue(nullptr, &v, 9);
    WritePrmValue(&d, nullptr, 9);
    EXPECT_EQ(WritePrmValueSwapped(nullptr, &v, 9), 0);
    EXPECT_EQ(v, 7);
}

}  // namespace
