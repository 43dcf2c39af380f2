// The LCD focus frame: where its outlines lie, drawing and erasing, the
// margin items, the sub-display drawer, and the enter-action pane.
#include "console/widgets/lcd/LCDCursorFrame.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "support/LcdWidgetFixture.h"

namespace {

using lcdwidgettest::FramedPane;
using lcdwidgettest::LcdWidgets;

// Opens small scripted screens and checks the focus frame of LCD panes: where it lies, which
// pixels it draws and erases, and the script items that adjust it. Those items act on the frame
// built last, so their place in the script, after their pane, decides which frame they reach.
// Further tests attach a drawer that is told the value of a control, and run the enter action by
// click and by key. Tests pick panes by their order in the window through this helper, which gives
// null when the child is missing or is no FramedPane.
FramedPane* FramedAt(CHMIWindow* window, int n)
{
    CHMIPane* pane = window->GetFirstChild();
    while (n-- > 0 && pane) pane = pane->GetNextSibling();
    return dynamic_cast<FramedPane*>(pane);
}

TEST_F(LcdWidgets, TheFocusFrameLiesOutsideThePane_AndIsErasedOnceWhenTheFocusLeaves)
{
    CHMIWindow* w = OpenScreen(
        [](CHMIScriptBuilder& b) {
            b.Add<FramedPane>(HMIPt(100, 100), nullptr).Add<PaneSize>(40, 20);
            b.Add<FramedPane>(HMIPt(300, 100), nullptr).Add<PaneSize>(40, 20);
        },
        20);
    FramedPane* a = FramedAt(w, 0);
    FramedPane* b = FramedAt(w, 1);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(GetFocusedCursor(), static_cast<CHMICursor*>(a));
    CHMIRect frame;
    EXPECT_EQ(a->GetFrameRect(frame), 2);
    // The frame is the pane's 40 by 20 area widened by the margin of 2 on each side, in the pane's
    // own coordinates. Moved by the pane's origin (100, 100) it becomes (98, 98, 142, 122) below.
    EXPECT_EQ(frame, CHMIRect(-2, -2, 42, 22));
    EXPECT_EQ(a->CLCDCursorFrame::GetRect(), CHMIRect(98, 98, 142, 122)) << "in window coordinates";

    // Outer outline 2 pixels out, inner 1 pixel out, on each side.
    struct Probe {
        int x, y, focused;
    };
    // Each row walks from outside the frame across its two outlines into the pane. Right and
    // bottom edges are exclusive: the frame ends at 142, so column 141 is still outline and 142 is
    // outside.
    const Probe probes[] = {
        {97, 110, 20}, {98, 110, 36}, {99, 110, 36}, {100, 110, 64},   // left
        {120, 97, 20}, {120, 98, 36}, {120, 99, 36}, {120, 100, 64},   // top
        {142, 110, 20}, {141, 110, 36}, {140, 110, 36}, {139, 110, 64}, // right
        {120, 122, 20}, {120, 121, 36}, {120, 120, 36}, {120, 119, 64}, // bottom
    };
    for (const Probe& p : probes) EXPECT_EQ(ScreenPixel(p.x, p.y), p.focused) << p.x << "," << p.y;

    w->GetOwnGroup()->SetCurrent(b);
    const int erase = a->GetEraseColor();
    EXPECT_EQ(erase, 67) << "the pane's background: its window's";
    for (const Probe& p : probes) {
        // Erasing may touch the outlines only: a 36 turns into the erase colour, while the 20
        // outside and the 64 inside stay.
        const int expected = p.focused == 36 ? erase : p.focused;
        EXPECT_EQ(ScreenPixel(p.x, p.y), expected) << p.x << "," << p.y;
    }
    EXPECT_EQ(ScreenPixel(298, 110), 36) << "the new focus is framed";

    // Once erased, the frame draws nothing more.
    CHMIGraphPort& port = a->PreparePort();
    port.SetForeColor(5);
    // Paints over the place of the erased outline by hand. The port uses the pane's own
    // coordinates, so x = -2 here is the window's 98 probed below; a second erase would replace
    // the 5.
    port.FrameRect(frame);
    a->CLCDCursorFrame::Draw();
    EXPECT_EQ(ScreenPixel(98, 110), 5);
    EXPECT_EQ(a->GetLastDrawnState(), CHMICursor::kPlain);
}

TEST_F(LcdWidgets, MarginItemsAdjustTheFrameBuiltLast)
{
    struct Case {
        int preset;
        CHMIRect margin;
    };
    // Negative left and top values and positive right and bottom ones move the edges outward.
    // Preset -1, which is out of range, gives the same margin as 7, the one a frame starts with.
    const Case cases[] = {
        {0, {-16, -2, 16, 22}}, {1, {-2, -2, 59, 2}}, {2, {-17, -8, 17, 40}}, {3, {-7, -8, 69, 8}},
        {4, {-4, -5, 84, 5}},   {5, {-2, -2, 60, 2}}, {6, {-23, -2, 22, 40}}, {7, {-2, -2, 2, 2}},
        {-1, {-2, -2, 2, 2}},
    };
    for (const Case& c : cases) {
        // Two frames are built before the preset is read, which shows that it reaches the second
        // and leaves the first alone.
        CHMIWindow* w = OpenScreen([&](CHMIScriptBuilder& b) {
            b.Add<FramedPane>(HMIPt(10, 10), nullptr).Add<PaneSize>(40, 20);
            b.Add<FramedPane>(HMIPt(100, 10), nullptr).Add<PaneSize>(40, 20).Add<CursorFrameMarginPreset>(c.preset);
        });
        EXPECT_EQ(FramedAt(w, 0)->GetMargin(), CHMIRect(-2, -2, 2, 2)) << "only the frame built last";
        EXPECT_EQ(FramedAt(w, 1)->GetMargin(), c.margin) << "preset " << c.preset;
        Group().CloseWindows(-1, -1);
    }

    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<FramedPane>(HMIPt(100, 10), nullptr).Add<PaneSize>(40, 20).Add<CursorFrameMargin>(-28, -4, 27, 4);
    });
    EXPECT_EQ(FramedAt(w, 0)->GetMargin(), CHMIRect(-28, -4, 27, 4));
    // From the pane at (100, 10), 40 by 20: left 100 - 28 = 72, top 10 - 4 = 6, right 140 + 27 =
    // 167, bottom 30 + 4 = 34.
    EXPECT_EQ(FramedAt(w, 0)->CLCDCursorFrame::GetRect(), CHMIRect(72, 6, 167, 34));
    Group().CloseWindows(-1, -1);
    EXPECT_EQ(CLCDCursorFrame::GetLastCreated(), nullptr) << "a frame that is gone is not reached by later items";

    // With no frame, the items read their fields and the script goes on.
    w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<CursorFrameMargin>(1, 2, 3, 4).Add<CursorFrameMarginPreset>(2);
        b.Add<FramedPane>(HMIPt(100, 10), nullptr).Add<PaneSize>(40, 20);
    });
    // Had the items left some of their fields unread, the pane after them would be read from the
    // wrong place in the script.
    ASSERT_NE(FramedAt(w, 0), nullptr);
    EXPECT_EQ(FramedAt(w, 0)->GetMargin(), CHMIRect(-2, -2, 2, 2));
}

