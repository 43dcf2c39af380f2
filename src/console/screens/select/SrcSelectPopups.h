// The select popups that the rack's source buttons open on the page shown
// last: the effect source, GEQ source and external-insert source select
// popups (SelSrcFx.h, SelSrcIns.h).  The effect destination select popup is
// in SelDstPopups.h.
#pragma once

#include "console/kit/ScreenOpeners.h"

class CUITabMemorizer;
class CUITabWindowMemorizer;

CUITabWindowMemorizer& FxSrcSelectTabs();
// BUS INSERT first.
CUITabMemorizer& GeqSrcSelectTabs();
CUITabWindowMemorizer& ExtInsSrcSelectTabs();

// The popup of `popup` on its page shown last, the destination popup
// included: what the source and destination buttons of the effect screens
// open (gUnitSelectPopup).
const CHMIScript* UnitSelectPopupScript(UnitSelectPopup popup);
