/*
 * Draws whole screens on the global LCD device and compares each with a stored picture, so that a
 * change in any glyph, colour or position shows up. One test draws the shared busy scene, the
 * other a sheet with the characters of the text, small digit and channel number fonts.
 */
#include <gtest/gtest.h>

#include "support/GraphTestSupport.h"
#include "support/LcdScene.h"
#include "support/golden.h"

TEST(LCDGolden, BusyScreen)
{
    graphtest::LcdGlobals globals;
    CLCDGraphPort port;
    lcdscene::DrawBusyScreen(port);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*globals.device), "hmi/lcd_busy_screen"));
}

TEST(LCDGolden, FontSheet)
{
    graphtest::LcdGlobals globals;
    CLCDGraphPort port;
    port.EraseRect(CHMIRect(0, 0, 800, 480));
    const CHMITextFont* fonts[] = {&gLCDTextFont12f,  &gLCDTextFont14f,   &gLCDTextFont14fl, &gLCDTextFont14p,
                                   &gLCDTextFont14pl, &gLCDTextFont13pl,  &gLCDTextFont20p,  &gLCDTextFont20pl,
                                   &gLCDTextFont5x9pl, &HMISystemFont(),  &HMISystemFontL(), &HMISystemFontP(),
                                   &HMISystemFontPL()};
    char line[100];
    int y = 4;
    for (const CHMITextFont* f : fonts) {
        for (int half = 0; half < 2; ++half) {
            int n = 0;
            // Each font gets two columns of 48 codes, 32 to 79 and 80 to 126; the second stops one
            // short to leave out code 127.
            for (int c = 32 + half * 48; c < 32 + (half + 1) * 48 && c < 127; ++c) line[n++] = static_cast<char>(c);
            line[n] = 0;
            port.SetFont(f);
            port.SetForeColor(19);
            port.SetBackColor(64);
            port.MoveTo(4 + half * 400, y);
            port.DrawString(line);
        }
        y += f->GetHeight() + 4;
    }
    port.SetFont(&gLCDTextFont4x5pl);
    port.MoveTo(4, y);
    // The slash has no glyph in this font and leaves no mark.
    port.DrawString("-0123456789/");
    port.SetFont(&gLCDTextFontChNumber);
    port.MoveTo(4, y + 10);
    // These are glyph numbers and not text: 0 would end a string, so each is drawn on its own. -1
    // and 48 give the same picture.
    for (int c = -1; c <= 48; ++c) port.DrawChar(c);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*globals.device), "hmi/lcd_font_sheet"));
}
