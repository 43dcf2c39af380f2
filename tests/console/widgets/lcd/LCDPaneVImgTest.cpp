// Image panes and buttons: the frame shown for a value, what a press does
// for each kind (by the enter key and by a click), ALL outside a group, the
// sizes of the kinds, the coloured buttons' captions, and the popup button.
#include "console/widgets/lcd/LCDPaneVImg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "console/hmi/input/HMIKey.h"
#include "console/widgets/lcd/LCDDrawnImage.h"
#include "support/ScopedGlobal.h"
#include "support/WidgetTestKit.h"

namespace {

using widgettest::Int;
using widgettest::WidgetScreens;

// An image pane over the 3-frame check strip.
class CheckPane : public CLCDPaneVImg {
public:
    // The image and the frame count are fixed here, so a script entry for this pane carries just
    // its position and its control.
    CheckPane(CDataStream& stream, CHMIPane* parent)
        : CLCDPaneVImg(stream, parent, GetLCDWidgetImage(kImgCheckBlue), 3)
    {
    }
};

// The plain cursor button over the blue radio strip.
class PlainButton : public CLCDCrsVImgBtn {
public:
    PlainButton(CDataStream& stream, CHMIPane* parent)
        : CLCDCrsVImgBtn(stream, parent, GetLCDWidgetImage(kImgRadioBlue), 2)
    {
    }
};

// A popup button that opens `gPopup` when it is set.
const CHMIScript* gPopup = nullptr;
// The script is looked up on each call instead of being stored, so a test can change `gPopup`
// after the button has been built and the next press sees it.
class PopupButton : public CLCDCrsPUWinBtnLF {
public:
    using CLCDCrsPUWinBtnLF::CLCDCrsPUWinBtnLF;
    // Null is an allowed answer: the press is then not handled and no window opens.
    const CHMIScript* GetPopupScript() override { return gPopup; }
};

// A popup window that records the argument it was opened with.
CHMIPane* gOpenedWith = nullptr;
// The button creates this window itself, so the test has no pointer to it; the global is how the
// argument gets back to the test.
class ArgPopup : public lcdtest::TestScreen {
public:
    ArgPopup(CDataStream& stream, CHMIPane* parent) : TestScreen(stream, parent)
    {
        SetWindowId(620);
        // Read in the constructor body, so it relies on the base constructor having set the owner
        // by then.
        gOpenedWith = GetOwner();
    }
};

class Buttons : public WidgetScreens {};

TEST_F(Buttons, AnImagePaneShowsTheStepValueAndFrameZeroOutsideTheStrip)
{
    struct Case {
        int value, frame;
    };
    // The strip has frames 0 to 2, so 3 is the first value past its end and -1 the first before
    // its start; both show frame 0, as 100 does.
    const Case cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 0}, {100, 0}};
    for (const Case& c : cases) {
        // The range of -5 to 200 is wider than the strip, so that -1, 3 and 100 are legal values
        // and the choice of frame is tested, not the limits of the control.
        CHMIWindow* w = OpenScreen([&c](CHMIScriptBuilder& b) { b.Add<CheckPane>(HMIPt(10, 10), Int(-5, 200, c.value)); });
        auto* pane = Nth<CheckPane>(w, 0);
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->GetImageIndex(), c.frame) << c.value;
        EXPECT_EQ(pane->GetSize(), CHMIPoint(16, 16)) << "one frame of the strip";
        Group().CloseWindows(-1, -1);
    }
}

