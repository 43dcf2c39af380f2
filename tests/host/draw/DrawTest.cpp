// Images, drawing contexts, graph ports, bitmap fonts and the image bank, on
// cairo image surfaces without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/draw/HostGlyphs.h"
#include "host/draw/LCGContext.h"
#include "host/draw/LGraphPort.h"
#include "host/ui/pane/LGraphPortOffScr.h"
#include "host/draw/LImageData.h"
#include "host/draw/LTextFont.h"
#include "host/os/os_cairo.h"
#include "host/os/os_image_file.h"
#include "host/os/os_view.h"

namespace {

// Rows are RowBytes apart, which is divided by 4 to count in 32-bit pixels. Row 0 is the top, each
// word holds alpha, red, green and blue from its highest byte down, and x and y are not checked.
uint32_t At(LCGImage& image, int x, int y) { return image.Pixels()[size_t(y) * (image.RowBytes() / 4) + size_t(x)]; }

// The shared fonts, glyph strips and image bank are used between these two calls, so tests that
// need them derive from this fixture. Tests on plain images and contexts do without it.
class HostDrawing : public ::testing::Test {
protected:
    void SetUp() override { StartHostDrawing(); }
    void TearDown() override { StopHostDrawing(); }
};

// A port over an image of its own, as an off-screen pane has.
struct ImagePort {
    // The port has no pane, hence the null. The image must have its size before BeginDraw, and
    // drawing stays open until the destructor, so tests read the pixels while the port is still in
    // use.
    ImagePort(int w, int h) : port(nullptr)
    {
        port.SetImageSize(LSize{w, h});
        port.BeginDraw();
    }
    ~ImagePort() { port.EndDraw(); }
    uint32_t operator()(int x, int y) { return At(*port.Image(), x, y); }
    LGraphPortOffScr port;
};

TEST(Images, RowStridesOfBothKinds)
{
    struct Case {
        bool mask;
        int width;
        unsigned bytes;
    } cases[] = {{false, 3, 12}, {true, 6, 32}, {true, 33, 64}, {true, 32, 32}, {false, 0, 0}};
    // A colour row takes 4 bytes a pixel, so 3 pixels give 12. A mask row takes its width rounded
    // up to a multiple of 32 as its number of bytes: 6 and 32 both give 32, and 33 gives 64.
    for (const Case& c : cases) {
        LCGImageARGB argb;
        LCGImageMask1Bit mask;
        // The two classes are siblings, so one side of the choice is cast to the base that both
        // can bind to.
        LCGImage& image = c.mask ? static_cast<LCGImage&>(mask) : argb;
        EXPECT_EQ(image.BytesPerRow(c.width), c.bytes) << c.mask << " " << c.width;
    }
    LCGImageARGB empty;
    EXPECT_FALSE(empty.Create(0, 4));
    EXPECT_FALSE(empty.HasPixels());
}

TEST(Images, MissingPngGivesAnEmptyImage)
{
    LCGImageARGB image;
    EXPECT_FALSE(image.LoadFile("/nonexistent/none.png"));
    EXPECT_EQ(image.IntWidth(), 0);
    EXPECT_FALSE(image.HasPixels());
    EXPECT_EQ(image.CreateNSImage(), nullptr);
    ASSERT_TRUE(image.Create(3, 2));
    // The caller owns the picture that comes back and has to release it; an image without pixels
    // gives null instead.
    void* picture = image.CreateNSImage();
    EXPECT_NE(picture, nullptr);
    os::ReleasePixbuf(picture);
}

TEST(Images, PngFilesBeyondTheSizeLimitsOrNotPngAreRefused)
{
    // mkdtemp writes the final name over the X characters, so this has to be an array that can be
    // changed.
    char tmpl[] = "/tmp/yubo-png-XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    const std::string dir = tmpl;
    struct Case {
        int width, height;
        bool loads;
    };
    // The limit holds for each side and is inclusive: a side of exactly kImageMaxSide loads, and
    // one pixel more in width or in height is refused. The other side is 1, which keeps the
    // pictures small.
    const Case cases[] = {
        {os::kImageMaxSide, 1, true}, {os::kImageMaxSide + 1, 1, false}, {1, os::kImageMaxSide + 1, false}};
    for (const Case& c : cases) {
        const std::string path = dir + "/picture.png";
        ASSERT_TRUE(os::SavePng(path, os::RgbaImage(c.width, c.height, 0xFF102030u)));
        LCGImageARGB image;
        EXPECT_EQ(image.LoadFile(path), c.loads) << c.width << " x " << c.height;
        // A refused file leaves the image without a size rather than with the one its header
        // named.
        EXPECT_EQ(image.IntWidth(), c.loads ? c.width : 0);
    }
    const std::string text = dir + "/text.png";
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before LoadFile reads it.
    std::ofstream(text) << "not a picture";
    LCGImageARGB image;
    EXPECT_FALSE(image.LoadFile(text));
    std::filesystem::remove_all(dir);
}

TEST(Contexts, FillIsTopDownAndOutsidePartsDrawIntoAScratchPixel)
{
    LCGImageARGB image;
    ASSERT_TRUE(image.Create(100, 100));
    LCGContext ctx;
    ASSERT_TRUE(ctx.AttachImage(&image));
    ctx.SetFillColor(0xFF0000, true);
    ctx.FillRect(LCGRect{0, 0, 10, 10});
    EXPECT_EQ(At(image, 5, 5), 0xFFFF0000u);
    // A canvas counting from the bottom would have put the fill in rows 90 to 99, where this pixel
    // lies.
    EXPECT_EQ(At(image, 5, 95), 0u);
    EXPECT_EQ(At(image, 10, 10), 0u) << "right and bottom exclusive";

    LCGContext outside;
    const LRect far{200, 200, 300, 300};
    // A part that misses the image is no error. The context gets a single pixel of its own, so
    // callers can draw without checking first, and the fill below must not reach the image.
    ASSERT_TRUE(outside.AttachImage(&image, &far));
    EXPECT_EQ(outside.Width(), 1.0f);
    outside.SetFillColor(0x00FF00, true);
    outside.FillRect(LCGRect{0, 0, 100, 100});
    for (int y = 0; y < 100; y += 9)
        for (int x = 0; x < 100; x += 9) ASSERT_NE(At(image, x, y), 0xFF00FF00u);

    LCGContext part;
    const LRect corner{90, 90, 200, 200};
    ASSERT_TRUE(part.AttachImage(&image, &corner));
    // The part is cut to the image, so 90 to 200 leaves 10 columns. Its own origin is the part's
    // corner, which is why a fill at (0, 0) lands on (90, 90).
    EXPECT_EQ(part.Width(), 10.0f);
    part.SetFillColor(0x0000FF, true);
    part.FillRect(LCGRect{0, 0, 1, 1});
    EXPECT_EQ(At(image, 90, 90), 0xFF0000FFu);
}

TEST(Contexts, SettingTheSameColourAgainCostsNothingUnlessForced)
{
    LCGImageARGB image;
    ASSERT_TRUE(image.Create(4, 4));
    LCGContext ctx;
    ASSERT_TRUE(ctx.AttachImage(&image));
    ctx.SetFillColor(0, false);
    ctx.SetFillColor(0, false);
    // The first call counts even for colour 0, since a new context has no colour set yet. The
    // second asks for the same colour without force and is skipped.
    EXPECT_EQ(ctx.ColourUpdates(), 1);
    ctx.SetFillColor(0, true);
    EXPECT_EQ(ctx.ColourUpdates(), 2);
    ctx.SetFillColor(0x123456, false);
    EXPECT_EQ(ctx.ColourUpdates(), 3);
}

// Pictures placed 1:1 at whole pixels are written by the canvas itself; every
// pixel must be the one the drawing library writes for the same call.
TEST(Contexts, OneToOneImagesGiveTheDrawingLibrarysPixels)
{
    // Every alpha with premultiplied colours, every seventh pixel odd (colour
    // above alpha: the library's sum saturates), over arbitrary pixels.
    constexpr int kW = 64, kH = 40, kCanvasW = 80, kCanvasH = 50;
    // A fixed seed gives the same pixels on each run, so a mismatch can be repeated. The unsigned
    // arithmetic wraps by definition.
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    std::vector<uint32_t> source(kW * kH), opaque(kW * kH), under(kCanvasW * kCanvasH);
    std::vector<uint8_t> bits(kH * 12);
    for (int i = 0; i < kW * kH; ++i) {
        // Alpha runs through 0 to 255 ten times over the 2560 pixels.
        const uint32_t a = uint32_t(i) % 256, r = next() >> 8;
        uint32_t word = a << 24;
        // Premultiplying scales each channel by alpha: 200 at alpha 128 becomes 200 * 128 / 255 =
        // 100. Every seventh pixel keeps its raw channels instead.
        for (int shift = 0; shift < 24; shift += 8)
            word |= (i % 7 == 0 ? (r >> shift) & 0xFF : ((r >> shift) & 0xFF) * a / 255) << shift;
        source[size_t(i)] = word;
        opaque[size_t(i)] = word | 0xFF000000u;
    }
    for (auto& pixel : under) pixel = next();
    for (auto& byte : bits) byte = uint8_t(next() >> 16);
    const os::PixelSource argb{os::PixelSource::Format::Argb, source.data(), kW, kH, kW * 4, {}};
    os::PixelSource solid{os::PixelSource::Format::Argb, opaque.data(), kW, kH, kW * 4, {}};
    // The flag has to agree with the data: each word in opaque was given alpha 255 above.
    solid.opaque = true;
    // One bit a pixel here: a row of 12 bytes has 96 bits for a width of 90.
    const os::PixelSource mask{os::PixelSource::Format::Mask, bits.data(), 90, kH, 12, {}};
    // The source rectangle is in picture pixels, the other two are in canvas pixels. Equal sizes
    // of source and destination make a case 1:1. The mask case starts at column 3, so its bits do
    // not begin on a byte boundary.
    struct Case {
        const os::PixelSource* image;
        os::RectI src;
        os::RectF dest;
        os::RectF clip;
    } cases[] = {
        {&argb, {0, 0, kW, kH}, {2, 1, kW, kH}, {0, 0, kCanvasW, kCanvasH}},
        {&argb, {3, 2, 30, 20}, {-3, -1, 30, 20}, {0, 0, kCanvasW, kCanvasH}},  // partly outside the canvas
        {&argb, {0, 0, kW, kH}, {25, 14, kW, kH}, {30, 20, 9, 3}},              // clipped
        {&argb, {0, 0, kW, kH}, {1, 1, kW, kH}, {2.5, 1, 9, 5}},                // clip between pixels
        {&argb, {0, 0, kW, kH}, {0, 0, kW, kH}, {90, 30, 4, 4}},                // clipped away
        {&solid, {1, 1, 50, 30}, {4, 2, 50, 30}, {0, 3, kCanvasW, kCanvasH}},
        {&mask, {3, 0, 80, kH}, {-1, 2, 80, kH}, {0, 0, 77, 48}},
        {&argb, {0, 0, 30, 10}, {1, 1, 60, 10}, {0, 0, kCanvasW, kCanvasH}},  // stretched: the library's own
    };
    for (size_t c = 0; c < std::size(cases); ++c) {
        std::vector<uint32_t> result[2];
        // Pass 0 lets the drawing library paint and pass 1 the canvas itself. Both start from the
        // same underlying pixels, so a wrong blend shows as well as a pixel that should have been
        // left alone.
        for (int direct = 0; direct < 2; ++direct) {
            result[direct] = under;
            os::SetCopyImagesDirectly(direct != 0);
            auto canvas = os::Canvas::OverArgb(result[direct].data(), kCanvasW, kCanvasH, kCanvasW * 4);
            ASSERT_TRUE(canvas);
            canvas->SetFillRgb(0x3366CC);
            canvas->ClipTo(cases[c].clip);
            canvas->DrawImage(*cases[c].image, cases[c].src, cases[c].dest);
        }
        // The switch belongs to no single canvas, and a failed ASSERT below returns at once, so it
        // is set on again before the comparison.
        os::SetCopyImagesDirectly(true);
        for (size_t i = 0; i < under.size(); ++i)
            ASSERT_EQ(result[1][i], result[0][i]) << "case " << c << " pixel " << i % kCanvasW << "," << i / kCanvasW;
    }
}

TEST_F(HostDrawing, OffScreenPortImageHasAtLeastOnePixelEachWay)
{
    LGraphPortOffScr port(nullptr);
    port.SetImageSize(LSize{0, 5});
    // A width of 0 is raised to 1 and the height of 5 stays, so that there is an image to draw
    // into even when a pane has no extent.
    EXPECT_EQ(port.GetSize(), (LSize{1, 5}));
    EXPECT_EQ(port.GetPortRect(), (LRect{0, 0, 1, 5}));
}

TEST_F(HostDrawing, FrameImageLeavesTheCentreUntouched)
{
    LCGImageARGB frame;
    ASSERT_TRUE(frame.Create(30, 30));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) frame.Pixels()[y * 30 + x] = 0xFF000000u | uint32_t(x << 8 | y);
    ImagePort p(100, 40);
    p.port.DrawFrameImage(&frame, LRect{0, 0, 100, 40});
    EXPECT_EQ(p(0, 0), 0xFF000000u);                      // top-left corner from (0, 0)
    EXPECT_EQ(p(99, 39), 0xFF000000u | (29 << 8) | 29);  // bottom-right corner from (29, 29)
    // The corners are 10 by 10, which leaves rows 10 to 29 for the edge. Row 20 is halfway down
    // those 20 rows, so it takes the source row halfway down its 10, which is 15.
    EXPECT_EQ(p(5, 20), 0xFF000000u | (5 << 8) | 15);    // left edge: source rows 10-19 stretched over 20 rows
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 90; ++x) ASSERT_EQ(p(x, y), 0u) << x << "," << y;
}

