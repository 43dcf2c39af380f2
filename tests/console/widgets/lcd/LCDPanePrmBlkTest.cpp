// Parameter blocks: children and drawing only while the block's state is not
// 0, rebuilt only when the state changes, and the build around them untouched.
#include "console/widgets/lcd/LCDPanePrmBlk.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "console/graph/LCDFrameDraw.h"
#include "console/params/target/TargetCh.h"
#include "support/LcdWidgetFixture.h"

namespace {

using lcdwidgettest::LcdWidgets;

// A child that counts how often it was built and how many live.
class CountingChild : public CHMIPaneRect {
public:
    // The two counters answer different questions: `built` only grows and shows a rebuild, while
    // `alive` falls again in the destructor and shows whether old children were removed. A rebuild
    // after an emptying reads built 2, alive 1.
    CountingChild(CDataStream& stream, CHMIPane* parent) : CHMIPaneRect(stream, parent)
    {
        ++built;
        ++alive;
    }
    ~CountingChild() override { --alive; }
    void DrawSelf(CHMIGraphPort& port) override
    {
        // Colour 22 is used by nothing else here: the screen is 20, the block's draw script 21 and
        // an erased block 67. One pixel is enough to tell who painted it.
        port.SetBackColor(22);
        port.FillRect(GetLocalBounds());
    }
    // Static, because the children come and go while a test runs. The values would also carry over
    // into the next test, so SetUp clears them.
    static inline int built = 0;
    static inline int alive = 0;
};

const CHMIScript* ChildScript()
{
    // Static, because the block builds its children again whenever its state returns from 0, long
    // after OpenBlock has returned. The script must still exist then.
    static const CHMIScript script =
        CHMIScriptBuilder().Add<CountingChild>(HMIPt(10, 10), HMISz(20, 10)).Add<PaneId>(5).Build();
    return &script;
}

// Paints (50, 5)-(60, 15) of the block in colour 21.
const uint8_t* DrawScript()
{
    // The lambda runs once, on the first call, and later calls hand out the same kept script.
    static const uint8_t* const script = [] {
        graphtest::ScriptBuilder s;
        s.Op(27).Byte(21).Point(50, 5).Point(60, 15);
        return lcdwidgettest::KeepDrawScript(s);
    }();
    return script;
}

constexpr uint32_t kMask = 4;  // a section of input channels; AUX and DCA lack it

class PrmBlocks : public LcdWidgets {
protected:
    void SetUp() override
    {
        LcdWidgets::SetUp();
        CreateTargetChServers();
        CountingChild::built = 0;
        CountingChild::alive = 0;
    }
    // This is not the reverse of SetUp: the base fixture is taken down first, while the target
    // channel servers still exist, and only then are they destroyed.
    void TearDown() override
    {
        LcdWidgets::TearDown();
        DestroyTargetChServers();
    }
    // A block at (100, 100) of 120 x 40 built from `add`, then a PaneId item.
    template <class Block>
    Block* OpenBlock()
    {
        CHMIWindow* w = OpenScreen(
            [](CHMIScriptBuilder& b) {
                // The base block's script takes no section mask, so the argument list depends on
                // the type. With `if constexpr` only the fitting call is compiled for each block.
                if constexpr (std::is_same_v<Block, CLCDPanePrmBlk>)
                    b.Add<Block>(HMIPt(100, 100), HMISz(120, 40), ChildScript(), DrawScript());
                else
                    b.Add<Block>(HMIPt(100, 100), HMISz(120, 40), ChildScript(), DrawScript(), kMask);
                // This item follows the block in the script and must still name the block, even
                // when the block has built children with ids of their own in the meantime.
                b.Add<PaneId>(77);
            },
            20);
        return dynamic_cast<Block*>(w->GetFirstChild());
    }
    int BlockPixel(int x, int y) const { return ScreenPixel(100 + x, 100 + y); }
};

TEST_F(PrmBlocks, AChannelBlockFollowsTheSelectedChannelsSections)
{
    // A DCA has no section in common with the mask, so the block opens in state 0. The selection
    // has to be made before the window is opened.
    ASSERT_TRUE(gSelTargetCh->Select(kTargetChDca, 0));
    auto* block = OpenBlock<CLCDPanePrmBlkSelCh>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetId(), 77) << "the item after the block still names the block";
    EXPECT_EQ(block->GetState(), 0);
    EXPECT_EQ(block->GetChildCount(), 0);
    EXPECT_EQ(block->GetBlockDrawScript(), nullptr);
    // (55, 10) lies within the script's rectangle (50, 5)-(60, 15). The screen colour 20 shows
    // that a block that was empty from the start does not even erase its area; compare 67 after an
    // emptying below.
    EXPECT_EQ(BlockPixel(55, 10), 20) << "an empty block draws nothing";

