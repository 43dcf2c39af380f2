/*
 * Checks the geometry helpers and the pane tree: sizes, visibility, search, moving, rebuilding,
 * clipping and drawing. Most trees come from a script made by CHMIScriptBuilder and turned into
 * panes by BuildPaneScript, whose root the test deletes; the clip and erase tests put panes on the
 * stack instead. Drawing is checked on small off-screen canvases turned into text, one character
 * for each pixel. The last part builds a pane whose constructor asks to be drawn and counts,
 * through globals, which draws get through and which are refused.
 */
#include "console/hmi/pane/HMIPane.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/hmi/pane/HMIGeometryOps.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "support/GraphTestSupport.h"
#include "support/HMITestPanes.h"

namespace {

using hmitest::AddWindow;

// Maps a value from one range onto another. In the first case 50 x 255 / 100 is 127.5, which
// rounds up to 128.
TEST(HMIGeometry, RangeMapsClampsAndReportsExcess)
{
    struct Case {
        CHMIRange range;
        int first, last, v, expected;
    } cases[] = {
        {{0, 100}, 0, 255, 50, 128},  // halves go up
        {{0, 10}, 5, 15, 3, 8},       // equal spans: plain offset
        {{0, 100}, 0, 255, 100, 255},
        {{0, 100}, 0, 255, 0, 0},
        {{5, 5}, 0, 10, 5, 0},  // an empty range maps onto the first value, no division by zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(HMIRangeMapTo(c.range, c.first, c.last, c.v), c.expected) << c.v;

    // The last two arguments pin the input 50 to the output 150, and each half is mapped by
    // itself: 25 gives 150 x 25 / 50 = 75, and 75 gives 150 + 50 x 25 / 50 = 175. A single
    // straight line would give 50 and 150.
    EXPECT_EQ(HMIRangeMapPiecewise(CHMIRange{0, 100}, 0, 200, 25, 50, 150), 75);
    EXPECT_EQ(HMIRangeMapPiecewise(CHMIRange{0, 100}, 0, 200, 75, 50, 150), 175);

    int32_t excess = 0;
    // The excess is signed, value minus the bound it passed: 9 - 5 = 4 above, -7 + 5 = -2 below. A
    // value inside the range sets it back to 0, so nothing is left from the call before.
    EXPECT_EQ(HMIRangeClampExcess(CHMIRange{-5, 5}, 9, excess), 5);
    EXPECT_EQ(excess, 4);
    EXPECT_EQ(HMIRangeClampExcess(CHMIRange{-5, 5}, -7, excess), -5);
    EXPECT_EQ(excess, -2);
    EXPECT_EQ(HMIRangeClampExcess(CHMIRange{-5, 5}, 3, excess), 3);
    EXPECT_EQ(excess, 0);
}

TEST(HMIGeometry, RectAndPointHelpers)
{
    CHMIRect r(10, 10, 20, 20);
    r.Union(CHMIRect(5, 5, 5, 9));  // empty: unchanged
    EXPECT_EQ(r, CHMIRect(10, 10, 20, 20));
    // Rectangles that don't meet give all zeros instead of one with its edges the wrong way round.
    EXPECT_EQ(CHMIRect(0, 0, 5, 5).Intersection(CHMIRect(6, 6, 9, 9)), CHMIRect(0, 0, 0, 0));
    // Half of 5 is rounded down.
    EXPECT_EQ(HMIRectCenter(CHMIRect(0, 0, 5, 5)), CHMIPoint(2, 2));
    // The right and bottom edges don't belong to a rectangle, so the furthest x inside 10 to 20 is
    // 19.
    EXPECT_EQ(HMIPointClampTo(CHMIPoint(30, -4), r), CHMIPoint(19, 10));
    // The distance is the sum of both differences, 3 + 4, and not the straight line, which would
    // be 5.
    EXPECT_EQ(HMIPointDistance(CHMIPoint(1, 1), CHMIPoint(-2, 5)), 7);
    EXPECT_EQ(HMIRectOriginSize(CHMIPoint(3, 4), CHMIPoint(10, 20)), CHMIRect(3, 4, 13, 24));
}

// A root of 100 x 50 with one child per case.
TEST(HMIPane, NegativeSizesAreRelativeToTheParent)
{
    // A size of -1 reaches exactly to the parent's far edge, and each further step down stops one
    // pixel earlier: at x 10 in a width of 100, -1 gives 90 and -2 gives 89.
    struct Case {
        int x, y, w, h, width, height;
    } cases[] = {
        {10, 0, -1, 20, 90, 20},
        {10, 0, -2, 20, 89, 20},
        {0, 5, 30, -1, 30, 45},
        {0, 0, -1, -1, 100, 50},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since all cases share the checks below.
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y << " size " << c.w << " x " << c.h);
        CHMIScriptBuilder b;
        b.Add<CHMIPaneRect>(HMIPt(0, 0), HMISz(100, 50)).Children([&](CHMIScriptBuilder& k) {
            k.Add<CHMIPaneRect>(HMIPt(c.x, c.y), HMISz(c.w, c.h));
        });
        const CHMIScript s = b.Build();
        CHMIPane* root = BuildPaneScript(&s);
        ASSERT_NE(root, nullptr);
        CHMIPane* child = root->GetFirstChild();
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->GetSize(), CHMIPoint(c.width, c.height)) << c.w << " " << c.h;
        EXPECT_EQ(child->GetRect().left, c.x);
        delete root;
    }
}

