// One LCD screen with every frame pane, the DSH box in both contexts, colour
// and information boxes, focused and unfocused cursor frames, a parameter
// block, and a scroll frame with a 12-row list and its framed bar.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "console/graph/LCDGraph.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDDrawScript.h"
#include "console/widgets/lcd/LCDPaneColorBox.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/widgets/lcd/LCDPanePrmString.h"
#include "console/widgets/lcd/LCDPaneScrollBar.h"
#include "console/widgets/lcd/LCDPaneScrollFrame.h"
#include "console/widgets/lcd/LCDPaneScrollList.h"
#include "console/params/target/TargetCh.h"
#include "support/LcdWidgetFixture.h"
#include "host/core/RefRegistry.h"
#include "support/golden.h"

namespace {

using lcdwidgettest::FramedPane;
using lcdwidgettest::KeepDrawScript;
using lcdwidgettest::LcdWidgets;

// A label in the 5 x 9 font.
const uint8_t* Label(const char* text, int x, int y)
{
    // The operands follow their op in the order of these calls: first the position, then the
    // registered reference to the text. Swapping them would give the script a different layout.
    graphtest::ScriptBuilder s;
    s.Op(47).Op(31).Point(x, y).Ref(RefRegistry::Register(text));
    return KeepDrawScript(s);
}

// Works on gHMIBuild.pane, not on its arguments, so this call has to come directly after the frame
// it is meant for. When the cast gives null, because the pane is of another type or there is none,
// nothing happens.
void FillLast(CDataStream& /*stream*/, CHMIPane* /*parent*/)
{
    if (auto* frame = dynamic_cast<CHMIPaneFrameScript*>(gHMIBuild.pane)) frame->SetFill(true);
}

// A frame 74 x 40 at (x, 8), filled, with its name; x moves on.
template <class Frame>
void AddFilledFrame(CHMIScriptBuilder& b, int& x, const char* name)
{
    // Add<Frame> returns a type that depends on Frame, so the chained call needs the word
    // template. FillLast comes straight after the frame and before another pane is added.
    b.Add<Frame>(HMIPt(x, 8), HMISz(74, 40), Label(name, 8, 16)).template Add<CallFunction>(&FillLast);
    // A width of 74 and a gap of 5. Starting from 6, the nine frames of the test stand at 6, 85
    // and so on up to 638, and the last one ends at 712.
    x += 79;
}

// A parent whose purpose is its context value: the DSH box nested in it is drawn for context 1,
// next to the same box without such a parent.
class GoldenContext1 : public CHMIPaneRect {
public:
    using CHMIPaneRect::CHMIPaneRect;
    int32_t GetContextValue() const override { return 1; }
};

class TextInfoBox : public CLCDPaneInfoBox {
public:
    using CLCDPaneInfoBox::CLCDPaneInfoBox;
    // No MoveTo comes first, as the centred call takes just the text.
    void DrawInfo(CHMIGraphPort& port) override { port.DrawStringCentered("INFO"); }
};

class TextInfoBoxBFi2 : public CLCDPaneInfoBoxBFi2 {
public:
    using CLCDPaneInfoBoxBFi2::CLCDPaneInfoBoxBFi2;
    void DrawInfo(CHMIGraphPort& port) override
    {
        // Unlike the centred box above, this one places the pen itself before drawing.
        port.MoveTo(12, 8);
        port.DrawString("INFO BOX BFi2");
    }
};

class SceneList : public CLCDCrsScrollListV {
public:
    using CLCDCrsScrollListV::CLCDCrsScrollListV;
    void DrawItemText(CHMIGraphPort& port, int n) override
    {
        char text[32];
        // Rows count from 0 and are shown from 1, while the letter wraps after 26: row 8 reads
        // "009  SCENE I" and row 26 reads "027  SCENE A". snprintf cuts the text at the size of
        // the buffer.
        std::snprintf(text, sizeof text, "%03d  SCENE %c", n + 1, 'A' + n % 26);
        port.DrawString(text);
    }
};

const CHMIScript* BlockChildren()
{
    // Built on the first call and kept for the rest of the run, since the caller gets a pointer to
    // it and not a copy.
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDPaneColorBox>(HMIPt(20, 40), HMISz(120, 60), 150);
        b.Add<CLCDPaneFrameVBoxDSH>(HMIPt(160, 40), HMISz(160, 60));
        b.Add<CLCDPanePrmString>(HMIPt(30, 62), "CHILD PANES");
        return b.Build();
    }();
    return &script;
}

const uint8_t* BlockScript()
{
    // The title comes first and the painter second; the painter is passed by reference with its
    // own position and one further number, 340.
    graphtest::ScriptBuilder s;
    s.Op(46).Op(31).Point(14, 12).Ref(RefRegistry::Register("PARAMETER BLOCK"));
    s.Op(45).Ref(LCDScriptRefPainter(&LCDPainterBlueS1)).Point(8, 30).Int16(340);
    return KeepDrawScript(s);
}

