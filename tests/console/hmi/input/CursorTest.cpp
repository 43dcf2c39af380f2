/*
 * Covers how the focus moves among the cursors of a window and how a cursor works with its pane
 * and its held control. Arrow keys first follow the neighbour ids from the script; otherwise an
 * evaluator drops the cursors that do not lie in the direction and picks the one with the lowest
 * cost. When the focus is lost, the group's memo keeps the place and the focus checker chooses a
 * new cursor on the next Tick, so the tests have to tick before they look. The last tests destroy
 * widgets, holders and panes in different orders to check that no cursor reaches a deleted one.
 */
#include "console/hmi/input/HMICursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/HMITestPanes.h"
#include "console/hmi/control/HMIControl.h"
#include "console/hmi/window/HMIWindow.h"

namespace {

using hmitest::CursorPane;
using hmitest::Tick;

// Script of a window of 400 x 300 with cursor panes of 20 x 20 at the
// given top-left corners; pane i gets control id i.
CHMIScript CursorWindow(const std::vector<CHMIPoint>& corners)
{
    CHMIScriptBuilder b;
    hmitest::AddWindow(b, HMIPt(0, 0), HMISz(400, 300));
    int id = 0;
    for (CHMIPoint p : corners) {
        b.Add<CursorPane>(p).Add<PaneSize>(20, 20).Add<CtrlId>(id++);
    }
    return b.Build();
}

class Cursors : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the windows are closed while the script they were
    // built from still exists.
    ~Cursors() override { hmitest::CloseAllWindows(); }
    CHMIWindow* Open(const std::vector<CHMIPoint>& corners)
    {
        mScript = CursorWindow(corners);
        CHMIWindow* w = OpenWindowScript(&mScript);
        Tick();  // the focus checker focuses the first cursor
        return w;
    }
    // A window holding one pane with a byte control over var (0 to 9).
    CHMIPaneCtrlHolder* OpenHolderOf(int8_t* var)
    {
        // No Tick follows the opening here, as the tests that use this build their own cursors on
        // the holder.
        CHMIScriptBuilder b;
        hmitest::AddWindow(b, HMIPt(0, 0), HMISz(400, 300));
        b.Add<CHMIPaneCtrlHolder>(HMIPt(0, 0), HMICtrl<CHMICtrlChar>(var, 0, 9));
        mScript = b.Build();
        CHMIWindow* w = OpenWindowScript(&mScript);
        return dynamic_cast<CHMIPaneCtrlHolder*>(w->GetFirstChild());
    }
    static CHMICursor* Focused() { return GetFocusedCursor(); }
    // -99 means that nothing has the focus. It differs from -1, the id of a cursor without a
    // holder.
    static int FocusedId() { return Focused() ? Focused()->GetId() : -99; }
    CHMIScript mScript;
};

TEST_F(Cursors, RightMoveWeighsVerticalDistanceFourTimes)
{
    // From (100,100): candidate 1 is 40 right and 10 down (cost 40 + 4 x 10 = 80),
    // candidate 2 is 60 right on the same row (cost 60).
    CHMIWindow* w = Open({{100, 100}, {140, 110}, {160, 100}});
    ASSERT_EQ(FocusedId(), 0);
    const CHMICrsMoveEvaluator& right = HMICrsEvalRight();
    const CHMIRect a(100, 100, 120, 120);
    EXPECT_EQ(right.Cost(a, CHMIRect(140, 110, 160, 130)), 80);
    EXPECT_EQ(right.Cost(a, CHMIRect(160, 100, 180, 120)), 60);
    EXPECT_TRUE(Focused()->OnKey(kHMIDirRight));
    EXPECT_EQ(FocusedId(), 2);
    EXPECT_EQ(Focused()->GetState(), CHMICursor::kFocused);
    (void)w;
}

// Both candidates are 50 to the right and 20 up or down, so each costs 50 + 4 x 20 = 130, and the
// one that comes first in the window wins.
TEST_F(Cursors, EqualCostsGoToTheEarlierCursor)
{
    Open({{100, 100}, {150, 80}, {150, 120}});
    EXPECT_TRUE(Focused()->OnKey(kHMIDirRight));
    EXPECT_EQ(FocusedId(), 1);
}

