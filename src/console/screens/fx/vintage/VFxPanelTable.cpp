/*
 * Finds a panel kind's algorithm record and calls its script function, giving null without either.
 */
#include "console/screens/fx/pages/FxPageTable.h"
#include "console/screens/fx/vintage/VFxPanels.h"

const uint8_t* VFxPanelDrawScript(int kind)
{
    const SFxAlgoRecord* row = GetFxAlgoRecordByPanel(kind);
    return row && row->panelScript ? row->panelScript() : nullptr;
}