// A drawer that records the values it is asked to show and counts the living drawers.
class RecordingDrawer : public CLCDSubDispPrmDraw {
public:
    RecordingDrawer() { ++alive; }
    ~RecordingDrawer() override { --alive; }
    void Show(int value) override { shown.push_back(value); }
    // Hands out a new object that the receiver must delete; `alive` shows whether that happens.
    static CLCDSubDispPrmDraw* Create() { return new RecordingDrawer; }
    // Shared by the drawers of all tests in the process, so a test sets it to 0 before it counts.
    static inline int alive = 0;
    std::vector<int> shown;
};

TEST_F(LcdWidgets, TheAttachedDrawerShowsTheHeldControlsValue)
{
    // Both are static so that the lambda, which captures nothing, can take their addresses for the
    // script. A static keeps its value between runs of the test, hence the assignment of 7 below.
    static int8_t var = 7;
    static CUIValueFormatterPan pan;
    var = 7;
    RecordingDrawer::alive = 0;
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<CursorFramePrmDraw>(&RecordingDrawer::Create, "GAIN", nullptr);  // no frame yet: dropped
        b.Add<FramedPane>(HMIPt(10, 10), &var).Add<PaneSize>(40, 20);
        b.Add<CursorFramePrmDraw>(&RecordingDrawer::Create, "GAIN", &pan);
        b.Add<CLCDCrsEnterAction>(HMIPt(100, 10)).Add<PaneSize>(40, 20);
        b.Add<CursorFramePrmDraw>(&RecordingDrawer::Create, "GAIN", nullptr);
        b.Add<FramedPane>(HMIPt(200, 10), &var).Add<PaneSize>(40, 20);
    });
    // The script holds three drawer items. The first comes before any frame and its drawer is
    // deleted; the other two stay with the framed pane and the enter-action pane in front of them.
    EXPECT_EQ(RecordingDrawer::alive, 2) << "the drawer read while no frame existed is gone";
    FramedPane* held = FramedAt(w, 0);
    auto* noHolder = dynamic_cast<CLCDCrsEnterAction*>(held->GetNextSibling());
    FramedPane* noDrawer = FramedAt(w, 2);
    ASSERT_TRUE(held && noHolder && noDrawer);
    auto* drawer = dynamic_cast<RecordingDrawer*>(held->GetDrawer());
    ASSERT_NE(drawer, nullptr);
    EXPECT_STREQ(drawer->mName, "GAIN") << "the drawer read its own fields";
    EXPECT_EQ(drawer->mFormatter, &pan) << "a formatter of any class, as the drawer reads it";

    held->OnFocus(0);
    held->SetValue(3);  // the control notifies the holder, which updates its cursor
    // Taking the focus shows the 7 already in the variable, and the change to 3 adds the second
    // entry.
    EXPECT_EQ(drawer->shown, (std::vector<int>{7, 3}));

    // The enter-action pane has a frame and a drawer but holds no control, so neither the focus
    // nor an update has a value to pass on.
    auto* other = dynamic_cast<RecordingDrawer*>(noHolder->GetDrawer());
    ASSERT_NE(other, nullptr);
    noHolder->OnFocus(0);
    noHolder->Update(0);
    EXPECT_TRUE(other->shown.empty()) << "no control to show";
    EXPECT_EQ(noDrawer->GetDrawer(), nullptr);
    noDrawer->OnFocus(0);  // nothing to tell: no crash, nothing shown elsewhere
    EXPECT_EQ(drawer->shown.size(), 2u);

    Group().CloseWindows(-1, -1);
    EXPECT_EQ(RecordingDrawer::alive, 0) << "frames delete the drawers they own";
}

