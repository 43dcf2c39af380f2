#include "console/screens/system/UIScreenKeys.h"

#include "console/frame/LCDScreen.h"
#include "console/hmi/script/HMIScript.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace {

// stand-in: the meter screen (0x100) is a plain screen with its title until
// the meter screens are built.
const CHMIScript& MeterScreenScript()
{
    static const CHMIScript s = CHMIScriptBuilder().Add<CLCDScreen>("METER", nullptr).Build();
    return s;
}

CUIScrKeyHandler* gHomeHandlers[1] = {};

}  // namespace

void CreateUIScreenKeyHandlers()
{
    if (gHomeHandlers[0]) return;
    gHomeHandlers[0] = new CUIScrKeyHandler(kKeyHomeMeter, &MeterScreenScript());
}

void DestroyUIScreenKeyHandlers()
{
    for (CUIScrKeyHandler*& h : gHomeHandlers) {
        delete h;
        h = nullptr;
    }
}
