/*
 * Adds the box in which a scene popup chooses whether a personal-mixer memory goes with the scene,
 * and which one. Its button and number box are bound directly to the caller's two variables, so
 * those have to outlive the script.
 */
#include "console/screens/library/ScenePopupParts.h"

#include "console/data/library/SceneManager.h"
#include "console/graph/HMIDrawScript.h"
#include "console/hmi/control/HMIControl.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/screens/library/SceneNameEdit.h"
#include "console/kit/pmm/QuilloCopyMixPopup.h"
#include "console/kit/pmm/QuilloImages.h"
#include "console/widgets/lcd/LCDPaneScrollList.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/ui/UIValueStepper.h"
#include "console/widgets/values/LCDPaneValueBox.h"

namespace {

constexpr int kUnitPictureRows = 26;  // the unit, not muted

void DrawPimboPicture(CHMIGraphPort& port, CDataStream&)
{
    port.MoveTo(0, 0);
    port.DrawImageRows(GetQuilloImage(kQuilloImgUnitMute), 0, kUnitPictureRows);
}

// One stepper serves each box made here; being static, it stays valid for the scripts that refer
// to it.
CUIValueStepperNormal& MemoryStepper()
{
    static CUIValueStepperNormal stepper{0};
    return stepper;
}

}  // namespace

void AddPimboMemoryBox(CHMIScriptBuilder& b, CHMIPoint at, const char* caption, int8_t* linked, int16_t* number,
                       bool lockNumber)
{
    b.Add<CLCDPaneSelBtnBox>(at, HMISz(177, 65), "Pimbo MEMORY").Add<SelBtnBoxLabelPos>(60, 14);
    b.Children([&](CHMIScriptBuilder& box) {
        box.Add<CHMIPaneScript>(HMIPt(10, 7), HMINativeDrawScript<&DrawPimboPicture>());
        // The button switches the variable between 0 and 1 and carries the scene store lock
        // whatever lockNumber says.
        box.Add<CLCDCrsSelBtnBlue>(HMIPt(15, 43), HMICtrl<CUICtrlVarCharRange>(linked, 0, 1), caption)
            .Add<CtrlLock>(&GetSceneStoreLock());
        box.Add<CLCDCrsValueBoxSqr>(HMIPt(129, 42),
                                    HMICtrl<CUICtrlVarShortRange>(number, 0, SSceneLinkOptions::kMaxMemory),
                                    HMISz(43, 18), &MemoryNumberFormatter())
            .Add<CtrlStepper>(&MemoryStepper());
        // Attaches to the item added last, the number box, so it has to stay directly after it.
        // SCENE STORE passes false and leaves the number without this lock.
        if (lockNumber) box.Add<CtrlLock>(&GetSceneStoreLock());
    });
}