TEST_F(HostDrawing, TextExtentsOfTheFixedFont)
{
    LTextFontBmp* font = HostFontFixed6x8();
    struct Case {
        const char* text;
        int spacing;
        LRect extent;
    } cases[] = {
        {"AB\rC", 2, {0, 0, 12, 18}}, {"", 2, {0, 0, 0, -2}}, {nullptr, 2, {0, 0, 0, 0}},
        {"AB\r", 0, {0, 0, 12, 8}},   {"\r\rABC", 1, {0, 0, 18, 26}},
    };
    // The height is lines * (8 + spacing) - spacing: two lines with spacing 2 give 18, and three
    // with spacing 1 give 26. An empty text has no lines, which leaves -2, while null gives an
    // empty rectangle. A return at the end opens no further line, so "AB\r" stays 8 high, and the
    // width is that of the longest line.
    for (const Case& c : cases) EXPECT_EQ(font->GetTextExtent(c.text, c.spacing), c.extent) << (c.text ? c.text : "null");
}

TEST_F(HostDrawing, ProportionalExclamationMarkAdvancesTwoAndPaintsItsColumns)
{
    ImagePort p(20, 10);
    p.port.mFont = HostFontProp6x8();
    p.port.SetTextColor(0xFFFFFF);
    p.port.SetBackColor(0x000000);
    p.port.DrawText("!");
    // The pen moves by the width of this character, not by the 6 columns of the cell.
    EXPECT_EQ(p.port.mPen.x, 2);
    // Columns 2 and 3 of the cell land at the pen: ink, then the blank column.
    bool ink = false;
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(p(1, y), 0xFF000000u) << "the glyph's blank column is background";
        EXPECT_EQ(p(2, y), 0u) << "nothing beyond the advance";
        ink |= p(0, y) == 0xFFFFFFFFu;
    }
    EXPECT_TRUE(ink);

    LGraphPort& fixed = p.port;
    fixed.mFont = HostFontFixed6x8();
    // The pen goes back to the start, so that its position afterwards is the advance alone.
    fixed.mPen = LPoint{};
    fixed.DrawText("!");
    EXPECT_EQ(fixed.mPen.x, 6);
    fixed.mFont->DrawChar(&fixed, 0);
    EXPECT_EQ(fixed.mPen.x, 6) << "a character below the strip neither draws nor moves";
}

