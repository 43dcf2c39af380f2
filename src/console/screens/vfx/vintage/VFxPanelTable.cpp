/*
 * Finds the draw script of a unit panel from its kind. The table holds functions rather than
 * finished scripts, so a script is asked for only when its row is matched.
 */
#include "console/screens/vfx/vintage/VFxPanels.h"

#include "console/screens/vfx/vintage/VFxPageDextal.h"
#include "console/screens/vfx/vintage/VFxPageDimmo.h"
#include "console/screens/vfx/vintage/VFxPageHalvern.h"
#include "console/screens/vfx/vintage/VFxPageSweepo.h"
#include "console/screens/vfx/vintage/VFxPageTapella.h"
#include "console/screens/vfx/vintage/VFxPageVeltro.h"

namespace {

using VFxPanelScriptMaker = const uint8_t* (*)();

struct VFxPanelTableRow {
    int kind;
    VFxPanelScriptMaker script;
};

// One row per unit panel, in the order of VFxPanelKind.
const VFxPanelTableRow kVFxPanelTableRows[] = {
    {kVFxPanelTapella, &VFxTapellaPanelScript},
    {kVFxPanelHalvern, &VFxHalvernPanelScript},
    {kVFxPanelDextal, &VFxDextalPanelScript},
    {kVFxPanelVeltro, &VFxVeltroPanelScript},
    {kVFxPanelDimmo, &VFxDimmoPanelScript},
    {kVFxPanelSweepo, &VFxSweepoPanelScript},
};

}  // namespace

const uint8_t* VFxPanelDrawScript(int kind)
{
    // Rows are matched by their kind field and not by position, so a reordered table still gives
    // the same answers.
    for (const VFxPanelTableRow& row : kVFxPanelTableRows)
        if (row.kind == kind && row.script) return row.script();
    // Reached for a kind without a row, so callers have to handle null.
    return nullptr;
}
