/*
 * Builds the library popup's script on the first call and returns that same object afterwards.
 */
#include "console/screens/channel/ChEditGateLibrary.h"

#include "console/screens/channel/DynPopupParts.h"

const CHMIScript& GateLibraryPopupScript()
{
    static const CHMIScript script = DynLibraryStandInScript("GATE/EXP LIBRARY");
    return script;
}
