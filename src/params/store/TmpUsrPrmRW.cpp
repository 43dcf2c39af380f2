/*
 * Ties the temporary user store to gPrmNotifierTmpUser, looked up per call.
 */
#include "params/store/TmpUsrPrmRW.h"

#include "params/notify/PrmListenerKinds.h"

CTmpUsrPrmRW* gTmpUsrPrmRW = nullptr;

CPrmNotifier* CTmpUsrPrmRW::GetNotifier()
{
    return gPrmNotifierTmpUser;
}
