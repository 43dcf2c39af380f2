// The personal-mixer screens that the manager and setup popups lead to:
// source assignment and group mix (tab families), the preferences and
// engineer's-monitor setup popups, the copy popup and the library popup.
#pragma once

#include "hmi/script/HMIScript.h"
#include "hmi/window/LCDWindow.h"

CUITabWindowMemorizer& QuilloAssignTabs();
CUITabWindowMemorizer& QuilloGrpMixTabs();
const CHMIScript& QuilloPreferencesPopup();
const CHMIScript& QuilloEngMonSetupPopup();
const CHMIScript& QuilloCopyPopup();
const CHMIScript& QuilloLibraryPopup();