// Both edges along the direction have to lie further on. The rectangle from 90 to 130 starts left
// of 100, but its right edge is past 120, so a move to the left refuses it. The nearest evaluator
// takes a candidate on either side.
TEST_F(Cursors, EvaluatorsAcceptOnlyCandidatesBeyondBothEdges)
{
    const CHMIRect a(100, 100, 120, 120);
    struct Case {
        const CHMICrsMoveEvaluator& eval;
        CHMIRect c;
        bool accepted;
    } cases[] = {
        {HMICrsEvalLeft(), CHMIRect(90, 100, 130, 120), false},  // further left but overlapping on the right
        {HMICrsEvalLeft(), CHMIRect(70, 100, 90, 120), true},
        {HMICrsEvalRight(), CHMIRect(110, 100, 115, 120), false},
        {HMICrsEvalUp(), CHMIRect(100, 60, 120, 80), true},
        {HMICrsEvalUp(), CHMIRect(100, 90, 120, 125), false},
        {HMICrsEvalDown(), CHMIRect(100, 130, 120, 150), true},
        {HMICrsEvalNearest(), CHMIRect(0, 0, 1, 1), true},
    };
    for (const Case& k : cases) EXPECT_EQ(k.eval.Accepts(a, k.c), k.accepted) << k.c.left << "," << k.c.top;
    // For a move up the rows count once and the columns four times: 40 up and 30 across cost 40 +
    // 120 = 160.
    EXPECT_EQ(HMICrsEvalUp().Cost(a, CHMIRect(130, 60, 150, 80)), 40 + 30 * 4);
}

TEST_F(Cursors, NeighbourIdsBlockOrChooseTheMove)
{
    mScript = [] {
        CHMIScriptBuilder b;
        hmitest::AddWindow(b, HMIPt(0, 0), HMISz(400, 300));
        b.Add<CursorPane>(HMIPt(100, 100)).Add<PaneSize>(20, 20).Add<CtrlId>(0);
        // The second id is for down and the third for left. Cursor 2 lies above this one, so a
        // search by position could not reach it with the down key.
        b.Add<CursorNeighbours>(-1, 2, -2, -1);
        b.Add<CursorPane>(HMIPt(0, 100)).Add<PaneSize>(20, 20).Add<CtrlId>(1);
        b.Add<CursorPane>(HMIPt(300, 0)).Add<PaneSize>(20, 20).Add<CtrlId>(2);
        // Sets one direction only. Cursor 0 lies below cursor 2, so the move up has to come from
        // this id.
        b.Add<CursorNeighbour>(kHMIDirUp, 0);
        return b.Build();
    }();
    OpenWindowScript(&mScript);
    Tick();
    ASSERT_EQ(FocusedId(), 0);
    EXPECT_FALSE(Focused()->OnKey(kHMIDirLeft)) << "-2 blocks although cursor 1 lies there";
    EXPECT_EQ(FocusedId(), 0);
    EXPECT_TRUE(Focused()->OnKey(kHMIDirDown)) << "down names cursor 2 wherever it is";
    EXPECT_EQ(FocusedId(), 2);
    EXPECT_TRUE(Focused()->OnKey(kHMIDirUp));
    EXPECT_EQ(FocusedId(), 0);
}

TEST_F(Cursors, DisablingTheCurrentCursorMovesTheFocusToTheNearestOnTheNextTick)
{
    CHMIWindow* w = Open({{0, 0}, {200, 200}, {110, 100}, {100, 100}});
    CHMICrsGroup* g = w->GetOwnGroup();
    g->SetCurrent(g->FindCursor(3));
    ASSERT_EQ(FocusedId(), 3);
    CHMICursor* old = Focused();
    old->SetEnabled(false);
    EXPECT_EQ(g->GetCurrent(), nullptr) << "the focus goes at once";
    EXPECT_EQ(old->GetState(), CHMICursor::kUnavailable);
    // The memo still names the disabled cursor, which gives the next Tick a place to search from.
    // Cursor 2 is 10 pixels away from it, while the other two are at least 100 away in both
    // directions.
    EXPECT_EQ(g->GetMemo()->index, 3);
    Tick();
    EXPECT_EQ(FocusedId(), 2) << "nearest to the old rectangle";
}

TEST_F(Cursors, AMemoWithoutIndexFocusesTheFirstAvailableCursor)
{
    static CHMICrsMemo memo;  // index -1
    mScript = [] {
        CHMIScriptBuilder b;
        hmitest::AddWindow(b, HMIPt(0, 0), HMISz(400, 300)).Add<CrsMemo>(&memo);
        b.Add<CursorPane>(HMIPt(0, 0)).Add<PaneSize>(20, 20).Add<CtrlId>(0);
        b.Add<CursorPane>(HMIPt(50, 0)).Add<PaneSize>(20, 20).Add<CtrlId>(1);
        return b.Build();
    }();
    // Building and opening are separate here so that cursor 0 can be disabled before the focus
    // checker runs for the first time.
    CHMIWindow* w = BuildWindowScript(&mScript);
    w->GetOwnGroup()->FindCursor(0)->SetEnabled(false);
    w->Open();
    Tick();
    EXPECT_EQ(FocusedId(), 1);
    EXPECT_EQ(w->GetOwnGroup()->GetMemo(), &memo);
    w->Close();
    EXPECT_EQ(memo.index, 1) << "the memo keeps the focus of the closed window";
}

