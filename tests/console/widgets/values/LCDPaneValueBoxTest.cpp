// Value boxes: the text each shows, where its field lies, the painters and
// images each kind draws with (by context), value-only redraws, mouse drags
// of the cursor boxes, and one screen of every kind with its focus frame.
#include "console/widgets/values/LCDPaneValueBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/graph/LCDTextFont.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "support/LcdWidgetFixture.h"
#include "support/golden.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/widgets/ui/UICtrlGlobals.h"

namespace {

using lcdwidgettest::LcdWidgets;

// A control over its own number: min, max and value from the script.
class ValueBoxIntControl : public CHMIControl {
public:
    // Reads the numbers in the order WriteScript puts them: min, max, value. The two must be
    // changed together, or the control starts with a wrong range or value. The value goes straight
    // into the field, so the constructor neither calls PutValue nor checks it against the range.
    ValueBoxIntControl(CDataStream& stream, CHMICtrlHolder* holder) : CHMIControl(holder)
    {
        const int min = HMIReadI32(stream);
        const int max = HMIReadI32(stream);
        SetRange(min, max);
        mValue = HMIReadI32(stream);
    }
    int GetValue() override { return mValue; }
    void PutValue(int value) override { mValue = value; }
    static void WriteScript(CHMIScriptWriter& w, int min, int max, int value) { w.I32(min).I32(max).I32(value); }
    int mValue = 0;
};

SHMICtrlFields ValueBoxInt(int min, int max, int value)
{
    return HMICtrl<ValueBoxIntControl>(min, max, value);
}

// A box that remembers the last text it drew.
template <class B>
class Seen : public B {
public:
    using B::B;
    // Records the text and then hands it to the real box, so the screen still gets its normal
    // drawing. The text is copied into a string, so the tests can read it after the caller's
    // buffer is gone.
    void DrawValueText(CHMIGraphPort& port, const char* text) override
    {
        shown = text;
        ++drawn;
        B::DrawValueText(port, text);
    }
    std::string shown;
    int drawn = 0;
};

// A pane whose context value is 1.
class ValueBoxContext1 : public CHMIPaneRect {
public:
    using CHMIPaneRect::CHMIPaneRect;
    // Boxes placed inside this pane see context 1, while boxes outside it keep the default. One
    // screen can therefore show both looks side by side.
    int32_t GetContextValue() const override { return 1; }
};

class ValueBoxes : public LcdWidgets {
protected:
    void SetUp() override
    {
        LcdWidgets::SetUp();
        CreateUICtrlGlobals();
        CreateUIValueFormatters();
        CreateValueBoxPainters();
        CreateLCDMouse();
    }
    void TearDown() override
    {
        // The fixture below is torn down first, while the painters and formatters still exist. The
        // globals then go in the reverse order of their creation.
        LcdWidgets::TearDown();
        DestroyLCDMouse();
        DestroyValueBoxPainters();
        DestroyUIValueFormatters();
        DestroyUICtrlGlobals();
    }
    // Presses at a point of the screen area, moves by (dx, dy) and releases.
    void Drag(CHMIPoint at, int dx, int dy)
    {
        CLCDMouse* mouse = GetLCDMouse();
        // The point is given relative to the screen area, while the mouse works in coordinates of
        // the whole display, so the area's origin is added.
        const CHMIPoint start(kLCDScreenArea.left + at.x, kLCDScreenArea.top + at.y);
        mouse->SetPoint(CQ15(start.x), CQ15(start.y));
        // SetPoint is followed by UpdatePosition both before the press and before the release, so
        // that each button event happens at the new point.
        mouse->UpdatePosition();
        // A failed assertion here leaves only this helper; the calling test goes on and checks the
        // value as well.
        ASSERT_TRUE(mouse->ButtonDown(0));
        mouse->SetPoint(CQ15(start.x + dx), CQ15(start.y + dy));
        mouse->UpdatePosition();
        mouse->ButtonUp(0);
    }
    SUIValueFormatters& f() { return *gUIFormatters; }
};

TEST_F(ValueBoxes, ABoxShowsTheStepValueThroughItsFormatterOrInDecimal)
{
    CHMIWindow* w = OpenScreen([this](CHMIScriptBuilder& b) {
        b.Add<Seen<CLCDPaneValueBoxStd>>(HMIPt(10, 10), ValueBoxInt(-100, 100, -12), "PLAIN", nullptr);
        b.Add<Seen<CLCDPaneValueBoxStd>>(HMIPt(80, 10), ValueBoxInt(-1000, 100, -5), "LEVEL", &f().level);
        // A table stepper's box shows what its formatter expects: the index.
        b.Add<Seen<CLCDCrsValueBoxSqr13p>>(HMIPt(150, 10), ValueBoxInt(0, 20000, 1000), HMISz(50, 20), nullptr)
            .Add<CtrlStepper>(&gUICtrl->freqTable1k);
        b.Add<Seen<CLCDCrsValueBoxSqr13pRV>>(HMIPt(220, 10), ValueBoxInt(0, 20000, 1000), HMISz(50, 20), nullptr)
            .Add<CtrlStepper>(&gUICtrl->freqTable1k);
    });
    // The number counts the screen's direct panes in the order they were added, whatever their
    // type. The steppers are attached to their boxes and take no number, which is why the last box
    // is 3.
    EXPECT_EQ(Nth<Seen<CLCDPaneValueBoxStd>>(w, 0)->shown, "-12");
    EXPECT_EQ(Nth<Seen<CLCDPaneValueBoxStd>>(w, 1)->shown, "-0.5dB");
    EXPECT_EQ(Nth<Seen<CLCDCrsValueBoxSqr13p>>(w, 2)->shown, "88") << "entry 88 of the frequency table is 1000";
    EXPECT_EQ(Nth<Seen<CLCDCrsValueBoxSqr13pRV>>(w, 3)->shown, "1000") << "the stored value";
}

TEST_F(ValueBoxes, TheTextFieldIsTheFormattersWidestSampleCentred)
{
    CHMIWindow* w = OpenScreen([this](CHMIScriptBuilder& b) {
        b.Add<CLCDPaneValueBoxStd>(HMIPt(10, 10), ValueBoxInt(0, 1, 0), "A", nullptr);
        b.Add<CLCDPaneValueBoxStd>(HMIPt(80, 10), ValueBoxInt(0, 1, 0), "B", &f().blank);
        b.Add<CLCDPaneValueBoxStd>(HMIPt(150, 10), ValueBoxInt(0, 1, 0), "C", &f().level);
        b.Add<CLCDPaneValueBoxDSH>(HMIPt(220, 10), ValueBoxInt(0, 1, 0), "D", &f().blank);
        b.Add<CLCDPaneValueBoxDSH>(HMIPt(320, 10), ValueBoxInt(0, 1, 0), "E", &f().level);
        // Placed lower than the others because its title lies above the box: the anchor is 45
        // pixels up, so 60 - 45 puts it at row 15 of the screen.
        b.Add<CLCDPaneValueBoxDSV>(HMIPt(420, 60), ValueBoxInt(0, 1, 0), "F", &f().level);
    });
    // The sample the level formatter gives for its widest text. The fields must depend on this
    // width and not on the current value 0, so that the field keeps its place while the value
    // changes.
    const int level = gLCDTextFont14pl.GetStringWidth("-99.9dB");
    struct Case {
        CHMIRect field;
        CHMIPoint title;
    };
    // In order of the boxes above. A measured field is centred in the inner width: were the sample
    // 40 pixels wide, the Std box would give (54 - 40) / 2 + 2 = 9 as its left edge and 49 as its
    // right. A formatter without a sample measures 0 and gets the wide field instead, from 3 to 55
    // in the Std box.
    const Case cases[] = {
        {CHMIRect(2, 16, 54, 28), HMIPt(28, 3)},                                           // no formatter
        {CHMIRect(3, 16, 55, 28), HMIPt(28, 3)},                                           // no sample: 56 - 4
        {CHMIRect((54 - level) / 2 + 2, 16, (54 - level) / 2 + 2 + level, 28), HMIPt(28, 3)},
        {CHMIRect(6, 16, 78, 28), HMIPt(42, 3)},                                           // DSH: 80 - 8
        {CHMIRect((72 - level) / 2 + 6, 16, (72 - level) / 2 + 6 + level, 28), HMIPt(42, 3)},
        {CHMIRect((56 - level) / 2 + 2, 6, (56 - level) / 2 + 2 + level, 18), HMIPt(29, -45)},  // DSV
    };
    for (int n = 0; n < 6; ++n) {
        auto* box = Nth<CLCDPaneValueBox>(w, n);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetValueRect(), cases[n].field) << n;
        EXPECT_EQ(box->GetTitleAnchor(), cases[n].title) << n;
    }
}

