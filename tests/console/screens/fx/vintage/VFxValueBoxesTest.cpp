// The VFD windows of the vintage panels: their geometry, the right-aligned
// cells of the VFD font, the decimal point, the legend across the top edge,
// and editing through the keys.
#include "console/screens/fx/vintage/VFxValueBoxes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "console/hmi/input/HMIKey.h"
#include "console/screens/fx/vintage/VFxFont.h"
#include "console/screens/fx/vintage/VFxImages.h"
#include "console/screens/fx/vintage/VFxTestPictures.h"
#include "support/LcdWidgetFixture.h"

using vfxvintagetest::PicturePixel;

namespace {

constexpr int kVFxBoxX = 100, kVFxBoxY = 60;

// Shows a text the test sets, whatever the value.
class VFxFixedTextFormatter : public CUIValueFormatter {
public:
    void Format(int, char* text, int size) override { UIFormatCopy(text, size, shown.c_str()); }
    int GetMaxWidth(const CHMITextFont&) override { return 0; }
    std::string shown;
};

class VFxValueBoxes : public lcdwidgettest::LcdWidgets {
protected:
    void SetUp() override
    {
        LcdWidgets::SetUp();
        CreateVFxValueGlobals();
    }
    void TearDown() override
    {
        LcdWidgets::TearDown();
        DestroyVFxValueGlobals();
    }
    // Opens a screen with one box of class T at (100, 60) over `value`.
    template <class T>
    T* OpenBox(const CHMIBitmap* legend, const CUIValueFormatter* formatter, int max = 99)
    {
        CHMIWindow* w = OpenScreen([&](CHMIScriptBuilder& b) {
            b.Add<T>(HMIPt(kVFxBoxX, kVFxBoxY), HMICtrlCharInline(&value, 0, max), legend, formatter);
        });
        return w ? Nth<T>(w, 0) : nullptr;
    }
    int BoxPixel(int x, int y) const { return ScreenPixel(kVFxBoxX + x, kVFxBoxY + y); }
    // The characters the box's cells show ('?' for a cell that is no glyph),
    // the cell's dot column (9) left out.
    std::string Cells(const CVFxCrsValueBoxVFD& box) const
    {
        const CHMIPoint at(box.GetValueRect().left, box.GetValueRect().top);
        std::string shown;
        for (int cell = 0; cell < box.GetCells(); ++cell) {
            char found = '?';
            for (int g = 0; CVFxTextFontVFD::kCharacters[g] && found == '?'; ++g) {
                bool same = true;
                for (int y = 0; y < 15 && same; ++y)
                    for (int x = 0; x < 9 && same; ++x)
                        same = BoxPixel(at.x + 10 * cell + x, at.y + y) == PicturePixel(kVFxImgVfdGlyphs, x, 15 * g + y);
                if (same) found = CVFxTextFontVFD::kCharacters[g];
            }
            shown += found;
        }
        return shown;
    }
    // The cells after which a decimal point is lit: "." at its column, "_" not.
    std::string Dots(const CVFxCrsValueBoxVFD& box) const
    {
        const CHMIPoint at(box.GetValueRect().left, box.GetValueRect().top);
        std::string dots;
        for (int cell = 0; cell < box.GetCells(); ++cell)
            dots += BoxPixel(at.x + 10 * cell + 9, at.y + 13) == CVFxTextFontVFD::kDotColor ? '.' : '_';
        return dots;
    }

