/*
 * Defines the opener hooks; constinit has them ready before any dynamic initialisation could
 * install an opener.
 */
#include "console/kit/ScreenOpeners.h"

constinit Hook<OpenPatchbayOnChannelProc> gOpenPatchbayOnChannel;
constinit Hook<OpenQuilloMemoryListProc> gOpenQuilloMemoryList;
constinit Hook<QuilloManagerWindowProc> gQuilloManagerWindow;
constinit Hook<UnitSelectPopupProc> gUnitSelectPopup;
constinit Hook<OpenRackTabProc> gOpenRackTab;