TEST_F(ValueBoxes, EachKindHasItsSizeFrameAndTitle)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<CLCDPaneValueBoxLow>(HMIPt(10, 10), ValueBoxInt(0, 1, 0), "TITLE", nullptr);
        b.Add<CLCDPaneValueBoxDSSH>(HMIPt(80, 10), ValueBoxInt(0, 1, 0), nullptr, nullptr);
        b.Add<CLCDPaneValueBoxSqr>(HMIPt(150, 10), ValueBoxInt(0, 1, 0), HMISz(40, 24), nullptr);
        b.Add<CLCDCrsValueBoxLow>(HMIPt(200, 10), ValueBoxInt(0, 1, 0), HMISz(60, 20), nullptr);
        // The size comes as an item after the box, so it is not known yet when the box is
        // constructed. The layout has to wait for it or be done again.
        b.Add<CLCDPaneValueBox>(HMIPt(270, 10), ValueBoxInt(0, 1, 0), "PLAIN", nullptr).Add<PaneSize>(50, 30);
    });
    auto* low = Nth<CLCDPaneValueBoxLow>(w, 0);
    EXPECT_EQ(low->GetSize(), HMIPt(60, 16));
    EXPECT_EQ(low->GetTitle(), nullptr) << "a Low box has no title even when its script names one";
    // The 60 by 16 box less 2 pixels at each side, 3 at the top and 2 at the bottom. With no title
    // to make room for, the field starts at row 3 and not at 16.
    EXPECT_EQ(low->GetValueRect(), CHMIRect(2, 3, 58, 14));
    EXPECT_EQ(low->GetFrameDraw(), gLCDFrameDrawLBlueQS);

    auto* dssh = Nth<CLCDPaneValueBoxDSSH>(w, 1);
    EXPECT_EQ(dssh->GetSize(), HMIPt(57, 17));
    EXPECT_EQ(dssh->GetValueRect(), CHMIRect(3, 3, 54, 15));

    auto* sqr = Nth<CLCDPaneValueBoxSqr>(w, 2);
    EXPECT_EQ(sqr->GetSize(), HMIPt(40, 24));
    // Without a frame there is no margin: the field is the whole box.
    EXPECT_EQ(sqr->GetValueRect(), CHMIRect(0, 0, 40, 24));
    EXPECT_EQ(sqr->GetFrameDraw(), nullptr);

    auto* crsLow = Nth<CLCDCrsValueBoxLow>(w, 3);
    // From the scripted size of 60 by 20, 5 pixels come off each side and 3 off the top and
    // bottom.
    EXPECT_EQ(crsLow->GetValueRect(), CHMIRect(5, 3, 55, 17));
    EXPECT_EQ(crsLow->GetFrameDraw(), gLCDFrameDrawBlueQS);

    auto* sized = Nth<CLCDPaneValueBox>(w, 4);
    EXPECT_EQ(sized->GetFrameDraw(), gLCDFrameDrawBlueS[0]);
    // 50 pixels wide less 2 at each side gives 2 to 48, and the title anchor below sits at half
    // the width, 25.
    EXPECT_EQ(sized->GetValueRect(), CHMIRect(2, 16, 48, 28)) << "laid out at the size the item after it gave";
    EXPECT_EQ(sized->GetTitleAnchor(), HMIPt(25, 3));
}

