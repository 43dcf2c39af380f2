// The select popups that the rack's source and destination buttons open on
// the page shown last: the effect source, GEQ source and external-insert
// source select popups.
#pragma once

class CUITabWindowMemorizer;

// stand-in: until the select popups with their pages replace them, each
// popup shows only its title and CLOSE.
CUITabWindowMemorizer& FxSrcSelectTabs();
CUITabWindowMemorizer& GeqSrcSelectTabs();
CUITabWindowMemorizer& ExtInsSrcSelectTabs();
