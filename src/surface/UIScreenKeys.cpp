#include "surface/UIScreenKeys.h"

#include "hmi/frame/LCDScreen.h"
#include "hmi/script/HMIScript.h"
#include "surface/ui/UIKeyManager.h"

namespace {

// stand-in: the channel display (0x101) and the meter screen (0x100) are
// plain screens with their titles until their screens are built.
const CHMIScript& ScreenScript(const char* title)
{
    // Scripts live for the run; one per title.
    CHMIScriptBuilder b;
    b.Add<CLCDScreen>(title, nullptr);
    return *new CHMIScript(b.Build());
}

const CHMIScript& ChannelDisplayScript()
{
    static const CHMIScript& s = ScreenScript("CH VIEW");
    return s;
}

const CHMIScript& MeterScreenScript()
{
    static const CHMIScript& s = ScreenScript("METER");
    return s;
}

CUIScrKeyHandler* gHomeHandlers[2] = {};

}  // namespace

void CreateUIScreenKeyHandlers()
{
    if (gHomeHandlers[0]) return;
    gHomeHandlers[0] = new CUIScrKeyHandler(kKeyHomeChannel, &ChannelDisplayScript());
    gHomeHandlers[1] = new CUIScrKeyHandler(kKeyHomeMeter, &MeterScreenScript());
}

void DestroyUIScreenKeyHandlers()
{
    for (CUIScrKeyHandler*& h : gHomeHandlers) {
        delete h;
        h = nullptr;
    }
}