TEST_F(LcdWidgets, FramesBoxesCursorsBlocksAndListsGolden)
{
    // The servers have to exist before gSelTargetCh is used in the next line, and the channel is
    // selected before the parameter block for it is built.
    CreateTargetChServers();
    ASSERT_TRUE(gSelTargetCh->Select(kTargetChCh, 4));
    // A named local and not a temporary, so the script stays alive until the windows are closed at
    // the end of the test.
    const CHMIScript bg = CHMIScriptBuilder().Add<CLCDWindowBG>(HMIPt(0, 0), HMISz(0, 0), nullptr, nullptr).Build();
    OpenWindowScript(&bg);

    CHMIWindow* w = OpenScreen(
        [](CHMIScriptBuilder& b) {
            // Every frame pane, filled.
            int x = 6;
            AddFilledFrame<CLCDPaneFrameBlueS>(b, x, "BLUE S");
            AddFilledFrame<CLCDPaneFrameBlueSi2>(b, x, "BLUE S I2");
            AddFilledFrame<CLCDPaneFrameBlueSi4>(b, x, "BLUE S I4");
            AddFilledFrame<CLCDPaneFrameBlueQS>(b, x, "BLUE QS");
            AddFilledFrame<CLCDPaneFrameBlueB>(b, x, "BLUE B");
            AddFilledFrame<CLCDPaneFrameDBlueB>(b, x, "DBLUE B");
            AddFilledFrame<CLCDPaneFrameDBlueS>(b, x, "DBLUE S");
            AddFilledFrame<CLCDPaneFrameDBlueSwBBG>(b, x, "DBLUE S BBG");
            AddFilledFrame<CLCDPaneFrameGrayB>(b, x, "GRAY B");

            // DSH boxes in context 0 and 1, colour and information boxes, a text.
            b.Add<CLCDPaneFrameVBoxDSH>(HMIPt(6, 58), HMISz(60, 30));
            // The child box sits at 0, 0 with the full size of its parent, so it can be compared
            // side by side with the plain box to its left.
            b.Add<GoldenContext1>(HMIPt(72, 58), HMISz(60, 30)).Children([](CHMIScriptBuilder& c) {
                c.Add<CLCDPaneFrameVBoxDSH>(HMIPt(0, 0), HMISz(60, 30));
            });
            b.Add<CLCDPaneColorBox>(HMIPt(140, 58), HMISz(60, 30), 50);
            // A separate draw script, handed to the colour box below as its last argument; its
            // points 4, 4 and 56, 26 lie inside the 60 x 30 box.
            graphtest::ScriptBuilder over;
            over.Op(41).Ref(LCDScriptRefPainter(&LCDPainterBlueS2)).Point(4, 4).Point(56, 26);
            b.Add<CLCDPaneColorBoxScript>(HMIPt(206, 58), HMISz(60, 30), 51, KeepDrawScript(over));
            b.Add<TextInfoBox>(HMIPt(274, 63), HMISz(100, 20));
            b.Add<TextInfoBoxBFi2>(HMIPt(382, 58), HMISz(140, 30));
            b.Add<CLCDPanePrmString>(HMIPt(534, 64), "PRM STRING");

            // Focused and unfocused cursor frames.
            b.Add<FramedPane>(HMIPt(24, 112)).Add<PaneSize>(80, 24);
            // Three framed panes of the same size, the first without a margin preset, the others
            // with presets 1 and 4, so the margins show as differences in the picture.
            b.Add<FramedPane>(HMIPt(140, 112)).Add<PaneSize>(80, 24).Add<CursorFrameMarginPreset>(1);
            b.Add<FramedPane>(HMIPt(280, 112)).Add<PaneSize>(80, 24).Add<CursorFrameMarginPreset>(4);

            // A framed parameter block of the selected channel.
            b.Add<CLCDPanePrmBlkSelChF>(HMIPt(10, 160), HMISz(370, 120), BlockChildren(), BlockScript(), 4u);

            // A scroll frame with a 12-row list and its bar.
            b.Add<CLCDPaneScrollFrame>(HMIPt(400, 96), HMISz(312, 284), "SCENE LIST").Children([](CHMIScriptBuilder& c) {
                // The bar starts at 283, three pixels right of the 280 wide list, and has the same
                // height of 238.
                c.Add<CLCDPaneScrollBarVwF>(HMIPt(283, 0), HMISz(19, 238));
                c.Add<SceneList>(HMIPt(0, 0), HMISz(280, 238));
            });
        },
        67);
    ASSERT_NE(w, nullptr);
    // The list was created from the script, so the test has no pointer to it and looks it up by
    // pane id.
    CHMIPane* found = w->FindPane(CLCDPaneScrollListV::kPaneId);
    auto* list = dynamic_cast<SceneList*>(found);
    ASSERT_NE(list, nullptr);
    // Page size and count are set before the position that depends on them. Current row 8 and top
    // row 5 put the current row fourth on a page of 12, away from both ends of the 40 rows.
    list->GetList().SetPageSize(12);
    list->GetList().SetCount(40);
    list->GetList().SetCurrent(8);
    list->GetList().SetTopKeepCurrent(5);
    // The list was changed after the screen opened, so some ticks run before the picture is taken.
    lcdtest::Tick(3);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "lcd/widgets/frames_and_lists"));
    // Windows go before the channel servers, the reverse of the order in which they were set up.
    Group().CloseWindows(-1, -1);
    DestroyTargetChServers();
}

}  // namespace
