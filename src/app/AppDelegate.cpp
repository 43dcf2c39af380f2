/*
 * Builds the main window's menu bar and answers its events. The menus are made once from a fixed
 * table, with the console key items appended, and the bar is then driven through four callbacks
 * that get nothing but an item's tag. A chosen tag is posted to the application object, the
 * enabled state is asked of the main frame, and the label and check mark of key items are worked
 * out from the tag's distance to kCmdConsoleKeyFirst. Quit goes straight to the main frame.
 */
#include "app/AppDelegate.h"

#include "app/Cquorin_emuApp.h"
#include "app/frame/MainFrame.h"
#include "app/glue/KeyGlue.h"
#include "console/panel/PanelOutput.h"
#include "console/task/userbtn/UserBtnHandlers.h"
#include "console/task/userbtn/UserBtnManager.h"
#include "host/os/os_menu.h"
#include "host/ui/window/LWindowTemplates.h"

namespace {

// The Console menu's key items: the user defined keys' set-up and the eight
// keys, the transport keys, then the panel's direct keys; a key with a lamp
// is a check item that shows it.
std::vector<os::MenuItemDef> ConsoleKeyItems()
{
    std::vector<os::MenuItemDef> items;
    for (int i = 0; i < kAltConsoleKeys; ++i) {
        // An empty item goes in front of each of the three groups; the set-up command follows the
        // first one, ahead of key 0.
        if (i == 0 || i == kAltFirstTransportKey || i == kAltFirstDirectKey) items.push_back({});
        if (i == 0) items.emplace_back("User Defined _Keys...", kCmdConsoleUserKeys, "");
        // The tag carries the table index, which ConsoleKeyLabel, ConsoleKeyLamp and the
        // application's OnCmdMsg subtract out again: key 3 gets 0x8033.
        items.emplace_back(kAltConsoleKey[i].name, kCmdConsoleKeyFirst + uint32_t(i), "", kAltConsoleKey[i].shortcut,
                           kAltConsoleKey[i].led >= 0);
    }
    return items;
}

// A user defined key's item: its name and the function it has.
std::string ConsoleKeyLabel(uint32_t tag)
{
    // The signed difference turns a tag below the key range into a negative index, which the test
    // rejects; 0x8033 gives button 3.
    const int button = int(tag) - int(kCmdConsoleKeyFirst);
    if (button < 0 || button >= kUserButtons) return {};
    const std::string function = gUIUserBtnManager ? gUIUserBtnManager->GetFunctionName(button) : std::string();
    const std::string name = kAltConsoleKey[button].name;
    return function.empty() ? name : name + ": " + function;
}

bool ConsoleKeyLamp(uint32_t tag)
{
    const int key = int(tag) - int(kCmdConsoleKeyFirst);
    // A key without a lamp has a negative led, so it is turned away before the led is looked up.
    if (key < 0 || key >= kAltConsoleKeys || kAltConsoleKey[key].led < 0) return false;
    return PanelLedState(kAltConsoleKey[key].led) != 0;
}

}  // namespace

MyCocoaWindow* Dravo_YuboAppDelegate::GetWindowById(int id)
{
    // The template table knows exactly these ids.
    return ::GetWindowById(id);
}

bool Dravo_YuboAppDelegate::HandleMenuCommand(uint32_t tag)
{
    // Tested before gTheApp, as quitting needs just the main frame.
    if (tag == kCmdQuit) return RequestQuit();
    if (!gTheApp) return false;
    return gTheApp->PostMessageObj(new LCmdMessage(WM_COMMAND, tag));
}

bool Dravo_YuboAppDelegate::ValidateMenuItem(uint32_t tag)
{
    uint8_t enabled = 1;
    // The query points at enabled, so the answer comes back through it; with no main frame the
    // item stays enabled.
    LCmdMsgUpdCmdUI query(tag, &enabled);
    if (gMainFrame) gMainFrame->OnCmdMsg(query);
    return enabled != 0;
}

bool Dravo_YuboAppDelegate::RequestQuit()
{
    if (!gMainFrame) return false;
    gMainFrame->RequestQuit();
    return true;
}

const std::vector<os::MenuDef>& Dravo_YuboAppDelegate::MainMenus()
{
    static const std::vector<os::MenuDef> menus = [] {
        std::vector<os::MenuDef> m = {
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
              {"RECORDER D_ESTINATION SELECT 2", kCmdConsoleRecDst2, ""},
              {"SCENE _QUICKVIEW", kCmdConsoleSceneQuickView, ""},
              {"_LCR SETUP", kCmdConsoleLcrSetup, ""},
              {"Pimbo _INITIALIZE", kCmdConsoleQuilloInitialize, ""}}},
            {"_Help", {{"_About Yubo Editor", kCmdAbout, ""}}},
        };
        // The menu is found by its label, so a change to "_Console" in the table must be made here
        // too, or the key items go missing.
        for (os::MenuDef& menu : m)
            if (menu.label == "_Console")
                for (const os::MenuItemDef& item : ConsoleKeyItems()) menu.items.push_back(item);
        return m;
    }();
    return menus;
}

bool Dravo_YuboAppDelegate::InstallMainMenus(os::PaneWindow* window)
{
    os::MenuEvents events;
    events.chosen = [](uint32_t tag) { HandleMenuCommand(tag); };
    events.enabled = [](uint32_t tag) { return ValidateMenuItem(tag); };
    events.label = ConsoleKeyLabel;
    events.checked = ConsoleKeyLamp;
    return os::SetMenuBar(window, MainMenus(), events);
}
