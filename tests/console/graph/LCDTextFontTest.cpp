/*
 * Checks the LCD fonts by drawing into small off-screen canvases and comparing the result as rows
 * of characters, in which a dot is a pixel left alone. Beside the picture, most tests compare two
 * further results that need not agree: how far drawing moves the pen and what measuring the same
 * text returns. Each canvas starts blank with the pen at the origin, so two canvases can be
 * compared directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/GraphTestSupport.h"
#include "console/graph/LCDTextFont.h"

using graphtest::Picture;
using Rows = std::vector<std::string>;

namespace {

// The background is transparent so that only the glyph's own pixels leave a mark. The port holds
// the font by address, so the font must outlive the canvas.
struct Canvas : CHMIOffScreen8 {
    explicit Canvas(const CHMITextFont& font, int w = 48, int h = 24) : CHMIOffScreen8(w, h)
    {
        SetFont(&font);
        SetForeColor(1);
        SetBackTransparent();
    }
    Rows Pic() { return Picture(Device()); }
    bool Blank() { return Pic() == Rows(static_cast<size_t>(Device().Height()), std::string(Device().Width(), '.')); }
};

}  // namespace

TEST(LCDTextFont, EachFontHasItsHeightDescentAndAscent)
{
    struct Case {
        const char* name;
        const CHMITextFont& font;
        int height, descent, ascent;
    };
    // In every row the ascent is the height less the descent. The trimmed 14f loses one row above
    // and one below the baseline (11 + 3 becomes 10 + 2), while the trimmed 20p loses both rows
    // above (15 + 5 becomes 13 + 5).
    const Case cases[] = {
        {"12f", gLCDTextFont12f, 12, 1, 11},    {"14f", gLCDTextFont14f, 14, 3, 11},
        {"14fl", gLCDTextFont14fl, 12, 2, 10},  {"14p", gLCDTextFont14p, 14, 3, 11},
        {"14pl", gLCDTextFont14pl, 12, 2, 10},  {"13pl", gLCDTextFont13pl, 11, 2, 9},
        {"20p", gLCDTextFont20p, 20, 5, 15},    {"20pl", gLCDTextFont20pl, 18, 5, 13},
        {"5x9pl", gLCDTextFont5x9pl, 7, 0, 7},  {"4x5pl", gLCDTextFont4x5pl, 5, 1, 4},
        {"ChNumber", gLCDTextFontChNumber, 10, 0, 10}, {"system", HMISystemFont(), 8, 1, 7},
        {"system L", HMISystemFontL(), 6, 0, 6}, {"system PL", HMISystemFontPL(), 6, 0, 6},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.font.GetHeight(), t.height);
        EXPECT_EQ(t.font.GetDescent(), t.descent);
        EXPECT_EQ(t.font.GetAscent(), t.ascent);
    }
}

TEST(LCDTextFont, TrimmedFormsDrawTheMiddleRowsOfTheSameGlyphs)
{
    Canvas full(gLCDTextFont14p), trimmed(gLCDTextFont14pl);
    full.DrawString("Hg");
    // The trimmed glyphs lack the first row of the full ones, so they start one row lower to line
    // up. Their 12 rows then fall on rows 1 to 12.
    trimmed.MoveTo(0, 1);
    trimmed.DrawString("Hg");
    const Rows a = full.Pic(), b = trimmed.Pic();
    for (int y = 1; y <= 12; ++y) EXPECT_EQ(a[y], b[y]) << y;
}

TEST(LCDTextFont, FixedFontsAdvanceEightButMeasureNine)
{
    Canvas c(gLCDTextFont12f);
    c.DrawString("AB");
    EXPECT_EQ(c.GetPen(), CHMIPoint(16, 0));
    // Two characters measure 2 x 9 = 18, while drawing them moved the pen by only 2 x 8 = 16.
    EXPECT_EQ(gLCDTextFont12f.GetStringWidth("AB"), 18);
    // The glyph is drawn one column right of the pen (x offset -1).
    Canvas one(gLCDTextFont12f);
    one.DrawChar('I');
    for (const std::string& row : one.Pic()) EXPECT_EQ(row[0], '.');
    // Without this check a glyph that drew nothing at all would pass the empty first column test
    // above.
    EXPECT_FALSE(one.Blank());
}

TEST(LCDTextFont, UncoveredCharactersDrawNothingAndLeaveNoGap)
{
    const std::pair<const char*, const CHMITextFont*> fonts[] = {
        {"14pl", &gLCDTextFont14pl}, {"12f", &gLCDTextFont12f}, {"20pl", &gLCDTextFont20pl}};
    for (const auto& [name, font] : fonts) {
        SCOPED_TRACE(name);
        Canvas plain(*font), gap(*font);
        plain.DrawString("AB");
        // The literal is split because a hexadecimal escape takes in every hex digit that follows,
        // and B is one.
        gap.DrawString("A\x01\x1F" "B");
        EXPECT_EQ(plain.Pic(), gap.Pic());
        EXPECT_EQ(plain.GetPen(), gap.GetPen());
    }
    // Measuring: 0 in a proportional font, the cell in a fixed one.
    EXPECT_EQ(gLCDTextFont14pl.GetStringWidth("A\x01" "B"), gLCDTextFont14pl.GetStringWidth("AB"));
    // Measuring counts a cell for the uncovered character too, 3 x 9 = 27, although drawing it
    // does not move the pen.
    EXPECT_EQ(gLCDTextFont12f.GetStringWidth("A\x01" "B"), 27);
}

TEST(LCDTextFont, ProportionalWidthsMatchTheAdvance)
{
    const std::pair<const char*, const CHMITextFont*> fonts[] = {
        {"14pl", &gLCDTextFont14pl}, {"20p", &gLCDTextFont20p}, {"5x9pl", &gLCDTextFont5x9pl}};
    for (const auto& [name, font] : fonts) {
        SCOPED_TRACE(name);
        Canvas c(*font, 200, 24);
        c.DrawString("Wil 1.5");
        EXPECT_EQ(c.GetPen().x, font->GetStringWidth("Wil 1.5"));
        // A full stop narrower than an M shows that the widths really come from the glyphs and not
        // from a common cell.
        EXPECT_LT(font->GetCharWidth('.'), font->GetCharWidth('M'));
    }
}

// Code 0x80, the unit of phase values ("180" then the sign), is a small ring
// at the top of the value fonts' line, one column clear of the digits.
TEST(LCDTextFont, ValueFontsDrawThePhaseSignAsARing)
{
    const std::pair<const char*, const CHMITextFont*> fonts[] = {
        {"14p", &gLCDTextFont14p}, {"14pl", &gLCDTextFont14pl}, {"13pl", &gLCDTextFont13pl}};
    for (const auto& [name, font] : fonts) {
        SCOPED_TRACE(name);
        const int top = font == &gLCDTextFont14p ? 1 : 0;  // the trimmed forms start a row lower
        Canvas c(*font, 8, 14);
        c.DrawString("\x80");
        const Rows ring = {".##.....", "#..#....", "#..#....", ".##.....", "........"};
        const Rows pic = c.Pic();
        for (int y = 0; y < top; ++y) EXPECT_EQ(pic[y], "........");
        for (int y = 0; y < 5; ++y) EXPECT_EQ(pic[top + y], ring[y]) << y;
        // The ring is four columns wide and the fifth is the gap to the next character.
        EXPECT_EQ(c.GetPen().x, 5);
        EXPECT_EQ(font->GetStringWidth("180\x80"), font->GetStringWidth("180") + 5);
    }
}

TEST(LCDTextFont, SmallDigitsDrawMinusAndDigitsOnly)
{
    Canvas minus(gLCDTextFont4x5pl, 8, 5);
    minus.DrawChar('-');
    EXPECT_EQ(minus.Pic(), (Rows{"........", "........", "###.....", "........", "........"}));

    Canvas slash(gLCDTextFont4x5pl, 8, 5);
    slash.DrawChar('/');
    EXPECT_TRUE(slash.Blank());
    // A character without a glyph leaves the pen where it was, so it takes no room in a number.
    EXPECT_EQ(slash.GetPen(), CHMIPoint(0, 0));

    std::vector<Rows> digits;
    for (char d = '0'; d <= '9'; ++d) {
        Canvas c(gLCDTextFont4x5pl, 8, 5);
        c.DrawChar(d);
        EXPECT_FALSE(c.Blank()) << d;
        EXPECT_EQ(c.GetPen(), CHMIPoint(4, 0));
        // Comparing with all earlier digits makes sure that no two of the ten look alike.
        for (const Rows& other : digits) EXPECT_NE(c.Pic(), other) << d;
        digits.push_back(c.Pic());
    }
    Canvas number(gLCDTextFont4x5pl, 16, 5);
    number.DrawString("-12");
    EXPECT_EQ(number.GetPen(), CHMIPoint(12, 0));
    EXPECT_EQ(gLCDTextFont4x5pl.GetStringWidth("-12"), 12);
}

TEST(LCDTextFont, ChannelNumberFont)
{
    Canvas last(gLCDTextFontChNumber, 20, 10), minusOne(gLCDTextFontChNumber, 20, 10);
    last.DrawChar(48);
    minusOne.DrawChar(-1);
    EXPECT_FALSE(last.Blank());
    // -1 is accepted as another code for the last glyph, 48, whereas 49 lies past the end and
    // draws nothing.
    EXPECT_EQ(last.Pic(), minusOne.Pic());
    EXPECT_EQ(minusOne.GetPen(), CHMIPoint(15, 0));

    Canvas none(gLCDTextFontChNumber, 20, 10);
    none.DrawChar(49);
    EXPECT_TRUE(none.Blank());
    EXPECT_EQ(none.GetPen(), CHMIPoint(0, 0));

    // No gap column after the text.
    Canvas gap(gLCDTextFontChNumber, 20, 10);
    // An opaque background would paint a gap column if there were one. The glyph advances by 15,
    // so such a column would show at x 15.
    gap.SetBackColor(3);
    gap.DrawChar(0);
    for (const std::string& row : gap.Pic()) EXPECT_EQ(row[15], '.');
}

TEST(LCDTextFont, PortsStartWithTheSystemFontAndLCDPortsWithTheLabelFont)
{
    CHMIOffScreen8 off(4, 4);
    // Fonts are compared by address: the port must refer to the shared font object itself.
    EXPECT_EQ(off.GetFont(), &HMISystemFont());
    graphtest::LcdCanvas lcd;
    EXPECT_EQ(lcd.port.GetFont(), &gLCDTextFont14pl);
    EXPECT_EQ(lcd.port.GetDefaultFont(), &gLCDTextFont14pl);
}