// A toggle alternates the ends of its range; from inside the range the
// plain and 2S buttons go to the bottom, a select button to the top.
TEST_F(Buttons, APressTogglesBetweenTheEndsOfTheRange)
{
    enum Kind { k2S, kPlain, kSelect };
    struct Case {
        Kind kind;
        int min, max, start, first, second;
    };
    // With 0 to 1 all three kinds act alike. The rows that start at 3 in 2 to 5 tell them apart:
    // the first press gives 2 for k2S and kPlain but 5 for kSelect, and the second press gives the
    // other end.
    const Case cases[] = {
        {k2S, 0, 1, 0, 1, 0},     {kPlain, 0, 1, 0, 1, 0},     {kSelect, 0, 1, 0, 1, 0},
        {k2S, 2, 5, 3, 2, 5},     {kPlain, 2, 5, 3, 2, 5},     {kSelect, 2, 5, 3, 5, 2},
        {k2S, 2, 5, 5, 2, 5},     {kSelect, 2, 5, 2, 5, 2},
    };
    for (const Case& c : cases) {
        CHMIWindow* w = OpenScreen([&c](CHMIScriptBuilder& b) {
            const SHMICtrlFields control = Int(c.min, c.max, c.start);
            // Exactly one of the three conditions holds for a case, so the window gets one pane
            // and index 0 is the button under test.
            if (c.kind == k2S) b.Add<CLCDCrsVImgBtn2S>(HMIPt(100, 100), control, GetLCDWidgetImage(kImgRadioBlue));
            if (c.kind == kPlain) b.Add<PlainButton>(HMIPt(100, 100), control);
            if (c.kind == kSelect) b.Add<CLCDCrsSelBtnBlue>(HMIPt(100, 100), control, "SEL");
        });
        // The cast goes to the base that the three kinds share, which lets the same checks run for
        // each of them.
        auto* button = Nth<CLCDPaneVImgBtn>(w, 0);
        ASSERT_NE(button, nullptr);
        // The first press by the enter key on the focused button, the second by a click.
        EXPECT_TRUE(Key(kHMIKeyEnter));
        EXPECT_EQ(ValueOf(button), c.first) << c.kind << " " << c.start;
        // The point lies 5 pixels inside the button's corner at (100, 100). The release follows
        // before the value is read, so no press is left open for the next case.
        EXPECT_TRUE(Press(HMIPt(105, 105)));
        Release();
        EXPECT_EQ(ValueOf(button), c.second) << c.kind << " " << c.start;
        Group().CloseWindows(-1, -1);
    }
}

TEST_F(Buttons, ARadioPressAlwaysSetsItsValue)
{
    // From 0 and 3 neither radio is selected at first; from 2 the blue one already is, so its
    // first press has nothing to change and must still be handled.
    for (int start : {0, 2, 3}) {
        CHMIWindow* w = OpenScreen([start](CHMIScriptBuilder& b) {
            // The number after the caption or image is the value the radio sets, here 2 and below
            // 1. Neither is an end of 0 to 3, so a button that toggled between the ends would
            // fail.
            b.Add<CLCDCrsRadioBlue>(HMIPt(10, 10), Int(0, 3, start), "TWO", 2);
            b.Add<CLCDCrsRadioBmp>(HMIPt(10, 40), Int(0, 3, start), GetLCDWidgetImage(kImgRadioBlue), 1);
        });
        auto* blue = Nth<CLCDCrsRadioBlue>(w, 0);
        auto* bmp = Nth<CLCDCrsRadioBmp>(w, 1);
        ASSERT_TRUE(blue && bmp);
        // A radio's frame is not its value: it is 1 when the value equals the radio's own and 0
        // otherwise. A start of 3 therefore shows frame 0.
        EXPECT_EQ(blue->GetImageIndex(), start == 2 ? 1 : 0);
        EXPECT_TRUE(blue->Push());
        EXPECT_EQ(ValueOf(blue), 2) << start;
        EXPECT_EQ(blue->GetImageIndex(), 1);
        EXPECT_TRUE(blue->Push()) << "a press on the selected radio is handled too";
        EXPECT_EQ(ValueOf(blue), 2);
        EXPECT_TRUE(bmp->Push());
        EXPECT_EQ(ValueOf(bmp), 1);
        Group().CloseWindows(-1, -1);
    }
}

TEST_F(Buttons, AllAndClrOutsideAGroupAreNotHandled)
{
    // The three buttons are direct children of the window with no box around them, which is why
    // the select button has no group and ALL and CLR have nothing to act on.
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<CLCDCrsSelBtnBlue>(HMIPt(10, 10), Int(0, 1, 0), "A");
        b.Add<CLCDCrsSelBtnALL>(HMIPt(100, 10));
        b.Add<CLCDCrsSelBtnCLR>(HMIPt(160, 10));
    });
    auto* sel = Nth<CLCDCrsSelBtnBlue>(w, 0);
    auto* all = Nth<CLCDCrsSelBtnALL>(w, 1);
    auto* clr = Nth<CLCDCrsSelBtnCLR>(w, 2);
    ASSERT_TRUE(sel && all && clr);
    EXPECT_EQ(sel->GetSelGroup(), nullptr);
    // The qualified name calls the CHMIPane version even if a derived class declares its own. The
    // script gives ALL a position but no size; its rectangle comes out 40 wide and 20 high.
    EXPECT_EQ(all->CHMIPane::GetRect(), CHMIRect(100, 10, 140, 30)) << "placed by its own fields, sized by its face";
    EXPECT_STREQ(all->GetText(), "ALL");
    EXPECT_STREQ(clr->GetText(), "CLR");
    EXPECT_FALSE(all->Push());
    EXPECT_FALSE(Press(HMIPt(165, 15))) << "a click on CLR";
    Release();
    // The select button started at 0, so an ALL that had reached it would show here as 1.
    EXPECT_EQ(ValueOf(sel), 0);
}

