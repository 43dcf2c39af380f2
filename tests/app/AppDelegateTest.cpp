// The menu side of the application delegate: a chosen menu item becomes a
// command for the application object.
#include "host/core/Hook.h"
#include "app/AppDelegate.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/Cquorin_emuApp.h"
#include "host/os/os_runloop.h"
#include "host/runtime/LThread.h"

namespace {

// An application object that notes the commands it is given.
class MenuApp : public Cquorin_emuApp {
public:
    void OnOpen() { commands.push_back(0x8004); }
    void OnSave() { commands.push_back(0x8005); }
    std::vector<uint32_t> commands;
    DECLARE_MESSAGE_MAP();
};

BEGIN_MESSAGE_MAP(MenuApp, LCmdTarget)
    ON_COMMAND(0x8004, OnOpen)
    ON_COMMAND(0x8005, OnSave)
END_MESSAGE_MAP()

TEST(AppDelegate, AMenuCommandReachesTheApplicationObjectOnALaterTurnOfTheMainLoop)
{
    LThreadRunLoopMain mainLoop;
    ASSERT_TRUE(mainLoop.Start());
    EXPECT_FALSE(Dravo_YuboAppDelegate::HandleMenuCommand(0x8004)) << "no application object yet";

    MenuApp app;
    HookInstaller installed(gTheApp, &app);
    EXPECT_TRUE(Dravo_YuboAppDelegate::HandleMenuCommand(0x8005));
    EXPECT_TRUE(Dravo_YuboAppDelegate::HandleMenuCommand(0x8004));
    EXPECT_TRUE(app.commands.empty()) << "posted, not sent";
    EXPECT_TRUE(os::RunLoopRunUntil(os::MainRunLoop(), [&] { return app.commands.size() == 2; }, 2000));
    EXPECT_EQ(app.commands, (std::vector<uint32_t>{0x8005, 0x8004})) << "in the order chosen";
}

}  // namespace
