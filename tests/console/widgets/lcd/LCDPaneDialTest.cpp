// Dials: how far a drag moves the value, Shift and the default, where a
// press counts, the knob position of a value, the grey images under a
// context of 1, and the converter item.
#include "console/widgets/lcd/LCDPaneDial.h"

#include <gtest/gtest.h>

#include "support/WidgetTestKit.h"

namespace {

using widgettest::Int;
using widgettest::IntWithDefault;
using widgettest::ModifierKeys;
using widgettest::WidgetScreens;

// A pane whose context value is 1.
class Context1 : public CHMIPaneRect {
public:
    using CHMIPaneRect::CHMIPaneRect;
    int32_t GetContextValue() const override { return 1; }
};

// A dial without pictures.
class BareDial : public CLCDPaneDial {
public:
    BareDial(CDataStream& stream, CHMIPane* parent) : CLCDPaneDial(stream, parent, nullptr, nullptr, 24)
    {
        // There are no pictures to take a size from, so the size is set by hand.
        SetSize(20, 20);
    }
};

class Dials : public WidgetScreens {};

// Right and up count positive; the range needs 32 to 256 pixels.
TEST_F(Dials, ADragMovesTheValueOverThirtyTwoToTwoHundredFiftySixPixels)
{
    struct Case {
        int min, max, start, dx, dy, value, span;
    };
    // The change is (dx - dy) * (max - min) / span, where the span is the size of the range held
    // between 32 and 256. In the first case 16 * 10 / 32 = 5. In the last 5 * 10 / 32 = 1.56 loses
    // its fraction and 8 becomes 9. In the third, right and down cancel out. Results beyond the
    // range stop at its ends: 64 * 10 / 32 = 20 becomes 10.
    const Case cases[] = {
        {0, 10, 0, 16, 0, 5, 32},           {0, 1000, 0, 0, -128, 500, 256}, {0, 10, 5, 10, 10, 5, 32},
        {0, 100, 50, 7, 0, 57, 100},        {0, 100, 50, -3, 4, 43, 100},    {0, 10, 0, 64, 0, 10, 32},
        {-500, 500, 0, -256, 0, -500, 256}, {0, 10, 8, 0, -5, 9, 32},
    };
    for (const Case& c : cases) {
        CHMIWindow* w = OpenScreen([&c](CHMIScriptBuilder& b) {
            b.Add<CLCDCrsDialSSP>(HMIPt(300, 200), Int(c.min, c.max, c.start));
        });
        auto* dial = Nth<CLCDCrsDialSSP>(w, 0);
        ASSERT_NE(dial, nullptr);
        // The press is 9 pixels right and down from the dial's corner, well inside its face, so it
        // starts a drag.
        Drag(HMIPt(309, 209), c.dx, c.dy);
        EXPECT_EQ(ValueOf(dial), c.value) << c.min << ".." << c.max << " " << c.dx << "," << c.dy;
        EXPECT_EQ(dial->GetDragSpan(), c.span);
        EXPECT_EQ(GetFocusedCursor(), static_cast<CHMICursor*>(dial)) << "the press focuses the dial";
        // The window is closed before the next case, so that each case presses a dial of its own.
        Group().CloseWindows(-1, -1);
    }
}

TEST_F(Dials, ShiftResetsAControlWithADefaultInsteadOfDragging)
{
    ModifierKeys keys;
    keys.shift = true;
    for (bool withDefault : {true, false}) {
        CHMIWindow* w = OpenScreen([withDefault](CHMIScriptBuilder& b) {
            b.Add<CLCDCrsDialSG>(HMIPt(100, 100), withDefault ? IntWithDefault(0, 100, 70, 20) : Int(0, 100, 70));
        });
        auto* dial = Nth<CLCDCrsDialSG>(w, 0);
        ASSERT_NE(dial, nullptr);
        Drag(HMIPt(115, 115), 10, 0);
        // With a default the drag of 10 pixels is ignored and the value becomes 20. Without one
        // Shift makes no difference: the span is 100, so 70 + 10 = 80.
        EXPECT_EQ(ValueOf(dial), withDefault ? 20 : 80) << withDefault;
        EXPECT_EQ(GetFocusedCursor(), static_cast<CHMICursor*>(dial));
        Group().CloseWindows(-1, -1);
    }
}

// The dial answers clicks on its focus frame; a press there, outside the
// face, focuses it without dragging.
TEST_F(Dials, APressOnTheFrameFocusesWithoutDragging)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<CLCDCrsDialSSB>(HMIPt(100, 100), Int(0, 100, 50));
        b.Add<BareDial>(HMIPt(200, 100), Int(0, 100, 50));
    });
    auto* dial = Nth<CLCDCrsDialSSB>(w, 0);
    ASSERT_NE(dial, nullptr);
    // The point is one pixel up and left of the pane at (100, 100), so it hits the frame and not
    // the dial's face.
    EXPECT_TRUE(Press(HMIPt(99, 99))) << "inside the frame's margin";
    // The pointer moves 21 pixels to the right. Had the press started a drag, the value would be
    // 71 and not 50.
    MoveTo(HMIPt(120, 99));
    Release();
    EXPECT_EQ(ValueOf(dial), 50);
    EXPECT_EQ(GetFocusedCursor(), static_cast<CHMICursor*>(dial));
    // The point lies at the same offset from this dial as the earlier press did from the first
    // one.
    EXPECT_FALSE(Press(HMIPt(199, 99))) << "a dial without cursor answers on its pane only";
    Release();
}