// Counts its calls and returns true, which comes back through both the click and the key as
// "used"; the base's action comes back as false.
class EnterPane : public CLCDCrsEnterAction {
public:
    using CLCDCrsEnterAction::CLCDCrsEnterAction;
    bool OnEnter() override
    {
        ++entered;
        return true;
    }
    int entered = 0;
};

TEST_F(LcdWidgets, AClickAndTheEnterKeyBothRunTheEnterAction)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<EnterPane>(HMIPt(10, 10)).Add<PaneSize>(60, 20);
        b.Add<CLCDCrsEnterAction>(HMIPt(100, 10)).Add<PaneSize>(60, 20);
    });
    auto* screen = w->GetFirstChild();
    auto* derived = dynamic_cast<EnterPane*>(screen);
    auto* plain = dynamic_cast<CLCDCrsEnterAction*>(screen->GetNextSibling());
    ASSERT_TRUE(derived && plain);

    // The window looks up a pane by window coordinates, while OnMouseDown gets the point relative
    // to the pane, so the origin is added for the lookup only.
    const CHMIPoint inDerived = derived->GetOrigin().Add(CHMIPoint(5, 5));
    ASSERT_EQ(w->FindCommanderAt(inDerived), static_cast<CHMIMouseCommander*>(derived));
    EXPECT_TRUE(w->FindCommanderAt(inDerived)->OnMouseDown(0, CHMIPoint(5, 5)));
    // The click has also moved the focus here, and the enter key needs that, since it goes to the
    // focused cursor. One click and one key make the count of 2.
    ASSERT_EQ(GetFocusedCursor(), static_cast<CHMICursor*>(derived));
    EXPECT_TRUE(Key(kHMIKeyEnter));
    EXPECT_EQ(derived->entered, 2);

    const CHMIPoint inPlain = plain->GetOrigin().Add(CHMIPoint(5, 5));
    ASSERT_EQ(w->FindCommanderAt(inPlain), static_cast<CHMIMouseCommander*>(plain));
    EXPECT_FALSE(w->FindCommanderAt(inPlain)->OnMouseDown(0, CHMIPoint(5, 5))) << "the base does nothing";
    // Focused by hand, so that the key below surely reaches the plain pane.
    w->GetOwnGroup()->SetCurrent(plain);
    EXPECT_FALSE(Key(kHMIKeyEnter));
}

}  // namespace
