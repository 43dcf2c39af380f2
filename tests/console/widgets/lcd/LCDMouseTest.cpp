/*
 * Drives the LCD mouse by positions and button calls and checks which widget is hovered, which
 * callbacks run and which cursor gets the focus. The widgets write their callbacks into one shared
 * list, so a test can compare the order of events as well as their kind. The mouse is created
 * before a window opens and destroyed after the windows have closed. Moving takes two steps,
 * setting the point and then updating the position, and a press goes to the widget found by the
 * last move.
 */
#include "console/widgets/lcd/LCDMouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/hmi/input/HMICursor.h"
#include "console/hmi/window/HMIWindow.h"
#include "support/HMITestPanes.h"

namespace {

// Lives at file scope so that widgets built from a script can reach it. SetUp empties it, because
// it outlasts a single test.
std::vector<std::string> gEvents;

// A widget with a cursor: a click runs its action and focuses its cursor.
class Widget : public CHMIPaneRect, public CLCDMouseCommander {
public:
    Widget(CDataStream& stream, CHMIPane* parent)
        : CHMIPaneRect(stream, parent), CLCDMouseCommander(this), mName(static_cast<char>(HMIReadU8(stream)))
    {
        // By the time the body runs the members are constructed, so the address handed over is
        // that of a finished cursor.
        SetLinkedCursor(&mCursor);
    }
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint pos, CHMIPoint size, char name)
    {
        CHMIPaneRect::WriteScript(w, pos, size);
        w.U8(static_cast<uint8_t>(name));
    }
    void OnHoverStart() override { Record("activate"); }
    void OnHoverEnd() override { Record("deactivate"); }
    void OnHoverMove(CHMIPoint) override { Record("hover"); }
    bool OnMouseDown(int, CHMIPoint) override
    {
        // The event is recorded before the focus is asked for, so it appears even when the cursor
        // cannot take the focus.
        Record("action");
        FocusCursor();
        return true;
    }
    void Record(const char* what) { gEvents.push_back(std::string(what) + " " + mName); }

    char mName;
    CHMICursor mCursor{this, nullptr};
};

// A widget that follows drags and focuses its cursor when one begins.
class Slider : public CHMIPaneRect, public CLCDMouseTracker {
public:
    Slider(CDataStream& stream, CHMIPane* parent) : CHMIPaneRect(stream, parent), CLCDMouseTracker(this)
    {
        SetLinkedCursor(&mCursor);
    }
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint pos, CHMIPoint size) { CHMIPaneRect::WriteScript(w, pos, size); }
    bool OnTrackMove(CHMIPoint p) override
    {
        // The point arrives relative to the pane: the screen position 300 on a slider at x 10 is
        // recorded as 290.
        gEvents.push_back("drag " + std::to_string(p.x));
        return true;
    }
    CHMICursor mCursor{this, nullptr};
};

class LCDMouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        gEvents.clear();
        CreateLCDMouse();
        mouse = GetLCDMouse();
    }
    void TearDown() override
    {
        hmitest::CloseAllWindows();
        DestroyLCDMouse();
    }
    // A window (id 700) with widgets a at (10, 10) and b at (100, 10), 50 x 50,
    // and a slider at (10, 100), 100 x 20.
    CHMIWindow* OpenScreen()
    {
        static const CHMIScript script = [] {
            CHMIScriptBuilder b;
            b.Add<hmitest::TestWindow>(HMIPt(0, 0), HMISz(400, 300), 700);
            b.Add<Widget>(HMIPt(10, 10), HMISz(50, 50), 'a');
            b.Add<Widget>(HMIPt(100, 10), HMISz(50, 50), 'b');
            b.Add<Slider>(HMIPt(10, 100), HMISz(100, 20));
            return b.Build();
        }();
        CHMIWindow* w = OpenWindowScript(&script);
        // The children come in the order the script added them, which is how a, b and the slider
        // are told apart.
        a = dynamic_cast<Widget*>(w->GetFirstChild());
        b = dynamic_cast<Widget*>(a->GetNextSibling());
        slider = dynamic_cast<Slider*>(b->GetNextSibling());
        return w;
    }
    void MoveTo(int x, int y)
    {
        mouse->SetPoint(CQ15(x), CQ15(y));
        mouse->UpdatePosition();
    }
    void Click(int x, int y)
    {
        // The move comes first, so that the press reaches the widget under the new point.
        MoveTo(x, y);
        mouse->ButtonDown(0);
        mouse->ButtonUp(0);
    }

    CLCDMouse* mouse = nullptr;
    Widget* a = nullptr;
    Widget* b = nullptr;
    Slider* slider = nullptr;
};

