// Commands and the progress window: nested counters, the bar, stop and cancel.
#include <gtest/gtest.h>

#include "support/LcdWindowFixture.h"
#include "console/hmi/input/HMIKey.h"
#include "console/widgets/message/CmdHandler.h"

#include <algorithm>
#include "support/golden.h"

namespace {

using lcdtest::LcdWindows;

// Filled by CountingCmd::Execute while the command runs. It is global because the window and the
// command are gone by the time Start returns to the test.
std::vector<std::pair<int, int>> gBar;  // (position, total) the bar showed
// Set by the destructor of CountingCmd, which is how a test learns of the end of a command it may
// no longer touch. Tests that read it reset it first.
bool gDeleted = false;

CHMIProgressBar* Bar()
{
    // Expects the progress window in front, and at least one open window, since front() on an
    // empty list is undefined. The result is null if the pane found is not a progress bar.
    CHMIWindow* w = GetLCDWindowGroup()->GetWindows().front();
    return dynamic_cast<CHMIProgressBar*>(w->FindPane(kPaneIdProgressBar));
}

class CountingCmd : public CCmdHandler {
public:
    ~CountingCmd() override { gDeleted = true; }
    intptr_t Execute(intptr_t argument) override
    {
        // Four outer steps, each split by a section of 10, make a total of 40 on the bar.
        SetTotal(4);
        // The holder ties the nested counting to this command and to its stop flag; both sections
        // below share it.
        CCmdHolder holder(this, &mStop);
        holder.Begin(10);
        for (int i = 0; i < 5; ++i) holder.Advance();
        // Outer position 0 and 5 of 10 inside the section give 0 * 10 + 5, so the bar shows 5 of
        // 40.
        UpdateProgressBar();
        gBar.push_back({Bar()->mPosition, Bar()->mTotal});
        // Moves the outer count on before the second section begins. The bar then stands at 1 * 10
        // + 5 = 15 of 40; without this line it would show 5 again.
        SetPos(1);
        holder.Begin(10);
        for (int i = 0; i < 5; ++i) holder.Advance();
        UpdateProgressBar();
        gBar.push_back({Bar()->mPosition, Bar()->mTotal});
        PostCmdTaskText(this, "Loading...");
        // Read back from the message pane under mPane, so it needs the window still open, as it is
        // during Execute. The static_cast relies on that pane id belonging to a CHMIPaneMessage.
        text = static_cast<CHMIPaneMessage*>(mPane->FindDescendant(kPaneIdMessage))->GetShown();
        return argument;
    }
    std::string text;
};

TEST_F(LcdWindows, ACommandCountsNestedSectionsIntoItsBarAndClosesItsWindowAtTheEnd)
{
    gBar.clear();
    gDeleted = false;
    // Created with new and not deleted by the test: the command is destroyed in the course of
    // Start, as gDeleted shows below. Neither cmd nor w may be used after that call.
    auto* cmd = new CountingCmd();
    CLCDProgressWindow* w = OpenCmdProgressWindow(nullptr, "LOAD", cmd, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetWindowId(), kWinIdProgress);
    EXPECT_TRUE(w->IsModal());
    EXPECT_EQ(CHMIPaneCmdInfo::Count(), 1);
    cmd->Start(0);
    // These pairs were recorded during Execute, as there is no bar left to ask now.
    EXPECT_EQ(gBar, (std::vector<std::pair<int, int>>{{5, 40}, {15, 40}}));
    EXPECT_TRUE(gDeleted);
    EXPECT_TRUE(Group().GetWindows().empty());
    EXPECT_EQ(CHMIPaneCmdInfo::Count(), 0);
}

TEST_F(LcdWindows, TheProgressWindowItemOfScriptsBuildsAndCreatesAProgressWindow)
{
    CHMIScriptBuilder b;
    // The item comes before the popup's own data, and so decides which class of window is built
    // from it.
    b.Item(&CreateLCDProgressWindowItem);
    CLCDWindowPopup::WriteScript(b, HMIPt(-1, -1), HMISz(-1, 100), nullptr, nullptr);
    const CHMIScript byItem = b.Build();
    const CHMIScript byClass =
        CHMIScriptBuilder().Add<CLCDProgressWindow>(HMIPt(-1, -1), HMISz(-1, 100), nullptr, nullptr).Build();
    auto* window = dynamic_cast<CLCDProgressWindow*>(OpenWindowScript(&byItem));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->mCancel, &CLCDProgressWindow::CancelCommand);
    // Copied by value, because the window is closed before the second one is measured against it.
    const CHMIRect docked = window->GetRect();
    EXPECT_EQ(docked.left, 1) << "created: docked to the screen area";
    window->Close();
    CHMIWindow* same = OpenWindowScript(&byClass);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->GetRect(), docked);
}

TEST_F(LcdWindows, AStopRequestEndsACommandThatIsNotRunning)
{
    gDeleted = false;
    // Start is not called in this test, so the stop request meets a command that is idle.
    auto* cmd = new CountingCmd();
    // The last argument asks for the CANCEL key that FindCmdr(6, -1) finds below.
    CLCDProgressWindow* w = OpenCmdProgressWindow(nullptr, nullptr, cmd, nullptr, true);
    ASSERT_NE(w, nullptr);
    const CHMIScript screen = lcdtest::ScreenScript(20);
    EXPECT_FALSE(Group().OpenScreen(&screen)) << "the modal progress window keeps the screen";
    ASSERT_NE(w->FindCmdr(6, -1), nullptr);
    // With no running Execute to notice the stop flag, the request itself has to destroy the
    // command and close the window. Both pointers are dead after this line.
    EXPECT_FALSE(w->FindCmdr(6, -1)->Execute()) << "CANCEL answers not taken";
    EXPECT_TRUE(gDeleted);
    EXPECT_TRUE(Group().GetWindows().empty());
}

