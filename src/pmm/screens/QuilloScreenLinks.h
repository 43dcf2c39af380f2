// The personal-mixer screens that the manager and setup popups lead to:
// source assignment and group mix (tab families), the preferences and
// engineer's-monitor setup popups, the copy popup and the library popup.
#pragma once

#include "pmm/screens/QuilloAssignWindows.h"
#include "pmm/screens/QuilloCopyPopup.h"
#include "pmm/screens/QuilloGroupMixWindows.h"
#include "pmm/screens/QuilloLibraryPopups.h"
#include "pmm/screens/QuilloPrefPopups.h"
