#include "console/screens/channel/PatchbayForChannel.h"

#include "console/params/target/TargetCh.h"
#include "console/screens/routing/PBScreens.h"

bool OpenPatchbayForChannel() { return gSelTargetCh && OpenPatchbayOnChannel(*gSelTargetCh); }
