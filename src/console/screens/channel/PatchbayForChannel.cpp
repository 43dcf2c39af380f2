#include "console/screens/channel/PatchbayForChannel.h"

#include "console/params/target/TargetCh.h"
#include "console/screens/patchbay/PBScreens.h"

bool OpenPatchbayForChannel() { return gSelTargetCh && OpenPatchbayOnChannel(*gSelTargetCh); }
