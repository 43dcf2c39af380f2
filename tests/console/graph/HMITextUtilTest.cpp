/*
 * Exercises the text and bitmap helper functions by calling them directly on small local buffers,
 * with no port, device or state shared between the tests. The expected values sit on the edges of
 * each rule: fields too narrow for the number, text with and without a final carriage return,
 * names that fill their buffer, and odd image widths.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/graph/HMITextUtil.h"

TEST(HMITextUtil, FormatDecimalField)
{
    struct Case {
        int value, width, fill;
        const char* expected;
    };
    // A fill of -1 ignores the width, so -42 in 6 stays "-42". Otherwise the field is exactly
    // width long: zeros go between sign and digits, and a number too long keeps its low digits
    // (123456 in 4 gives "3456"). A width of 0 or less gives an empty string.
    const Case cases[] = {
        {-42, 6, '0', "-00042"}, {-42, 6, ' ', "   -42"}, {-42, 6, -1, "-42"},   {123456, 4, '0', "3456"},
        {123456, 4, ' ', "3456"}, {0, 3, '0', "000"},     {0, 3, ' ', "  0"},    {0, 3, -1, "0"},
        {7, 3, '0', "007"},       {-12, 5, ' ', "  -12"}, {5, -2, '0', ""},      {-2147483647 - 1, 11, -1, "-2147483648"},
        {-5, 0, '0', ""},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.value << " in " << t.width << " fill " << t.fill);
        char buf[40];
        // With no zero left in the buffer, the comparison can only succeed if the function writes
        // its own terminator.
        std::memset(buf, 'x', sizeof buf);
        const int n = FormatDecimalField(buf, t.value, t.width, t.fill);
        EXPECT_STREQ(buf, t.expected) << t.value << " in " << t.width << " fill " << t.fill;
        EXPECT_EQ(n, static_cast<int>(std::strlen(t.expected)));
    }
}

TEST(HMITextUtil, LinesAndLineLengths)
{
    EXPECT_EQ(CountLines(""), 0);
    EXPECT_EQ(CountLines("A"), 1);
    // A final carriage return ends its line without starting another; only text after it counts as
    // a second line.
    EXPECT_EQ(CountLines("A\r"), 1);
    EXPECT_EQ(CountLines("A\rB"), 2);
    EXPECT_EQ(LineLength("ABC\rDE"), 3);
    EXPECT_EQ(LineLength("ABC"), 3);
    EXPECT_EQ(LineLength(nullptr), 0);
}

TEST(HMITextUtil, NameFieldsArePaddedAndTrimmed)
{
    char name[6] = {'A', 'B', 0, 'z', 'z', 'z'};
    PadWithSpaces(name, 6);
    EXPECT_EQ(std::string(name, 6), "AB    ");

    char ab[5] = {'A', 'B', ' ', ' ', 0};
    int end = -1;
    // The result is the index of the last character kept, here 1 for B, and end receives the new
    // length, 2. All blanks therefore give -1.
    EXPECT_EQ(TrimTrailingSpaces(ab, 4, &end), 1);
    EXPECT_EQ(end, 2);
    EXPECT_STREQ(ab, "AB");

    char blanks[5] = {' ', ' ', ' ', ' ', 0};
    EXPECT_EQ(TrimTrailingSpaces(blanks, 4), -1);
    EXPECT_STREQ(blanks, "");

    char full[4] = {'W', 'X', 'Y', 'Z'};  // no terminator within the length
    EXPECT_EQ(TrimTrailingSpaces(full, 4), 3);
}

TEST(HMITextUtil, ImageRowBytesSwapsAndPaletteWords)
{
    // Rows are rounded up to an even number of bytes: 17 pixels of 1 bit need 3 bytes and take 4,
    // at 2 bits they need 5 and take 6, at 8 bits 17 and take 18.
    EXPECT_EQ(GetImageRowBytes(17), 4);
    EXPECT_EQ(GetImageRowBytes(0x4000 | 17), 6);
    EXPECT_EQ(GetImageRowBytes(0x8000 | 17), 18);
    EXPECT_EQ(GetImageRowBytes(0x8000 | 0x0800 | 16), 16);  // the swap flag is not part of the width
    EXPECT_EQ(GetImageRowBytes(0xC000 | 5), 10);

    uint16_t h = 0x1234;
    SwapBytes16(h);
    EXPECT_EQ(h, 0x3412);
    uint32_t w = 0x12345678;
    SwapBytes32(w);
    EXPECT_EQ(w, 0x78563412u);

    CHMIColor c;
    ColorFromPaletteWord(c, 0x00385670);
    EXPECT_EQ(c, CHMIColor(255, 0x38, 0x56, 0x70));
    // The top byte of the word runs against opacity: 0 gives 255 and 0xFF gives 0.
    ColorFromPaletteWord(c, 0xFFFFFFFF);
    EXPECT_EQ(c.opacity, 0);
}
