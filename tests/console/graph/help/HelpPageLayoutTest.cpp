// The help pages' layout: line heights, headings, rules, list markers, table
// grids, the pen after a table, and pages whose numbers are far too large.
// Pages are drawn into an 8-bit off-screen that records where each glyph
// starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/graph/help/HelpPageLayout.h"
#include "support/CaseName.h"
#include "support/HTMLRecordingBrowser.h"

namespace {

constexpr int kWidth = 618;
constexpr int kPaper = CHelpPageLayout::kPaperColor;

// A drawn character and the pen position at which it starts; y is the top of its text line when
// the line has one font.
struct Glyph {
    int ch, x, y;
};

class RecordingOffScreen : public CHMIOffScreen8 {
public:
    // The base starts at 0 x 0 so that the fill value is in place before Resize makes the real
    // bitmap. The value repeats the byte 0x0F for four 8-bit pixels.
    RecordingOffScreen(int width, int height) : CHMIOffScreen8(0, 0)
    {
        Device().SetFillValue(0x0F0F0F0Fu);
        Resize(width, height);
    }
    void DrawGlyph(int ch) override
    {
        // The pen is read before the base class draws, because drawing can move it on to the next
        // glyph.
        glyphs.push_back({ch, GetPen().x, GetPen().y});
        CHMIOffScreen8::DrawGlyph(ch);
    }
    std::vector<Glyph> glyphs;
};

// A page measured, then drawn into a recording off-screen of its height.
class LaidOutPage {
public:
    explicit LaidOutPage(const std::string& html) : mBytes(html)
    {
        layout = std::make_unique<CHelpPageLayout>(test::PageStream(mBytes.data(), mBytes.size()));
        // The first pass goes to the layout's own null port and serves to find the height, which
        // the bitmap for the second pass needs. The clamp gives an empty page one row and keeps a
        // very tall page from asking for more than 2000.
        layout->Render(kWidth);
        height = layout->GetPageHeight();
        port = std::make_unique<RecordingOffScreen>(kWidth, std::clamp(height, 1, 2000));
        layout->mPort = port.get();
        layout->Render(kWidth);
        // Members are destroyed in reverse order, so port goes before layout. Pointing mPort back
        // at the null port keeps the layout from holding a deleted one.
        layout->mPort = &layout->mNullPort;
    }

    // There is no check here: x has to be below kWidth and y below the height of the bitmap, which
    // is at most 2000 even when the page is taller.
    int Pixel(int x, int y) const { return *port->Device().GetPixelAddress(x, y); }
    // The first glyph of ch drawn (the test fails when there is none).
    Glyph First(int ch) const
    {
        for (const Glyph& g : port->glyphs)
            if (g.ch == ch) return g;
        // ADD_FAILURE does not stop the test. The position -1, -1 lets it run on with a value that
        // no drawn glyph is expected to have.
        ADD_FAILURE() << "no glyph '" << static_cast<char>(ch) << "'";
        return {ch, -1, -1};
    }
    // The columns of row y in colour c.
    std::vector<int> ColumnsIn(int y, int c) const
    {
        std::vector<int> xs;
        for (int x = 0; x < kWidth; ++x)
            if (Pixel(x, y) == c) xs.push_back(x);
        return xs;
    }

