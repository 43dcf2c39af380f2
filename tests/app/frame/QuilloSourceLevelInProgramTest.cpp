// The source level and pan screen in the running program, offline: the
// virtual unit's screen opened through its tab memorizer shows on the main
// window's LCD, and dragging a level fader on the LCD moves the strips'
// cursor there and changes that source's level.
#include <gtest/gtest.h>

#include <string>

#include "app/frame/MainFrame.h"
#include "console/task/HMITask.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDPaneFader.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/screens/pmm/QuilloSourceWindows.h"
#include "console/panel/PaneEmuLCD.h"
#include "support/AppPanelFixture.h"
#include "support/PanelInput.h"
#include "support/golden.h"

namespace {

using QuilloSourceLevelInProgram = test::AppPanelInputFixture;

TEST_F(QuilloSourceLevelInProgram, DraggingALevelFaderOnTheLcdMovesTheCursorAndTheLevel)
{
    ASSERT_TRUE(gTargetQuilloServer->SetPortUnit(0, 1)) << "the virtual unit";
    ASSERT_TRUE(OpenQuilloSourceScreen(nullptr));
    CHMIWindow* window = GetLCDWindowGroup()->GetFocusWindow();
    auto* list = window ? dynamic_cast<CLCDCrsQuilloChStripList*>(window->FindDescendant(CLCDPaneScrollListH::kPaneId))
                        : nullptr;
    ASSERT_NE(list, nullptr);

    // The window on the main window's LCD (the clock masked).
    EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, "app/frame/quillo_source_level"));

    // Source 5's fader, dragged up by its knob.
    auto* fader = dynamic_cast<CLCDPaneFader*>(list->GetCell(4, kQuilloBandLevel));
    ASSERT_NE(fader, nullptr);
    const PrmId level = CTargetQuillo(0, 1).GetSourcePrmId(4, 14);
    const int before = gQuilloCurStore->Get(level);
    const CHMIRect f = fader->GetGlobalRect();
    const CHMIPoint knob = fader->GetKnobPos();
    const int x = f.left + f.Width() / 2, y = f.top + knob.y + fader->GetKnobSize() / 2;
    const LRect at = gMainFrame->GetLCDPane()->GetRootRect();
    const LRect from{at.left + x - 1, at.top + y - 1, at.left + x + 1, at.top + y + 1};
    ASSERT_TRUE(input.DragTo(from, input.X(from), from.top - 25));
    EXPECT_TRUE(Pump([&] { return gQuilloCurStore->Get(level) != before; })) << "the level moved";
    EXPECT_EQ(list->GetList().GetCurrent(), 4) << "the cursor went to the dragged strip";
    EXPECT_EQ(list->GetRow(), kQuilloBandLevel);
}

}  // namespace