TEST_F(ValueBoxes, AContextOfOneSelectsTheDarkPaintersAndTheSecondImage)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<CLCDPaneValueBoxDSH>(HMIPt(10, 10), ValueBoxInt(0, 1, 0), nullptr, nullptr);
        b.Add<CLCDPaneValueBoxDSSH>(HMIPt(100, 10), ValueBoxInt(0, 1, 0), nullptr, nullptr);
        b.Add<CLCDPaneValueBoxDSV>(HMIPt(170, 10), ValueBoxInt(0, 1, 0), nullptr, nullptr);
        b.Add<ValueBoxContext1>(HMIPt(0, 100), HMISz(300, 50)).Children([](CHMIScriptBuilder& c) {
            c.Add<CLCDPaneValueBoxDSH>(HMIPt(10, 10), ValueBoxInt(0, 1, 0), nullptr, nullptr);
            c.Add<CLCDPaneValueBoxDSSH>(HMIPt(100, 10), ValueBoxInt(0, 1, 0), nullptr, nullptr);
            c.Add<CLCDPaneValueBoxDSV>(HMIPt(170, 10), ValueBoxInt(0, 1, 0), nullptr, nullptr);
        });
    });
    CHMIPane* context = Nth<ValueBoxContext1>(w, 3);
    ASSERT_NE(context, nullptr);
    // The children are reached by walking the siblings, in the order they were added: DSH, DSSH,
    // DSV.
    auto* c = context->GetFirstChild();
    EXPECT_EQ(Nth<CLCDPaneValueBoxDSH>(w, 0)->GetFrameDraw(), gLCDFrameDrawVBoxDSH);
    EXPECT_EQ(Nth<CLCDPaneValueBoxDSSH>(w, 1)->GetFrameDraw(), gLCDFrameDrawVBoxDSSH);
    EXPECT_EQ(Nth<CLCDPaneValueBoxDSV>(w, 2)->GetBoxImage(), GetValueBoxDSVImage(0));
    EXPECT_EQ(dynamic_cast<CLCDPaneValueBoxDSH*>(c)->GetFrameDraw(), gLCDFrameDrawVBoxDSHD);
    EXPECT_EQ(dynamic_cast<CLCDPaneValueBoxDSSH*>(c->GetNextSibling())->GetFrameDraw(), gLCDFrameDrawVBoxDSSHD);
    EXPECT_EQ(dynamic_cast<CLCDPaneValueBoxDSV*>(c->GetNextSibling()->GetNextSibling())->GetBoxImage(),
              GetValueBoxDSVImage(1));
    // Without this the two image checks above would also pass if both contexts shared one image.
    EXPECT_NE(GetValueBoxDSVImage(0), GetValueBoxDSVImage(1));
    // Each DSV box shows its image: the top edge in the image's light colour.
    EXPECT_EQ(ScreenPixel(171, 10), 69);
    // The second DSV box lies 10 pixels down in a pane that starts at row 100, so its top edge is
    // row 110. Both probes are one pixel in from the left edge at 170.
    EXPECT_EQ(ScreenPixel(171, 110), 102);
}

