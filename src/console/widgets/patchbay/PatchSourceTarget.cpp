/*
 * Resolves a source code to its channel; a code without one clears the target, so no earlier
 * channel lingers.
 */
#include "console/widgets/patchbay/PatchSourceTarget.h"

#include "console/widgets/patchbay/PBPortBank.h"

bool PatchSourceToTargetCh(int code, CTargetCh& target)
{
    const CTargetCh ch = GetPBSourceChannel(code);
    if (ch.IsNone()) {
        target.ClearQuiet();
        return false;
    }
    target.SelectQuiet(ch.GetKind(), ch.GetIndex());
    return true;
}
