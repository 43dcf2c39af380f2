// A window drawn from its script onto the LCD: frames, nested panes at their
// origins, a hidden pane left out.
#include <gtest/gtest.h>

#include "support/GraphTestSupport.h"
#include "support/HMITestPanes.h"
#include "console/hmi/window/HMIWindow.h"
#include "support/golden.h"

namespace {

class BlueFrame : public CHMIPaneFrameScript {
public:
    BlueFrame(CDataStream& stream, CHMIPane* parent) : CHMIPaneFrameScript(stream, parent) { SetFill(true); }
    void DrawFrame(CHMIGraphPort& port) override
    {
        // The frame bitmap is reached through a global pointer; while that is null the frame draws
        // nothing.
        if (gLCDFrameDrawBlueB) gLCDFrameDrawBlueB->Draw(port, GetLocalRect());
    }
};

// Fills the pane with the colour index given as its user value.
void FillWithColour(CHMIPane* pane, CHMIGraphPort& port, int32_t colour)
{
    port.SetBackColor(colour);
    port.FillRect(pane->GetLocalBounds());
}

TEST(PaneGolden, WindowDrawsItsTreeAtTheOrigins)
{
    graphtest::LcdGlobals globals;
    graphtest::LcdCanvas canvas;
    // Set before the window opens, so that its panes draw onto the canvas.
    HMIActiveWindowGroup().SetDefaultPort(&canvas.port);

    CHMIScriptBuilder b;
    hmitest::AddWindow(b, HMIPt(100, 60), HMISz(400, 240));
    // A size of -1 by -1 fills the rest of the parent, here 400 x 240.
    b.Add<BlueFrame>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([](CHMIScriptBuilder& k) {
        k.Add<CHMIPaneGen>(HMIPt(20, 20), &FillWithColour, 3).Add<PaneSize>(160, 80).Children([](CHMIScriptBuilder& n) {
            // Positions are relative to the parent pane, so this one stands at (20 + 10, 20 + 10)
            // = (30, 30) within the frame.
            n.Add<CHMIPaneGen>(HMIPt(10, 10), &FillWithColour, 9).Add<PaneSize>(140, 30);
        });
        k.Add<CHMIPaneGen>(HMIPt(200, 20), &FillWithColour, 5).Add<PaneSize>(170, 190);
        k.Add<CHMIPaneGen>(HMIPt(20, 120), &FillWithColour, 1).Add<PaneSize>(100, 100).Add<PaneId>(44);
    });
    const CHMIScript s = b.Build();
    CHMIWindow* w = BuildWindowScript(&s);
    ASSERT_NE(w, nullptr);
    // Hidden before opening, so its colour must not appear in the golden image.
    w->FindPane(44)->SetVisible(false);
    w->Open();

    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(canvas.device), "hmi/pane/window_tree"));
    w->Close();
    // The canvas is a local, so the window group must let go of its port before the test returns.
    HMIActiveWindowGroup().SetDefaultPort(nullptr);
}

}  // namespace