TEST_F(LCDMouse, IsTheCurrentMouseForAnLCDOf800By480)
{
    EXPECT_EQ(&HMICurrentMouse(), mouse);
    // The fraction is cut off, not rounded: 12.75 gives 12, and 479.5 gives 479, the last row of
    // the LCD.
    mouse->SetPoint(CQ15(12.75), CQ15(479.5));
    EXPECT_EQ(mouse->GetPosition(), CHMIPoint(12, 479)) << "whole pixels of the fixed-point position";
    DestroyLCDMouse();
    EXPECT_NE(&HMICurrentMouse(), mouse);
    // Puts a mouse back so that TearDown finds one to destroy.
    CreateLCDMouse();
    mouse = GetLCDMouse();
}

TEST_F(LCDMouse, MovingWithinTheCurrentWidgetOnlyHovers)
{
    OpenScreen();
    MoveTo(15, 15);
    MoveTo(30, 40);
    MoveTo(59, 59);
    // Entering the widget gives the activation alone; the two later moves give one hover each. The
    // last point, (59, 59), is still inside, since the widget covers 10 to 59.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"activate a", "hover a", "hover a"}));
    EXPECT_EQ(gHMIMouse.hovered, a);
}

TEST_F(LCDMouse, MovingOntoAnotherWidgetSwitchesTheCurrentOne)
{
    OpenScreen();
    MoveTo(15, 15);
    MoveTo(110, 15);
    // Widget a ends before x 60 and b begins at 100.
    MoveTo(80, 15);  // between the two: none
    EXPECT_EQ(gEvents, (std::vector<std::string>{"activate a", "deactivate a", "activate b", "deactivate b"}));
    EXPECT_EQ(gHMIMouse.hovered, nullptr);
    EXPECT_TRUE(mouse->TakeActivity()) << "the mouse notes the change";
}

TEST_F(LCDMouse, AWidgetBehindAPopupIsTakenOnlyWhenItReceivesBehind)
{
    OpenScreen();
    static const CHMIScript popup = [] {
        CHMIScriptBuilder s;
        // The popup starts at (200, 100) and covers neither widget. Widget a is passed over
        // because its window is behind the focused one, not because something lies on top of it.
        s.Add<hmitest::TestWindow>(HMIPt(200, 100), HMISz(150, 100), 640);
        return s.Build();
    }();
    ASSERT_NE(OpenWindowScript(&popup), nullptr);
    ASSERT_EQ(HMIActiveWindowGroup().GetFocusWindow()->GetWindowId(), 640);
    MoveTo(15, 15);
    EXPECT_EQ(gHMIMouse.hovered, nullptr);
    b->SetKeepHover(true);
    MoveTo(110, 15);
    EXPECT_EQ(gHMIMouse.hovered, b);
    EXPECT_EQ(gEvents, std::vector<std::string>{"activate b"});
}

TEST_F(LCDMouse, AClickFocusesTheWidgetsCursorOnlyWhenItIsAvailable)
{
    CHMIWindow* w = OpenScreen();
    struct Case {
        bool enabled;
        bool shown;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}, Case{true, true}}) {
        // Each case starts with the focus on a, so a focus on b can only come from this click.
        w->GetOwnGroup()->SetCurrent(&a->mCursor);
        b->mCursor.SetEnabled(c.enabled);
        b->SetVisible(c.shown);
        gEvents.clear();
        Click(110, 15);
        const bool available = c.enabled && c.shown;
        // A hidden widget may leave the list empty, so its last entry is read only when b is
        // shown.
        if (c.shown) {
            EXPECT_EQ(gEvents.back(), "action b") << "the action runs even without focus";
        }
        EXPECT_EQ(w->GetOwnGroup()->GetCurrent(), available ? &b->mCursor : &a->mCursor)
            << "enabled " << c.enabled << ", shown " << c.shown;
        b->SetVisible(true);
        b->mCursor.SetEnabled(true);
    }
}

TEST_F(LCDMouse, ADragFocusesTheTrackersCursorAndFollowsThePointer)
{
    CHMIWindow* w = OpenScreen();
    w->GetOwnGroup()->SetCurrent(&a->mCursor);
    MoveTo(20, 110);
    mouse->ButtonDown(0);
    // The press alone moves the focus; the slider itself has no code for it.
    EXPECT_EQ(w->GetOwnGroup()->GetCurrent(), &slider->mCursor);
    MoveTo(300, 250);  // far outside the slider: the drag goes on
    EXPECT_EQ(gEvents.back(), "drag 290");
    EXPECT_EQ(gHMIMouse.hovered, slider);
    mouse->ButtonUp(0);
    // During the drag the slider stayed hovered although the pointer had left it. The release ends
    // that hold, and nothing lies at (300, 250).
    EXPECT_EQ(gHMIMouse.hovered, nullptr) << "released outside: no widget under the pointer";
}

}  // namespace
