// A busy LCD screen: frames of every painter, text in every font, images of
// every depth, lines, triangles and patterns.  Drawn by the golden test and
// by the redraw benchmark.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"

namespace lcdscene {

// A 32 x 32 8-bit icon: a ring of blues around a red dot, transparent corners.
struct Icon8 {
    CHMIBitmapData<32 * 32> data{{kHMIBitmap8 | kHMIBitmapSwap | 32, 32}, {}};
    Icon8()
    {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Squared distance from (16, 16). Below 16 lies the dot, radius 4; below 256 the
                // disc, radius 16; the rest keeps 255. Pixel (0, 16) gives exactly 256, so row 0
                // and column 0 are 255 throughout.
                const int dx = x - 16, dy = y - 16, d2 = dx * dx + dy * dy;
                // Between the two limits d2 / 32 runs from 0 to 7, giving 192 to 199: pixel (16,
                // 24) has d2 = 64 and gets 194.
                uint8_t v = 255;
                if (d2 < 16) v = 20;
                else if (d2 < 256) v = static_cast<uint8_t>(192 + (d2 / 32) % 8);
                data.rows[y * 32 + x] = v;
            }
    }
};

// A 48 x 24 16-bit gradient.
struct Gradient16 {
    CHMIBitmapData<48 * 24 * 2> data{{kHMIBitmap16 | 48, 24}, {}};
    Gradient16()
    {
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 48; ++x) {
                // x fills the top five bits (0 to 31), y the middle six (0 to 63), and the low
                // five hold 16. Dividing by the last column and row reaches both ends: pixel (0,
                // 0) is 0x0010, pixel (47, 23) is 0xFFF0, stored low byte first as F0 FF.
                const uint16_t v = static_cast<uint16_t>((x * 31 / 47) << 11 | (y * 63 / 23) << 5 | 16);
                data.rows[(y * 48 + x) * 2] = static_cast<uint8_t>(v);
                data.rows[(y * 48 + x) * 2 + 1] = static_cast<uint8_t>(v >> 8);
            }
    }
};

// A 16 x 16 1-bit arrow and a 16 x 8 2-bit stripe.
struct SmallImages {
    CHMIBitmapData<32> arrow{{kHMIBitmap1 | 16, 16}, {}};
    CHMIBitmapData<4 + 4 * 8> stripes{{kHMIBitmap2 | 16, 8}, {}};
    SmallImages()
    {
        for (int y = 0; y < 16; ++y) {
            // half climbs from 0 to 7 and falls back, and each row sets half + 1 bits from the
            // top: row 0 is 0x8000, rows 7 and 8 are 0xFF00.
            const int half = y < 8 ? y : 15 - y;
            const uint16_t row = static_cast<uint16_t>(0xFFFF << (15 - half) & 0xFFFF);
            arrow.rows[2 * y] = static_cast<uint8_t>(row);
            arrow.rows[2 * y + 1] = static_cast<uint8_t>(row >> 8);
        }
        const uint8_t table[4] = {21, 22, 255, 50};
        // The four table bytes precede the pixels, so the rows begin at offset 4 and the last one
        // ends at byte 35, the end of the buffer.
        for (int i = 0; i < 4; ++i) stripes.rows[i] = table[i];
        for (int y = 0; y < 8; ++y) {
            // 0x1B1B holds the 2-bit values 0, 1, 2, 3 twice, 0xE4E4 the same in reverse. A word
            // covers 8 pixels, so it is written twice per row.
            const uint16_t row = y % 4 == 0 ? 0x1B1B : y % 4 == 1 ? 0xE4E4 : y % 4 == 2 ? 0xFFFF : 0x0000;
            stripes.rows[4 + 4 * y] = static_cast<uint8_t>(row);
            stripes.rows[5 + 4 * y] = static_cast<uint8_t>(row >> 8);
            stripes.rows[6 + 4 * y] = static_cast<uint8_t>(row);
            stripes.rows[7 + 4 * y] = static_cast<uint8_t>(row >> 8);
        }
    }
};

// Built on the first call and kept until the program ends, so image pointers handed to a port
// outlive the drawing.
inline const Icon8& TheIcon()
{
    static const Icon8 icon;
    return icon;
}
inline const Gradient16& TheGradient()
{
    static const Gradient16 g;
    return g;
}
inline const SmallImages& TheSmallImages()
{
    static const SmallImages s;
    return s;
}