TEST_F(ValueBoxes, AParameterChangeRedrawsTheValueOnly)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<Seen<CLCDPaneValueBoxStd>>(HMIPt(10, 10), ValueBoxInt(-100, 100, 7), "TITLE", nullptr);
    });
    auto* box = Nth<Seen<CLCDPaneValueBoxStd>>(w, 0);
    auto* control = dynamic_cast<ValueBoxIntControl*>(box->GetControl());
    ASSERT_TRUE(box && control);
    // Mark the title area: a full redraw would paint it again.
    CHMIGraphPort& port = box->PreparePort();
    // A colour that the box itself is not expected to leave there, filled over part of the title
    // row in the box's own coordinates.
    port.SetBackColor(21);
    port.FillRect(CHMIRect(10, 3, 40, 10));
    // Written straight into the field, so nothing is announced yet. The redraw that follows comes
    // from OnSourceChanged alone.
    control->mValue = 9;
    box->OnSourceChanged();  // the holder's notice of a parameter change
    EXPECT_EQ(box->shown, "9");
    // Both probes add the box's origin (10, 10) to a point inside it. (20, 5) lies in the marked
    // area; (40, 20) lies in the value field, to the right of the single centred digit, so it
    // shows the field's background.
    EXPECT_EQ(ScreenPixel(10 + 20, 10 + 5), 21) << "the title was left as it was";
    EXPECT_EQ(ScreenPixel(10 + 40, 10 + 20), 0) << "the value field was filled";
}

