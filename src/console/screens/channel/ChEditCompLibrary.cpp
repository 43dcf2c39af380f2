/*
 * Builds two popup scripts, each once on its first call, from a shared helper that differs only in
 * the title.
 */
#include "console/screens/channel/ChEditCompLibrary.h"

#include "console/screens/channel/DynPopupParts.h"

const CHMIScript& CompLibraryPopupScript()
{
    static const CHMIScript script = DynLibraryStandInScript("COMP LIBRARY");
    return script;
}

const CHMIScript& LimiterLibraryPopupScript()
{
    static const CHMIScript script = DynLibraryStandInScript("LIMITER LIBRARY");
    return script;
}