    std::unique_ptr<CHelpPageLayout> layout;
    std::unique_ptr<RecordingOffScreen> port;
    // The measured height before clamping, so it can be greater than the number of rows in port.
    int height = 0;

private:
    // The page stream is given the address of this copy, so the caller may pass a temporary
    // string.
    std::string mBytes;
};

class HelpPageLayout : public ::testing::Test {};

TEST_F(HelpPageLayout, ALineOfWordsIs15PixelsAndAnEmptyPageHasNoHeight)
{
    std::string words;
    for (int i = 0; i < 200; ++i) words += "word ";
    LaidOutPage page(words);
    std::vector<int> lineTops;
    // Glyphs are recorded in drawing order, line after line, so comparing with the last top is
    // enough to list each line once.
    for (const Glyph& g : page.port->glyphs)
        if (lineTops.empty() || lineTops.back() != g.y) lineTops.push_back(g.y);
    ASSERT_GT(lineTops.size(), 3u);
    EXPECT_EQ(page.height, static_cast<int>(lineTops.size()) * 15);
    for (size_t i = 0; i < lineTops.size(); ++i) EXPECT_EQ(lineTops[i], static_cast<int>(i) * 15);

    EXPECT_EQ(LaidOutPage("").height, 0);
    EXPECT_EQ(LaidOutPage("  \n ").height, 0);
}

// The layout limits sizes to 2 to 4, which the parser does not do. A relative size counts from 3:
// -1 gives size 2, and two lines of it are 2 x 11 = 22 pixels.
TEST_F(HelpPageLayout, FontSizesGiveLinesOf11_15And18Pixels)
{
    EXPECT_EQ(LaidOutPage("<font size=2>a</font>").height, 11);
    EXPECT_EQ(LaidOutPage("<font size=3>a</font>").height, 15);
    EXPECT_EQ(LaidOutPage("<font size=4>a</font>").height, 18);
    EXPECT_EQ(LaidOutPage("<font size=-1>a<br>b</font>").height, 22);
    EXPECT_EQ(LaidOutPage("<font size=+1>a").height, 18) << "3 + 1";
    EXPECT_EQ(LaidOutPage("<font size=9>a").height, 18) << "at most 4";
    EXPECT_EQ(LaidOutPage("<font size=0>a").height, 11) << "at least 2";
}

// The word's line takes rows 0 to 14, so the rule is on row 15 + 2 = 17. It covers columns 0 to
// 616 and leaves the last one as paper.
TEST_F(HelpPageLayout, APlainRuleIsOneLine2PixelsBelowTheLineTop)
{
    LaidOutPage page("a<hr>b");
    EXPECT_EQ(page.First('a').y, 0);
    EXPECT_TRUE(page.ColumnsIn(16, 0).empty());
    EXPECT_EQ(page.ColumnsIn(17, 0).size(), static_cast<size_t>(kWidth - 1)) << "the rule, 617 pixels wide";
    EXPECT_EQ(page.Pixel(kWidth - 1, 17), kPaper);
    EXPECT_TRUE(page.ColumnsIn(18, 0).empty());
    EXPECT_EQ(page.First('b').y, 20) << "the next line starts 5 pixels lower";
}

// The top and left edges are black and the bottom and right ones shaded. With size 4 the frame
// spans rows 2 to 5, and its right edge is column 616. The page advances by the size plus 4, here
// 8, just as the plain rule of size 1 takes 5.
TEST_F(HelpPageLayout, AThickRuleIsASunkenFrame)
{
    LaidOutPage page("<hr size=4>");
    EXPECT_EQ(page.Pixel(5, 2), 0);
    EXPECT_EQ(page.Pixel(0, 3), 0);
    EXPECT_EQ(page.Pixel(5, 5), CHelpPageLayout::kRuleShadeColor);
    EXPECT_EQ(page.Pixel(kWidth - 2, 3), CHelpPageLayout::kRuleShadeColor);
    EXPECT_EQ(page.Pixel(5, 3), kPaper);
    EXPECT_EQ(page.height, 8);
}

TEST_F(HelpPageLayout, HeadingsDrawTheirBandsAndTheNextLineFollowsThem)
{
    LaidOutPage h1("<h1>T</h1>x");
    EXPECT_EQ(h1.Pixel(0, 0), CHelpPageLayout::kHeading1Color);
    EXPECT_EQ(h1.Pixel(kWidth - 1, 30), CHelpPageLayout::kHeading1Color);
    EXPECT_EQ(h1.Pixel(0, 31), kPaper) << "a band of 31 rows";
    EXPECT_EQ(h1.First('T').x, 7);
    EXPECT_EQ(h1.First('T').y, 8);
    EXPECT_EQ(h1.First('x').y, 33) << "33 pixels below the band's top";
    EXPECT_EQ(h1.First('x').x, 0);

    // The line before the heading shows that the band starts at the current line top, 15, and not
    // at the page top. It fills 22 rows, 15 to 36, and the next text is at 15 + 6 + 17 = 38.
    LaidOutPage h2("a<h2>T</h2>x");
    EXPECT_EQ(h2.Pixel(0, 15), CHelpPageLayout::kGridColor);
    EXPECT_EQ(h2.Pixel(0, 15 + 21), CHelpPageLayout::kGridColor);
    EXPECT_EQ(h2.Pixel(0, 15 + 22), kPaper);
    EXPECT_EQ(h2.First('x').y, 15 + 6 + 17);

    LaidOutPage h3("<h3>T</h3>x");
    EXPECT_EQ(h3.Pixel(0, 0), CHelpPageLayout::kGridColor);
    EXPECT_EQ(h3.Pixel(5, 5), kPaper) << "only an outline";
    EXPECT_EQ(h3.Pixel(5, 17), CHelpPageLayout::kGridColor);
    EXPECT_EQ(h3.First('x').y, 4 + 15);
}

// The number is set flush right, so its width has to be taken off: it starts at the indent minus 6
// minus the width of "1", and the '.' fills the gap. The items use letters that no marker
// contains, so First finds the right glyph.
TEST_F(HelpPageLayout, ListMarkersStandInTheIndent)
{
    LaidOutPage page("<ol><li>a<li>b</ol><ul><li>c</ul>");
    const int text = CHelpPageLayout::kIndent;
    const Glyph one = page.First('1'), a = page.First('a');
    EXPECT_EQ(a.x, text);
    EXPECT_EQ(one.y, a.y);
    EXPECT_EQ(one.x + gLCDTextFont14pl.GetStringWidth("1"), text - 6) << "the number ends 6 pixels left of the text";
    EXPECT_EQ(page.First('.').x, text - 6) << "its '.' follows";
    EXPECT_EQ(page.First('2').y, page.First('b').y);
    EXPECT_EQ(page.First('-').x, text - 8) << "a bullet starts 8 pixels left of the text";
    EXPECT_EQ(page.First('-').y, page.First('c').y);
}

// Both cells have the default width of 100, so the verticals are at 0, 100 and 200 and a
// horizontal line is 2 x 100 + 1 = 201 pixels. Text starts 2 pixels inside its cell.
TEST_F(HelpPageLayout, ABorderedTableDrawsItsGridInColour8)
{
    LaidOutPage page("<table border=1><tr><td>a<td>b</table>");
    // Row 0: the top line; the row's middle: the verticals.
    EXPECT_EQ(page.ColumnsIn(0, CHelpPageLayout::kGridColor).size(), 201u);
    EXPECT_EQ(page.ColumnsIn(8, CHelpPageLayout::kGridColor), (std::vector<int>{0, 100, 200}));
    EXPECT_EQ(page.First('a').x, 2);
    EXPECT_EQ(page.First('b').x, 102);
    EXPECT_EQ(page.First('a').y, 2);
    // The cell is 15 + 2 x 2 rows, the table one row more.
    EXPECT_EQ(page.ColumnsIn(18, CHelpPageLayout::kGridColor).size(), 201u);
    EXPECT_EQ(page.height, 20);

    // The border thickens the lines and not the column step: with width 50 the second vertical
    // still starts at column 50 and covers 50 to 52.
    LaidOutPage thick("<table border=3><tr><td width=50>a</table>");
    EXPECT_EQ(thick.ColumnsIn(10, CHelpPageLayout::kGridColor), (std::vector<int>{0, 1, 2, 50, 51, 52}));
}

TEST_F(HelpPageLayout, ACellWidthOfZeroOrLessIsTheDefaultWidth)
{
    // Words of such a cell share a line, as in a cell without a width; the
    // next cell starts one default column to the right.
    for (const char* width : {"0", "-5"}) {
        LaidOutPage page(std::string("<table><tr><td width=") + width + ">ab cd<td>e</table>");
        EXPECT_EQ(page.First('c').y, page.First('a').y) << "width=" << width;
        // The reference is a page with no width attribute, so the check holds whatever the default
        // column width is.
        EXPECT_EQ(page.First('e').x, LaidOutPage("<table><tr><td>ab cd<td>e</table>").First('e').x)
            << "width=" << width;
    }
}

// The tall cell comes first and the short one last, so the test fails if the pen goes on from the
// last cell and not from the tallest.
TEST_F(HelpPageLayout, TextAfterATableStartsBelowItsTallestCell)
{
    LaidOutPage page("<table><tr><td>a<br>b<br>c<td>d</table>e");
    // The first cell: 1 + 3 x 15 + 1 rows; the page goes on one row lower.
    EXPECT_EQ(page.First('d').y, 1);
    EXPECT_EQ(page.First('e').y, 48);
    EXPECT_EQ(page.First('e').x, 0);
}

struct HugeCase {
    const char* name;
    std::string page;
};

// Each page ends in an x that none of the cells contains, so finding that glyph shows that the
// layout got past the huge part.
const HugeCase kHugeCases[] = {
    {"a huge border", "<table border=99999999><tr><td>a<td>b</table>x"},
    {"a huge rule", "<hr size=2147483648>x"},
    {"a negative cell width", "<table border=1><tr><td width=-5>a<td>b</table>x"},
    {"a huge font step", "<font size=+99999999999>a</font><font size=-99999999999>b</font>x"},
    {"many columns in one row", [] {
         // At the default 100 pixels a column, 600 cells would reach 60000 pixels, far past the
         // page width of 618.
         std::string cells = "<table border=2><tr>";
         for (int i = 0; i < 600; ++i) cells += "<td>c";
         return cells + "</table>x";
     }()},
    {"a hundred rows", [] {
         std::string rows = "<table border=1>";
         for (int i = 0; i < 100; ++i) rows += "<tr><td>r";
         return rows + "</table>x";
     }()},
};

class HelpPageLayoutHuge : public ::testing::TestWithParam<HugeCase> {};

TEST_P(HelpPageLayoutHuge, StaysWithinTheClamps)
{
    LaidOutPage page(GetParam().page);
    EXPECT_GE(page.height, 0);
    EXPECT_LT(page.height, 100000);
    EXPECT_GE(page.layout->GetFontSize(), CHelpPageLayout::kMinFontSize);
    EXPECT_LE(page.layout->GetFontSize(), CHelpPageLayout::kMaxFontSize);
    EXPECT_GE(page.First('x').y, 0) << "the words after it are laid out";
    // A border is at most 8 pixels wide.
    for (int y = 0; y < std::min(page.height, 40); ++y) {
        const std::vector<int> grid = page.ColumnsIn(y, CHelpPageLayout::kGridColor);
        // Rows with more than 100 grid pixels are taken as horizontal lines and passed over. In
        // the others just the verticals are left: two cells have three of them, so at most 3 x 8 =
        // 24 pixels.
        if (grid.empty() || grid.size() > 100) continue;
        EXPECT_LE(grid.size(), 3u * 8u) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(HelpPageLayout, HelpPageLayoutHuge, ::testing::ValuesIn(kHugeCases), test::RowName());

}  // namespace