TEST_F(Dials, TheEndsOfTheRangeShowKnobsTwoAndTwentyTwo)
{
    struct Case {
        int value, ss, s, plain;
    };
    // The dials with a cursor spread the range over knobs 2 to 22, so 50 gives 2 + 20 / 2 = 12.
    // The plain one uses 0 to 23, and 11.5 is cut to 11. The value -40 lies below the range and
    // shows the same knob as 0.
    const Case cases[] = {{-40, 2, 2, 0}, {0, 2, 2, 0}, {50, 12, 12, 11}, {100, 22, 22, 23}};
    for (const Case& c : cases) {
        CHMIWindow* w = OpenScreen([&c](CHMIScriptBuilder& b) {
            b.Add<CLCDCrsDialSSN>(HMIPt(10, 10), Int(0, 100, c.value));
            b.Add<CLCDCrsDialSR>(HMIPt(60, 10), Int(0, 100, c.value));
            b.Add<CLCDPaneDialSB>(HMIPt(110, 10), Int(0, 100, c.value));
            b.Add<BareDial>(HMIPt(160, 10), Int(0, 100, c.value));
        });
        EXPECT_EQ(Nth<CLCDPaneDial>(w, 0)->GetKnobIndex(), c.ss) << c.value;
        EXPECT_EQ(Nth<CLCDPaneDial>(w, 1)->GetKnobIndex(), c.s) << c.value;
        EXPECT_EQ(Nth<CLCDPaneDial>(w, 2)->GetKnobIndex(), c.plain) << c.value;
        EXPECT_EQ(Nth<CLCDPaneDial>(w, 3)->GetKnobIndex(), -1) << "no knob strip";
        Group().CloseWindows(-1, -1);
    }
}

TEST_F(Dials, SizesKnobPlacesAndGreyImagesUnderAContextOfOne)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<CLCDCrsDialSSR>(HMIPt(10, 10), Int(0, 100, 0));
        b.Add<CLCDCrsDialSP>(HMIPt(60, 10), Int(0, 100, 100));
        // The same two dials are added again inside a pane with a context value of 1, so the
        // surrounding pane is what makes their images differ.
        b.Add<Context1>(HMIPt(0, 100), HMISz(300, 100)).Children([](CHMIScriptBuilder& c) {
            c.Add<CLCDCrsDialSSR>(HMIPt(10, 10), Int(0, 100, 0));
            c.Add<CLCDCrsDialSP>(HMIPt(60, 10), Int(0, 100, 100));
        });
    });
    auto* ss = Nth<CLCDCrsDialSSR>(w, 0);
    auto* s = Nth<CLCDCrsDialSP>(w, 1);
    ASSERT_TRUE(ss && s);
    EXPECT_EQ(ss->GetSize(), CHMIPoint(19, 19));
    EXPECT_EQ(s->GetSize(), CHMIPoint(30, 30));
    EXPECT_EQ(ss->GetPointerPos(2), CHMIPoint(2, 8));
    EXPECT_EQ(ss->GetPointerPos(22), CHMIPoint(7, 8));
    EXPECT_EQ(s->GetPointerPos(12), CHMIPoint(12, 1));
    EXPECT_EQ(s->GetPointerPos(22), CHMIPoint(13, 14));
    // An image is found as the first number of its set plus an offset for the colour. Under the
    // context the offset is kDialGrey, whatever colour the class has.
    EXPECT_EQ(ss->GetFaceImage(), GetLCDWidgetImage(kImgDialSSFace + kDialR));
    EXPECT_EQ(s->GetKnobImage(), GetLCDWidgetImage(kImgDialSKnob + kDialP));

    CHMIPane* context = Nth<CHMIPane>(w, 2);
    // Read through the base class, since the image getters are all that is needed here.
    auto* greySS = dynamic_cast<CLCDPaneDial*>(context->GetFirstChild());
    auto* greyS = dynamic_cast<CLCDPaneDial*>(context->GetFirstChild()->GetNextSibling());
    ASSERT_TRUE(greySS && greyS);
    EXPECT_EQ(greySS->GetFaceImage(), GetLCDWidgetImage(kImgDialSSFace + kDialGrey));
    EXPECT_EQ(greySS->GetKnobImage(), GetLCDWidgetImage(kImgDialSSKnob + kDialGrey));
    EXPECT_EQ(greyS->GetFaceImage(), GetLCDWidgetImage(kImgDialSFace + kDialGrey));
    EXPECT_EQ(greyS->GetKnobImage(), GetLCDWidgetImage(kImgDialSKnob + kDialGrey));
}

TEST_F(Dials, TheConverterItemActsOnTheDialBuiltLast)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<CLCDCrsDialSSG>(HMIPt(10, 10), Int(0, 127, 64));
        // The converter item has no dial of its own to name and applies to the one built last. It
        // must follow its dial directly, before another dial is added. The first dial keeps the
        // linear converter.
        b.Add<CLCDCrsDialSSG>(HMIPt(60, 10), Int(0, 127, 64)).Add<DialConverter>(&gUICtrl->dialPan);
    });
    EXPECT_EQ(Nth<CLCDPaneDial>(w, 0)->GetConverter(), &gUICtrl->dialLinear);
    EXPECT_EQ(Nth<CLCDPaneDial>(w, 1)->GetConverter(), &gUICtrl->dialPan);
    EXPECT_EQ(CLCDPaneDial::GetLastCreated(), Nth<CLCDPaneDial>(w, 1));
    // The value 64 of 0 to 127 shows knob 12, halfway between the end knobs 2 and 22.
    EXPECT_EQ(Nth<CLCDPaneDial>(w, 1)->GetKnobIndex(), 12) << "the pan centre";
}

}  // namespace
