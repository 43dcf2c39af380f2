// The listeners of the logged-in user's information on the panel.
#pragma once

#include "console/widgets/ui/UIUser.h"

// Every user-information listener reads the user parameters again (after
// the current user's record was replaced).
inline void RefreshUserInfoListeners() { NotifyUserChanged(); }
