#include <gtest/gtest.h>

#include "support/EmuLcdDrawing.h"
#include "console/panel/PaneEmuLCD.h"

namespace {

TEST(PaneEmuLCD, ShowsWhatTheConsoleSoftwareDrew)
{
    surfacetest::StartLcd();
    {
        CPaneEmuLCD pane(LRect{0, 0, 800, 480});
        ASSERT_EQ(GetEmuGraphDeviceLCD()->GetPane(), &pane);
        ASSERT_EQ(pane.Image(), &GetEmuGraphDeviceLCD()->Image().HostImage()) << "the emulated LCD's own image";
        ASSERT_TRUE(pane.Image()->HasPixels());

        surfacetest::FillAndFlush(3, 10, 10, 20, 20);
        const uint32_t* px = pane.Image()->Pixels();
        const int stride = static_cast<int>(pane.Image()->RowBytes() / 4);
        EXPECT_EQ(px[15 * stride + 15] & 0xFFFFFF, surfacetest::PaletteRgb(3));
        EXPECT_EQ(px[15 * stride + 15] >> 24, 0xFFu);
        EXPECT_EQ(px[30 * stride + 30] & 0xFFFFFF, surfacetest::PaletteRgb(67)) << "the screen colour elsewhere";
    }
    EXPECT_EQ(GetEmuGraphDeviceLCD()->GetPane(), nullptr) << "the pane unbinds when it goes";
    surfacetest::StopLcd();
}

}  // namespace
