// The select popups that the rack's source and destination buttons open on
// the page shown last: the effect source, GEQ source and external-insert
// source select popups (SelSrcFx.h, SelSrcIns.h) and the effect destination
// select popup.
#pragma once

class CUITabMemorizer;
class CUITabWindowMemorizer;

CUITabWindowMemorizer& FxSrcSelectTabs();
// BUS INSERT first.
CUITabMemorizer& GeqSrcSelectTabs();
CUITabWindowMemorizer& ExtInsSrcSelectTabs();
// stand-in: until the destination select popup with its page replaces it,
// the popup shows only its title and CLOSE.
CUITabWindowMemorizer& FxDstSelectTabs();
