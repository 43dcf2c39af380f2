// Pane tree: building from tables, drawing order, invalidation through nested
// off-screen panes, geometry and searches.
#include "support/PaneTestKit.h"

using namespace hosttest;

namespace {

class PaneTree : public HostFixture {};

TEST_F(PaneTree, NestedTableDrawsOnceWhenTheOuterBuildEnds)
{
    TestRoot t(200, 100);
    TableWriter inner;  // included table: one more level
    inner.Pane(&NewCountingPane).Rect(1, 1, 5, 5).U32(0x0000FF).Id(4).End();
    TableWriter w;
    w.Pane(&NewCountingPane).Rect(0, 0, 100, 50).U32(0xFF0000).Id(1)
        .Children()
            .Pane(&NewCountingPane).Rect(10, 10, 40, 20).U32(0x00FF00).Id(2)
            .Children()
                .Pane(&NewCountingPane).Rect(2, 2, 10, 10).U32(0x0000FF).Id(3)
                .Include(inner.Table())
            .End()
        .End()
        .End();

    // A container under the root takes the table; its guard updates it once at the end.
    TableWriter c;
    c.Pane(&NewPlainPane).Rect(0, 0, 200, 100).End();
    LPane* container = t.root->BuildFromTable(c.Table());
    ASSERT_NE(container, nullptr);
    CountingPane::Log().clear();
    t.view->rects.clear();

    // Draws that happen while the build runs would log before the build returns:
    // a pane's draw inside the build is visible as a log entry before its children exist.
    LPane* first = container->BuildFromTable(w.Table());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mId, 1);
    EXPECT_EQ(CountingPane::Log(), (std::vector<int>{1, 2, 3, 4})) << "each pane once, parents first";
    for (int id : {1, 2, 3, 4}) {
        auto* p = dynamic_cast<CountingPane*>(container->FindPaneById(id));
        ASSERT_NE(p, nullptr) << id;
        EXPECT_EQ(p->draws, 1) << id;
    }
    // The included pane hangs under pane 2 (same parent as pane 3), not under pane 3.
    EXPECT_EQ(container->FindPaneById(4)->Parent()->mId, 2);
    // Pixels: pane 3 (blue) at root (12, 12); pane 1 red at (5, 5).
    EXPECT_EQ(t.Pixel(13, 13), 0xFF0000FFu);
    EXPECT_EQ(t.Pixel(5, 5), 0xFFFF0000u);
    EXPECT_EQ(t.Pixel(45, 25), 0xFF00FF00u);
}

TEST_F(PaneTree, ADrawThreeOffScreenLevelsDeepInvalidatesOneRootRectangle)
{
    TestRoot t(200, 100);
    TableWriter w;
    w.Pane(&NewOffScreenPane).Rect(10, 10, 100, 60)
        .Children()
            .Pane(&NewOffScreenPane).Rect(5, 5, 60, 40)
            .Children()
                .Pane(&NewOffScreenPane).Rect(2, 2, 30, 20)
                .Children()
                    .Pane(&NewCountingPane).Rect(1, 1, 4, 4).U32(0x123456).Id(7)
                .End()
            .End()
        .End()
        .End();
    LDataStreamPane stream(w.Table()->bytes);
    LPane::BuildPanes(stream, t.root, nullptr);
    t.root->DrawNow();  // the first refresh of each dirty off-screen pane draws its image
    EXPECT_EQ(t.Pixel(18 + 1, 18 + 1), 0xFF123456u);

    LPane* deep = t.root->FindPaneById(7);
    ASSERT_NE(deep, nullptr);
    t.view->rects.clear();
    deep->Invalidate(deep->GetFrame(), false);
    ASSERT_EQ(t.view->rects.size(), 1u);
    EXPECT_EQ(t.view->rects[0], (LRect{18, 18, 22, 22}));
}

TEST_F(PaneTree, SizesSettleFromImagesAndParentEdges)
{
    TestRoot t(200, 100);
    TableWriter w;
    w.Pane(&NewPlainPane).Rect(0, 0, 120, 80).Id(1)
        .Children()
            .Pane(&NewPlainPane).Rect(20, 5, -1, 10).Id(2)  // ends at the parent's right edge
            .Pane(&NewPlainPane).Rect(3, 4, 0, 0).Id(3)     // no size and no image: stays empty
        .End()
        .End();
    t.root->BuildFromTable(w.Table());
    EXPECT_EQ(t.root->FindPaneById(2)->GetRootRect(), (LRect{20, 5, 120, 15}));
    EXPECT_EQ(t.root->FindPaneById(3)->GetSize(), (LSize{0, 0}));
}

TEST_F(PaneTree, SetFrameBroadcastsOnlyOnSizeChanges)
{
    struct Probe : LPane {
        using LPane::LPane;
        void OnSize(bool) override { ++sizes; }
        void BroadcastToChildren(LSize) override { ++broadcasts; }
        int sizes = 0, broadcasts = 0;
    };
    Probe p(LRect{0, 0, 10, 10});
    p.sizes = p.broadcasts = 0;
    p.SetFrame(LRect{5, 5, 15, 15}, false);
    EXPECT_EQ(p.sizes, 1);
    EXPECT_EQ(p.broadcasts, 0);
    p.SetFrame(LRect{5, 5, 25, 15}, false);
    EXPECT_EQ(p.broadcasts, 1);
}

