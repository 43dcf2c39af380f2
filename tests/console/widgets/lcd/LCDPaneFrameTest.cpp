// Frame panes: painter and colour of every kind, the black-ground frame, and
// the DSH box with its context colour and state item.
#include "console/widgets/lcd/LCDPaneFrame.h"

#include <gtest/gtest.h>

#include "console/graph/LCDFrameDraw.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "support/LcdWidgetFixture.h"

namespace {

using lcdwidgettest::LcdWidgets;

// Builds a script that holds a single frame pane. It fits the frame kinds whose script takes a
// position, a size and a pointer, here null; the DSH box further down is added with position and
// size alone and does not go through this helper.
template <class Frame>
CHMIScript FrameScript()
{
    return CHMIScriptBuilder().Add<Frame>(HMIPt(100, 100), HMISz(80, 40), nullptr).Build();
}

TEST_F(LcdWidgets, EachFramePaneHasItsPainterAndColour)
{
    struct Case {
        const char* name;
        CHMIScript script;
        CLCDFrameDraw* painter;
        int back;
    };
    // The BlueS kinds take their painters from one array, at index 0, 1 and 3. DBlueS and
    // DBlueSwBBG share a painter and differ only in their colour, 66 against 0, so painter and
    // colour have to be checked together.
    const Case cases[] = {
        {"plain", FrameScript<CLCDPaneFrameScript>(), nullptr, 0},
        {"BlueS", FrameScript<CLCDPaneFrameBlueS>(), gLCDFrameDrawBlueS[0], 0},
        {"BlueSi2", FrameScript<CLCDPaneFrameBlueSi2>(), gLCDFrameDrawBlueS[1], 0},
        {"BlueSi4", FrameScript<CLCDPaneFrameBlueSi4>(), gLCDFrameDrawBlueS[3], 0},
        {"BlueQS", FrameScript<CLCDPaneFrameBlueQS>(), gLCDFrameDrawBlueQS, 0},
        {"BlueB", FrameScript<CLCDPaneFrameBlueB>(), gLCDFrameDrawBlueB, 67},
        {"DBlueB", FrameScript<CLCDPaneFrameDBlueB>(), gLCDFrameDrawDBlueB, 66},
        {"DBlueS", FrameScript<CLCDPaneFrameDBlueS>(), gLCDFrameDrawDBlueS, 66},
        {"DBlueSwBBG", FrameScript<CLCDPaneFrameDBlueSwBBG>(), gLCDFrameDrawDBlueS, 0},
        {"GrayB", FrameScript<CLCDPaneFrameGrayB>(), gLCDFrameDrawGrayB, 96},
    };
    for (const Case& c : cases) {
        // The pane is built without any window around it, so nothing else takes it over and the
        // loop destroys the tree itself at the end of each round.
        CHMIPane* root = BuildPaneScript(&c.script);
        auto* frame = dynamic_cast<CLCDPaneFrameScript*>(root);
        ASSERT_NE(frame, nullptr) << c.name;
        EXPECT_EQ(frame->GetPainter(), c.painter) << c.name;
        EXPECT_EQ(frame->GetBackColor(), c.back) << c.name;
        CHMIPane::DestroyTree(root);
    }
}

TEST_F(LcdWidgets, FramesFillWithTheirColourOnlyWhenAsked_ExceptOnABlackGround)
{
    // The window's own colour is 20, which none of the frames uses as its fill. A pixel of 20
    // inside a frame therefore means that the frame left its inside alone.
    CHMIWindow* w = OpenScreen(
        [](CHMIScriptBuilder& b) {
            b.Add<CLCDPaneFrameDBlueB>(HMIPt(10, 10), HMISz(60, 40), nullptr);
            b.Add<CLCDPaneFrameDBlueB>(HMIPt(100, 10), HMISz(60, 40), nullptr);
            b.Add<CLCDPaneFrameDBlueSwBBG>(HMIPt(200, 10), HMISz(60, 40), nullptr);
        },
        20);
    // The second child is the pane at x = 100. It is the same kind as the first, so the fill flag
    // is the only difference between the two.
    auto* filled = dynamic_cast<CLCDPaneFrameScript*>(w->GetFirstChild()->GetNextSibling());
    ASSERT_NE(filled, nullptr);
    // The frame was already drawn without the flag when the window opened, so it has to be drawn
    // once more for the fill to reach the screen.
    filled->SetFill(true);
    filled->Draw();
    // The probes lie 30 pixels right of and 20 below each frame's corner, which is the middle of a
    // 60 x 40 frame and well away from its border.
    EXPECT_EQ(ScreenPixel(40, 30), 20) << "no fill flag: the inside shows through";
    EXPECT_EQ(ScreenPixel(130, 30), 66);
    EXPECT_EQ(ScreenPixel(230, 30), 0);
    EXPECT_EQ(ScreenPixel(10, 10), ScreenPixel(100, 10)) << "the same frame around both";
}

// A pane whose context value is 1, holding a DSH box.
class FrameContext1 : public CHMIPaneRect {
public:
    using CHMIPaneRect::CHMIPaneRect;
    // The box placed inside this pane is painted in colour 5 where a box without such a parent
    // gets 67.
    int32_t GetContextValue() const override { return 1; }
};

TEST_F(LcdWidgets, ADSHBoxIsPaintedByItsContextInsideABlackOutline)
{
    CHMIWindow* w = OpenScreen(
        [](CHMIScriptBuilder& b) {
            // The state item applies to the pane added just before it, so only this box gets state
            // 3; the nested one keeps 0.
            b.Add<CLCDPaneFrameVBoxDSH>(HMIPt(10, 10), HMISz(40, 20)).Add<FrameVBoxDSHState>(3);
            b.Add<FrameContext1>(HMIPt(100, 10), HMISz(60, 40)).Children([](CHMIScriptBuilder& c) {
                c.Add<CLCDPaneFrameVBoxDSH>(HMIPt(0, 0), HMISz(40, 20));
            });
            b.Add<CHMIPaneRect>(HMIPt(300, 10), HMISz(10, 10)).Add<FrameVBoxDSHState>(9);  // no DSH box: ignored
        },
        20);
    auto* plain = dynamic_cast<CLCDPaneFrameVBoxDSH*>(w->GetFirstChild());
    // The nested box is the first child of the second pane. It lies at (0, 0) of a parent at (100,
    // 10), so its pixels are probed from there.
    auto* inContext = dynamic_cast<CLCDPaneFrameVBoxDSH*>(w->GetFirstChild()->GetNextSibling()->GetFirstChild());
    ASSERT_TRUE(plain && inContext);
    EXPECT_EQ(plain->GetState(), 3);
    EXPECT_EQ(inContext->GetState(), 0);
    // The outline takes one pixel on each side: 40 x 20 leaves (1, 1)-(39, 19) for the inside.
    EXPECT_EQ(plain->GetLocalRect(), CHMIRect(1, 1, 39, 19));
    struct Probe {
        int x, y, plain, context;
    };
    // Right and bottom edges are exclusive. (39, 19) is the last pixel of the outline and (38, 18)
    // the last one inside it, so the probes sit on both sides of the border at two opposite
    // corners.
    const Probe probes[] = {{0, 0, 0, 0}, {39, 19, 0, 0}, {20, 0, 0, 0}, {1, 1, 67, 5}, {20, 10, 67, 5}, {38, 18, 67, 5}};
    for (const Probe& p : probes) {
        EXPECT_EQ(ScreenPixel(10 + p.x, 10 + p.y), p.plain) << p.x << "," << p.y;
        EXPECT_EQ(ScreenPixel(100 + p.x, 10 + p.y), p.context) << p.x << "," << p.y;
    }
}

}  // namespace