TEST_F(ValueBoxes, DraggingASquareBoxMovesOneStepPerThirtyPixelsRounded)
{
    struct Case {
        int dx, dy, value;
    };
    // Right and up count as plus, left and down as minus, and both axes are added before dividing
    // by 30. 44 / 30 is 1.47 and gives 1, 45 / 30 is 1.5 and gives 2, and -15 / 30 is -0.5 and
    // gives -1, so halves round away from zero. The last case moves on both axes: (30 + 30) / 30 =
    // 2.
    const Case cases[] = {{44, 0, 1}, {45, 0, 2}, {0, 45, -2}, {0, -44, 1}, {-14, 0, 0}, {-15, 0, -1}, {30, -30, 2}};
    for (const Case& c : cases) {
        // A new screen for each case, so that every drag starts from 0 and not from the value the
        // previous case left.
        CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
            b.Add<CLCDPaneValueBoxStd>(HMIPt(300, 10), ValueBoxInt(0, 1, 0), nullptr, nullptr);
            b.Add<CLCDCrsValueBoxSqr>(HMIPt(100, 100), ValueBoxInt(-10, 10, 0), HMISz(40, 20), nullptr);
        });
        auto* box = Nth<CLCDCrsValueBoxSqr>(w, 1);
        ASSERT_NE(box, nullptr);
        // The press must land inside the box, which covers 100 to 140 across and 100 to 120 down.
        // The release may lie outside it.
        Drag(HMIPt(110, 110), c.dx, c.dy);
        EXPECT_EQ(box->GetControl()->GetValue(), c.value) << c.dx << "," << c.dy;
        // The cast turns the box into its cursor base first, so that two pointers of the same type
        // are compared.
        EXPECT_EQ(GetFocusedCursor(), static_cast<CHMICursor*>(box)) << "the drag focuses the box";
        Group().CloseWindows(-1, -1);
    }
}

TEST_F(ValueBoxes, DraggingACursorBoxSweepsItsStepRangeOverSixtyFourPixels)
{
    struct Case {
        int start, dx, dy, value;
    };
    // The 100 steps are spread over 64 pixels. 32 up gives 32 * 100 / 64 = 50, and 100 to the
    // right stops at the maximum. From 50, 13 down is 20.3 steps and takes off 20, and 1 to the
    // right is 1.56 steps and adds 1: the part step is dropped, unlike in the square box, which
    // rounds.
    const Case cases[] = {{0, 0, -32, 50}, {0, 64, 0, 100}, {0, 100, 0, 100}, {50, 0, 13, 30}, {50, 1, 0, 51}};
    for (const Case& c : cases) {
        CHMIWindow* w = OpenScreen([&c](CHMIScriptBuilder& b) {
            b.Add<CLCDCrsValueBox>(HMIPt(100, 100), ValueBoxInt(0, 100, c.start), "DRAG", nullptr).Add<PaneSize>(56, 30);
        });
        auto* box = Nth<CLCDCrsValueBox>(w, 0);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetDragSpan(), 64);
        Drag(HMIPt(110, 110), c.dx, c.dy);
        EXPECT_EQ(box->GetControl()->GetValue(), c.value) << c.start << " " << c.dx << "," << c.dy;
        Group().CloseWindows(-1, -1);
    }
}