TEST_F(HostDrawing, BackOnlyColoursPaintJustTheBackground)
{
    // The glyph's own pixels: the same character in white on black.
    ImagePort glyph(10, 10);
    glyph.port.mFont = HostFontFixed6x8();
    glyph.port.SetTextColor(0xFFFFFF);
    glyph.port.SetBackColor(0x000000);
    glyph.port.DrawText("I");

    ImagePort p(10, 10);
    p.port.mFont = HostFontFixed6x8();
    // A colour of -1 means that this part is not painted at all; the background still is.
    p.port.SetTextColor(-1);
    p.port.SetBackColor(0x000000);
    p.port.DrawText("I");
    // Each of the 48 cell pixels falls into one of the two counts. Both must end above zero, or a
    // blank or solid glyph would pass the comparison without testing anything.
    int back = 0, clear = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 6; ++x) {
            (p(x, y) == 0xFF000000u ? back : clear)++;
            if (glyph(x, y) == 0xFFFFFFFFu) {
                EXPECT_EQ(p(x, y), 0u) << x << "," << y << ": the glyph's own pixel stays untouched";
            } else {
                EXPECT_EQ(p(x, y), 0xFF000000u) << x << "," << y << ": the background is painted";
            }
        }
    EXPECT_GT(back, 0);
    EXPECT_GT(clear, 0) << "the glyph's own pixels stay untouched";
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // The cell is 6 by 8, so the remaining columns and rows of the image must stay
            // transparent.
            if (x >= 6 || y >= 8) {
                EXPECT_EQ(p(x, y), 0u) << x << "," << y << ": outside the character's cell";
            }
        }
}