// Draws the whole screen; the frame painters must exist.
inline void DrawBusyScreen(CHMIGraphPort& port)
{
    port.Reset();
    port.EraseRect(CHMIRect(0, 0, kLCDWidth, kLCDHeight));

    // Title bar and a screen frame.
    gLCDFrameDrawBlueB->DrawFilled(port, CHMIRect(0, 0, 800, 44));
    gLCDFrameDrawDBlueB->DrawFilled(port, CHMIRect(1, 46, 721, 427));
    port.SetFont(&gLCDTextFont20p);
    port.SetForeColor(19);
    port.SetBackTransparent();
    port.MoveTo(12, 12);
    port.DrawString("SCENE 012  Main Stage - Evening Show");

    // A grid of boxes with labels in every painter.
    CLCDFrameDraw* painters[] = {gLCDFrameDrawBlueB,   gLCDFrameDrawBlueS[0],  gLCDFrameDrawBlueS[1], gLCDFrameDrawBlueS[2],
                                 gLCDFrameDrawBlueS[3], gLCDFrameDrawGrayB,     gLCDFrameDrawGrayS,    gLCDFrameDrawDBlueB,
                                 gLCDFrameDrawDBlueS,  gLCDFrameDrawBlueQB,    gLCDFrameDrawDBlueQS,  gLCDFrameDrawBlueQS,
                                 gLCDFrameDrawLBlueQS, gLCDFrameDrawBlueSB};
    // Has to keep 14 entries like painters, since both are indexed by i % 14; three fonts appear
    // twice to fill it.
    const CHMITextFont* fonts[] = {&gLCDTextFont12f,  &gLCDTextFont14f,  &gLCDTextFont14fl,  &gLCDTextFont14p,
                                   &gLCDTextFont14pl, &gLCDTextFont13pl, &gLCDTextFont20p,   &gLCDTextFont20pl,
                                   &gLCDTextFont5x9pl, &HMISystemFont(),  &HMISystemFontP(), &gLCDTextFont14pl,
                                   &gLCDTextFont14p,  &gLCDTextFont20pl};
    char label[32];
    // Four rounds of the 14 painter and font pairs, in 8 rows of 7. The last box ends at (716,
    // 416), inside the screen frame; a ninth row would cross its bottom edge at 427.
    for (int i = 0; i < 56; ++i) {
        const int col = i % 7, row = i / 7;
        const CHMIRect box(8 + col * 102, 54 + row * 46, 8 + col * 102 + 96, 54 + row * 46 + 40);
        CLCDFrameDraw* painter = painters[i % 14];
        painter->DrawFilled(port, box);
        port.SetFont(fonts[i % 14]);
        // 14 is no multiple of 3, so each painter meets both colours: painter 0 comes at i = 0,
        // 14, 28 and 42, with 34, 19, 19 and 34.
        port.SetForeColor(i % 3 == 0 ? 34 : 19);
        port.SetBackTransparent();
        std::snprintf(label, sizeof label, "CH%02d Vox", i + 1);
        port.MoveTo(box.left + 48, box.top + 4);
        port.DrawStringCentered(label);
        port.SetFont(&gLCDTextFont4x5pl);
        port.MoveTo(box.left + 8, box.top + 30);
        // Runs from 0 down to -199 without a repeat: i = 1 gives -37, i = 6 gives -22, i = 27
        // gives -199.
        port.DrawNumber(-(i * 37 % 200), 0);
        port.SetFont(&gLCDTextFontChNumber);
        port.MoveTo(box.right - 22, box.top + 26);
        port.DrawChar(i % 49);
        port.SetFont(&gLCDTextFont13pl);
        port.SetForeColor(48);
        port.MoveTo(box.left + 30, box.top + 24);
        port.DrawNumberZeroPad(i * 7, 3);
    }

    // Meter-like bars on the right with the LCD fill patterns.
    const CHMIPattern* patterns[] = {&gLCDPatternEvenColumns, &gLCDPatternOddColumns, &gLCDPatternEvenRows,
                                     &gLCDPatternOddRows, &gHMIPatternChecker, &gHMIPatternSolid};
    for (int i = 0; i < 12; ++i) {
        const CHMIRect bar(730 + i * 5, 60 + i * 9, 734 + i * 5, 420);
        port.SetForeColor(i < 8 ? 150 + i : 20);
        port.SetPattern(patterns[i % 6]);
        port.PaintRect(bar);
    }
    // The pattern stays set in the port, so it is put back before the lines and triangle below.
    port.SetSolidPattern();
    gLCDFrameDrawBlueS[0]->DrawVStretch(port, 724, 50, 424);

    // Images: icons, a gradient stretched and plain, arrows and stripes.
    const SmallImages& small = TheSmallImages();
    for (int i = 0; i < 6; ++i) {
        port.MoveTo(20 + i * 40, 436);
        port.DrawImage(TheIcon().data.get());
        port.SetForeColor(19 + i);
        port.SetBackColor(i % 2 ? 255 : 64);
        port.MoveTo(270 + i * 20, 436);
        port.DrawImage(small.arrow.get());
        port.MoveTo(270 + i * 20, 456);
        port.DrawImage(small.stripes.get());
    }
    port.MoveTo(400, 432);
    port.DrawImage(TheGradient().data.get());
    port.MoveTo(452, 432);
    port.DrawImageStretchV(TheGradient().data.get(), 44, 0, 0);
    gLCDFrameDrawBlueS[0]->DrawHStretch(port, 510, 440, 790);

    // Lines and triangles.
    port.SetForeColor(25);
    // Every line climbs 22 pixels over a run of 50 + 12 * i, from 50 to 158, which gives ten
    // different slopes.
    for (int i = 0; i < 10; ++i) port.DrawLine(510 + i * 8, 470, 560 + i * 20, 448);
    port.SetForeColor(59);
    port.FillTriangle(CHMIPoint(740, 20), CHMIPoint(780, 40), CHMIPoint(700, 40));
    port.SetForeColor(19);
    port.FrameRect(CHMIRect(690, 6, 792, 42));

    // The small label font and the framework fonts once more in the status line.
    port.SetFont(&gLCDTextFont5x9pl);
    port.SetForeColor(19);
    port.MoveTo(640, 430);
    port.DrawString("44.1KHZ  SYNC OK");
    port.SetFont(&HMISystemFontPL());
    port.MoveTo(640, 442);
    port.DrawString("framework font");
}

}  // namespace lcdscene
