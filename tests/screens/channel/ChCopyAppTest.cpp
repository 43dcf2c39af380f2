// The running program: a click on the channel display's COPY key on the
// LCD opens CHANNEL COPY for CH 1.
#include <gtest/gtest.h>

#include "support/PanelShots.h"
#include "support/PrivateDisplay.h"
#include "support/golden.h"
#include "support/gui_smoke.h"

namespace {

using namespace panelshots;

// F-key 2 of the LCD, in panel coordinates.
constexpr int kCopyKeyX = kLcdLeft + 202, kCopyKeyY = kLcdLeft + 452;

TEST(ChCopyApp, TheCopyKeyOnTheLcdOpensChannelCopy)
{
    test::PrivateDisplay display;
    ASSERT_TRUE(display.Ok() || test::HaveDisplay()) << "the GUI tests run under Xvfb (tools/test.sh)";
    test::RunningApp app;
    ASSERT_TRUE(app.Start());

    os::RgbaImage panel;
    int menuBar = 0;
    ASSERT_TRUE(WaitForStartPicture(app, panel, menuBar)) << "the start picture: the channel display of CH 1";

    ASSERT_TRUE(ClickAndWaitForChange(app, menuBar, kCopyKeyX, kCopyKeyY, panel));
    EXPECT_TRUE(test::MatchesGolden(WithoutClock(panel), "screens/channel/app_chcopy_ch1"))
        << "CHANNEL COPY of CH 1 over the channel display";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