TEST_F(Cursors, TheIdOfACursorIsTheIdOfItsHeldControl)
{
    static int8_t var = 0;
    CHMIPaneCtrlHolder* holder = OpenHolderOf(&var);
    ASSERT_NE(holder, nullptr);
    // The holder pane is passed twice, as the pane to mark and as the holder of the control. The
    // id is kept in the control, so setting it through the cursor changes it for both.
    CHMICursor cursor(holder, holder);
    cursor.SetControlId(7);
    EXPECT_EQ(holder->GetControl()->GetId(), 7);
    EXPECT_EQ(cursor.GetId(), 7);

    CHMICursor bare(holder, nullptr);
    bare.SetControlId(3);  // no holder: nothing to set
    EXPECT_EQ(bare.GetId(), -1);
    EXPECT_EQ(holder->GetControl()->GetId(), 7);
}

TEST_F(Cursors, ValueStepKeysStepTheHeldControl)
{
    struct Keys : hmitest::CursorKeyManager {
        // One key code counts as a step of the dial; 0 tells the cursor that a key is not a value
        // step.
        int GetDialStep(int code) const override { return code == kHMIKeyStepUp ? 1 : 0; }
    } keys;
    ScopedKeyManager current(&keys);
    static int8_t var = 0;
    CHMIPaneCtrlHolder* holder = OpenHolderOf(&var);
    CHMICursor cursor(holder, holder);
    EXPECT_TRUE(cursor.OnKeyEvent(kHMIKeyStepUp));
    EXPECT_EQ(var, 1);
    // Neither key changes the value, and false tells the caller that the key was not used.
    EXPECT_FALSE(cursor.OnKeyEvent(kHMIKeyCursorRight)) << "no cursor to the right";
    EXPECT_FALSE(cursor.OnKeyEvent(kHMIKeyEnter));
}

// A pane that counts its invalidations.
class CountingPane : public CHMIPaneRect {
public:
    using CHMIPaneRect::CHMIPaneRect;
    // Counts the call and does not pass it on, so nothing is redrawn.
    void Invalidate() override { ++invalidated; }
    int invalidated = 0;
};

TEST_F(Cursors, UpdateByIdInvalidatesThePaneInEveryWindowOfEveryGroup)
{
    mScript = [] {
        CHMIScriptBuilder b;
        hmitest::AddWindow(b, HMIPt(0, 0), HMISz(400, 300));
        // Both windows come from this script, so their panes share the id -5, by which the update
        // finds them.
        b.Add<CountingPane>(HMIPt(0, 0), HMISz(20, 20)).Add<PaneId>(-5);
        return b.Build();
    }();
    CHMIWindowGroup other;
    CHMIWindow* away = nullptr;
    {
        // The window joins the group that is active when it opens. The block ends before the
        // second window opens, so that one goes to the usual group.
        ScopedActiveWindowGroup active(&other);
        away = OpenWindowScript(&mScript);
    }
    CHMIWindow* here = OpenWindowScript(&mScript);
    auto* awayPane = dynamic_cast<CountingPane*>(away->GetFirstChild());
    auto* herePane = dynamic_cast<CountingPane*>(here->GetFirstChild());
    ASSERT_TRUE(awayPane && herePane);
    {
        CHMICursor cursor(herePane, nullptr);
        cursor.AddUpdateFlags(CHMICursor::kUpdateById);
        // Cleared after the cursor is set up, so that just the calls made by Update are counted.
        awayPane->invalidated = herePane->invalidated = 0;
        cursor.Update(0);
    }
    EXPECT_EQ(herePane->invalidated, 1);
    EXPECT_EQ(awayPane->invalidated, 1) << "also in the window of the group that is not active";
    // The group is a local and is gone before the fixture closes the remaining windows, so its
    // window has to be closed here.
    away->Close();
}

