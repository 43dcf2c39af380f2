#include "app/AppDelegate.h"

#include "app/Cquorin_emuApp.h"
#include "app/frame/MainFrame.h"
#include "host/os/os_dialog.h"
#include "host/os/os_menu.h"
#include "host/ui/window/LWindowTemplates.h"

MyCocoaWindow* Dravo_YuboAppDelegate::GetWindowById(int id)
{
    // The template table knows exactly these ids.
    return ::GetWindowById(id);
}

bool Dravo_YuboAppDelegate::HandleMenuCommand(uint32_t tag)
{
    if (tag == kCmdQuit) return RequestQuit();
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

bool Dravo_YuboAppDelegate::RequestQuit()
{
    // A question or a dialog is open: its answer comes first.
    if (os::ModalDepth() > 0 || !gMainFrame) return false;
    gMainFrame->RequestClose();
    return true;
}

const std::vector<os::MenuDef>& Dravo_YuboAppDelegate::MainMenus()
{
    static const std::vector<os::MenuDef> menus = {
        {"_File",
         {{"_New", kCmdFileNew, "<Control>n"},
          {"_Open...", kCmdFileOpen, "<Control>o"},
          {"_Save", kCmdFileSave, "<Control>s"},
          {"Save _As...", kCmdFileSaveAs, "<Shift><Control>s"},
          {},
          {"_Quit", kCmdQuit, "<Control>q"}}},
        {"_Edit", {{"_Preferences...", kCmdPreferences, ""}}},
        {"_Setup",
         {{"S_nake Configuration...", kCmdVeskConfig, ""},
          {"S_ystem Setup...", kCmdSystemSetup, ""},
          {"_Initialize...", kCmdInitialize, ""}}},
        {"_Console",
         {{"_SYSTEM Screen", kCmdConsoleSystemScreen, ""},
          {"_HELP", kCmdConsoleHelp, ""},
          {"RECORDER SOURCE SELECT _1", kCmdConsoleRecSrc1, ""},
          {"RECORDER SOURCE SELECT _2", kCmdConsoleRecSrc2, ""},
          {"RECORDER _DESTINATION SELECT 1", kCmdConsoleRecDst1, ""},
          {"RECORDER D_ESTINATION SELECT 2", kCmdConsoleRecDst2, ""}}},
        {"_Help", {{"_About Yubo Editor", kCmdAbout, ""}}},
    };
    return menus;
}

bool Dravo_YuboAppDelegate::InstallMainMenus(os::PaneWindow* window)
{
    os::MenuEvents events;
    events.chosen = [](uint32_t tag) { HandleMenuCommand(tag); };
    events.enabled = [](uint32_t tag) { return ValidateMenuItem(tag); };
    return os::SetMenuBar(window, MainMenus(), events);
}
