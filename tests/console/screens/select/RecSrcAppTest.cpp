// The running program: Console > RECORDER SOURCE SELECT 2 and 1 show their
// popups; in the first a click on the main strip's SEL key turns MAIN L into
// MAIN R.
#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;

// The main strip's SEL key, whose lamp blinks while a main bus is the source.
constexpr int kMainSelX = 884, kMainSelY = 535;
constexpr int kMainLampLeft = 868, kMainLampTop = 525, kMainLampRight = 902, kMainLampBottom = 546;

class RecSrcApp : public AppAtStart {
protected:
    // The panel against a reviewed picture, the blinking lamp left out.
    ::testing::AssertionResult ShowsPopup(const std::string& golden)
    {
        return panelshots::PanelShowsSoon(app, menuBar, panel, golden, [](int x, int y) {
            return x >= kMainLampLeft && x < kMainLampRight && y >= kMainLampTop && y < kMainLampBottom;
        });
    }
};

TEST_F(RecSrcApp, TheConsoleMenuOpensBothAndTheMainSelKeyStepsTheSource)
{
    ASSERT_TRUE(app.ChooseMenuItem("c", "2"));
    EXPECT_TRUE(ShowsPopup("screens/library/app_rec_src2")) << "input 2: MAIN R, fed into the lower input";
    ASSERT_TRUE(app.SendKey("F8"));  // CLOSE
    ASSERT_TRUE(panelshots::WaitForPanel(app, start, panel, menuBar)) << "closed: the start picture again";

    ASSERT_TRUE(app.ChooseMenuItem("c", "1"));
    EXPECT_TRUE(ShowsPopup("screens/library/app_rec_src1")) << "input 1: MAIN L";
    ASSERT_TRUE(Click(kMainSelX, kMainSelY));
    EXPECT_TRUE(ShowsPopup("screens/library/app_rec_src1_main_r")) << "MAIN R lit and in the box";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
