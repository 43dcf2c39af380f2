// Keyboard codes, click counting, mouse capture, focus groups and the key manager.
#include "host/os/os_keys.h"
#include "host/os/os_view.h"
#include "support/PaneTestKit.h"

using namespace hosttest;

namespace {

TEST(HostKeyCodes, KeysMapToTheHostCodes)
{
    // The rows show the ranges: function keys count up from 768 (F5 is 768 + 4), characters are
    // 1024 plus their code, and Alt moves them to 8192. Control turns a letter into its place in
    // the alphabet, so p gives 1024 + 16. A key without a code gives -1.
    struct Case {
        const char* key;
        unsigned state;
        int code;
    } cases[] = {
        {"F1", 0, 768},         {"F5", 0, 772},          {"F12", 0, 779},      {"a", 0, 1024 + 'a'},
        {"A", os::kShiftMask, 1024 + 'A'}, {"Up", 0, 0}, {"Down", 0, 1},        {"Left", 0, 2},
        {"Right", 0, 3},        {"Return", 0, 262},      {"KP_Enter", 0, 262}, {"BackSpace", 0, 261},
        {"Delete", 0, 260},     {"space", 0, 1024 + ' '}, {"a", os::kControlMask, 1024 + 1},
        {"Shift_L", 0, -1},     {"Control_R", 0, -1},
        // Alt gives a range of its own; Control with Alt keeps the Control rule.
        {"1", os::kAltMask, 8192 + '1'}, {"p", os::kAltMask, 8192 + 'p'},
        {"p", os::kAltMask | os::kControlMask, 1024 + 16},
        // A wider character would reach other keys' words (1024 + U+0401 is a layer key's).
        {"Cyrillic_IO", 0, -1}, {"eacute", 0, 1024 + 0xE9},
    };
    for (const Case& c : cases) {
        const unsigned keyval = os::KeyvalFromName(c.key);
        // A zero means the name was not resolved. Stopping here keeps a misspelt key name from
        // looking like a wrong mapping.
        ASSERT_NE(keyval, 0u) << c.key;
        EXPECT_EQ(os::HostKeyCode(keyval, c.state), c.code) << c.key;
    }
}

TEST(ClickCounting, PressesWithinTheDoubleClickTimeCountUp)
{
    // The limits are 400 in time and 5 in distance. The third press comes 500 after the first but
    // only 300 after the second and still counts as 3, so the time is measured from the previous
    // press. 2500 is 1000 later, and x 40 is 29 away from 11; either one starts again at 1.
    os::ClickCounter clicks(400, 5);
    EXPECT_EQ(clicks.Press(1000, 10, 10), 1);
    EXPECT_EQ(clicks.Press(1200, 11, 10), 2);
    EXPECT_EQ(clicks.Press(1500, 11, 11), 3);
    EXPECT_EQ(clicks.Press(2500, 11, 11), 1) << "too late";
    EXPECT_EQ(clicks.Press(2600, 40, 11), 1) << "too far";
}

// The four int16 of a pane rectangle as a stream.
struct RectStream {
    explicit RectStream(const LRect& r)
    {
        // The order is left, top, width, height, so the right and bottom edges must be turned into
        // sizes first.
        const int16_t v[4] = {int16_t(r.left), int16_t(r.top), int16_t(r.Width()), int16_t(r.Height())};
        for (int i = 0; i < 4; ++i) {
            bytes[2 * i] = uint8_t(v[i]);
            // The shift is done on the unsigned form, so negative coordinates split cleanly: -2
            // becomes 0xFFFE and is stored as FE, FF.
            bytes[2 * i + 1] = uint8_t(uint16_t(v[i]) >> 8);
        }
    }
    uint8_t bytes[8];
    // This member is initialised before the constructor body fills bytes, so it has to read
    // through the pointer later. For the same reason a copied RectStream would have a stream that
    // still points at the first object's array.
    LDataStreamTable stream{bytes, 8};
    LDataStream& Get() { return stream; }
};

// A handler that accepts presses (or not) and records what reaches it.
struct InputRecorder : LPane, LMouseHandler {
    // The temporary RectStream lives until the LPane base is constructed, so the stream can be
    // used only during that call.
    InputRecorder(LPane* parent, const LRect& r, bool accepts)
        : LPane(RectStream(r).Get(), parent), LMouseHandler(this), accepts(accepts)
    {
    }
    bool AcceptsMouseDown(int, const LPoint&) override { return accepts; }
    // The point is in the pane's own coordinates: a press at (15, 15) on a pane placed at (10, 10)
    // is logged as "down 5,5".
    void OnMouseDown(int, const LPoint& p) override
    {
        log.push_back("down " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    void OnMouseDrag(int, const LPoint&) override { log.push_back("drag"); }
    void OnMouseUp(int, const LPoint&) override { log.push_back("up"); }
    void OnTrackingCancel() override { log.push_back("cancel"); }
    void OnTrackingEnd() override { log.push_back("end"); }
    bool accepts;
    std::vector<std::string> log;
};

class MouseInput : public HostFixture {};

TEST_F(MouseInput, ViewClickCountsChooseDownOrDownRepeat)
{
    TestRoot t(100, 100);
    struct Counting : InputRecorder {
        using InputRecorder::InputRecorder;
        // The repeat question is logged and then refused, so the log shows that it was asked while
        // no press follows from it.
        bool AcceptsMouseDownRepeat(int, const LPoint&) override
        {
            log.push_back("repeat");
            return false;
        }
    };
    auto* h = new Counting(t.root, LRect{10, 10, 30, 30}, true);
    os::ClickCounter clicks(400, 5);
    uint32_t time = 5000;
    for (int i = 0; i < 3; ++i) {
        // The presses are 100 apart at one spot and so count 1, 2, 3. Counts 1 and 3 arrive as a
        // plain down; count 2 asks for a repeat. As that is refused, nothing is captured and the
        // second release leaves no entry.
        t.view->MouseDown(15, 15, clicks.Press(time += 100, 15, 15));
        t.view->MouseUp(15, 15);
    }
    EXPECT_EQ(h->log, (std::vector<std::string>{"down 5,5", "up", "end", "repeat", "down 5,5", "up", "end"}));
}

TEST_F(MouseInput, RefusedPressLeavesDragAndReleaseUndelivered)
{
    TestRoot t(100, 100);
    auto* h = new InputRecorder(t.root, LRect{0, 0, 50, 50}, false);
    LCoodinateBridge* b = t.root;
    // The pointer is inside the pane, so the refusal alone is what keeps the later drag and
    // release away from it.
    b->MouseDown(0, {5, 5});
    b->MouseDragged(0, {6, 6});
    b->MouseUp(0, {6, 6});
    EXPECT_TRUE(h->log.empty());
    EXPECT_EQ(LMouseHandler::Capture(), nullptr);
}

TEST_F(MouseInput, LastRegisteredHandlerWinsAndDragsFollowTheCapture)
{
    TestRoot t(100, 100);
    auto* under = new InputRecorder(t.root, LRect{0, 0, 50, 50}, true);
    // The two panes overlap at (25, 25). The later one starts at (20, 20), so its log shows (5, 5)
    // if it was the one chosen.
    auto* over = new InputRecorder(t.root, LRect{20, 20, 60, 60}, true);
    LCoodinateBridge* b = t.root;
    b->MouseDown(0, {25, 25});
    b->MouseDragged(0, {90, 90});  // outside: still the captured handler
    b->MouseUp(0, {90, 90});
    EXPECT_TRUE(under->log.empty());
    EXPECT_EQ(over->log, (std::vector<std::string>{"down 5,5", "drag", "up", "end"}));
}

TEST_F(MouseInput, DestroyingTheCapturingHandlerCancelsTheCapture)
{
    TestRoot t(100, 100);
    // The log has to outlive the handler, which is destroyed before the result is checked. A local
    // class also can't use the function's ordinary locals, only static ones.
    static std::vector<std::string> gone;
    gone.clear();
    struct Noting : InputRecorder {
        using InputRecorder::InputRecorder;
        void OnTrackingCancel() override { gone.push_back("cancel"); }
        void OnTrackingEnd() override { gone.push_back("end"); }
    };
    auto* h = new Noting(t.root, LRect{0, 0, 50, 50}, true);
    LCoodinateBridge* b = t.root;
    b->MouseDown(0, {5, 5});
    // The handler has two bases, so its LMouseHandler part may have another address than the
    // object; the cast makes the adjustment.
    ASSERT_EQ(LMouseHandler::Capture(), static_cast<LMouseHandler*>(h));
    h->Destroy();
    EXPECT_EQ(LMouseHandler::Capture(), nullptr);
    // The end call follows a cancel too, in that order, so cleanup placed in OnTrackingEnd runs
    // for an interrupted drag as well.
    EXPECT_EQ(gone, (std::vector<std::string>{"cancel", "end"}));
}

TEST_F(MouseInput, NestedOffScreenPanesHitTestInTheirImageCoordinates)
{
    TestRoot t(200, 200);
    TableWriter w;
    w.Pane(&NewOffScreenPane).Rect(50, 40, 100, 100).Id(1).End();
    t.Build(w);
    LPane* off = t.root->FindPaneById(1);
    auto* h = new InputRecorder(off, LRect{10, 10, 20, 20}, true);
    LCoodinateBridge* b = t.root;
    // The root point (62, 53) minus the off-screen pane's (50, 40) is (12, 13) in its image, and
    // minus the handler's (10, 10) is (2, 3).
    b->MouseDown(0, {50 + 12, 40 + 13});
    b->MouseUp(0, {50 + 12, 40 + 13});
    EXPECT_EQ(h->log, (std::vector<std::string>{"down 2,3", "up", "end"}));
}

// --- focus groups and keys ---------------------------------------------------------------------------

struct TestCursor : LCursor {
    // The rectangle is fixed by the test, so the group's searches can be checked with plain
    // arithmetic and no real panes.
    explicit TestCursor(LRect r, bool focusable = true) : rect(r), focusable(focusable) {}
    LRect GetRect() override { return rect; }
    bool CanFocus() override { return focusable; }
    void OnFocusChanged() override { ++focusChanges; }
    LRect rect;
    bool focusable;
    int focusChanges = 0;
};

class FocusGroups : public HostFixture {};

TEST_F(FocusGroups, DirectionalSearchWeighsTheCrossAxisTenTimes)
{
    TestRoot t(10, 10);
    LCrsGroup group(t.root);
    // The weights also decide the search downwards: below costs 50 + 10 * 10 = 150 and right costs
    // 200 + 10 * 30 = 500. Only sameLeft lies above from, and only right lies to its right.
    TestCursor from({100, 100, 110, 110}), below({90, 150, 100, 160}), row({50, 100, 60, 110}),
        sameLeft({100, 20, 110, 30}), right({130, 300, 140, 310}), closed({0, 100, 10, 110}, false);
    for (TestCursor* c : {&from, &below, &row, &sameLeft, &right, &closed}) c->JoinGroup(&group);
    EXPECT_EQ(group.FindLeft(&from), &row) << "distances 50 against 10 + 500";
    EXPECT_EQ(group.FindUp(&from), &sameLeft);
    EXPECT_EQ(group.FindRight(&from), &right);
    EXPECT_EQ(group.FindDown(&from), &below);
    EXPECT_EQ(group.FindLeft(&row), nullptr) << "the closed cursor can't take the focus";

    ASSERT_TRUE(group.SetFocus(&from));
    // A refused focus must leave the old one in place; the change count of from, checked below,
    // would show it if it did not.
    EXPECT_FALSE(group.SetFocus(&closed));
    int code = 2;  // left arrow
    EXPECT_FALSE(group.OnKeyDown(&code)) << "moving the focus does not take the key";
    EXPECT_EQ(group.GetFocus(), &row);
    // Two changes are one for gaining the focus and one for losing it to row.
    EXPECT_EQ(from.focusChanges, 2);
    EXPECT_EQ(row.focusChanges, 1);
    code = 0x0C02;  // a key with a group byte is ignored
    group.OnKeyDown(&code);
    EXPECT_EQ(group.GetFocus(), &row);
    // The focus is dropped while the cursors still exist; they are declared after the group and
    // are destroyed before it.
    group.SetFocus(nullptr);
}

// The probe notes the code before it answers, so a handler that declines a key still shows that it
// was asked.
struct KeyProbe : LKeyHandler {
    KeyProbe(LPaneRoot* root, bool takes) : LKeyHandler(root), takes(takes) {}
    bool OnKeyDown(int* code) override
    {
        downs.push_back(*code);
        return takes;
    }
    bool OnKeyUp(int* code) override
    {
        ups.push_back(*code);
        return takes;
    }
    bool takes;
    std::vector<int> downs, ups;
};

TEST_F(FocusGroups, KeyManagerPassesKeysToTheKeyRootsHandlersInOrder)
{
    TestRoot t(10, 10);
    // The construction order is the order in which the handlers are asked: the first declines, the
    // second takes the key, and the third shows whether the dispatch stopped.
    KeyProbe first(t.root, false), taker(t.root, true), last(t.root, true);
    LKeyManager* km = KeyManager();
    km->KeyDown(772);  // no key window: dropped
    EXPECT_TRUE(first.downs.empty());

    km->SetRoot(t.root);
    km->KeyDown(772);
    EXPECT_EQ(km->HeldKey(), 772);
    km->KeyUp(1024 + 'a');  // not the held key: still delivered, held key kept
    EXPECT_EQ(km->HeldKey(), 772);
    km->KeyUp(772);
    EXPECT_EQ(km->HeldKey(), -1);
    EXPECT_EQ(first.downs, std::vector<int>{772});
    EXPECT_EQ(taker.downs, std::vector<int>{772});
    EXPECT_TRUE(last.downs.empty()) << "the dispatch ends at the first handler that takes the key";
    EXPECT_EQ(first.ups, (std::vector<int>{1024 + 'a', 772}));
    // Two of the handlers take whatever they are given, so a false result means that -1, the value
    // for no key, was not offered to them.
    EXPECT_FALSE(t.root->DispatchKey(-1, true));
    // The manager is told to let go of the root before the root is destroyed at the end of the
    // test.
    km->ForgetRoot(t.root);
    EXPECT_EQ(km->KeyRoot(), nullptr);
}

}  // namespace
