// Window groups: stacking by id, focus, modality, ownership, the key, key-up
// and dial routing from the front down to the focus window, id ranges and
// uni-windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/hmi/input/HMIKey.h"
#include "console/hmi/window/HMIWindow.h"
#include "support/HMITestPanes.h"

namespace {

using hmitest::TestWindow;

// Dial stores its coded turns here as well, and SetUp empties the list before a test starts.
std::vector<int> gSeen;  // ids of the windows that saw a key

// Returning false leaves the key untaken, so the walk ends where the group ends it, and gSeen then
// holds the windows it reached, in order.
bool SeeKey(CHMIWindow* w, int /*key*/)
{
    gSeen.push_back(w->GetWindowId());
    return false;
}

// A window that never takes the focus.
class PassiveWindow : public TestWindow {
public:
    using TestWindow::TestWindow;
    // The group passes this window over when it picks the focus, so a passive window with a low id
    // can stand in front of the focus window.
    bool CanActivate() const override { return false; }
};

// Records a turn as the tag times ten plus the first value, so one number tells both the handler
// and the turn: tag 2 and a turn of 1 give 21. It returns false to let the turn go on to the next
// handler.
class Dial : public CHMIValueDialHandler {
public:
    Dial(CHMIWindow* w, int tag) : CHMIValueDialHandler(w), mTag(tag) {}
    bool OnValueDial(int a, int /*b*/) override
    {
        gSeen.push_back(mTag * 10 + a);
        return false;
    }
    int mTag;
};

class WindowGroup : public ::testing::Test {
protected:
    void SetUp() override { gSeen.clear(); }
    // The windows must go here, while the scripts they were built from still exist: the fixture's
    // members are destroyed only after TearDown.
    void TearDown() override { hmitest::CloseAllWindows(); }

