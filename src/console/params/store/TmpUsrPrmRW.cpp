/*
 * Defines the global temporary user store and directs its notifications to the temporary-user
 * notifier.
 */
#include "console/params/store/TmpUsrPrmRW.h"

#include "console/params/notify/PrmListenerKinds.h"

CTmpUsrPrmRW* gTmpUsrPrmRW = nullptr;

CPrmNotifier* CTmpUsrPrmRW::GetNotifier()
{
    return gPrmNotifierTmpUser;
}
