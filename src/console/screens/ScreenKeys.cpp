#include "console/screens/ScreenKeys.h"

#include <memory>

#include "console/frame/LCDScreen.h"
#include "console/hmi/script/HMIScript.h"
#include "console/panel/recorder/TransportKeys.h"
#include "console/screens/channel/ChDispScreen.h"
#include "console/screens/channel/ChEditSendsPopup.h"
#include "console/screens/channel/EqPopup.h"
#include "console/screens/routing/PBScreens.h"
#include "console/screens/routing/groups/DcaGrpAsgn.h"
#include "console/screens/routing/groups/MuteGrpAsgn.h"
#include "console/screens/routing/system/MonitorScreen.h"
#include "console/screens/routing/system/SysScreen.h"
#include "console/screens/routing/system/TbOscScreen.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace {

// stand-in: the METER screen (0x100) is a plain screen with its title until
// the METER screen group replaces it.
const CHMIScript& MeterScreenScript()
{
    static const CHMIScript s = CHMIScriptBuilder().Add<CLCDScreen>("METER", nullptr).Build();
    return s;
}

std::unique_ptr<CUIScrKeyHandler> gMeterKey;

void CreateMeterKeyHandler()
{
    if (!gMeterKey) gMeterKey = std::make_unique<CUIScrKeyHandler>(kKeyHomeMeter, &MeterScreenScript());
}

void DestroyMeterKeyHandler() { gMeterKey.reset(); }

}  // namespace

void CreateGlobalScreenKeys()
{
    CreateTransportKeyManagers();  // their keys join the global key handlers
    CreateChEditKeyHandlers();     // the channel edit popups' panel keys (EQ)
    CreateSendsKeyHandler();       // the SENDS key and the send edit targets
    CreatePatchbayKeyHandler();    // the PATCHBAY key: the tab shown last
}

void DestroyGlobalScreenKeys()
{
    DestroyPatchbayKeyHandler();
    DestroySendsKeyHandler();
    DestroyChEditKeyHandlers();
    DestroyTransportKeyManagers();
}

void CreateHomeScreenKeys()
{
    CreateMeterKeyHandler();
    CreateChDispKeyHandler();
    CreateDcaGrpScreen();   // DCA GROUP (0x105) with the chosen DCA
    CreateMuteGrpScreen();  // MUTE GROUP (0x106) with the chosen mute group
    CreateSystemScreen();   // SYSTEM (264)
    CreateTbOscScreen();    // TALKBACK / OSCILLATOR (0x10B)
    CreateMonitorScreen();  // MONITOR (0x10C)
}

void DestroyHomeScreenKeys()
{
    DestroyMonitorScreen();
    DestroyTbOscScreen();
    DestroySystemScreen();
    DestroyMuteGrpScreen();
    DestroyDcaGrpScreen();
    DestroyMeterKeyHandler();
    DestroyChDispKeyHandler();
}