TEST_F(LcdWindows, CancelWithoutACommandClosesTheWindow)
{
    CLCDProgressWindow* w = OpenCmdProgressWindow(nullptr, nullptr, nullptr, nullptr, true);
    ASSERT_NE(w, nullptr);
    // The null command is the case of interest: the key has nothing to stop and closes the window
    // directly.
    w->FindCmdr(6, -1)->Execute();
    EXPECT_TRUE(Group().GetWindows().empty());
}

TEST_F(LcdWindows, TheBarFillsInProportionWithinSixteenBitTotals)
{
    CLCDProgressWindow* w = OpenCmdProgressWindow(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    CHMIProgressBar* bar = Bar();
    EXPECT_EQ(bar->mBarWidth, 300);
    struct Case {
        int pos, total, length;
    };
    // The length is 300 * pos / total, rounded down: 5 of 40 gives 37.5 and so 37. A position past
    // the total stops at 300, a total of 0 or -1 gives 0, and totals above 16 bits keep their
    // ratio, here one half.
    const Case cases[] = {{0, 0, 0}, {5, 40, 37}, {15, 40, 112}, {50, 40, 300}, {1 << 20, 1 << 21, 150}, {3, -1, 0}};
    for (const Case& c : cases) {
        bar->SetProgress(c.pos, c.total);
        EXPECT_EQ(bar->FilledLength(), c.length) << c.pos << "/" << c.total;
    }
}

TEST_F(LcdWindows, ProgressWindowGolden)
{
    const CHMIScript bg = CHMIScriptBuilder().Add<CLCDWindowBG>(HMIPt(0, 0), HMISz(0, 0), nullptr, nullptr).Build();
    const CHMIScript screen = lcdtest::ScreenScript(20);
    OpenWindowScript(&bg);
    OpenWindowScript(&screen);
    auto* cmd = new CountingCmd();
    CLCDProgressWindow* w = OpenCmdProgressWindow(nullptr, "LIBRARY", cmd, nullptr);
    ASSERT_NE(w, nullptr);
    // Total and position are set from outside, without Start, so the window stays open at 15 of 40
    // for the picture.
    cmd->SetTotal(40);
    cmd->SetPos(15);
    cmd->UpdateProgressBar();
    lcdtest::Tick(3);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "hmi/message/progress_window"));
    // Ends the idle command and with it the progress window, which leaves the two windows opened
    // before it.
    cmd->RequestStop();
    EXPECT_EQ(Ids(), (std::vector<int>{700, 1000}));
}

// Enter is 1922; codes 1900..1903 are the cursor keys.
class ProgressKeys : public CHMIKeyManagerBase {
public:
    bool IsExitKey(int code) const override { return code == 1922; }
    bool GetCursorDirection(int code, int& direction) const override
    {
        // Written before the range is checked, so it means something only when the result is true:
        // 1901 gives direction 1, while 5 gives -1895 and false.
        direction = code - 1900;
        return code >= 1900 && code <= 1903;
    }
};

TEST_F(LcdWindows, TheProgressWindowSwallowsCursorKeysAndHandlesEnterNormally)
{
    ProgressKeys keys;
    // Declared after keys, so it is destroyed first and the key manager is not left current after
    // its own end.
    ScopedKeyManager current(&keys);
    OpenCmdProgressWindow(nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(Group().RouteKey(1901));
    // This code is neither the exit key nor a cursor key of ProgressKeys, yet the window takes it
    // too.
    EXPECT_TRUE(Group().RouteKey(1666));
    EXPECT_FALSE(Group().RouteKey(5)) << "other keys go on";
    // The keys so far were swallowed or passed on without closing the window.
    EXPECT_EQ(Ids(), (std::vector<int>{500}));
    EXPECT_TRUE(Group().RouteKey(1922)) << "the normal handling: here an exit key";
    EXPECT_TRUE(Group().GetWindows().empty());
}

TEST_F(LcdWindows, ABarWithoutATotalAnimatesItsStripes)
{
    CLCDProgressWindow* w = OpenCmdProgressWindow(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    lcdtest::Tick(2);
    CHMIProgressBar* bar = Bar();
    // Nothing has called SetProgress, so the bar still has its start value, which stands for an
    // unknown total.
    EXPECT_EQ(bar->mTotal, -1);
    const CHMIRect r = bar->GetGlobalRect();
    auto row = [&] {
        std::vector<int> v;
        // Samples 32 pixels of one row, starting one pixel inside the left edge and five below the
        // top.
        for (int x = r.left + 1; x < r.left + 33; ++x) v.push_back(Pixel(x, r.top + 5));
        return v;
    };
    const std::vector<int> before = row();
    // Both stripe colours must be in the sample. On a row of a single colour, a shift of the
    // pattern could not be seen.
    EXPECT_NE(std::count(before.begin(), before.end(), 15), 0);
    EXPECT_NE(std::count(before.begin(), before.end(), 12), 0);
    lcdtest::Tick(10);  // one 100 ms animation step
    EXPECT_NE(row(), before) << "the stripes moved";
}

}  // namespace