TEST_F(PaneTree, HiddenPaneDrawsNothingAndShowingDrawsAtOnce)
{
    TestRoot t(50, 50);
    TableWriter w;
    w.Pane(&NewCountingPane).Rect(0, 0, 10, 10).U32(0x00FF00).Id(5).End();
    t.Build(w);
    auto* p = dynamic_cast<CountingPane*>(t.root->FindPaneById(5));
    ASSERT_NE(p, nullptr);
    p->Show(false);
    const int before = p->draws;
    t.view->rects.clear();
    p->DrawNow();  // into a hidden pane: clipped away entirely
    EXPECT_EQ(t.Pixel(2, 2), 0xFF00FF00u) << "hiding leaves the pixels until the parent redraws";
    p->Show(true);
    EXPECT_EQ(p->draws, before + 2);
}

// An off-screen pane that starts hidden, like the panel's second key frame,
// draws nothing until it is shown; its showing then draws it once.
TEST_F(PaneTree, AnOffScreenPaneHiddenFromTheStartDrawsOnceWhenShown)
{
    struct StartsHidden : LPaneOffScreen {
        StartsHidden(LDataStream& s, LPane* parent) : LPaneOffScreen(s, parent) { Show(false); }
        static LPane* Make(LDataStream& s, LPane* parent) { return new StartsHidden(s, parent); }
    };
    TestRoot t(100, 60);
    TableWriter w;
    // The builder chain is laid out as the tree.
    // clang-format off
    w.Pane(&StartsHidden::Make).Rect(10, 10, 40, 30).Id(1)
        .Children()
            .Pane(&NewCountingPane).Rect(0, 0, 40, 30).U32(0x123456).Id(2)
        .End()
        .End();
    // clang-format on
    t.Build(w);
    auto* content = dynamic_cast<CountingPane*>(t.root->FindPaneById(2));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->draws, 0) << "drawn while hidden";
    EXPECT_NE(t.Pixel(15, 15), 0xFF123456u);

    t.root->FindPaneById(1)->Show(true);
    t.root->DrawNow();  // as the panel redraws after swapping its frames
    EXPECT_EQ(content->draws, 1);
    EXPECT_EQ(t.Pixel(15, 15), 0xFF123456u);
    EXPECT_EQ(t.Pixel(49, 39), 0xFF123456u);
}

TEST_F(PaneTree, MoveToKeepsTheSizeAndTakesTheChildrenAlong)
{
    TestRoot t(200, 100);
    TableWriter w;
    w.Pane(&NewPlainPane).Rect(10, 10, 20, 15).Id(1)
        .Children().Pane(&NewPlainPane).Rect(2, 3, 4, 4).Id(2).End()
        .End();
    t.Build(w);
    LPane* pane = t.root->FindPaneById(1);
    LPane* child = t.root->FindPaneById(2);
    ASSERT_TRUE(pane && child);
    pane->MoveTo(LPoint{50, 5}, false);
    EXPECT_EQ(pane->GetRootRect(), (LRect{50, 5, 70, 20}));
    EXPECT_EQ(child->GetRootRect(), (LRect{52, 8, 56, 12})) << "the child moved with it";
}

// A container whose children come from a table of its own, switched by the test.
struct Strip : LPaneSubPanesBuilder {
    using LPaneSubPanesBuilder::LPaneSubPanesBuilder;
    const LPaneTable* GetPaneTable() override { return sTable; }
    static inline const LPaneTable* sTable = nullptr;
};
LPane* NewStrip(LDataStream& s, LPane* parent) { return new Strip(s, parent); }

TEST_F(PaneTree, ASubPanesBuilderBuildsItsOwnTableAndRebuildsItOnRequest)
{
    TableWriter two;
    two.Pane(&NewCountingPane).Rect(0, 0, 10, 10).U32(0xFF0000).Id(11)
        .Pane(&NewCountingPane).Rect(10, 0, 10, 10).U32(0x00FF00).Id(12).End();
    TableWriter one;
    one.Pane(&NewCountingPane).Rect(0, 0, 5, 5).U32(0x0000FF).Id(13).End();
    Strip::sTable = two.Table();
    TestRoot t(100, 50);
    TableWriter w;
    w.Pane(&NewStrip).Rect(20, 10, 40, 20).Id(9).End();
    t.Build(w);
    LPane* strip = t.root->FindPaneById(9);
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(strip->FindPaneById(11), nullptr) << "built with the strip";
    EXPECT_EQ(strip->FindPaneById(12)->GetRootRect(), (LRect{30, 10, 40, 20}));
    EXPECT_EQ(t.Pixel(25, 15), 0xFFFF0000u);

    Strip::sTable = one.Table();
    strip->RebuildSubPanes();
    EXPECT_EQ(strip->FindPaneById(11), nullptr) << "the old children are gone";
    EXPECT_EQ(strip->FindPaneById(12), nullptr);
    ASSERT_NE(strip->FindPaneById(13), nullptr);
    Strip::sTable = nullptr;
    strip->RebuildSubPanes();
    EXPECT_EQ(strip->FindPaneById(13), nullptr) << "no table: no children";
}

TEST_F(PaneTree, SearchesFindFirstMatchDepthFirst)
{
    TestRoot t(50, 50);
    TableWriter w;
    w.Pane(&NewPlainPane).Rect(0, 0, 10, 10).Id(1)
        .Children().Pane(&NewPlainPane).Rect(0, 0, 5, 5).Id(9).End()
        .Pane(&NewPlainPane).Rect(0, 0, 10, 10).Id(9)
        .End();
    t.root->BuildFromTable(w.Table());
    LPane* found = t.root->FindPaneById(9);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Parent()->mId, 1) << "the nested one comes first";
    EXPECT_EQ(found->FindAncestorById(1), found->Parent());
    EXPECT_EQ(t.root->FindPaneById(42), nullptr);
}

}  // namespace
