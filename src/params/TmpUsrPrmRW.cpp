/*
 * Defines the gTmpUsrPrmRW pointer and returns gPrmNotifierTmpUser as the notifier.
 */
#include "params/TmpUsrPrmRW.h"

#include "params/PrmListenerKinds.h"

CTmpUsrPrmRW* gTmpUsrPrmRW = nullptr;

CPrmNotifier* CTmpUsrPrmRW::GetNotifier()
{
    return gPrmNotifierTmpUser;
}
