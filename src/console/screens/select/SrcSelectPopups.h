// The select popups that the rack's source buttons open on the page shown
// last: the effect source, GEQ source and external-insert source select
// popups (SelSrcFx.h, SelSrcIns.h).  The effect destination select popup is
// in SelDstPopups.h.
#pragma once

class CUITabMemorizer;
class CUITabWindowMemorizer;

CUITabWindowMemorizer& FxSrcSelectTabs();
// BUS INSERT first.
CUITabMemorizer& GeqSrcSelectTabs();
CUITabWindowMemorizer& ExtInsSrcSelectTabs();
