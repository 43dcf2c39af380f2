/*
 * Draws frames with the LCD painters and compares the palette indexes read back from the device,
 * pixel by pixel. The fixture creates the global painters and lays down a background of 17 before
 * each test, then destroys the painters afterwards, so a pixel that still reads 17 was either left
 * alone or painted in that same index. The tests go from whole frames to single edges, stretched
 * side bands and separators, and end with a check of how a painter picks its colours and bands by
 * index, which needs no device.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/GraphTestSupport.h"
#include "console/graph/LCDFrameDraw.h"

using graphtest::Indexes;
using graphtest::LcdCanvas;
using Grid = std::vector<std::vector<int>>;

namespace {

// A 7 x 7 frame at (1, 1) on a background of 17 (0x505050).
struct LCDFrameDraw : ::testing::Test {
    LcdCanvas lcd;
    const CHMIRect frame{1, 1, 8, 8};
    void SetUp() override
    {
        // The tests use the global painter pointers without checking them, so they have to be
        // created before any test body runs.
        CreateLCDFramePainters();
        lcd.port.SetBackColor(17);
        // The filled area reaches one pixel beyond the frame on every side, so that a stray pixel
        // outside the frame shows against a known colour.
        lcd.port.FillRect(0, 0, 9, 9);
        lcd.port.Reset();
    }
    void TearDown() override { DestroyLCDFramePainters(); }
    Grid Frame() { return Indexes(lcd.device, frame); }
    // Coordinates count from the frame's own corner: At(0, 0) is device pixel (1, 1) and At(6, 6)
    // is the last pixel inside.
    int At(int x, int y) { return graphtest::PaletteIndexOf(*lcd.device.PixelWord(frame.left + x, frame.top + y)); }
};

TEST_F(LCDFrameDraw, BlueRaisedBoxPixelExact)
{
    // Draw paints the border only. The 17s in the middle of the expected grid are the background
    // showing through.
    gLCDFrameDrawBlueB->Draw(lcd.port, frame);
    EXPECT_EQ(Frame(), (Grid{
                           {64, 70, 71, 71, 71, 69, 64},
                           {70, 70, 68, 17, 67, 68, 65},
                           {69, 67, 17, 17, 17, 67, 65},
                           {69, 17, 17, 17, 17, 17, 65},
                           {69, 67, 17, 17, 17, 67, 64},
                           {67, 67, 67, 17, 67, 65, 64},
                           {0, 64, 64, 64, 64, 64, 0},
                       }));
    // Nothing outside the rectangle.
    EXPECT_EQ(Indexes(lcd.device, CHMIRect(0, 0, 9, 1)), Grid(1, std::vector<int>(9, 17)));
    // The frame's right edge is exclusive: its last column is x 7, so column 8 must still be
    // background.
    EXPECT_EQ(Indexes(lcd.device, CHMIRect(8, 0, 9, 9)), Grid(9, std::vector<int>(1, 17)));
}

// The top-right corner's first pixel (74) is its own: the top edge stops
// short of it.
TEST_F(LCDFrameDraw, GreySunkenBoxPixelExact)
{
    gLCDFrameDrawGrayS->Draw(lcd.port, frame);
    EXPECT_EQ(Frame(), (Grid{
                           {17, 74, 73, 73, 74, 75, 17},
                           {74, 72, 0, 0, 0, 73, 76},
                           {74, 0, 17, 17, 17, 0, 76},
                           {74, 0, 17, 17, 17, 0, 78},
                           {75, 0, 17, 17, 17, 72, 79},
                           {76, 74, 0, 0, 0, 78, 79},
                           {17, 77, 79, 79, 79, 79, 17},
                       }));
}

TEST_F(LCDFrameDraw, DrawPartsRunsFlaggedEdgesFullLength)
{
    // The parts are bits: 1 is left, 2 is top and 4 is right. A flagged edge runs to the end of
    // the frame, so the left edge gives 69 at (0, 6), where a complete Draw puts the corner's 0.
    gLCDFrameDrawBlueB->DrawParts(lcd.port, frame, 3);  // left and top, and their corner
    EXPECT_EQ(At(0, 6), 69);
    EXPECT_EQ(At(6, 0), 71);
    EXPECT_EQ(At(0, 0), 64);
    EXPECT_EQ(At(1, 1), 70);
    EXPECT_EQ(At(6, 6), 17);
    EXPECT_EQ(graphtest::PaletteIndexOf(*lcd.device.PixelWord(8, 1)), 17);  // not past the right edge

    // The first drawing has to be wiped out, or its top edge and corner would still be there when
    // the next checks expect them to be missing.
    lcd.port.SetBackColor(17);
    lcd.port.FillRect(0, 0, 9, 9);
    // Left and right do not meet, so no corner is drawn: (0, 0) now shows the plain left edge, 69,
    // instead of the corner's 64.
    gLCDFrameDrawBlueB->DrawParts(lcd.port, frame, 5);  // left and right, no corner
    EXPECT_EQ(At(0, 0), 69);
    EXPECT_EQ(At(6, 0), 65);
    EXPECT_EQ(At(1, 1), 17);
    EXPECT_EQ(At(3, 0), 17);
}

TEST_F(LCDFrameDraw, PainterWithoutImageDrawsFullLengthEdges)
{
    // Without an image there are no corner pixels to place, and the four colours alone make the
    // frame. The top and bottom lines own the corners: rows 0 and 6 are 20 and 21 from end to end,
    // with 22 and 23 only between them.
    CLCDFrameDraw4p plain(nullptr);
    plain.mTopColor = 20;
    plain.mBottomColor = 21;
    plain.mLeftColor = 22;
    plain.mRightColor = 23;
    plain.Draw(lcd.port, frame);
    const Grid g = Frame();
    EXPECT_EQ(g[0], (std::vector<int>{20, 20, 20, 20, 20, 20, 20}));
    EXPECT_EQ(g[6], (std::vector<int>{21, 21, 21, 21, 21, 21, 21}));
    EXPECT_EQ(g[3][0], 22);
    EXPECT_EQ(g[3][6], 23);
    EXPECT_EQ(g[3][3], 17);
}

TEST_F(LCDFrameDraw, SunkenBlueWithThreeInnerLinesFillsInsetByFour)
{
    const CHMIRect big(0, 0, 12, 12);
    // The edge takes row 0, the three inner lines rows 1 to 3, and the fill starts at row 4. Lines
    // and fill share colour 0, so row 5 reads 65, ten zeros, 69.
    gLCDFrameDrawBlueS[2]->DrawFilled(lcd.port, big);
    const Grid g = Indexes(lcd.device, big);
    EXPECT_EQ(g[5], (std::vector<int>{65, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 69}));
    EXPECT_EQ(g[1][5], 0);
    EXPECT_EQ(g[3][5], 0);
    EXPECT_EQ(g[4][5], 0);  // the fill, inset by 4
    EXPECT_EQ(g[0][5], 64);
    EXPECT_EQ(g[11][5], 71);
    EXPECT_EQ(lcd.port.GetBackColor(), 0);  // the inner colour stays the back colour
}

TEST_F(LCDFrameDraw, ThreePartPaintersStretchTheirSideBands)
{
    // The box is 9 high, so the band's middle row is repeated on rows 1 to 7. It is 8 wide with
    // bands of 2, so the lines run from x 2 to 8 - 2 - 1 = 5, the two columns sampled below.
    const CHMIRect box(0, 0, 8, 9);
    gLCDFrameDrawBlueQB->Draw(lcd.port, box);
    const Grid g = Indexes(lcd.device, box);
    // Left band rows 71 71 / 69 67 / 66 64: the middle row repeated.
    EXPECT_EQ((std::vector<int>{g[0][0], g[1][0], g[4][0], g[7][0], g[8][0]}), (std::vector<int>{71, 69, 69, 69, 66}));
    EXPECT_EQ((std::vector<int>{g[0][7], g[4][7], g[8][7]}), (std::vector<int>{68, 65, 64}));
    // Top and bottom lines from W to right - W - 1.
    EXPECT_EQ((std::vector<int>{g[0][2], g[0][5], g[8][2], g[8][5]}), (std::vector<int>{71, 71, 64, 64}));
    EXPECT_EQ(g[4][3], 17);

    lcd.port.SetBackColor(17);
    lcd.port.FillRect(0, 0, 9, 9);
    const CHMIRect wide(0, 0, 14, 12);
    gLCDFrameDrawBlueSB->Draw(lcd.port, wide);
    const Grid s = Indexes(lcd.device, wide);
    // Both edges are three rows deep and have the same order from top to bottom, 64, 0, 71; the
    // lower one is not mirrored.
    EXPECT_EQ((std::vector<int>{s[0][6], s[1][6], s[2][6]}), (std::vector<int>{64, 0, 71}));
    EXPECT_EQ((std::vector<int>{s[9][6], s[10][6], s[11][6]}), (std::vector<int>{64, 0, 71}));
}

TEST_F(LCDFrameDraw, SeparatorsFromTheStretchImages)
{
    CLCDFrameDrawBlueS& s = *gLCDFrameDrawBlueS[0];
    // The last argument is the bottom row itself, not a height: 0 to 6 makes seven rows.
    s.DrawVStretch(lcd.port, 0, 0, 6);  // 7 rows: 2 + 3 x the middle + 2
    const Grid v = Indexes(lcd.device, CHMIRect(0, 0, 3, 7));
    EXPECT_EQ(v[0], (std::vector<int>{64, 64, 65}));
    EXPECT_EQ(v[2], (std::vector<int>{64, 67, 70}));
    EXPECT_EQ(v[4], (std::vector<int>{64, 67, 70}));
    EXPECT_EQ(v[6], (std::vector<int>{67, 71, 71}));

    // Rows 10 and 11 lie clear of the vertical separator, which ends at row 6.
    s.DrawHStretch(lcd.port, 0, 10, 10);  // caps 2 x 2, lines between
    const Grid h = Indexes(lcd.device, CHMIRect(0, 10, 10, 12));
    EXPECT_EQ(h[0], (std::vector<int>{64, 64, 64, 64, 64, 64, 64, 64, 64, 66}));
    EXPECT_EQ(h[1], (std::vector<int>{67, 71, 71, 71, 71, 71, 71, 71, 71, 71}));
}

TEST(LCDIndexFrmDraw3p, VariantsChooseColoursAndBands)
{
    const uint8_t colors[] = {1, 2, 3, 4, 5, 6};
    CHMIBitmapData<8> bands{{kHMIBitmap8 | kHMIBitmapSwap | 2, 4}, {10, 11, 12, 13, 14, 15, 16, 17}};
    CLCDIndexFrmDraw3p p(bands.get(), colors, 2);
    EXPECT_EQ(p.mSideH, 1);
    EXPECT_EQ(p.mTopColor, 1);
    // Colours are stored in threes, top, inner and bottom, so index 1 starts at the fourth entry
    // and gets 4, 5, 6. Its bands start at row 2 of the four-row image.
    p.SetIndex(1);
    EXPECT_EQ((std::vector<int>{p.mTopColor, p.mInnerColor, p.mBottomColor}), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(p.GetFirstRow(), 2);
}

}  // namespace
