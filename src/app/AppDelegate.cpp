#include "app/AppDelegate.h"

#include "app/Cquorin_emuApp.h"
#include "app/frame/MainFrame.h"

bool Dravo_YuboAppDelegate::HandleMenuCommand(uint32_t tag)
{
    if (!gTheApp) return false;
    return gTheApp->PostMessageObj(new LCmdMessage(WM_COMMAND, tag));
}

bool Dravo_YuboAppDelegate::ValidateMenuItem(uint32_t tag)
{
    uint8_t enabled = 1;
    LCmdMsgUpdCmdUI query(tag, &enabled);
    if (gMainFrame) gMainFrame->OnCmdMsg(query);
    return enabled != 0;
}
