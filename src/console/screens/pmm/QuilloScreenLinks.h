// The personal-mixer screens that the manager and setup popups lead to:
// source assignment and group mix (tab families), the preferences and
// engineer's-monitor setup popups, the copy popup and the library popup.
#pragma once

#include "console/screens/pmm/QuilloAssignWindows.h"
#include "console/screens/pmm/QuilloCopyPopup.h"
#include "console/screens/pmm/QuilloGroupMixWindows.h"
#include "console/screens/pmm/QuilloLibraryPopups.h"
#include "console/screens/pmm/QuilloPrefPopups.h"
