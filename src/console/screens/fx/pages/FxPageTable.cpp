#include "console/screens/fx/pages/FxPageTable.h"

#include "console/screens/fx/pages/FxEditPageGeq.h"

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
    {12, 0, &FxEditPageGeq},
};

}  // namespace

const CHMIScript* FxEditBuiltInPageScript(int algorithm, int page)
{
    for (const FxPageTableRow& row : kFxPageTableRows)
        if (row.algorithm == algorithm && row.page == page && row.script) return &row.script();
    return nullptr;
}