// Every kind of box, the plain ones in both contexts, and each cursor box
// with its focus frame (the focus moved from box to box, the frames of all
// collected into one picture).
TEST_F(ValueBoxes, EveryKindOfBoxGolden)
{
    // The last box's control gets the address of this variable, so it is static and outlives the
    // builder and the window. Its value is part of the picture.
    static int8_t value = -5;
    CHMIWindow* w = OpenScreen(
        [this](CHMIScriptBuilder& b) {
            // Draws one row of the six plain boxes at a given height. It is used once on the
            // screen itself and once inside the context pane, where 10 is relative to the pane's
            // top at 60, so the two rows differ only by position and context.
            auto plain = [this](CHMIScriptBuilder& s, int y) {
                s.Add<CLCDPaneValueBoxStd>(HMIPt(10, y), ValueBoxInt(-1000, 100, -5), "STD", &f().level);
                s.Add<CLCDPaneValueBoxLow>(HMIPt(80, y + 7), ValueBoxInt(-100, 100, 42), nullptr, nullptr);
                s.Add<CLCDPaneValueBoxDSH>(HMIPt(150, y), ValueBoxInt(0, 20000, 1250), "FREQ", &f().freq);
                s.Add<CLCDPaneValueBoxDSSH>(HMIPt(240, y + 7), ValueBoxInt(0, 127, 64), nullptr, &f().pan);
                s.Add<CLCDPaneValueBoxDSV>(HMIPt(310, y + 10), ValueBoxInt(0, 200, 105), nullptr, &f().q);
                s.Add<CLCDPaneValueBoxSqr>(HMIPt(380, y + 5), ValueBoxInt(0, 1, 1), HMISz(50, 20), &f().offOn);
            };
            plain(b, 10);
            b.Add<ValueBoxContext1>(HMIPt(0, 60), HMISz(720, 60)).Children([&plain](CHMIScriptBuilder& c) { plain(c, 10); });
            b.Add<CLCDCrsValueBox>(HMIPt(20, 200), ValueBoxInt(-10, 10, -3), "CRS", nullptr).Add<PaneSize>(56, 30);
            b.Add<CLCDCrsValueBoxSqr>(HMIPt(120, 205), ValueBoxInt(0, 127, 20), HMISz(50, 20), &f().pan);
            b.Add<CLCDCrsValueBoxLow>(HMIPt(210, 205), ValueBoxInt(0, 99, 12), HMISz(60, 20), &f().msec);
            b.Add<CLCDCrsValueBoxSqr13p>(HMIPt(310, 205), ValueBoxInt(0, 999, 345), HMISz(60, 20), nullptr);
            b.Add<CLCDCrsValueBoxSqr13pRV>(HMIPt(410, 205), HMICtrlCharInline(&value, -10, 10), HMISz(60, 20),
                                           nullptr);
        },
        67);
    lcdtest::Tick(3);
    // Taken before any of the cursor boxes is given the focus by the loop; it serves as the base
    // into which the focused boxes are copied.
    os::RgbaImage picture = graphtest::ToImage(*lcd->device);
    // Panes 0 to 5 are the plain boxes and 6 is the context pane, whose children are not counted,
    // so 7 to 11 are the five cursor boxes. Adding a pane before them shifts these numbers.
    for (int n = 7; n < 12; ++n) {
        auto* cursor = dynamic_cast<CLCDCursorFrame*>(Nth<CHMIPane>(w, n));
        ASSERT_NE(cursor, nullptr) << n;
        w->GetOwnGroup()->SetCurrent(cursor);
        // The display is drawn from the tick, so the new focus has to be given time to appear
        // before the picture is taken.
        lcdtest::Tick(2);
        CHMIRect r = Nth<CHMIPane>(w, n)->GetGlobalRect();
        // A negative inset enlarges the rectangle by 3 pixels on each side, to take in the focus
        // frame around the box. The boxes stand at least 40 pixels apart, so no copy overwrites a
        // neighbour's frame.
        r.Inset(-3, -3);
        const os::RgbaImage now = graphtest::ToImage(*lcd->device);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) picture.at(x, y) = now.at(x, y);
    }
    EXPECT_TRUE(test::MatchesGolden(picture, "lcd/values/value_boxes"));
}

}  // namespace
