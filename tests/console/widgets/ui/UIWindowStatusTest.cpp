// Status windows: opening through the launcher (again: to the front) tells
// the listeners, closing tells them once more, a window opened another way
// tells nobody, a listener may leave during a notice, and the status popups'
// channel-key rule.
#include "console/widgets/ui/UIWindowStatus.h"

#include <gtest/gtest.h>

#include "console/hmi/script/HMIPaneStream.h"
#include "console/screens/library/SceneMemoryWindow.h"
#include "support/ConsoleTaskFixture.h"
#include "console/widgets/ui/UIPanelHandlers.h"

namespace {

// Registers itself with the server through the base constructor and counts each notice. A counter
// can also be told to delete another listener from inside its own notice, which changes the
// server's list of listeners while that list is being walked.
struct Counter : CUIWindowStatusListener {
    explicit Counter(CUIWindowStatusServer* server) : CUIWindowStatusListener(server) {}
    int told = 0;
    Counter* removeOnNotice = nullptr;
    void OnWindowStatusChanged() override
    {
        ++told;
        delete removeOnNotice;
        // The same counter is told again when the window closes, so the pointer must be cleared or
        // the second notice would delete the object twice. Deleting null does nothing.
        removeOnNotice = nullptr;
    }
};

class WindowStatus : public consoletest::ConsoleTaskTest {
protected:
    CLCDUniStatusWindow& launcher = SceneMemoryWindow();
};

TEST_F(WindowStatus, OpeningAgainTellsAgainAndClosingTellsOnce)
{
    Counter counter(&launcher);
    ASSERT_TRUE(launcher.Open(nullptr, 0));
    CHMIWindow* window = launcher.FindOpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(counter.told, 1);
    ASSERT_TRUE(launcher.Open(nullptr, 0));
    EXPECT_EQ(launcher.FindOpenWindow(), window) << "the same window, brought to the front";
    EXPECT_EQ(GetLCDWindowGroup()->GetWindows().front(), window);
    EXPECT_EQ(counter.told, 2) << "told again";
    window->RequestClose();
    EXPECT_EQ(counter.told, 3) << "the close";
}

TEST_F(WindowStatus, AWindowOpenedAnotherWayTellsNobody)
{
    Counter counter(&launcher);
    // Runs the launcher's own script without calling its Open, so the window is the same kind but
    // neither its opening nor its close may reach the counter.
    CHMIWindow* window = OpenWindowScript(launcher.GetScript());
    ASSERT_NE(window, nullptr);
    window->RequestClose();
    EXPECT_EQ(counter.told, 0);
}

TEST_F(WindowStatus, AListenerDestroyedDuringANoticeIsSkipped)
{
    Counter first(&launcher);
    // Lives on the heap because the notice to the first counter deletes it. The test must not
    // touch it after Open, so its count is not checked.
    auto* second = new Counter(&launcher);
    Counter third(&launcher);
    first.removeOnNotice = second;
    ASSERT_TRUE(launcher.Open(nullptr, 0));
    EXPECT_EQ(first.told, 1);
    EXPECT_EQ(third.told, 1) << "the walk goes on after the removed listener";
    launcher.Close();
}

TEST_F(WindowStatus, WithChDisplayOnAChannelSelKeyClosesTheStatusPopup)
{
    SetUser(UserPrmId(kUserPrmChDisplayWithSelect), 1);
    ASSERT_TRUE(launcher.Open(nullptr, 0));
    Ticks(2);
    // The low bits carry the strip number from 0, so strip 2 is CH 3, and the target's index below
    // is 2 as well.
    Key(4 << 7 | 2);  // SEL of strip 3: CH 3
    Ticks(2);
    EXPECT_EQ(launcher.FindOpenWindow(), nullptr) << "closed";
    EXPECT_EQ(gSelTargetCh->GetKind(), kTargetChCh);
    EXPECT_EQ(gSelTargetCh->GetIndex(), 2) << "and selected";

    Key(11 << 7 | 2);  // the AUX/MTX/DCA layer
    Ticks(2);
    int dca = -1;
    // Looks the DCA strip up instead of fixing its position, and stops at the first one. A strip
    // without a channel gives null and is passed over; if no DCA is found, dca stays -1 and the
    // assertion below fails.
    for (int strip = 0; strip < 16 && dca < 0; ++strip) {
        const CTargetCh* ch = gCurPanelChStripHandler->GetAssignedStrip(strip);
        if (ch && ch->GetKind() == kTargetChDca) dca = strip;
    }
    ASSERT_GE(dca, 0) << "a DCA strip on the layer";
    ASSERT_TRUE(launcher.Open(nullptr, 0));
    Ticks(2);
    Key(4 << 7 | dca);
    Ticks(2);
    EXPECT_NE(launcher.FindOpenWindow(), nullptr) << "a DCA strip's SEL leaves it open";
    launcher.Close();

    SetUser(UserPrmId(kUserPrmChDisplayWithSelect), 0);
    Key(11 << 7 | 0);
    Ticks(2);
    ASSERT_TRUE(launcher.Open(nullptr, 0));
    Ticks(2);
    Key(4 << 7 | 1);
    Ticks(2);
    EXPECT_NE(launcher.FindOpenWindow(), nullptr) << "without the setting the popup stays";
}

}  // namespace
