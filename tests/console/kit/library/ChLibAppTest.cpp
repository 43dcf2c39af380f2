// The running program: the channel display's LIBRARY key (LCD F3, the
// keyboard's F4) opens CHANNEL LIBRARY for CH 1 with the presets P000 to
// P016 and then the user entries; on U000 STORE (F5), the store popup's
// STORE (F8) and the question's STORE (F8) store CH 1 there and close the
// library; reopened, U000 shows the channel's name, and NAME EDIT (F3) opens
// for it.
#include <chrono>
#include <thread>

#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;
using panelshots::kLcdLeft;
using panelshots::Rgb;

constexpr int kPresets = 17;

class ChLibApp : public AppAtStart {
protected:
    // Waits until the LCD shows the start picture again at a point of the
    // screen area the library popup covers.
    bool WaitForScreenAgain()
    {
        const int x = kLcdLeft + 300, y = kLcdLeft + 200;
        for (int i = 0; i < 300; ++i) {
            os::RgbaImage shot;
            if (app.Screenshot(shot) && shot.height >= menuBar + panelshots::kPanelHeight &&
                Rgb(shot.at(x, menuBar + y)) == Rgb(start.at(x, y)))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
};

TEST_F(ChLibApp, LibraryOpensTheChannelLibraryStoreFillsU000AndNameEditOpensForIt)
{
    ASSERT_TRUE(app.SendKey("F4"));
    EXPECT_TRUE(Shows("screens/library/app_channel_library")) << "CH 1, P000 \"Default\" on";
    for (int i = 0; i < kPresets; ++i) ASSERT_TRUE(app.SendKey("Down"));
    EXPECT_TRUE(Shows("screens/library/app_channel_library_u000")) << "U000 \"NO DATA\" current";

    ASSERT_TRUE(app.SendKey("F5"));  // STORE
    ASSERT_TRUE(app.SendKey("F8"));  // the store popup's STORE
    ASSERT_TRUE(app.SendKey("F8"));  // STORE on "Store to Library U000?"
    EXPECT_TRUE(WaitForScreenAgain()) << "the library closed: the channel display is back";

    ASSERT_TRUE(app.SendKey("F4"));
    EXPECT_TRUE(Shows("screens/library/app_channel_library_stored")) << "U000 holds CH 1's name";
    ASSERT_TRUE(app.SendKey("F3"));
    EXPECT_TRUE(Shows("screens/library/app_channel_library_name_edit")) << "NAME EDIT for U000";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
