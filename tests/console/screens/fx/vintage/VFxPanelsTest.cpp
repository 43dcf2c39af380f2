// The vintage page frame: the page base, the tiled front and lower panels,
// the units' background panes and the three panel painters.
#include "console/screens/fx/vintage/VFxPanels.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/screens/fx/vintage/VFxImages.h"
#include "support/GraphTestSupport.h"
#include "support/LcdWidgetFixture.h"
#include "console/screens/fx/vintage/VFxTestPictures.h"

using vfxvintagetest::PicturePixel;

namespace {

constexpr int kVFxTestScreenColor = 17;

// A front panel of 71 rows: seventeen whole body repetitions and one cut.
class VFxTestFrontPanel71 : public CVFxPaneFrontPanel {
public:
    VFxTestFrontPanel71(CDataStream& stream, CHMIPane* parent) : CVFxPaneFrontPanel(stream, parent, 71, nullptr) {}
};

// A 702 x 236 page area at (4, 4) of the screen.
class VFxPageArea : public CHMIPaneRect {
public:
    using CHMIPaneRect::CHMIPaneRect;
};

class VFxPanels : public lcdwidgettest::LcdWidgets {
protected:
    void SetUp() override
    {
        LcdWidgets::SetUp();
        CreateVFxPainters();
    }
    void TearDown() override
    {
        LcdWidgets::TearDown();
        DestroyVFxPainters();
    }
    // Opens a page area holding what `body` adds; answers the area's pane.
    CHMIPane* OpenPage(const std::function<void(CHMIScriptBuilder&)>& body)
    {
        CHMIWindow* w = OpenScreen(
            [&](CHMIScriptBuilder& b) {
                b.Add<VFxPageArea>(HMIPt(4, 4), HMISz(kVFxPageWidth, kVFxPageHeight)).Children(body);
            },
            kVFxTestScreenColor);
        return w ? w->GetFirstChild() : nullptr;
    }
    int PagePixel(int x, int y) const { return ScreenPixel(4 + x, 4 + y); }
    // Rows y0.. of the page against the picture each should show: `rowOf(y)`
    // answers {picture, picture row}; every column of the 702 is compared.
    template <class RowOf>
    void ExpectRows(int top, int rows, RowOf rowOf)
    {
        for (int y = 0; y < rows; ++y) {
            const auto [image, row] = rowOf(y);
            int wrong = 0;
            for (int x = 0; x < kVFxPageWidth; ++x) wrong += PagePixel(x, top + y) != PicturePixel(image, x, row);
            EXPECT_EQ(wrong, 0) << "panel row " << y << " should be row " << row << " of picture " << image;
        }
    }
};

struct VFxPictureRow {
    int image;
    int row;
};

TEST_F(VFxPanels, FrontPanelTilesItsBodyBetweenTheEdgesCuttingTheLastRepetition)
{
    struct Case {
        const char* name;
        std::function<void(CHMIScriptBuilder&)> add;
        int height;
        int scriptTop = 0;  // rows scriptTop..scriptBottom - 1 are the panel script's
        int scriptBottom = 0;
    };
    const Case cases[] = {
        {"Halvern 70: 1 + 17 x 4 + 1", [](CHMIScriptBuilder& b) { b.Add<CVFxHalvernPaneBg>(HMIPt(0, 0)); }, 70, 12, 59},
        {"Dextal 94: 1 + 23 x 4 + 1", [](CHMIScriptBuilder& b) { b.Add<CVFxDextalPaneBg>(HMIPt(0, 0)); }, 94, 14, 82},
        {"71: seventeen whole and one row", [](CHMIScriptBuilder& b) { b.Add<VFxTestFrontPanel71>(HMIPt(0, 0)); }, 71},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHMIPane* area = OpenPage(c.add);
        ASSERT_NE(area, nullptr);
        CHMIPane* panel = area->GetFirstChild();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetSize(), CHMIPoint(kVFxPageWidth, c.height));
        EXPECT_EQ(panel->GetBackColor(), 0);
        const int h = c.height;
        auto rowOf = [h](int y) {
            if (y == 0) return VFxPictureRow{kVFxImgFrontTop, 0};
            if (y == h - 1) return VFxPictureRow{kVFxImgFrontBottom, 0};
            return VFxPictureRow{kVFxImgFrontBody, (y - 1) % 4};
        };
        // The rows the panel's own script leaves alone.
        ExpectRows(0, c.scriptTop ? c.scriptTop : h, rowOf);
        if (c.scriptBottom)
            ExpectRows(c.scriptBottom, h - c.scriptBottom, [&](int y) { return rowOf(c.scriptBottom + y); });
        EXPECT_EQ(PagePixel(10, h), kVFxTestScreenColor) << "nothing below the panel";
        Group().CloseWindows(-1, -1);
    }
}