TEST_F(HostDrawing, CentredTextStartsHalfItsWidthToTheLeft)
{
    ImagePort p(60, 10);
    p.port.mFont = HostFontFixed6x8();
    p.port.mPen = LPoint{30, 0};
    p.port.DrawTextCentered("ABCDE");
    // Five characters of 6 pixels are 30 wide: the text starts at 30 - 15 = 15 and leaves the pen
    // at its right end, 45.
    EXPECT_EQ(p.port.mPen.x, 30 - 15 + 30);
}

TEST_F(HostDrawing, GlyphTablesHaveTheirRecordCounts)
{
    LTextBitmap1* strip8 = HostBitmap6x8();
    LTextBitmap1* strip9 = HostBitmap6x9();
    ASSERT_NE(strip8->GetMask(), nullptr);
    ASSERT_NE(strip9->GetMask(), nullptr);
    EXPECT_EQ(strip8->GetGlyphRect(255).Width(), 6);
    // A code outside the range of its strip gives an empty rectangle instead of a place beyond the
    // table.
    EXPECT_EQ(strip8->GetGlyphRect(0), LRect{});
    EXPECT_EQ(strip9->GetGlyphRect(31), LRect{});
    EXPECT_EQ(HostFontProp6x8()->GetCharWidth(' '), 4);
    // A truncated table leaves the strip unusable instead of reading past it.
    LTextBitmap1 cut(kHostGlyphs6x8, 100, 6, 8, 1, 255);
    EXPECT_EQ(cut.GetMask(), nullptr);
    // Code 65 lies within the stated range of 1 to 255 and is still refused, because a table that
    // is too short rules out the whole strip, not just the glyphs past its end.
    EXPECT_EQ(cut.GetGlyphRect(65), LRect{});
}