TEST_F(Buttons, EachKindHasItsSizeAndASecondReadRestKeepsIt)
{
    // Being static, the image can be named in the lambda below, which captures nothing.
    static const CLCDDrawnImage capImage(12, 8, 20);
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<CLCDCrsColorBtnSS>(HMIPt(10, 10), Int(0, 1, 0), "SS", 1);
        b.Add<CLCDCrsColorBtnS>(HMIPt(40, 10), Int(0, 1, 0), "S", 1);
        b.Add<CLCDCrsColorBtnSwBF>(HMIPt(90, 10), Int(0, 1, 0), "SWBF", 1);
        b.Add<CLCDCrsColorBtnM>(HMIPt(140, 10), Int(0, 1, 0), "M", 1);
        b.Add<CLCDCrsColorBtnMwBF>(HMIPt(210, 10), Int(0, 1, 0), "MWBF", 1);
        // This kind takes its size from the script, unlike the coloured buttons above, and its
        // caption here is an image in place of text.
        b.Add<CLCDCrsColorBtnXwBF>(HMIPt(280, 10), Int(0, 1, 0), capImage.Get(), 2, HMISz(70, 40));
        b.Add<PopupButton>(HMIPt(360, 10), Int(0, 1, 0));
        b.Add<CLCDCrsSelBtnBlue>(HMIPt(480, 10), Int(0, 1, 0), "CHK");
    });
    // The sizes stand in build order. A framed kind is 4 pixels larger each way than its plain
    // one, 38 by 18 against 42 by 22, which is the inset of 2 on both sides.
    const CHMIPoint sizes[] = {{20, 11}, {38, 18}, {42, 22}, {58, 31}, {62, 35}, {70, 40}, {102, 35}, {16, 16}};
    for (int i = 0; i < 8; ++i) {
        auto* pane = Nth<CLCDPaneVImg>(w, i);
        ASSERT_NE(pane, nullptr) << i;
        EXPECT_EQ(pane->GetSize(), sizes[i]) << i;
        // Reading again must set the size afresh, not add to it: a button that added its frame on
        // each read would go from 42 by 22 to 46 by 26.
        pane->ReadRest(GetDataStreamZero());
        EXPECT_EQ(pane->GetSize(), sizes[i]) << i << " after a second ReadRest";
    }
    EXPECT_EQ(Nth<CLCDPaneVImg>(w, 2)->GetImageOffset(), CHMIPoint(2, 2)) << "the framed face moves in by the inset";
    EXPECT_TRUE(Nth<CLCDCrsColorBtnXwBF>(w, 5)->CaptionIsImage());
    EXPECT_EQ(Nth<CLCDCrsColorBtnXwBF>(w, 5)->GetColor(), 2);
}

// The text pixels of a button (colour 15 while off), their row bands and
// the horizontal centre of each band.
struct VImgBand {
    // All four edges are inclusive, so the centre of a band is (left + right) / 2 and a band of
    // one row has top equal to bottom.
    int top, bottom, left, right;
};
// Sorts the pixels by row and joins each to the last band unless at least one blank row lies
// between them. Rows 3, 4 and 6 give two bands, 3 to 4 and 6. No pixels give no bands.
std::vector<VImgBand> TextBands(const std::vector<CHMIPoint>& pixels)
{
    std::vector<VImgBand> bands;
    std::vector<CHMIPoint> sorted = pixels;
    // Only the rows need an order, since the left and right edges are found by minimum and
    // maximum.
    std::sort(sorted.begin(), sorted.end(), [](CHMIPoint a, CHMIPoint b) { return a.y < b.y; });
    for (CHMIPoint p : sorted) {
        if (bands.empty() || p.y > bands.back().bottom + 1)
            bands.push_back(VImgBand{p.y, p.y, p.x, p.x});
        VImgBand& b = bands.back();
        b.bottom = p.y;
        b.left = std::min<int>(b.left, p.x);
        b.right = std::max<int>(b.right, p.x);
    }
    return bands;
}

