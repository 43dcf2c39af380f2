// The running program: a click on the channel display's COPY key on the
// LCD opens CHANNEL COPY for CH 1.
#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;
using panelshots::kLcdLeft;

// F-key 2 of the LCD, in panel coordinates.
constexpr int kCopyKeyX = kLcdLeft + 202, kCopyKeyY = kLcdLeft + 452;

using ChCopyApp = AppAtStart;

TEST_F(ChCopyApp, TheCopyKeyOnTheLcdOpensChannelCopy)
{
    // The start picture is the channel display of CH 1.
    ASSERT_TRUE(Click(kCopyKeyX, kCopyKeyY));
    EXPECT_TRUE(Shows("screens/channel/app_chcopy_ch1")) << "CHANNEL COPY of CH 1 over the channel display";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
