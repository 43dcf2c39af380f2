// Screens that a screen of another subject opens.  Each opener belongs to
// the subject whose screen it opens and is installed at start-up
// (app/startup/Wiring.cpp); while none is installed nothing opens.
#pragma once

#include "host/core/Hook.h"

class CHMIPane;
class CHMIScript;
class CLCDUniStatusWindow;
class CTargetCh;

// The patchbay on a channel's port (screens/patchbay/PBScreens.h), for the
// channel display's Patchbay key.
using OpenPatchbayOnChannelProc = bool (*)(const CTargetCh& channel);
extern Hook<OpenPatchbayOnChannelProc> gOpenPatchbayOnChannel;

// The personal mixers' memory list over `owner` (screens/pmm/QuilloMemoryScreens.h),
// for SCENE STORE.
using OpenQuilloMemoryListProc = bool (*)(CHMIPane* owner);
extern Hook<OpenQuilloMemoryListProc> gOpenQuilloMemoryList;

// The personal-mixer MANAGER window (screens/pmm/QuilloManagerWindow.h), for
// the MONITOR screen.
using QuilloManagerWindowProc = CLCDUniStatusWindow& (*)();
extern Hook<QuilloManagerWindowProc> gQuilloManagerWindow;

// The select popup that a unit's source or destination button opens, on its
// page shown last (screens/select/SrcSelectPopups.h), for the buttons of the
// rack and of FX EDIT.
enum class UnitSelectPopup { kFxSource, kGeqSource, kExtInsSource, kFxDestination };
using UnitSelectPopupProc = const CHMIScript* (*)(UnitSelectPopup popup);
extern Hook<UnitSelectPopupProc> gUnitSelectPopup;

// The EFFECTS / GEQ rack on one of its tabs (screens/fx/rack/RackScreen.h),
// for the channel display's insert block; false when it did not open.
enum : int {
    kRackTabFx = 0,
    kRackTabGeq = 1,
    kRackTabExtFx = 2,
    kRackTabCount = 3,
};
using OpenRackTabProc = bool (*)(int tab);
extern Hook<OpenRackTabProc> gOpenRackTab;
