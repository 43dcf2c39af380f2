#include "console/task/ScreenKeys.h"

#include <memory>

#include "console/data/library/SceneMsgWin.h"
#include "console/frame/LCDScreen.h"
#include "console/hmi/script/HMIScript.h"
#include "console/panel/recorder/TransportKeys.h"
#include "console/screens/channel/ChDispScreen.h"
#include "console/screens/channel/ChEditSendsPopup.h"
#include "console/kit/channel/EqPopup.h"
#include "console/screens/fx/FxEditUniWindow.h"
#include "console/screens/library/SceneScreen.h"
#include "console/screens/select/SelDstPopups.h"
#include "console/screens/select/SelSrc.h"
#include "console/screens/patchbay/PBScreens.h"
#include "console/screens/groups/DcaGrpAsgn.h"
#include "console/screens/help/HelpWindow.h"
#include "console/screens/groups/MuteGrpAsgn.h"
#include "console/screens/meter/MeterScreen.h"
#include "console/screens/system/MonitorScreen.h"
#include "console/screens/system/SysScreen.h"
#include "console/screens/system/TbOscScreen.h"
#include "console/screens/fx/rack/GeqEditWindow.h"
#include "console/screens/fx/rack/RackScreen.h"
#include "console/widgets/ui/UIKeyManager.h"

void CreateGlobalScreenKeys()
{
    CreateTransportKeyManagers();  // their keys join the global key handlers
    CreateChEditKeyHandlers();     // the channel edit popups' panel keys (EQ)
    CreateSendsKeyHandler();       // the SENDS key and the send edit targets
    CreatePatchbayKeyHandler();    // the PATCHBAY key: the tab shown last
    CreateRackScreenKey();         // the EFFECTS/GEQ key: the rack's tab shown last
    CreateSceneKeyHandlers();      // the panel's scene keys: previous, next, recall, store
    CreateFxEditKeyHandler();      // 388-391: FX EDIT for FX 1-4, or closed
    CreateGeqEditKeyHandler();     // 392-395: GEQ EDIT for GEQ 1-4, or closed
}

void DestroyGlobalScreenKeys()
{
    DestroyGeqEditKeyHandler();
    DestroyFxEditKeyHandler();
    DestroySceneKeyHandlers();
    DestroyRackScreenKey();
    DestroyPatchbayKeyHandler();
    DestroySendsKeyHandler();
    DestroyChEditKeyHandlers();
    DestroyTransportKeyManagers();
}

void CreateHomeScreenKeys()
{
    CreateMeterScreenKeys();  // METER (0x100): the group's tab shown last, and the name list's target
    CreateChDispKeyHandler();
    CreateDcaGrpScreen();   // DCA GROUP (0x105) with the chosen DCA
    CreateMuteGrpScreen();  // MUTE GROUP (0x106) with the chosen mute group
    CreateSystemScreen();   // SYSTEM (264)
    CreateTbOscScreen();    // TALKBACK / OSCILLATOR (0x10B)
    CreateMonitorScreen();  // MONITOR (0x10C)
    CreateHelpWindow();     // HELP: the Console menu opens it, no key
    CreateSceneScreen();    // SCENE (263): the scene memory
    ResetSelSrcPopups();    // the source select popups: first tabs, no remembered focus
    ResetSelDstPopups();    // the destination select popups: no remembered focus
}

void DestroyHomeScreenKeys()
{
    DestroySceneScreen();
    DestroyHelpWindow();
    DestroyMonitorScreen();
    DestroyTbOscScreen();
    DestroySystemScreen();
    DestroyMuteGrpScreen();
    DestroyDcaGrpScreen();
    DestroyMeterScreenKeys();
    DestroyChDispKeyHandler();
}
