/*
 * Follows a colour from the palette to the host's picture. Ports turn palette indexes into 32-bit
 * pixels in the device's memory, and the device gathers the area touched into one rectangle, which
 * it hands to the pane on every third tick. The host image reads that same memory, so it shows a
 * change even before a flush. Tests of colours and drawing use a canvas of their own, while those
 * of flushing and the host image use the global device and its emulation, where the order of
 * drawing and ticks matters.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "support/GraphTestSupport.h"
#include "console/graph/LCDTextFont.h"

using graphtest::Indexes;
using graphtest::LcdCanvas;
using graphtest::LcdGlobals;
using graphtest::RecordingSink;
using Grid = std::vector<std::vector<int>>;

TEST(LCDPalette, NearestColourMatching)
{
    LcdCanvas lcd;
    EXPECT_EQ(lcd.device.ColorToIndex(CHMIColor(255, 255, 255)), 19);
    EXPECT_EQ(lcd.device.ColorToIndex(CHMIColor(255, 0, 0)), 20);
    EXPECT_EQ(lcd.device.ColorToIndex(CHMIColor(0, 0, 0)), 0);
    EXPECT_EQ(lcd.device.ColorToIndex(CHMIColor(0x38, 0x56, 0x70)), 67);  // also entry 179: the lower wins
    EXPECT_EQ(lcd.device.IndexToColor(67), CHMIColor(0x38, 0x56, 0x70));

    // Every key holds the first entry in palette order at the smallest
    // distance; exactly the keys that no entry comes nearer to than 9999 keep
    // index 0.
    std::set<int> far;
    int wrong = 0;
    for (int k = 0; k < 4096; ++k) {
        // A key packs four bits each of red, green and blue, and times 17 spreads 0..15 over
        // 0..255: key 0x9F0 stands for (153, 255, 0).
        const int r = ((k >> 8) & 15) * 17, g = ((k >> 4) & 15) * 17, b = (k & 15) * 17;
        int best = 1 << 30, bestIndex = 0;
        // Entry 255 is left out because it is the transparent index and must never be the answer
        // to a colour search.
        for (int j = 0; j < 255; ++j) {
            const int dr = r - static_cast<int>(kLCDPalette[j] >> 16 & 0xFF);
            const int dg = g - static_cast<int>(kLCDPalette[j] >> 8 & 0xFF);
            const int db = b - static_cast<int>(kLCDPalette[j] & 0xFF);
            // The strict comparison keeps the lower index when two entries are equally near.
            if (dr * dr + dg * dg + db * db < best) {
                best = dr * dr + dg * dg + db * db;
                bestIndex = j;
            }
        }
        // The distance is a sum of squares, so a single channel that is off by 100 gives 10000 and
        // is already too far.
        if (best >= 9999) far.insert(k);
        if (kLCDNearestColor[k] != (best < 9999 ? bestIndex : 0)) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(far, (std::set<int>{0x9F0, 0x9F1, 0x9F2}));
    for (int k : far) EXPECT_EQ(kLCDNearestColor[k], 0);
}

TEST(LCDPalette, PortConversions)
{
    LcdCanvas lcd;
    EXPECT_EQ(lcd.port.IndexToPixel(255), CHMIColor(0, 255, 255, 255));
    EXPECT_EQ(lcd.port.IndexToPixel(20), CHMIColor(255, 0, 0));
    // Five bits are widened by shifting alone: 31 becomes 248, not 255.
    EXPECT_EQ(lcd.port.RGB565ToPixel({0xF81F, false}), CHMIColor(248, 0, 248));
    EXPECT_EQ(lcd.port.RGB565ToPixel({0x07E0, true}).opacity, 0);
    EXPECT_EQ(lcd.device.ColorToRGB555(CHMIColor(255, 255, 255)), 0x7FFF);
    EXPECT_EQ(lcd.port.GetForeColor(), 15);
    EXPECT_EQ(lcd.port.GetBackColor(), 0);
    EXPECT_EQ(lcd.port.GetEraseColor(), 67);
    EXPECT_EQ(lcd.port.GetBounds(), CHMIRect(0, 0, 800, 480));
}

TEST(LCDPort, SixteenBitImageWithAndWithoutByteSwap)
{
    LcdCanvas lcd;
    // Red, green, blue (RGB565), two units a row.
    const uint8_t plain[] = {0xC3, 0xC0, 0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00};
    // The same four pixels with the two bytes of each exchanged. The first is 0xC0C3: red 24,
    // green 6 and blue 3, which widen to 0xC0, 0x18 and 0x18.
    const uint8_t swapped[] = {0xC0, 0xC3, 0xF8, 0x00, 0x07, 0xE0, 0x00, 0x1F};
    CHMIBitmapData<8> a{{kHMIBitmap16 | 4, 1}, {}}, b{{kHMIBitmap16 | kHMIBitmapSwap | 4, 1}, {}};
    std::copy(std::begin(plain), std::end(plain), a.rows);
    std::copy(std::begin(swapped), std::end(swapped), b.rows);
    lcd.port.MoveTo(10, 10);
    lcd.port.DrawImage(a.get());
    lcd.port.MoveTo(10, 11);
    lcd.port.DrawImage(b.get());
    for (int y = 10; y <= 11; ++y) {
        EXPECT_EQ(CHMIColor::FromWord(*lcd.device.PixelWord(10, y)), CHMIColor(0xC0, 0x18, 0x18));
        EXPECT_EQ(CHMIColor::FromWord(*lcd.device.PixelWord(11, y)), CHMIColor(248, 0, 0));
        EXPECT_EQ(CHMIColor::FromWord(*lcd.device.PixelWord(12, y)), CHMIColor(0, 252, 0));
        EXPECT_EQ(CHMIColor::FromWord(*lcd.device.PixelWord(13, y)), CHMIColor(0, 0, 248));
    }
}

TEST(LCDPort, TransparentColoursDrawNothing)
{
    LcdCanvas lcd;
    lcd.port.SetForeColor(255);
    lcd.port.PaintRect(CHMIRect(0, 0, 4, 4));
    lcd.port.DrawHLine(0, 1, 3);
    lcd.port.DrawVLine(2, 0, 3);
    // 67 is the colour the device was cleared to, so none of the three calls stored a pixel.
    EXPECT_EQ(Indexes(lcd.device, CHMIRect(0, 0, 4, 4)), Grid(4, std::vector<int>(4, 67)));
    SetLCDTextStyle(lcd.port);
    EXPECT_EQ(lcd.port.GetFont(), &gLCDTextFont14pl);
    EXPECT_EQ(lcd.port.GetForeColor(), 34);
    EXPECT_EQ(lcd.port.GetBackColor(), 255);
}

TEST(LCDGraphDevice, ClearsToTheScreenColourAndFlushesOneRectanglePerTick)
{
    LcdGlobals g;
    RecordingSink sink;
    g.emu->SetPane(&sink);
    CLCDGraphDevice& d = *g.device;
    // The first pixel, the last of the first row and the last of the screen (800 x 480 - 1 =
    // 383999).
    for (int i : {0, 799, 383999}) EXPECT_EQ(CHMIColor::FromWord(reinterpret_cast<uint32_t*>(d.Pixels())[i]), CHMIColor(0x38, 0x56, 0x70));

    auto tick = [] { GetHMIPeriodicalService()->TickAll(); };
    // The clearing at construction is the first flush, within three ticks.
    for (int i = 0; i < 3 && sink.rects.empty(); ++i) tick();
    ASSERT_EQ(sink.rects.size(), 1u);
    EXPECT_EQ(sink.rects[0], CHMIRect(0, 0, 800, 480));
    EXPECT_EQ(sink.flags[0], 0);

    ASSERT_TRUE(g.emu->CreateImage());
    auto hostPixel = [&g](int x, int y) {
        uint32_t pixel = 0;
        g.emu->Image().CopyToARGB(CHMIRect(x, y, x + 1, y + 1), &pixel, 1);
        return pixel;
    };
    const uint32_t screen = hostPixel(10, 20);
    EXPECT_EQ(screen, 0xFF385670u);
    CLCDGraphPort port;
    port.SetForeColor(20);
    port.DrawPoint(10, 20);
    port.DrawLine(100, 50, 120, 60);
    const uint32_t drawn = hostPixel(10, 20);
    // No tick has passed since the drawing, so the host image sees new pixels without waiting for
    // a flush.
    EXPECT_NE(drawn, screen);
    tick();
    tick();
    EXPECT_EQ(sink.rects.size(), 1u) << "32 ms: every third tick";
    tick();
    ASSERT_EQ(sink.rects.size(), 2u);
    // One rectangle covers both the point at (10, 20) and the line ending at (120, 60); right and
    // bottom are one past the last pixel drawn.
    EXPECT_EQ(sink.rects[1], CHMIRect(10, 20, 121, 61));

    for (int i = 0; i < 9; ++i) tick();  // nothing drawn: nothing handed on
    EXPECT_EQ(sink.rects.size(), 2u);

    port.DrawVLine(799, 5, 9);  // the right edge: exactly that column
    for (int i = 0; i < 3; ++i) tick();
    ASSERT_EQ(sink.rects.size(), 3u);
    EXPECT_EQ(sink.rects[2], CHMIRect(799, 5, 800, 10));
    // The sink is declared after the globals and so is destroyed before them; the emulation must
    // not keep a pointer to it.
    g.emu->SetPane(nullptr);
}

TEST(EmuGraphDeviceLCD, WorksWithoutAPaneAndNeverOwnsThePixels)
{
    LcdGlobals g;
    CLCDGraphPort port;
    port.SetForeColor(20);
    port.PaintRect(CHMIRect(0, 0, 10, 10));
    // The flush still clears the dirty mark when there is nobody to tell.
    g.device->FlushDirty();  // no pane: nothing to tell
    EXPECT_FALSE(g.device->IsDirty());

    ASSERT_TRUE(g.emu->CreateImage());
    EXPECT_EQ(g.emu->Image().Data(), g.device->Pixels());
    EXPECT_EQ(g.emu->Image().RowBytes(), 3200);
    const uint32_t before = *reinterpret_cast<uint32_t*>(g.device->Pixels());
    // Releasing the image only drops its link to the pixels. The memory belongs to the device, so
    // an image created again finds the red painted above.
    g.emu->Image().Release();
    EXPECT_FALSE(g.emu->Image().HasProvider());
    ASSERT_TRUE(g.emu->CreateImage());
    EXPECT_EQ(*reinterpret_cast<const uint32_t*>(g.emu->Image().Data()), before);
    EXPECT_EQ(graphtest::PaletteIndexOf(before), 20);

    // The host's form of the pixels: native 0xAARRGGBB, transparent ones as 0.
    port.SetForeColor(255);
    port.DrawPoint(9, 0);  // a point makes no transparency test: it stores the pixel
    // Three columns, x 8 to 10, by two rows: the painted red, the transparent point, then the
    // untouched screen colour. Element 5 is (10, 1).
    uint32_t argb[3 * 2] = {};
    g.emu->Image().CopyToARGB(CHMIRect(8, 0, 11, 2), argb, 3);
    EXPECT_EQ(argb[0], 0xFFFF0000u);
    EXPECT_EQ(argb[1], 0u);
    EXPECT_EQ(argb[2], 0xFF385670u);
    EXPECT_EQ(argb[5], 0xFF385670u);
    // Column 800 is off the image, so its element must keep the 1 set here.
    uint32_t edge[2] = {1, 1};
    g.emu->Image().CopyToARGB(CHMIRect(799, 479, 801, 480), edge, 2);  // limited to the image
    EXPECT_EQ(edge[0], 0xFF385670u);
    EXPECT_EQ(edge[1], 1u);
}

