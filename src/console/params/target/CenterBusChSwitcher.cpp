/*
 * Holds an aux index and hands it to the target through Apply, the one place that selects.
 */
#include "console/params/target/CenterBusChSwitcher.h"

#include "console/params/target/TargetCh.h"

CUICenterBusChSwitcher::CUICenterBusChSwitcher(CTargetCh* target, int auxIndex, bool join)
    : CUICenterBusListener(join), mTarget(target), mAux(auxIndex)
{
    Apply(true);
}

void CUICenterBusChSwitcher::Apply(bool quiet)
{
    if (mAux < 0 || !mTarget)
        return;
    if (quiet)
        mTarget->SelectQuiet(kTargetChAux, mAux);
    else
        mTarget->Select(kTargetChAux, mAux);
}

void CUICenterBusChSwitcher::SetAux(int auxIndex, bool quiet)
{
    // Stored even when Apply selects nothing, so GetAux can return a negative index.
    mAux = auxIndex;
    Apply(quiet);
}
