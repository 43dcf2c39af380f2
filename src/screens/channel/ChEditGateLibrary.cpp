/*
 * Builds the library popup's script once and shares it between callers.
 */
#include "screens/channel/ChEditGateLibrary.h"

#include "screens/channel/DynPopupParts.h"

const CHMIScript& GateLibraryPopupScript()
{
    static const CHMIScript script = DynLibraryStandInScript("GATE/EXP LIBRARY");
    return script;
}
