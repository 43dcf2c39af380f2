// The listeners of the logged-in user's information on the panel.
#pragma once

// stand-in: the user login and its listeners are not built yet; the refresh
// does nothing.
// Every user-information listener reads the user parameters again (after
// the current user's record was replaced).
inline void RefreshUserInfoListeners() {}