TEST_F(HostDrawing, AMissingImageIdGetsOneStandByImage)
{
    LImageBank* bank = ImageBank();
    const int before = bank->Count();
    LImageData* first = bank->GetImage(4242);
    // The stand-by is kept under its id, so later look-ups return the same object and the bank
    // does not grow with each call.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bank->GetImage(4242), first);
    EXPECT_EQ(bank->Count(), before + 1);
    EXPECT_EQ(first->GetSize(), (LSize{0, 0}));

    // A registered file that is missing: the registration stays first and decides.
    bank->Register(4250, "NoSuchPicture.png");
    LImageData* standBy = bank->GetImage(4250);
    bank->GetImage(4250);
    // One stand-by for 4242, then the registration of 4250 and the stand-by for its missing file
    // make three. The second look-up of 4250 adds nothing.
    EXPECT_EQ(bank->Count(), before + 3);
    EXPECT_EQ(standBy->GetSize(), (LSize{0, 0}));
}

TEST_F(HostDrawing, ResourceImagesLoadOnFirstLookUpAndShareBuckets)
{
    LImageBank* bank = ImageBank();
    bank->RegisterResourceImages();
    const int count = bank->Count();
    // An exact number holds only if the bank carries nothing over from other tests, such as the
    // stand-by images they cause.
    EXPECT_EQ(count, 31);
    bank->Register(130, "ChStrip.png");
    EXPECT_EQ(bank->Count(), count) << "the first registration loaded";
    LImageDataRef strip(130);
    EXPECT_EQ(strip->GetSize(), (LSize{36, 161}));
    // The look-up has to compare the id itself, since sharing a bucket would otherwise hand out
    // the strip for 138.
    LImageDataRef other(138);  // same bucket as 130, never registered
    EXPECT_NE(other.Get(), strip.Get());
    EXPECT_EQ(other->GetSize(), (LSize{0, 0}));
    ImagePort p(40, 170);
    strip->DrawAt(&p.port, nullptr, nullptr);
    EXPECT_EQ(p(1, 1) >> 24, 0xFFu) << "the strip picture is opaque";
    // A file without transparency is known to be opaque; one with it is not.
    EXPECT_TRUE(static_cast<LImageDataRGB*>(strip.Get())->GetCGImage()->opaque);
    LImageDataRef knob(131);
    // Ends the test if the knob did not load, ahead of the cast below, which is not checked at run
    // time.
    ASSERT_EQ(knob->GetSize(), (LSize{15, 22}));
    EXPECT_FALSE(static_cast<LImageDataRGB*>(knob.Get())->GetCGImage()->opaque);
}

