/*
 * Moves a mouse and presses its buttons over a window at (10,10) whose two panes log what they
 * hear as text in gEvents. A move hovers the commander under the pointer, and a button press goes
 * to the hovered one in its own coordinates. While a tracker is set, moves go to it instead, which
 * is how a press can grow into a drag. Hover and tracker are shared state in gHMIMouse, and the
 * fixture makes its own mouse the current one for each of its tests.
 */
#include "console/hmi/input/HMIMouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HMITestPanes.h"
#include "support/ScopedGlobal.h"
#include "console/hmi/window/HMIWindow.h"

namespace {

using hmitest::Tick;

std::vector<std::string> gEvents;

// A rectangle pane that is also a tracker and records what it hears.
class TrackPane : public CHMIPaneRect, public CHMIDnDSender {
public:
    // The rectangle base reads its part of the stream first and the name byte follows, so
    // WriteScript has to write them in that same order.
    TrackPane(CDataStream& stream, CHMIPane* parent)
        : CHMIPaneRect(stream, parent), CHMIDnDSender(this), mName(static_cast<char>(HMIReadU8(stream)))
    {
    }
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint pos, CHMIPoint size, char name)
    {
        CHMIPaneRect::WriteScript(w, pos, size);
        w.U8(uint8_t(name));
    }
    bool OnMouseDown(int button, CHMIPoint p) override
    {
        gEvents.push_back(Tag("down", p));
        return CHMIDnDSender::OnMouseDown(button, p);
    }
    void OnRepeat(int, CHMIPoint p) override { gEvents.push_back(Tag("repeat", p)); }
    void OnTrackEnd(CHMIPoint p) override
    {
        gEvents.push_back(Tag("end", p));
        CHMIDnDSender::OnTrackEnd(p);
    }
    CHMIDragObject* GetDragObject(CHMIPoint) override
    {
        gEvents.push_back(std::string("drag ") + mName);
        return new CHMIDragObject;
    }
    std::string Tag(const char* what, CHMIPoint p) const
    {
        return std::string(what) + " " + mName + " " + std::to_string(p.x) + "," + std::to_string(p.y);
    }
    char mName;
};

// The LCD mouse's part that the framework leaves open: moving hovers the
// commander under the pointer and passes tracked moves on.
class TestMouse : public CHMIMouse {
public:
    void MoveTo(int x, int y)
    {
        SetFixedPosition(CHMIPoint(x, y));
        UpdatePosition();
    }
    void OnMove(CHMIPoint p) override
    {
        // A move goes to the tracker alone and leaves the hover as it is; a test that wants to
        // hover another pane during a press has to clear the tracker itself.
        if (gHMIMouse.tracker) {
            gHMIMouse.tracker->OnTrackedMove(p);
            return;
        }
        CHMIWindow* w = HMIFocusWindow();
        SetCurrentCommander(w ? w->FindCommanderAt(p) : nullptr);
    }
    bool OnUnhandledDown(int button, CHMIPoint) override
    {
        gEvents.push_back("unhandled " + std::to_string(button));
        return false;
    }
};

class Mouse : public ::testing::Test {
protected:
    Mouse()
    {
        gEvents.clear();
        CHMIScriptBuilder b;
        hmitest::AddWindow(b, HMIPt(10, 10), HMISz(400, 300));
        b.Add<TrackPane>(HMIPt(0, 0), HMISz(50, 50), 'a');
        b.Add<TrackPane>(HMIPt(100, 0), HMISz(50, 50), 'b');
        mScript = b.Build();
        window = OpenWindowScript(&mScript);
    }
    ~Mouse() override
    {
        // In the destructor body the script, the mouse and the global that points to it all still
        // exist, so the windows close with them in place.
        hmitest::CloseAllWindows();
    }
    TrackPane* Pane(char name)
    {
        // The cast holds because the fixture's script puts only TrackPanes directly into the
        // window; a pane of another type there would make it undefined behaviour.
        for (CHMIPane* p = window->GetFirstChild(); p; p = p->GetNextSibling())
            if (static_cast<TrackPane*>(p)->mName == name) return static_cast<TrackPane*>(p);
        return nullptr;
    }
    TestMouse mouse;
    test::ScopedGlobal<CHMIMouse*> currentMouse{gHMICurrentMouse, &mouse};
    CHMIScript mScript;
    CHMIWindow* window = nullptr;
};

TEST_F(Mouse, PressGoesToTheHoveredCommanderInLocalCoordinates)
{
    // The window origin (10,10) and the pane origin (0,0) come off the pointer position: 15 - 10 =
    // 5 and 20 - 10 = 10.
    mouse.MoveTo(15, 20);
    EXPECT_EQ(gHMIMouse.hovered, Pane('a'));
    mouse.ButtonDown(0);
    mouse.ButtonUp(0);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"down a 5,10", "end a 5,10"}));
}