// A pane has a wish of its own, read by IsShown, and an effective state, read by IsVisible, which
// also needs a visible parent. Hiding the parent changes the effective state of its children and
// not their wishes, so showing it again brings back the ones that were shown before.
TEST(HMIPane, HidingAParentKeepsTheChildrensWishes)
{
    const CHMIScript s = CHMIScriptBuilder()
                             .Add<CHMIPaneRect>(HMIPt(5, 6), HMISz(100, 50))
                             .Children([](CHMIScriptBuilder& b) {
                                 b.Add<CHMIPaneRect>(HMIPt(1, 2), HMISz(10, 10)).Add<PaneId>(1);
                                 b.Add<CHMIPaneRect>(HMIPt(3, 4), HMISz(10, 10)).Add<PaneId>(2);
                             })
                             .Build();
    CHMIPane* root = BuildPaneScript(&s);
    CHMIPane* a = root->FindPane(1);
    CHMIPane* c = root->FindPane(2);
    ASSERT_TRUE(a && c);
    // The root's own position counts too: (5 + 1, 6 + 2).
    EXPECT_EQ(a->GetOrigin(), CHMIPoint(6, 8));
    c->SetVisible(false);
    root->SetVisible(false);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_TRUE(a->IsShown());
    root->SetVisible(true);
    EXPECT_TRUE(a->IsVisible());
    EXPECT_FALSE(c->IsVisible()) << "a child whose own wish is hidden stays hidden";
    delete root;
}

// The ids 5 and 7 are each used twice on purpose, with different sizes, so that the size of the
// pane found tells which of the two the search met first.
TEST(HMIPane, FindPaneFindsItselfBeforeDescendantsAndGoesDepthFirst)
{
    const CHMIScript s = CHMIScriptBuilder()
                             .Add<CHMIPaneRect>(HMIPt(0, 0), HMISz(10, 10))
                             .Add<PaneId>(7)
                             .Children([](CHMIScriptBuilder& b) {
                                 b.Add<CHMIPaneRect>(HMIPt(0, 0), HMISz(1, 1)).Add<PaneId>(3);
                                 // Children go under the pane added last, the one with id 3.
                                 b.Children([](CHMIScriptBuilder& k) {
                                     k.Add<CHMIPaneRect>(HMIPt(0, 0), HMISz(2, 2)).Add<PaneId>(5);
                                 });
                                 b.Add<CHMIPaneRect>(HMIPt(0, 0), HMISz(3, 3)).Add<PaneId>(5);
                                 b.Add<CHMIPaneRect>(HMIPt(0, 0), HMISz(4, 4)).Add<PaneId>(7);
                             })
                             .Build();
    CHMIPane* root = BuildPaneScript(&s);
    EXPECT_EQ(root->FindPane(7), root);
    // Leaves out the pane it is called on, so it finds the 4 x 4 child with the same id as the
    // root.
    EXPECT_EQ(root->FindDescendant(7)->GetSize(), CHMIPoint(4, 4));
    CHMIPane* parent = nullptr;
    // The second argument receives the parent of the pane found.
    CHMIPane* five = root->FindPane(5, &parent);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->GetSize(), CHMIPoint(2, 2)) << "a child's subtree comes before its next sibling";
    EXPECT_EQ(parent, root->FindPane(3));
    EXPECT_EQ(five->FindAncestor(7), root);
    EXPECT_EQ(root->FindPane(99), nullptr);
    delete root;
}