    // Builds a one-window script and opens it. The windows get the same place and size, so they
    // cover each other unless a test moves one. A null owner means that no other window takes this
    // one along when it closes, and the default flags let an unclaimed exit key close it.
    template <class W = TestWindow>
    CHMIWindow* Open(int id, CHMIPane* owner = nullptr, int flags = CHMIWindow::kOpenExitKeyCloses)
    {
        // BuildWindowScript is given a bare pointer, so the fixture keeps the script. Holding it
        // by unique_ptr means that growth of the vector does not move the script itself.
        scripts.push_back(std::make_unique<CHMIScript>(
            CHMIScriptBuilder().Add<W>(HMIPt(10, 10), HMISz(100, 50), id).Build()));
        CHMIWindow* w = BuildWindowScript(scripts.back().get(), owner);
        w->SetOpenFlags(flags);
        w->SetKeyCallback(&SeeKey);
        w->Open();
        return w;
    }
    // The order is that of the group, front window first, so comparing the result checks the
    // stacking as well as which windows are open.
    static std::vector<int> Ids()
    {
        std::vector<int> ids;
        for (CHMIWindow* w : HMIActiveWindowGroup().GetWindows()) ids.push_back(w->GetWindowId());
        return ids;
    }
    static CHMIWindowGroup& g() { return HMIActiveWindowGroup(); }
    std::vector<std::unique_ptr<CHMIScript>> scripts;
};

// Each window opened here has a lower id than those before it, so it goes to the front and takes
// the focus. Closing them again in reverse hands the focus to the next one behind.
TEST_F(WindowGroup, LowerIdsStandInFrontAndTheFrontWindowTakesTheFocus)
{
    CHMIWindow* screen = Open(700);
    CHMIWindow* popup = Open(640);
    CHMIWindow* box = Open(300);
    EXPECT_EQ(Ids(), (std::vector<int>{300, 640, 700}));
    EXPECT_EQ(HMIFocusWindow(), box);
    EXPECT_TRUE(box->IsActive());
    box->Close();
    EXPECT_EQ(HMIFocusWindow(), popup);
    popup->Close();
    EXPECT_EQ(HMIFocusWindow(), screen);
}

TEST_F(WindowGroup, ASecondWindowOfTheSameIdStandsInFrontAndGivesTheFocusBack)
{
    CHMIWindow* first = Open(640);
    CHMIWindow* second = Open(640);
    EXPECT_EQ(HMIActiveWindowGroup().GetWindows().front(), second);
    EXPECT_EQ(HMIFocusWindow(), second);
    second->Close();
    EXPECT_EQ(HMIFocusWindow(), first);
}

// The stack is 200, 300, 640, 700. The passive 200 sees the key first, then the focus window 300
// ends the walk although neither took the key, so 640 and 700 see nothing.
TEST_F(WindowGroup, KeysStopAtTheFocusWindowEvenWhenItTakesNothing)
{
    Open(700);
    Open(640);
    Open<PassiveWindow>(200);  // in front of the focus window, never focused
    CHMIWindow* box = Open(300);
    EXPECT_EQ(HMIFocusWindow(), box);
    EXPECT_FALSE(HMIActiveWindowGroup().RouteKey(5));
    EXPECT_EQ(gSeen, (std::vector<int>{200, 300}));
}

std::vector<int> gReleased;  // ids of the windows that saw a key-up

// Taking the key-up for 640 alone lets one callback show both ends of the walk: stopped untaken at
// the focus window, and stopped because a window took it.
bool SeeKeyUp(CHMIWindow* w, int /*key*/)
{
    gReleased.push_back(w->GetWindowId());
    return w->GetWindowId() == 640;
}

TEST_F(WindowGroup, KeyUpsGoFromTheFrontToTheFocusWindowUntilOneIsTaken)
{
    gReleased.clear();
    // The elements of a braced list are evaluated from left to right, so the windows open in the
    // order written, and 300 comes last and gets the focus.
    for (CHMIWindow* w : {Open(700), Open(640), Open<PassiveWindow>(200), Open(300)}) w->SetKeyUpCallback(&SeeKeyUp);
    EXPECT_FALSE(g().RouteKeyUp(5)) << "the focus window (300) ends the walk";
    EXPECT_EQ(gReleased, (std::vector<int>{200, 300}));
    EXPECT_TRUE(gSeen.empty()) << "key-ups are not keys";

    g().GetWindows().front()->Close();  // the passive window
    HMIFocusWindow()->Close();          // and the box: 640 has the focus
    gReleased.clear();
    EXPECT_TRUE(g().RouteKeyUp(5)) << "taken by 640";
    EXPECT_EQ(gReleased, (std::vector<int>{640}));
}

// An HMI manager that says whether it thinks a window is modal, and notes
// when it is made current and when it goes.
class NotingManager : public CHMIManager {
public:
    bool IsModal() const override { return modal; }
    void Activate() override { log.push_back("activate"); }
    void Deactivate() override { log.push_back("deactivate"); }
    bool modal = false;
    std::vector<std::string> log;
};

// The first half asks the base manager, whose answer comes from the open windows. The second half
// uses managers with a settable answer and reads their effect from whether a press raises a window
// within its id rank.
TEST_F(WindowGroup, TheCurrentHMIManagerSaysWhetherAWindowIsModal)
{
    CHMIWindow* a = Open(640);
    CHMIWindow* b = Open(640);
    Open(700);
    const CHMIManager base;
    EXPECT_FALSE(base.IsModal());
    CHMIWindow* modal = Open(600, nullptr, CHMIWindow::kOpenModal | CHMIWindow::kOpenExitKeyCloses);
    EXPECT_TRUE(base.IsModal()) << "the base manager asks the window groups";
    modal->Close();
    EXPECT_EQ(g().GetWindows().front(), b);

    // Declared outside the block so that the logs can still be read after both scopes have ended.
    NotingManager first, second;
    {
        ScopedHMIManager outer(&first);
        EXPECT_EQ(gHMIManager, &first);
        // Starting the inner scope deactivates the first manager. Scopes end in reverse order, so
        // the second manager goes first and the first one is activated once more before the outer
        // scope ends.
        ScopedHMIManager inner(&second);
        EXPECT_EQ(first.log, (std::vector<std::string>{"activate", "deactivate"}));
        EXPECT_EQ(second.log, (std::vector<std::string>{"activate"}));

        // No modal window is open at this point, so the press can be held back only by the
        // manager's answer.
        second.modal = true;
        a->OnMouse(0, CHMIPoint(20, 20));
        EXPECT_EQ(g().GetWindows().front(), b) << "the current manager keeps the order";
        second.modal = false;
        a->OnMouse(0, CHMIPoint(20, 20));
        EXPECT_EQ(g().GetWindows().front(), a);
    }
    // No manager was current before the outer scope, so its end puts back null.
    EXPECT_EQ(gHMIManager, nullptr);
    EXPECT_EQ(second.log, (std::vector<std::string>{"activate", "deactivate"}));
    EXPECT_EQ(first.log, (std::vector<std::string>{"activate", "deactivate", "activate", "deactivate"}))
        << "each scope's end makes the manager it found current again";
}

// A key callback that closes the window with id gCloseOnKey and does not take the key.
int gCloseOnKey = 0;
// Notes its own window before closing the other one. The result of FindWindow is used directly, so
// gCloseOnKey must name a window that is open.
bool CloseAnotherOnKey(CHMIWindow* w, int key)
{
    SeeKey(w, key);
    HMIActiveWindowGroup().FindWindow(gCloseOnKey)->Close();
    return false;
}

// The stack is 200, 300, 640, 700 with the focus on 300, and the callback of 200 closes a window
// in mid-walk. If 300 goes, 640 gets the focus, sees the key and ends the walk. If 640 goes, it
// takes the owned 300 along, and 700 becomes the window that ends it.
TEST_F(WindowGroup, AWindowClosedWhileAKeyIsRoutedIsSkipped)
{
    struct Case {
        const char* name;
        int closed;                // the window the passive window's callback closes
        std::vector<int> seen;     // windows that saw the key
        std::vector<int> left;     // windows open afterwards
    };
    const Case cases[] = {
        {"the focus window itself", 300, {200, 640}, {200, 640, 700}},
        {"the focus window's owner, which closes it first", 640, {200, 700}, {200, 700}},
    };
    for (const Case& c : cases) {
        Open(700);
        CHMIWindow* owner = Open(640);
        Open(300, owner);
        // Replaces the SeeKey callback that Open has just installed.
        Open<PassiveWindow>(200)->SetKeyCallback(&CloseAnotherOnKey);
        gCloseOnKey = c.closed;
        // SetUp runs once per test, not per case, so the ids of the previous case must be removed
        // here.
        gSeen.clear();
        EXPECT_FALSE(g().RouteKey(5)) << c.name;
        EXPECT_EQ(gSeen, c.seen) << c.name << ": the walk goes on to the new focus window";
        EXPECT_EQ(Ids(), c.left) << c.name;
        hmitest::CloseAllWindows();
    }
}

// The handler tagged 2 was made last on the popup and gets the turn first, giving 21, then tag 1
// gives 11. A turn reaching the screen's handler would show up as 31.
TEST_F(WindowGroup, DialTurnsReachTheHandlersNewestFirstUpToTheFocusWindow)
{
    CHMIWindow* screen = Open(700);
    CHMIWindow* popup = Open(640);
    Dial a(popup, 1), s(screen, 3), b(popup, 2);
    EXPECT_FALSE(HMIActiveWindowGroup().RouteValueDial(1, 0));
    EXPECT_EQ(gSeen, (std::vector<int>{21, 11})) << "newest first; the screen behind the focus gets nothing";
}

// The ownership chain is 700, 640, 630. Window 600 has no owner, so it stays open although it was
// opened after the others.
TEST_F(WindowGroup, ClosingAWindowClosesWhatItOwnsAlsoIndirectly)
{
    CHMIWindow* screen = Open(700);
    CHMIWindow* child = Open(640, screen);
    Open(630, child);
    Open(600);
    screen->Close();
    EXPECT_EQ(Ids(), (std::vector<int>{600}));
}

// Both ends of a range are included and may come in either order. A last id of -1 narrows the
// range to the first id, and a first id of -1 closes everything. The ends need not be open
// themselves: 301 to 619 closes 600 and 610.
TEST_F(WindowGroup, CloseWindowsAndCountWindowsTakeIdRanges)
{
    struct Case {
        int first, last;
        std::vector<int> left;
    };
    const Case cases[] = {
        {620, 600, {300, 640, 700}},
        {600, 620, {300, 640, 700}},
        {700, -1, {300, 600, 610, 620, 640}},
        {-1, 5, {}},
        {301, 619, {300, 620, 640, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        for (int id : {300, 600, 610, 620, 640, 700}) Open(id);
        const size_t before = Ids().size();
        const int counted = HMIActiveWindowGroup().CountWindows(c.first, c.last);
        const int closed = HMIActiveWindowGroup().CloseWindows(c.first, c.last);
        EXPECT_EQ(Ids(), c.left) << c.first << ".." << c.last;
        EXPECT_EQ(static_cast<size_t>(closed), before - c.left.size());
        // With a negative first id the test checks what was closed but expects nothing of the
        // count.
        if (c.first >= 0) {
            EXPECT_EQ(counted, closed);
        }
        hmitest::CloseAllWindows();
    }
}

// Both limits belong to the range: 400 and 999 are closed, while 300 and 1000 stay.
TEST_F(WindowGroup, TransientWindowsAreThoseOf400To999)
{
    for (int id : {300, 400, 640, 999, 1000}) Open(id);
    HMIActiveWindowGroup().CloseTransientWindows();
    EXPECT_EQ(Ids(), (std::vector<int>{300, 1000}));
}

TEST_F(WindowGroup, AScreenDoesNotReplaceAnotherWhileAModalWindowIsOpen)
{
    const CHMIScript screenA = CHMIScriptBuilder().Add<TestWindow>(HMIPt(0, 0), HMISz(50, 50), 700).Build();
    const CHMIScript screenB = CHMIScriptBuilder().Add<TestWindow>(HMIPt(0, 0), HMISz(50, 50), 700).Build();
    CHMIWindowGroup& g = HMIActiveWindowGroup();
    EXPECT_TRUE(g.OpenScreen(&screenA));
    Open(640);
    EXPECT_TRUE(g.OpenScreen(&screenB)) << "a plain popup is closed with the screen";
    EXPECT_EQ(Ids(), (std::vector<int>{700}));
    EXPECT_EQ(g.GetScreenScript(), &screenB);
    // Kept to show later that the refused call left this very window in place; a new screen would
    // have the same id 700.
    CHMIWindow* screen = g.GetWindows().front();
    Open(640, nullptr, CHMIWindow::kOpenModal);
    EXPECT_TRUE(HMIAnyModalForKeys());
    EXPECT_FALSE(g.OpenScreen(&screenA));
    EXPECT_EQ(Ids(), (std::vector<int>{640, 700}));
    EXPECT_EQ(g.GetWindows().back(), screen);
    EXPECT_EQ(g.GetScreenScript(), &screenB);
}

// After the other windows open, the stack is 300, the plain 640, then the uni-window at index 2.
// Opening it again moves it past its equal to index 1, but a lower id still stays in front.
TEST_F(WindowGroup, AnOpenUniWindowComesToTheFrontOfItsIdRankOnly)
{
    static const CHMIScript script = CHMIScriptBuilder().Add<TestWindow>(HMIPt(0, 0), HMISz(50, 50), 640).Build();
    CHMIUniWindow uni(&script);
    EXPECT_TRUE(uni.Open(nullptr, 0));
    CHMIWindow* w = uni.FindOpenWindow();
    ASSERT_NE(w, nullptr);
    Open(640);
    Open(300);
    EXPECT_EQ(HMIActiveWindowGroup().GetWindows()[2], w);
    EXPECT_TRUE(uni.Open(nullptr, 0));
    EXPECT_EQ(Ids().size(), 3u) << "opened once only";
    EXPECT_EQ(HMIActiveWindowGroup().GetWindows()[1], w) << "in front of the other 640, behind the 300";
    EXPECT_TRUE(uni.Close());
    EXPECT_EQ(uni.FindOpenWindow(), nullptr);
    EXPECT_TRUE(uni.Toggle());
    EXPECT_NE(uni.FindOpenWindow(), nullptr);
}

// The callback is attached after the screen has opened, so the first code comes from the popup
// taking the focus. The popup's closing gives it back, and closing the screen deactivates it
// before the closed notice.
TEST_F(WindowGroup, NotificationsTellOpenActivateDeactivateAndClose)
{
    // Static storage lets the lambda reach the list without a capture, but it also keeps old codes
    // if the test is run again, hence the clear.
    static std::vector<int> codes;
    codes.clear();
    CHMIWindow* screen = Open(700);
    screen->SetNotifyCallback([](int code, intptr_t, CHMIWindow*) { codes.push_back(code); });
    CHMIWindow* popup = Open(640);
    popup->Close();
    screen->Close();
    EXPECT_EQ(codes, (std::vector<int>{CHMIWindow::kNotifyDeactivated, CHMIWindow::kNotifyActivated,
                                       CHMIWindow::kNotifyDeactivated, CHMIWindow::kNotifyClosed}));
}

// Adds nothing to its base; the test compares the addresses of such objects with what the search
// returns.
class Commander : public CHMIMouseCommander {
public:
    using CHMIMouseCommander::CHMIMouseCommander;
};

// The point (20, 20) lies inside every window as Open places it, so the results depend on stacking
// and focus until the popup is moved away.
TEST_F(WindowGroup, TheMouseFindsTheFrontWindowAndBehindTheFocusOnlyCommandersThatKeepHover)
{
    CHMIWindow* screen = Open(700);  // (10, 10)-(110, 60)
    Commander onScreen(screen);
    CHMIWindow* passive = Open<PassiveWindow>(200);
    Commander onPassive(passive);
    CHMIWindowGroup& g = HMIActiveWindowGroup();
    EXPECT_EQ(g.WindowAt(CHMIPoint(20, 20)), static_cast<CHMIMouseHandler*>(passive));
    EXPECT_EQ(g.FindMouseCommander(CHMIPoint(20, 20)), &onPassive) << "in front of the focus window";
    EXPECT_EQ(g.WindowAt(CHMIPoint(300, 300)), nullptr);
    // Id 100 stands in front of 200 and has no commander of its own, so the search ends at it with
    // nothing.
    CHMIWindow* box = Open(100);
    EXPECT_EQ(g.FindMouseCommander(CHMIPoint(20, 20)), nullptr) << "the box covers both";
    box->Close();
    CHMIWindow* popup = Open(640);
    // Moves the focus window off the point. With the passive window closed too, nothing covers the
    // screen there, and just the focus rule keeps its commander from being found.
    popup->SetWindowRect(200, 200, 300, 300);
    passive->Close();
    EXPECT_EQ(g.FindMouseCommander(CHMIPoint(20, 20)), nullptr) << "the screen lies behind the focus window";
    onScreen.SetKeepHover(true);
    EXPECT_EQ(g.FindMouseCommander(CHMIPoint(20, 20)), &onScreen);
}

// A press with button 0 raises a window among those of equal id and moves the focus to it, yet
// OnMouse still returns false: raising does not count as taking the press.
TEST_F(WindowGroup, APressBringsAWindowToTheFrontOfItsIdRank)
{
    CHMIWindow* a = Open(640);
    CHMIWindow* b = Open(640);
    Open(700);
    EXPECT_FALSE(a->OnMouse(0, CHMIPoint(20, 20)));
    EXPECT_EQ(g().GetWindows().front(), a);
    EXPECT_EQ(HMIFocusWindow(), a);
    b->OnMouse(1, CHMIPoint(20, 20));
    EXPECT_EQ(g().GetWindows().front(), a) << "only the first button";
    Open(640, nullptr, CHMIWindow::kOpenModal | CHMIWindow::kOpenExitKeyCloses);
    b->OnMouse(0, CHMIPoint(20, 20));
    EXPECT_NE(g().GetWindows().front(), b) << "not while a window is modal";
}

// Esc (1923) is the exit key.
class ExitKeys : public CHMIKeyManagerBase {
public:
    bool IsExitKey(int code) const override { return code == 1923; }
};

// SeeKey takes nothing, so the exit key falls through to the group, which closes the popup and
// reports the key as taken. The 700 was opened with flags 0, so the second press finds nobody to
// close and stays untaken.
TEST_F(WindowGroup, AnExitKeyNobodyTakesClosesWindowsThatAskForIt)
{
    ExitKeys keys;
    ScopedKeyManager current(&keys);
    Open(700, nullptr, 0);
    CHMIWindow* popup = Open(640);
    EXPECT_FALSE(g().RouteKey(5));
    EXPECT_TRUE(g().RouteKey(1923));
    EXPECT_EQ(Ids(), (std::vector<int>{700}));
    EXPECT_FALSE(g().RouteKey(1923)) << "the screen did not ask";
    EXPECT_EQ(Ids(), (std::vector<int>{700}));
    (void)popup;
}

TEST_F(WindowGroup, AttentionIsPendingWhileTheFocusWindowAsksForIt)
{
    CHMIWindow* screen = Open(700);
    EXPECT_FALSE(g().IsAttentionPending());
    screen->SetAttention();
    EXPECT_TRUE(g().IsAttentionPending());
    // The popup has made no request, so the group reports none while it holds the focus, although
    // nobody has cleared the screen's.
    CHMIWindow* popup = Open(640);
    EXPECT_FALSE(g().IsAttentionPending()) << "only the focus window counts";
    popup->Close();
    screen->ClearAttention();
    EXPECT_FALSE(g().IsAttentionPending());
}

}  // namespace