TEST_F(Mouse, AButtonOutsideTheMaskIsUnhandled)
{
    mouse.MoveTo(15, 20);
    mouse.ButtonDown(1);
    EXPECT_EQ(gEvents, std::vector<std::string>{"unhandled 1"});
    // Mask 3 has bits 0 and 1 set, so button 1 now reaches the pane.
    Pane('a')->SetButtonMask(3);
    mouse.ButtonDown(1);
    EXPECT_EQ(gEvents.back(), "down a 5,10");
}

TEST_F(Mouse, DraggingOntoAnotherCommanderBecomesAPressThere)
{
    mouse.MoveTo(15, 20);
    mouse.ButtonDown(0);
    gHMIMouse.tracker = nullptr;  // the host doesn't track: the pointer moves freely
    // The local x in the other pane is 115 - 10 - 100 = 5.
    mouse.MoveTo(115, 20);
    EXPECT_EQ(gHMIMouse.hovered, Pane('b'));
    mouse.ButtonDrag(0);
    EXPECT_EQ(gEvents.back(), "down b 5,10");
}

TEST_F(Mouse, ADragObjectStartsOnlyPastTheThreshold)
{
    Pane('a')->SetThreshold(3);
    mouse.MoveTo(15, 20);
    mouse.ButtonDown(0);
    mouse.MoveTo(17, 21);  // |dx| + |dy| = 3: not yet
    EXPECT_EQ(HMIDraggingSender(), nullptr);
    mouse.MoveTo(17, 22);
    EXPECT_EQ(HMIDraggingSender(), Pane('a'));
    EXPECT_NE(HMIDragObject(), nullptr);
    mouse.ButtonUp(0);
    EXPECT_EQ(HMIDraggingSender(), nullptr) << "the drop ends the drag and deletes the object";
    EXPECT_EQ(gEvents, (std::vector<std::string>{"down a 5,10", "drag a", "end a 7,12"}));
}

TEST_F(Mouse, AHeldButtonRepeatsAfter400AndEvery70UntilReleased)
{
    mouse.MoveTo(15, 20);
    mouse.ButtonDown(0);
    CHMIMouseBtnRepeat::Start(Pane('a'), 0);
    gEvents.clear();
    for (int i = 0; i < 54; ++i) Tick();  // 540 ms
    EXPECT_EQ(gEvents.size(), 3u) << "400, 470 and 540 ms";
    mouse.ButtonUp(0);
    // These 300 ms would hold four more repeats (610, 680, 750 and 820) if the release hadn't
    // ended them.
    for (int i = 0; i < 30; ++i) Tick();
    EXPECT_EQ(gEvents.back(), "end a 5,10");
    EXPECT_EQ(gEvents.size(), 4u);
}

TEST_F(Mouse, DeletingTheHoveredCommanderLeavesNoneHovered)
{
    mouse.MoveTo(115, 20);
    ASSERT_EQ(gHMIMouse.hovered, Pane('b'));
    // The destructor has to clear the hover, or the next press would go to freed memory.
    delete Pane('b');
    EXPECT_EQ(gHMIMouse.hovered, nullptr);
    EXPECT_EQ(window->FindCommanderAt(CHMIPoint(115, 20)), nullptr);
}

TEST(HMIMouseBtnStat, ReportsPressThenRelease)
{
    CHMIMouseBtnStat s;
    EXPECT_EQ(s.GetEvent(), 0);
    // kPending says that a change waits to be reported. With kSecond a press is reported as 3,
    // where a plain press gives 1 and a release 2.
    s.mFlags = CHMIMouseBtnStat::kPending | CHMIMouseBtnStat::kDown | CHMIMouseBtnStat::kSecond;
    EXPECT_EQ(s.GetEvent(), 3);
    EXPECT_EQ(s.GetEvent(), 0) << "held: nothing more";
    s.mFlags = static_cast<uint8_t>((s.mFlags & ~CHMIMouseBtnStat::kDown) | CHMIMouseBtnStat::kPending);
    EXPECT_EQ(s.GetEvent(), 2);
    EXPECT_EQ(s.GetEvent(), 0);
    // kDown is already clear, yet the press must not be lost: the first call reports it and the
    // release is kept for the next.
    s.mFlags = CHMIMouseBtnStat::kPending;  // pressed and released before the first look
    EXPECT_EQ(s.GetEvent(), 1);
    EXPECT_EQ(s.GetEvent(), 2);
}

}  // namespace
