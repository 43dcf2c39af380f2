// The Tapella page in the running program: FX 1's algorithm written as 13
// the way a console or a project delivers it (the edit rules refuse
// selecting it), the replica's EFFECTS/GEQ key, then "EDIT FX1" on the
// rack: FX EDIT shows the tape echo's front panel.
#include <gtest/gtest.h>

#include "console/hmi/window/LCDWindow.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmNotifiers.h"
#include "console/params/store/SceneRW.h"
#include "console/screens/fx/FxEditUniWindow.h"
#include "console/screens/fx/vintage/VFxPanels.h"
#include "support/AppPanelFixture.h"
#include "support/PaneSearch.h"

namespace {

constexpr int kInProgramTapella = kFxAlgoTapella;
// The replica's EFFECTS/GEQ key (panel coordinates).
constexpr LRect kRackKey{853, 137, 857, 141};

using TapellaInProgram = test::AppPanelInputFixture;

// A value as the console's link or a project load writes it: stored and
// heard, the edit rules left out.
bool Deliver(PrmId id, int value)
{
    SPrmHandle h;
    if (!gCurSceneRW->Resolve(id, &h)) return false;
    gCurSceneRW->WriteValue(&h, value);
    gDefaultPrmNotifier->NotifyChanged(id);
    return gCurSceneRW->Get(id) == value;
}

bool TapellaShown()
{
    CHMIWindow* fxEdit = FxEditUniWindow().FindOpenWindow();
    return fxEdit && test::FindPaneOfType<CVFxTapellaPaneBg>(fxEdit) != nullptr;
}

TEST_F(TapellaInProgram, TheRacksEditFx1ShowsTheTapellaPage)
{
    ASSERT_TRUE(Deliver(ScenePrmId::Make(kPrmBlockFx, 0, 0, kUnitPrmAlgorithm), kInProgramTapella));
    ASSERT_TRUE(input.Click(kRackKey));
    ASSERT_TRUE(Pump([] {
        CHMIWindow* screen = GetLCDWindowGroup()->FindWindow(kWinIdScreen);
        return screen && screen->GetTitle() && std::string(screen->GetTitle()).find("EFFECTS") == 0;
    }));
    ASSERT_TRUE(input.Key("F5"));  // EDIT FX1
    ASSERT_TRUE(Pump(&TapellaShown, 10000));
    EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, "screens/vfx/vintage/app_rack_edit_tapella"));
}

}  // namespace
