/*
 * Opens a placeholder patch screen showing only a title, input or output according to the selected
 * channel; without a selection it answers false.
 */
#include "screens/channel/PatchbayForChannel.h"

#include "hmi/frame/LCDScreen.h"
#include "hmi/script/HMIScript.h"
#include "hmi/window/LCDWindow.h"
#include "params/target/TargetCh.h"

const CHMIScript& PatchbayStandInScript(bool output)
{
    // Static, so the address given to OpenLCDScreen stays valid after the call.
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
