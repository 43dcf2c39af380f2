#include "console/screens/vfx/vintage/VFxPanels.h"

#include "console/screens/vfx/vintage/VFxPageDextal.h"
#include "console/screens/vfx/vintage/VFxPageTapella.h"

namespace {

using VFxPanelScriptMaker = const uint8_t* (*)();

struct VFxPanelTableRow {
    int kind;
    VFxPanelScriptMaker script;
};

// One row per unit panel, in the order of VFxPanelKind.
const VFxPanelTableRow kVFxPanelTableRows[] = {
    {kVFxPanelTapella, &VFxTapellaPanelScript},
    {kVFxPanelDextal, &VFxDextalPanelScript},
};

}  // namespace

const uint8_t* VFxPanelDrawScript(int kind)
{
    for (const VFxPanelTableRow& row : kVFxPanelTableRows)
        if (row.kind == kind && row.script) return row.script();
    return nullptr;
}
