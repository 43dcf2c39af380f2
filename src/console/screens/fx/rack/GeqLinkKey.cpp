/*
 * Keeps the pair-link key's caption and its two type watches on the pair that holds the edited
 * unit.
 */
#include "console/screens/fx/rack/GeqLinkKey.h"

#include <cstdio>

CLCDFKeyGeqLinkBase::CLCDFKeyGeqLinkBase(CDataStream& stream) : CLCDFKeyCmdrCtrl(stream) {}

void CLCDFKeyGeqLinkBase::BindLinkPair(int unit, PrmId (*typeOf)(int unit))
{
    // Units 2 and 3 both watch types 2 and 3 and show GEQ3/4.
    mEven.SetPrm(typeOf(unit & ~1));
    mOdd.SetPrm(typeOf(unit | 1));
    std::snprintf(mCaption, sizeof mCaption, "LINK\rGEQ%d/%d", unit | 1, (unit & ~1) + 2);
}

void CLCDFKeyGeqLinkBase::OnPairTypeChanged()
{
    if (GetShownPosition() >= 0) NotifyKeyListeners();
}
