/*
 * Draws with single port operations on tiny canvases and compares the result with pictures: '.' is
 * colour 0, '#' colour 1, a digit the colour of that number. Coordinates are moved by the origin
 * and cut to the bounds and the device, after which the clip mask and the pattern decide which
 * pixels change. Text tests mostly use RecordingPort instead, which keeps the characters and the
 * pen of the first one. Port state such as colours, origin and pattern lasts from call to call, so
 * the order of the setters matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GraphTestSupport.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/HMITextFont.h"

using graphtest::Picture;
using graphtest::RecordingPort;
using Rows = std::vector<std::string>;

namespace {

// A small 8-bit canvas: background 0, fore 1.
struct Canvas8 : CHMIOffScreen8 {
    // Replaces the port's own default colours, so that plain drawing shows as '#' on '.'.
    Canvas8(int w, int h) : CHMIOffScreen8(w, h)
    {
        SetForeColor(1);
        SetBackColor(0);
    }
    Rows Pic() { return Picture(Device()); }
    int At(int x, int y) { return *Device().GetPixelAddress(x, y); }
};

// Copies the bytes as they are, without padding or swapping, so the caller supplies rows already
// padded and in the byte order that the format names.
template <size_t N>
CHMIBitmapData<N> Bitmap(uint16_t format, uint16_t height, const uint8_t (&rows)[N])
{
    CHMIBitmapData<N> b{{format, height}, {}};
    for (size_t i = 0; i < N; ++i) b.rows[i] = rows[i];
    return b;
}

}  // namespace

TEST(HMIGraphPort, DrawLineStepsAlongTheLongerAxisAndRoundsHalfUp)
{
    Canvas8 c(5, 2);
    // y rises by a third per column: 0, 0.33, 0.67, 1 round to 0, 0, 1, 1. Both ends are drawn and
    // the pen stays on the last one.
    c.DrawLine(0, 0, 3, 1);
    EXPECT_EQ(c.Pic(), (Rows{"##...", "..##."}));
    EXPECT_EQ(c.GetPen(), CHMIPoint(3, 1));
}

TEST(HMIGraphPort, FrameRectOfOnePixelAndOfABox)
{
    Canvas8 c(6, 5);
    c.FrameRect(0, 0, 1, 1);
    // Right and bottom are exclusive, so the frame runs through columns 2 and 5 and rows 1 and 4.
    c.FrameRect(2, 1, 6, 5);
    EXPECT_EQ(c.Pic(), (Rows{"#.....", "..####", "..#..#", "..#..#", "..####"}));
}

TEST(HMIGraphPort, TriangleScanLines)
{
    Canvas8 up(8, 4);
    // Both edges move one column a row from the apex: 3, 2 to 4, 1 to 5, 0 to 6. Unlike a
    // rectangle's far corner, the corner points themselves are painted.
    up.FillTriangle(CHMIPoint(3, 0), CHMIPoint(6, 3), CHMIPoint(0, 3));
    EXPECT_EQ(up.Pic(), (Rows{"...#....", "..###...", ".#####..", "#######."}));

    // The top two points share a row: straight into the second loop.
    Canvas8 down(8, 4);
    down.FillTriangle(CHMIPoint(0, 0), CHMIPoint(6, 0), CHMIPoint(3, 3));
    EXPECT_EQ(down.Pic(), (Rows{"#######.", ".#####..", "..###...", "...#...."}));
}

TEST(HMIGraphPort, ImageStretchedVerticallyRepeatsTheBandsMiddleRow)
{
    const uint8_t rows[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    const auto bmp = Bitmap(kHMIBitmap8 | kHMIBitmapSwap | 2, 5, rows);
    Canvas8 c(2, 10);
    c.MoveTo(0, 0);
    // Nine rows from an image of five: the band is rows 0 to 4, its middle row 2 (colour 3) takes
    // the four extra rows and appears five times, and the others appear once. The tenth canvas row
    // is not touched.
    c.DrawImageStretchV(bmp.get(), 9, 0, 5);
    EXPECT_EQ(c.Pic(), (Rows{"##", "22", "33", "33", "33", "33", "33", "44", "55", ".."}));
    EXPECT_EQ(c.GetPen(), CHMIPoint(0, 7));  // e rows above the bottom

    Canvas8 none(2, 10);
    none.DrawImageStretchV(bmp.get(), 4, 0, 5);  // shorter than the band: nothing
    EXPECT_EQ(none.Pic(), Rows(10, ".."));
}

TEST(HMIGraphPort, BlitsReadUnitsLittleEndianOrByteSwapped)
{
    // The data is read in 16-bit units. The bits 1011000001 are the unit 0xB040, stored as 40 B0
    // in plain order and B0 40 when swapped. Two-bit pixels 1 2 3 0 pack to 0x6C behind their
    // four-byte colour table. At 8 bits, the unit's high byte is the left pixel.
    struct Case {
        const char* name;
        uint16_t format;
        std::vector<uint8_t> data;
        Rows expected;
    };
    // 1 bit, 10 wide: 1011000001; back colour transparent, background 7.
    // 2 bits: table {0, 5, 6, 255}, pixels 1 2 3 0 (3 is transparent).
    // 8 bits, odd width 3: pixels 1 2 3; the padding byte 9 is never drawn.
    const std::vector<Case> cases = {
        {"1-bit", kHMIBitmap1 | 10, {0x40, 0xB0}, {"#7##77777#"}},
        {"1-bit swapped", kHMIBitmap1 | kHMIBitmapSwap | 10, {0xB0, 0x40}, {"#7##77777#"}},
        {"2-bit", kHMIBitmap2 | 4, {0, 5, 6, 255, 0x00, 0x6C}, {"567.777777"}},
        {"2-bit swapped", kHMIBitmap2 | kHMIBitmapSwap | 4, {0, 5, 6, 255, 0x6C, 0x00}, {"567.777777"}},
        {"8-bit", kHMIBitmap8 | 3, {2, 1, 9, 3}, {"#237777777"}},
        {"8-bit swapped", kHMIBitmap8 | kHMIBitmapSwap | 3, {1, 2, 3, 9}, {"#237777777"}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // Builds the four header bytes by hand: the format, low byte first, then a height of 1
        // whose high byte stays zero.
        std::vector<uint8_t> raw(4 + t.data.size());
        raw[0] = static_cast<uint8_t>(t.format);
        raw[1] = static_cast<uint8_t>(t.format >> 8);
        raw[2] = 1;
        std::copy(t.data.begin(), t.data.end(), raw.begin() + 4);
        Canvas8 c(10, 1);
        // The fill uses the back colour, so it has to come before the back is made transparent;
        // the 7s that remain show which pixels the image left alone.
        c.SetBackColor(7);
        c.FillRect(0, 0, 10, 1);
        c.SetBackTransparent();
        c.DrawImage(reinterpret_cast<const CHMIBitmap*>(raw.data()));
        EXPECT_EQ(c.Pic(), t.expected);
    }
}

TEST(HMIGraphPort, ClipMaskLimitsDrawingToItsSetBits)
{
    CHMIOffScreen1 mask(CHMIPoint(8, 6));
    mask.SetForeColor(1);
    // Sets columns 2 to 4 of rows 1 and 2. The first query below stops short of column 2, while
    // the second just reaches the bit at (4, 2).
    mask.PaintRect(CHMIRect(2, 1, 5, 3));

    Canvas8 c(8, 6);
    c.SetClipMask(mask);
    EXPECT_FALSE(c.AnyMaskBitIn(CHMIRect(0, 0, 2, 6)));
    EXPECT_TRUE(c.AnyMaskBitIn(CHMIRect(4, 2, 8, 6)));
    c.PaintRect(CHMIRect(0, 0, 8, 6));
    // Where this diagonal crosses the mask the pixels are painted already, so any change in the
    // picture would be a leak outside it.
    c.DrawLine(0, 5, 7, 0);
    EXPECT_EQ(c.Pic(), (Rows{"........", "..###...", "..###...", "........", "........", "........"}));

    // A mask without a set bit hides everything, which is not the same as having no mask.
    CHMIOffScreen1 empty(CHMIPoint(8, 6));
    Canvas8 hidden(8, 6);
    hidden.SetClipMask(empty);
    EXPECT_FALSE(hidden.AnyMaskBitIn(CHMIRect(0, 0, 8, 6)));
    hidden.PaintRect(CHMIRect(0, 0, 8, 6));
    hidden.DrawPoint(3, 3);
    EXPECT_EQ(hidden.Pic(), Rows(6, "........"));
}

TEST(HMIGraphPort, PatternsStayOnTheDeviceGridWhenTheOriginMoves)
{
    Canvas8 c(9, 4);
    c.SetPattern(&gHMIPatternChecker);
    c.PaintRect(CHMIRect(0, 0, 9, 2));
    // Local (0, 0) is now device (1, 2). The checker covers pixels whose device x + y is even, so
    // column 1 of row 2 stays blank; a pattern tied to the origin would have set it.
    c.SetOrigin(1, 2);
    c.PaintRect(CHMIRect(0, 0, 8, 2));  // device columns 1..8, rows 2..3
    EXPECT_EQ(c.Pic(), (Rows{"#.#.#.#.#", ".#.#.#.#.", "..#.#.#.#", ".#.#.#.#."}));

    Canvas8 rows(4, 4);
    rows.SetPattern(&gHMIPatternEvenRows);
    rows.SetOrigin(0, 1);
    // Local rows -1 to 2 are device rows 0 to 3, and the pattern still picks 0 and 2.
    rows.PaintRect(CHMIRect(0, -1, 4, 3));
    EXPECT_EQ(rows.Pic(), (Rows{"####", "....", "####", "...."}));
}

TEST(HMIGraphPort, ColourSettersAnswerThePreviousColourAndTrackChanges)
{
    Canvas8 c(2, 2);
    EXPECT_EQ(c.SetForeColor(9), 1);
    EXPECT_EQ(c.SetForeColor(-1), 9);  // negative: the default fore
    EXPECT_EQ(c.GetForeColor(), 254);
    c.BeginText();  // takes the change
    EXPECT_FALSE(c.ColorsChanged());
    // Setting the colour that is already in force does not count as a change; the back colour
    // going from 0 to 3 does.
    c.SetForeColor(254);
    EXPECT_FALSE(c.ColorsChanged());
    c.SetBackColor(3);
    EXPECT_TRUE(c.ColorsChanged());
    EXPECT_EQ(c.mRevFore, 3);  // the reverse pair follows: set bits in the back colour
    EXPECT_EQ(c.mRevBack, 254);
}

TEST(HMIGraphPort, EraseRectFillsInTheEraseColourAtTheOriginAndKeepsTheState)
{
    Canvas8 c(4, 4);
    c.SetEraseColor(5);
    c.SetOrigin(2, 1);
    c.SetForeColor(1);
    c.MoveTo(1, 1);
    // The rectangle is local: with the origin at (2, 1) it covers device columns 2 and 3 of rows 1
    // and 2.
    c.EraseRect(CHMIRect(0, 0, 2, 2));
    EXPECT_EQ(c.Pic(), (Rows{"....", "..55", "..55", "...."}));
    EXPECT_EQ(c.GetOrigin(), CHMIPoint(2, 1));
    EXPECT_EQ(c.GetForeColor(), 1);
    EXPECT_EQ(c.GetPen(), CHMIPoint(1, 1));
}

TEST(HMIGraphPort, TextFieldsAndNumbersDrawTheRightCharacters)
{
    struct Case {
        const char* name;
        void (*draw)(CHMIGraphPort&);
        const char* expected;
    };
    // The sign of a field's width picks the side. A positive width aligns left and cuts the end, a
    // negative one aligns right and cuts the start, so "ABCDEF" in -4 leaves "CDEF". A null string
    // counts as empty and gives blanks. A number width of 0 means no padding.
    const Case cases[] = {
        {"field cut", [](CHMIGraphPort& p) { p.DrawStringField("ABCDEF", 3); }, "ABC"},
        {"field padded", [](CHMIGraphPort& p) { p.DrawStringField("AB", 4); }, "AB  "},
        {"field right-aligned", [](CHMIGraphPort& p) { p.DrawStringField("AB", -4); }, "  AB"},
        {"field keeps the end", [](CHMIGraphPort& p) { p.DrawStringField("ABCDEF", -4); }, "CDEF"},
        {"field of null", [](CHMIGraphPort& p) { p.DrawStringField(nullptr, 2); }, "  "},
        {"field of 0", [](CHMIGraphPort& p) { p.DrawStringField("AB", 0); }, ""},
        {"zero pad", [](CHMIGraphPort& p) { p.DrawNumberZeroPad(7, 3); }, "007"},
        {"number in 5", [](CHMIGraphPort& p) { p.DrawNumber(-12, 5); }, "  -12"},
        {"bare number", [](CHMIGraphPort& p) { p.DrawNumber(-12, 0); }, "-12"},
        {"repeat", [](CHMIGraphPort& p) { p.DrawCharRepeat('x', 3); }, "xxx"},
        {"spaced", [](CHMIGraphPort& p) { p.DrawStringSpaced("A B", 10); }, "AB"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // A new port for each case, because the recorded text accumulates.
        RecordingPort p;
        t.draw(p);
        EXPECT_EQ(p.text, t.expected);
    }
}

TEST(HMIGraphPort, AlignedTextStartsLeftOfThePen)
{
    RecordingPort right;
    right.MoveTo(40, 0);
    // Two cells of 6 put the start at 40 - 12 = 28.
    right.DrawStringRight("AB");  // the system font: cells of 6
    EXPECT_EQ(right.firstPen, CHMIPoint(28, 0));

    RecordingPort centred;
    centred.MoveTo(40, 0);
    centred.DrawNumberCentered(42);  // (12 + gap 1) / 2 = 6
    EXPECT_EQ(centred.firstPen, CHMIPoint(34, 0));
    EXPECT_EQ(centred.text, "42");

    RecordingPort spaced;
    spaced.DrawStringSpaced("A B", 10);
    // The space is not drawn but moves the pen by the given 10: 6 + 10 + 6 = 22.
    EXPECT_EQ(spaced.GetPen(), CHMIPoint(22, 0));
}

TEST(HMIGraphPort, ANumberDrawnRightEndsAtThePenWithoutLeadingBlanks)
{
    RecordingPort negative;
    negative.MoveTo(40, 0);
    negative.DrawNumberRight(-12);  // the system font: cells of 6
    EXPECT_EQ(negative.text, "-12");
    // Three cells of 6 end at 40, so the minus sign starts at 22; padding in front would show in
    // both the text and the first pen.
    EXPECT_EQ(negative.firstPen, CHMIPoint(22, 0));

    RecordingPort digit;
    digit.MoveTo(40, 3);
    digit.DrawNumberRight(7);
    EXPECT_EQ(digit.text, "7");
    EXPECT_EQ(digit.firstPen, CHMIPoint(34, 3));
}

TEST(HMIGraphPort, TextFillsTheGapAfterTheLastGlyphInTheBackColour)
{
    Canvas8 c(10, 9);
    c.SetBackColor(3);
    c.DrawChar('I');
    EXPECT_EQ(c.GetPen(), CHMIPoint(6, 0));
    // The glyph's cell is columns 0 to 5 and the gap is column 6, eight rows high. The pen also
    // stops at 6, so a following glyph would start on the gap column.
    for (int y = 0; y < 8; ++y) EXPECT_EQ(c.At(6, y), 3) << y;
    EXPECT_EQ(c.At(6, 8), 0);
    EXPECT_EQ(c.At(7, 0), 0);

    Canvas8 clear(10, 9);
    clear.SetBackTransparent();
    clear.DrawChar('I');
    // 255 stands for a transparent back and must not reach the pixels as a colour.
    for (int y = 0; y < 9; ++y) EXPECT_NE(clear.At(6, y), 255);
}

TEST(HMIGraphPort, OneBitImageWithTransparentBackLeavesTheBackground)
{
    // One little-endian unit, 0xA000, whose top four bits are the four pixels.
    const uint8_t rows[] = {0x00, 0xA0};  // 1010
    const auto bmp = Bitmap(kHMIBitmap1 | 4, 1, rows);
    Canvas8 c(4, 1);
    c.SetBackColor(6);
    c.FillRect(0, 0, 4, 1);
    c.SetBackColor(255);
    c.DrawImage(bmp.get());
    EXPECT_EQ(c.Pic(), (Rows{"#6#6"}));
}

TEST(HMIGraphPort, CopyToMovesPixelsBetweenOffScreens)
{
    Canvas8 src(8, 2);
    src.SetForeColor(4);
    src.PaintRect(CHMIRect(3, 0, 6, 1));
    Canvas8 dst(8, 2);
    // The source's right and bottom are exclusive: columns 3 to 5 of row 0 land on columns 0 to 2
    // of row 1.
    src.CopyTo(CHMIRect(3, 0, 6, 1), dst, CHMIPoint(0, 1));
    EXPECT_EQ(dst.Pic(), (Rows{"........", "444....."}));

    CHMIOffScreen1 m1(CHMIPoint(40, 1));
    m1.SetForeColor(1);
    m1.DrawHLine(19, 0, 21);
    CHMIOffScreen1 m2(CHMIPoint(8, 1));
    // Column 18 goes to column 2, so the set bits 19 to 21 become 3 to 5, counted from the high
    // bit of the byte.
    m1.CopyTo(CHMIRect(18, 0, 23, 1), m2, CHMIPoint(2, 0));
    EXPECT_EQ(*m2.Device().GetPixelAddress(0, 0), 0x1C);  // 00011100
}

// A 1-bit span changes exactly its own bits, to the pattern's (or their
// inverse for colour 0), and leaves every other bit of its bytes alone.
TEST(HMIGraphPort, OneBitSpansSetTheirBitsOnly)
{
    const CHMIPattern stripes(0xA5A5A5A5u, 0xA5A5A5A5u);
    struct Span {
        int x1, x2, fore;
        const CHMIPattern* pattern;
    };
    // The spans cover a single bit, part of a byte, a whole byte, a byte boundary, several bytes,
    // the full row and ends beyond either edge. No pattern means solid.
    const Span spans[] = {
        {5, 5, 1, nullptr},  {1, 6, 1, nullptr},   {8, 15, 0, nullptr},  {6, 9, 1, nullptr},   {3, 28, 0, nullptr},
        {0, 39, 1, nullptr}, {-7, 12, 0, nullptr}, {30, 60, 1, nullptr}, {2, 37, 1, &stripes}, {9, 22, 0, &stripes},
    };
    constexpr int kWidth = 40;
    for (const Span& span : spans) {
        CHMIOffScreen1 port(CHMIPoint(kWidth, 1));
        uint8_t* row = port.Device().GetPixelAddress(0, 0);
        // Gives the bytes 3C 2D 1E 0F 78, a mix of set and clear bits, so that a neighbour wrongly
        // set shows as well as one wrongly cleared.
        for (int i = 0; i < kWidth / 8; ++i) row[i] = static_cast<uint8_t>(0x3C ^ (i * 0x11));
        const std::vector<uint8_t> before(row, row + kWidth / 8);
        port.SetForeColor(span.fore);
        port.SetPattern(span.pattern);
        port.DrawHLine(span.x1, 0, span.x2);
        for (int x = 0; x < kWidth; ++x) {
            const int bit = 0x80 >> (x & 7);
            const bool inside = x >= span.x1 && x <= span.x2;
            const bool covered = span.pattern ? span.pattern->Covers(x, 0) : true;
            // Inside the span colour 1 writes the pattern's bit and colour 0 its inverse: with
            // stripes and fore 0, a covered pixel is cleared and an uncovered one is set. Outside
            // it the earlier bit must survive.
            const bool want = inside ? covered == (span.fore != 0) : (before[x / 8] & bit) != 0;
            EXPECT_EQ((row[x / 8] & bit) != 0, want) << "span " << span.x1 << ".." << span.x2 << " x " << x;
        }
    }
}

TEST(HMIGraphPort, NullPortDrawsNothingAndIsNeverDeleted)
{
    CHMIGraphPort& null = HMINullGraphPort();
    null.FillRect(0, 0, 10, 10);
    null.DrawString("ABC");
    null.DrawLine(0, 0, 5, 9);
    // The null port is shared, so releasing it must leave it usable; the check below still asks it
    // for its device.
    null.Release();
    EXPECT_FALSE(null.GetDevice()->IsDirty());
}

TEST(HMIGraphPort, ClipMaskReadsClearPastTheMaskDevice)
{
    // A mask narrower and shorter than the port: its columns and rows
    // beyond the mask device hide what is drawn there.
    CHMIOffScreen1 mask(CHMIPoint(40, 3));
    mask.SetForeColor(1);
    mask.PaintRect(CHMIRect(0, 0, 40, 3));
    Canvas8 c(96, 4);
    c.SetClipMask(mask);
    c.PaintRect(CHMIRect(0, 0, 96, 4));
    EXPECT_EQ(c.Pic(), (Rows{std::string(40, '#') + std::string(56, '.'), std::string(40, '#') + std::string(56, '.'),
                             std::string(40, '#') + std::string(56, '.'), std::string(96, '.')}));
}

TEST(HMIGraphPort, ClipMaskReadsClearOutsideTheAreaItWasTakenFor)
{
    CHMIOffScreen1 mask(CHMIPoint(96, 2));
    mask.SetForeColor(1);
    mask.PaintRect(CHMIRect(0, 0, 96, 2));
    Canvas8 c(96, 2);
    // The mask is set across all 96 columns, so the last 32 stay hidden purely because it was
    // taken while the bounds were this narrow.
    c.SetBounds(0, 0, 8, 2);
    c.SetClipMask(mask);  // the words of columns 0..63, rows 0..1
    c.SetBounds(0, 0, 96, 2);  // the port grows; the mask is not taken again
    c.PaintRect(CHMIRect(0, 0, 96, 2));
    EXPECT_EQ(c.Pic()[1], std::string(64, '#') + std::string(32, '.'));
}

TEST(HMIGraphPort, ColourSaverCanTakeTheForeColourFromAStream)
{
    Canvas8 c(2, 2);
    const uint8_t bytes[] = {42, 7};
    CDataStreamTable stream(bytes, 2);
    {
        // The constructor takes one byte from the stream as the fore colour. Leaving the inner
        // block restores both colours, even the back colour changed in between, but does not
        // rewind the stream, so 7 is read next.
        CHMIGraphPortColorSaver saver(c, stream);
        EXPECT_EQ(c.GetForeColor(), 42);
        c.SetBackColor(9);
    }
    EXPECT_EQ(c.GetForeColor(), 1);
    EXPECT_EQ(c.GetBackColor(), 0);
    uint8_t next = 0;
    EXPECT_EQ(stream.Read(&next, 1), 1);
    EXPECT_EQ(next, 7);
}

TEST(HMIGraphPort, FillRectRowsTakesOneColourARowAndRestoresTheColours)
{
    // BeginRect gets the width, 4 - 1 = 3, and NextColor then answers 2, 3 and 4 for the three
    // rows from the top.
    struct Rainbow : CHMIRowColorSource {
        int width = 0, next = 2;
        void BeginRect(int w) override { width = w; }
        int NextColor() override { return next++; }
    } source;
    Canvas8 c(4, 4);
    c.FillRectRows(CHMIRect(1, 1, 4, 4), source);
    EXPECT_EQ(source.width, 3);
    EXPECT_EQ(c.Pic(), (Rows{"....", ".222", ".333", ".444"}));
    EXPECT_EQ(c.GetForeColor(), 1);
}


TEST(HMIGraphPort, BoundsPastTheDeviceNeverReachOutsideItsPixels)
{
    // A window partly off the device: every primitive stays on the device.
    static const CHMIBitmapData<16> image{{kHMIBitmap8 | kHMIBitmapSwap | 4, 4}, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}};
    Canvas8 c(4, 4);
    // The bounds may reach past the 4 by 4 device; the clip rectangle is the part they share. With
    // the origin at (2, 2), just the top left 2 by 2 pixels of the image fit.
    c.SetBounds(2, 2, 6, 6);
    EXPECT_EQ(c.GetClipRect(), CHMIRect(2, 2, 4, 4));
    c.SetOrigin(2, 2);
    c.MoveTo(0, 0);
    c.DrawImage(image.get());
    c.DrawPoint(3, 3);
    c.DrawLine(0, 0, 5, 3);
    c.MoveTo(1, 1);
    c.DrawString("AB");
    EXPECT_EQ(c.Pic()[0], "....");
    EXPECT_EQ(c.Pic()[1], "....");
}

TEST(HMIGraphPort, ClipMaskOfAPortReachingLeftOfTheDevice)
{
    CHMIOffScreen1 mask(CHMIPoint(8, 2));
    mask.SetForeColor(1);
    mask.DrawHLine(0, 1, 2);
    Canvas8 c(8, 2);
    // The bounds start left of and above the device, but mask bits go by device position: bits 0
    // to 2 of row 1 must let through device columns 0 to 2, not columns counted from -10.
    c.SetBounds(-10, -1, 18, 3);
    c.SetClipMask(mask);
    c.PaintRect(CHMIRect(-10, -1, 8, 2));
    EXPECT_EQ(c.Pic(), (Rows{"........", "###....."}));
}
