// Colour and information boxes: their colours, the script over a colour box,
// and where the pen stands for the information text.
#include "console/widgets/lcd/LCDPaneColorBox.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/graph/LCDTextFont.h"
#include "support/LcdWidgetFixture.h"

namespace {

using lcdwidgettest::LcdWidgets;

// Records the port's pen, font and colours when DrawInfo runs.
template <class Box>
class ProbeBox : public Box {
public:
    using Box::Box;
    // Replaces the box's own text drawing and keeps the state the port is in when the text would
    // be drawn.
    void DrawInfo(CHMIGraphPort& port) override
    {
        pen = port.GetPen();
        font = port.GetFont();
        fore = port.GetForeColor();
        back = port.GetBackColor();
    }
    // The starting values differ from those expected below, so a DrawInfo that never ran fails the
    // checks.
    CHMIPoint pen{-1, -1};
    const CHMITextFont* font = nullptr;
    int fore = -1, back = -1;
};

const uint8_t* CornerScript()
{
    // The script is built and stored once, so the pointer put into the window script stays valid.
    static const uint8_t* const script = [] {
        graphtest::ScriptBuilder s;
        s.Op(27).Byte(21).Point(0, 0).Point(5, 5);
        return lcdwidgettest::KeepDrawScript(s);
    }();
    return script;
}

TEST_F(LcdWidgets, BoxesFillWithTheirColour_InformationBoxesWithThirtyTwo)
{
    CHMIWindow* w = OpenScreen(
        [](CHMIScriptBuilder& b) {
            b.Add<CLCDPaneColorBox>(HMIPt(10, 10), HMISz(40, 20), 50);
            b.Add<CLCDPaneColorBoxScript>(HMIPt(60, 10), HMISz(40, 20), 52, CornerScript());
            b.Add<ProbeBox<CLCDPaneInfoBox>>(HMIPt(110, 10), HMISz(100, 20));
            b.Add<ProbeBox<CLCDPaneInfoBoxBFi2>>(HMIPt(220, 10), HMISz(100, 30));
        },
        20);
    CHMIPane* box = w->GetFirstChild();
    EXPECT_EQ(box->GetBackColor(), 50);
    EXPECT_EQ(ScreenPixel(30, 20), 50);
    // The point is (2, 2) inside the box at (60, 10), within the corner the script paints. The
    // next check, at (80, 20), is (20, 10) inside the box and shows its own colour.
    EXPECT_EQ(ScreenPixel(62, 12), 21) << "the script over the colour";
    EXPECT_EQ(ScreenPixel(80, 20), 52);

    auto* info = dynamic_cast<ProbeBox<CLCDPaneInfoBox>*>(box->GetNextSibling()->GetNextSibling());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetBackColor(), 32);
    EXPECT_EQ(ScreenPixel(112, 12), 32);
    // The box is 100 by 20, so its centre is (50, 10), and 4 pixels up gives (50, 6).
    EXPECT_EQ(info->pen, CHMIPoint(50, 6)) << "the centre, 4 pixels up";
    EXPECT_EQ(info->font, &gLCDTextFont14pl);
    EXPECT_EQ(info->fore, 34);
    EXPECT_EQ(info->back, 255);

    auto* framed = dynamic_cast<ProbeBox<CLCDPaneInfoBoxBFi2>*>(info->GetNextSibling());
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(ScreenPixel(270, 25), 32);
    // This pixel is on the left edge of the box, while (270, 25) above is its middle.
    EXPECT_NE(ScreenPixel(220, 25), 32) << "the frame around it";
    EXPECT_EQ(framed->fore, 34);
    EXPECT_EQ(framed->font, &gLCDTextFont14pl);
}

}  // namespace
