#include "console/screens/fx/pages/FxPageTable.h"

#include "console/screens/vfx/vintage/VFxPageTapella.h"

namespace {

using FxPageScriptMaker = const CHMIScript& (*)();

struct FxPageTableRow {
    int algorithm;
    int page;
    FxPageScriptMaker script;
};

// One row per page, in algorithm order, then page order.
const FxPageTableRow kFxPageTableRows[] = {
    {13, 0, &VFxTapellaPageScript},
};

}  // namespace

const CHMIScript* FxEditBuiltInPageScript(int algorithm, int page)
{
    for (const FxPageTableRow& row : kFxPageTableRows)
        if (row.algorithm == algorithm && row.page == page && row.script) return &row.script();
    return nullptr;
}