// A page base with a lower panel down to the page's bottom at (0, 70): 166
// rows, 161 of body (forty whole repetitions and one row).
TEST_F(VFxPanels, UnderPanelWithoutScriptDrawsOnlyItsPicturesDownToTheParentsBottom)
{
    CHMIPane* area = OpenPage([](CHMIScriptBuilder& b) {
        b.Add<CLCDPaneVFxBase>(HMIPt(0, 0)).Children([](CHMIScriptBuilder& c) {
            c.Add<CVFxPaneUnderPanel>(HMIPt(0, 70), nullptr, -1);
        });
    });
    ASSERT_NE(area, nullptr);
    CHMIPane* base = area->GetFirstChild();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetSize(), CHMIPoint(kVFxPageWidth, kVFxPageHeight));
    CHMIPane* under = base->GetFirstChild();
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->GetRect(), CHMIRect(0, 70, kVFxPageWidth, kVFxPageHeight));
    EXPECT_EQ(under->GetBackColor(), 3);
    constexpr int h = kVFxPageHeight - 70;
    ExpectRows(70, h, [](int y) {
        if (y < 4) return VFxPictureRow{kVFxImgUnderTop, y};
        if (y == h - 1) return VFxPictureRow{kVFxImgUnderBottom, 0};
        return VFxPictureRow{kVFxImgUnderBody, (y - 4) % 4};
    });
    // Above the lower panel the base's black bar.
    EXPECT_EQ(PagePixel(0, 0), 0);
    EXPECT_EQ(PagePixel(701, 69), 0);
}

TEST_F(VFxPanels, UnderPanelCutsItsLastBodyAndDrawsItsScriptOverThePictures)
{
    static const std::vector<uint8_t> script = CVFxDrawScriptWriter().BarIn(36, CHMIRect(10, 5, 20, 9)).End();
    CHMIPane* area = OpenPage([](CHMIScriptBuilder& b) {
        b.Add<CVFxPaneUnderPanel>(HMIPt(0, 0), script.data(), 31);  // 26 body rows: six whole and two
    });
    ASSERT_NE(area, nullptr);
    ExpectRows(0, 4, [](int y) { return VFxPictureRow{kVFxImgUnderTop, y}; });
    EXPECT_EQ(PagePixel(10, 5), 36);
    EXPECT_EQ(PagePixel(19, 8), 36);
    EXPECT_EQ(PagePixel(20, 8), PicturePixel(kVFxImgUnderBody, 20, 0));
    ExpectRows(9, 21, [](int y) { return VFxPictureRow{kVFxImgUnderBody, (y + 5) % 4}; });
    ExpectRows(30, 1, [](int) { return VFxPictureRow{kVFxImgUnderBottom, 0}; });
    EXPECT_EQ(PagePixel(10, 31), kVFxTestScreenColor);
}

TEST_F(VFxPanels, BackgroundPanesHaveTheirSizesAndBackColours)
{
    struct Case {
        const char* name;
        std::function<void(CHMIScriptBuilder&)> add;
        CHMIPoint size;
        int back;  // -1: the parent's
    };
    const Case cases[] = {
        {"Tapella", [](CHMIScriptBuilder& b) { b.Add<CVFxTapellaPaneBg>(HMIPt(60, 0)); }, CHMIPoint(0, 0), -1},
        {"Halvern", [](CHMIScriptBuilder& b) { b.Add<CVFxHalvernPaneBg>(HMIPt(0, 0)); }, CHMIPoint(702, 70), 0},
        {"Dextal", [](CHMIScriptBuilder& b) { b.Add<CVFxDextalPaneBg>(HMIPt(0, 98)); }, CHMIPoint(702, 94), 0},
        {"Veltro", [](CHMIScriptBuilder& b) { b.Add<CVFxVeltroPaneBg>(HMIPt(0, 98)); }, CHMIPoint(0, 0), 3},
        {"Dimmo", [](CHMIScriptBuilder& b) { b.Add<CVFxDimmoPaneBg>(HMIPt(0, 0)); }, CHMIPoint(0, 0), 3},
        {"Sweepo", [](CHMIScriptBuilder& b) { b.Add<CVFxSweepoPaneBg>(HMIPt(0, 0)); }, CHMIPoint(0, 0), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHMIPane* area = OpenPage([&](CHMIScriptBuilder& b) {
            b.Add<CLCDPaneVFxBase>(HMIPt(0, 0)).Children(c.add);
        });
        ASSERT_NE(area, nullptr);
        CHMIPane* bg = area->GetFirstChild()->GetFirstChild();
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->GetSize(), c.size);
        EXPECT_EQ(bg->GetBackColor(), c.back < 0 ? bg->GetParent()->GetBackColor() : c.back);
        Group().CloseWindows(-1, -1);
    }
}