TEST_F(Buttons, AColouredButtonCentresItsCaptionLinesOrItsBitmap)
{
    static const CLCDDrawnImage bitmap(8, 6, 20);
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        // The carriage return splits the caption into two lines, which must show up as two bands.
        b.Add<CLCDCrsColorBtnM>(HMIPt(10, 10), Int(0, 1, 0), "AB\rCDE", 1);
        b.Add<CLCDCrsColorBtnM>(HMIPt(100, 10), Int(0, 1, 0), "MID", 1);
        b.Add<CLCDCrsColorBtnM>(HMIPt(190, 10), Int(0, 1, 0), bitmap.Get(), 1);
    });
    lcdtest::Tick(2);
    auto* two = Nth<CHMIPane>(w, 0);
    // The rectangle is the whole face of an M button, 58 by 31, so its centre is at x 29 and y
    // 15.5, the numbers the checks below use.
    const std::vector<VImgBand> bands = TextBands(PixelsOf(*two, CHMIRect(0, 0, 58, 31), 15));
    ASSERT_EQ(bands.size(), 2u) << "two lines";
    for (const VImgBand& b : bands) EXPECT_NEAR((b.left + b.right) / 2.0, 29, 1.5);
    EXPECT_GT(bands[1].top - bands[0].bottom, 2) << "3 pixels between the lines";
    EXPECT_NEAR((bands[0].top + bands[1].bottom) / 2.0, 15.5, 2.0) << "the pair centred vertically";

    const std::vector<VImgBand> one = TextBands(PixelsOf(*Nth<CHMIPane>(w, 1), CHMIRect(0, 0, 58, 31), 15));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR((one[0].left + one[0].right) / 2.0, 29, 1.5);

    const std::vector<CHMIPoint> red = PixelsOf(*Nth<CHMIPane>(w, 2), CHMIRect(0, 0, 58, 31), 20);
    // The bitmap is 8 by 6 in colour 20, so 48 pixels mean that no part of it is cut off. Its
    // corner is then at (25, 12), as 25 / 2 rounds down.
    ASSERT_EQ(red.size(), 48u) << "the whole bitmap";
    EXPECT_EQ(red.front(), CHMIPoint((58 - 8) / 2, (31 - 6) / 2));
}

TEST_F(Buttons, APopupButtonOpensItsScriptWithItsRootOrDoesNothing)
{
    static const CHMIScript popup = CHMIScriptBuilder().Add<ArgPopup>(0).Build();
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) { b.Add<PopupButton>(HMIPt(10, 10), Int(0, 1, 0)); });
    auto* button = Nth<PopupButton>(w, 0);
    ASSERT_NE(button, nullptr);
    // The button exists before the script is set, so the first press sees null and the later one
    // sees the popup.
    test::ScopedGlobal popupScript(gPopup, nullptr);
    EXPECT_FALSE(button->Push());
    EXPECT_EQ(Ids().size(), 1u) << "no window opened";
    popupScript.Set(&popup);
    // Cleared just before the press, so a pointer found afterwards can only come from this
    // opening.
    gOpenedWith = nullptr;
    EXPECT_TRUE(Key(kHMIKeyEnter));
    lcdtest::Tick();
    EXPECT_EQ(Ids().size(), 2u);
    EXPECT_EQ(gOpenedWith, static_cast<CHMIPane*>(w)) << "the button's root is the argument";
}

TEST_F(Buttons, ChannelButtonsTakeTheirChannelAndTheDrawersTheirNameBoxes)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        // The radio takes its value first and then the kind and index of its channel; the select
        // button has no value of its own and takes just the kind and index.
        b.Add<CLCDCrsRadioChName>(HMIPt(10, 10), Int(0, 3, 0), 1, kTargetChAux, 2);
        b.Add<CLCDCrsSelBtnChName>(HMIPt(10, 40), Int(0, 1, 0), kTargetChCh, 4);
    });
    auto* radio = Nth<CLCDCrsRadioChName>(w, 0);
    auto* sel = Nth<CLCDCrsSelBtnChName>(w, 1);
    ASSERT_TRUE(radio && sel);
    EXPECT_EQ(radio->GetText(), nullptr);
    EXPECT_EQ(radio->GetRadioValue(), 1);
    EXPECT_EQ(radio->GetChName().GetKind(), kTargetChAux);
    EXPECT_EQ(radio->GetChName().GetIndex(), 2);
    EXPECT_EQ(sel->GetChName().GetKind(), kTargetChCh);
    EXPECT_EQ(sel->GetChName().GetIndex(), 4);
    // Both boxes are 61 wide and 18 high and start one row above the button's top; only their left
    // edges differ, 65 against 39.
    EXPECT_EQ(gLCDDrawForChBtnGrpChName.GetNameBox(), CHMIRect(65, -1, 126, 17));
    EXPECT_EQ(gLCDDrawForChBtnNumName.GetNameBox(), CHMIRect(39, -1, 100, 17));
}

}  // namespace
