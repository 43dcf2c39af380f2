// LCD windows: docking, close ranges, transient ids, LEDs, the background
// window's redraw rule, the redraw of uncovered areas one window per tick,
// deferred screen switching (and the keys from outside that do not wait for
// it), popups opened in front and tab memorizers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LcdWindowFixture.h"
#include "console/runtime/GlobalWinId.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/window/PanelHandlers.h"
#include "console/widgets/message/CmdHandler.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "host/core/Hook.h"
#include "host/core/RefRegistry.h"

namespace {

using lcdtest::LcdWindows;

CHMIWindow* OpenScript(const CHMIScript& s)
{
    return OpenWindowScript(&s);
}

// A popup of that kind docked to the bottom of the screen area.
template <class Popup>
CHMIScript DockedPopup()
{
    // Left and top of -1 together ask for docking, and the width of -1 takes the full width of the
    // screen area.
    return CHMIScriptBuilder().Add<Popup>(HMIPt(-1, -1), HMISz(-1, 100), nullptr, nullptr).Build();
}

// Rects are left, top, right, bottom, the last two exclusive. Docked windows end at 427, the
// bottom edge of the screen area (1, 46, 721, 427), and take its width of 720.
TEST_F(LcdWindows, APopupWithNegativeLeftAndTopDocksToTheBottomOfTheScreenArea)
{
    CUIMsgWinReqMessage request;
    ASSERT_TRUE(request.Open());
    CHMIWindow* box = Group().GetFocusWindow();
    EXPECT_EQ(box->GetRect(), CHMIRect(1, 242, 721, 427));
    // Relative to the window, which is 720 by 185: 711 = 720 - 9 and 176 = 185 - 9. So 9 pixels
    // stay free at the sides and the bottom, and 46 at the top.
    EXPECT_EQ(box->GetLocalRect(), CHMIRect(9, 46, 711, 176));

    CHMIWindow* progress = OpenCmdProgressWindow(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->GetRect(), CHMIRect(1, 243, 721, 427)) << "426 less the scripted height";

    // Docking needs both coordinates negative. With a top of 50, the left of -1 is an ordinary
    // position and the window runs from -1 to 99.
    const CHMIScript leftOnly =
        CHMIScriptBuilder().Add<CLCDWindowPopup>(HMIPt(-1, 50), HMISz(100, 100), nullptr, nullptr).Build();
    CHMIWindow* kept = OpenScript(leftOnly);
    EXPECT_EQ(kept->GetRect(), CHMIRect(-1, 50, 99, 150));
}

TEST_F(LcdWindows, CreatingAPopupXClosesOnlyTheWindowsOf301To619)
{
    CUIMsgWinReqMessage message;
    ASSERT_TRUE(message.Open());
    ASSERT_NE(OpenCmdProgressWindow(nullptr, nullptr, nullptr, nullptr), nullptr);
    const CHMIScript popup2 =
        CHMIScriptBuilder().Add<CLCDWindowPopup2>(HMIPt(-1, -1), HMISz(-1, 100), nullptr, nullptr).Build();
    OpenScript(popup2);
    // Front to back: the message 300, the progress window 500 and the POPUP2 630. Opening the
    // POPUP2 closed neither of the others.
    EXPECT_EQ(Ids(), (std::vector<int>{300, 500, 630}));
    const CHMIScript popupX =
        CHMIScriptBuilder().Add<CLCDWindowPopupX>(HMIPt(-1, -1), HMISz(-1, 100), nullptr, nullptr).Build();
    OpenScript(popupX);
    // 500 lies within 301 to 619 and is gone, while 300 and 630 lie outside and stay.
    EXPECT_EQ(Ids(), (std::vector<int>{300, 620, 630}));
}

TEST_F(LcdWindows, LCDWindowsOf300To999AreTransient)
{
    const CHMIScript popup = CHMIScriptBuilder().Add<CLCDWindowPopup>(HMIPt(10, 10), HMISz(50, 50), nullptr, nullptr).Build();
    // Built but not opened, so the test has to delete the window itself.
    CHMIWindow* w = BuildWindowScript(&popup);
    // These ids are negative and go up by one with each object, in the order of declaration. One
    // serves below as an id that is not transient.
    const CSysGlobalWinID a, b;
    EXPECT_LT(a.mId, 0);
    EXPECT_EQ(b.mId, a.mId + 1);
    // Both edges from both sides: 299 and 1000 are just out, 300 and 999 just in.
    const std::pair<int, bool> cases[] = {{299, false}, {300, true}, {999, true}, {1000, false}, {a.mId, false}};
    for (auto [id, transient] : cases) {
        w->SetWindowId(id);
        EXPECT_EQ(w->IsTransient(), transient) << id;
    }
    delete w;
}

TEST_F(LcdWindows, WindowsSharingAnLEDLeaveItLitUntilTheLastCloses)
{
    // Has to exist before the windows open: nobody passes it to them, yet their LED items count in
    // it.
    CHMILEDManager leds(16);
    const CHMIScript lit = CHMIScriptBuilder()
                               .Add<CLCDWindowPopup>(HMIPt(10, 60), HMISz(100, 100), nullptr, nullptr)
                               .Add<WindowLED>(3)
                               .Build();
    const CHMIScript dark = CHMIScriptBuilder().Add<CLCDWindowPopup2>(HMIPt(10, 60), HMISz(100, 100), nullptr, nullptr).Build();
    CHMIWindow* a = OpenScript(lit);
    CHMIWindow* b = OpenScript(lit);
    CHMIWindow* c = OpenScript(dark);
    EXPECT_EQ(leds.GetUseCount(3), 2);
    // This window has no LED item, so closing it must leave the count alone. Closing the next one
    // takes it from 2 to 1.
    c->Close();
    a->Close();
    EXPECT_EQ(leds.GetUseCount(3), 1);
    b->Close();
    EXPECT_EQ(leds.GetUseCount(3), 0);
}

TEST_F(LcdWindows, TheBackgroundRedrawsOnlyForAreasOutsideTheScreenArea)
{
    // The scripted position and size are all 0, yet the window takes the whole 800 by 480.
    const CHMIScript bg = CHMIScriptBuilder().Add<CLCDWindowBG>(HMIPt(0, 0), HMISz(0, 0), nullptr, nullptr).Build();
    CHMIWindow* w = BuildWindowScript(&bg);
    EXPECT_EQ(w->GetRect(), CHMIRect(0, 0, 800, 480));
    EXPECT_EQ(w->GetWindowId(), kWinIdBackground);
    // An area wholly inside (1, 46, 721, 427) is no business of the background. A top of 40
    // reaches above row 46, and a bottom of 428 takes in just row 427; either is enough to make it
    // redraw.
    EXPECT_FALSE(w->IntersectsPort(CHMIRect(1, 46, 721, 427)));
    EXPECT_FALSE(w->IntersectsPort(CHMIRect(100, 100, 200, 200)));
    EXPECT_TRUE(w->IntersectsPort(CHMIRect(100, 40, 200, 200))) << "title row";
    EXPECT_TRUE(w->IntersectsPort(CHMIRect(100, 300, 200, 428))) << "F-key row";
    delete w;
}

TEST_F(LcdWindows, TheBackgroundTakesTheFrameScriptItIsGivenAsItsChildren)
{
    const CHMIScript frame = CHMIScriptBuilder()
                                 .Add<CHMIPaneRect>(HMIPt(1, 1), HMISz(798, 44))
                                 .Add<CHMIPaneRect>(HMIPt(1, 427), HMISz(633, 52))
                                 .Build();
    CDataStreamZero& zero = GetDataStreamZero();
    CLCDWindowBG framed(zero, nullptr, &frame);
    // The second step of building from a stream; the children are looked at only after it.
    framed.ReadRest(zero);
    ASSERT_NE(framed.GetFirstChild(), nullptr);
    // Position plus size: 1 + 798 = 799 and 1 + 44 = 45. The siblings follow the order of the
    // script.
    EXPECT_EQ(framed.GetFirstChild()->GetGlobalRect(), CHMIRect(1, 1, 799, 45));
    ASSERT_NE(framed.GetFirstChild()->GetNextSibling(), nullptr);
    EXPECT_EQ(framed.GetFirstChild()->GetNextSibling()->GetGlobalRect(), CHMIRect(1, 427, 634, 479));
    EXPECT_EQ(framed.GetFirstChild()->GetNextSibling()->GetNextSibling(), nullptr);

    // Without the third argument there is no frame script, and so no child.
    CLCDWindowBG bare(zero, nullptr);
    bare.ReadRest(zero);
    EXPECT_EQ(bare.GetFirstChild(), nullptr);
}

TEST_F(LcdWindows, AnUncoveredAreaIsRedrawnOneWindowPerTick)
{
    const CHMIScript bg = CHMIScriptBuilder().Add<CLCDWindowBG>(HMIPt(0, 0), HMISz(0, 0), nullptr, nullptr).Build();
    const CHMIScript screen = lcdtest::ScreenScript(20);
    // Covers columns 600 to 779 and rows 20 to 119. Row 56 at x 650 lies over the screen and row
    // 45 over the background's line, so closing the popup uncovers two windows.
    const CHMIScript popup =
        CHMIScriptBuilder().Add<CLCDWindowPopup2>(HMIPt(600, 20), HMISz(180, 100), "T", nullptr).Build();
    CHMIWindow* background = OpenScript(bg);
    OpenScript(screen);
    lcdtest::Tick(3);
    EXPECT_EQ(Pixel(650, 100), 20);
    EXPECT_EQ(Pixel(650, 45), 0) << "the frame line under the title row";
    CHMIWindow* front = OpenScript(popup);
    lcdtest::Tick(3);
    EXPECT_EQ(Pixel(650, 56), 76) << "the popup's band above its client area";
    EXPECT_EQ(Pixel(650, 45), 76);
    front->Close();
    EXPECT_EQ(Pixel(650, 56), kLCDClearColorIndex) << "erased at once";
    lcdtest::Tick();
    EXPECT_EQ(Pixel(650, 56), 20) << "the screen first";
    EXPECT_EQ(Pixel(650, 45), kLCDClearColorIndex) << "the background not yet";
    // The redraw goes from front to back, and its position is the window whose turn comes next. It
    // is null when nothing is left to redraw.
    EXPECT_EQ(Group().GetRedrawPosition(), background);
    lcdtest::Tick();
    EXPECT_EQ(Pixel(650, 45), 0);
    EXPECT_EQ(Group().GetRedrawPosition(), nullptr);
}

// A popup of which only the frame shows (its client area behind a popup in
// front) draws that frame again when a window in front of both closes.
TEST_F(LcdWindows, APopupWhoseFrameAloneShowsRedrawsItWhenAWindowInFrontCloses)
{
    const CHMIScript screen = lcdtest::ScreenScript(20);
    // With the bottom edge at 427, a popup of height h starts at row 427 - h: 227, 237 and 46 for
    // the three below. The second leaves 10 rows of the first in sight, and the third covers the
    // whole screen area.
    const auto docked = [](int height) {
        return CHMIScriptBuilder().Add<CLCDWindowPopup>(HMIPt(-1, -1), HMISz(-1, height), nullptr, nullptr).Build();
    };
    const CHMIScript tall = docked(200), shorter = docked(190), whole = docked(381);
    OpenScript(screen);
    OpenScript(tall);  // rows 227-426: its top band 227-236 stays in sight
    OpenScript(shorter);
    lcdtest::Tick(4);
    ASSERT_EQ(Pixel(650, 230), 76) << "the tall popup's frame above the shorter one";
    CHMIWindow* front = OpenScript(whole);
    lcdtest::Tick(4);
    // Shows that the front popup did paint over this row, so a 76 found there later can only come
    // from a new draw.
    ASSERT_NE(Pixel(650, 230), 76);
    front->Close();
    // Three windows are left and one is redrawn per tick, so four ticks are enough.
    lcdtest::Tick(4);
    EXPECT_EQ(Pixel(650, 230), 76) << "the frame drawn again, not left erased";
}

TEST_F(LcdWindows, AWindowDrawsOnlyWhereNoWindowInFrontCoversIt)
{
    const CHMIScript popup =
        CHMIScriptBuilder().Add<CLCDWindowPopup2>(HMIPt(100, 100), HMISz(200, 100), nullptr, nullptr).Build();
    const CHMIScript screen = lcdtest::ScreenScript(20);
    // Opened first and still in front of the screen, because the order goes by id: 630 stands
    // before 700.
    OpenScript(popup);
    CHMIWindow* s = OpenScript(screen);
    lcdtest::Tick(2);
    s->Draw();  // a full draw of the screen behind the popup
    EXPECT_EQ(Pixel(150, 150), 67) << "inside the popup's client area";
    EXPECT_EQ(Pixel(50, 150), 20);
    // WindowAt hands out a window as its mouse handler base, so the expected window is cast to
    // that type for the comparison.
    EXPECT_EQ(Group().WindowAt(CHMIPoint(150, 150)), static_cast<CHMIMouseHandler*>(Group().GetWindows().front()));
    EXPECT_EQ(Group().WindowAt(CHMIPoint(50, 150)), static_cast<CHMIMouseHandler*>(s));
    // Beyond the screen area, and this test opens no background window, so nothing lies under the
    // point.
    EXPECT_EQ(Group().WindowAt(CHMIPoint(790, 470)), nullptr);
}

TEST_F(LcdWindows, ScreensRequestedInOneTickOpenTheLastOnTheNextTick)
{
    const CHMIScript a = lcdtest::ScreenScript(20), b = lcdtest::ScreenScript(21), c = lcdtest::ScreenScript(22);
    OpenLCDScreen(&a);
    EXPECT_EQ(Group().GetScreenScript(), &a) << "the first request opens at once";
    // This request and the next wait for the tick. Only one place is kept for a waiting script, so
    // the later request replaces the earlier.
    OpenLCDScreen(&b);
    OpenLCDScreen(&c);
    EXPECT_EQ(Group().GetScreenScript(), &a);
    lcdtest::Tick();
    EXPECT_EQ(Group().GetScreenScript(), &c);
    // A single 700 is left: the old screen was closed and not just covered.
    EXPECT_EQ(Ids(), (std::vector<int>{700}));
}

// What a key from outside met, in order: "changed" for each run of the
// windows-changed hook, "<colour>:<key>" for a key a test screen took.
std::vector<std::string> gMet;
bool MeetKey(CHMIWindow* w, int key)
{
    // The cast holds only for TestScreen windows, so this callback must not be put on a window of
    // another class.
    gMet.push_back(std::to_string(static_cast<lcdtest::TestScreen*>(w)->mColor) + ":" + std::to_string(key));
    return true;
}
void MeetWindowsChanged()
{
    gMet.push_back("changed");
}

// A key manager that hands each key to the windows.
class RoutingKeys : public CHMIKeyManagerBase {
public:
    // Without this step a key would end at the manager, and no window callback could record it.
    void OnKeyDown(int code) override { GetLCDWindowGroup()->RouteKey(code); }
};

TEST_F(LcdWindows, AKeyFromOutsideActsOnTheScreenRequestedBeforeItsTick)
{
    gMet.clear();
    HookInstaller<void (*)()> changed(gPanelWindowsChangedHook, &MeetWindowsChanged);
    RoutingKeys keys;
    ScopedKeyManager current(&keys);
    auto screen = [](int colour) {
        return CHMIScriptBuilder().Add<lcdtest::TestScreen>(colour).Add<WindowKeyCallback>(&MeetKey).Build();
    };
    const CHMIScript a = screen(20), b = screen(21), c = screen(22);
    OpenLCDScreen(&a);
    lcdtest::Tick();
    // Opening the first screen may have run the hook, and the record has to start empty.
    gMet.clear();

    OpenLCDScreen(&b);
    OpenLCDScreen(&c);
    keys.KeyDown(5);  // the console software's own key: the windows as they are
    EXPECT_EQ(gMet, (std::vector<std::string>{"20:5"}));
    // Opens what is waiting before it passes the key on. The hook runs once for the two requests,
    // screen 21 is skipped, and screen 22 takes the key.
    keys.KeyDownFromOutside(6);
    EXPECT_EQ(gMet, (std::vector<std::string>{"20:5", "changed", "22:6"})) << "the last request, then the key";
    EXPECT_EQ(Group().GetScreenScript(), &c);
    // Keeps the window and not the script: opening the same script a second time would leave
    // GetScreenScript unchanged.
    CHMIWindow* shown = Group().GetWindows().back();
    lcdtest::Tick();
    EXPECT_EQ(Group().GetWindows().back(), shown) << "the tick has nothing left to open";

    // The shown screen asked for again: its popups close before the key.
    const CHMIScript popup = DockedPopup<CLCDWindowPopup>();
    OpenScript(popup);
    // Lets the popup's opening finish, so that the record cleared next holds only what the key
    // sets off.
    lcdtest::Tick();
    gMet.clear();
    // This screen is already shown, so the request only asks for its popups to go. They must be
    // gone before the key arrives, or the popup would stand in front of the screen that is to take
    // it.
    OpenLCDScreen(&c);
    keys.KeyDownFromOutside(7);
    EXPECT_EQ(Ids(), (std::vector<int>{700}));
    EXPECT_EQ(gMet, (std::vector<std::string>{"changed", "22:7"}));

    // Nothing waiting: the key goes straight on.
    lcdtest::Tick();
    gMet.clear();
    keys.KeyDownFromOutside(8);
    EXPECT_EQ(gMet, (std::vector<std::string>{"22:8"}));
}

TEST_F(LcdWindows, RequestingTheShownScreenClosesOnlyThePopups)
{
    const CHMIScript a = lcdtest::ScreenScript(20);
    OpenLCDScreen(&a);
    // The only window open at this point, so it has the focus. The pointer shows later that the
    // screen was not built anew.
    CHMIWindow* screen = Group().GetFocusWindow();
    const CHMIScript popup =
        CHMIScriptBuilder().Add<CLCDWindowPopup>(HMIPt(-1, -1), HMISz(-1, 100), nullptr, nullptr).Build();
    OpenScript(popup);
    CUIMsgWinReqMessage message;
    message.Open();
    EXPECT_EQ(Ids(), (std::vector<int>{300, 640, 700}));
    // The request takes away popup 640 but not message 300, which a change of screen must not
    // dismiss.
    OpenLCDScreen(&a);
    lcdtest::Tick();
    EXPECT_EQ(Ids(), (std::vector<int>{300, 700}));
    EXPECT_EQ(Group().GetWindows().back(), screen) << "the screen stays";
}

// A popup marked in front opens before every popup open, on the front-most
// one's id; a message stays before it, and closing it gives the focus back.
TEST_F(LcdWindows, APopupMarkedInFrontOpensBeforeEveryPopupButNotBeforeAMessage)
{
    const CHMIScript screen = lcdtest::ScreenScript(20);
    const CHMIScript popup = DockedPopup<CLCDWindowPopup>();
    const CHMIScript popup2 = DockedPopup<CLCDWindowPopup2>();
    const CHMIScript popupX = DockedPopup<CLCDWindowPopupX>();
    // By its own id of 640 this popup would open behind a POPUP2 (630) or a POPUPX (620). The
    // WindowInFront item makes it take the id of the front-most popup instead.
    const CHMIScript inFront = CHMIScriptBuilder()
                                   .Add<CLCDWindowPopup>(HMIPt(-1, -1), HMISz(-1, 200), nullptr, nullptr)
                                   .Add<WindowInFront>()
                                   .Build();
    struct Case {
        const char* what;
        std::vector<const CHMIScript*> open;  // in this order, then a message when `message`
        bool message;
        std::vector<int> ids;  // then, front to back
        size_t at;             // the marked popup's place
    };
    // In the POPUPX row the open ids are 620, 630 and 700, so the marked popup takes 620 and
    // stands at place 0. In the last row message 300 does not count as a popup: the front-most
    // popup is 630, and the marked one takes that id and stands at place 1.
    const Case cases[] = {
        {"over a screen", {&screen}, false, {640, 700}, 0},
        {"over a popup", {&screen, &popup}, false, {640, 640, 700}, 0},
        {"over a POPUP2", {&screen, &popup, &popup2}, false, {630, 630, 640, 700}, 0},
        {"over a POPUPX", {&screen, &popup2, &popupX}, false, {620, 620, 630, 700}, 0},
        {"under a message", {&screen, &popup2}, true, {300, 630, 630, 700}, 1},
    };
    for (const Case& c : cases) {
        for (const CHMIScript* s : c.open) ASSERT_NE(OpenScript(*s), nullptr) << c.what;
        CUIMsgWinReqMessage message;
        if (c.message) {
            ASSERT_TRUE(message.Open()) << c.what;
        }
        // Noted before the marked popup opens. It is the window that keeps the focus when it is a
        // message, and that gets the focus back in the other cases.
        CHMIWindow* focus = Group().GetFocusWindow();
        CHMIWindow* marked = OpenScript(inFront);
        ASSERT_NE(marked, nullptr) << c.what;
        EXPECT_EQ(Ids(), c.ids) << c.what;
        ASSERT_LT(c.at, Group().GetWindows().size()) << c.what;
        EXPECT_EQ(Group().GetWindows()[c.at], marked) << c.what;
        EXPECT_EQ(Group().GetFocusWindow(), c.message ? focus : marked) << c.what;
        marked->Close();
        EXPECT_EQ(Group().GetFocusWindow(), focus) << c.what << ": the window before it has the focus again";
        // Each case compares the list of all open windows, so nothing of this one may stay open.
        // The pair of -1 closes every id, the message included.
        Group().CloseWindows(-1, -1);
    }

    // A popup of its id opened afterwards stands before it.
    OpenScript(screen);
    CHMIWindow* marked = OpenScript(inFront);
    // The mark counts only at the moment of opening and reserves no place: this popup has the same
    // id of 640 and still goes before the marked one.
    CHMIWindow* later = OpenScript(popup);
    ASSERT_EQ(Ids(), (std::vector<int>{640, 640, 700}));
    EXPECT_EQ(Group().GetWindows()[0], later);
    EXPECT_EQ(Group().GetWindows()[1], marked);
}

TEST_F(LcdWindows, TabMemorizersOpenTheTabShownLast)
{
    // Static like the memorizer, which keeps the addresses of its scripts beyond this test.
    static const CHMIScript tab0 = lcdtest::ScreenScript(20), tab2 = lcdtest::ScreenScript(22);
    static CLCDTabScreenMemorizer memo({&tab0, nullptr, &tab2, nullptr, nullptr, nullptr, nullptr, nullptr});
    static const CHMIScript stranger = lcdtest::ScreenScript(23);
    const CHMIScript names2 = CHMIScriptBuilder().Add<TabMemo>(&memo, &tab2).Build();
    const CHMIScript namesStranger = CHMIScriptBuilder().Add<TabMemo>(&memo, &stranger).Build();
    // The pane is built only for its effect. Its TabMemo item looks for the script among the
    // memorizer's tabs and sets mCurrent to the place found, 2 for tab2. The test owns the pane
    // and deletes it at once.
    delete BuildPaneScript(&names2);
    EXPECT_EQ(memo.mCurrent, 2);
    delete BuildPaneScript(&namesStranger);
    EXPECT_EQ(memo.mCurrent, 2) << "a script that is no tab changes nothing";
    // -1 stands for the current tab. The eight tabs are numbered 0 to 7, so 8 is refused, and so
    // is 1, whose entry is null.
    EXPECT_TRUE(memo.OpenTab(-1, nullptr));
    EXPECT_EQ(Group().GetScreenScript(), &tab2);
    EXPECT_FALSE(memo.OpenTab(8, nullptr));
    EXPECT_FALSE(memo.OpenTab(1, nullptr)) << "no script";
    // TabIndex stores its number as given. The refusal comes from OpenTab, which finds no tab 9
    // when asked for the current one.
    const CHMIScript index9 = CHMIScriptBuilder().Add<TabIndex>(&memo, 9).Build();
    delete BuildPaneScript(&index9);
    EXPECT_EQ(memo.mCurrent, 9);
    EXPECT_FALSE(memo.OpenTab(-1, nullptr));
}

TEST_F(LcdWindows, AWindowTabMemorizerOpensItsTabAsAWindowUnderThePane)
{
    static const CHMIScript tab1 =
        CHMIScriptBuilder().Add<CLCDWindowPopup2>(HMIPt(100, 100), HMISz(100, 50), nullptr, nullptr).Build();
    static CUITabWindowMemorizer memo({nullptr, &tab1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    memo.mCurrent = 1;
    const CHMIScript screen = lcdtest::ScreenScript(20);
    CHMIWindow* owner = OpenScript(screen);
    // The refused calls come first, so the list of ids after them shows that they opened nothing.
    EXPECT_FALSE(memo.OpenTab(0, owner)) << "no script for tab 0";
    EXPECT_FALSE(memo.OpenTab(8, owner));
    EXPECT_EQ(Ids(), (std::vector<int>{700}));
    EXPECT_TRUE(memo.OpenTab(-1, owner)) << "the current tab";
    // Unlike the screen memorizer, this one leaves the screen open and puts the tab's window 630
    // in front of it.
    EXPECT_EQ(Ids(), (std::vector<int>{630, 700}));
    EXPECT_EQ(Group().GetWindows().front()->GetOwner(), owner);
}

TEST_F(LcdWindows, TheOpenCurrentTabKeyActionOpensTheMemorizersCurrentTab)
{
    static const CHMIScript tab0 = lcdtest::ScreenScript(20), tab1 = lcdtest::ScreenScript(21);
    static CLCDTabScreenMemorizer memo({&tab0, &tab1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    memo.mCurrent = 1;
    // The key action gets a plain 32-bit number, so the memorizer is passed as a registry value.
    // Naming the type registers the derived object under its base class.
    const auto user = static_cast<int32_t>(RefRegistry::Register<CUITabMemorizer>(&memo));
    CHMIFKeyCmdr key("TAB", &OpenCurrentTabAction, user);
    EXPECT_TRUE(key.Execute());
    EXPECT_EQ(Group().GetScreenScript(), &tab1);
    // 0 refers to no registered object, and Execute reports the action's failure.
    CHMIFKeyCmdr none("TAB", &OpenCurrentTabAction, 0);
    EXPECT_FALSE(none.Execute()) << "no memorizer";
}

std::vector<int> gCalledBack;
bool TakeKey42(CHMIWindow*, int key)
{
    // Notes each key before deciding on it, so the test can see that key 5 was offered too,
    // although only 42 is taken.
    gCalledBack.push_back(key);
    return key == 42;
}

TEST_F(LcdWindows, AKeyCallbackItemHandsTheWindowsKeysToItsFunctionFirst)
{
    gCalledBack.clear();
    const CHMIScript popup = CHMIScriptBuilder()
                                 .Add<CLCDWindowPopup>(HMIPt(10, 60), HMISz(100, 100), nullptr, nullptr)
                                 .Add<WindowKeyCallback>(&TakeKey42)
                                 .Build();
    CHMIWindow* w = OpenScript(popup);
    EXPECT_EQ(w->GetKeyCallback(), &TakeKey42);
    EXPECT_TRUE(Group().RouteKey(42));
    // The callback declines this key, so the result depends on what handles it afterwards and is
    // not checked.
    Group().RouteKey(5);
    EXPECT_EQ(gCalledBack, (std::vector<int>{42, 5}));
}

// Only notes the codes. Unlike RoutingKeys it sends nothing on to the windows.
class RecordingKeys : public CHMIKeyManagerBase {
public:
    void OnKeyDown(int code) override { pressed.push_back(code); }
    std::vector<int> pressed;
};

TEST_F(LcdWindows, SelectingAChannelShowsTheChannelDisplayUnlessAWindowSaysNo)
{
    RecordingKeys keys;
    ScopedKeyManager current(&keys);
    const CHMIScript popup =
        CHMIScriptBuilder().Add<CLCDWindowPopup>(HMIPt(-1, -1), HMISz(-1, 100), nullptr, nullptr).Build();
    CHMIWindow* w = OpenScript(popup);
    // Returns 1 with and without the flag, so only the list of pressed keys tells the two cases
    // apart.
    EXPECT_EQ(Group().ShowChDisplayForSelect(), 1);
    EXPECT_EQ(keys.pressed, (std::vector<int>{0x101}));
    // Or-ed in, so that the flags the window already has stay set.
    w->SetOpenFlags(w->GetOpenFlags() | 8);
    EXPECT_TRUE(Group().AnyWindowHasFlags(8 | 64));
    EXPECT_EQ(Group().ShowChDisplayForSelect(), 1);
    EXPECT_EQ(keys.pressed.size(), 1u) << "a window with flag 8 keeps its place";
}

}  // namespace