// ---------------------------------------------------------------------------

struct VFxPainterCase {
    const char* name;
    LCDFramePainterProc* painter;
    int topLeft, topRight, bottomLeft, bottomRight;  // the plain frame's corner pixels (-1: a corner picture)
    int left, right, top, bottom, fill;
};

TEST(VFxPainters, EachPainterFillsAndFramesWithItsColours)
{
    CreateVFxPainters();
    const VFxPainterCase cases[] = {
        {"front sink", &VFxPainterFrontSink, -1, -1, -1, -1, 1, 211, 2, 211, 0},
        {"Retra plain", &VFxPainterRetraPlain, 37, 3, 3, 1, 97, 72, 97, 72, 3},
        {"Tapella green", &VFxPainterTapellaGrn, -1, -1, -1, -1, 105, 105, 105, 105, 105},
    };
    const CHMIRect r(10, 10, 60, 40);
    for (const VFxPainterCase& c : cases) {
        SCOPED_TRACE(c.name);
        graphtest::LcdCanvas canvas;
        canvas.port.SetBackColor(17);
        canvas.port.FillRect(CHMIRect(0, 0, 80, 60));
        CLCDFrameDraw* painter = LCDResolvePainter(LCDScriptRefPainter(c.painter));
        ASSERT_NE(painter, nullptr);
        painter->DrawFilled(canvas.port, r);
        auto at = [&](int x, int y) { return graphtest::PaletteIndexOf(*canvas.device.PixelWord(x, y)); };
        EXPECT_EQ(at(10, 25), c.left);
        EXPECT_EQ(at(59, 25), c.right);
        EXPECT_EQ(at(35, 10), c.top);
        EXPECT_EQ(at(35, 39), c.bottom);
        EXPECT_EQ(at(35, 25), c.fill);
        // The edges stop short of the corners: each corner keeps its colour.
        if (c.topLeft >= 0) {
            EXPECT_EQ(at(10, 10), c.topLeft);
            EXPECT_EQ(at(59, 10), c.topRight);
            EXPECT_EQ(at(10, 39), c.bottomLeft);
            EXPECT_EQ(at(59, 39), c.bottomRight);
        }
        EXPECT_EQ(at(9, 9), 17);
        EXPECT_EQ(at(60, 40), 17);
    }
    DestroyVFxPainters();
}

// One pixel wide, the plain frame plots its top-left and top-right pixels on
// the same spot: the later one, colour 3, stays.
TEST(VFxPainters, RetraPlainOnePixelWideLeavesTheTopRightColour)
{
    CreateVFxPainters();
    graphtest::LcdCanvas canvas;
    gVFxFrmDrawRetraPlain->DrawFilled(canvas.port, CHMIRect(5, 5, 6, 20));
    EXPECT_EQ(graphtest::PaletteIndexOf(*canvas.device.PixelWord(5, 5)), 3);
    EXPECT_EQ(graphtest::PaletteIndexOf(*canvas.device.PixelWord(5, 19)), 1);
    DestroyVFxPainters();
}

// Scripts made before the painters exist name each painter of the moment, and
// the new ones after the painters are made again.
TEST(VFxPainters, ReferencesResolveToThePaintersOfTheMoment)
{
    const RefIndex refs[] = {LCDScriptRefPainter(&VFxPainterFrontSink), LCDScriptRefPainter(&VFxPainterRetraPlain),
                             LCDScriptRefPainter(&VFxPainterTapellaGrn)};
    EXPECT_EQ(LCDResolvePainter(refs[0]), nullptr);
    for (int round = 0; round < 2; ++round) {
        CreateVFxPainters();
        EXPECT_EQ(LCDResolvePainter(refs[0]), gVFxFrmDrawFrontSink);
        EXPECT_EQ(LCDResolvePainter(refs[1]), gVFxFrmDrawRetraPlain);
        EXPECT_EQ(LCDResolvePainter(refs[2]), gVFxTapellaFrmDrawGrn);
        DestroyVFxPainters();
        EXPECT_EQ(LCDResolvePainter(refs[1]), nullptr);
    }
}

}  // namespace