    struct Step {
        int kind, index;
        int state, built, alive, drawn;
    };
    // Each step starts from the state the one before left, so the order matters. `built` stays 1
    // through the second channel and the AUX and becomes 2 only when the last step enters state 1
    // again.
    const Step steps[] = {
        {kTargetChCh, 1, 1, 1, 1, 21},   // sections meet: children built, script run
        {kTargetChCh, 2, 1, 1, 1, 21},   // same state: the children stay
        {kTargetChAux, 0, 0, 1, 0, 67},  // no section in common: emptied and erased
        {kTargetChCh, 0, 1, 2, 1, 21},   // and built again
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(gSelTargetCh->Select(s.kind, s.index));
        EXPECT_EQ(block->GetState(), s.state) << s.kind << "/" << s.index;
        EXPECT_EQ(CountingChild::built, s.built) << s.kind << "/" << s.index;
        EXPECT_EQ(CountingChild::alive, s.alive) << s.kind << "/" << s.index;
        EXPECT_EQ(BlockPixel(55, 10), s.drawn) << s.kind << "/" << s.index;
    }
    // The child covers (10, 10)-(30, 20) of the block, clear of the script's rectangle, so both
    // drawings can be probed separately.
    EXPECT_EQ(BlockPixel(15, 15), 22) << "the child is drawn";
    ASSERT_NE(block->FindPane(5), nullptr);
    EXPECT_EQ(block->FindPane(5)->GetParent(), block);
}

TEST_F(PrmBlocks, ABlockOpenedOnAMatchingChannelHasItsChildrenAtOnce)
{
    // The channel is selected before the block exists and never changes afterwards, so the
    // children can come only from the opening itself and not from a change of selection.
    ASSERT_TRUE(gSelTargetCh->Select(kTargetChCh, 3));
    auto* block = OpenBlock<CLCDPanePrmBlkSelCh>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetId(), 77);
    EXPECT_EQ(CountingChild::alive, 1);
    EXPECT_EQ(BlockPixel(55, 10), 21);
    EXPECT_EQ(BlockPixel(15, 15), 22);
}

TEST_F(PrmBlocks, TheBaseBlockStaysEmpty)
{
    // This channel fills the other kinds of block. The base block stays empty with it, so the
    // emptiness comes from the class and not from the selection.
    ASSERT_TRUE(gSelTargetCh->Select(kTargetChCh, 3));
    auto* block = OpenBlock<CLCDPanePrmBlk>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(CountingChild::built, 0);
    EXPECT_EQ(BlockPixel(55, 10), 20);
}

TEST_F(PrmBlocks, TheFramedBlockDrawsItsFrameEvenWhenEmpty)
{
    ASSERT_TRUE(gSelTargetCh->Select(kTargetChCh, 3));
    auto* block = OpenBlock<CLCDPanePrmBlkSelChF>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(BlockPixel(0, 0), 64) << "the blue raised frame's corner";
    EXPECT_EQ(BlockPixel(55, 10), 21);
    // Going to a DCA empties the block. The probes then tell the frame, 64 at the corner, from the
    // erased inside, 67 where the script had painted 21.
    ASSERT_TRUE(gSelTargetCh->Select(kTargetChDca, 1));
    EXPECT_EQ(CountingChild::alive, 0);
    EXPECT_EQ(BlockPixel(0, 0), 64) << "the erase before the rebuild draws the frame again";
    EXPECT_EQ(BlockPixel(55, 10), 67) << "inside: the background colour";
}

}  // namespace