// A panel picture that can't be read leaves its place blank, and standard
// error names its file once a run (however often it is looked up, ahead or
// on demand), with what is wrong with it.
TEST_F(HostDrawing, APictureThatCantBeReadIsNamedOnceOnStandardError)
{
    char tmpl[] = "/tmp/yubo-images-XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    const std::string dir = tmpl;
    std::ifstream in(LImageBank::ResourceDir() + "/ChStrip.png", std::ios::binary);
    // The extra parentheses keep the line from being read as the declaration of a function.
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Half of the picture and its first 8 bytes are used below, so the sample must be long enough
    // for both to be real cuts.
    ASSERT_GT(png.size(), 200u);
    // Each case fails at another stage: no file, data that ends halfway, no bytes, plain text, and
    // a valid 8-byte PNG signature followed by a broken header. The last member tells a missing
    // file from an empty one, as both have no bytes.
    const struct {
        const char* name;
        std::string bytes;  // none: no such file
        const char* why;
        bool file = true;
    } cases[] = {
        {"Missing.png", "", "missing", false},
        {"Cut.png", png.substr(0, png.size() / 2), "not a PNG picture"},
        {"Empty.png", "", "not a PNG picture"},
        {"Text.png", "not a picture\n", "not a PNG picture"},
        {"Header.png", png.substr(0, 8) + std::string(64, '\xFF'), "not a PNG picture"},
    };
    int id = 4300;
    LImageBank bank;
    for (const auto& c : cases) {
        if (c.file) std::ofstream(dir + "/" + c.name, std::ios::binary) << c.bytes;
        bank.Register(++id, c.name);
    }
    std::vector<int> ids;
    for (int i = 4301; i <= id; ++i) ids.push_back(i);
    // Starts before Prefetch, since a message may come from the loading ahead as well as from a
    // look-up.
    testing::internal::CaptureStderr();
    {
        LImageBank::ScopedResourceDir folder(dir);
        bank.Prefetch(ids);
        // Each file is asked for once ahead and three times on demand, which gives a repeated
        // message every chance to appear.
        for (int round = 0; round < 3; ++round)
            for (int i : ids) EXPECT_EQ(bank.GetImage(i)->GetSize(), (LSize{0, 0})) << i;
    }
    const std::string said = testing::internal::GetCapturedStderr();
    for (const auto& c : cases) {
        const std::string path = dir + "/" + c.name;
        const size_t at = said.find(path);
        ASSERT_NE(at, std::string::npos) << c.name << ": " << said;
        // The first and the last place of the path are the same only when it occurs once. The
        // messages are searched by path, so their order does not matter.
        EXPECT_EQ(at, said.rfind(path)) << "named once: " << said;
        const std::string line = said.substr(at, said.find('\n', at) - at);
        EXPECT_NE(line.find(c.why), std::string::npos) << line;
        EXPECT_NE(line.find("blank"), std::string::npos) << line;
    }
    std::filesystem::remove_all(dir);
}

