// The LCD's draw-script operations: the frame painters and the label fonts,
// painter references, and the end of a script.
#include "host/core/Hook.h"
#include "console/widgets/lcd/LCDDrawScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "host/core/RefRegistry.h"
#include "support/GraphTestSupport.h"

using graphtest::Indexes;
using graphtest::LcdCanvas;
using graphtest::ScriptBuilder;

namespace {

// Runs a draw script on one canvas and the matching direct calls on another, and expects the same
// colour indexes on both. A third, blank canvas tells whether anything was drawn, since two
// untouched canvases would be equal as well. Scripts name painters by reference numbers that are
// resolved while the script runs, so the painters must exist by then, though the references may be
// made earlier. The fixture makes and destroys the painters. The last test puts the LCD
// interpreter into the global hook for the length of a block.
const CHMIRect kArea(0, 0, 120, 60);

// Two LCD canvases over a background of 17: one for a script, one for the
// same drawing done directly.
struct LCDDrawScriptOps : ::testing::Test {
    LcdCanvas script, direct;
    void SetUp() override
    {
        CreateLCDFramePainters();
        // Both canvases must start with the same pixels and the same port state, or a difference
        // from here would be taken for one in the drawing.
        for (LcdCanvas* c : {&script, &direct}) {
            c->port.SetBackColor(17);
            c->port.FillRect(kArea);
            c->port.Reset();
        }
    }
    void TearDown() override { DestroyLCDFramePainters(); }
    void Run(const uint8_t* bytes) { CHMIDrawScript::RunScript(&LCDDrawScript(), script.port, bytes); }
    bool Same() { return Indexes(script.device, kArea) == Indexes(direct.device, kArea); }
    bool Untouched()
    {
        LcdCanvas blank;
        blank.port.SetBackColor(17);
        blank.port.FillRect(kArea);
        return Indexes(script.device, kArea) == Indexes(blank.device, kArea);
    }
};

// A painter object of the test's own, referenced as an object.
const CLCDFrameDraw& OwnPainter()
{
    // Static, so the address given to the reference registry stays valid after the test that
    // registered it.
    static const CLCDFrameDrawGrayB painter;
    return painter;
}

TEST_F(LCDDrawScriptOps, PainterOperationsDrawWhatThePainterDraws)
{
    struct Case {
        const char* name;
        std::function<void(ScriptBuilder&)> script;
        std::function<void(CHMIGraphPort&)> direct;
    };
    // Made once for all rows. The loop destroys the painters and makes them again for each row, so
    // these references have to resolve to a new painter each time. The procs count from 1 and the
    // array from 0: LCDPainterBlueS1 is gLCDFrameDrawBlueS[0].
    const RefIndex blueS = LCDScriptRefPainter(&LCDPainterBlueS1);
    const RefIndex dblueB = LCDScriptRefPainter(&LCDPainterDBlueB);
    // Operations 41 to 43 take two corners, and 42 also a byte that selects the parts. Operations
    // 44 and 45 take a start point and one end coordinate: from (10, 5) down to y = 50, and from
    // (10, 40) across to x = 110.
    const Case cases[] = {
        {"41 frame", [&](ScriptBuilder& s) { s.Op(41).Ref(blueS).Point(4, 4).Point(100, 30); },
         [](CHMIGraphPort& p) { gLCDFrameDrawBlueS[0]->Draw(p, CHMIRect(4, 4, 100, 30)); }},
        {"42 parts", [&](ScriptBuilder& s) { s.Op(42).Ref(dblueB).Point(4, 4).Point(100, 30).Byte(3); },
         [](CHMIGraphPort& p) { gLCDFrameDrawDBlueB->DrawParts(p, CHMIRect(4, 4, 100, 30), 3); }},
        {"43 filled", [&](ScriptBuilder& s) { s.Op(43).Ref(dblueB).Point(4, 4).Point(100, 30); },
         [](CHMIGraphPort& p) { gLCDFrameDrawDBlueB->DrawFilled(p, CHMIRect(4, 4, 100, 30)); }},
        {"44 to end y", [&](ScriptBuilder& s) { s.Op(44).Ref(blueS).Point(10, 5).Int16(50); },
         [](CHMIGraphPort& p) { gLCDFrameDrawBlueS[0]->DrawVStretch(p, 10, 5, 50); }},
        {"45 to end x", [&](ScriptBuilder& s) { s.Op(45).Ref(blueS).Point(10, 40).Int16(110); },
         [](CHMIGraphPort& p) { gLCDFrameDrawBlueS[0]->DrawHStretch(p, 10, 40, 110); }},
        {"41 object", [&](ScriptBuilder& s) { s.Op(41).Ref(LCDScriptRefPainter(&OwnPainter())).Point(2, 2).Point(60, 50); },
         [](CHMIGraphPort& p) { const_cast<CLCDFrameDraw&>(OwnPainter()).Draw(p, CHMIRect(2, 2, 60, 50)); }},
    };
    for (const Case& c : cases) {
        // Gives each row fresh canvases and painters. The framework has already called SetUp and
        // will call TearDown once more after the loop, so making and destroying the painters must
        // each bear two calls in a row.
        SetUp();
        ScriptBuilder s;
        c.script(s);
        Run(s.End());
        direct.port.Reset();
        c.direct(direct.port);
        EXPECT_FALSE(Untouched()) << c.name;
        EXPECT_TRUE(Same()) << c.name;
        TearDown();
    }
}

// A reference to a global painter names the painter of the moment: made
// before the painters exist, it resolves to each painter once they are made,
// and to the new one after they are made again.
TEST(LCDDrawScriptPainters, EachGlobalPainterReferenceResolvesToThePainterOfTheMoment)
{
    struct Row {
        LCDFramePainterProc* proc;
        // A function rather than a stored pointer, because the globals are set anew whenever the
        // painters are made; a value copied into the table would be out of date.
        CLCDFrameDraw* (*global)();
    };
    const Row rows[] = {
        {&LCDPainterBlueB, []() -> CLCDFrameDraw* { return gLCDFrameDrawBlueB; }},
        {&LCDPainterBlueS1, []() -> CLCDFrameDraw* { return gLCDFrameDrawBlueS[0]; }},
        {&LCDPainterBlueS2, []() -> CLCDFrameDraw* { return gLCDFrameDrawBlueS[1]; }},
        {&LCDPainterBlueS3, []() -> CLCDFrameDraw* { return gLCDFrameDrawBlueS[2]; }},
        {&LCDPainterBlueS4, []() -> CLCDFrameDraw* { return gLCDFrameDrawBlueS[3]; }},
        {&LCDPainterGrayB, []() -> CLCDFrameDraw* { return gLCDFrameDrawGrayB; }},
        {&LCDPainterGrayS, []() -> CLCDFrameDraw* { return gLCDFrameDrawGrayS; }},
        {&LCDPainterDBlueB, []() -> CLCDFrameDraw* { return gLCDFrameDrawDBlueB; }},
        {&LCDPainterDBlueS, []() -> CLCDFrameDraw* { return gLCDFrameDrawDBlueS; }},
        {&LCDPainterBlueQB, []() -> CLCDFrameDraw* { return gLCDFrameDrawBlueQB; }},
        {&LCDPainterDBlueQS, []() -> CLCDFrameDraw* { return gLCDFrameDrawDBlueQS; }},
        {&LCDPainterBlueQS, []() -> CLCDFrameDraw* { return gLCDFrameDrawBlueQS; }},
        {&LCDPainterLBlueQS, []() -> CLCDFrameDraw* { return gLCDFrameDrawLBlueQS; }},
        {&LCDPainterBlueSB, []() -> CLCDFrameDraw* { return gLCDFrameDrawBlueSB; }},
    };
    std::vector<RefIndex> refs;
    // Registered while no painter exists yet, so a reference cannot simply keep a painter's
    // address.
    for (const Row& row : rows) refs.push_back(LCDScriptRefPainter(row.proc));
    // The second round catches a reference that held on to the painter of the first.
    for (int round = 0; round < 2; ++round) {
        CreateLCDFramePainters();
        std::vector<CLCDFrameDraw*> seen;
        for (size_t i = 0; i < std::size(rows); ++i) {
            CLCDFrameDraw* painter = LCDResolvePainter(refs[i]);
            ASSERT_NE(painter, nullptr) << "row " << i;
            EXPECT_EQ(painter, rows[i].global()) << "row " << i;
            seen.push_back(painter);
        }
        // std::unique finds equal neighbours only, so the pointers are sorted first; if nothing is
        // removed, all rows gave different painters.
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "two references name one painter";
        DestroyLCDFramePainters();
        // Once the painters are destroyed a reference gives null, not the address of a deleted
        // object.
        EXPECT_EQ(LCDResolvePainter(refs[0]), nullptr);
    }
}

TEST_F(LCDDrawScriptOps, AnOperandThatNamesNoPainterDrawsNothingAndTheScriptGoesOn)
{
    const RefIndex notAPainter = RefRegistry::Register("text");
    // Three ways to name no painter: zero, a registered object of another kind, and a large number
    // that this test never registers.
    for (RefIndex painter : {RefIndex(0), notAPainter, RefIndex(0xFFFFFF0)}) {
        SetUp();
        ScriptBuilder s;
        // Without a painter these operations must still read all their operands. If one left bytes
        // behind, operation 27 would not be found where it starts and the corner would not be
        // painted.
        s.Op(41).Ref(painter).Point(4, 4).Point(100, 30);
        s.Op(42).Ref(painter).Point(4, 4).Point(100, 30).Byte(15);
        s.Op(44).Ref(painter).Point(10, 5).Int16(50);
        s.Op(27).Byte(20).Point(0, 0).Point(3, 3);  // paint a 3 x 3 corner in 20
        Run(s.End());
        direct.port.SetForeColor(20);
        direct.port.PaintRect(CHMIRect(0, 0, 3, 3));
        EXPECT_TRUE(Same()) << painter;
        TearDown();
    }
}

TEST_F(LCDDrawScriptOps, Operation48EndsTheScript_ThoughFortyOneToFortySevenGoOn)
{
    ScriptBuilder s;
    // Operation 48 stands first, so the paint operation behind it must never be reached.
    s.Op(48).Op(27).Byte(20).Point(0, 0).Point(30, 30);
    Run(s.End());
    EXPECT_TRUE(Untouched());
    // Asked directly, an interpreter answers false for an operation that ends the script; these
    // calls check the answer, not a drawing.
    const uint8_t none[8] = {};
    CHMIStream operands(none);
    EXPECT_FALSE(LCDDrawScript().HandleOp(48, script.port, operands));
    EXPECT_FALSE(HMIBaseDrawScript().HandleOp(41, script.port, operands)) << "the framework's stops at 41";
}

TEST_F(LCDDrawScriptOps, TheLabelStylesSetFontColourAndNoBackground)
{
    ScriptBuilder s;
    // Operation 46 sets the style and 31 draws the text at (5, 5). The direct side does the same
    // with SetLCDTextStyle, MoveTo and DrawString.
    s.Op(46).Op(31).Point(5, 5).Ref(RefRegistry::Register("GAIN"));
    Run(s.End());
    SetLCDTextStyle(direct.port);
    direct.port.MoveTo(5, 5);
    direct.port.DrawString("GAIN");
    EXPECT_TRUE(Same());
    // The style stays on the port after the run, so it can be read back here.
    EXPECT_EQ(script.port.GetFont(), &gLCDTextFont14pl);
    EXPECT_EQ(script.port.GetForeColor(), 34);
    EXPECT_FALSE(Untouched());

    ScriptBuilder small;
    // This script draws no text, so only the state left on the port is checked. The back colour
    // 255 stands for no background.
    small.Op(47);
    Run(small.End());
    EXPECT_EQ(script.port.GetFont(), &gLCDTextFont5x9pl);
    EXPECT_EQ(script.port.GetForeColor(), 8);
    EXPECT_EQ(script.port.GetBackColor(), 255);
}

// The frame painter of a pane and of a script are one and the same.
TEST_F(LCDDrawScriptOps, TheBlueSFrameOfAScriptIsThatOfABlueSPane)
{
    ScriptBuilder s;
    s.Op(41).Ref(LCDScriptRefPainter(&LCDPainterBlueS1)).Point(0, 0).Point(100, 20);
    Run(s.End());
    // The pane is given a position and a size, the script two corners. They describe the same area
    // only because it starts at (0, 0).
    const CHMIScript pane = CHMIScriptBuilder().Add<CLCDPaneFrameBlueS>(HMIPt(0, 0), HMISz(100, 20), nullptr).Build();
    CHMIPane* root = BuildPaneScript(&pane);
    ASSERT_NE(root, nullptr);
    // The tree has no window to draw in, so it is given the canvas's port.
    root->SetGraphPort(&direct.port);
    root->Draw();
    EXPECT_TRUE(Same());
    EXPECT_FALSE(Untouched());
    // No window owns this tree, so the test has to destroy it.
    CHMIPane::DestroyTree(root);
}

TEST(LCDDrawScriptInstall, InstallingMakesItTheInterpreterOfEveryPane)
{
    // Holds only if every earlier test in the process has put the hook back.
    ASSERT_EQ(gHMIDrawScript, &HMIBaseDrawScript());
    {
        // The installer lives to the end of the block and then restores the interpreter that was
        // there before.
        HookInstaller lcd(gHMIDrawScript, &LCDDrawScript());
        EXPECT_EQ(gHMIDrawScript, &LCDDrawScript());
    }
    EXPECT_EQ(gHMIDrawScript, &HMIBaseDrawScript());
}

}  // namespace