TEST(HMIPane, MoveToKeepsTheSizeAndTakesTheChildrenAlong)
{
    const CHMIScript s = CHMIScriptBuilder()
                             .Add<CHMIPaneRect>(HMIPt(0, 0), HMISz(100, 50))
                             .Children([](CHMIScriptBuilder& b) {
                                 b.Add<CHMIPaneRect>(HMIPt(1, 2), HMISz(10, 8)).Add<PaneId>(1).Children(
                                     [](CHMIScriptBuilder& k) { k.Add<CHMIPaneRect>(HMIPt(3, 3), HMISz(2, 2)).Add<PaneId>(2); });
                             })
                             .Build();
    CHMIPane* root = BuildPaneScript(&s);
    CHMIPane* pane = root->FindPane(1);
    CHMIPane* child = root->FindPane(2);
    ASSERT_TRUE(pane && child);
    pane->MoveTo(CHMIPoint(20, 7));
    // The new corner plus the old size of 10 x 8: 20 + 10 and 7 + 8.
    EXPECT_EQ(pane->GetRect(), CHMIRect(20, 7, 30, 15));
    EXPECT_EQ(pane->GetOrigin(), CHMIPoint(20, 7));
    // A child's rectangle is relative to its parent, so its place on the screen follows: (20 + 3,
    // 7 + 3).
    EXPECT_EQ(child->GetOrigin(), CHMIPoint(23, 10)) << "the child moved with it";
    delete root;
}

TEST(HMIPane, AScriptPaneDrawsItselfWithItsDrawScript)
{
    // Static, as is the pointer below: the lambda that adds the panes captures nothing and can
    // still name them, and the bytes stay valid for as long as the pane refers to them.
    static graphtest::ScriptBuilder draw;
    draw.Op(27).Byte(5).Point(1, 0).Point(3, 2);  // a rectangle in colour 5
    static const uint8_t* script = draw.End();
    const CHMIScript s = CHMIScriptBuilder()
                             .Add<CHMIPaneRect>(HMIPt(0, 0), HMISz(10, 10))
                             .Children([](CHMIScriptBuilder& b) {
                                 b.Add<CHMIPaneScript>(HMIPt(0, 0), script);
                                 // A null draw script is accepted and gives a pane that draws
                                 // nothing.
                                 b.Add<CHMIPaneScript>(HMIPt(0, 0), static_cast<const uint8_t*>(nullptr));
                             })
                             .Build();
    CHMIPane* root = BuildPaneScript(&s);
    ASSERT_NE(root, nullptr);
    CHMIPane* first = root->GetFirstChild();
    ASSERT_NE(first, nullptr);
    CHMIPane* blank = first->GetNextSibling();
    ASSERT_NE(blank, nullptr);
    CHMIOffScreen8 c(5, 3);
    c.SetBackColor(0);
    first->DrawSelf(c);
    // The rectangle runs from (1,0) to (3,2) without its right and bottom edges, so it covers
    // columns 1 and 2 of rows 0 and 1.
    EXPECT_EQ(graphtest::Picture(c.Device()), (std::vector<std::string>{".55..", ".55..", "....."}));
    CHMIOffScreen8 none(5, 3);
    blank->DrawSelf(none);
    EXPECT_EQ(graphtest::Picture(none.Device()), std::vector<std::string>(3, "....."));
    delete root;
}