TEST_F(HostDrawing, PrefetchedPicturesAreThoseALookUpLoadsAndTheirPathsAreTakenAtTheStart)
{
    // One bank prefetches, the other loads on look-up; both hold a missing file too.
    LImageBank ahead, onDemand;
    for (LImageBank* bank : {&ahead, &onDemand}) {
        bank->Register(166, "BackgroundC.png");
        bank->Register(131, "FaderKnob.png");
        bank->Register(4251, "NoSuchPicture.png");
    }
    // 131 comes after the missing 4251, so one picture that fails must not stop the rest, and an
    // id without a registration is passed over.
    ahead.Prefetch({166, 4251, 131, 4242});  // 4242: never registered
    {
        // A folder changed after the start does not reach the worker.
        LImageBank::ScopedResourceDir elsewhere("/nonexistent");
        // Nothing here waits for the worker, so this holds only if IsLoaded itself waits for a
        // picture that is still being loaded.
        EXPECT_TRUE(ahead.IsLoaded(131));
        EXPECT_TRUE(ahead.IsLoaded(166));
    }
    EXPECT_FALSE(onDemand.IsLoaded(166)) << "nothing loads before a look-up";
    for (int id : {166, 131}) {
        LCGImage* a = ahead.Find(id)->GetImage();
        // Find loads the picture here, with the real folder in force again since the block above
        // has ended.
        LCGImage* b = onDemand.Find(id)->GetImage();
        ASSERT_TRUE(a->HasPixels() && b->HasPixels());
        ASSERT_EQ(a->IntWidth(), b->IntWidth());
        ASSERT_EQ(a->IntHeight(), b->IntHeight());
        // Compares whole rows, after the sizes were found equal, so both banks must have decoded
        // the same pixels.
        EXPECT_EQ(std::memcmp(a->Pixels(), b->Pixels(), size_t(a->RowBytes()) * size_t(a->IntHeight())), 0)
            << "picture " << id;
    }
    // Find reports a picture that could not be loaded as null, while GetImage puts an empty
    // stand-by in its place, so its callers need no check.
    EXPECT_EQ(ahead.Find(4251), nullptr);
    EXPECT_EQ(ahead.GetImage(4251)->GetSize(), (LSize{0, 0}));
    // A bank that goes while its worker runs waits for it.
    auto quick = std::make_unique<LImageBank>();
    quick->Register(166, "BackgroundC.png");
    quick->Prefetch({166});
    // Destroyed right after the start, when the worker may still be writing into the bank.
    quick.reset();
}

}  // namespace
