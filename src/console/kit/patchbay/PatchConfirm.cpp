/*
 * Puts the question shown when a patch would replace another, and reads the preference that
 * callers can test first; AskPatchReassign itself does not consult it.
 */
#include "console/kit/patchbay/PatchConfirm.h"

#include <cstdio>

#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/PrmRW.h"

bool ConfirmPatchbay()
{
    // With no user parameter store the answer is false, and the pointer is not followed.
    return gLocalUsrPrmRW && gLocalUsrPrmRW->Get(UserPrmId(kUserPrmConfirm, kUserConfirmPatchbay)) != 0;
}

bool AskPatchReassign(const char* what, const char* where, UIMsgCallback* onOK, intptr_t user, CHMIPane* parent)
{
    char text[128];  // both names whole: each is at most 39 characters
    std::snprintf(text, sizeof text, "%s is already assigned to %s.", what, where);
    CUIMsgWinReqConfirm request;
    request.mText = text;
    request.mText2 = "Do you want to change the assignment?";
    request.mBtnLabel = "ASSIGN";
    request.mUserData = user;
    request.mOnOK = onOK;
    return request.Open(parent);
}
