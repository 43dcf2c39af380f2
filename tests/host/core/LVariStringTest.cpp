/*
 * Tests the byte buffer LVariData and the text class LVariString, which share the growth in units,
 * the recorded length and Truncate. A string also keeps room for a terminating NUL and carries an
 * encoding; platform strings go in and out as UTF-8 and are converted to and from that encoding.
 * The encoding therefore has to be set before text is put in. A conversion that fails adds
 * nothing, and an object that was moved from is empty but can be filled again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/core/LDataStream.h"
#include "host/core/LVariString.h"

namespace {

TEST(VariString, NewStringIsEmptyWithOneUnit)
{
    LVariString s;
    EXPECT_EQ(s.GetBufSize(), 16u);
    EXPECT_EQ(s.GetLength(), 0u);
    EXPECT_STREQ(s.CStr(), "");
    EXPECT_EQ(s.GetEncoding(), 0x08000100u);
}

TEST(VariString, GrowsToTheNextUnitAboveTheNeededBytes)
{
    struct Case {
        uint32_t reserve;
        uint32_t bufSize;
    };
    // The terminator needs a byte of its own: 15 characters still fit a block of 16, while 16 need
    // 17 bytes and so take 32.
    for (Case c : {Case{8, 16}, Case{9, 16}, Case{15, 16}, Case{16, 32}, Case{32, 48}}) {
        LVariString s;
        s.Reserve(c.reserve);
        EXPECT_EQ(s.GetBufSize(), c.bufSize) << "Reserve(" << c.reserve << ")";
    }
    LVariString s;
    s.Append("0123456789abcdef");
    EXPECT_EQ(s.GetBufSize(), 32u);
    EXPECT_EQ(s.GetLength(), 16u);
    s.SetUnitSize(0x8000);  // large buffers grow in big steps
    s.Append("x");
    // The 18 bytes needed would still fit the 32 present, but the append rounds up by the new
    // unit.
    EXPECT_EQ(s.GetBufSize(), 0x8000u);
    EXPECT_STREQ(s.CStr(), "0123456789abcdefx");
}

TEST(VariData, GrowsToTheNextUnitAtOrAboveTheNeededBytes)
{
    LVariData d;
    EXPECT_EQ(d.GetBufSize(), 16u);
    const char bytes[17] = "0123456789abcdef";
    d.AppendBytes(bytes, 16);
    EXPECT_EQ(d.GetBufSize(), 16u);
    EXPECT_EQ(d.GetLength(), 16u);
    // Unlike a string, raw data has no terminator: 16 bytes fill one unit exactly, and a zero byte
    // counts like any other, so the seventeenth opens the next unit.
    d.AppendByte(0);
    EXPECT_EQ(d.GetBufSize(), 32u);
    EXPECT_EQ(d.GetLength(), 17u);
    EXPECT_EQ(d.GetByte(0), '0');
    EXPECT_EQ(d.GetByte(16), 0);
    // Outside the contents GetByte returns -1, which differs from a stored zero.
    EXPECT_EQ(d.GetByte(17), -1);
    EXPECT_EQ(d.GetByte(-1), -1);
    // A unit below one could not be rounded to, so it becomes 1.
    d.SetUnitSize(-5);
    EXPECT_EQ(d.GetUnitSize(), 1u);
}

TEST(VariData, ABufferFilledByManySmallWritesGrowsGeometrically)
{
    // 4 MB written 7 bytes at a time into 32 KB units: a block that grows
    // by one unit at a time would be replaced (and copied) 128 times.
    LVariData d;
    d.SetUnitSize(0x8000);
    int blocks = 0;
    uint32_t size = d.GetBufSize();
    const char bytes[7] = {1, 2, 3, 4, 5, 6, 7};
    while (d.GetLength() < (4u << 20)) {
        d.AppendBytes(bytes, sizeof bytes);
        if (d.GetBufSize() != size) ++blocks, size = d.GetBufSize();
    }
    // Doubling from 32 KB needs nine blocks to pass 4 MB, the last of them 8 MB.
    EXPECT_LE(blocks, 10);
    EXPECT_EQ(d.GetByte(static_cast<int32_t>(d.GetLength()) - 1), 7);
    EXPECT_EQ(d.GetBufSize() % 0x8000, 0u) << "still whole units";
    EXPECT_LT(d.GetBufSize(), 2 * d.GetLength() + 0x8000) << "at most about twice what it holds";
}

TEST(VariData, TruncateShortensTheRecordedLength)
{
    LVariData d;
    d.AppendBytes("abcdef", 6);
    d.Truncate(2);
    EXPECT_EQ(d.GetLength(), 2u);
    EXPECT_EQ(d.GetByte(2), -1);
    d.Truncate(5);  // beyond the contents: the length stays
    EXPECT_EQ(d.GetLength(), 2u);
    d.Truncate(100);  // outside the block: nothing
    EXPECT_EQ(d.GetLength(), 2u);

    LVariString s("hello");
    s.Truncate(3);
    // Shortening a string also has to put the NUL at the new end, or CStr would still show the old
    // text.
    EXPECT_STREQ(s.CStr(), "hel");
    EXPECT_EQ(s.GetLength(), 3u);
}

TEST(VariString, SetAppendAndNullText)
{
    LVariString s("abc");
    s.Append(nullptr);
    EXPECT_STREQ(s.CStr(), "abc");
    s.AppendN("defgh", 2);
    EXPECT_STREQ(s.CStr(), "abcde");
    s.AppendN("x\0yz", 3);  // stops at the NUL
    EXPECT_STREQ(s.CStr(), "abcdex");
    EXPECT_EQ(s.GetLength(), 6u);
    s.SetString(nullptr);
    EXPECT_STREQ(s.CStr(), "");
    EXPECT_EQ(s.GetLength(), 0u);
}

TEST(VariString, FormatAndAppendFormat)
{
    LVariString s;
    EXPECT_EQ(s.Format("%02d:%03d %s", 7, 42, "dB"), 9);
    EXPECT_STREQ(s.CStr(), "07:042 dB");
    // The result counts only what this call added: 8 here, which makes 17 with the 9 already
    // there.
    EXPECT_EQ(s.AppendFormat("|%-4s|%X", "ab", 255u), 8);
    EXPECT_STREQ(s.CStr(), "07:042 dB|ab  |FF");
    EXPECT_EQ(s.GetLength(), 17u);
    std::string longText(1000, 'z');
    s.Format("%s", longText.c_str());
    EXPECT_EQ(s.GetLength(), 1000u);
    // 1000 characters and the NUL take 1001 bytes, and the next multiple of 16 is 1008.
    EXPECT_EQ(s.GetBufSize(), 1008u);
}

TEST(VariString, ReplaceCharsAndReplace)
{
    struct CharsCase {
        const char* text;
        const char* set;
        char replacement;
        const char* expected;
    };
    // Each character found in the set is replaced on its own. The set may contain the replacement,
    // and an empty set changes nothing.
    for (CharsCase c : {CharsCase{"A B/C", " /", '_', "A_B_C"}, CharsCase{"a_b c", "_ ", '_', "a_b_c"},
                        CharsCase{"abc", "", '_', "abc"}}) {
        LVariString s(c.text);
        s.ReplaceChars(c.set, c.replacement);
        EXPECT_STREQ(s.CStr(), c.expected) << c.text;
    }

    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        const char* expected;
    };
    // Matches are taken from left to right without overlap, so aaaa holds aa twice and gives bb.
    // An empty search text matches nothing; otherwise the search would never move on.
    for (Case c : {Case{"aabab", "ab", "x", "axx"}, Case{"aaaa", "aa", "b", "bb"}, Case{"abc", "", "x", "abc"},
                   Case{"abc", "z", "x", "abc"}, Case{"a.b.c", ".", "::", "a::b::c"}, Case{"xx", "x", "", ""}}) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.find);
        LVariString s(c.text);
        s.Replace(c.find, c.replacement);
        EXPECT_STREQ(s.CStr(), c.expected) << c.text << " / " << c.find;
        // The recorded length must follow the text, whether it became shorter or longer.
        EXPECT_EQ(s.GetLength(), std::strlen(c.expected));
    }
}

TEST(VariString, CompareAndCopies)
{
    LVariString a("abc");
    EXPECT_EQ(a.Compare("abc"), 0);
    EXPECT_LT(a.Compare("abd"), 0);
    EXPECT_GT(a.Compare(nullptr), 0);
    LVariString b(a);
    b.Append("d");
    EXPECT_STREQ(a.CStr(), "abc");
    EXPECT_STREQ(b.CStr(), "abcd");
    a = b;
    EXPECT_TRUE(a == "abcd");
    LVariString moved(std::move(b));
    EXPECT_STREQ(moved.CStr(), "abcd");
    EXPECT_STREQ(b.CStr(), "");  // NOLINT: moved-from stays a valid empty string
    b.Append("again");
    EXPECT_STREQ(b.CStr(), "again");
    // Source and target are one buffer. The copy has to go by the length from before the append,
    // because the first byte written covers the old terminator.
    a.AppendString(a);
    EXPECT_STREQ(a.CStr(), "abcdabcd");
}

TEST(VariString, MoveAssignmentTakesTextAndEncodingAndLeavesAUsableEmptyString)
{
    LVariString target("old");
    LVariString source;
    source.SetEncoding(LVariString::kEncodingISOLatin1);
    source.SetCFString("Gr\xC3\xBC\xC3\x9F" "e");
    target = std::move(source);
    // The two letters outside ASCII take one byte each in Latin-1 and two in UTF-8, so the text is
    // 5 bytes here instead of 7. The encoding has to move along with it, since these bytes are not
    // valid UTF-8.
    EXPECT_STREQ(target.CStr(), "Gr\xFC\xDF" "e");
    EXPECT_EQ(target.GetLength(), 5u);
    EXPECT_EQ(target.GetEncoding(), LVariString::kEncodingISOLatin1);
    EXPECT_STREQ(source.CStr(), "");  // NOLINT: moved-from stays a valid empty string
    EXPECT_EQ(source.GetLength(), 0u);
    source.Append("again");
    EXPECT_STREQ(source.CStr(), "again");
}

TEST(VariData, MoveAssignmentTakesTheBytesAndLeavesAnEmptyBuffer)
{
    LVariData target;
    target.AppendBytes("xy", 2);
    LVariData source;
    // 20 bytes exceed the first unit of 16, so a block that has grown is handed over.
    source.AppendBytes("abcdefghijklmnopqrst", 20);
    target = std::move(source);
    EXPECT_EQ(target.GetLength(), 20u);
    EXPECT_EQ(target.GetByte(19), 't');
    EXPECT_EQ(source.GetLength(), 0u);  // NOLINT: moved-from stays a valid empty buffer
    EXPECT_EQ(source.GetByte(0), -1);
    source.AppendByte('z');
    EXPECT_EQ(source.GetByte(0), 'z');
}

TEST(VariString, PlatformStringConversions)
{
    LVariString empty;
    // An empty string converts to no value at all; GetNSStringNonNil is for callers that need a
    // string in any case.
    EXPECT_FALSE(empty.GetCFString().has_value());
    EXPECT_EQ(empty.GetNSStringNonNil(), "");

    LVariString s(std::string("Gr\xC3\xBC\xC3\x9F" "e"));  // "Grüße"
    EXPECT_EQ(s.GetLength(), 7u);
    EXPECT_EQ(s.GetCFString().value(), "Gr\xC3\xBC\xC3\x9F" "e");

    LVariString latin;
    latin.SetEncoding(LVariString::kEncodingISOLatin1);
    latin.SetCFString("Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_STREQ(latin.CStr(), "Gr\xFC\xDF" "e");
    EXPECT_EQ(latin.GetNSString().value(), "Gr\xC3\xBC\xC3\x9F" "e");

    LVariString back;  // UTF-8 again
    // The two encodings differ, so the text is converted rather than copied byte by byte.
    back.AppendString(latin);
    EXPECT_STREQ(back.CStr(), "Gr\xC3\xBC\xC3\x9F" "e");

    // Bytes that are not valid in their encoding convert to nothing.
    LVariString broken("ab\xFF");
    EXPECT_FALSE(broken.GetCFString().has_value());
    LVariString target("x");
    target.SetEncoding(LVariString::kEncodingISOLatin1);
    target.AppendString(broken);
    EXPECT_STREQ(target.CStr(), "x");
    // Characters the target encoding lacks: nothing is appended.
    LVariString ascii("a");
    ascii.SetEncoding(LVariString::kEncodingASCII);
    ascii.AppendCFString("\xC3\xBC");
    EXPECT_STREQ(ascii.CStr(), "a");
}

TEST(VariString, Utf16KeepsItsLengthAsWritten)
{
    LVariString wide;
    wide.SetEncoding(LVariString::kEncodingUTF16);
    wide.SetCFString("ab");
    // Each character takes two bytes and no byte order mark is added. The second byte of a plain
    // letter is zero, so the length can't be found by looking for a NUL.
    EXPECT_EQ(wide.GetLength(), 4u);  // the converted bytes, not a maximum
    wide.AppendCFString("\xC3\xBC");
    // The added character is two bytes in UTF-8 but a single 16-bit unit here, which adds 2.
    EXPECT_EQ(wide.GetLength(), 6u);
    EXPECT_EQ(wide.GetCFString().value(), "ab\xC3\xBC");

    LVariString copy;
    copy.SetEncoding(LVariString::kEncodingUTF16);
    copy.AppendString(wide);
    EXPECT_EQ(copy.GetLength(), 6u);
    EXPECT_EQ(copy.GetCFString().value(), "ab\xC3\xBC");

    // Truncate counts bytes, not characters: 2 bytes keep one letter.
    wide.Truncate(2);
    EXPECT_EQ(wide.GetLength(), 2u);
    EXPECT_EQ(wide.GetCFString().value(), "a");
}

TEST(VariString, ApplicationName)
{
    LVariString s("old");
    EXPECT_TRUE(s.LoadApplicationName());
    EXPECT_STREQ(s.CStr(), YUBO_DISPLAY_NAME);
}

TEST(VariData, AppendStreamTakesTheWholeStream)
{
    const char table[] = "0123456789";
    LDataStreamTable stream(table, 10);
    stream.Seek(7);  // Open starts from the beginning
    LVariData d(stream);
    EXPECT_EQ(d.GetLength(), 10u);
    EXPECT_EQ(std::memcmp(d.GetData(), table, 10), 0);
    EXPECT_TRUE(stream.Succeeded());

    LVariString s("x");
    // The stream was read to its end above, and AppendStream starts it again from the beginning.
    EXPECT_TRUE(s.AppendStream(stream));
    EXPECT_STREQ(s.CStr(), "x0123456789");
    EXPECT_FALSE(s.AppendStream(gNullDataStream));
    EXPECT_STREQ(s.CStr(), "x0123456789");
}

}  // namespace
