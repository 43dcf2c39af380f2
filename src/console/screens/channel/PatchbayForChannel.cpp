#include "console/screens/channel/PatchbayForChannel.h"

#include "console/frame/LCDScreen.h"
#include "console/hmi/script/HMIScript.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/params/target/TargetCh.h"

const CHMIScript& PatchbayStandInScript(bool output)
{
    static const CHMIScript input = CHMIScriptBuilder().Add<CLCDScreen>("INPUT\rPATCH", nullptr).Build();
    static const CHMIScript outputs = CHMIScriptBuilder().Add<CLCDScreen>("OUTPUT\rPATCH", nullptr).Build();
    return output ? outputs : input;
}

bool OpenPatchbayForChannel()
{
    if (!gSelTargetCh || gSelTargetCh->IsNone()) return false;
    OpenLCDScreen(&PatchbayStandInScript(gSelTargetCh->IsOutputCh()));
    return true;
}
