#include "console/screens/fx/pages/FxPageTable.h"

#include "console/screens/fx/pages/FxEditPageChStrip.h"
#include "console/screens/fx/pages/FxEditPageCrossModDelay.h"
#include "console/screens/fx/pages/FxEditPageDelayX2.h"
#include "console/screens/fx/pages/FxEditPageGeq.h"
#include "console/screens/fx/pages/FxEditPageLongDelay.h"
#include "console/screens/fx/pages/FxEditPageModulation.h"
#include "console/screens/fx/pages/FxEditPageMultiTapDelay.h"
#include "console/screens/fx/pages/FxEditPagePitchShifterX2.h"
#include "console/screens/fx/pages/FxEditPageReverb.h"
#include "console/screens/vfx/vintage/VFxPageDextal.h"
#include "console/screens/vfx/vintage/VFxPageDimmo.h"
#include "console/screens/vfx/vintage/VFxPageHalvern.h"
#include "console/screens/vfx/vintage/VFxPageSweepo.h"
#include "console/screens/vfx/vintage/VFxPageTapella.h"
#include "console/screens/vfx/vintage/VFxPageVeltro.h"

namespace {

using FxPageScriptMaker = const CHMIScript& (*)();

struct FxPageTableRow {
    int algorithm;
    int page;
    FxPageScriptMaker script;
};

// One row per page, in algorithm order, then page order.
const FxPageTableRow kFxPageTableRows[] = {
    {1, 0, &FxEditPageStReverb1},
    {1, 1, &FxEditPageStReverb2},
    {2, 0, &FxEditPageReverbGate1},
    {2, 1, &FxEditPageReverbGate2},
    {2, 2, &FxEditPageReverbGate3},
    {3, 0, &FxEditPageDelayX2},
    {4, 0, &FxEditPageLongDelay},
    {5, 0, &FxEditPageMultiTapDelay1},
    {5, 1, &FxEditPageMultiTapDelay2},
    {5, 2, &FxEditPageMultiTapDelay3},
    {6, 0, &FxEditPageCrossModDelay},
    {7, 0, &FxEditPageStChorus},
    {8, 0, &FxEditPageStFlanger},
    {9, 0, &FxEditPageStPhaser},
    {10, 0, &FxEditPagePitchShifterX2},
    {11, 0, &FxEditPageChStrip1},
    {11, 1, &FxEditPageChStrip2},
    {11, 2, &FxEditPageChStrip3},
    {11, 3, &FxEditPageChStrip4},
    {12, 0, &FxEditPageGeq},
    {13, 0, &VFxTapellaPageScript},
    {14, 0, &VFxHalvernPageScript},
    {15, 0, &VFxDextalPageScript},
    {16, 0, &VFxDimmoPageScript},
    {17, 0, &VFxVeltroPageScript},
    {18, 0, &VFxSweepoPageScript},
};

}  // namespace

const CHMIScript* FxEditBuiltInPageScript(int algorithm, int page)
{
    for (const FxPageTableRow& row : kFxPageTableRows)
        if (row.algorithm == algorithm && row.page == page) return &row.script();
    return nullptr;
}
