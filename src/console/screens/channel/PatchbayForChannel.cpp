/*
 * Runs the patchbay opener hook on the selected channel, if both exist.
 */
#include "console/screens/channel/PatchbayForChannel.h"

#include "console/params/target/TargetCh.h"
#include "console/kit/ScreenOpeners.h"

bool OpenPatchbayForChannel()
{
    return gSelTargetCh && gOpenPatchbayOnChannel && gOpenPatchbayOnChannel(*gSelTargetCh);
}
