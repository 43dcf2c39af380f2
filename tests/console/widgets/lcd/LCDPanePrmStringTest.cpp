// The text pane and the window-title changer.
#include "console/widgets/lcd/LCDPanePrmString.h"

#include <gtest/gtest.h>

#include "console/graph/LCDGraph.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "support/LcdWidgetFixture.h"

namespace {

using lcdwidgettest::LcdWidgets;

// A popup that remembers its title when it opens.
class TitledPopup : public CLCDWindowPopup {
public:
    using CLCDWindowPopup::CLCDWindowPopup;
    // The title is noted before the base class handles the opening, so a title set any later than
    // that would not be seen by the test.
    void OnOpened() override
    {
        titleAtOpen = GetTitle();
        CLCDWindowPopup::OnOpened();
    }
    const char* titleAtOpen = nullptr;
};

TEST_F(LcdWidgets, ATitleChangerNamesItsWindowBeforeItOpens)
{
    static const char scriptTitle[] = "SCRIPT";
    static const char changed[] = "CHANGED";
    const CHMIScript script = CHMIScriptBuilder()
                                  .Add<TitledPopup>(HMIPt(-1, -1), HMISz(-1, 200), scriptTitle, nullptr)
                                  .Children([](CHMIScriptBuilder& b) {
                                      b.Add<CLCDPaneWinTitleChanger>(HMIPt(0, 0), changed);
                                  })
                                  .Build();
    // Building and opening are separate steps here, which lets the test read the title in between.
    // The child has already replaced "SCRIPT" at that point, without any draw or open.
    CHMIWindow* built = BuildWindowScript(&script);
    ASSERT_NE(built, nullptr);
    EXPECT_STREQ(built->GetTitle(), "CHANGED") << "set while the script is built";
    built->Open();
    auto* popup = dynamic_cast<TitledPopup*>(built);
    ASSERT_NE(popup, nullptr);
    // The popup's own record confirms that the new title was in place when OnOpened ran.
    EXPECT_STREQ(popup->titleAtOpen, "CHANGED");
}

TEST_F(LcdWidgets, AStringPaneDrawsItsTextInTheLabelStyle)
{
    static const char text[] = "INPUT";
    OpenScreen([](CHMIScriptBuilder& b) { b.Add<CLCDPanePrmString>(HMIPt(20, 30), text); }, 20);
    // The expected picture is drawn by hand on a second canvas, and the two are compared pixel by
    // pixel, which covers font, colours and position at once.
    graphtest::LcdCanvas expected;
    expected.port.SetBackColor(20);
    expected.port.FillRect(CHMIRect(0, 0, 100, 40));
    // The style is set after the fill, so that the background is painted in 20 whatever the style
    // does to the port's colours.
    SetLCDTextStyle(expected.port);
    expected.port.MoveTo(20, 30);
    expected.port.DrawString(text);
    const CHMIRect area(0, 0, 100, 40);
    // The pane's screen starts at the corner of the LCD area on the device, while the canvas
    // starts at (0, 0). The rectangle is shifted by that corner before the pixels are read.
    const CHMIRect onLcd = area.OffsetBy(CHMIPoint(kLCDScreenArea.left, kLCDScreenArea.top));
    EXPECT_EQ(graphtest::Indexes(*lcd->device, onLcd), graphtest::Indexes(expected.device, area));
    EXPECT_EQ(ScreenPixel(0, 0), 20);
}

}  // namespace
