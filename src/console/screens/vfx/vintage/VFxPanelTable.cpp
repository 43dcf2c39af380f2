#include "console/screens/vfx/vintage/VFxPanels.h"

namespace {

using VFxPanelScriptMaker = const uint8_t* (*)();

struct VFxPanelTableRow {
    int kind;
    VFxPanelScriptMaker script;
};

// One row per unit panel, in the order of VFxPanelKind.  The row with no
// script only keeps the table from being empty.
const VFxPanelTableRow kVFxPanelTableRows[] = {
    {-1, nullptr},
};

}  // namespace

const uint8_t* VFxPanelDrawScript(int kind)
{
    for (const VFxPanelTableRow& row : kVFxPanelTableRows)
        if (row.kind == kind && row.script) return row.script();
    return nullptr;
}
