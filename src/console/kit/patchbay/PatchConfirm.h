// Asking before a patch replaces another, on the patchbay and in the
// destination select popups.  Main thread only.
#pragma once

#include <cstdint>

#include "console/widgets/message/LCDMsgWindow.h"

class CHMIPane;

// The user's "Confirm Patchbay" preference: a patch that replaces another
// asks first while it is on.
bool ConfirmPatchbay();
// "<what> is already assigned to <where>." and "Do you want to change the
// assignment?" with ASSIGN, which runs `onOK` with `user`; true when it opened.
bool AskPatchReassign(const char* what, const char* where, UIMsgCallback* onOK, intptr_t user, CHMIPane* parent);
