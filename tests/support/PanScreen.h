// A test screen for the panel encoders: one cursor value box "PAN" on the
// selected channel's pan (parameter 9, pan stepper and formatter), which
// holds the focus.  The shared steppers and formatters must exist.
#pragma once

#include <deque>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/params/id/PrmNames.h"
#include "support/LcdWindowFixture.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UICtrlPrmTargetCh.h"

namespace surfacetest {

// The parameter the screen's box edits while channel 1 is selected.
constexpr PrmId kCh1Pan = ScenePrmId::Make(kPrmBlockCh, 0, 0, kChPrmPan);

// Built anew each time: the shared steppers and formatters belong to the
// test that opens it.
inline const CHMIScript& PanScreenScript()
{
    static std::deque<CHMIScript> scripts;
    scripts.push_back(CHMIScriptBuilder()
                          .Add<lcdtest::TestScreen>(67)
                          .Children([](CHMIScriptBuilder& b) {
                              b.Add<CLCDCrsValueBox>(HMIPt(300, 150), HMICtrl<CUICtrlPrmSelCh>(PrmId(kChPrmPan)), "PAN",
                                                     &gUIFormatters->pan)
                                  .Add<PaneSize>(56, 30)
                                  .Add<CtrlStepper>(&gUICtrl->pan);
                          })
                          .Build());
    return scripts.back();
}

// Opens the screen and focuses its box; answers the box.
inline CLCDCrsValueBox* OpenPanScreen()
{
    CHMIWindow* screen = OpenWindowScript(&PanScreenScript());
    if (!screen) return nullptr;
    for (CHMIPane* p = screen->GetFirstChild(); p; p = p->GetNextSibling())
        if (auto* box = dynamic_cast<CLCDCrsValueBox*>(p)) {
            screen->GetOwnGroup()->SetCurrent(box);
            return box;
        }
    return nullptr;
}

}  // namespace surfacetest
