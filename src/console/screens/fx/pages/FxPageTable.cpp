#include "console/screens/fx/pages/FxPageTable.h"

#include "console/screens/fx/pages/FxEditPageCrossModDelay.h"
#include "console/screens/fx/pages/FxEditPageDelayX2.h"
#include "console/screens/fx/pages/FxEditPageLongDelay.h"
#include "console/screens/fx/pages/FxEditPageMultiTapDelay.h"
#include "console/screens/fx/pages/FxEditPagePitchShifterX2.h"

namespace {

using FxPageScriptMaker = const CHMIScript& (*)();

struct FxPageTableRow {
    int algorithm;
    int page;
    FxPageScriptMaker script;
};

// One row per page, in algorithm order, then page order.  The row with no
// script only keeps the table from being empty.
const FxPageTableRow kFxPageTableRows[] = {
    {3, 0, &FxEditPageDelayX2},
    {4, 0, &FxEditPageLongDelay},
    {5, 0, &FxEditPageMultiTapDelay1},
    {5, 1, &FxEditPageMultiTapDelay2},
    {5, 2, &FxEditPageMultiTapDelay3},
    {6, 0, &FxEditPageCrossModDelay},
    {10, 0, &FxEditPagePitchShifterX2},
};

}  // namespace

const CHMIScript* FxEditBuiltInPageScript(int algorithm, int page)
{
    for (const FxPageTableRow& row : kFxPageTableRows)
        if (row.algorithm == algorithm && row.page == page && row.script) return &row.script();
    return nullptr;
}