// A widget that is its own cursor, the cursor its last base, as the list and
// name-edit widgets are, and that draws from memory of its own.  Its
// destructor ends that memory before the cursor part goes.
bool gWidgetGoing = false;
int gDrawnWhileGoing = 0;
class SelfCursorPane : public CHMIPaneCtrlHolder, public CHMICursor {
public:
    SelfCursorPane(CDataStream& stream, CHMIPane* parent)
        : CHMIPaneCtrlHolder(stream, parent), CHMICursor(this, this), mText(16, 'x')
    {
    }
    // This body runs before mText and the base classes are destroyed. A draw that the cursor part
    // starts on its way out would therefore find the flag set.
    ~SelfCursorPane() override { gWidgetGoing = true; }
    // Writes the same script fields as CursorPane, which saves this class a format of its own.
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint pos) { CursorPane::WriteScript(w, pos); }
    void DrawSelf(CHMIGraphPort& port) override
    {
        if (gWidgetGoing) ++gDrawnWhileGoing;
        port.MoveTo(0, mText[0]);  // freed memory once the widget is going (ASan)
    }
    std::vector<char> mText;
};

TEST_F(Cursors, DestroyingAWindowDrawsNothingOfItsGoingFocusedWidget)
{
    struct Case {
        const char* how;
        void (*destroy)(CHMIWindow*);
    };
    const Case cases[] = {
        {"closed", [](CHMIWindow* w) { w->Close(); }},
        {"deleted", [](CHMIWindow* w) { delete w; }},
    };
    // Closing and deleting both have to be tried, as each is its own way to the widget's
    // destructor.
    for (const Case& c : cases) {
        mScript = [] {
            CHMIScriptBuilder b;
            hmitest::AddWindow(b, HMIPt(0, 0), HMISz(400, 300));
            b.Add<CursorPane>(HMIPt(0, 0)).Add<PaneSize>(20, 20).Add<CtrlId>(0);
            b.Add<SelfCursorPane>(HMIPt(50, 0)).Add<PaneSize>(20, 20).Add<CtrlId>(1);
            return b.Build();
        }();
        CHMIWindow* w = OpenWindowScript(&mScript);
        Tick();
        // The widget must have the focus, since a cursor that loses the focus as it goes is the
        // one that could ask for a redraw.
        w->GetOwnGroup()->SetCurrent(w->GetOwnGroup()->FindCursor(1));
        ASSERT_EQ(FocusedId(), 1) << c.how;
        // The widget of the case before has set the flag, so it is cleared for each case.
        gWidgetGoing = false;
        gDrawnWhileGoing = 0;
        c.destroy(w);
        EXPECT_EQ(gDrawnWhileGoing, 0) << c.how;
        EXPECT_EQ(Focused(), nullptr) << c.how;
        Tick();  // the window's focus checker is gone with it
    }
}

// A cursor drawn with its pane (it draws a frame of its own, as the LCD
// cursor frames do); it draws nothing here.
struct AttachedCursor : CHMICursor {
    // Registers itself with the pane, so that the pane knows its cursor and can be drawn with it.
    AttachedCursor(CHMIPane* pane, CHMICtrlHolder* holder) : CHMICursor(pane, holder) { pane->SetCursor(this); }
    void Draw() override {}
};

TEST_F(Cursors, ACursorOutlivingItsHolderOrPaneLetsGoOfThem)
{
    CHMIWindow* w = Open({{0, 0}});
    CHMICrsGroup* g = w->GetOwnGroup();
    auto* pane = new CHMIPaneRect(w);
    pane->SetRect(CHMIRect(100, 0, 120, 20));
    auto* holder = new CHMICtrlHolder();
    holder->SetControl(new CHMICtrlChar(holder));
    holder->SetControlId(7);
    // Declared on the stack so that it outlives both the holder and the pane, which are deleted
    // one after the other below.
    AttachedCursor cursor(pane, holder);
    g->SetCurrent(&cursor);
    ASSERT_EQ(FocusedId(), 7);

    // Without its holder the cursor has no control left, so its id falls back to -1 and value
    // steps are refused. It still has its pane.
    delete holder;
    EXPECT_EQ(cursor.GetHolder(), nullptr);
    EXPECT_EQ(cursor.GetId(), -1);
    EXPECT_FALSE(cursor.OnValueStep(1, 0));

    // The pane was the cursor's place in the window. Once it is gone the cursor leaves its group,
    // which then has no current cursor until the next Tick picks the window's own.
    delete pane;
    EXPECT_EQ(cursor.GetPane(), nullptr);
    EXPECT_EQ(cursor.GetGroup(), nullptr) << "it left its group";
    EXPECT_FALSE(cursor.IsAvailable());
    EXPECT_EQ(g->GetCurrent(), nullptr);
    Tick();
    EXPECT_EQ(FocusedId(), 0) << "the focus goes back to the window's cursor";
}

}  // namespace