// A pane that rebuilds its children from the script its state chooses.
class SwitchPane : public CHMIPaneRect {
public:
    using CHMIPaneRect::CHMIPaneRect;
    // Rebuild asks for this script each time, so a state change takes effect on the next Rebuild
    // and not before.
    const CHMIScript* GetChildScript() const override { return mScript; }
    // Not owned: the script has to outlive the Rebuild that reads it.
    const CHMIScript* mScript = nullptr;
};

TEST(HMIPane, RebuildReplacesTheChildrenFromTheChildScript)
{
    const CHMIScript two = CHMIScriptBuilder()
                               .Add<CHMIPaneRect>(HMIPt(0, 0), HMISz(5, 5))
                               .Add<CHMIPaneRect>(HMIPt(5, 0), HMISz(5, 5))
                               .Build();
    const CHMIScript one = CHMIScriptBuilder().Add<CHMIPaneRect>(HMIPt(1, 1), HMISz(-1, -1)).Build();
    const CHMIScript s = CHMIScriptBuilder().Add<SwitchPane>(HMIPt(0, 0), HMISz(40, 30)).Build();
    auto* pane = static_cast<SwitchPane*>(BuildPaneScript(&s));
    pane->mScript = &two;
    pane->Rebuild();
    EXPECT_EQ(pane->GetChildCount(), 2);
    pane->mScript = &one;
    pane->Rebuild();
    // One child and not three: the old children are gone before the new script is built.
    ASSERT_EQ(pane->GetChildCount(), 1);
    // Placed at (1,1) in a parent of 40 x 30, a size of -1 leaves 39 x 29.
    EXPECT_EQ(pane->GetFirstChild()->GetSize(), CHMIPoint(39, 29));
    delete pane;
}

TEST(HMIPaneClipSaver, NarrowsToAPaneAndRestores)
{
    CHMIPane root(nullptr);
    root.SetRect(CHMIRect(0, 0, 8, 4));
    // Declared after the root so that it is destroyed first, while its parent still exists.
    CHMIPane child(&root);
    child.SetRect(CHMIRect(2, 1, 5, 3));
    CHMIOffScreen8 c(8, 4);
    c.SetForeColor(1);
    c.SetBackColor(0);
    {
        // Lives in its own block, because the old clip comes back when the saver is destroyed.
        CHMIPaneClipSaver clip(c, child);
        EXPECT_EQ(c.GetClipRect(), CHMIRect(2, 1, 5, 3));
        // Paints the whole canvas, so whatever stays blank was held back by the clip.
        c.PaintRect(CHMIRect(0, 0, 8, 4));
    }
    EXPECT_EQ(c.GetClipRect(), CHMIRect(0, 0, 8, 4));
    EXPECT_EQ(graphtest::Picture(c.Device()), (std::vector<std::string>{"........", "..###...", "..###...", "........"}));
}

// Erases a rectangle of its own area in colour 5.
class ErasingPane : public CHMIPane {
public:
    using CHMIPane::CHMIPane;
    void DrawSelf(CHMIGraphPort& port) override
    {
        port.SetEraseColor(5);
        // The coordinates are local: in a pane at (3,2) this covers columns 4 to 6 of rows 2 and 3
        // on the canvas.
        port.EraseRect(CHMIRect(1, 0, 4, 2));
    }
};

TEST(HMIPane, EraseRectClearsThePanesOwnRectangleAtItsOrigin)
{
    CHMIPane root(nullptr);
    root.SetRect(CHMIRect(0, 0, 9, 6));
    ErasingPane pane(&root);
    pane.SetRect(CHMIRect(3, 2, 8, 5));
    CHMIOffScreen8 c(9, 6);
    c.SetForeColor(1);
    // Fills the canvas first, so that erased pixels stand out from untouched ones.
    c.PaintRect(CHMIRect(0, 0, 9, 6));
    // The port is given to the root and the child draws through it.
    root.SetGraphPort(&c);
    pane.Draw();
    EXPECT_EQ(graphtest::Picture(c.Device()), (std::vector<std::string>{"#########", "#########", "####555##",
                                                                        "####555##", "#########", "#########"}));
    EXPECT_EQ(c.GetOrigin(), CHMIPoint(0, 0)) << "the pane's drawing gives the origin back";
    // The canvas was declared last and is destroyed first, so the root must not keep a pointer to
    // it.
    root.SetGraphPort(nullptr);
}

}  // namespace