    int8_t value = 5;
    VFxFixedTextFormatter text;
};

TEST_F(VFxValueBoxes, EachVariantHasItsSizeCellsFocusMarginAndValueOrigin)
{
    struct Case {
        const char* name;
        std::function<CVFxCrsValueBoxVFD*()> open;
        CHMIPoint size;
        CHMIRect margin;
        int cells;
        CHMIPoint origin;
    };
    const Case cases[] = {
        {"VFD2",
         [&] { return OpenBox<CVFxCrsValueBoxVFD2>(nullptr, nullptr); },
         {61, 28},
         {17, 5, -18, -2},
         2,
         {21, 8}},
        {"VFD2x3",
         [&] { return OpenBox<CVFxCrsValueBoxVFD2x3>(nullptr, nullptr); },
         {61, 28},
         {12, 5, -13, -2},
         3,
         {16, 8}},
        {"VFD2x4",
         [&] { return OpenBox<CVFxCrsValueBoxVFD2x4>(nullptr, nullptr); },
         {61, 28},
         {7, 5, -8, -2},
         4,
         {11, 8}},
        {"VFD3",
         [&] { return OpenBox<CVFxCrsValueBoxVFD3>(nullptr, nullptr); },
         {81, 28},
         {22, 5, -23, -2},
         3,
         {26, 8}},
        {"VFD4",
         [&] { return OpenBox<CVFxCrsValueBoxVFD4>(nullptr, nullptr); },
         {81, 28},
         {17, 5, -18, -2},
         4,
         {21, 8}},
        {"VFD4RV",
         [&] { return OpenBox<CVFxCrsValueBoxVFD4RV>(nullptr, nullptr); },
         {81, 28},
         {17, 5, -18, -2},
         4,
         {21, 8}},
        {"VFD5",
         [&] { return OpenBox<CVFxCrsValueBoxVFD5>(nullptr, nullptr); },
         {81, 28},
         {12, 5, -13, -2},
         5,
         {16, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVFxCrsValueBoxVFD* box = c.open();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetSize(), c.size);
        EXPECT_EQ(box->GetMargin(), c.margin);
        EXPECT_EQ(box->GetCells(), c.cells);
        EXPECT_EQ(box->GetValueRect(), CHMIRect(c.origin.x, c.origin.y, c.origin.x + 10 * c.cells, c.origin.y + 15));
        // The plain decimal 5 in the last cell, blanks before it.
        EXPECT_EQ(Cells(*box), std::string(static_cast<size_t>(c.cells - 1), ' ') + "5");
        // Caps, glass and the bottom line.
        EXPECT_EQ(BoxPixel(c.size.x / 2, 2), 0) << "glass";
        EXPECT_EQ(BoxPixel(10, c.size.y - 1), CVFxCrsValueBoxVFD::kGlassLineColor);
        EXPECT_EQ(BoxPixel(c.size.x - 11, c.size.y - 1), CVFxCrsValueBoxVFD::kGlassLineColor);
        EXPECT_EQ(BoxPixel(3, 14), PicturePixel(kVFxImgVfdCap, 3, 14)) << "left cap";
        EXPECT_EQ(BoxPixel(c.size.x - 4, 14), PicturePixel(kVFxImgVfdCap, 6, 28 + 14)) << "right cap";
        // The focused box draws its frame round the glass.
        EXPECT_EQ(BoxPixel(c.margin.left, c.margin.top), 36);
        EXPECT_EQ(BoxPixel(c.size.x + c.margin.right - 1, c.size.y + c.margin.bottom - 1), 36);
        Group().CloseWindows(-1, -1);
    }
}

TEST_F(VFxValueBoxes, TextsAreRightAlignedIntoTheCells)
{
    struct Case {
        const char* text;
        const char* cells;
        const char* dots;
    };
    const Case cases[] = {
        {"12.5", "125", "_._"},   // the point takes no cell: one pixel after the 2
        {"-12.5", "125", "_._"},  // four cells: the minus goes
        {"1.234", "234", "___"},  // the 1 goes, and the point after it
        {"L63", "L63", "___"},
        {"C", "  C", "___"},
        {"", "   ", "___"},
        {"ab7", "  7", "___"},  // lower-case letters take no cell and draw nothing
        {"R-1/+*", "/+*", "___"},
    };
    CVFxCrsValueBoxVFD3* box = OpenBox<CVFxCrsValueBoxVFD3>(nullptr, &text);
    ASSERT_NE(box, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text.shown = c.text;
        static_cast<CHMIPane*>(box)->Draw();
        EXPECT_EQ(Cells(*box), c.cells);
        EXPECT_EQ(Dots(*box), c.dots);
    }
}

// A two-cell window with a reverb time of 3.8: 38 with the point between.
TEST_F(VFxValueBoxes, PointSitsBetweenTheCellsOfATwoCellWindow)
{
    text.shown = "3.8";
    CVFxCrsValueBoxVFD2* box = OpenBox<CVFxCrsValueBoxVFD2>(nullptr, &text);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Cells(*box), "38");
    EXPECT_EQ(Dots(*box), "._");
}

TEST_F(VFxValueBoxes, BlankFormatterShowsNoValue)
{
    CVFxCrsValueBoxVFD5* box = OpenBox<CVFxCrsValueBoxVFD5>(nullptr, gVFxValueFormatterDummyVFD);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Cells(*box), "     ");
    char buffer[4] = "xyz";
    gVFxValueFormatterDummyVFD->Format(42, buffer, sizeof buffer);
    EXPECT_EQ(buffer[0], 0);
}

// The legend is centred on the box two rows above it, also when it is wider
// than the box.
TEST_F(VFxValueBoxes, LegendIsCentredAcrossTheTopEdge)
{
    struct Case {
        const char* name;
        int legend;
        std::function<CVFxCrsValueBoxVFD*(const CHMIBitmap*)> open;
        int x;  // the legend's left column in the box
    };
    const Case cases[] = {
        {"SHORT on three cells", kVFxImgVfdShort,
         [&](const CHMIBitmap* l) { return OpenBox<CVFxCrsValueBoxVFD3>(l, nullptr); }, 81 / 2 + 1 - 29 / 2},
        {"87 wide on 61", kVFxImgTapellaWowFlutter,
         [&](const CHMIBitmap* l) { return OpenBox<CVFxCrsValueBoxVFD2>(l, nullptr); }, -12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CHMIBitmap* legend = GetVFxImage(c.legend);
        CVFxCrsValueBoxVFD* box = c.open(legend);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetLegend(), legend);
        EXPECT_EQ(box->GetTitle(), nullptr);
        int wrong = 0, opaque = 0;
        for (int y = 0; y < legend->Height(); ++y)
            for (int x = 0; x < legend->Width(); ++x) {
                const int want = PicturePixel(c.legend, x, y);
                if (want < 0) continue;
                ++opaque;
                wrong += BoxPixel(c.x + x, y - 2) != want;
            }
        EXPECT_GT(opaque, 0);
        EXPECT_EQ(wrong, 0);
        Group().CloseWindows(-1, -1);
    }
}

// A focused window steps with the keys and shows the new value.
TEST_F(VFxValueBoxes, KeysStepTheValueAndTheWindowFollows)
{
    value = 98;
    CVFxCrsValueBoxVFD3* box = OpenBox<CVFxCrsValueBoxVFD3>(nullptr, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Cells(*box), " 98");
    Key(kHMIKeyStepUp);
    lcdtest::Tick(2);
    EXPECT_EQ(value, 99);
    EXPECT_EQ(Cells(*box), " 99");
    Key(kHMIKeyStepDown);
    Key(kHMIKeyStepDown);
    lcdtest::Tick(2);
    EXPECT_EQ(Cells(*box), " 97");
}

}  // namespace
