/*
 * Exercises pixel memory below the drawing port: row lengths, the record of changed areas, row
 * fills, off-screen buffers and BMP output. Several devices get no pixels at all, because sizes
 * and dirty marks work without them. Changes are added with inclusive corners but come back as
 * rectangles whose right and bottom are exclusive. Taking the marks also empties the record, so a
 * second take fails until something changes again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/GraphTestSupport.h"
#include "console/graph/HMIGraphDevice.h"

using graphtest::MemoryWriteStream;

TEST(HMIGraphDevice, RowLengthIsPaddedToWholeWords)
{
    // Rows are rounded up to 32-bit words: 33 one-bit pixels need two words, 8 bytes, and 143 byte
    // pixels become 144. The base device has no depth and so no row length.
    EXPECT_EQ(CHMIGraphDevice1(33, 1, nullptr).RowBytes(), 8);
    EXPECT_EQ(CHMIGraphDevice1(32, 1, nullptr).RowBytes(), 4);
    EXPECT_EQ(CHMIGraphDevice8(143, 1, nullptr).RowBytes(), 144);
    EXPECT_EQ(CHMIGraphDevice32(800, 1, nullptr).RowBytes(), 3200);
    EXPECT_EQ(CHMIGraphDevice(5, 5, nullptr).RowBytes(), 0);
    EXPECT_EQ(HMINullGraphDevice().GetDepth(), 0);
}

TEST(HMIGraphDevice, DirtyRectangleIsTheInclusiveUnionInsideTheBounds)
{
    CHMIGraphDevice8 d(10, 10, nullptr);
    EXPECT_FALSE(d.IsDirty());
    // Right and bottom lie before left and top, so this is an empty change and leaves no mark.
    d.AddDirty(0, 0, -1, -1);
    EXPECT_FALSE(d.IsDirty());
    d.AddDirty(8, 8, 12, 12);  // partly outside: only the inside part counts
    EXPECT_EQ(d.DirtyRect(), CHMIRect(8, 8, 10, 10));
    d.AddDirty(1, 2, 1, 2);
    EXPECT_EQ(d.DirtyRect(), CHMIRect(1, 2, 10, 10));

    CHMIRect taken;
    ASSERT_TRUE(d.TakeDirty(taken));
    EXPECT_EQ(taken, CHMIRect(1, 2, 10, 10));
    // Empty is left and top at the device size with right and bottom at -1, so a union with a real
    // mark takes all four edges from that mark.
    EXPECT_EQ(d.DirtyRect(), CHMIRect(10, 10, -1, -1));
    EXPECT_FALSE(d.TakeDirty(taken));
    d.AddDirty(3, 3, 4, 4);  // the first mark after a flush replaces the empty form exactly
    EXPECT_EQ(d.DirtyRect(), CHMIRect(3, 3, 5, 5));
}

// The areas a flush redraws: changes close together share one, changes far
// apart keep their own, and a change when every area is taken joins the area
// that grows least; the dirty rectangle stays the box around all.
TEST(HMIGraphDevice, ChangesFarApartAreKeptAsAreasOfTheirOwn)
{
    using Areas = CHMIGraphDevice::DirtyAreas;
    struct Case {
        const char* what;
        std::vector<CHMIRect> changes;  // inclusive, as AddDirty takes them
        std::vector<CHMIRect> areas;
    };
    // In the last case the fifth change finds four areas taken. Joining the one at (400, 400)
    // makes 400 by 80, 30400 pixels more; joining the one at (0, 400) would add 62400, and the
    // others more still.
    const Case cases[] = {
        {"glyphs side by side", {{10, 10, 17, 23}, {18, 10, 25, 23}, {26, 10, 33, 23}}, {{10, 10, 34, 24}}},
        {"overlapping", {{0, 0, 99, 99}, {50, 50, 149, 149}}, {{0, 0, 150, 150}}},
        {"opposite corners", {{0, 0, 9, 9}, {790, 470, 799, 479}}, {{0, 0, 10, 10}, {790, 470, 800, 480}}},
        {"near enough", {{0, 0, 9, 9}, {60, 0, 69, 9}}, {{0, 0, 70, 10}}},
        {"five apart in four areas",
         {{0, 0, 39, 39}, {400, 0, 439, 39}, {0, 400, 39, 439}, {400, 400, 439, 439}, {760, 440, 799, 479}},
         {{0, 0, 40, 40}, {400, 0, 440, 40}, {0, 400, 40, 440}, {400, 400, 800, 480}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHMIGraphDevice32 d(800, 480, nullptr);
        // Starts in the device's own empty form; the + 1 below turns inclusive corners into
        // exclusive ones.
        CHMIRect box(800, 480, -1, -1);
        for (const CHMIRect& r : c.changes) {
            d.AddDirty(r.left, r.top, r.right, r.bottom);
            box.Union(CHMIRect(r.left, r.top, r.right + 1, r.bottom + 1));
        }
        EXPECT_EQ(d.DirtyRect(), box);
        Areas areas;
        ASSERT_TRUE(d.TakeDirtyAreas(areas));
        EXPECT_EQ(std::vector<CHMIRect>(areas.area, areas.area + areas.count), c.areas);
        EXPECT_FALSE(d.IsDirty());
        EXPECT_FALSE(d.TakeDirtyAreas(areas)) << "taken once";
        EXPECT_EQ(areas.count, 0);
    }
}

TEST(HMIGraphDevice, ClearRowsWritesTheFillWordIntoWholeRows)
{
    uint32_t pixels[4 * 3] = {};
    CHMIGraphDevice32 d(4, 3, pixels);
    d.SetFillValue(0x12345678u);
    d.ClearRows(1, 2);
    // The first four words are row 0 and must stay as they were; words 4 to 11 are rows 1 and 2.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pixels[i], 0u);
    for (int i = 4; i < 12; ++i) EXPECT_EQ(pixels[i], 0x12345678u);
    EXPECT_EQ(d.DirtyRect(), CHMIRect(0, 1, 4, 3));

    CHMIGraphDevice32 none(4, 3, nullptr);
    none.Clear();
    // With no pixels to write, clearing marks nothing dirty.
    EXPECT_FALSE(none.IsDirty());
}

TEST(HMIGraphDevice, OffScreenWithoutWidthHasNoPixelsUntilResized)
{
    CHMIOffScreen8 port(0, 5);
    EXPECT_EQ(port.Device().Pixels(), nullptr);
    port.FillRect(0, 0, 4, 4);  // nothing to draw on, nothing breaks

    port.Resize(6, 2);
    ASSERT_NE(port.Device().Pixels(), nullptr);
    // Six pixels are padded to 8 bytes; two such rows make 16 bytes, or four words.
    EXPECT_EQ(port.Device().RowBytes(), 8);
    EXPECT_EQ(port.WordCount(), 4u);
    EXPECT_EQ(port.GetBounds(), CHMIRect(0, 0, 6, 2));
    port.SetForeColor(3);
    port.PaintRect(CHMIRect(0, 0, 6, 2));
    EXPECT_EQ(*port.Device().GetPixelAddress(5, 1), 3);
}

TEST(HMIGraphDevice, WriteBMPOfTheSubDisplaySizeIs5544BytesBottomRowFirst)
{
    CHMIOffScreen8 port(143, 31);
    CHMIGraphDevice8& d = port.Device();
    *d.GetPixelAddress(0, 30) = 0xAB;  // bottom row, written first
    *d.GetPixelAddress(142, 0) = 0xCD;  // top row, written last
    MemoryWriteStream out;
    ASSERT_TRUE(d.WriteBMP(out));
    const std::vector<uint8_t>& f = out.bytes;
    // 54 header bytes, 1024 of palette and 31 rows of 144 make 5542; two zero bytes close the
    // file.
    ASSERT_EQ(f.size(), 5544u);

    // The top byte is widened before its shift, since 0x80 or more shifted by 24 would not fit a
    // signed int.
    auto u32 = [&](size_t at) { return f[at] | f[at + 1] << 8 | f[at + 2] << 16 | static_cast<uint32_t>(f[at + 3]) << 24; };
    auto u16 = [&](size_t at) { return f[at] | f[at + 1] << 8; };
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    EXPECT_EQ(u32(2), 5544u);
    EXPECT_EQ(u32(10), 1078u);  // pixel data after 54 header bytes and 1024 palette bytes
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 143u);
    EXPECT_EQ(u32(22), 31u);
    EXPECT_EQ(u16(26), 1);
    EXPECT_EQ(u16(28), 8);
    EXPECT_EQ(u32(38), 2834u);
    EXPECT_EQ(u32(46), 256u);
    // Palette entry i is the grey (i, i, i), written blue, green, red, 0.
    EXPECT_EQ(f[54 + 4 * 200], 200);
    EXPECT_EQ(f[54 + 4 * 200 + 2], 200);
    EXPECT_EQ(f[54 + 4 * 200 + 3], 0);
    EXPECT_EQ(f[1078], 0xAB);
    // The top row is the last of the 31 stored, so it starts 30 rows of 144 bytes into the pixels.
    EXPECT_EQ(f[1078 + 30 * 144 + 142], 0xCD);
    EXPECT_EQ(f[5542], 0);
    EXPECT_EQ(f[5543], 0);
}

TEST(HMIGraphDevice, WriteBMPReportsAStreamThatRefusesBytes)
{
    CHMIOffScreen8 port(16, 4);
    // Room for the 1078 bytes of header and palette but not for the 64 pixel bytes, so the failure
    // comes in the middle of the pixels.
    MemoryWriteStream out(1100);
    EXPECT_FALSE(port.Device().WriteBMP(out));
    EXPECT_EQ(out.GetResult(), kStreamShortWrite);
}