namespace building {
// Counts its own draws; its constructor asks for what the case names, as a
// constructor that binds a listener or follows a selection would.
enum class Ask { kNothing, kInvalidate, kDraw, kParentDraw };
// Read by the constructor of AskingPane. The script carries a position and a size, so the case has
// to reach the constructor through a global.
Ask gAsk = Ask::kNothing;
int gDrawn = 0;       // DrawSelf calls of AskingPane
bool gWhole = false;  // set once AskingPane's constructor has ended

class AskingPane : public CHMIPaneRect {
public:
    // The pane already has its parent here, but the derived part is not finished. A draw at this
    // point would run code that relies on members not yet set.
    AskingPane(CDataStream& stream, CHMIPane* parent) : CHMIPaneRect(stream, parent)
    {
        if (gAsk == Ask::kInvalidate) Invalidate();
        if (gAsk == Ask::kDraw) Draw();
        if (gAsk == Ask::kParentDraw) parent->Draw();
        // Must stay the last statement, since DrawSelf takes it as the sign that construction is
        // over.
        gWhole = true;
    }
    void DrawSelf(CHMIGraphPort&) override
    {
        EXPECT_TRUE(gWhole) << "drawn before its constructor ended";
        ++gDrawn;
    }
};

// A parent that is whole, with one AskingPane built into it from a script.
int DrawsWhileAndAfterBuilding(Ask ask, int* refused)
{
    // The globals keep the values of the previous case, so they are set anew before the pane is
    // built.
    gAsk = ask;
    gDrawn = 0;
    gWhole = false;
    CHMIPane root(nullptr);
    root.SetRect(CHMIRect(0, 0, 40, 30));
    const CHMIScript script = CHMIScriptBuilder().Add<AskingPane>(HMIPt(2, 2), HMISz(10, 10)).Build();
    // The refused draws are a running total over all builds, so the result is the difference.
    const int before = CHMIPaneBuild::GetRefusedDraws();
    root.AddChildrenFromScript(&script);
    *refused = CHMIPaneBuild::GetRefusedDraws() - before;
    // Taken before the root draws, to keep the draws made during the build apart from the one
    // expected afterwards.
    const int whileBuilding = gDrawn;
    root.Draw();
    EXPECT_EQ(gDrawn, whileBuilding + 1) << "whole, it draws with its parent";
    return whileBuilding;
}
}  // namespace building

TEST(HMIPaneBuild, APaneDrawsNothingUntilItsConstructorHasEnded)
{
    using building::Ask;
    int refused = 0;
    // The return value is the number of draws that happened during the build, which has to be 0
    // whatever the constructor asked for.
    EXPECT_EQ(building::DrawsWhileAndAfterBuilding(Ask::kNothing, &refused), 0);
    EXPECT_EQ(building::DrawsWhileAndAfterBuilding(Ask::kInvalidate, &refused), 0);
    EXPECT_EQ(refused, 0) << "nothing shows yet that Invalidate could refresh";
    EXPECT_EQ(building::DrawsWhileAndAfterBuilding(Ask::kParentDraw, &refused), 0);
    EXPECT_EQ(refused, 0) << "the parent passes over the child being built";
}

TEST(HMIPaneBuild, ADrawAskedByAConstructorIsRefused)
{
    int refused = 0;
#ifndef NDEBUG
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a debug build the refused draw ends the process, so it has to run in a death test. With
    // NDEBUG the draw is dropped and counted, and the other branch can look at the count.
    EXPECT_DEATH(building::DrawsWhileAndAfterBuilding(building::Ask::kDraw, &refused),
                 "drawn before its constructor ended");
#else
    EXPECT_EQ(building::DrawsWhileAndAfterBuilding(building::Ask::kDraw, &refused), 0);
    EXPECT_EQ(refused, 1);
#endif
}
