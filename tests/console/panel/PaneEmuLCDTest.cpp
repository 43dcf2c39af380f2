#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/EmuLcdDrawing.h"
#include "console/graph/LCDGraph.h"
#include "console/panel/PaneEmuLCD.h"
#include "host/draw/LGraphPort.h"

namespace {

// An 800 x 480 picture in a port of its own, every pixel a different opaque
// colour, so that what the LCD lets through shows.
struct Picture {
    LCGImageARGB image;
    LGraphPortCGImage port{&image, false};
    Picture()
    {
        EXPECT_TRUE(image.Create(800, 480));
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x)
                image.Pixels()[y * (image.RowBytes() / 4) + x] = 0xFF000000u | uint32_t(x * 977 + y * 31);
        port.SetPortRect(LRect{0, 0, 800, 480});
    }
    uint32_t At(int x, int y) const { return image.Pixels()[y * (image.RowBytes() / 4) + x]; }
    std::vector<uint32_t> All() const { return {image.Pixels(), image.Pixels() + 480 * (image.RowBytes() / 4)}; }
};

TEST(PaneEmuLCD, ShowsWhatTheConsoleSoftwareDrewAsItsPictureDrawnOverThePort)
{
    surfacetest::StartLcd();
    {
        CPaneEmuLCD pane(LRect{0, 0, 800, 480});
        ASSERT_EQ(GetEmuGraphDeviceLCD()->GetPane(), &pane);
        surfacetest::FillAndFlush(3, 10, 10, 20, 20);
        // One row of the LCD's own bytes (opacity, red, green, blue) at every
        // opacity the console software may leave.
        uint8_t* row = GetLCDGraphDevice()->Pixels() + 40 * 3200;
        for (int a = 0; a < 256; ++a) {
            const uint8_t pixel[4] = {uint8_t(a), 0xC0, 0x41, uint8_t(255 - a)};
            std::memcpy(row + a * 4, pixel, 4);
        }

        Picture straight;
        pane.OnDraw(&straight.port);
        EXPECT_EQ(straight.At(15, 15) & 0xFFFFFF, surfacetest::PaletteRgb(3));
        EXPECT_EQ(straight.At(15, 15) >> 24, 0xFFu);
        EXPECT_EQ(straight.At(30, 30) & 0xFFFFFF, surfacetest::PaletteRgb(67)) << "the screen colour elsewhere";

        // The same pixels as a picture the drawing library draws over the port.
        Picture drawn;
        LCGImageARGB lcd;
        ASSERT_TRUE(lcd.Create(800, 480));
        GetEmuGraphDeviceLCD()->Image().CopyToARGB(CHMIRect(0, 0, 800, 480), lcd.Pixels(), int(lcd.RowBytes() / 4));
        drawn.port.DrawImageAt(&lcd, LPoint{0, 0});
        EXPECT_EQ(straight.All(), drawn.All()) << "every opacity blends as the drawing library blends it";
        EXPECT_EQ(straight.At(0, 40), 0xFF000000u | uint32_t(40 * 31)) << "a transparent pixel lets the port show";
        EXPECT_EQ(straight.At(255, 40), 0xFFC04100u) << "an opaque one covers it";

        // Inside the port's clip only, at the pane's place in it.
        Picture clipped;
        const std::vector<uint32_t> before = clipped.All();
        clipped.port.mOrigin = LPoint{5, 0};
        clipped.port.GetContext()->Canvas()->ClipTo(os::RectF{10, 10, 20, 20});
        pane.OnDraw(&clipped.port);
        EXPECT_EQ(clipped.At(10, 10) & 0xFFFFFF, surfacetest::PaletteRgb(67)) << "LCD (5, 10)";
        EXPECT_EQ(clipped.At(15, 15) & 0xFFFFFF, surfacetest::PaletteRgb(3)) << "LCD (10, 15)";
        EXPECT_EQ(clipped.At(9, 10), before[10 * 800 + 9]);
        EXPECT_EQ(clipped.At(30, 30), before[30 * 800 + 30]);
    }
    EXPECT_EQ(GetEmuGraphDeviceLCD()->GetPane(), nullptr) << "the pane unbinds when it goes";
    surfacetest::StopLcd();
}

// The rectangles the emulated LCD hands the pane to repaint.
struct RecordingPane : CPaneEmuLCD {
    using CPaneEmuLCD::CPaneEmuLCD;
    void InvalidateRect(int left, int top, int right, int bottom, int) override
    {
        repaints.push_back(LRect{left, top, right, bottom});
    }
    std::vector<LRect> repaints;
};

TEST(PaneEmuLCD, RepaintsWhatChangesAfterItBindsAndDrawsTheRestFirstTime)
{
    surfacetest::StartLcd();
    {
        CLCDGraphPort screen;  // a whole screen drawn before the pane is there
        screen.SetBackColor(3);
        screen.FillRect(0, 0, 799, 479);
        RecordingPane pane(LRect{0, 0, 800, 480});
        GetLCDGraphDevice()->FlushDirty();
        EXPECT_TRUE(pane.repaints.empty()) << "its first drawing shows the screen";
        Picture first;
        pane.OnDraw(&first.port);
        EXPECT_EQ(first.At(400, 240) & 0xFFFFFF, surfacetest::PaletteRgb(3));

        surfacetest::FillAndFlush(5, 10, 10, 20, 20);
        ASSERT_EQ(pane.repaints.size(), 1u) << "a change after binding reaches the pane";
        const LRect r = pane.repaints[0];
        EXPECT_TRUE(r.left <= 10 && r.top <= 10 && r.right >= 20 && r.bottom >= 20 && r.Width() * r.Height() < 200)
            << r.left << "," << r.top << " " << r.right << "," << r.bottom;

        // Two changes in opposite corners before one flush: each is repainted
        // alone, not the whole screen between them.
        pane.repaints.clear();
        CLCDGraphPort port;
        port.SetBackColor(6);
        port.FillRect(0, 0, 10, 10);
        port.FillRect(790, 470, 800, 480);
        GetLCDGraphDevice()->FlushDirty();
        ASSERT_EQ(pane.repaints.size(), 2u);
        EXPECT_EQ(pane.repaints[0], (LRect{0, 0, 10, 10}));
        EXPECT_EQ(pane.repaints[1], (LRect{790, 470, 800, 480}));
    }
    surfacetest::StopLcd();
}

}  // namespace
